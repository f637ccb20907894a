/*
 * Tests how CertificateReport turns settings and layout-table cells into page and box properties.
 * The tests cover paper code, size and orientation, user paper in single precision, box positions
 * with feed offsets and with negative or malformed cells, font, size, style and colour cells, and
 * the warning for a missing font family. Each case builds a report from varsayilanTablo with some
 * cells changed and from ayarlar, then reads the report's getters or the PrintedBox for one field
 * slot. Sizes are compared in twips, at 56.7 per layout millimetre and 20 per point, and Toplayici
 * gathers the messages raised while a report is built.
 */
#include "render/certificate_report.h"

#include "render/length.h"
#include "render_support.h"

#include <QFontDatabase>
#include <QPageSize>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::rendertest;

namespace {

// Boxes are looked up by the name "Field" plus the slot number; a missing box records a non-fatal
// failure and returns a static default box, so the remaining checks still run.
const PrintedBox &kutu(const CertificateReport &r, int slot)
{
    const PrintedBox *b = r.kutu(QStringLiteral("Field%1").arg(slot));
    if (!b) {
        ADD_FAILURE() << "no box " << slot;
        static PrintedBox yok;
        return yok;
    }
    return *b;
}

QSizeF standartTwips(QPageSize::PageSizeId id)
{
    // QPageSize gives the size in points, and kTwipsPerPoint turns it into twips; for A4 that is
    // about 11906 × 16838.
    return QPageSize(id).size(QPageSize::Point) * Length::kTwipsPerPoint;
}

} // namespace

TEST(PageSetup, PaperCodeSizeAndOrientation)
{
    const QSizeF a4 = standartTwips(QPageSize::A4);
    const QSizeF a3 = standartTwips(QPageSize::A3);
    // Code 256 is sized from the millimetre values, so 180 × 250 mm gives 10206 × 14175 twips.
    // Codes 0 and 12345, and code 256 with a zero or negative dimension, fall back to code 9 (A4)
    // with one warning. A true dikey flag means landscape.
    struct Case {
        int kod, yukseklik, genislik;
        bool dikey;
        int beklenenKod;
        bool reddedildi;
        QSizeF kagit; // width, height before orientation
        bool yatay;
    } cases[] = {
        { 256, 250, 180, true, 256, false, { 10206, 14175 }, true },
        { 256, 250, 180, false, 256, false, { 10206, 14175 }, false },
        { 9, 100, 100, true, 9, false, a4, true },
        { 9, 297, 210, false, 9, false, a4, false },
        { 8, 420, 297, true, 8, false, a3, true },
        { 0, 297, 210, true, 9, true, a4, true },
        { 12345, 297, 210, false, 9, true, a4, false },
        { 256, 0, 180, true, 9, true, a4, true },
        { 256, 250, -5, true, 9, true, a4, true },
    };
    const auto t = varsayilanTablo();
    for (const auto &c : cases) {
        // Created before the report, so it catches only that constructor's messages.
        Toplayici uyarilar;
        CertificateReport r(*t, ayarlar(c.kod, c.yukseklik, c.genislik, c.dikey), false);
        const std::string ad
            = std::to_string(c.kod) + " " + std::to_string(c.yukseklik) + "x" + std::to_string(c.genislik);
        EXPECT_EQ(r.kagitKodu(), c.beklenenKod) << ad;
        EXPECT_EQ(r.kagitKoduReddedildi(), c.reddedildi) << ad;
        EXPECT_EQ(uyarilar.sayi(QStringLiteral("A4")), c.reddedildi ? 1 : 0) << ad;
        // A refused code raises a warning, not a report entry, so the report list stays empty.
        EXPECT_TRUE(uyarilar.raporlar.empty()) << ad;
        EXPECT_NEAR(r.kagitGenisligi().toTwips(), c.kagit.width(), 0.01) << ad;
        EXPECT_NEAR(r.kagitYuksekligi().toTwips(), c.kagit.height(), 0.01) << ad;
        EXPECT_EQ(r.yatay(), c.yatay) << ad;
        const QSizeF sayfa = r.sayfaBoyutuTwips();
        // The page size swaps width and height when the page is landscape; the paper size does
        // not.
        EXPECT_EQ(sayfa, c.yatay ? c.kagit.transposed() : c.kagit) << ad;
        // The detail height follows the requested height even when the code is refused: 250 mm is
        // 14175 twips, and a refused 0 stays 0.
        EXPECT_NEAR(r.detayYuksekligi().toTwips(), c.yukseklik * 56.7, 1e-6) << ad;

        CertificatePage p;
        // sayfaDoldur copies the page setup into a CertificatePage, which must agree with the
        // report's own getters.
        r.sayfaDoldur(&p);
        EXPECT_EQ(p.paperTwips, sayfa) << ad;
        EXPECT_EQ(p.landscape, c.yatay) << ad;
        EXPECT_EQ(p.paperCode, c.beklenenKod) << ad;
    }
}

