// What the checks before printing add to a run: N certificates of the default layout into one PDF,
// without checks and with every page checked on its way (DenetleyenHedef), and the checks alone
// (print --check), and the pages made into nothing (what "checks alone" spends on making pages).
// Two data sets: demo-like rows (names repeat, as in a class) and rows whose every
// name, surname and number is unique (no measured text can be reused). Each run is a process of
// its own; runs alternate and the median of R rounds is reported.

#include "bench_support.h"
#include "common/certificate_record.h"
#include "render/certificate_report.h"
#include "render/pdf_sink.h"
#include "render/print_checks.h"
#include "render/report_run.h"
#include "store/layout_table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <map>

using namespace belgebas;

namespace {

// Letters for unique texts: every row's name and surname differ from every other's.
QString benzersiz(int i, int uzunluk)
{
    static const QString harfler = QStringLiteral("abcçdefgğhıijklmnoöprsştuüvyz");
    QString s;
    for (int k = 0; k < uzunluk; ++k) {
        s += harfler[i % harfler.size()];
        i /= int(harfler.size());
    }
    return s;
}

// Takes the pages and does nothing: what making the pages costs by itself.
class BosHedef final : public PageSink {
public:
    bool addPage(const CertificatePage &, QString *) override { return true; }
    bool finish(QString *) override { return true; }
    void abort() override { }
};

// Checks each page on its way to the PDF, as DenetleyenHedef does, and clocks the checks alone.
class OlculenDenetim final : public PageSink {
public:
    OlculenDenetim(BaskiDenetimi &denetim, PageSink &ic) : m_denetim(denetim), m_ic(ic) { }
    bool addPage(const CertificatePage &page, QString *hata) override
    {
        QElapsedTimer t;
        t.start();
        m_denetim.sayfaDenetle(page, m_sayfa++);
        ns += t.nsecsElapsed();
        return m_ic.addPage(page, hata);
    }
    bool finish(QString *hata) override { return m_ic.finish(hata); }
    void abort() override { m_ic.abort(); }
    qint64 ns = 0;

private:
    BaskiDenetimi &m_denetim;
    PageSink &m_ic;
    int m_sayfa = 0;
};

int cocuk(const QString &kip, int n, bool tekil, const QString &pdf)
{
    QTextStream out(stdout);
    Ogrenci_Veri_Dizisi veri = bench::demoVerisi(n);
    if (tekil)
        for (int i = 1; i <= n; ++i) {
            Ogrenci_Verisi &r = veri.satirlar[static_cast<size_t>(i)];
            r[Adi] = r[Adi] + u' ' + benzersiz(i, 4);
            r[Soyadi] = r[Soyadi] + benzersiz(i * 7 + 3, 3).toUpper();
            r[Baba_Adi] = r[Baba_Adi] + u' ' + benzersiz(i * 13 + 1, 3);
        }
    const double islemciOnce = bench::islemciSn();
    QElapsedTimer sure;
    sure.start();
    LayoutTable tablo(Numaralama::L);
    tablo.Parametre_Yukle();
    CertificateReport rapor(tablo, bench::varsayilanSayfa(), false);
    BaskiDenetimi denetim;
    qint64 denetimNs = 0;
    QString hata;
    bool tamam = false;
    if (kip == QStringLiteral("sayfalar")) {
        BosHedef hedef;
        tamam = raporuBas(rapor, veri, hedef, {}, &hata);
    } else if (kip == QStringLiteral("yalniz")) {
        DenetleyenHedef hedef(denetim);
        tamam = raporuBas(rapor, veri, hedef, {}, &hata);
    } else {
        PdfSink pdfHedefi(pdf);
        if (kip == QStringLiteral("denetimli")) {
            OlculenDenetim hedef(denetim, pdfHedefi);
            tamam = raporuBas(rapor, veri, hedef, {}, &hata);
            denetimNs = hedef.ns;
        } else {
            tamam = raporuBas(rapor, veri, pdfHedefi, {}, &hata);
        }
    }
    if (!tamam) {
        out << "HATA " << hata << Qt::endl;
        return 1;
    }
    const qint64 ms = sure.elapsed();
    const qint64 islemciMs = static_cast<qint64>((bench::islemciSn() - islemciOnce) * 1000);
    out << ms << ' ' << islemciMs << ' ' << denetim.sayi() << ' ' << denetimNs / 1000 << Qt::endl;
    return 0;
}

double ortanca(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 5 && args[0] == QStringLiteral("--child"))
        return cocuk(args[1], args[2].toInt(), args[3] == QStringLiteral("1"), args[4]);

