/*
 * Tests the sink that writes each report page as a PNG image into a folder. The tests cover page
 * count and file names, pixel size and resolution, where text ink falls inside its box, colour and
 * disabled rows, files already in the folder, and failing or stopped runs. Each test builds a
 * layout table and settings, makes a CertificateReport from them, drives it into an ImageSink
 * through raporuBas, and then reads the PNG files back. The helper murekkep finds the bounding
 * rectangle of non-white pixels in millimetres, and kutuMm turns a box's layout millimetres into
 * true millimetres so the two can be compared.
 */
#include "render/image_sink.h"

#include "render/certificate_report.h"
#include "render/length.h"
#include "render/report_run.h"
#include "render_support.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace belgebas;
using namespace belgebas::rendertest;

namespace {

// One enabled field, slot s, with the given geometry (mm) and text source.
std::unique_ptr<LayoutTable> tekAlan(
    int slot, int sol, int ust, int en, int boy, int punto, const QString &renk = QStringLiteral("0"))
{
    // Starts from the default table and switches every row off, so the page carries only the one
    // slot set below and any other ink would fail the position checks.
    auto t = varsayilanTablo();
    for (int r = 1; r <= kLayoutRows; ++r)
        t->setCell(r, KolVarYok, QStringLiteral("0"));
    t->setCell(slot, KolVarYok, QStringLiteral("1"));
    // Cells are stored as text, as the layout table holds them; the geometry is in layout
    // millimetres, which kutuMm converts.
    t->setCell(slot, KolSoldan, QString::number(sol));
    t->setCell(slot, KolUstten, QString::number(ust));
    t->setCell(slot, KolGenislik, QString::number(en));
    t->setCell(slot, KolYukseklik, QString::number(boy));
    t->setCell(slot, KolFontBoyu, QString::number(punto));
    // The colour defaults to "0", which PageSetup.FontsSizesFlagsAndColours expects to be black.
    t->setCell(slot, KolRenk, renk);
    return t;
}

// The rectangle of pixels that are not white, in mm from the page corner.
struct Murekkep {
    // Stays a null rectangle when no pixel was counted; piksel counts non-white pixels and ornek
    // keeps the darkest of them.
    QRectF mm;
    int piksel = 0;
    QColor ornek;
};

// Needs a 32-bit image, because each scan line is read as QRgb, so callers convert to Format_RGB32
// first. A pixel counts as white when all three channels exceed 200. The bounds start inverted,
// with x0 at the width and x1 at -1, so the first counted pixel sets them.
Murekkep murekkep(const QImage &img, int dpi)
{
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1, n = 0;
    QColor ornek;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *satir = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = satir[x];
            if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200)
                continue;
            // Keeps the pixel with the lowest channel sum, so the colour check reads the darkest
            // ink found.
            if (!ornek.isValid()
                || qRed(p) + qGreen(p) + qBlue(p) < ornek.red() + ornek.green() + ornek.blue())
                ornek = QColor(p);
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
            ++n;
        }
    }
    // Example: at 100 dpi one pixel is 0.254 mm, so ink that starts at column 118 starts at about
    // 29.97 mm.
    const double mmPerPx = 25.4 / dpi;
    Murekkep m;
    m.piksel = n;
    m.ornek = ornek;
    // With no ink the rectangle stays null; the +1 makes a single pixel one pixel wide rather than
    // zero.
    if (n)
        m.mm = QRectF(x0 * mmPerPx, y0 * mmPerPx, (x1 - x0 + 1) * mmPerPx, (y1 - y0 + 1) * mmPerPx);
    return m;
}

// A box's rectangle in true millimetres (twips at 1440 per inch).
QRectF kutuMm(double sol, double ust, double en, double boy)
{
    // One layout millimetre is 56.7 twips and an inch is 1440 twips, so f is 1.000125; a 40 mm
    // offset becomes 40.005 true mm.
    const double f = 56.7 * 25.4 / 1440.0;
    return QRectF(sol * f, ust * f, en * f, boy * f);
}

// Records are indexed from 1, so the value goes in satirlar[1]; only the given column of that
// record is filled.
Ogrenci_Veri_Dizisi tek(VeriKolonu kolon, const QString &deger)
{
    Ogrenci_Veri_Dizisi d;
    d.boyutla(1);
    d.satirlar[1][kolon] = deger;
    d.Ogrenci_Sayisi = 1;
    return d;
}

