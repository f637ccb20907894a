/*
 * Tests printer calibration end to end. A simulated printer (Yazici) moves the expected crosshair
 * positions from ayarArtilari to where it would print them. duzeltmeHesapla fits a correction to
 * those pairs, and duzeltmeDonusumu turns it into a transform; printing through that transform and
 * then the simulated printer must bring every point back. Degenerate or implausible measurements
 * must be refused with a matching message. The last test renders the calibration sheet to PDF and
 * looks for labels, ruler numbers and field captions in pdftotext's word boxes.
 */
#include "render/printer_calibration.h"

#include "render/certificate_report.h"
#include "render/pdf_sink.h"
#include "render_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace belgebas;
using namespace belgebas::rendertest;

namespace {

// A printer as the sheet finds it: turns its page by phi degrees, scales it by kx, ky and moves it by t
// (mm, from the paper's corner): Q = R(phi) diag(kx, ky) P + t.
struct Yazici {
    // The defaults give the identity printer: no scale, no rotation and, since QPointF defaults to
    // (0, 0), no offset.
    double kx = 1, ky = 1, phi = 0;
    QPointF t;

    QPointF bas(const QPointF &p) const
    {
        // Degrees to radians, e.g. phi = 0.5 gives about 0.00873 rad.
        const double a = phi * std::numbers::pi / 180;
        // Scaling comes before rotation, as in Q = R(phi) diag(kx, ky) P + t; the order matters
        // whenever kx differs from ky and phi is not zero.
        const double x = kx * p.x(), y = ky * p.y();
        return QPointF(std::cos(a) * x - std::sin(a) * y + t.x(), std::sin(a) * x + std::cos(a) * y + t.y());
    }
};

// Landscape A4 in millimetres, width first: 297 wide, 210 high.
const QSizeF kA4Yatay(297, 210);

// Pairs each chosen crosshair's sheet position (beklenen) with where the simulated printer puts it
// (olculen). The indices are not range-checked; ayarArtilari returns five crosshairs for this
// paper.
std::vector<ArtiOlcumu> olc(const Yazici &y, const std::vector<int> &artilar)
{
    const std::vector<AyarArtisi> hepsi = ayarArtilari(kA4Yatay);
    std::vector<ArtiOlcumu> o;
    for (int i : artilar)
        o.push_back({ hepsi[static_cast<size_t>(i)].yer, y.bas(hepsi[static_cast<size_t>(i)].yer) });
    return o;
}

} // namespace

// The first crosshair sits 25 mm in from the top-left corner, the fourth 25 mm in from the
// bottom-right (297 - 25 = 272, 210 - 25 = 185), and the fifth at half the height (210 / 2 = 105).
TEST(YaziciAyari, CrosshairsAtTheCornersAndTheMiddle)
{
    const auto a = ayarArtilari(kA4Yatay);
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].yer, QPointF(25, 25));
    EXPECT_EQ(a[3].yer, QPointF(272, 185));
    EXPECT_EQ(a[4].yer.y(), 105);
}