    const int n = args.size() > 0 ? args[0].toInt() : 1000;
    const int tur = args.size() > 1 ? args[1].toInt() : 7;
    QTextStream out(stdout);
    QTemporaryDir klasor;
    const QString pdf = klasor.filePath(QStringLiteral("bench.pdf"));
    const QStringList kipler = { QStringLiteral("denetimsiz"), QStringLiteral("denetimli"),
        QStringLiteral("sayfalar"), QStringLiteral("yalniz") };
    out << "pages " << n << ", rounds " << tur << ", median of each" << Qt::endl;
    out << "data      mode         wall_ms  cpu_ms  findings   raw wall ms" << Qt::endl;
    for (const bool tekil : { false, true }) {
        std::map<QString, std::vector<double>> duvar, islemci;
        std::map<QString, QString> bulgu;
        std::vector<double> icPay; // in a checked run: the checks' share of the run, %
        for (int r = 0; r < tur; ++r)
            for (const QString &kip : kipler) {
                QProcess p;
                p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                p.start(QCoreApplication::applicationFilePath(),
                    { QStringLiteral("--child"), kip, QString::number(n),
                        tekil ? QStringLiteral("1") : QStringLiteral("0"), pdf });
                p.waitForFinished(-1);
                const QStringList f
                    = QString::fromUtf8(p.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
                if (p.exitCode() != 0 || f.size() < 3) {
                    out << "run failed: " << f.join(u' ') << Qt::endl;
                    return 1;
                }
                duvar[kip].push_back(f[0].toDouble());
                islemci[kip].push_back(f[1].toDouble());
                bulgu[kip] = f[2].trimmed();
                if (kip == QStringLiteral("denetimli") && f.size() > 3) {
                    const double denetimMs = f[3].toDouble() / 1000.0;
                    icPay.push_back(100.0 * denetimMs / (f[0].toDouble() - denetimMs));
                }
            }
        for (const QString &kip : kipler) {
            QStringList ham;
            for (const double d : duvar[kip])
                ham << QString::number(d);
            out << qSetFieldWidth(10) << Qt::left << (tekil ? "unique" : "demo-like") << qSetFieldWidth(12)
                << kip << Qt::right << qSetFieldWidth(8) << ortanca(duvar[kip]) << qSetFieldWidth(8)
                << ortanca(islemci[kip]) << qSetFieldWidth(10) << bulgu[kip] << qSetFieldWidth(0) << "   "
                << ham.join(u',') << Qt::endl;
        }
        const double once = ortanca(duvar[QStringLiteral("denetimsiz")]);
        const double sonra = ortanca(duvar[QStringLiteral("denetimli")]);
        const double onceC = ortanca(islemci[QStringLiteral("denetimsiz")]);
        const double sonraC = ortanca(islemci[QStringLiteral("denetimli")]);
        // The checks' own cost: checking pages less making them, against the whole plain run.
        const double kendi
            = ortanca(islemci[QStringLiteral("yalniz")]) - ortanca(islemci[QStringLiteral("sayfalar")]);
        out << "  checks add " << QString::number(100.0 * (sonra - once) / once, 'f', 1) << " % wall, "
            << QString::number(100.0 * (sonraC - onceC) / onceC, 'f', 1)
            << " % CPU (run against run); own CPU " << kendi
            << " ms = " << QString::number(100.0 * kendi / onceC, 'f', 1) << " % of the plain run"
            << Qt::endl;
        QStringList paylar;
        for (const double p : icPay)
            paylar << QString::number(p, 'f', 1);
        out << "  inside each checked run, time in the checks / the rest of the run: median "
            << QString::number(ortanca(icPay), 'f', 1) << " % (" << paylar.join(u',') << ")" << Qt::endl;
    }
    return 0;
}
