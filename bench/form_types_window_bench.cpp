// The form-type window frm_ilkislem with a large school: choosing the student database in a
// path cell (the open-file dialog replaced by a chooser that returns the path) until the date
// grid shows that database's certificate dates. The student database is the demo generator's,
// with N students, written once per N.
//
//   BM_OgrenciDosyasiSec/N        the file read for the first time (a fresh copy each round,
//                                 so the snapshot cache cannot help)
//   BM_OgrenciDosyasiSecTekrar/N  the same file chosen again (its snapshot cached)
//   BM_PencereAc/N                the window opened with that database selected
//   BM_DosyaOku/N                 the file's snapshot alone, as Kaynak_Db_Ac reads it

#include "demo_school.h"
#include "fixtures/jet4_writer.h"
#include "gui/source/file_dialog.h"
#include "gui/source/frm_ilkislem.h"
#include "source/companion_db.h"
#include "source/old_layout_import.h"
#include "store/form_types.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace belgebas;
using namespace belgebas::gui;

namespace {

struct Okul {
    std::unique_ptr<QTemporaryDir> kok;
    QString programYolu;
    QString ogrenci; // Data/Kalfa.mdb
};

// One school per student count, with the layout database made.
const Okul &okul(int ogrenciSayisi)
{
    static std::map<int, Okul> okullar;
    Okul &o = okullar[ogrenciSayisi];
    if (o.kok)
        return o;
    o.kok = std::make_unique<QTemporaryDir>();
    const QDir kok(o.kok->path());
    kok.mkpath(QStringLiteral("program"));
    kok.mkpath(QStringLiteral("LORAK/Data"));
    o.programYolu = kok.filePath(QStringLiteral("program"));
    o.ogrenci = kok.filePath(QStringLiteral("LORAK/Data/Kalfa.mdb"));
    const demo::DemoOkulu demo = demo::demoOkuluUret(ogrenciSayisi);
    QString hata;
    if (!fixtures::writeJet4(o.ogrenci, demo.ogrenci, &hata)
        || !fixtures::writeJet4(kok.filePath(QStringLiteral("LORAK/Sabit.mdb")), demo.sabit, &hata)
        || layoutDatabaseHazirla(o.programYolu, &hata) == Hazirlik::Hata)
        qFatal("%s", qPrintable(hata));
    return o;
}

int tarihSatirlari(const FrmIlkislem &pencere)
{
    return pencere.findChild<QTableView *>(QStringLiteral("SprTarih"))->model()->rowCount();
}

void BM_OgrenciDosyasiSec(benchmark::State &state)
{
    const Okul &o = okul(int(state.range(0)));
    FrmIlkislem pencere(o.programYolu);
    QString secilen;
    dosyaSeciciKur([&secilen](QWidget *, const DosyaSecimIstegi &) { return secilen; });
    int tur = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new file each round: the snapshot of the last one does not count.
        secilen
            = QDir(QFileInfo(o.ogrenci).absolutePath()).filePath(QStringLiteral("Kalfa%1.mdb").arg(++tur));
        QFile::copy(o.ogrenci, secilen);
        kaynakOnbelleginiBosalt();
        state.ResumeTiming();
        pencere.dosyaSec(2 + tur % 2, FormTuruTablosu::OgrenciDosya);
        if (tarihSatirlari(pencere) == 0)
            state.SkipWithError("the date grid stayed empty");
        state.PauseTiming();
        QFile::remove(secilen);
        state.ResumeTiming();
    }
    dosyaSeciciKur({});
    state.counters["tarih"] = tarihSatirlari(pencere);
}
BENCHMARK(BM_OgrenciDosyasiSec)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OgrenciDosyasiSecTekrar(benchmark::State &state)
{
    const Okul &o = okul(int(state.range(0)));
    FrmIlkislem pencere(o.programYolu);
    dosyaSeciciKur([&o](QWidget *, const DosyaSecimIstegi &) { return o.ogrenci; });
    pencere.dosyaSec(2, FormTuruTablosu::OgrenciDosya);
    int tur = 0;
    for (auto _ : state) {
        pencere.dosyaSec(2 + ++tur % 2, FormTuruTablosu::OgrenciDosya);
        if (tarihSatirlari(pencere) == 0)
            state.SkipWithError("the date grid stayed empty");
    }
    dosyaSeciciKur({});
}
BENCHMARK(BM_OgrenciDosyasiSecTekrar)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reading alone, for comparison: the same file opened into its snapshot, cache emptied.
void BM_DosyaOku(benchmark::State &state)
{
    const Okul &o = okul(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        kaynakOnbelleginiBosalt();
        state.ResumeTiming();
        if (!Kaynak_Db_Ac(o.ogrenci))
            state.SkipWithError("not read");
    }
    state.counters["MB"] = double(QFileInfo(o.ogrenci).size()) / 1e6;
}
BENCHMARK(BM_DosyaOku)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PencereAc(benchmark::State &state)
{
    const Okul &o = okul(int(state.range(0)));
    {
        SqliteDatabase db;
        db.open(layoutDatabasePath(o.programYolu));
        formTuruYaz(db,
            { 1, QStringLiteral("1"), QStringLiteral("Form 1"), QString(), o.ogrenci, QStringLiteral("L") });
    }
    for (auto _ : state) {
        state.PauseTiming();
        kaynakOnbelleginiBosalt();
        state.ResumeTiming();
        FrmIlkislem pencere(o.programYolu);
        if (tarihSatirlari(pencere) == 0)
            state.SkipWithError("the date grid stayed empty");
    }
}
BENCHMARK(BM_PencereAc)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
