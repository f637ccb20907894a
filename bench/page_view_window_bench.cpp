// The layout editor's page view on the offscreen platform over a 300-dpi A4 scan of the form
// (3508 x 2480 pixels, the default layout being landscape): one step of a box drag (the mouse
// moved, the table's cells written, the view painted at 100 %), and opening the editor with
// and without the scan (window made, shown, the page view painted once).

#include "gui/common/messages.h"
#include "gui/workflows/frm_diploma_parametreleri.h"
#include "gui/workflows/yerlesim_sayfa_gorunumu.h"
#include "render/form_scan.h"
#include "render/length.h"
#include "store/layout_database.h"
#include "workflows/layout_editor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace belgebas;
using namespace belgebas::gui;

namespace {

// A data folder with the default layout stored; with tur "jpg" or "png" a 300-dpi scan of an
// A4 sheet lying landscape, taken in as the form type's scan.
bool veriHazirla(const QTemporaryDir &klasor, const char *tur)
{
    if (!Veritabani_Olustur(layoutDatabasePath(klasor.path())))
        return false;
    YerlesimEditoru e;
    if (!e.ac(klasor.path(), 1).tamam || !e.Parametre_Yukle() || !e.kaydet())
        return false;
    if (!tur)
        return true;
    QImage tarama(3508, 2480, QImage::Format_RGB32);
    tarama.fill(QColor(0xfb, 0xf8, 0xee));
    {
        QPainter p(&tarama);
        p.setPen(QPen(QColor(0x2e, 0x6b, 0x4f), 12));
        p.drawRect(90, 90, 3508 - 180, 2480 - 180);
        for (int y = 300; y < 2400; y += 90)
            p.drawLine(300, y, 3200, y);
    }
    const QString yol = klasor.filePath(QStringLiteral("tarama.") + QString::fromLatin1(tur));
    return tarama.save(yol, nullptr, 90) && taramaIceAl(klasor.path(), 1, yol).sonuc.tamam;
}

void fare(QWidget *w, QEvent::Type tur, QPointF yer)
{
    QMouseEvent olay(tur, yer, w->mapToGlobal(yer), Qt::LeftButton,
        tur == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &olay);
}

void BM_SuruklemeAdimi(benchmark::State &state)
{
    QTemporaryDir klasor;
    if (!veriHazirla(klasor, "jpg")) {
        state.SkipWithError("veri klasörü hazırlanamadı");
        return;
    }
    KaydedenMesajKutusu mesajlar;
    FrmDiplomaParametreleri pencere(klasor.path());
    pencere.resize(1900, 1100);
    pencere.show();
    QCoreApplication::processEvents();
    while (pencere.sayfaPaneli()->taramaOkunuyor())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    YerlesimSayfaGorunumu *g = pencere.sayfaPaneli()->gorunum();
    g->setYuzde(100);
    g->viewport()->repaint();
    int satir = 0;
    for (int r = kLayoutRows; r >= 1 && !satir; --r)
        if (!g->kutuAlani(r).isEmpty() && g->viewport()->rect().contains(g->kutuAlani(r).center()))
            satir = r;
    if (!satir || !g->tarama().varMi()) {
        state.SkipWithError("kutu ya da tarama yok");
        return;
    }
    const QPointF bas = g->kutuAlani(satir).center();
    fare(g->viewport(), QEvent::MouseButtonPress, bas);
    const int olcekleme = g->taramaOlceklemeSayisi();
    int i = 0;
    for (auto _ : state) {
        // Back and forth over 40 px: about every fourth step moves the box a millimetre.
        const double dx = (i % 80 < 40) ? i % 40 : 40 - i % 40;
        ++i;
        fare(g->viewport(), QEvent::MouseMove, bas + QPointF(dx, dx / 2));
        g->viewport()->repaint();
    }
    fare(g->viewport(), QEvent::MouseButtonRelease, bas);
    if (g->taramaOlceklemeSayisi() != olcekleme)
        state.SkipWithError("tarama sürükleme sırasında yeniden ölçeklendi");
    state.counters["viewport_px"] = double(g->viewport()->width() * g->viewport()->height());
    pencere.oturum().kaydet();
}
BENCHMARK(BM_SuruklemeAdimi)->Unit(benchmark::kMillisecond)->MinTime(3);

// bekle: until the worker has read the scan and the view has painted it; without, until the
// window is shown (the scan still being read).
void acilis(benchmark::State &state, const char *tur, bool bekle = true)
{
    QTemporaryDir klasor;
    if (!veriHazirla(klasor, tur)) {
        state.SkipWithError("veri klasörü hazırlanamadı");
        return;
    }
    KaydedenMesajKutusu mesajlar;
    {
        // The process's first window reads the font list; that is not the scan's cost.
        FrmDiplomaParametreleri ilk(klasor.path());
        ilk.show();
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        auto pencere = std::make_unique<FrmDiplomaParametreleri>(klasor.path());
        pencere->show();
        QCoreApplication::processEvents();
        while (bekle && pencere->sayfaPaneli()->taramaOkunuyor())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        pencere->sayfaPaneli()->gorunum()->viewport()->repaint();
        benchmark::DoNotOptimize(pencere->gosterilenTablo()->model()->rowCount());
        state.PauseTiming();
        if (bekle && tur && !pencere->sayfaPaneli()->gorunum()->tarama().varMi())
            state.SkipWithError("tarama okunmadı");
        pencere->hide();
        pencere.reset(); // waits for a reading still under way
        state.ResumeTiming();
    }
    if (!mesajlar.gosterilenler.isEmpty())
        state.SkipWithError("pencere bir mesaj gösterdi");
}

void BM_AcilisTaramasiz(benchmark::State &state)
{
    acilis(state, nullptr);
}
void BM_AcilisJpegTarama(benchmark::State &state)
{
    acilis(state, "jpg");
}
void BM_AcilisPngTarama(benchmark::State &state)
{
    acilis(state, "png");
}
void BM_AcilisJpegPencereGorunene(benchmark::State &state)
{
    acilis(state, "jpg", false);
}
BENCHMARK(BM_AcilisTaramasiz)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_AcilisJpegTarama)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_AcilisPngTarama)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_AcilisJpegPencereGorunene)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
