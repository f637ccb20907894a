// Opening a printing window's session for the demo school: the layout database prepared and
// opened, the form type with its companion files, its page settings and 49 layout rows; and the
// bulk window's opening on top of it (periods and trades from the demo's student database).

#include "common/ini_file.h"
#include "common/sat_ini.h"
#include "source/companion_db.h"
#include "store/form_types.h"
#include "store/layout_io.h"
#include "workflows/bulk_print.h"
#include "workflows/printing_session.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace belgebas;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QTemporaryDir &klasor()
{
    static QTemporaryDir dir;
    return dir;
}

// The demo school as `belgebas-cli demo` leaves it: its files copied, form type 1 bound to them
// and selected, the default layout saved, the newest certificate date marked.
QString demoOkulu()
{
    static QString veri;
    if (!veri.isEmpty())
        return veri;
    const QString v = klasor().filePath(s("okul"));
    const QDir kaynak(QStringLiteral(BELGEBAS_SOURCE_DIR "/data/demo"));
    const QDir hedef(QDir(v).filePath(s("demo")));
    hedef.mkpath(s("Data"));
    for (const char *ad : { "Sabit.mdb", "Data/Kalfa.mdb", "Data/ISLETME.MDB" })
        if (!QFile::copy(kaynak.filePath(s(ad)), hedef.filePath(s(ad))))
            return QString();
    SqliteDatabase db;
    if (!belgeVeritabaniAc(v, db))
        return QString();
    QString hata;
    for (FormTuru t : formTurleriOku(db, &hata)) {
        t.secili = t.no == 1 ? s("1") : s("0");
        if (t.no == 1) {
            t.kod = s("L");
            t.sabitDosya = hedef.filePath(s("Sabit.mdb"));
            t.ogrenciDosya = hedef.filePath(s("Data/Kalfa.mdb"));
        }
        formTuruYaz(db, t, &hata);
    }
    EditorYuklemesi y = Parametreleri_Oku(db, 1);
    y.tablo->Parametre_Yukle();
    Parametreleri_Kaydet(db, 1, *y.tablo, y.sayfa);
    satIniYaz(v, 1);
    Ini_Islem(s("WRITE"), QDir(v).filePath(s("BelgeTarihi.ini")), s("BELGE"), s("TARIHI"), s("13.06.2025"));
    veri = v;
    return veri;
}

// An existing layout database: the upgrade check, then open.
void BM_BelgeVeritabaniAc(benchmark::State &state)
{
    const QString veri = demoOkulu();
    for (auto _ : state) {
        SqliteDatabase db;
        if (!belgeVeritabaniAc(veri, db))
            state.SkipWithError("açılamadı");
    }
}
BENCHMARK(BM_BelgeVeritabaniAc)->Unit(benchmark::kMillisecond);

// A new installation's first window: the file built with its 20 form types and renamed into place.
void BM_BelgeVeritabaniOlustur(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        const QString veri = klasor().filePath(s("yeni%1").arg(n++));
        SqliteDatabase db;
        if (!belgeVeritabaniAc(veri, db))
            state.SkipWithError("oluşturulamadı");
        state.PauseTiming();
        db.close();
        QDir(veri).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BelgeVeritabaniOlustur)->Unit(benchmark::kMillisecond);

// What the single and bulk windows do when they open.
void BM_BaskiOturumuAc(benchmark::State &state)
{
    const QString veri = demoOkulu();
    for (auto _ : state) {
        BaskiOturumu oturum;
        if (!oturum.ac(veri) || oturum.Form_Turu_Kodu() != u"L")
            state.SkipWithError("oturum açılamadı");
        benchmark::DoNotOptimize(oturum.tablo().cell(1, 1));
    }
}
BENCHMARK(BM_BaskiOturumuAc)->Unit(benchmark::kMillisecond);

// The bulk window's whole opening: the session, then periods and trades. Cold: the student
// database is read anew (its snapshot cache emptied first), as on the first opening of a run of
// the program; warm: the snapshot is cached, as on every later opening.
void BM_TopluPencereAcilisi(benchmark::State &state)
{
    const QString veri = demoOkulu();
    const bool soguk = state.range(0) != 0;
    for (auto _ : state) {
        if (soguk) {
            state.PauseTiming();
            kaynakOnbelleginiBosalt();
            state.ResumeTiming();
        }
        BaskiOturumu oturum;
        if (!oturum.ac(veri)) {
            state.SkipWithError("oturum açılamadı");
            break;
        }
        TopluBasim toplu(oturum);
        if (!toplu.ac().empty() || toplu.meslekler().empty())
            state.SkipWithError("listeler dolmadı");
    }
    state.SetLabel(soguk ? "soğuk" : "ılık");
}
BENCHMARK(BM_TopluPencereAcilisi)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Pressing "&Yazdır" adds the report's creation (fonts resolved, RpBosluk.ini read).
void BM_RaporOlustur(benchmark::State &state)
{
    BaskiOturumu oturum;
    if (!oturum.ac(demoOkulu())) {
        state.SkipWithError("oturum açılamadı");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(oturum.raporOlustur(false).kutular().size());
}
BENCHMARK(BM_RaporOlustur)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
