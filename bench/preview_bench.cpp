// The report's preview over a bulk run, as a school uses it: the first N graduates of the marked
// date ticked in the bulk window, "&Yazdır" pressed, the preview opened as onizlemeGoster opens
// it. Measures the time from the press to the first page painted, the longest time the
// user-interface thread went without turning its event loop while the pages were made, the time
// to flip a page and paint it, and the memory with every page in the preview.
//
//   preview_bench --data-dir DIR [--count N] [--flips K]
//
// DIR is a data folder set up as `belgebas-cli demo` leaves it (bench/preview/run.sh makes one).
// Prints one line of key=value pairs.

#include "bench_support.h"
#include "gui/common/messages.h"
#include "gui/render/page_production.h"
#include "gui/render/page_view.h"
#include "gui/render/preview_window.h"
#include "workflows/bulk_print.h"
#include "workflows/printing_session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace belgebas;
using namespace belgebas::gui;

namespace {

double bellekMb(const char *anahtar)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (satir.startsWith(anahtar))
            return satir.mid(qstrlen(anahtar)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

double ortanca(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    QString veri;
    int sayi = 1000;
    int cevirme = 50;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QStringLiteral("--data-dir"))
            veri = args[i + 1];
        else if (args[i] == QStringLiteral("--count"))
            sayi = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--flips"))
            cevirme = args[i + 1].toInt();
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (veri.isEmpty()) {
        err << "Kullanım: preview_bench --data-dir KLASÖR [--count N] [--flips K]\n";
        return 2;
    }

    // Messages (no printer on the machine) are recorded, not shown.
    KaydedenMesajKutusu mesajlar;

    // The bulk window as the user leaves it before pressing "&Yazdır".
    BaskiOturumu oturum;
    const Sonuc acilis = oturum.ac(veri);
    if (!acilis) {
        err << acilis.metin << '\n';
        return 1;
    }
    TopluBasim toplu(oturum);
    toplu.ac();
    toplu.tumMeslekDugmesi();
    const int liste = int(toplu.ogrenciler().size());
    if (liste < sayi) {
        err << "Listede " << liste << " öğrenci var, " << sayi << " gerekli.\n";
        return 1;
    }
    for (int i = 0; i < liste; ++i)
        toplu.ogrenciIsaretle(i, i < sayi);
    const double rssOnce = bellekMb("VmRSS:");

    // The machine's own share: the longest turn of an idle event loop over a second.
    qint64 bosTur = 0;
    {
        QElapsedTimer s;
        s.start();
        qint64 son = 0;
        QTimer t;
        t.setInterval(0);
        QObject::connect(&t, &QTimer::timeout, [&] {
            const qint64 simdi = s.nsecsElapsed();
            bosTur = std::max(bosTur, simdi - son);
            son = simdi;
        });
        t.start();
        QEventLoop bekle;
        QTimer::singleShot(1000, &bekle, &QEventLoop::quit);
        bekle.exec();
    }

    // The press of "&Yazdır" to the first page painted, the way onizlemeGoster opens it.
    QElapsedTimer saat;
    saat.start();
    auto is = toplu.yazdir();
    if (!is) {
        err << is.sonuc.metin << '\n';
        return 1;
    }
    const qint64 yazdirNs = saat.nsecsElapsed();
    OnizlemePenceresi pencere(std::move(is.deger));
    const qint64 pencereNs = saat.nsecsElapsed();
    qint64 ilkSayfaNs = -1;
    QObject::connect(pencere.gorunum(), &SayfaGorunumu::sayfaCizildi, [&] {
        if (ilkSayfaNs < 0)
            ilkSayfaNs = saat.nsecsElapsed();
    });
    qint64 hazirNs = -1;
    qint64 ilkGelisNs = -1;
    QObject::connect(pencere.uretim(), &SayfaUretimi::hazirlandi, [&] { hazirNs = saat.nsecsElapsed(); });
    QObject::connect(pencere.uretim(), &SayfaUretimi::sayfalarGeldi, [&] {
        if (ilkGelisNs < 0)
            ilkGelisNs = saat.nsecsElapsed();
    });
    // The event loop's turns: a zero timer runs once per turn.
    qint64 sonTur = saat.nsecsElapsed();
    qint64 enUzunBosluk = 0;
    qint64 boslukSonu = 0;
    bool olcuyor = true;
    QTimer tur;
    tur.setInterval(0);
    QObject::connect(&tur, &QTimer::timeout, [&] {
        const qint64 simdi = saat.nsecsElapsed();
        if (olcuyor && simdi - sonTur > enUzunBosluk) {
            enUzunBosluk = simdi - sonTur;
            boslukSonu = simdi;
        }
        sonTur = simdi;
    });
    tur.start();
    pencere.hazirlikBekle(150);
    pencere.resize(1280, 900);
    pencere.show();
    sonTur = saat.nsecsElapsed(); // showing the window is not production
    QEventLoop dongu;
    QObject::connect(pencere.uretim(), &SayfaUretimi::bitti, &dongu, &QEventLoop::quit);
    if (pencere.uretim()->calisiyor())
        dongu.exec();
    olcuyor = false;
    const qint64 uretimNs = saat.nsecsElapsed();
    while (ilkSayfaNs < 0 && saat.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    tur.stop();
    const int sayfalar = pencere.gorunum()->sayfaSayisi();

    // Flipping: the next page scrolled to and painted, one at a time.
    std::vector<double> cevirmeler;
    SayfaGorunumu *gorunum = pencere.gorunum();
    for (int i = 0; i < cevirme && i + 1 < sayfalar; ++i) {
        QElapsedTimer c;
        c.start();
        gorunum->sayfayaGit(gorunum->gecerliSayfa() + 1);
        gorunum->viewport()->repaint();
        cevirmeler.push_back(c.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }

    out << "certificates=" << sayi << " pages=" << sayfalar
        << " first_page_ms=" << QString::number(ilkSayfaNs / 1e6, 'f', 1)
        << " job_ms=" << QString::number(yazdirNs / 1e6, 'f', 1)
        << " window_ms=" << QString::number(pencereNs / 1e6, 'f', 1)
        << " prepared_ms=" << QString::number(hazirNs / 1e6, 'f', 1)
        << " first_pages_in_ms=" << QString::number(ilkGelisNs / 1e6, 'f', 1)
        << " production_ms=" << QString::number(uretimNs / 1e6, 'f', 1)
        << " longest_ui_gap_ms=" << QString::number(enUzunBosluk / 1e6, 'f', 1)
        << " gap_end_ms=" << QString::number(boslukSonu / 1e6, 'f', 1)
        << " idle_gap_ms=" << QString::number(bosTur / 1e6, 'f', 1)
        << " flip_median_ms=" << QString::number(ortanca(cevirmeler), 'f', 2) << " flip_max_ms="
        << QString::number(
               cevirmeler.empty() ? 0 : *std::max_element(cevirmeler.begin(), cevirmeler.end()), 'f', 2)
        << " pictures_kept=" << gorunum->resimSayisi()
        << " rss_before_MB=" << QString::number(rssOnce, 'f', 1)
        << " rss_after_MB=" << QString::number(bellekMb("VmRSS:"), 'f', 1)
        << " peak_rss_MB=" << QString::number(bench::tepeBellekKb() / 1024.0, 'f', 1) << Qt::endl;
    pencere.close();
    return 0;
}
