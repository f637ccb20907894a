#include "render/form_scan.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace belgebas;

namespace {

struct IkiNoktaDurumu {
    const char *ad;
    QPointF p1, p2, m1, m2;
    // a pixel and where it must land, worked out by hand from the marks
    QPointF piksel, beklenenMm;
};

// The two-marks rule: pixel p1 is at m1 on the paper, p2 at m2.
TaramaHizalama ikiIsaret(QPointF p1, QPointF p2, QPointF m1, QPointF m2)
{
    TaramaHizalama h;
    h.tur = TaramaHizalama::Tur::IkiIsaret;
    h.piksel1 = p1;
    h.piksel2 = p2;
    h.mm1 = m1;
    h.mm2 = m2;
    return h;
}

QPointF mmFarki(QPointF a, QPointF b)
{
    return QPointF(std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
}

// CRC-32 of PNG chunks (the usual reflected polynomial).
quint32 crc32(const QByteArray &veri)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : veri) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

void buyukYaz(QByteArray &b, int yer, quint32 v)
{
    b[yer] = char(v >> 24);
    b[yer + 1] = char(v >> 16);
    b[yer + 2] = char(v >> 8);
    b[yer + 3] = char(v);
}

// A real small PNG whose header then claims w x h pixels (the chunk's CRC made right).
QByteArray yalanciPng(int w, int h)
{
    QImage kucuk(8, 8, QImage::Format_RGB32);
    kucuk.fill(Qt::white);
    QByteArray b;
    {
        QBuffer tampon(&b);
        tampon.open(QIODevice::WriteOnly);
        kucuk.save(&tampon, "PNG");
    }
    // Signature 8 bytes, length 4, "IHDR" at 12, data at 16 (13 bytes), CRC at 29.
    buyukYaz(b, 16, quint32(w));
    buyukYaz(b, 20, quint32(h));
    buyukYaz(b, 29, crc32(b.mid(12, 17)));
    return b;
}

class FormTaramasiTesti : public ::testing::Test {
protected:
    QString yaz(const QString &ad, const QByteArray &icerik)
    {
        const QString yol = QDir(dir.path()).filePath(ad);
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        return yol;
    }
    QString veri() const { return QDir(dir.path()).filePath(QStringLiteral("veri")); }
    QTemporaryDir dir;
};

} // namespace

TEST(TaramaEslemesi, TwoMarksMapPixelsToMillimetres)
{
    // The scan at 10 px/mm unless said; offsets are where the scan's corner lies on the paper.
    const IkiNoktaDurumu durumlar[] = {
        // only shifted: 10 px/mm, corner at (-5, 3) mm
        { "offset", { 150, 170 }, { 1950, 2770 }, { 10, 20 }, { 190, 280 }, { 50, 30 }, { 0, 6 } },
        // only scaled: 4 px/mm across, 5 px/mm down, corner at the paper's corner
        { "scale", { 40, 100 }, { 800, 1400 }, { 10, 20 }, { 200, 280 }, { 400, 500 }, { 100, 100 } },
        // both: 300 dpi (11.811 px/mm) with the corner 7 mm left of the paper and 4 mm below its top
        { "both", { 200, 100 }, { 2200, 3100 }, { 200 / (300 / 25.4) - 7, 100 / (300 / 25.4) + 4 },
            { 2200 / (300 / 25.4) - 7, 3100 / (300 / 25.4) + 4 }, { 1181.1, 1181.1 }, { 93, 104 } },
    };
    for (const IkiNoktaDurumu &d : durumlar) {
        const auto e
            = TaramaEslemesi::kur(ikiIsaret(d.p1, d.p2, d.m1, d.m2), QSize(2000, 3000), QSizeF(210, 297));
        ASSERT_TRUE(e) << d.ad << e.sonuc.metin.toStdString();
        // The marks themselves, then the extra pixel, then the way back.
        const QPointF f1 = mmFarki(e.deger.mm(d.p1), d.m1);
        const QPointF f2 = mmFarki(e.deger.mm(d.p2), d.m2);
        EXPECT_LT(f1.x() + f1.y() + f2.x() + f2.y(), 1e-9) << d.ad;
        const QPointF f = mmFarki(e.deger.mm(d.piksel), d.beklenenMm);
        EXPECT_LT(f.x(), 0.01) << d.ad << " " << e.deger.mm(d.piksel).x();
        EXPECT_LT(f.y(), 0.01) << d.ad << " " << e.deger.mm(d.piksel).y();
        const QPointF geri = mmFarki(e.deger.piksel(d.beklenenMm), d.piksel);
        EXPECT_LT(geri.x() + geri.y(), 0.2) << d.ad;
    }
}