TEST(PageSetup, UserPaperInSinglePrecision)
{
    const auto t = varsayilanTablo();
    CertificateReport r(*t, ayarlar(256, 297, 210, false), false);
    // 297 × 56.7 = 16839.9 is not exact in float, so the stored height equals the float-rounded
    // value; 210 × 56.7 = 11907 is exact.
    EXPECT_EQ(r.kagitYuksekligi().toTwips(), static_cast<double>(16839.9f));
    EXPECT_EQ(r.kagitGenisligi().toTwips(), 11907.0);
}

TEST(PageSetup, FeedsAndNegatives)
{
    // Feeds shift the box by whole millimetres, and a result below zero is held at 0: both 5 − 10
    // and 5 − 100 give 0. A negative width and an empty height give 0. A cell that is not wholly a
    // number, such as abc or 12a, counts as 0, while surrounding spaces and a decimal part are
    // accepted.
    struct Case {
        QString sol, ust, en, boy;
        int solBesleme, ustBesleme;
        QRectF beklenen; // twips
    } cases[] = {
        { QStringLiteral("5"), QStringLiteral("20"), QStringLiteral("80"), QStringLiteral("10"), -10, 0,
            { 0, 20 * 56.7, 80 * 56.7, 10 * 56.7 } },
        { QStringLiteral("67"), QStringLiteral("92"), QStringLiteral("80"), QStringLiteral("10"), 3, -9,
            { 70 * 56.7, 83 * 56.7, 80 * 56.7, 10 * 56.7 } },
        { QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("-4"), QString(), 0, -100,
            { 10 * 56.7, 0, 0, 0 } },
        { QStringLiteral("abc"), QStringLiteral("12a"), QStringLiteral("7.5"), QStringLiteral(" 3 "), 2, 1,
            { 2 * 56.7, 1 * 56.7, 7.5 * 56.7, 3 * 56.7 } },
    };
    for (const auto &c : cases) {
        auto t = varsayilanTablo();
        t->setCell(1, KolSoldan, c.sol);
        t->setCell(1, KolUstten, c.ust);
        t->setCell(1, KolGenislik, c.en);
        t->setCell(1, KolYukseklik, c.boy);
        // The feeds are the last two ayarlar arguments, left then top, on paper code 9 with dikey
        // set.
        CertificateReport r(*t, ayarlar(9, 297, 210, true, c.solBesleme, c.ustBesleme), false);
        const QRectF k = kutu(r, 1).rect;
        const std::string ad = c.sol.toStdString() + "/" + c.ust.toStdString();
        // Box rectangles hold single-precision values, so each expectation is rounded through
        // float before the exact comparison.
        EXPECT_EQ(k.left(), static_cast<double>(static_cast<float>(c.beklenen.left()))) << ad;
        EXPECT_EQ(k.top(), static_cast<double>(static_cast<float>(c.beklenen.top()))) << ad;
        EXPECT_EQ(k.width(), static_cast<double>(static_cast<float>(c.beklenen.width()))) << ad;
        EXPECT_EQ(k.height(), static_cast<double>(static_cast<float>(c.beklenen.height()))) << ad;
    }
}