QImage resim(const QString &klasor, int no)
{
    // Converted so murekkep can read the scan lines as QRgb, whatever format the PNG was stored
    // in.
    return QImage(QDir(klasor).filePath(ImageSink::dosyaAdi(no))).convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(ImageSink, OneFilePerPageAtTheResolution)
{
    // The page-setup tests treat paper code 9 as A4 and 8 as A3, and code 256 takes the given
    // height and width; each case also uses its own resolution.
    struct Case {
        int kod, yukseklik, genislik;
        bool dikey;
        int dpi;
    } cases[] = { { 9, 297, 210, true, 100 }, { 256, 250, 180, false, 72 }, { 8, 420, 297, false, 50 } };
    for (const auto &c : cases) {
        QTemporaryDir klasor;
        // The target subfolder does not exist yet, so the run has to create it.
        const QString hedef = klasor.filePath(QStringLiteral("resimler"));
        const auto t = varsayilanTablo();
        CertificateReport rapor(*t, ayarlar(c.kod, c.yukseklik, c.genislik, c.dikey), false);
        ImageSink sink(hedef, c.dpi);
        QString hata;
        // Three records give three pages, and therefore three files.
        ASSERT_TRUE(raporuBas(rapor, dizi(3), sink, {}, &hata)) << hata.toStdString();
        EXPECT_EQ(klasorIcerigi(hedef),
            (QStringList { QStringLiteral("sayfa-0001.png"), QStringLiteral("sayfa-0002.png"),
                QStringLiteral("sayfa-0003.png") }));
        // The parent holds only the created folder, so no temporary or stray file is left beside
        // it.
        EXPECT_EQ(klasorIcerigi(klasor.path()), QStringList { QStringLiteral("resimler") });
        const QSizeF twips = rapor.sayfaBoyutuTwips();
        const QImage img(QDir(hedef).filePath(QStringLiteral("sayfa-0002.png")));
        // The expected pixel count is twips × dpi / 1440; an A4 landscape page is about 16838
        // twips wide, which is about 1169 px at 100 dpi, with one pixel allowed for rounding.
        EXPECT_NEAR(img.width(), twips.width() * c.dpi / 1440.0, 1.0) << c.kod;
        EXPECT_NEAR(img.height(), twips.height() * c.dpi / 1440.0, 1.0) << c.kod;
        // A true dikey flag yields a landscape page, so the width exceeds the height exactly when
        // dikey is set.
        EXPECT_EQ(img.width() > img.height(), c.dikey) << c.kod;
        // There are 39.37 inches per metre, so the stored dots per metre convert back to dpi; 100
        // dpi is stored as about 3937.
        EXPECT_NEAR(img.dotsPerMeterX() / 39.37, c.dpi, 0.5);
        // More than 100 inked pixels shows the page has printed content and not just the right
        // size.
        EXPECT_GT(murekkep(img.convertToFormat(QImage::Format_RGB32), c.dpi).piksel, 100);
    }
}

TEST(ImageSink, TextSitsInItsBoxClippedAndAligned)
{
    // At 200 dpi one pixel is 0.127 mm, which is the slack allowed on each side of the box.
    const int dpi = 200;
    struct Case {
        int slot;
        VeriKolonu kolon;
        QString metin;
        int sol, ust, en, boy, punto;
        bool ortali;
    } cases[] = {
        { 2, Adi, QStringLiteral("ŞÜKRÜ"), 40, 50, 80, 10, 12, false },
        // Far too long for its box: it must not print outside it.
        { 2, Adi, QStringLiteral("ÇokUzunBirAdKiKutuyaSığmayacakKadarUzunOlanBirAd ve devamı da var"), 40, 50,
            30, 6, 14, false },
        { 49, Belge_Unvani, QStringLiteral("KALFALIK"), 15, 55, 280, 50, 30, true },
    };
    for (const auto &c : cases) {
        QTemporaryDir klasor;
        const auto t = tekAlan(c.slot, c.sol, c.ust, c.en, c.boy, c.punto);
        CertificateReport rapor(*t, ayarlar(), false);
        ImageSink sink(klasor.path(), dpi);
        QString hata;
        // Created before the run, so it collects that run's warnings for the count at the end.
        Toplayici uyarilar;
        ASSERT_TRUE(raporuBas(rapor, tek(c.kolon, c.metin), sink, {}, &hata)) << hata.toStdString();
        // Each case prints a single record, so only the first page file is read.
        const Murekkep m = murekkep(resim(klasor.path(), 1), dpi);
        const QRectF kutu = kutuMm(c.sol, c.ust, c.en, c.boy);
        ASSERT_GT(m.piksel, 0);
        const double piksel = 25.4 / dpi;
        // The box is widened by one pixel on every side to absorb edge rounding; the ink must fall
        // wholly inside it, which for the long name shows the text was clipped.
        EXPECT_TRUE(kutu.adjusted(-piksel, -piksel, piksel, piksel).contains(m.mm))
            << c.metin.toStdString() << " ink " << m.mm.x() << "," << m.mm.y() << " " << m.mm.width() << "x"
            << m.mm.height();
        // Only the slot 49 case expects centred text, both across and down; the vertical allowance
        // is 1.5 mm against 1 mm across.
        if (c.ortali) {
            EXPECT_NEAR(m.mm.center().x(), kutu.center().x(), 1.0);
            EXPECT_NEAR(m.mm.center().y(), kutu.center().y(), 1.5);
        } else {
            // Ink begins at the corner: capitals start just inside the line's top and left.
            EXPECT_NEAR(m.mm.left(), kutu.left(), 1.0);
            EXPECT_NEAR(m.mm.top(), kutu.top(), 1.5);
        }
        // Only the second case is longer than 40 characters, so it alone should raise one warning
        // containing the checked word, and the names that fit should raise none.
        const bool tasiyor = c.metin.size() > 40;
        EXPECT_EQ(uyarilar.sayi(QStringLiteral("sığmıyor")), tasiyor ? 1 : 0) << c.metin.toStdString();
    }
}

TEST(ImageSink, ColourAndHiddenBoxes)
{
    const int dpi = 100;
    QTemporaryDir klasor;
    // Slot 2 gets the colour "255", which the page-setup test expects to be pure red.
    auto t = tekAlan(2, 30, 30, 100, 20, 24, QStringLiteral("255"));
    t->setCell(3, KolSoldan, QStringLiteral("30"));
    t->setCell(3, KolUstten, QStringLiteral("100")); // disabled: nothing below 60 mm
    CertificateReport rapor(*t, ayarlar(), false);
    Ogrenci_Veri_Dizisi d = tek(Adi, QStringLiteral("KIRMIZI"));
    // The record also carries a value in the Soyadi column; with only slot 2 enabled, the checks
    // below expect none of that value on the page.
    d.satirlar[1][Soyadi] = QStringLiteral("GIZLI");
    ImageSink sink(klasor.path(), dpi);
    QString hata;
    ASSERT_TRUE(raporuBas(rapor, d, sink, {}, &hata)) << hata.toStdString();
    const Murekkep m = murekkep(resim(klasor.path(), 1), dpi);
    ASSERT_GT(m.piksel, 0);
    // Row 3 was moved to 100 mm down, so ink that ends above 60 mm shows that the disabled row
    // drew nothing.
    EXPECT_LT(m.mm.bottom(), 60);
    // ornek is the darkest ink pixel, so a strong red channel with weak green and blue shows the
    // colour cell was applied.
    EXPECT_GT(m.ornek.red(), 200);
    EXPECT_LT(m.ornek.green(), 60);
    EXPECT_LT(m.ornek.blue(), 60);
}

TEST(ImageSink, ExistingFolderKeepsOtherFilesAndGetsNewPages)
{
    QTemporaryDir klasor;
    {
        // A page file holding non-PNG bytes and an unrelated file are put there first; the run
        // must overwrite the first and leave the second.
        QFile f(klasor.filePath(QStringLiteral("sayfa-0001.png")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski");
        QFile g(klasor.filePath(QStringLiteral("not.txt")));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    }
    const auto t = varsayilanTablo();
    CertificateReport rapor(*t, ayarlar(), false);
    // A low resolution keeps the written images small.
    ImageSink sink(klasor.path(), 30);
    QString hata;
    ASSERT_TRUE(raporuBas(rapor, dizi(2), sink, {}, &hata)) << hata.toStdString();
    // The listing shows not.txt kept and exactly two page files.
    EXPECT_EQ(klasorIcerigi(klasor.path()),
        (QStringList {
            QStringLiteral("not.txt"), QStringLiteral("sayfa-0001.png"), QStringLiteral("sayfa-0002.png") }));
    // The old bytes cannot load as an image, so a successful load proves page 1 was rewritten.
    EXPECT_FALSE(resim(klasor.path(), 1).isNull());
}

TEST(ImageSink, ErrorsAndStopLeaveNothing)
{
    QTemporaryDir klasor;
    // A regular file, used below both as a parent folder and as the target folder itself.
    const QString dosya = klasor.filePath(QStringLiteral("dosya"));
    {
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto t = varsayilanTablo();
    CertificateReport rapor(*t, ayarlar(), false);
    // The cases are a missing parent two levels down, a path beneath a regular file, a path that
    // is a regular file, and the resolutions 0 and 100000; each one must fail with a message.
    struct Case {
        QString yol;
        int dpi;
    } cases[] = {
        { klasor.filePath(QStringLiteral("yok/alt")), 50 },
        { dosya + QStringLiteral("/resimler"), 50 },
        { dosya, 50 },
        { klasor.filePath(QStringLiteral("yeni")), 0 },
        { klasor.filePath(QStringLiteral("yeni")), 100000 },
    };
    // Each case gets a fresh sink, while the same report object is reused for every run.
    for (const auto &c : cases) {
        ImageSink sink(c.yol, c.dpi);
        QString hata;
        EXPECT_FALSE(raporuBas(rapor, dizi(2), sink, {}, &hata)) << c.yol.toStdString();
        EXPECT_FALSE(hata.isEmpty());
    }
    // Stopped after the second of five pages.
    ImageSink sink(klasor.filePath(QStringLiteral("durdu")), 30);
    QString hata;
    // The callback returns false once two pages are done, so the run stops partway through five
    // pages.
    EXPECT_FALSE(raporuBas(
        rapor, dizi(5), sink, [](int yapilan, int) { return yapilan < 2; }, &hata));
    // Only the pre-made file remains: the stopped run left no folder or pages, and none of the
    // failing cases left yok, yeni or anything beneath them.
    EXPECT_EQ(klasorIcerigi(klasor.path()), QStringList { QStringLiteral("dosya") });
}
