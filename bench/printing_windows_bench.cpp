// The printing windows as a user meets them, with a school of 20,000 students: the bulk window's
// opening with its lists, ticking a trade, "Tümü İşaretli" over every trade, a title-click sort of
// the students grid, a student's tick, and Enter on a student number in the single window. Each
// step is timed through to the window's repaint.
//
// Two schools, both made by the demo generator (belgebas-demo-gen --students 20000): the demo as
// it comes (its graduates of the marked date 13.06.2025 are about a third of the students), and
// the same file with every student a graduate of that date, so that the students grid holds all
// 20,000 rows.

#include "common/ini_file.h"
#include "common/sat_ini.h"
#include "demo_school.h"
#include "gui/common/messages.h"
#include "gui/source/ogrenci_listesi.h"
#include "gui/workflows/frm_diploma_bas.h"
#include "gui/workflows/frm_toplu_diploma.h"
#include "source/companion_db.h"
#include "store/form_types.h"
#include "store/layout_io.h"
#include "workflows/bulk_models.h"
#include "workflows/printing_session.h"
#include "workflows/student_list_model.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

using namespace belgebas;

namespace {

constexpr int kOgrenci = 20000;
const QDate kBelgeTarihi(2025, 6, 13);

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QTemporaryDir &klasor()
{
    static QTemporaryDir dir;
    return dir;
}

int kolon(const fixtures::JetTable &t, const char *ad)
{
    for (size_t i = 0; i < t.columns.size(); ++i)
        if (t.columns[i].name.compare(s(ad), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    qFatal("kolon yok: %s", ad);
}

// The data folder of school 0 (the demo) or 1 (every student a graduate of the date).
QString okul(int tur)
{
    static std::map<int, QString> okullar;
    if (auto it = okullar.find(tur); it != okullar.end())
        return it->second;
    demo::DemoOkulu d = demo::demoOkuluUret(kOgrenci);
    if (tur == 1) {
        fixtures::JetTable &ogrenci = d.ogrenci.tables.front();
        const int seviye = kolon(ogrenci, "Ogr_seviye");
        const int tarih = kolon(ogrenci, "Ogr_Gittigi_Belge_Tarihi");
        for (fixtures::JetRow &r : ogrenci.rows) {
            r[static_cast<size_t>(seviye)] = s("MEZUN");
            r[static_cast<size_t>(tarih)] = kBelgeTarihi;
        }
    }
    const QDir kok(klasor().filePath(QStringLiteral("okul%1").arg(tur)));
    kok.mkpath(s("LORAK/Data"));
    const QString sabit = kok.filePath(s("LORAK/Sabit.mdb"));
    const QString ogrenci = kok.filePath(s("LORAK/Data/Kalfa.mdb"));
    QString hata;
    if (!fixtures::writeJet4(sabit, d.sabit, &hata) || !fixtures::writeJet4(ogrenci, d.ogrenci, &hata)
        || !fixtures::writeJet4(kok.filePath(s("LORAK/Data/ISLETME.MDB")), d.isletme, &hata))
        qFatal("okul yazılamadı: %s", qPrintable(hata));

    const QString veri = kok.filePath(s("program"));
    SqliteDatabase db;
    if (!belgeVeritabaniAc(veri, db))
        qFatal("belge veritabanı açılamadı");
    for (FormTuru t : formTurleriOku(db, &hata)) {
        t.secili = t.no == 1 ? s("1") : s("0");
        if (t.no == 1) {
            t.kod = s("L");
            t.sabitDosya = sabit;
            t.ogrenciDosya = ogrenci;
        }
        formTuruYaz(db, t, &hata);
    }
    EditorYuklemesi y = Parametreleri_Oku(db, 1);
    y.tablo->Parametre_Yukle();
    Parametreleri_Kaydet(db, 1, *y.tablo, y.sayfa);
    satIniYaz(veri, 1);
    Ini_Islem(s("WRITE"), QDir(veri).filePath(s("BelgeTarihi.ini")), s("BELGE"), s("TARIHI"),
        kBelgeTarihi.toString(s("dd.MM.yyyy")));
    return okullar.emplace(tur, veri).first->second;
}

const char *etiket(int tur)
{
    return tur == 1 ? "every student a graduate of the date" : "demo school";
}

std::unique_ptr<gui::FrmTopluDiploma> topluPencere(int tur)
{
    auto pencere = std::make_unique<gui::FrmTopluDiploma>(okul(tur));
    pencere->show();
    QApplication::processEvents();
    return pencere;
}

QPushButton *dugme(QWidget *pencere, const char *ad)
{
    return pencere->findChild<QPushButton *>(s(ad));
}

// The bulk window's opening: session, periods, trades, the (empty) students grid, painted.
// Cold: the student database read anew, as the first time in a run of the program.
void BM_TopluPencereAcilisi(benchmark::State &state)
{
    const int tur = int(state.range(0));
    const bool soguk = state.range(1) != 0;
    okul(tur);
    size_t meslek = 0;
    for (auto _ : state) {
        if (soguk) {
            state.PauseTiming();
            kaynakOnbelleginiBosalt();
            state.ResumeTiming();
        }
        auto pencere = topluPencere(tur);
        pencere->repaint();
        meslek = pencere->toplu().meslekler().size();
        state.PauseTiming();
        pencere.reset();
        state.ResumeTiming();
    }
    state.counters["trades"] = double(meslek);
    state.SetLabel(std::string(etiket(tur)) + (soguk ? ", cold" : ", warm"));
}
BENCHMARK(BM_TopluPencereAcilisi)
    ->ArgsProduct({ { 0, 1 }, { 1, 0 } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A trade's tick box: the students of that trade listed and the window painted. The trade with
// the most graduates of the date.
void BM_MeslekIsaretle(benchmark::State &state)
{
    const int tur = int(state.range(0));
    auto pencere = topluPencere(tur);
    TopluMeslekModeli &m = pencere->meslekModeli();
    int enCok = 0;
    size_t satir = 0;
    for (int r = 0; r < m.rowCount(); ++r) {
        m.setData(m.index(r, 0), Qt::Checked, Qt::CheckStateRole);
        if (pencere->toplu().ogrenciler().size() > satir) {
            satir = pencere->toplu().ogrenciler().size();
            enCok = r;
        }
        m.setData(m.index(r, 0), Qt::Unchecked, Qt::CheckStateRole);
    }
    for (auto _ : state) {
        m.setData(m.index(enCok, 0), Qt::Checked, Qt::CheckStateRole);
        pencere->repaint();
        state.PauseTiming();
        if (pencere->toplu().ogrenciler().size() != satir)
            state.SkipWithError("liste değişti");
        m.setData(m.index(enCok, 0), Qt::Unchecked, Qt::CheckStateRole);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(satir);
    state.SetLabel(etiket(tur));
}
BENCHMARK(BM_MeslekIsaretle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Tümü İşaretli" under the trades: every trade ticked, every student of the date listed.
void BM_TumMeslekler(benchmark::State &state)
{
    const int tur = int(state.range(0));
    auto pencere = topluPencere(tur);
    QPushButton *tumu = dugme(pencere.get(), "Command3");
    size_t satir = 0;
    for (auto _ : state) {
        tumu->click();
        pencere->repaint();
        state.PauseTiming();
        satir = pencere->toplu().ogrenciler().size();
        tumu->click();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(satir);
    state.SetLabel(etiket(tur));
}
BENCHMARK(BM_TumMeslekler)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A title click on the students grid with every trade's students listed; each click sorts by
// another column (first name, then surname), so that every one is a real sort.
void BM_BaslikSiralama(benchmark::State &state)
{
    const int tur = int(state.range(0));
    auto pencere = topluPencere(tur);
    dugme(pencere.get(), "Command3")->click();
    auto *tablo = pencere->findChild<QTableView *>(s("vaSpread4"));
    tablo->setCurrentIndex(tablo->model()->index(tablo->model()->rowCount() / 2, 1));
    int i = 0;
    for (auto _ : state) {
        const int kolon = i++ % 2 ? TopluOgrenciModeli::KolonSoyadi : TopluOgrenciModeli::KolonAdi;
        emit tablo->horizontalHeader()->sectionClicked(kolon);
        pencere->repaint();
    }
    state.counters["rows"] = double(tablo->model()->rowCount());
    state.SetLabel(etiket(tur));
}
BENCHMARK(BM_BaslikSiralama)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A student's tick box with every student listed: the tick and the totals.
void BM_OgrenciIsaretle(benchmark::State &state)
{
    auto pencere = topluPencere(1);
    dugme(pencere.get(), "Command3")->click();
    TopluOgrenciModeli &m = pencere->ogrenciModeli();
    int i = 0;
    for (auto _ : state) {
        const int r = (i * 7919) % m.rowCount();
        m.setData(m.index(r, 0), (i++ / m.rowCount()) % 2 ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    state.counters["rows"] = double(m.rowCount());
}
BENCHMARK(BM_OgrenciIsaretle)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Enter on a student number in the single window once its student database is open: the
// reading (constants, the student, trade, branch and chamber look-ups) and the boxes painted.
void BM_NumaraGir(benchmark::State &state)
{
    const QString veri = okul(0);
    gui::FrmDiplomaBas pencere(veri);
    pencere.show();
    QApplication::processEvents();
    const auto liste = pencere.ogrenciListesiYap();
    const auto &m = liste->liste();
    if (m.rowCount() < 2) {
        state.SkipWithError("mezun yok");
        return;
    }
    const QString numaralar[] = { m.secilenNumara(0), m.secilenNumara(m.rowCount() - 1) };
    pencere.numaraGir(numaralar[1]);
    int i = 0;
    for (auto _ : state) {
        pencere.numaraGir(numaralar[i++ % 2]);
        pencere.repaint();
        if (pencere.tekli().kutu(2).isEmpty())
            state.SkipWithError("öğrenci okunmadı");
    }
}
BENCHMARK(BM_NumaraGir)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No one is there to answer a message box; none is expected, and any is told at the end.
    gui::KaydedenMesajKutusu mesajlar;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const gui::Mesaj &m : std::as_const(mesajlar.gosterilenler))
        qWarning("mesaj: %s", qPrintable(m.metin));
    return mesajlar.gosterilenler.isEmpty() ? 0 : 1;
}
