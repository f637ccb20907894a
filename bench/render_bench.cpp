// Whole-run timing of certificate printing to PDF: the default layout, demo-like Turkish data,
// N pages. Without arguments it runs itself once per N (so each run's peak memory is its own)
// and prints a table; with --child N it does one run and prints one line.

#include "bench_support.h"
#include "common/certificate_record.h"
#include "render/certificate_report.h"
#include "render/pdf_sink.h"
#include "render/report_run.h"
#include "store/layout_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

using namespace belgebas;

namespace {

int cocuk(int n, const QString &pdf)
{
    QTextStream out(stdout);
    // The records are built before the memory baseline is read and before the timer starts, so
    // wall and CPU time exclude building them while the baseline includes them.
    const Ogrenci_Veri_Dizisi veri = bench::demoVerisi(n);
    const long once = bench::tepeBellekKb();
    const double islemciOnce = bench::islemciSn();
    QElapsedTimer sure;
    sure.start();
    // Loading the layout parameters falls inside the timed span, so each run's time covers the
    // layout as well as the pages.
    LayoutTable tablo(Numaralama::L);
    tablo.Parametre_Yukle();
    CertificateReport rapor(tablo, bench::varsayilanSayfa(), false);
    PdfSink hedef(pdf);
    QString hata;
    // On failure the child prints "HATA" with the message and exits with 1, and the parent treats
    // that as a failed run.
    if (!raporuBas(rapor, veri, hedef, {}, &hata)) {
        out << "HATA " << hata << Qt::endl;
        return 1;
    }
    const qint64 ms = sure.elapsed();
    // CPU seconds are turned into whole milliseconds by truncation.
    const qint64 islemciMs = static_cast<qint64>((bench::islemciSn() - islemciOnce) * 1000);
    // The six space-separated fields are pages, wall ms, peak KB after, peak KB before, PDF bytes
    // and CPU ms; the parent reads them back by these positions.
    out << n << ' ' << ms << ' ' << bench::tepeBellekKb() << ' ' << once << ' ' << QFileInfo(pdf).size() << ' '
        << islemciMs << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is set only when the caller chose none, so the benchmark runs without
    // a display and an explicit choice is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A GUI application object rather than a core one, because painting text needs a
    // QGuiApplication.
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Child mode needs exactly three arguments with "--child" first; any other argument list is
    // read as page counts.
    if (args.size() == 3 && args[0] == QStringLiteral("--child"))
        return cocuk(args[1].toInt(), args[2]);

    QList<int> sayilar;
    for (const QString &a : args)
        sayilar << a.toInt();
    if (sayilar.isEmpty())
        sayilar = { 100, 1000, 10000 };

    QTextStream out(stdout);
    QTemporaryDir klasor;
    out << "pages  wall_ms   cpu_ms  ms/page  peak_rss_MB  data_MB  pdf_bytes  bytes/page  fonts" << Qt::endl;
    qint64 oncekiBoy = 0;
    int oncekiN = 0;
    for (int n : std::as_const(sayilar)) {
        const QString pdf = klasor.filePath(QStringLiteral("bench-%1.pdf").arg(n));
        QProcess p;
        // The child's stderr goes straight through, while its stdout is captured to be parsed.
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(
            QCoreApplication::applicationFilePath(), { QStringLiteral("--child"), QString::number(n), pdf });
        // No timeout: a large run may take as long as it needs.
        p.waitForFinished(-1);
        const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
        // A nonzero exit or fewer than six fields stops the whole table rather than printing a
        // partial row.
        if (p.exitCode() != 0 || f.size() < 6) {
            out << "run of " << n << " failed: " << f.join(u' ') << Qt::endl;
            return 1;
        }
        const qint64 ms = f[1].toLongLong();
        // Peak memory arrives in kilobytes and is divided by 1024 to give megabytes.
        const double rssMb = f[2].toDouble() / 1024.0;
        const double veriMb = f[3].toDouble() / 1024.0;
        const qint64 boy = f[4].toLongLong();
        const qint64 islemciMs = f[5].toLongLong();
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), { pdf });
        fonts.waitForFinished(-1);
        // pdffonts prints two header lines before one line per font, so the line count minus two
        // is the font count; with no output at all this gives -2.
        const int fontSayisi
            = static_cast<int>(
                  QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size())
            - 2;
        // Example: 100 pages gave 200000 bytes and 1000 pages give 1100000, so (1100000 - 200000)
        // / 900 = 1000 bytes per page.
        const QString artis = oncekiN ? QString::number(double(boy - oncekiBoy) / (n - oncekiN), 'f', 0)
                                      : QString::number(double(boy) / n, 'f', 0);
        out << qSetFieldWidth(5) << n << qSetFieldWidth(9) << ms << qSetFieldWidth(9) << islemciMs
            << qSetFieldWidth(9) << QString::number(double(ms) / n, 'f', 3) << qSetFieldWidth(13)
            << QString::number(rssMb, 'f', 1) << qSetFieldWidth(9) << QString::number(veriMb, 'f', 1)
            << qSetFieldWidth(11) << boy << qSetFieldWidth(12) << artis << qSetFieldWidth(7) << fontSayisi
            << qSetFieldWidth(0) << Qt::endl;
        // Kept for the next row's growth per page.
        oncekiBoy = boy;
        oncekiN = n;
    }
    out << "ms/page: wall time. cpu_ms: user + system time of the run (the machine may be shared)."
        << Qt::endl;
    out << "bytes/page: growth per page over the previous run (first row: total / pages)." << Qt::endl;
    out << "data_MB: peak RSS before the run (process, Qt and the built data array)." << Qt::endl;
    return 0;
}