TEST(YaziciAyari, CorrectionFromMeasuredCrosshairs)
{
    // These values 0 to 4 index the vector ayarArtilari returns and must follow its order; index 0
    // is (25, 25) and index 3 is (272, 185).
    enum : int { SolUst, SagUst, SolAlt, SagAlt, Orta };
    struct Case {
        const char *ad;
        Yazici yazici;
        std::vector<int> artilar;
        bool donmeli; // whether a rotation is to be found
    } const cases[] = {
        { "offset only", { 1, 1, 0, QPointF(-1.5, 2.0) }, { SolUst, SagAlt }, false },
        { "scale only", { 0.99, 1.006, 0, QPointF() }, { SolUst, SagAlt }, false },
        { "offset and scale", { 1.012, 0.993, 0, QPointF(2.3, -0.8) }, { SolAlt, SagUst }, false },
        { "rotation with a third crosshair", { 1, 1, 0.5, QPointF(0.4, -1.1) }, { SolUst, SagUst, SolAlt },
            true },
        { "everything, five crosshairs", { 0.992, 1.004, -0.35, QPointF(-2.0, 1.2) },
            { SolUst, SagUst, SolAlt, SagAlt, Orta }, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        DuzeltmeHesabi h;
        QString hata;
        ASSERT_TRUE(duzeltmeHesapla(olc(c.yazici, c.artilar), &h, &hata)) << hata.toStdString();
        const YaziciDuzeltmesi &d = h.duzeltme;
        // The scale correction is a percentage that undoes the printer's factor, e.g. kx = 0.99
        // gives sx = 100 / 0.99 ≈ 101.01.
        EXPECT_NEAR(d.sx, 100 / c.yazici.kx, 0.006);
        EXPECT_NEAR(d.sy, 100 / c.yazici.ky, 0.006);
        // The rotation correction cancels the printer's, e.g. phi = 0.5 needs donme ≈ -0.5.
        EXPECT_NEAR(d.donme, -c.yazici.phi, 0.006);
        // Each case without a required rotation measures only two crosshairs, and the correction
        // must then carry exactly zero rotation rather than a small fitted one.
        if (!c.donmeli) {
            EXPECT_EQ(d.donme, 0);
        }
        // The simulated measurements are exact, so after the fit no crosshair may be off by a
        // thousandth of a millimetre.
        EXPECT_LT(h.enBuyukKalanMm, 0.001);
        // Printed with the correction, every point of the sheet lands where it belongs, to the
        // 0.1 mm the correction is kept in.
        const QTransform duz = duzeltmeDonusumu(d);
        for (const QPointF &p :
            { QPointF(10, 10), QPointF(287, 10), QPointF(10, 200), QPointF(287, 200), QPointF(150, 100) }) {
            // The correction is applied first and the printer second, so the pair together must
            // act as the identity.
            const QPointF yer = c.yazici.bas(duz.map(p));
            EXPECT_NEAR(yer.x(), p.x(), 0.08) << p.x() << "," << p.y();
            EXPECT_NEAR(yer.y(), p.y(), 0.08) << p.x() << "," << p.y();
        }
    }
    // The plain offset: a printer 1.5 mm too far left and 2 mm too low is moved right and up.
    DuzeltmeHesabi h;
    // A null error pointer is accepted when no message is wanted.
    ASSERT_TRUE(duzeltmeHesapla(olc({ 1, 1, 0, QPointF(-1.5, 2.0) }, { SolUst, SagAlt }), &h, nullptr));
    // Exact equality holds because a pure offset needs no fitting; the correction is the printer's
    // offset with the sign reversed.
    EXPECT_EQ(h.duzeltme.dx, 1.5);
    EXPECT_EQ(h.duzeltme.dy, -2.0);
}

TEST(YaziciAyari, NonsenseMeasurementsAreRefused)
{
    // The identity printer, so every measurement equals its expected position.
    const Yazici duz;
    // Crosshairs 0 and 3 are diagonally opposite, a valid pair that the cases below copy or tamper
    // with.
    const auto iki = olc(duz, { 0, 3 });
    struct Case {
        const char *ad;
        std::vector<ArtiOlcumu> olcumler;
        // A regular expression matched against the error text, so the "|" in one case accepts
        // either wording.
        const char *mesaj;
    } const cases[] = {
        { "one crosshair", olc(duz, { 0 }), "En az iki" },
        { "the same crosshair twice", { iki[0], iki[0] }, "Aynı artı" },
        { "two on one line", olc(duz, { 0, 1 }), "hem yatayda hem dikeyde" },
        { "three in a line",
            { { QPointF(25, 25), QPointF(25, 25) }, { QPointF(100, 100), QPointF(100, 100) },
                { QPointF(200, 200), QPointF(200, 200) } },
            "bir doğru üzerinde" },
        { "half size", olc({ 0.5, 0.5, 0, QPointF() }, { 0, 3 }), "akla yatkın değil" },
        { "askew by ten degrees", olc({ 1, 1, 10, QPointF(35, -20) }, { 0, 1, 2 }), "akla yatkın değil" },
        { "crosshairs swapped", { { iki[0].beklenen, iki[1].olculen }, { iki[1].beklenen, iki[0].olculen } },
            "sıfırdan büyük|tersine" },
        { "a negative distance", { { iki[0].beklenen, QPointF(-3, 25) }, iki[1] }, "sıfırdan büyük" },
        { "not a number", { { iki[0].beklenen, QPointF(std::nan(""), 25) }, iki[1] }, "sayı değil" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        DuzeltmeHesabi h;
        QString hata;
        // Every case must fail, and its message must match the pattern.
        EXPECT_FALSE(duzeltmeHesapla(c.olcumler, &h, &hata));
        // The patterns hold Turkish letters in narrow literals, so they are decoded as UTF-8
        // before the regular expression is built.
        EXPECT_TRUE(hata.contains(QRegularExpression(QString::fromUtf8(c.mesaj)))) << hata.toStdString();
    }
}

TEST(YaziciAyari, SheetShowsRulersCrosshairsAndFieldsWhereTheyPrint)
{
    const auto t = varsayilanTablo();
    // Page code 9, 297 by 210 mm, dikey true, left offset 3 mm and top offset -2 mm.
    const CertificateReport rapor(*t, ayarlar(9, 297, 210, true, 3, -2), false);
    const CertificatePage sayfa = ayarSayfasi(rapor, QStringLiteral("Form 1"));
    QTemporaryDir klasor;
    const QString pdf = klasor.filePath(QStringLiteral("ayar.pdf"));
    PdfSink sink(pdf);
    QString hata;
    // The && means finish runs only if addPage succeeded, and hata then holds the message of
    // whichever call failed.
    ASSERT_TRUE(sink.addPage(sayfa, &hata) && sink.finish(&hata)) << hata.toStdString();

    const auto kelime = kelimeler(pdf);
    // Finds a word that starts with metin and whose top-left corner, converted from points to
    // millimetres, lies within tolerans of (xMm, yMm) on both axes.
    const auto bul = [&](const QString &metin, double xMm, double yMm, double tolerans) {
        for (const Kelime &w : kelime)
            if (w.metin.startsWith(metin) && std::abs(ptToMm(w.xMin) - xMm) < tolerans
                && std::abs(ptToMm(w.yMin) - yMm) < tolerans)
                return true;
        return false;
    };
    // Crosshair labels just right of and below their crosshairs, with the coordinates.
    for (const AyarArtisi &a : ayarArtilari(kA4Yatay)) {
        // Only crosshairs in the left half of the sheet are checked; the two at x = 272 are
        // skipped.
        if (a.yer.x() > 150)
            continue;
        // The label's first word must start 1.5 mm right of and below its crosshair, e.g. (26.5,
        // 26.5) for the crosshair at (25, 25).
        EXPECT_TRUE(bul(a.ad.section(u' ', 0, 0), a.yer.x() + 1.5, a.yer.y() + 1.5, 0.6))
            << a.ad.toStdString();
    }
    // Ruler numbers every centimetre.
    for (int mm = 20; mm <= 280; mm += 10) {
        bool var = false;
        for (const Kelime &w : kelime)
            var = var
                || (w.metin == QString::number(mm) && std::abs(ptToMm((w.xMin + w.xMax) / 2) - mm) < 1
                    && ptToMm(w.yMin) < 20);
        EXPECT_TRUE(var) << mm;
    }
    // Each enabled field's caption at its box's corner, where the certificate prints the field.
    int alan = 0;
    for (const PrintedBox &k : rapor.kutular()) {
        // Hidden boxes and boxes with a blank caption print nothing, so they are not looked for.
        if (!k.visible || k.caption.trimmed().isEmpty())
            continue;
        const QString ilk = k.caption.trimmed().section(u' ', 0, 0);
        // The box and the report's margins are in twips, and dividing by kGercekMmTwips turns
        // their sum into millimetres; the caption is expected 0.5 mm in from the left edge and 0.3
        // mm down from the top.
        const double x = (k.rect.left() + rapor.bosluklar().left()) / kGercekMmTwips + 0.5;
        const double y = (k.rect.top() + rapor.bosluklar().top()) / kGercekMmTwips + 0.3;
        EXPECT_TRUE(bul(ilk, x, y, 0.5)) << k.name.toStdString() << " " << ilk.toStdString();
        ++alan;
    }
    // More than ten captions must have been checked, so the loop cannot pass by finding no boxes.
    EXPECT_GT(alan, 10);
    // Nothing of a certificate's own text.
    for (const Kelime &w : kelime)
        EXPECT_NE(w.metin, QStringLiteral("ÖZGÜRİŞ1"));
}