TEST(PageSetup, FontsSizesFlagsAndColours)
{
    // A trailing script suffix (Tur, TUR, CE, Greek, Baltic, Cyr) is stripped to find the base
    // family, and a blank name takes the default base family. A size of 0, empty or negative gives
    // 10 points. Only the exact text 1 turns bold or italic on, so True and " 1" stay off. Colour
    // is an integer with red in the low byte: 255 is red, 65280 green and 16711680 blue, and the
    // top byte is ignored, so 0x12345678 gives 0x78, 0x56, 0x34, -1 gives white and -2147483648
    // gives black.
    struct Case {
        QString font, boy, koyu, italik, renk;
        QString temel;
        QString aile; // empty: whatever fontconfig gives, but reported missing
        double punto;
        bool beklenenKoyu, beklenenItalik;
        QColor beklenenRenk;
    } cases[] = {
        { QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), 10, true, false, QColor(0, 0, 0) },
        { QStringLiteral("   "), QString(), QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("255"),
            QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), 10, false, true, QColor(255, 0, 0) },
        { QStringLiteral("Arial Tur"), QStringLiteral("12"), QStringLiteral("True"), QStringLiteral(" 1"),
            QStringLiteral("65280"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), 12, false,
            false, QColor(0, 255, 0) },
        { QStringLiteral("Times New Roman Tur"), QStringLiteral("14"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("16711680"), QStringLiteral("Times New Roman"),
            QStringLiteral("Liberation Serif"), 14, false, false, QColor(0, 0, 255) },
        { QStringLiteral("Courier New TUR"), QStringLiteral("9"), QString(), QString(), QStringLiteral("-1"),
            QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), 9, false, false,
            QColor(255, 255, 255) },
        { QStringLiteral("Arial CE"), QStringLiteral("-3"), QString(), QString(),
            QStringLiteral("2147483647"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), 10,
            false, false, QColor(255, 255, 255) },
        { QStringLiteral("Liberation Serif"), QStringLiteral("11"), QString(), QString(),
            QString::number(0x12345678), QStringLiteral("Liberation Serif"),
            QStringLiteral("Liberation Serif"), 11, false, false, QColor(0x78, 0x56, 0x34) },
        { QStringLiteral("Times New Roman Greek"), QStringLiteral("8"), QString(), QString(),
            QStringLiteral("-2147483648"), QStringLiteral("Times New Roman"),
            QStringLiteral("Liberation Serif"), 8, false, false, QColor(0, 0, 0) },
        { QStringLiteral("Arial Baltic"), QStringLiteral("8"), QString(), QString(), QStringLiteral("0"),
            QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), 8, false, false, QColor(0, 0, 0) },
        { QStringLiteral("Courier New Cyr"), QStringLiteral("8"), QString(), QString(), QStringLiteral("0"),
            QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), 8, false, false,
            QColor(0, 0, 0) },
    };
    for (const auto &c : cases) {
        auto t = varsayilanTablo();
        t->setCell(1, KolFontAdi, c.font);
        t->setCell(1, KolFontBoyu, c.boy);
        t->setCell(1, KolKoyu, c.koyu);
        t->setCell(1, KolItalik, c.italik);
        t->setCell(1, KolRenk, c.renk);
        Toplayici uyarilar;
        CertificateReport r(*t, ayarlar(), false);
        const PrintedBox &k = kutu(r, 1);
        const std::string ad = c.font.toStdString();
        EXPECT_EQ(k.fontBaseFamily, c.temel) << ad;
        EXPECT_EQ(k.fontFamily, c.aile) << ad;
        EXPECT_DOUBLE_EQ(k.fontPoints, c.punto) << ad;
        EXPECT_EQ(k.bold, c.beklenenKoyu) << ad;
        EXPECT_EQ(k.italic, c.beklenenItalik) << ad;
        EXPECT_EQ(k.color, c.beklenenRenk) << ad;
        EXPECT_TRUE(uyarilar.uyarilar.empty()) << ad;
    }
}

TEST(PageSetup, MissingFontReportedOncePerFamily)
{
    auto t = varsayilanTablo();
    const QString yok = QStringLiteral("Bulunmayan Yazitipi Xq");
    // Confirms the family really is missing, otherwise the warning count would prove nothing.
    ASSERT_FALSE(QFontDatabase::families().contains(yok));
    // Three enabled rows share the same missing family once their suffixes are stripped, so they
    // must yield one warning, not three.
    t->setCell(1, KolFontAdi, yok + QStringLiteral(" Tur"));
    t->setCell(6, KolFontAdi, yok);
    t->setCell(7, KolFontAdi, yok + QStringLiteral(" CE"));
    t->setCell(2, KolFontAdi, QStringLiteral("Bir Baska Yok Yq")); // disabled row: not used, not reported
    Toplayici uyarilar;
    CertificateReport r(*t, ayarlar(), false);
    EXPECT_EQ(uyarilar.sayi(yok), 1);
    EXPECT_EQ(uyarilar.sayi(QStringLiteral("Bir Baska")), 0);
    // The base family keeps the requested name, while the family actually used is a non-empty
    // substitute.
    EXPECT_EQ(kutu(r, 1).fontBaseFamily, yok);
    EXPECT_FALSE(kutu(r, 1).fontFamily.isEmpty());
    EXPECT_NE(kutu(r, 1).fontFamily, yok);
    EXPECT_EQ(uyarilar.uyarilar.size(), 1u);

    // Each report is its own run and says it again.
    CertificateReport ikinci(*t, ayarlar(), false);
    EXPECT_EQ(uyarilar.sayi(yok), 2);
}