TEST(TaramaEslemesi, CornersAreThePapersCorners)
{
    TaramaHizalama h; // the corners rule
    const auto e = TaramaEslemesi::kur(h, QSize(2480, 3508), QSizeF(210, 297));
    ASSERT_TRUE(e);
    EXPECT_NEAR(e.deger.mm(QPointF(0, 0)).x(), 0, 1e-9);
    EXPECT_NEAR(e.deger.mm(QPointF(2480, 3508)).x(), 210, 1e-9);
    EXPECT_NEAR(e.deger.mm(QPointF(2480, 3508)).y(), 297, 1e-9);
    EXPECT_NEAR(e.deger.mm(QPointF(1240, 1754)).y(), 148.5, 1e-9);
    const QRectF yer = e.deger.kagittakiYeri(QSize(2480, 3508));
    EXPECT_NEAR(yer.width(), 210, 1e-9);
    EXPECT_NEAR(yer.height(), 297, 1e-9);
    EXPECT_FALSE(TaramaEslemesi::kur(h, QSize(), QSizeF(210, 297)));
}

TEST(TaramaEslemesi, MarksOnOneLineOrCrossedAreRefused)
{
    const struct {
        QPointF p1, p2, m1, m2;
    } kotuler[] = {
        { { 100, 100 }, { 100, 900 }, { 10, 10 }, { 10, 90 } }, // same column
        { { 100, 100 }, { 900, 100 }, { 10, 10 }, { 90, 10 } }, // same row
        { { 100, 100 }, { 900, 900 }, { 90, 10 }, { 10, 90 } }, // x measured the other way round
    };
    for (const auto &k : kotuler) {
        const auto e
            = TaramaEslemesi::kur(ikiIsaret(k.p1, k.p2, k.m1, k.m2), QSize(1000, 1000), QSizeF(210, 297));
        EXPECT_FALSE(e);
        EXPECT_FALSE(e.sonuc.metin.isEmpty());
    }
}

TEST_F(FormTaramasiTesti, DamagedAndHugePicturesAreRefusedWithAMessage)
{
    QImage resim(40, 30, QImage::Format_RGB32);
    resim.fill(Qt::white);
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        resim.save(&b, "PNG");
    }
    const struct {
        const char *ad;
        QByteArray icerik;
        const char *mesajParcasi;
    } durumlar[] = {
        { "yarim.png", png.left(png.size() / 2), "bozuk" },
        { "cop.jpg", QByteArray(5000, 'x'), "okunamadı" },
        { "bos.tif", QByteArray(), "okunamadı" },
        { "dev.png", yalanciPng(12000, 9000), "çok büyük" },
        { "bozuk.pdf", QByteArray("%PDF-1.4\nbu bir pdf degil\n"), "PDF" },
    };
    for (const auto &d : durumlar) {
        const QString yol = yaz(QString::fromLatin1(d.ad), d.icerik);
        const auto s = taramaResmiOku(yol);
        EXPECT_FALSE(s) << d.ad;
        EXPECT_TRUE(s.deger.isNull()) << d.ad;
        EXPECT_TRUE(s.sonuc.metin.contains(QString::fromUtf8(d.mesajParcasi)))
            << d.ad << ": " << s.sonuc.metin.toStdString();
        // Nothing is taken into the data folder either.
        EXPECT_FALSE(taramaIceAl(veri(), 1, yol)) << d.ad;
        EXPECT_FALSE(taramaAyarlariniOku(veri(), 1).has_value()) << d.ad;
    }
    // The limit itself: just under passes the size check.
    EXPECT_TRUE(taramaResmiOku(yaz(QStringLiteral("iyi.png"), png)));
}

