// The layout editor frm_diploma_parametreleri on the offscreen platform: opening it over a data
// folder whose form type has its 49 rows stored (the layout database prepared and opened, the
// form type, page settings and rows read, every control made and the window painted), and one
// header-row change applied to the 49 rows of the shown table with the table repainted.

#include "common/sat_ini.h"
#include "gui/common/messages.h"
#include "gui/workflows/frm_diploma_parametreleri.h"
#include "store/layout_database.h"
#include "workflows/layout_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace belgebas;
using namespace belgebas::gui;

namespace {

// A data folder whose form type 1 has all 49 rows stored, as after a first save.
bool veriHazirla(const QTemporaryDir &klasor)
{
    if (!Veritabani_Olustur(layoutDatabasePath(klasor.path())))
        return false;
    YerlesimEditoru e;
    return e.ac(klasor.path(), 1).tamam && e.kaydet();
}

// The first opening in the process: the font list is read from the system then.
void BM_EditorIlkAcilis(benchmark::State &state)
{
    QTemporaryDir klasor;
    if (!veriHazirla(klasor)) {
        state.SkipWithError("veri klasörü hazırlanamadı");
        return;
    }
    KaydedenMesajKutusu mesajlar;
    for (auto _ : state) {
        FrmDiplomaParametreleri pencere(klasor.path());
        pencere.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(pencere.gosterilenTablo()->model()->rowCount());
    }
}
BENCHMARK(BM_EditorIlkAcilis)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

void BM_EditorAcilisi(benchmark::State &state)
{
    QTemporaryDir klasor;
    if (!veriHazirla(klasor)) {
        state.SkipWithError("veri klasörü hazırlanamadı");
        return;
    }
    KaydedenMesajKutusu mesajlar;
    for (auto _ : state) {
        FrmDiplomaParametreleri pencere(klasor.path());
        pencere.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(pencere.gosterilenTablo()->model()->rowCount());
        state.PauseTiming();
        pencere.hide();
        state.ResumeTiming();
    }
    if (!mesajlar.gosterilenler.isEmpty())
        state.SkipWithError("pencere bir mesaj gösterdi");
}
BENCHMARK(BM_EditorAcilisi)->Unit(benchmark::kMillisecond);

// The session alone: database prepared and opened, the form type loaded.
void BM_EditorOturumu(benchmark::State &state)
{
    QTemporaryDir klasor;
    if (!veriHazirla(klasor)) {
        state.SkipWithError("veri klasörü hazırlanamadı");
        return;
    }
    for (auto _ : state) {
        YerlesimEditoru e;
        if (!e.ac(klasor.path(), 1))
            state.SkipWithError("açılamadı");
        benchmark::DoNotOptimize(e.tablo().cell(49, KolFontBoyu));
    }
}
BENCHMARK(BM_EditorOturumu)->Unit(benchmark::kMillisecond);

// Typing a size into the header's font-size cell and leaving it: column 8 of all 49 rows
// changes and the visible table repaints.
void BM_BaslikHucresi(benchmark::State &state)
{
    QTemporaryDir klasor;
    if (!veriHazirla(klasor)) {
        state.SkipWithError("veri klasörü hazırlanamadı");
        return;
    }
    KaydedenMesajKutusu mesajlar;
    FrmDiplomaParametreleri pencere(klasor.path());
    pencere.show();
    QCoreApplication::processEvents();
    auto *boy = pencere.findChild<QLineEdit *>(QStringLiteral("vaSpreadHeader_8"));
    int i = 0;
    for (auto _ : state) {
        boy->setText(++i % 2 ? QStringLiteral("12") : QStringLiteral("14"));
        boy->setModified(true);
        emit boy->editingFinished();
        QCoreApplication::processEvents();
    }
    if (pencere.oturum().tablo().cell(49, KolFontBoyu) != boy->text())
        state.SkipWithError("sütun değişmedi");
}
BENCHMARK(BM_BaslikHucresi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
