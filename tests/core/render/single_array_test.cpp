/*
 * Tests Bilgileri_Diziye_At, which turns a list of 25 form boxes into the single row of a record
 * array. With form code "L" each box goes to a fixed column, the boolean sets Cinsiyet to "K" or
 * "E", and box 21 splits at slashes into the chamber president's name and title. Any other code,
 * including lowercase "l" and the empty string, yields one row with every column empty.
 */
#include "render/single_array.h"

#include <gtest/gtest.h>

using namespace belgebas;

namespace {

// Twenty-five placeholders, kutu0 to kutu24, so each column's value shows which box it came from.
QStringList kutular()
{
    QStringList k;
    for (int i = 0; i <= 24; ++i)
        k << QStringLiteral("kutu%1").arg(i);
    return k;
}

} // namespace

TEST(SingleArray, BoxesGoToTheirColumnsUntrimmed)
{
    QStringList k = kutular();
    k[2] = QStringLiteral(" Ayşe ");
    Ogrenci_Veri_Dizisi d;
    // true makes Cinsiyet "K"; false, as in the next test, makes it "E".
    Bilgileri_Diziye_At(k, true, QStringLiteral("L"), d);
    // Exactly one row is produced, stored at index 1.
    ASSERT_EQ(d.n(), 1);
    const Ogrenci_Verisi &r = d.satirlar[1];
    const std::pair<int, int> beklenen[] = {
        {Adi, 2}, {Soyadi, 3}, {Kutuk_No, 0}, {Kayit_No, 1}, {TC_Kimlik_No, 4}, {Ana_Meslek_Dali, 13},
        {Sanati, 14}, {Kanun_Maddesi, 17}, {Baba_Adi, 5}, {Ana_Adi, 6}, {Dogum_Yeri, 7}, {Dogum_Tarihi, 8},
        {Merkez_Adi, 10}, {Il_Adi, 11}, {Ilce_Adi, 12}, {Belge_No, 16}, {Belge_Tarihi, 15},
        {Verilis_Tarihi, 18}, {Usta_Ogretici, 19}, {Merkez_Muduru, 20}, {Milli_Egitim_Muduru, 22},
        {Vali, 23}, {Belge_Unvani, 24},
    };
    // Values are copied as they are, so " Ayşe " keeps its spaces.
    for (auto [kolon, kutu] : beklenen)
        EXPECT_EQ(r[kolon], k[kutu]) << kolon;
    EXPECT_EQ(r[Cinsiyet], QStringLiteral("K"));
    // A box 21 without a slash goes whole into Oda_Baskani and leaves the title empty.
    EXPECT_EQ(r[Oda_Baskani], QStringLiteral("kutu21"));
    EXPECT_EQ(r[Oda_Baskan_Unvani], QString());
    // These column numbers take no box and must stay empty.
    for (int unused : {2, 5, 6, 7, 12, 15, 16, 17, 18})
        EXPECT_TRUE(r[unused].isEmpty());
}

TEST(SingleArray, ChamberBoxSplitsAtSlashes)
{
    struct Case {
        const char16_t *kutu;
        const char16_t *baskan;
        // Text before the first slash becomes the name and text up to a second slash the title,
        // each keeping its spaces; anything after a second slash is dropped, and blank-only or
        // empty parts become empty strings.
        const char16_t *unvan;
    } cases[] = {
        {u"A / B", u"A ", u" B"},
        {u"A", u"A", u""},
        {u"A / B / C", u"A ", u" B "},
        {u"   ", u"", u""},
        {u"", u"", u""},
        {u"/", u"", u""},
    };
    for (const auto &c : cases) {
        QStringList k = kutular();
        k[21] = QString::fromUtf16(c.kutu);
        Ogrenci_Veri_Dizisi d;
        Bilgileri_Diziye_At(k, false, QStringLiteral("L"), d);
        EXPECT_EQ(d.satirlar[1][Oda_Baskani], QString::fromUtf16(c.baskan)) << k[21].toStdString();
        EXPECT_EQ(d.satirlar[1][Oda_Baskan_Unvani], QString::fromUtf16(c.unvan)) << k[21].toStdString();
        EXPECT_EQ(d.satirlar[1][Cinsiyet], QStringLiteral("E"));
    }
}

TEST(SingleArray, OtherFormCodesPrintAnEmptyRow)
{
    // Lowercase "l" also gives an empty row, so the code is matched case-sensitively.
    for (const char16_t *kod : {u"W", u"D", u"", u"l"}) {
        Ogrenci_Veri_Dizisi d;
        Bilgileri_Diziye_At(kutular(), true, QString::fromUtf16(kod), d);
        ASSERT_EQ(d.n(), 1);
        for (const QString &c : d.satirlar[1].kolon)
            EXPECT_TRUE(c.isEmpty());
    }
}
