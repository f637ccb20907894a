/*
 * Tests for the Turkish letter-case helpers and the box-list functions built on them. Buyuk_Harf
 * upper-cases with the dotted and dotless i pairs and trims blanks. Kucuk_Harf lowers the letters
 * after each word's first one; with its second argument true, it keeps the last word in capitals.
 * Harf_Cevir and Toplu_Harf_Cevir apply these to fixed box indices of a QStringList. Temizle and
 * Toplu_Temizle empty boxes, and Txt_Yaz records the chosen option as 1 or 0 in Harf.Txt.
 */
#include "common/turkish_case.h"

#include "support/settings_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::test;

namespace {

QString u16(const char16_t *s)
{
    // u"..." literals are UTF-16 already, so fromUtf16 takes them without any source-encoding
    // conversion.
    return QString::fromUtf16(s);
}

// Box i holds a text that says which box it is, so untouched boxes are easy to see.
QStringList kutular(int n)
{
    // The text is all capitals, so upper-casing leaves a box equal to its input; only a
    // lower-casing conversion visibly changes it.
    QStringList k;
    for (int i = 0; i < n; ++i)
        k << QStringLiteral("KUTU %1 İÇİ").arg(i);
    return k;
}

} // namespace

TEST(TurkishCase, BuyukHarf)
{
    // "istanbul" must give a dotted İ and "ısparta" a plain I, following the Turkish pairing
    // rather than the default one. Non-Turkish letters such as é are still raised, and digits stay
    // as they are.
    struct Case {
        const char16_t *gelen;
        const char16_t *beklenen;
    } cases[] = {
        { u"ayşe ılgın", u"AYŞE ILGIN" },
        { u"istanbul", u"İSTANBUL" },
        { u"ısparta", u"ISPARTA" },
        { u" AHMET ", u"AHMET" },
        { u"çğıiöşü", u"ÇĞIİÖŞÜ" },
        { u"ÇĞIİÖŞÜ", u"ÇĞIİÖŞÜ" },
        { u"müzeyyen-öztürk", u"MÜZEYYEN-ÖZTÜRK" },
        { u"\tali\t", u"\tALİ\t" }, // only blanks are trimmed
        { u"", u"" },
        { u"   ", u"" },
        { u"élan 12", u"ÉLAN 12" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Buyuk_Harf(u16(c.gelen)), u16(c.beklenen)) << u16(c.gelen).toStdString();
}

TEST(TurkishCase, KucukHarf)
{
    // With ayniSatir true, "AHMET ALİ YILMAZ" becomes "Ahmet Ali YILMAZ", and a one-word input
    // stays whole in capitals. An already lower-case "ahmet" is not capitalised, and the double
    // blank in "AHMET  ALİ" is kept.
    struct Case {
        const char16_t *gelen;
        bool ayniSatir;
        const char16_t *beklenen;
    } cases[] = {
        { u"IŞIK İNCE", false, u"Işık İnce" },
        { u"ISPARTA", false, u"Isparta" },
        { u"İSMAİL", false, u"İsmail" },
        { u"ÖMER ÜNAL", false, u"Ömer Ünal" },
        { u"AYŞE-FATMA", false, u"Ayşe-Fatma" },
        { u"AYŞE-ÇİĞDEM", false, u"Ayşe-çiğdem" },
        { u"AHMET  ALİ", false, u"Ahmet  Ali" },
        { u"AHMET ALİ YILMAZ", true, u"Ahmet Ali YILMAZ" },
        { u"YILMAZ", true, u"YILMAZ" },
        { u"HASAN KARA / ODA BAŞKANI", true, u"Hasan Kara / Oda BAŞKANI" },
        { u"A B", true, u"A B" },
        { u" I ", false, u"I" },
        { u" İ ", true, u"İ" },
        { u"", false, u"" },
        { u"  ", true, u"" },
        { u"ahmet", false, u"ahmet" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Kucuk_Harf(u16(c.gelen), c.ayniSatir), u16(c.beklenen))
            << u16(c.gelen).toStdString() << " " << c.ayniSatir;
}

TEST(TurkishCase, HarfCevirConvertsNamesAndSignatoriesOnly)
{
    // Boxes 2, 5 and 6 are converted as names (Kucuk_Harf with false) and boxes 19 to 23 with
    // Kucuk_Harf(true). With option false, all of them go through Buyuk_Harf instead, and every
    // other box must stay as it was.
    const int adlar[] = { 2, 5, 6 };
    const int imzalar[] = { 19, 20, 21, 22, 23 };
    for (bool secenek : { true, false }) {
        QStringList k = kutular(25);
        // Box 21 gets surrounding blanks, so the result also shows the trimming.
        k[21] = QStringLiteral(" HASAN KARA / ODA BAŞKANI ");
        const QStringList once = k;
        Harf_Cevir(k, secenek);
        for (int i = 0; i < 25; ++i) {
            QString beklenen = once[i];
            if (std::find(std::begin(adlar), std::end(adlar), i) != std::end(adlar))
                beklenen = secenek ? Kucuk_Harf(once[i], false) : Buyuk_Harf(once[i]);
            else if (std::find(std::begin(imzalar), std::end(imzalar), i) != std::end(imzalar))
                beklenen = secenek ? Kucuk_Harf(once[i], true) : Buyuk_Harf(once[i]);
            EXPECT_EQ(k[i], beklenen) << "box " << i << " option " << secenek;
        }
        // Fixed expected texts, so the test does not rest only on expectations rebuilt from the
        // same functions.
        EXPECT_EQ(k[21], secenek ? u16(u"Hasan Kara / Oda BAŞKANI") : u16(u"HASAN KARA / ODA BAŞKANI"));
        EXPECT_EQ(k[2], secenek ? u16(u"Kutu 2 İçi") : u16(u"KUTU 2 İÇİ"));
        EXPECT_EQ(k[3], once[3]);
    }
}

TEST(TurkishCase, SwitchingBackGivesCapitalsAgain)
{
    QStringList k = kutular(24);
    k[5] = QStringLiteral("ali");
    // Kucuk_Harf does not raise a lower-case first letter, so "ali" stays as it is. Switching to
    // false then upper-cases it with the dotted İ.
    Toplu_Harf_Cevir(k, true);
    EXPECT_EQ(k[5], QStringLiteral("ali"));
    Toplu_Harf_Cevir(k, false);
    EXPECT_EQ(k[5], u16(u"ALİ"));
    EXPECT_EQ(k[6], u16(u"KUTU 6 İÇİ"));
}

TEST(TurkishCase, ShortBoxListsAreNotOverrun)
{
    QStringList k { QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("ALİ VELİ"),
        QStringLiteral("3") };
    // With only four boxes, Harf_Cevir converts box 2 and must skip every index past the end. An
    // empty list must pass through Harf_Cevir and Temizle unchanged.
    Harf_Cevir(k, true);
    EXPECT_EQ(
        k, (QStringList { QStringLiteral("0"), QStringLiteral("1"), u16(u"Ali Veli"), QStringLiteral("3") }));
    QStringList bos;
    Harf_Cevir(bos, false);
    Temizle(bos);
    EXPECT_TRUE(bos.isEmpty());
}

TEST(TurkishCase, Temizle)
{
    QStringList tek = kutular(25);
    // Temizle keeps box 0 and empties each box from 1 up; Toplu_Temizle empties all 24.
    Temizle(tek);
    EXPECT_EQ(tek[0], kutular(1)[0]);
    for (int i = 1; i < 25; ++i)
        EXPECT_TRUE(tek[i].isEmpty()) << i;

    QStringList toplu = kutular(24);
    Toplu_Temizle(toplu);
    EXPECT_EQ(toplu, QStringList(24, QString()));
}

TEST(TurkishCase, TxtYaz)
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("Harf.Txt"));
    for (bool secenek : { true, false, true }) {
        // Each write replaces the file, giving 1\r\n for true and 0\r\n for false. The true,
        // false, true order shows the value is overwritten in both directions.
        ASSERT_TRUE(Txt_Yaz(dir.path(), secenek));
        EXPECT_EQ(dosyaBaytlari(yol), secenek ? QByteArray("1\r\n") : QByteArray("0\r\n"));
    }
    const QString dosya = dir.filePath(QStringLiteral("duz"));
    ASSERT_TRUE(dosyaYaz(dosya, "x"));
    QString hata;
    // A regular file passed as the folder makes the write fail and fills hata.
    EXPECT_FALSE(Txt_Yaz(dosya, true, &hata));
    EXPECT_FALSE(hata.isEmpty());
}