TEST_F(FormTaramasiTesti, PictureAndPdfPageAreKeptPerFormType)
{
    QImage resim(300, 400, QImage::Format_RGB32);
    resim.fill(Qt::white);
    {
        QPainter p(&resim);
        p.fillRect(QRect(20, 30, 50, 60), Qt::black);
    }
    const QString jpg = QDir(dir.path()).filePath(QStringLiteral("form.jpg"));
    ASSERT_TRUE(resim.save(jpg, "JPEG", 95));
    const auto a = taramaIceAl(veri(), 3, jpg);
    ASSERT_TRUE(a) << a.sonuc.metin.toStdString();
    EXPECT_EQ(a.deger.dosya, QStringLiteral("form_3.jpg"));
    EXPECT_TRUE(QFile::exists(QDir(taramaKlasoru(veri())).filePath(QStringLiteral("form_3.jpg"))));

    // The alignment and sliders are kept beside it.
    TaramaAyarlari ayar = a.deger;
    ayar.hizalama.tur = TaramaHizalama::Tur::IkiIsaret;
    ayar.hizalama.piksel1 = QPointF(20.5, 30);
    ayar.hizalama.piksel2 = QPointF(270, 390);
    ayar.hizalama.mm1 = QPointF(12, 14);
    ayar.hizalama.mm2 = QPointF(190, 280);
    ayar.parlaklik = 65;
    ayar.opaklik = 70;
    ASSERT_TRUE(taramaAyarlariniYaz(veri(), 3, ayar));
    const auto oku = formTaramasiniOku(veri(), 3);
    ASSERT_TRUE(oku) << oku.sonuc.metin.toStdString();
    EXPECT_EQ(oku.deger.resim.size(), QSize(300, 400));
    EXPECT_EQ(oku.deger.ayarlar.hizalama.tur, TaramaHizalama::Tur::IkiIsaret);
    EXPECT_EQ(oku.deger.ayarlar.hizalama.piksel1, QPointF(20.5, 30));
    EXPECT_EQ(oku.deger.ayarlar.hizalama.mm2, QPointF(190, 280));
    EXPECT_EQ(oku.deger.ayarlar.parlaklik, 65);
    EXPECT_EQ(oku.deger.ayarlar.opaklik, 70);
    // Another form type has none.
    EXPECT_FALSE(formTaramasiniOku(veri(), 4).deger.varMi());

    // A TIFF scan is read as well (Qt's image format plugins).
    const QString tif = QDir(dir.path()).filePath(QStringLiteral("form.tif"));
    ASSERT_TRUE(resim.save(tif, "TIFF"));
    const auto t = taramaIceAl(veri(), 4, tif);
    ASSERT_TRUE(t) << t.sonuc.metin.toStdString();
    EXPECT_EQ(formTaramasiniOku(veri(), 4).deger.resim.pixel(30, 40), qRgb(0, 0, 0));

    // A PDF page replaces the picture (stored as PNG), keeping the sliders.
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("form.pdf"));
    {
        QPdfWriter w(pdf);
        w.setPageSize(QPageSize(QPageSize::A5));
        QPainter p(&w);
        p.fillRect(QRect(0, 0, 500, 500), Qt::black);
        w.newPage();
        p.drawText(QPoint(100, 100), QStringLiteral("ikinci"));
    }
    EXPECT_FALSE(taramaIceAl(veri(), 3, pdf, 5));
    const auto b = taramaIceAl(veri(), 3, pdf, 1);
    ASSERT_TRUE(b) << b.sonuc.metin.toStdString();
    EXPECT_EQ(b.deger.dosya, QStringLiteral("form_3.png"));
    EXPECT_EQ(b.deger.parlaklik, 65);
    EXPECT_FALSE(QFile::exists(QDir(taramaKlasoru(veri())).filePath(QStringLiteral("form_3.jpg"))));
    const auto c = formTaramasiniOku(veri(), 3);
    ASSERT_TRUE(c.deger.varMi());
    // A5 at 200 dpi.
    EXPECT_NEAR(c.deger.resim.width(), 148 / 25.4 * kTaramaPdfDpi, 3);
    EXPECT_EQ(c.deger.ayarlar.hizalama.tur, TaramaHizalama::Tur::Koseler);

    ASSERT_TRUE(taramaKaldir(veri(), 3));
    EXPECT_FALSE(formTaramasiniOku(veri(), 3).deger.varMi());
    EXPECT_FALSE(QFile::exists(QDir(taramaKlasoru(veri())).filePath(QStringLiteral("form_3.png"))));
}

TEST(TaramaSoldurma, FadesTowardsWhite)
{
    QImage r(2, 1, QImage::Format_RGB32);
    r.setPixel(0, 0, qRgb(0, 100, 255));
    r.setPixel(1, 0, qRgb(255, 255, 255));
    const QImage y = taramayiSoldur(r, 50);
    EXPECT_EQ(qRed(y.pixel(0, 0)), 127);
    EXPECT_EQ(qGreen(y.pixel(0, 0)), 177);
    EXPECT_EQ(qBlue(y.pixel(0, 0)), 255);
    EXPECT_EQ(y.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(taramayiSoldur(r, 0), r);
    EXPECT_EQ(taramayiSoldur(r, 100).pixel(0, 0), qRgb(255, 255, 255));
}
