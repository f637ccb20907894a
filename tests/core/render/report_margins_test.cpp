/*
 * Tests how report margins are loaded from and saved to the file rpBoslukDosyasi names in a
 * folder. Bosluklari_Yukle reads the [Act_Belge] section, and the result goes into
 * CertificateReport, which adds the margins in twips to the boxes of each page. Bosluklari_Kaydet
 * writes four keys and restarts the report. In these cases stored values are used only when sol or
 * ust is a nonzero number; otherwise the file is rewritten with the report's margins, without a
 * warning. Helpers read and write raw bytes and list the section's keys in file order.
 */
#include "render/report_margins.h"

#include "render/certificate_report.h"
#include "render_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::rendertest;

namespace {

// An unreadable or missing file reads as an empty array.
QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void yaz(const QString &yol, const QByteArray &b)
{
    QFile f(yol);
    // A fatal assertion inside a void helper returns only from yaz, not from the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// The section's keys in file order with their values.
QList<QPair<QString, QString>> anahtarlar(const QByteArray &dosya)
{
    QList<QPair<QString, QString>> sonuc;
    bool icinde = false;
    for (const QByteArray &satir : dosya.split('\n')) {
        // Trimming also drops the \r of CRLF line endings.
        const QString s = QString::fromLatin1(satir).trimmed();
        if (s.startsWith(u'[')) {
            // Any section header switches collection; only [Act_Belge], in any letter case, turns
            // it on.
            icinde = s.compare(QStringLiteral("[Act_Belge]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype esit = s.indexOf(u'=');
        // esit > 0 skips lines with no '=' and lines that begin with one.
        if (icinde && esit > 0)
            sonuc.append({ s.left(esit), s.mid(esit + 1) });
    }
    return sonuc;
}

using Anahtarlar = QList<QPair<QString, QString>>;

// The report as a printing window creates it: the stored margins are read (or written) first.
CertificateReport olustur(const LayoutTable &t, const SayfaAyarlari &a, const QString &klasor)
{
    // Margins are loaded first with zero margins as the default, then handed to the report, as a
    // printing window does.
    return CertificateReport(t, a, false, Bosluklari_Yukle(klasor, CertificateReport::ad(), Bosluklar()));
}

Anahtarlar sifirlar()
{
    // The file's content after a rewrite with zero margins, in the order sol, ust, sag, alt.
    return { { QStringLiteral("sol"), QStringLiteral("0") }, { QStringLiteral("ust"), QStringLiteral("0") },
        { QStringLiteral("sag"), QStringLiteral("0") }, { QStringLiteral("alt"), QStringLiteral("0") } };
}

} // namespace

TEST(ReportMargins, FileRules)
{
    struct Case {
        const char *ad;
        QByteArray dosya; // empty: no file
        // QMarginsF takes left, top, right, bottom, the same order as sol, ust, sag, alt.
        QMarginsF uygulanan;
        bool yenidenYazildi;
    } cases[] = {
        { "new installation", QByteArray(), {}, true },
        { "right and bottom only", "[Act_Belge]\r\nsol=0\r\nust=0\r\nsag=500\r\nalt=500\r\n", {}, true },
        { "left only", "[Act_Belge]\r\nsol=300\r\n", { 300, 0, 0, 0 }, false },
        { "top only, others set", "[act_belge]\r\nust=250\r\nsag=100\r\nalt=40\r\n", { 0, 250, 100, 40 },
            false },
        { "not numbers", "[Act_Belge]\r\nsol=abc\r\nust=\r\nsag=70\r\n", {}, true },
        { "other section only", "[Baska]\r\nsol=300\r\nust=300\r\n", {}, true },
        { "fraction", "[Act_Belge]\r\nsol=12.5\r\nust=7\r\n", { 12, 7, 0, 0 }, false },
    };
    for (const auto &c : cases) {
        QTemporaryDir klasor;
        ASSERT_TRUE(klasor.isValid());
        const QString dosya = rpBoslukDosyasi(klasor.path());
        if (!c.dosya.isEmpty())
            yaz(dosya, c.dosya);
        // No case may warn, not even the one with non-numeric values.
        Toplayici uyarilar;
        const auto t = varsayilanTablo();
        CertificateReport r = olustur(*t, ayarlar(), klasor.path());
        EXPECT_EQ(r.bosluklar(), c.uygulanan) << c.ad;
        EXPECT_TRUE(uyarilar.uyarilar.empty()) << c.ad;
        const QByteArray sonra = oku(dosya);
        // A rewritten file is compared by keys, ignoring line endings; a file that is used must
        // stay byte for byte as it was.
        if (c.yenidenYazildi) {
            EXPECT_EQ(anahtarlar(sonra), sifirlar()) << c.ad << "\n" << sonra.toStdString();
        } else {
            EXPECT_EQ(sonra, c.dosya) << c.ad;
        }
    }
}

TEST(ReportMargins, NewFileLooksAsTheProgramWritesIt)
{
    QTemporaryDir klasor;
    const auto t = varsayilanTablo();
    CertificateReport r = olustur(*t, ayarlar(), klasor.path());
    // The exact bytes: CRLF line endings and the four keys in the order sol, ust, sag, alt.
    EXPECT_EQ(oku(rpBoslukDosyasi(klasor.path())),
        QByteArray("[Act_Belge]\r\nsol=0\r\nust=0\r\nsag=0\r\nalt=0\r\n"));
}

TEST(ReportMargins, MarginsMoveTheBoxes)
{
    QTemporaryDir klasor;
    yaz(rpBoslukDosyasi(klasor.path()), "[Act_Belge]\r\nsol=300\r\nust=120\r\nsag=10\r\nalt=20\r\n");
    const auto t = varsayilanTablo();
    // Page offsets of 2 mm left and -9 mm top on top of the stored margins.
    CertificateReport r = olustur(*t, ayarlar(9, 297, 210, true, 2, -9), klasor.path());
    const Ogrenci_Veri_Dizisi d = dizi(1);
    CertificatePage p;
    ASSERT_TRUE(r.sonrakiSayfa(d, &p));
    EXPECT_EQ(p.marginsTwips, QMarginsF(300, 120, 10, 20));
    const PrintedBox *b = nullptr;
    for (const PrintedBox &k : p.boxes)
        if (k.slot == 1)
            b = &k;
    ASSERT_NE(b, nullptr);
    // The default layout puts slot 1 at 67 mm left and 92 mm top, so left = (67 + 2) × 56.7 + 300
    // = 4212.3 twips and top = (92 - 9) × 56.7 + 120 = 4826.1 twips.
    EXPECT_NEAR(b->rect.left(), (67 + 2) * 56.7 + 300, 0.01);
    EXPECT_NEAR(b->rect.top(), (92 - 9) * 56.7 + 120, 0.01);
    // The report's own boxes stay where the layout put them.
    EXPECT_NEAR(r.kutu(QStringLiteral("Field1"))->rect.left(), (67 + 2) * 56.7, 0.01);
}

TEST(ReportMargins, SaveWritesFourKeysAndRestartsTheReport)
{
    QTemporaryDir klasor;
    const auto t = varsayilanTablo();
    CertificateReport r = olustur(*t, ayarlar(), klasor.path());
    const Ogrenci_Veri_Dizisi d = dizi(2);
    CertificatePage p;
    ASSERT_TRUE(r.sonrakiSayfa(d, &p));
    // After the first page of a two-record run, Aktif_Kayit is 2.
    ASSERT_EQ(r.Aktif_Kayit(), 2);

    // Saving applies the new margins to r at once and resets Aktif_Kayit to 1.
    Bosluklari_Kaydet(klasor.path(), r, { 250, 0, 30, 40 });
    EXPECT_EQ(r.Aktif_Kayit(), 1);
    EXPECT_EQ(r.bosluklar(), QMarginsF(250, 0, 30, 40));
    const Anahtarlar beklenen = { { QStringLiteral("sol"), QStringLiteral("250") },
        { QStringLiteral("ust"), QStringLiteral("0") }, { QStringLiteral("sag"), QStringLiteral("30") },
        { QStringLiteral("alt"), QStringLiteral("40") } };
    EXPECT_EQ(anahtarlar(oku(rpBoslukDosyasi(klasor.path()))), beklenen);

    // Opening the window again reads them back and applies them.
    CertificateReport yeni = olustur(*t, ayarlar(), klasor.path());
    EXPECT_EQ(yeni.bosluklar(), QMarginsF(250, 0, 30, 40));
    // The overload that takes a report returns the stored values and applies them to it.
    EXPECT_EQ(Bosluklari_Yukle(klasor.path(), yeni), (Bosluklar { 250, 0, 30, 40 }));

    // Leaving the window puts the values it opened with back.
    Bosluklari_Kaydet(klasor.path(), yeni, { 0, 0, 0, 0 });
    EXPECT_EQ(anahtarlar(oku(rpBoslukDosyasi(klasor.path()))), sifirlar());
}

TEST(ReportMargins, UnusableFileIsReportedNotFatal)
{
    QTemporaryDir klasor;
    // A folder where the file should be: it can be neither read nor written.
    ASSERT_TRUE(QDir(klasor.path()).mkdir(QStringLiteral("RpBosluk.ini")));
    Toplayici uyarilar;
    const auto t = varsayilanTablo();
    CertificateReport r = olustur(*t, ayarlar(), klasor.path());
    // The margins fall back to zero, and the problem is raised as a warning, not an error report.
    EXPECT_EQ(r.bosluklar(), QMarginsF());
    EXPECT_FALSE(uyarilar.uyarilar.empty());
    EXPECT_TRUE(uyarilar.raporlar.empty());
}

TEST(ReportMargins, BuildingTheReportTouchesNoFile)
{
    QTemporaryDir klasor;
    const auto t = varsayilanTablo();
    // The fourth argument sets the margins directly, so no file is read or written.
    CertificateReport r(*t, ayarlar(), false, { 300, 120, 10, 20 });
    EXPECT_EQ(r.bosluklar(), QMarginsF(300, 120, 10, 20));
    EXPECT_TRUE(klasorIcerigi(klasor.path()).isEmpty());
}

TEST(ReportMargins, WindowOpeningWritesTheReportsMarginsWhenNoneAreStored)
{
    QTemporaryDir klasor;
    const auto t = varsayilanTablo();
    CertificateReport r(*t, ayarlar(), false, { 0, 0, 70, 80 });
    yaz(rpBoslukDosyasi(klasor.path()), "[Act_Belge]\r\nsol=0\r\nust=0\r\nsag=5\r\n");
    // Since sol and ust are zero, the stored values do not count; the report's own margins are
    // returned and written over the file, replacing sag=5 and adding alt.
    EXPECT_EQ(Bosluklari_Yukle(klasor.path(), r), (Bosluklar { 0, 0, 70, 80 }));
    EXPECT_EQ(r.bosluklar(), QMarginsF(0, 0, 70, 80));
    const Anahtarlar beklenen = { { QStringLiteral("sol"), QStringLiteral("0") },
        { QStringLiteral("ust"), QStringLiteral("0") }, { QStringLiteral("sag"), QStringLiteral("70") },
        { QStringLiteral("alt"), QStringLiteral("80") } };
    EXPECT_EQ(anahtarlar(oku(rpBoslukDosyasi(klasor.path()))), beklenen);

    // With a left margin stored, the stored values replace the report's.
    yaz(rpBoslukDosyasi(klasor.path()), "[Act_Belge]\r\nsol=15\r\n");
    EXPECT_EQ(Bosluklari_Yukle(klasor.path(), r), (Bosluklar { 15, 0, 0, 0 }));
    EXPECT_EQ(r.bosluklar(), QMarginsF(15, 0, 0, 0));
}
