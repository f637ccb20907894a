// Whole-run timing of the Word and Excel exports: the default layout, Turkish data, N pages.
// Without arguments it runs itself once per kind and N (so each run's peak memory is its own)
// and prints a table; with --child KIND N FILE it does one run and prints one line.

#include "bench_support.h"
#include "common/certificate_record.h"
#include "render/certificate_report.h"
#include "render/disa_aktar.h"
#include "render/report_run.h"
#include "store/layout_table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

using namespace belgebas;

namespace {

// Child side of one run. It builds the data and reads the peak memory before starting the clock,
// so the time covers loading the layout, setting up the report and the export. It prints elapsed
// ms, peak KB after, peak KB before and the output file's bytes. On failure it prints "HATA" and
// the message and returns 1.
int cocuk(const QString &tur, int n, const QString &yol)
{
    QTextStream out(stdout);
    const Ogrenci_Veri_Dizisi veri = bench::demoVerisi(n);
    const long once = bench::tepeBellekKb();
    QElapsedTimer sure;
    sure.start();
    LayoutTable tablo(Numaralama::L);
    tablo.Parametre_Yukle();
    CertificateReport rapor(tablo, bench::varsayilanSayfa(), false);
    QString hata;
    auto hedef = disaAktarHedefi(tur, yol, &hata);
    if (!hedef || !raporuBas(rapor, veri, *hedef, {}, &hata)) {
        out << "HATA " << hata << Qt::endl;
        return 1;
    }
    // The fields are separated by spaces because the parent splits this line on spaces.
    out << sure.elapsed() << ' ' << bench::tepeBellekKb() << ' ' << once << ' ' << QFileInfo(yol).size() << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen is set only when no platform is given, so a caller's choice is kept; the child
    // processes start with this same environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Child mode needs exactly four arguments: the flag, the kind, the page count and the file
    // path.
    if (args.size() == 4 && args[0] == QStringLiteral("--child"))
        return cocuk(args[1], args[2].toInt(), args[3]);

    QList<int> sayilar;
    // Every argument is read as a page count, and toInt gives 0 for anything that is not a number.
    for (const QString &a : args)
        sayilar << a.toInt();
    if (sayilar.isEmpty())
        sayilar = { 100, 1000, 10000 };

    QTextStream out(stdout);
    QTemporaryDir klasor;
    out << "kind   pages  wall_ms  ms/page  peak_rss_MB  data_MB  file_bytes" << Qt::endl;
    // Each kind and count runs in its own child process, because the peak is whole-process and
    // would otherwise carry over from an earlier, larger run.
    for (const QString &tur : { kDisaAktarWord, kDisaAktarExcel }) {
        for (int n : std::as_const(sayilar)) {
            const QString yol = disaAktarVarsayilanYol(
                tur, klasor.path(), klasor.path(), QStringLiteral("bench-%1").arg(n));
            QProcess p;
            // The child's error output goes straight to this terminal, and only its standard
            // output is parsed.
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--child"), tur, QString::number(n), yol });
            // -1 waits with no time limit.
            p.waitForFinished(-1);
            const QStringList f
                = QString::fromUtf8(p.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
            // A non-zero exit or fewer than four fields stops the whole table with exit code 1.
            if (p.exitCode() != 0 || f.size() < 4) {
                out << "run of " << tur << ' ' << n << " failed: " << f.join(u' ') << Qt::endl;
                return 1;
            }
            const qint64 ms = f[0].toLongLong();
            // The kind is shown with any '&' removed. ms/page divides by the page count, so 2500
            // ms over 1000 pages prints 2.500, and the KB figures are divided by 1024 to give MB.
            out << qSetFieldWidth(6) << QString(tur).remove(u'&') << qSetFieldWidth(7) << n
                << qSetFieldWidth(9) << ms << qSetFieldWidth(9) << QString::number(double(ms) / n, 'f', 3)
                << qSetFieldWidth(13) << QString::number(f[1].toDouble() / 1024.0, 'f', 1)
                << qSetFieldWidth(9) << QString::number(f[2].toDouble() / 1024.0, 'f', 1)
                << qSetFieldWidth(12) << f[3].trimmed() << qSetFieldWidth(0) << Qt::endl;
        }
    }
    out << "data_MB: peak RSS before the run (process, Qt and the built data array)." << Qt::endl;
    return 0;
}
