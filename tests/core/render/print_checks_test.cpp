/*
 * Checks that the print checks report each broken layout or data case exactly once, with the right
 * kind, page and slot, and that they agree with what really prints. Each case starts from
 * `kucukTablo`, a layout with five boxes switched on. A `Bozucu` then breaks one thing, and
 * `denetle` runs the report through a checking print target, with printer margins if given, and
 * returns the findings. Later tests compare the findings with a real PDF run, merge letter and
 * font findings across pages, and require the default layout to come out clean.
 */
#include "render/print_checks.h"

#include "common/slots.h"
#include "render/certificate_report.h"
#include "render/pdf_sink.h"
#include "render/report_run.h"
#include "render_support.h"

#include <QFontDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace belgebas;
using namespace belgebas::rendertest;

namespace {

// A small layout: name, surname, certificate number, centre and one fixed text, each a roomy box
// in Liberation Sans on A4 ("Dikey": landscape, 297 x 210 mm).
std::unique_ptr<LayoutTable> kucukTablo()
{
    auto t = varsayilanTablo();
    // Every row is switched off first, so only the five boxes set up below can produce findings.
    for (int r = 1; r <= kLayoutRows; ++r)
        t->setCell(r, KolVarYok, QStringLiteral("0"));
    int ust = 20;
    // Each box is 150 by 10 mm at 20 mm from the left, stacked 15 mm apart: tops at 20, 35, 50, 65
    // and 80 mm.
    for (const int slot :
        { int(SlotAdi), int(SlotSoyadi), int(SlotBelgeNo), int(SlotMerkez), int(SlotSabit1) }) {
        const int r = t->Grid_Satir_Bul(slot);
        t->setCell(r, KolVarYok, QStringLiteral("1"));
        t->setCell(r, KolSoldan, QStringLiteral("20"));
        t->setCell(r, KolUstten, QString::number(ust));
        t->setCell(r, KolGenislik, QStringLiteral("150"));
        t->setCell(r, KolYukseklik, QStringLiteral("10"));
        t->setCell(r, KolFontAdi, QStringLiteral("Liberation Sans"));
        t->setCell(r, KolFontBoyu, QStringLiteral("12"));
        ust += 15;
    }
    // The fixed text holds every Turkish letter in both cases, so the box's font is checked
    // against all of them.
    t->setCell(t->Grid_Satir_Bul(SlotSabit1), KolSabitDeger, QString::fromUtf16(u"Türkçe: ğüşıöç İĞÜŞÖÇ"));
    return t;
}

using Bozucu = std::function<void(LayoutTable &, Ogrenci_Veri_Dizisi &)>;

// One check case: how to break the layout or data, and the kind of finding expected. No kind means
// no finding at all. The defaults are page -1, slot 0 and no printer margins.
struct Durum {
    Durum(const char *a, Bozucu b, std::optional<BulguTuru> t, int s = -1, int sl = 0,
        std::optional<QMarginsF> k = std::nullopt)
        : ad(a), bozucu(std::move(b)), beklenen(t), sayfa(s), slot(sl), kenarMm(k)
    {
    }
    const char *ad;
    Bozucu bozucu; // empty: the clean layout
    std::optional<BulguTuru> beklenen;
    int sayfa; // where the finding is: -1 the layout's (every page)
    int slot;
    std::optional<QMarginsF> kenarMm; // a printer's unprintable edges
};

void hucre(LayoutTable &t, int slot, int kolon, const QString &deger)
{
    // Writes one column of the layout row that holds the given slot.
    t.setCell(t.Grid_Satir_Bul(slot), kolon, deger);
}

std::vector<Bulgu> denetle(
    const LayoutTable &t, const Ogrenci_Veri_Dizisi &d, std::optional<QMarginsF> kenarMm)
{
    CertificateReport rapor(t, ayarlar(), false);
    std::optional<QMarginsF> kenar;
    // Margins are given in mm and converted to twips before they reach the checker.
    if (kenarMm)
        kenar = QMarginsF(Length::mm(kenarMm->left()).toTwips(), Length::mm(kenarMm->top()).toTwips(),
            Length::mm(kenarMm->right()).toTwips(), Length::mm(kenarMm->bottom()).toTwips());
    BaskiDenetimi denetim(kenar);
    // The checker sits behind a print target, so the findings come from the same run that would
    // print.
    DenetleyenHedef hedef(denetim);
    QString hata;
    EXPECT_TRUE(raporuBas(rapor, d, hedef, {}, &hata)) << hata.toStdString();
    // Every student must still yield one page, so a broken layout cannot end the run early.
    EXPECT_EQ(hedef.sayfaSayisi(), d.Ogrenci_Sayisi);
    return denetim.bulgular();
}

TEST(PrintChecks, EachFixtureGivesExactlyItsFinding)
{
    const std::vector<Durum> durumlar = {
        { "temiz", {}, std::nullopt },
        { "temiz, yazıcı kenarları içinde", {}, std::nullopt, -1, 0, QMarginsF(6.35, 6.35, 6.35, 6.35) },
        { "uzun ad",
            [](LayoutTable &, Ogrenci_Veri_Dizisi &d) {
                // Row 2 is the second student, so the finding is on page index 1; rows count from
                // 1 and pages from 0.
                d.satirlar[2][Adi]
                    = QString::fromUtf16(u"Muhammed Şükrü Çağlar Abdurrahman Gülizar Özgürişçioğlu "
                                         u"Hüsnü Kemalettin Nurettin Ziyaettin Alaattin Zeynelabidin "
                                         u"Abdülkadir Şemsettin Bahattin "
                                         u"Fahrettin Muhittin Nizamettin Şerafettin Kemalettin");
            },
            BulguTuru::Tasma, 1, SlotAdi },
        { "tek uzun kelime",
            [](LayoutTable &t, Ogrenci_Veri_Dizisi &d) {
                // A single word in a 30 mm box cannot wrap, so it runs out sideways.
                hucre(t, SlotBelgeNo, KolGenislik, QStringLiteral("30"));
                d.satirlar[2][Belge_No] = QStringLiteral("2004/12345678901234567890");
            },
            BulguTuru::Tasma, 1, SlotBelgeNo },
        { "5000 punto",
            [](LayoutTable &t, Ogrenci_Veri_Dizisi &) {
                // Font size and height break every page, so these findings belong to the whole
                // layout (page -1).
                hucre(t, SlotSoyadi, KolFontBoyu, QStringLiteral("5000"));
            },
            BulguTuru::Tasma, -1, SlotSoyadi },
        { "yüksekliği 0",
            [](LayoutTable &t, Ogrenci_Veri_Dizisi &) {
                hucre(t, SlotSoyadi, KolYukseklik, QStringLiteral("0"));
            },
            BulguTuru::Tasma, -1, SlotSoyadi },
        { "Türkçe harfi olmayan yazı tipi",
            [](LayoutTable &t, Ogrenci_Veri_Dizisi &) {
                // The chosen font lacks ğ. The fixed text is the same on each page, and the case
                // expects the finding on page 0.
                hucre(t, SlotSabit1, KolFontAdi, QStringLiteral("OpenSymbol"));
                hucre(t, SlotSabit1, KolSabitDeger, QString::fromUtf16(u"ğ"));
            },
            BulguTuru::EksikHarf, 0, SlotSabit1 },
        { "yazı tipinde olmayan harf",
            [](LayoutTable &, Ogrenci_Veri_Dizisi &d) { d.satirlar[2][Soyadi] = QString::fromUtf16(u"ႠႡႢ"); },
            BulguTuru::EksikHarf, 1, SlotSoyadi },
        { "yüklü olmayan yazı tipi",
            [](LayoutTable &t, Ogrenci_Veri_Dizisi &) {
                // A font name that is not installed gives a fallback-font finding for the whole
                // layout.
                hucre(t, SlotMerkez, KolFontAdi, QStringLiteral("Belgebas Olmayan Grotesk Tur"));
            },
            BulguTuru::YedekFont, -1, SlotMerkez },
        { "kağıdın dışında",
            [](LayoutTable &t, Ogrenci_Veri_Dizisi &) {
                // A top of 290 mm lies past the 210 mm height of the paper.
                hucre(t, SlotBelgeNo, KolUstten, QStringLiteral("290"));
            },
            BulguTuru::KagitDisi, -1, SlotBelgeNo },
        { "yazıcının basamadığı yerde",
            [](LayoutTable &t, Ogrenci_Veri_Dizisi &) {
                hucre(t, SlotBelgeNo, KolUstten, QStringLiteral("196"));
            },
            BulguTuru::BasilamazAlan, 0, SlotBelgeNo, QMarginsF(6.35, 6.35, 6.35, 6.35) },
        { "yazıcının hiç basamadığı yerde",
            [](LayoutTable &t, Ogrenci_Veri_Dizisi &) {
                // This box spans 199 to 204 mm, and it is reported for the whole layout rather
                // than for one page.
                hucre(t, SlotBelgeNo, KolUstten, QStringLiteral("199"));
                hucre(t, SlotBelgeNo, KolYukseklik, QStringLiteral("5"));
            },
            BulguTuru::BasilamazAlan, -1, SlotBelgeNo, QMarginsF(6.35, 6.35, 6.35, 6.35) },
        { "merkez adı boş", [](LayoutTable &, Ogrenci_Veri_Dizisi &d) { d.satirlar[1][Merkez_Adi].clear(); },
            BulguTuru::BosAlan, 0, SlotMerkez },
        { "belge numarası boşluk",
            [](LayoutTable &, Ogrenci_Veri_Dizisi &d) { d.satirlar[2][Belge_No] = QStringLiteral("   "); },
            BulguTuru::BosAlan, 1, SlotBelgeNo },
    };
    for (const Durum &durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        // Each case gets a fresh layout and two students, so one case's changes cannot carry over
        // to the next.
        auto t = kucukTablo();
        Ogrenci_Veri_Dizisi d = dizi(2);
        if (durum.bozucu)
            durum.bozucu(*t, d);
        const std::vector<Bulgu> bulgular = denetle(*t, d, durum.kenarMm);
        if (!durum.beklenen) {
            // For a clean case, every finding is a failure and is printed as its line.
            for (const Bulgu &b : bulgular)
                ADD_FAILURE() << b.satir().toStdString();
            continue;
        }
        ASSERT_EQ(bulgular.size(), 1u);
        const Bulgu &b = bulgular.front();
        EXPECT_EQ(int(b.tur), int(*durum.beklenen)) << b.satir().toStdString();
        EXPECT_EQ(b.sayfa, durum.sayfa);
        EXPECT_EQ(b.slot, durum.slot);
        EXPECT_FALSE(b.metin.isEmpty());
        // The message must contain the finding's `alan` text.
        EXPECT_TRUE(b.metin.contains(b.alan)) << b.metin.toStdString();
    }
}

TEST(PrintChecks, TheSameBoxOnAPrinterWithoutMarginsIsOnThePaper)
{
    auto t = kucukTablo();
    hucre(*t, SlotBelgeNo, KolUstten, QStringLiteral("196"));
    // Without margins, the box at 196 mm ends at 206 mm, inside the 210 mm paper, so there is no
    // finding.
    EXPECT_TRUE(denetle(*t, dizi(1), std::nullopt).empty());
}

TEST(PrintChecks, FindingsNameTheLettersAndTheFonts)
{
    auto t = kucukTablo();
    hucre(*t, SlotMerkez, KolFontAdi, QStringLiteral("Belgebas Olmayan Grotesk"));
    hucre(*t, SlotAdi, KolFontAdi, QStringLiteral("Belgebas Olmayan Grotesk"));
    hucre(*t, SlotSabit1, KolFontAdi, QStringLiteral("OpenSymbol"));
    // Among the digits are ğ, Ş and ğ again. The finding lists each missing letter once, in the
    // order first seen: "ğŞ".
    hucre(*t, SlotSabit1, KolSabitDeger, QString::fromUtf16(u"1ğ2Ş3ğ"));
    // Three students, each page carrying the same fixed text.
    const std::vector<Bulgu> bulgular = denetle(*t, dizi(3), std::nullopt);
    int yedek = 0, harf = 0;
    for (const Bulgu &b : bulgular) {
        if (b.tur == BulguTuru::YedekFont) {
            ++yedek;
            // One finding per family, naming both fields.
            EXPECT_TRUE(b.metin.contains(QStringLiteral("Belgebas Olmayan Grotesk")));
            EXPECT_TRUE(b.metin.contains(QStringLiteral("\"Adı (1)\""))) << b.metin.toStdString();
            EXPECT_TRUE(b.metin.contains(QStringLiteral("\"Belgeyi Veren Merkez\"")))
                << b.metin.toStdString();
        } else if (b.tur == BulguTuru::EksikHarf) {
            ++harf;
            EXPECT_TRUE(b.metin.contains(QString::fromUtf16(u"\"ğŞ\""))) << b.metin.toStdString();
            EXPECT_TRUE(b.metin.contains(QStringLiteral("OpenSymbol")));
            // The same text on every page: one finding, counted.
            EXPECT_EQ(b.sayfa, 0);
            EXPECT_EQ(b.sayfaSayisi, 3);
            EXPECT_TRUE(b.satir().endsWith(QStringLiteral("(3 sayfada)")));
        } else {
            ADD_FAILURE() << b.satir().toStdString();
        }
    }
    EXPECT_EQ(yedek, 1);
    EXPECT_EQ(harf, 1);
}

TEST(PrintChecks, NameAndSurnameInOneBoxWithAHalfMissing)
{
    auto t = kucukTablo();
    const int r = t->Grid_Satir_Bul(SlotAdi);
    // The name box is switched off, and its settings are copied to the joined name-and-surname
    // row. Every column from KolVarYok to KolSabitDeger is copied except the field-name column.
    t->setCell(r, KolVarYok, QStringLiteral("0"));
    const int birlesik = t->Grid_Satir_Bul(SlotAdiSoyadi);
    for (int k = KolVarYok; k <= KolSabitDeger; ++k)
        if (k != KolAlanAdi)
            t->setCell(birlesik, k, t->cell(r, k));
    t->setCell(birlesik, KolVarYok, QStringLiteral("1"));
    Ogrenci_Veri_Dizisi d = dizi(3);
    // Row 2 lacks only the surname; row 3 lacks both name and surname.
    d.satirlar[2][Soyadi].clear();
    d.satirlar[3][Adi].clear();
    d.satirlar[3][Soyadi].clear();
    const std::vector<Bulgu> bulgular = denetle(*t, d, std::nullopt);
    // Page 2: the surname box itself and the joined box; page 3: name, surname and joined box.
    std::vector<std::pair<int, int>> yerler;
    for (const Bulgu &b : bulgular) {
        EXPECT_EQ(int(b.tur), int(BulguTuru::BosAlan)) << b.satir().toStdString();
        yerler.emplace_back(b.sayfa, b.slot);
    }
    const std::vector<std::pair<int, int>> beklenen
        = { { 1, SlotAdiSoyadi }, { 1, SlotSoyadi }, { 2, SlotAdiSoyadi }, { 2, SlotSoyadi } };
    EXPECT_EQ(yerler, beklenen);
}

// A finding means what prints: the painter's own overflow report on a real PDF agrees with the
// check for texts around a box's edge, and a 5000-point text leaves no word in the PDF.
TEST(PrintChecks, OverflowAgreesWithWhatThePdfPainterDraws)
{
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    auto t = kucukTablo();
    // A 40 mm name box, so the listed names run from well inside its width to well past it.
    hucre(*t, SlotAdi, KolGenislik, QStringLiteral("40"));
    Ogrenci_Veri_Dizisi d = dizi(0);
    const QStringList adlar = { QStringLiteral("Ali"), QString::fromUtf16(u"Şükrü Çağlar"),
        QString::fromUtf16(u"Şükrüİİİİİİİİİİİİİİİ"), QString::fromUtf16(u"ŞükrüŞükrüŞükrüŞükrüŞükrü"),
        QString::fromUtf16(u"Muhammed Şükrü Çağlar Abdurrahman Gülizar Özgürişçioğlu Hüsnü"),
        QString::fromUtf16(
            u"Muhammed Şükrü Çağlar Abdurrahman Gülizar Özgürişçioğlu Hüsnü Kemalettin Nurettin"),
        QStringLiteral("WWWWWWWWWWWWW"),
        QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii") };
    for (const QString &ad : adlar) {
        SCOPED_TRACE(ad.toStdString());
        d = dizi(1);
        d.satirlar[1][Adi] = ad;
        // The collector is created before both runs and counts warnings whose text contains
        // "sığmıyor". Having any finding must match the painter having reported an overflow.
        Toplayici uyarilar;
        const std::vector<Bulgu> bulgular = denetle(*t, d, std::nullopt);
        CertificateReport rapor(*t, ayarlar(), false);
        PdfSink pdf(klasor.filePath(QStringLiteral("a.pdf")));
        QString hata;
        ASSERT_TRUE(raporuBas(rapor, d, pdf, {}, &hata)) << hata.toStdString();
        const bool cizerTasti = uyarilar.sayi(QStringLiteral("sığmıyor")) > 0;
        EXPECT_EQ(!bulgular.empty(), cizerTasti);
    }

    // A 5000-point surname gives exactly one finding. The PDF's words, joined with spaces, must
    // still hold the certificate number and must lack the oversized text.
    hucre(*t, SlotSoyadi, KolFontBoyu, QStringLiteral("5000"));
    d = dizi(1);
    const std::vector<Bulgu> bulgular = denetle(*t, d, std::nullopt);
    ASSERT_EQ(bulgular.size(), 1u);
    CertificateReport rapor(*t, ayarlar(), false);
    const QString yol = klasor.filePath(QStringLiteral("b.pdf"));
    PdfSink pdf(yol);
    ASSERT_TRUE(raporuBas(rapor, d, pdf));
    QString metin;
    for (const Kelime &k : kelimeler(yol))
        metin += k.metin + u' ';
    EXPECT_TRUE(metin.contains(QStringLiteral("2004/1"))) << metin.toStdString();
    EXPECT_FALSE(metin.contains(QString::fromUtf16(u"ÖZGÜRİŞ"))) << metin.toStdString();
}

// The layout every school starts from has wide boxes reaching past the paper's edge; their texts
// stay on the paper, so a run of it is clean.
TEST(PrintChecks, TheDefaultLayoutWithTurkishDataIsClean)
{
    auto t = varsayilanTablo();
    // A run of the default layout with five students must produce no findings at all.
    for (const Bulgu &b : denetle(*t, dizi(5), std::nullopt))
        ADD_FAILURE() << b.satir().toStdString();
}

} // namespace
