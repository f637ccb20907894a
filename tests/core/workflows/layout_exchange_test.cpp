/*
 * Tests the layout exchange file: turning a layout table and page settings into bytes or a file,
 * and applying such bytes back. As the tests pin it, the file is code page 1254 text with CR LF
 * ends. It has six header lines (label; height and paper code in two 10-character fields; width;
 * top feed; left feed; portrait flag), then one block per slot 1 to 49. A block is nine lines, or
 * one empty line for a slot no row holds. Helpers fill tables per row and seed, locate a slot's
 * block and rebuild files from lines.
 */
#include "workflows/layout_exchange.h"

#include "common/codepage1254.h"
#include "render/certificate_report.h"
#include "store/layout_database.h"
#include "store/layout_io.h"
#include "support/settings_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace belgebas;
using namespace belgebas::test;

namespace {

// Builds a QString from a UTF-8 literal so the expected texts can hold Turkish letters.
QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

// The columns a block carries, in the order satirDegerleri lists them; caption and slot are not
// part of a block.
constexpr int kVeriKolonlari[] = { KolVarYok, KolSoldan, KolUstten, KolGenislik, KolYukseklik, KolFontAdi,
    KolFontBoyu, KolKoyu, KolItalik, KolRenk, KolSabitDeger };

// Columns 1 and 3 to 12 of a row: what the file carries.
QStringList satirDegerleri(const LayoutTable &t, int r)
{
    QStringList d;
    for (int k : kVeriKolonlari)
        d << t.cell(r, k);
    return d;
}

// What a row gets from a block that is not in the file.
const QStringList &bosBlokDegerleri()
{
    // Follows kVeriKolonlari order: empty flag, left and top 0, width 75, height 10, empty font,
    // then size, bold, italic and colour 0, and empty text. The 75 and 10 match what a zero width
    // or height reads as.
    static const QStringList d = { QString(), s("0"), s("0"), s("75"), s("10"), QString(), s("0"), s("0"),
        s("0"), s("0"), QString() };
    return d;
}

// Distinct values per row and seed, all of which the file carries unchanged.
void doldur(LayoutTable &t, int tohum)
{
    // Each value mixes the row and the seed, so a block landing in the wrong row, or coming from
    // the wrong table, shows at once. With seed 3, row 26's text ends in "26/3".
    for (int r = 1; r <= kLayoutRows; ++r) {
        t.setCell(r, KolVarYok, (r + tohum) % 3 ? s("1") : s("0"));
        t.setCell(r, KolSoldan, QString::number((r * 7 + tohum) % 300));
        t.setCell(r, KolUstten, QString::number((r * 11 + tohum) % 200));
        t.setCell(r, KolGenislik, QString::number(20 + (r * 13 + tohum) % 250));
        t.setCell(r, KolYukseklik, QString::number(5 + (r + tohum) % 40));
        t.setCell(r, KolFontAdi, (r + tohum) % 2 ? s("Arial Tur") : s("Times New Roman Tur"));
        t.setCell(r, KolFontBoyu, QString::number(8 + (r + tohum) % 20));
        t.setCell(r, KolKoyu, r % 2 ? s("1") : s("0"));
        t.setCell(r, KolItalik, (r / 2) % 2 ? s("1") : s("0"));
        // Every fifth row gets a colour near the negative end of the 32-bit range, so negative
        // colours travel through the file too.
        t.setRenk(r, r % 5 == 0 ? -2147483647 + r + tohum : r * 65793 + tohum);
        t.setCell(r, KolSabitDeger, s("Sabit ğüşıöç İĞŞÇÖÜ %1/%2").arg(r).arg(tohum));
    }
}

SayfaAyarlari ornekSayfa()
{
    SayfaAyarlari a;
    a.yukseklik = s("297");
    a.genislik = s("210");
    a.sayfaBoyu = 9;
    a.boyutKilitli = true;
    a.ust = -9;
    a.sol = 0;
    a.dikey = true;
    return a;
}

QList<QByteArray> satirlar(const QByteArray &b)
{
    // Splits on LF only, so each line keeps its CR, which is why expected lines end in '\r'; the
    // empty piece after the final LF is dropped.
    QList<QByteArray> l = b.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Lines first..first+count-1 (1-based) with their CR LF, as bytes.
QByteArray satirAraligi(const QByteArray &b, int ilk, int sayi)
{
    const QList<QByteArray> l = satirlar(b);
    QByteArray sonuc;
    // Stops at the last line, so a range running past the end gives fewer lines rather than an
    // error.
    for (int i = ilk; i < ilk + sayi && i <= l.size(); ++i)
        sonuc += l.at(i - 1) + '\n';
    return sonuc;
}

QByteArray veriDosyasi(const char *ad)
{
    // BELGEBAS_TEST_DATA_DIR is pasted as a literal in front of the file name.
    return dosyaBaytlari(QStringLiteral(BELGEBAS_TEST_DATA_DIR "/") + QString::fromUtf8(ad));
}

int blokBasi(int slot)
{
    return 6 + (slot - 1) * 9 + 1;
}

// The lines of a block of a file: 9 lines from the slot's first line.
QList<QByteArray> blok(const QByteArray &b, int slot)
{
    // mid is 0-based, hence the minus one; a block past the end of the data gives fewer than nine
    // lines.
    return satirlar(b).mid(blokBasi(slot) - 1, 9);
}

QByteArray satirlariBirlestir(const QList<QByteArray> &l)
{
    // Adds LF only, because the lines from satirlar still end in CR, so CR LF endings come back.
    QByteArray b;
    for (const QByteArray &x : l)
        b += x + '\n';
    return b;
}

// --- exact bytes ---------------------------------------------------------------------------

TEST(DegisimDosyasi, BastakiAltiSatirVeBirBlokElleYazilmisDosyaIleAyni)
{
    LayoutTable t(Numaralama::L);
    // Parametre_Yukle fills the L table with its defaults, then row 26 gets values that exercise
    // trimming, rounding and a colour.
    t.Parametre_Yukle();
    const int r = 26;
    // " 1" must come out as 1, so the flag is trimmed on writing.
    t.setCell(r, KolVarYok, s(" 1"));
    t.setCell(r, KolSoldan, s("12.5")); // a tie goes to the even neighbour: 12
    t.setCell(r, KolYukseklik, s("7.5")); // 8
    t.setCell(r, KolUstten, s("145"));
    t.setCell(r, KolGenislik, s("80"));
    t.setCell(r, KolFontAdi, s("Arial Tur"));
    t.setCell(r, KolFontBoyu, s("11"));
    t.setCell(r, KolKoyu, s("1"));
    t.setCell(r, KolItalik, s("0"));
    t.setRenk(r, 16711680);
    t.setCell(r, KolSabitDeger, s("  Erkek;Kız  "));

    QStringList uyarilar;
    // The label and page come from ornekSayfa, and these values draw no warning.
    const QByteArray b = degisimBaytlari(s("Çıraklık ĞİŞüö"), ornekSayfa(), t, &uyarilar);
    EXPECT_TRUE(uyarilar.isEmpty()) << uyarilar.join(u'\n').toStdString();

    const QByteArray beklenen = veriDosyasi("para1_satir1-6_slot26.txt");
    // The sample holds the six header lines and slot 26's nine lines, 15 in all.
    ASSERT_EQ(satirlar(beklenen).size(), 15);
    EXPECT_EQ(satirAraligi(b, 1, 6), satirAraligi(beklenen, 1, 6));
    EXPECT_EQ(satirAraligi(b, blokBasi(26), 9), satirAraligi(beklenen, 7, 9));
}

TEST(DegisimDosyasi, SatirSayilariVeSatirSonlari)
{
    struct Durum {
        Numaralama numaralama;
        int satir;
    };
    // L numbering writes 6 + 49 × 9 = 447 lines. D/W writes 439 = 6 + 48 × 9 + 1, since its slot
    // 49 becomes a single empty line.
    for (const Durum &d : { Durum { Numaralama::L, 447 }, Durum { Numaralama::DW, 439 } }) {
        LayoutTable t(d.numaralama);
        doldur(t, 3);
        const QByteArray b = degisimBaytlari(s("Form 1"), ornekSayfa(), t);
        // The three counts agree only when every CR is followed by LF and every LF is preceded by
        // CR, so no bare line end slips in.
        EXPECT_EQ(b.count("\r\n"), d.satir);
        EXPECT_EQ(b.count('\n'), d.satir);
        EXPECT_EQ(b.count('\r'), d.satir);
        EXPECT_TRUE(b.endsWith("\r\n"));
        if (d.numaralama == Numaralama::DW) {
            // Slot 49 is held by no row: one empty line ends the file.
            EXPECT_TRUE(b.endsWith("\r\n\r\n"));
            // The block of slot 48 is row 26's; row 37 (slot 0) is nowhere.
            EXPECT_EQ(blok(b, 48).at(8), toCp1254(s("Sabit ğüşıöç İĞŞÇÖÜ 26/3\r")));
            EXPECT_FALSE(b.contains(toCp1254(s("Sabit ğüşıöç İĞŞÇÖÜ 37/3"))));
        } else {
            EXPECT_FALSE(b.endsWith("\r\n\r\n"));
            EXPECT_EQ(blok(b, 49).at(8), toCp1254(s("Sabit ğüşıöç İĞŞÇÖÜ 49/3\r")));
        }

        // Writing through degisimDosyasiYaz must give the same bytes and report the same line
        // count.
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(degisimDosyaAdi());
        const DegisimSonucu sonuc = degisimDosyasiYaz(yol, s("Form 1"), ornekSayfa(), t);
        ASSERT_TRUE(sonuc) << sonuc.neden.toStdString();
        EXPECT_EQ(sonuc.satirSayisi, d.satir);
        EXPECT_EQ(dosyaBaytlari(yol), b);
    }
}

TEST(DegisimDosyasi, SayiBicimleri)
{
    struct Durum {
        const char *yukseklik, *genislik;
        int ust, sol, kod;
        bool dikey;
        const char *satir2, *satir3, *satir4, *satir5, *satir6;
    };
    // Height starts a 10-character field and the paper code fills the next. Width, top and left
    // are written with a leading space, which a minus sign takes, and a trailing space. Portrait
    // writes 1, landscape 0. Texts count by their leading number: "297,5" gives 297, "210.25"
    // keeps its decimals, "  420.5 mm" gives 420.5, and empty or "abc" give 0.
    const Durum durumlar[] = {
        { "297", "210", -9, 0, 9, true, "297       9         ", " 210 ", "-9 ", " 0 ", "1" },
        { "300", "200", 100, -100, 256, false, "300       256       ", " 200 ", " 100 ", "-100 ", "0" },
        { "297,5", "210.25", 1, 1, 0, true, "297       0         ", " 210.25 ", " 1 ", " 1 ", "1" },
        { "  420.5 mm", "", 5, -5, 8, false, "420.5     8         ", " 0 ", " 5 ", "-5 ", "0" },
        { "-12", "-3.5", 0, 0, 256, true, "-12       256       ", "-3.5 ", " 0 ", " 0 ", "1" },
        // What no field of 10 can hold is written as the nearest value that fits.
        { "123456789012", "123456789012", 0, 0, 256, true, "9999999999256       ", " 123456789012 ", " 0 ",
            " 0 ", "1" },
        { "0.000000000123", "abc", 0, 0, 256, true, "0         256       ", " 0 ", " 0 ", " 0 ", "1" },
    };
    // The twelve-digit height becomes ten nines in its field, directly followed by code 256, while
    // the width line has no field limit and keeps all twelve digits.
    for (const Durum &d : durumlar) {
        SayfaAyarlari a;
        a.yukseklik = s(d.yukseklik);
        a.genislik = s(d.genislik);
        a.ust = d.ust;
        a.sol = d.sol;
        a.sayfaBoyu = d.kod;
        a.dikey = d.dikey;
        LayoutTable t;
        const QByteArray b = degisimBaytlari(s("X"), a, t);
        const QList<QByteArray> l = satirlar(b);
        SCOPED_TRACE(d.yukseklik);
        EXPECT_EQ(l.at(1), QByteArray(d.satir2) + '\r');
        EXPECT_EQ(l.at(2), QByteArray(d.satir3) + '\r');
        EXPECT_EQ(l.at(3), QByteArray(d.satir4) + '\r');
        EXPECT_EQ(l.at(4), QByteArray(d.satir5) + '\r');
        EXPECT_EQ(l.at(5), QByteArray(d.satir6) + '\r');
    }
}

TEST(DegisimDosyasi, BlokSayilariVeMetinleri)
{
    LayoutTable t(Numaralama::L);
    const int r = 5;
    // Row 5 holds every awkward input at once, and the test reads it back as slot 5's block.
    t.setCell(r, KolVarYok, s("0"));
    t.setCell(r, KolSoldan, s("")); // empty: 0
    t.setCell(r, KolYukseklik, s("12abc")); // leading number
    // Eleven digits do not fit a field of 10, so ten nines are written, with one "sığmıyor"
    // warning.
    t.setCell(r, KolUstten, s("99999999999")); // does not fit a field of 10
    t.setCell(r, KolGenislik, s("-7"));
    // The CR LF inside the font name becomes two spaces, giving "Courier  New", with one warning
    // about a text with a line end.
    t.setCell(r, KolFontAdi, s("Courier\r\nNew"));
    // An empty font size is written as 0, while an empty bold flag stays an empty line.
    t.setCell(r, KolFontBoyu, s(""));
    t.setCell(r, KolKoyu, s(""));
    t.setCell(r, KolItalik, s(" 1 "));
    // The lowest 32-bit value is written in full as -2147483648.
    t.setRenk(r, -2147483647 - 1);
    // The euro sign has a byte in 1254; the heart has none and becomes '?', with a warning
    // counting one such character.
    t.setCell(r, KolSabitDeger, s("€ ♥ x"));
    QStringList uyarilar;
    // The line end in the label draws its own warning.
    const QList<QByteArray> b = blok(degisimBaytlari(s("Ad\nSoyad"), SayfaAyarlari(), t, &uyarilar), 5);
    const QList<QByteArray> beklenen = { "0\r", "0         12        \r", "9999999999-7        \r",
        "Courier  New\r", "0\r", "\r", "1\r", "-2147483648\r", "\x80 ? x\r" };
    EXPECT_EQ(b, beklenen);
    EXPECT_EQ(uyarilar.filter(s("sığmıyor")).size(), 1) << uyarilar.join(u'\n').toStdString();
    EXPECT_EQ(uyarilar.filter(s("satır sonu içeren metin")).size(), 1);
    EXPECT_EQ(uyarilar.filter(s("Form türünün adındaki satır sonu")).size(), 1);
    EXPECT_EQ(uyarilar.filter(s("1 karakterin 1254")).size(), 1);
}

// Rows are written by the slot in column 13: a slot held by no row is one empty line, a later
// row of the same slot replaces an earlier one, and a slot outside 0..49 is not written.
TEST(DegisimDosyasi, SiraNumarasinaGoreBloklar)
{
    LayoutTable t(Numaralama::L);
    doldur(t, 13);
    // Slot 60 lies outside 0..49, so row 5 writes nothing and slot 5 is held by no row.
    t.setCell(5, KolSiraNo, s("60"));
    // Row 8 also claims slot 7 and, coming later, replaces row 7's block; slot 8 then has no row.
    t.setCell(8, KolSiraNo, s("7"));
    QStringList uyarilar;
    const QByteArray b = degisimBaytlari(s("F"), ornekSayfa(), t, &uyarilar);
    // Slots 5 and 8 shrink from nine lines to one each: 447 - 2 × 8 = 431.
    EXPECT_EQ(b.count("\r\n"), 447 - 2 * 8);
    const QList<QByteArray> l = satirlar(b);
    const auto sabit = [&](int r) { return toCp1254(t.cell(r, KolSabitDeger) + u'\r'); };
    // Lines 1-42: the page and slots 1 to 4; slot 5 is line 43 alone.
    EXPECT_EQ(l.at(42 - 1), sabit(4));
    EXPECT_EQ(l.at(43 - 1), QByteArray("\r"));
    EXPECT_EQ(l.at(52 - 1), sabit(6)); // slot 6: lines 44-52
    EXPECT_EQ(l.at(61 - 1), sabit(8)); // slot 7: lines 53-61, from row 8
    EXPECT_EQ(l.at(62 - 1), QByteArray("\r")); // slot 8: no row
    EXPECT_EQ(l.at(71 - 1), sabit(9));
    // The warnings name the row and slot, in the order the rows are visited.
    EXPECT_EQ(uyarilar,
        (QStringList { s("Tablo satırı 5: sıra numarası 60 0 ile 49 arasında değil; yazılmadı."),
            s("Sıra numarası 7 birden çok satırda; tablo satırı 8 yazıldı.") }));
}

// --- round trips ---------------------------------------------------------------------------

TEST(DegisimDosyasi, GidisDonusSlotNumarasiyla)
{
    struct Durum {
        const char *ad;
        Numaralama kaynak, hedef;
        QStringList uyarilar;
    };
    const Durum durumlar[] = {
        { "L -> L", Numaralama::L, Numaralama::L, {} },
        { "L -> D/W", Numaralama::L, Numaralama::DW,
            { s("Sıra numarası 49 tabloda yok; dosyadaki bloğu okunmadı.") } },
        { "D/W -> L", Numaralama::DW, Numaralama::L,
            { s("Dosyada sıra numarası 49 için bilgi yok; tablo satırı 49 boş değerlerle dolduruldu.") } },
        { "D/W -> D/W", Numaralama::DW, Numaralama::DW, {} },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The source is written once per case, and the target table already holds seed-2 values
        // before the bytes are applied.
        LayoutTable kaynak(d.kaynak);
        doldur(kaynak, 1);
        SayfaAyarlari kaynakSayfa;
        kaynakSayfa.yukseklik = s("300");
        kaynakSayfa.genislik = s("200");
        kaynakSayfa.sayfaBoyu = 256;
        kaynakSayfa.ust = 7;
        kaynakSayfa.sol = -4;
        kaynakSayfa.dikey = false;
        const QByteArray b = degisimBaytlari(s("Usta Öğretici"), kaynakSayfa, kaynak);

        LayoutTable hedef(d.hedef);
        doldur(hedef, 2);
        // onceki is a fresh table, giving the captions and slots the target must keep. once copies
        // the target before reading, for the rows no block reaches.
        const LayoutTable onceki(d.hedef);
        LayoutTable once(d.hedef);
        doldur(once, 2);
        QString etiket = s("eski");
        SayfaAyarlari sayfa = ornekSayfa();
        QStringList uyarilar;
        // Reading replaces the label and all page settings; paper 256 comes back unlocked with the
        // source's sizes and feeds.
        degisimBaytlariniUygula(b, etiket, sayfa, hedef, &uyarilar);

        EXPECT_EQ(etiket, s("Usta Öğretici"));
        EXPECT_EQ(sayfa.yukseklik, s("300"));
        EXPECT_EQ(sayfa.genislik, s("200"));
        EXPECT_EQ(sayfa.sayfaBoyu, 256);
        EXPECT_FALSE(sayfa.boyutKilitli);
        EXPECT_EQ(sayfa.ust, 7);
        EXPECT_EQ(sayfa.sol, -4);
        EXPECT_FALSE(sayfa.dikey);

        // A row with slot 0 has no block and keeps its values. Any other slot gets the block of
        // the source row holding that slot, found by Grid_Satir_Bul, or blank values when the
        // source has none.
        for (int r = 1; r <= kLayoutRows; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(hedef.cell(r, KolAlanAdi), onceki.cell(r, KolAlanAdi));
            EXPECT_EQ(hedef.cell(r, KolSiraNo), onceki.cell(r, KolSiraNo));
            const int slot = hedef.slot(r);
            if (slot == 0) {
                EXPECT_EQ(satirDegerleri(hedef, r), satirDegerleri(once, r));
            } else if (const int kaynakSatiri = kaynak.Grid_Satir_Bul(slot)) {
                EXPECT_EQ(satirDegerleri(hedef, r), satirDegerleri(kaynak, kaynakSatiri));
            } else {
                EXPECT_EQ(satirDegerleri(hedef, r), bosBlokDegerleri());
            }
        }
        if (d.kaynak == Numaralama::L && d.hedef == Numaralama::DW) {
            // The gender row's block (slot 26) lands in row 27, "Belge No".
            EXPECT_EQ(hedef.cell(27, KolSabitDeger), s("Sabit ğüşıöç İĞŞÇÖÜ 26/1"));
            // Slot 49's block is read and dropped; row 26 of D/W (slot 48) gets L row 48.
            EXPECT_EQ(hedef.cell(26, KolSabitDeger), s("Sabit ğüşıöç İĞŞÇÖÜ 48/1"));
            EXPECT_EQ(hedef.cell(37, KolSabitDeger), s("Sabit ğüşıöç İĞŞÇÖÜ 37/2"));
        }
        // Written from D/W, slot 49 is a single empty line, so L row 49 gets blank values with a
        // warning.
        if (d.kaynak == Numaralama::DW && d.hedef == Numaralama::L) {
            EXPECT_EQ(satirDegerleri(hedef, 49), bosBlokDegerleri());
            // L row 37 gets D/W slot 37, the governor row (D/W row 39).
            EXPECT_EQ(hedef.cell(37, KolSabitDeger), s("Sabit ğüşıöç İĞŞÇÖÜ 39/1"));
        }
        // Warnings appear only when the two numberings disagree about slot 49.
        EXPECT_EQ(uyarilar, d.uyarilar);
    }
}

// --- reading the page settings and blocks ----------------------------------------------------

QByteArray dosya(const QList<QByteArray> &bas, const QList<QByteArray> &bloklar = {})
{
    // Appends CR LF to every header and block line given, header lines first.
    QByteArray b;
    for (const QByteArray &x : bas)
        b += x + "\r\n";
    for (const QByteArray &x : bloklar)
        b += x + "\r\n";
    return b;
}

TEST(DegisimDosyasi, SayfaAyarlariOkuma)
{
    struct Durum {
        const char *satir2, *satir3, *satir4, *satir5, *satir6;
        const char *yukseklik, *genislik;
        int kod;
        bool kilitli;
        int ust, sol;
        bool dikey;
    };
    // Before reading: 123 x 45, feeds 1 and 1, "Dikey".
    const Durum durumlar[] = {
        { "300       256       ", " 200 ", " 5 ", "-5 ", "0", "300", "200", 256, false, 5, -5, false },
        { "300       9         ", " 200 ", "-9 ", " 0 ", "1", "297", "210", 9, true, -9, 0, true },
        { "300       8         ", " 200 ", " 0 ", " 0 ", " 0 ", "297", "420", 8, true, 0, 0, false },
        // No entry with the code: A4.
        { "300       0         ", " 200 ", " 0 ", " 0 ", "x", "297", "210", 9, true, 0, 0, true },
        { "300       256.5     ", " 200 ", " 0 ", " 0 ", "", "297", "210", 9, true, 0, 0, true },
        { "300.5     256       ", "  150.25  ", " 100 ", "-100 ", "00", "300.5", "150.25", 256, false, 100,
            -100, true },
        // The line is trimmed before its fields are cut: the code becomes 6.
        { "  300     256       ", " 200 ", " 0 ", " 0 ", "1", "297", "210", 9, true, 0, 0, true },
        // Feeds that are no entry of the lists leave them as they were.
        { "abc       256       ", "x", " 101 ", "2.5 ", "0", "0", "0", 256, false, 1, 1, false },
        { "", "", "", "", "", "297", "210", 9, true, 0, 0, true },
    };
    // Cases start from 123 x 45 and read the same label line, trimmed to "Form 7". Paper 9 and 8
    // set fixed sizes and lock them whatever the file says. 256 keeps the file's sizes unlocked. A
    // code with no entry falls back to A4. Portrait is false only when the trimmed line is "0":
    // "x", "00" and an empty line all read as portrait. Feeds outside -100..100, or not whole,
    // keep their earlier value, while an empty feed reads as 0.
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.satir2);
        SayfaAyarlari a;
        a.yukseklik = s("123");
        a.genislik = s("45");
        QString etiket;
        LayoutTable t;
        degisimBaytlariniUygula(
            dosya({ "  Form 7  ", d.satir2, d.satir3, d.satir4, d.satir5, d.satir6 }), etiket, a, t);
        EXPECT_EQ(etiket, s("Form 7"));
        EXPECT_EQ(a.yukseklik, s(d.yukseklik));
        EXPECT_EQ(a.genislik, s(d.genislik));
        EXPECT_EQ(a.sayfaBoyu, d.kod);
        EXPECT_EQ(a.boyutKilitli, d.kilitli);
        EXPECT_EQ(a.ust, d.ust);
        EXPECT_EQ(a.sol, d.sol);
        EXPECT_EQ(a.dikey, d.dikey);
    }
}

TEST(DegisimDosyasi, BlokOkumaKurallari)
{
    struct Durum {
        const char *ad;
        QList<QByteArray> blok;
        QStringList beklenen; // columns 1, 3..12; "=" keeps the cell as it was
    };
    // Row 3 starts from these values, and "=" in an expected list stands for the matching value
    // here.
    const QStringList once = { s("1"), s("11"), s("22"), s("33"), s("44"), s("Eski Font"), s("12"), s("1"),
        s("1"), s("255"), s("eski") };
    // Rounding goes half to even: "12.5abc" reads 12, "2.5" 2 and "16.5" 16, while "3.51" gives 4
    // and "9.5" gives 10. "1e5" reads only its leading 1. A zero height becomes 10 and a zero
    // width 75. An out-of-range value leaves the cell as it was, with one warning each: numbers
    // outside 0..9999, flags other than 0 or 1, texts over 60 characters, or a colour beyond 32
    // bits. 9999, 60 characters and both ends of the colour range are accepted.
    const Durum durumlar[] = {
        { "düzgün",
            { "1", "15        20        ", "30        40        ", "Arial Tur", "14", "1", "0", "-5",
                "Bay;Bayan" },
            { s("1"), s("15"), s("30"), s("40"), s("20"), s("Arial Tur"), s("14"), s("1"), s("0"), s("-5"),
                s("Bay;Bayan") } },
        { "sıfır yükseklik 10, sıfır genişlik 75",
            { "0", "0         0         ", "0         0         ", "", "0", "0", "0", "0", "" },
            { s("0"), s("0"), s("0"), s("75"), s("10"), QString(), s("0"), s("0"), s("0"), s("0"),
                QString() } },
        { "bozuk sayılar 0 okunur",
            { " 1 ", "abc       x         ", "-         .         ", "  Arial  ", "on", "evet", "", "kırmızı",
                "  a  b  " },
            { s("1"), s("0"), s("0"), s("75"), s("10"), s("Arial"), s("0"), s("0"), s("0"), s("0"),
                s("a  b") } },
        { "sayının başı okunur, yuvarlanır",
            { "0", "12.5abc   2.5       ", "3.51      1e5       ", "F", "9.5", "1.0", "0.4", "16.5", "" },
            { s("0"), s("12"), s("4"), s("1"), s("2"), s("F"), s("10"), s("1"), s("="), s("16"),
                QString() } },
        { "aralık dışı değerler hücreyi değiştirmez",
            { "2", "-1        10000     ", "99999     -75       ", QByteArray(61, 'F'), "10000", "2", "-1",
                "2147483648", QByteArray(61, 's') },
            { s("="), s("="), s("="), s("="), s("="), s("="), s("="), s("="), s("="), s("="), s("=") } },
        { "sınır değerler",
            { "", "9999      9999      ", "0         1         ", QByteArray(60, 'F'), "9999", "0", "1",
                "-2147483648", QByteArray(60, 's') },
            { QString(), s("9999"), s("0"), s("1"), s("9999"), QString(60, u'F'), s("9999"), s("0"), s("1"),
                s("-2147483648"), QString(60, u's') } },
        { "renk en büyük",
            { "1", "1         1         ", "1         1         ", "", "1", "1", "1", "2147483647", "" },
            { s("1"), s("1"), s("1"), s("1"), s("1"), QString(), s("1"), s("1"), s("1"), s("2147483647"),
                QString() } },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        LayoutTable t(Numaralama::L);
        const int r = 3;
        // The test relies on row 3 of an L table holding slot 3.
        for (int i = 0; i < 11; ++i)
            t.setCell(r, kVeriKolonlari[i], once.at(i));
        QList<QByteArray> bloklar;
        // Slots 1 and 2 get nine lines of "1" each, so the case's block lands at slot 3.
        for (int slot = 1; slot < 3; ++slot)
            bloklar << QList<QByteArray>(9, QByteArray("1"));
        bloklar << d.blok;
        QString etiket;
        SayfaAyarlari a;
        QStringList uyarilar;
        degisimBaytlariniUygula(dosya({ "", "", "", "", "", "" }, bloklar), etiket, a, t, &uyarilar);
        QStringList beklenen = d.beklenen;
        for (int i = 0; i < beklenen.size(); ++i)
            if (beklenen[i] == u"=")
                beklenen[i] = once.at(i);
        EXPECT_EQ(satirDegerleri(t, r), beklenen);
        // Only the out-of-range case must give all eleven range warnings, one per field.
        if (QString::fromUtf8(d.ad).startsWith(s("aralık"))) {
            EXPECT_EQ(uyarilar.filter(s("aralığında değil")).size(), 11)
                << uyarilar.join(u'\n').toStdString();
        }
        if (QString::fromUtf8(d.ad).startsWith(s("bozuk"))) {
            EXPECT_FALSE(uyarilar.filter(s("bir sayı değil")).isEmpty());
        }
    }
}

TEST(DegisimDosyasi, SatirSonlariCrLfLfVeyaCr)
{
    LayoutTable kaynak;
    doldur(kaynak, 4);
    const QByteArray crlf = degisimBaytlari(s("Form Ş"), ornekSayfa(), kaynak);
    // The same bytes with LF only, and with CR only, must give the same label and table as with CR
    // LF.
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray cr = crlf;
    cr.replace("\r\n", "\r");
    for (const QByteArray &b : { crlf, lf, cr }) {
        LayoutTable t;
        QString etiket;
        SayfaAyarlari a;
        degisimBaytlariniUygula(b, etiket, a, t);
        EXPECT_EQ(etiket, s("Form Ş"));
        for (int r = 1; r <= kLayoutRows; ++r)
            EXPECT_EQ(satirDegerleri(t, r), satirDegerleri(kaynak, r));
    }
}

TEST(DegisimDosyasi, IlerlemeAdimlari)
{
    LayoutTable t;
    std::vector<std::pair<int, int>> adimlar;
    const auto kaydet = [&](int yapilan, int toplam) { adimlar.emplace_back(yapilan, toplam); };
    const QByteArray b = degisimBaytlari(s("F"), ornekSayfa(), t, nullptr, kaydet);
    // Writing reports progress 55 times, each with the count done so far and a fixed total;
    // reading reports 49 times.
    ASSERT_EQ(adimlar.size(), 55u);
    for (size_t i = 0; i < adimlar.size(); ++i)
        EXPECT_EQ(adimlar[i], std::make_pair(int(i) + 1, 55));
    adimlar.clear();
    QString etiket;
    SayfaAyarlari a;
    degisimBaytlariniUygula(b, etiket, a, t, nullptr, kaydet);
    ASSERT_EQ(adimlar.size(), 49u);
    for (size_t i = 0; i < adimlar.size(); ++i)
        EXPECT_EQ(adimlar[i], std::make_pair(int(i) + 1, 49));
}

// --- broken files --------------------------------------------------------------------------

// Lines of a byte string as the reader counts them (CR LF, LF or CR end a line).
int satirSayisi(const QByteArray &b)
{
    int n = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        // A CR counts as a line end only when no LF follows it, so CR LF counts once. A last line
        // without an end also counts, so "a\r\nb\rc" gives 3.
        if (b[i] == '\n' || (b[i] == '\r' && (i + 1 == b.size() || b[i + 1] != '\n')))
            ++n;
    }
    if (!b.isEmpty() && b.back() != '\n' && b.back() != '\r')
        ++n;
    return n;
}

void tabloKurallari(const LayoutTable &once, const LayoutTable &t, const SayfaAyarlari &a)
{
    // A fresh table of the same numbering gives the captions and slots that no read may change.
    const LayoutTable yeni(t.numaralama());
    for (int r = 1; r <= kLayoutRows; ++r) {
        EXPECT_EQ(t.cell(r, KolAlanAdi), yeni.cell(r, KolAlanAdi));
        EXPECT_EQ(t.cell(r, KolSiraNo), yeni.cell(r, KolSiraNo));
        for (int k : { KolSoldan, KolUstten, KolGenislik, KolYukseklik, KolFontBoyu }) {
            const QString h = t.cell(r, k);
            // Cells left as they were are not checked, since doldur's values stand for whatever
            // the table held before reading.
            if (h == once.cell(r, k))
                continue;
            bool tamam = false;
            const int deger = h.toInt(&tamam);
            // Any value a read wrote must be a plain integer in 0..9999 whose text is its own
            // canonical form, so "012" or "+5" fail.
            EXPECT_TRUE(tamam && deger >= 0 && deger <= 9999 && QString::number(deger) == h)
                << r << "/" << k << ": " << h.toStdString();
            // A width or height read as zero must have been replaced by 75 or 10.
            if (k == KolGenislik || k == KolYukseklik) {
                EXPECT_NE(deger, 0);
            }
        }
        for (int k : { KolVarYok, KolKoyu, KolItalik })
            EXPECT_TRUE(t.cell(r, k).isEmpty() || t.cell(r, k) == u"0" || t.cell(r, k) == u"1");
        for (int k : { KolFontAdi, KolSabitDeger })
            EXPECT_LE(t.cell(r, k).size(), 60);
        bool tamam = false;
        t.cell(r, KolRenk).toInt(&tamam);
        EXPECT_TRUE(tamam) << t.cell(r, KolRenk).toStdString();
    }
    // After any read, the paper is 256, 9 or 8, paper 9 always carries 297 x 210, and both feeds
    // stay within -100..100.
    EXPECT_TRUE(a.sayfaBoyu == 256 || a.sayfaBoyu == 9 || a.sayfaBoyu == 8);
    if (a.sayfaBoyu == 9) {
        EXPECT_EQ(a.yukseklik + u'x' + a.genislik, s("297x210"));
    }
    EXPECT_TRUE(a.ust >= -100 && a.ust <= 100);
    EXPECT_TRUE(a.sol >= -100 && a.sol <= 100);
}

TEST(DegisimDosyasi, BozukDosyalarCokmezVeKurallaraUyar)
{
    LayoutTable kaynak;
    doldur(kaynak, 5);
    const QByteArray saglam = degisimBaytlari(s("Meslek Eğitim Merkezi"), ornekSayfa(), kaynak);
    // A fixed seed makes every run draw the same damage, so a failing trial can be repeated by its
    // number.
    std::mt19937 rng(20261212);
    const auto rastgele = [&](int alt, int ust) { return std::uniform_int_distribution<int>(alt, ust)(rng); };
    // A field's text and the whole number it reads as.
    const std::pair<QByteArray, qint64> sayilar[] = { { "99999", 99999 }, { "-5", -5 }, { "1e9", 1 },
        { "2147483648", 2147483648 }, { "abc", 0 }, { "", 0 }, { "0", 0 }, { "10000", 10000 }, { "-0", 0 },
        { "9999", 9999 }, { "4.5", 4 }, { "5.5", 6 } };

    // 600 trials cycle through six kinds of damage, 100 of each.
    for (int deneme = 0; deneme < 600; ++deneme) {
        const int tur = deneme % 6;
        SCOPED_TRACE(testing::Message() << "deneme " << deneme << ", tür " << tur);
        QByteArray b = saglam;
        int bozukSlot = 0, bozukSatir = 0;
        std::pair<QByteArray, qint64> bozukDeger;
        switch (tur) {
        case 0: // truncation
            // Cut at any byte, from an empty file to the whole one.
            b.truncate(rastgele(0, int(saglam.size())));
            break;
        case 1: // extension with garbage lines
            for (int i = rastgele(1, 50); i > 0; --i) {
                QByteArray cop;
                for (int j = rastgele(0, 80); j > 0; --j)
                    cop += char(rastgele(0, 255));
                b += cop + "\r\n";
            }
            break;
        case 2: { // garbage lines in place of good ones
            QList<QByteArray> l = satirlar(b);
            for (int i = rastgele(1, 30); i > 0; --i) {
                QByteArray cop;
                for (int j = rastgele(0, 120); j > 0; --j)
                    cop += char(rastgele(0, 255));
                // Lines are replaced at random positions, header lines included.
                l[rastgele(0, int(l.size()) - 1)] = cop;
            }
            b = satirlariBirlestir(l);
            break;
        }
        case 3: { // a number out of range or malformed in one field of one block
            QList<QByteArray> l = satirlar(b);
            bozukSlot = rastgele(1, 49);
            bozukSatir = rastgele(1, 2); // block line 2 or 3, first or second field
            const bool ikinci = rastgele(0, 1) == 1;
            bozukDeger = sayilar[rastgele(0, int(std::size(sayilar)) - 1)];
            QByteArray &satir = l[blokBasi(bozukSlot) + bozukSatir - 1];
            satir.chop(1);
            // The bad value is padded to a full 10-character field, so the other field on the line
            // keeps its place.
            const QByteArray alan = bozukDeger.first.leftJustified(10, ' ');
            satir = ikinci ? satir.left(10) + alan + '\r' : alan + satir.mid(10) + '\r';
            bozukSatir = bozukSatir * 2 + (ikinci ? 1 : 0); // 2: left, 3: height, 4: top, 5: width
            b = satirlariBirlestir(l);
            break;
        }
        case 4: // UTF-8 text
            b = fromCp1254(saglam).toUtf8();
            break;
        case 5: // 1252 text: the Turkish letters 1252 lacks become '?', the others keep their bytes
            b = fromCp1254(saglam).toLatin1();
            break;
        }

        LayoutTable t;
        doldur(t, 6);
        LayoutTable once;
        doldur(once, 6);
        SayfaAyarlari a = ornekSayfa();
        QString etiket;
        QStringList uyarilar;
        degisimBaytlariniUygula(b, etiket, a, t, &uyarilar);
        tabloKurallari(once, t, a);

        // Blocks that start after the last line read blank values; these checks index rows by slot
        // number, which the test relies on for a default table.
        if (tur == 0) {
            const int n = satirSayisi(b);
            for (int slot = 1; slot <= 49; ++slot)
                if (blokBasi(slot) > n) {
                    EXPECT_EQ(satirDegerleri(t, slot), bosBlokDegerleri()) << slot;
                }
            // Fewer than 439 lines draws a warning that more were expected.
            if (n < 439) {
                EXPECT_FALSE(uyarilar.filter(s("bekleniyordu")).isEmpty());
            }
        }
        // Extra lines after a complete file change nothing and are reported as not read.
        if (tur == 1) {
            for (int r = 1; r <= kLayoutRows; ++r)
                EXPECT_EQ(satirDegerleri(t, r), satirDegerleri(kaynak, r));
            EXPECT_FALSE(uyarilar.filter(s("sonrası okunmadı")).isEmpty());
        }
        if (tur == 3) {
            const int kolon = bozukSatir == 2 ? KolSoldan
                : bozukSatir == 3             ? KolYukseklik
                : bozukSatir == 4             ? KolUstten
                                              : KolGenislik;
            // The expected value follows the reading rules: "1e9" reads 1, "4.5" 4 and "5.5" 6.
            // Zero becomes 10 for height and 75 for width. Anything outside 0..9999, such as 99999
            // or 2147483648, leaves the seed-6 value.
            qint64 tam = bozukDeger.second;
            if (tam == 0 && kolon == KolYukseklik)
                tam = 10;
            if (tam == 0 && kolon == KolGenislik)
                tam = 75;
            const QString beklenen
                = tam >= 0 && tam <= 9999 ? QString::number(tam) : once.cell(bozukSlot, kolon);
            EXPECT_EQ(t.cell(bozukSlot, kolon), beklenen) << bozukDeger.first.constData();
            // Every other data cell must equal the source, so one bad field damages nothing around
            // it.
            for (int r = 1; r <= kLayoutRows; ++r)
                for (int k : kVeriKolonlari)
                    if (r != bozukSlot || k != kolon) {
                        EXPECT_EQ(t.cell(r, k), kaynak.cell(r, k));
                    }
        }
        if (tur == 4 || tur == 5) {
            // Numbers are ASCII in every code page: positions come through; texts as 1254 reads them.
            for (int r = 1; r <= kLayoutRows; ++r)
                for (int k :
                    { KolVarYok, KolSoldan, KolUstten, KolGenislik, KolYukseklik, KolFontBoyu, KolRenk })
                    EXPECT_EQ(t.cell(r, k), kaynak.cell(r, k));
            // The label and the first block's text are what reading the bytes as 1254 gives; for
            // UTF-8 bytes that differs from the source.
            EXPECT_EQ(etiket, fromCp1254(satirlar(b).at(0).chopped(1)));
            EXPECT_EQ(t.cell(1, KolSabitDeger), fromCp1254(blok(b, 1).at(8).chopped(1)));
            if (tur == 4) {
                EXPECT_NE(t.cell(1, KolSabitDeger), kaynak.cell(1, KolSabitDeger));
            }
        }
    }
}

TEST(DegisimDosyasi, BosIkiliVeBuyukDosyalar)
{
    QTemporaryDir klasor;
    struct Durum {
        const char *ad;
        QByteArray baytlar;
        const char *uyari;
    };
    QByteArray ikili;
    std::mt19937 rng(7);
    for (int i = 0; i < 5000; ++i)
        ikili += char(rng() & 0xFF);
    // A zero byte near the start must draw the zero-byte warning.
    ikili[10] = '\0';
    // 2 MiB of 'x', of which the reader reports taking only the start.
    QByteArray buyuk = QByteArray(2 * 1024 * 1024, 'x');
    const Durum durumlar[] = {
        { "boş", QByteArray(), "bekleniyordu" },
        { "ikili", ikili, "sıfır baytı" },
        { "büyük", buyuk, "yalnız başı okundu" },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString yol = klasor.filePath(s(d.ad));
        ASSERT_TRUE(dosyaYaz(yol, d.baytlar));
        LayoutTable t;
        doldur(t, 8);
        LayoutTable once;
        doldur(once, 8);
        SayfaAyarlari a = ornekSayfa();
        QString etiket;
        const DegisimSonucu sonuc = degisimDosyasiOku(yol, etiket, a, t);
        // All three count as read; each only draws its own warning, and the table rules still
        // hold.
        EXPECT_TRUE(sonuc);
        EXPECT_FALSE(sonuc.uyarilar.filter(s(d.uyari)).isEmpty()) << sonuc.uyarilar.join(u'\n').toStdString();
        tabloKurallari(once, t, a);
        // An empty file reads no lines, blanks every row and sets paper 9 with a top feed of 0.
        if (d.baytlar.isEmpty()) {
            EXPECT_EQ(sonuc.satirSayisi, 0);
            for (int r = 1; r <= kLayoutRows; ++r)
                EXPECT_EQ(satirDegerleri(t, r), bosBlokDegerleri());
            EXPECT_EQ(a.sayfaBoyu, 9);
            EXPECT_EQ(a.ust, 0);
        }
    }
}

// --- files ---------------------------------------------------------------------------------

TEST(DegisimDosyasi, YazilamayanVeOkunamayanYerler)
{
    QTemporaryDir klasor;
    const QString birDosya = klasor.filePath(s("dosya"));
    ASSERT_TRUE(dosyaYaz(birDosya, "x"));
    ASSERT_TRUE(QDir(klasor.path()).mkdir(s("klasör")));
    // The empty path, a directory, a path under a missing folder and a path under a plain file
    // must all fail to be written.
    const QString yollar[] = {
        QString(),
        klasor.filePath(s("klasör")),
        klasor.filePath(s("yok/PARA1")),
        birDosya + s("/PARA1"),
    };
    LayoutTable t;
    doldur(t, 9);
    for (const QString &yol : yollar) {
        SCOPED_TRACE(yol.toStdString());
        const DegisimSonucu sonuc = degisimDosyasiYaz(yol, s("F"), ornekSayfa(), t);
        EXPECT_FALSE(sonuc);
        EXPECT_EQ(sonuc.sonuc.metin, s("Diskete Bilgileri Yazamıyorum.\nLütfen disketinizi kontrol ediniz."));
        EXPECT_EQ(sonuc.sonuc.baslik, s("Dikkat !"));
        EXPECT_EQ(sonuc.sonuc.simge, Simge::Hata);
        EXPECT_FALSE(sonuc.neden.isEmpty());
        EXPECT_EQ(sonuc.satirSayisi, 0);
    }
    // The plain file in the way keeps its single byte.
    EXPECT_EQ(dosyaBaytlari(birDosya), QByteArray("x"));

    QStringList okunamayan = { QString(), klasor.filePath(s("klasör")), klasor.filePath(s("yok")) };
#ifdef Q_OS_UNIX
    // On Unix, /dev/null is also expected to fail as a source.
    okunamayan << s("/dev/null");
#endif
    for (const QString &yol : okunamayan) {
        SCOPED_TRACE(yol.toStdString());
        LayoutTable hedef;
        doldur(hedef, 10);
        LayoutTable once;
        doldur(once, 10);
        QString etiket = s("etiket");
        SayfaAyarlari a = ornekSayfa();
        const DegisimSonucu sonuc = degisimDosyasiOku(yol, etiket, a, hedef);
        EXPECT_FALSE(sonuc);
        EXPECT_EQ(
            sonuc.sonuc.metin, s("Disketten Bilgileri Okuyamıyorum.\nLütfen disketinizi kontrol ediniz."));
        EXPECT_EQ(sonuc.sonuc.baslik, s("Dikkat !"));
        EXPECT_FALSE(sonuc.neden.isEmpty());
        // A failed read leaves the label, page settings and table exactly as they were.
        EXPECT_EQ(etiket, s("etiket"));
        EXPECT_EQ(a.ust, -9);
        for (int r = 1; r <= kLayoutRows; ++r)
            EXPECT_EQ(satirDegerleri(hedef, r), satirDegerleri(once, r));
    }
}

TEST(DegisimDosyasi, YazmaTekAdimdaOlur)
{
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(degisimDosyaAdi());
    ASSERT_TRUE(dosyaYaz(yol, "eski\r\n"));
    LayoutTable t;
    doldur(t, 11);
    const DegisimSonucu sonuc = degisimDosyasiYaz(yol, s("F"), ornekSayfa(), t);
    ASSERT_TRUE(sonuc) << sonuc.neden.toStdString();
    // Overwriting "eski" gives exactly the new bytes and leaves only PARA1 in the folder, so no
    // helper file remains.
    EXPECT_EQ(dosyaBaytlari(yol), degisimBaytlari(s("F"), ornekSayfa(), t));
    EXPECT_EQ(
        QDir(klasor.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList { s("PARA1") });
}

#ifdef Q_OS_UNIX
TEST(DegisimDosyasi, YarimKalanYazmaEskiDosyayiBozmaz)
{
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(degisimDosyaAdi());
    const QByteArray eski = "eski dosya\r\n";
    ASSERT_TRUE(dosyaYaz(yol, eski));
    LayoutTable t;
    doldur(t, 12);

    // The file size limit drops to 1000 bytes for this process. SIGXFSZ is ignored, so exceeding
    // the limit makes the write fail with an error instead of ending the process.
    rlimit onceki {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &onceki), 0);
    const auto eskiSinyal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit sinir = onceki;
    sinir.rlim_cur = 1000; // the file is some 14 KB: the medium fills up while writing
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &sinir), 0);
    const DegisimSonucu sonuc = degisimDosyasiYaz(yol, s("F"), ornekSayfa(), t);
    // The old limit and signal handler are restored right after the call, before any check can
    // stop the test.
    setrlimit(RLIMIT_FSIZE, &onceki);
    std::signal(SIGXFSZ, eskiSinyal);

    EXPECT_FALSE(sonuc);
    EXPECT_EQ(sonuc.sonuc.metin, degisimYazmaHatasi());
    EXPECT_TRUE(sonuc.neden.contains(s("yazılamadı"))) << sonuc.neden.toStdString();
    // The old file keeps its bytes, and no partial file is left beside it.
    EXPECT_EQ(dosyaBaytlari(yol), eski);
    EXPECT_EQ(
        QDir(klasor.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList { s("PARA1") });
}
#endif

TEST(DegisimDosyasi, MesajMetinleri)
{
    EXPECT_EQ(degisimYazmaSorusu(),
        s("Parametreleri diskete yazmak istiyor musunuz?\n(Parametreler diskete 'PARA1' dosyası olarak "
          "aktarılacaktır.)"));
    EXPECT_EQ(degisimOkumaSorusu(),
        s("Parametreleri disketten okumak istiyor musunuz?\n(Parametreler disketteki 'PARA1' dosyasından "
          "okunacaktır.)"));
    EXPECT_EQ(degisimSoruBasligi(), s("Uyarı"));
    EXPECT_EQ(degisimYazmaHatasi(), s("Diskete Bilgileri Yazamıyorum.\nLütfen disketinizi kontrol ediniz."));
    EXPECT_EQ(
        degisimOkumaHatasi(), s("Disketten Bilgileri Okuyamıyorum.\nLütfen disketinizi kontrol ediniz."));
    EXPECT_EQ(degisimHataBasligi(), s("Dikkat !"));
    EXPECT_EQ(degisimDosyaAdi(), s("PARA1"));
}

// A layout written in one installation and read into another, saved there, prints the same.
TEST(DegisimDosyasi, BaskaKurulumdaAyniYerlesim)
{
    QTemporaryDir birinci, ikinci, disket;
    const auto veritabani = [](const QTemporaryDir &k, SqliteDatabase &db) {
        const QString yol = layoutDatabasePath(k.path());
        QString hata;
        ASSERT_TRUE(Veritabani_Olustur(yol, &hata)) << hata.toStdString();
        VeritabaniHatasi h;
        ASSERT_TRUE(db.open(yol, SqliteDatabase::Kip::OkuYaz, &h)) << h.aciklama.toStdString();
    };
    SqliteDatabase db1, db2;
    veritabani(birinci, db1);
    veritabani(ikinci, db2);

    // First installation: the default layout with changes, a user-defined page, saved.
    {
        // The first installation starts from the default layout, changes rows 1, 26, 40 and 49 and
        // a user-defined page, and saves.
        EditorYuklemesi e = Parametreleri_Oku(db1, 1);
        ASSERT_TRUE(e.tamam) << e.hata.toStdString();
        LayoutTable &t = *e.tablo;
        t.setCell(1, KolSoldan, s("71"));
        t.setCell(1, KolFontAdi, s("Times New Roman Tur"));
        t.setCell(1, KolFontBoyu, s("14"));
        t.setCell(1, KolKoyu, s("1"));
        t.setRenk(1, 255);
        t.setCell(26, KolVarYok, s("1"));
        t.setCell(26, KolSabitDeger, s("Bay;Bayan"));
        t.setCell(40, KolVarYok, s("1"));
        t.setCell(40, KolSoldan, s("20"));
        t.setCell(40, KolUstten, s("30"));
        t.setCell(40, KolSabitDeger, s("KALFALIK BELGESİ"));
        t.setCell(49, KolItalik, s("1"));
        e.sayfa.sayfaBoyu = 256;
        Sayfa_Boyu_Ayarla(e.sayfa, 256);
        e.sayfa.yukseklik = s("280");
        e.sayfa.genislik = s("200");
        e.sayfa.ust = -12;
        e.sayfa.sol = 3;
        e.sayfa.dikey = false;
        VeritabaniHatasi h;
        ASSERT_TRUE(Parametreleri_Kaydet(db1, 1, t, e.sayfa, &h)) << h.aciklama.toStdString();
    }
    const QString yol = disket.filePath(degisimDosyaAdi());
    {
        // Reading back from the first database shows the stored rows now replace the default
        // before the file is written.
        EditorYuklemesi e = Parametreleri_Oku(db1, 1);
        ASSERT_FALSE(e.varsayilanUygulandi);
        const DegisimSonucu sonuc = degisimDosyasiYaz(yol, e.formTuruAciklama, e.sayfa, *e.tablo);
        ASSERT_TRUE(sonuc) << sonuc.neden.toStdString();
        // A full L file has 447 lines.
        EXPECT_EQ(sonuc.satirSayisi, 447);
    }
    // Second installation: a fresh database shows the default layout; the file replaces it.
    {
        // The fresh second database shows the default layout, which the file then overwrites in
        // memory only.
        EditorYuklemesi e = Parametreleri_Oku(db2, 1);
        ASSERT_TRUE(e.varsayilanUygulandi);
        QString etiket = e.formTuruAciklama;
        const DegisimSonucu sonuc = degisimDosyasiOku(yol, etiket, e.sayfa, *e.tablo);
        ASSERT_TRUE(sonuc) << sonuc.neden.toStdString();
        EXPECT_TRUE(sonuc.uyarilar.isEmpty()) << sonuc.uyarilar.join(u'\n').toStdString();
        EXPECT_EQ(sonuc.satirSayisi, 447);
        // The label comes from the file, the form type name the first installation wrote.
        EXPECT_EQ(etiket, s("Form 1"));
        // Reading touches no database: the second one still holds its 39 old rows.
        EXPECT_TRUE(Parametreleri_Oku(db2, 1).varsayilanUygulandi);
        VeritabaniHatasi h;
        ASSERT_TRUE(Parametreleri_Kaydet(db2, 1, *e.tablo, e.sayfa, &h)) << h.aciklama.toStdString();
    }

    // Both databases are loaded for printing. Every cell of all kLayoutColumns columns must match,
    // captions and slots included.
    const BaskiYuklemesi b1 = Form_Parametrelerini_Yukle(db1, 1);
    const BaskiYuklemesi b2 = Form_Parametrelerini_Yukle(db2, 1);
    ASSERT_TRUE(b1.tamam && b2.tamam);
    for (int r = 1; r <= kLayoutRows; ++r)
        for (int k = 1; k <= kLayoutColumns; ++k)
            EXPECT_EQ(b2.tablo->cell(r, k), b1.tablo->cell(r, k)) << r << "/" << k;
    EXPECT_EQ(b1.tablo->cell(40, KolSabitDeger), s("KALFALIK BELGESİ"));
    EXPECT_EQ(b2.sayfa.yukseklikMm(), 280);
    EXPECT_EQ(b2.sayfa.genislikMm(), 200);
    EXPECT_EQ(b2.sayfa.sayfaBoyu, 256);
    EXPECT_EQ(b2.sayfa.ust, -12);
    EXPECT_EQ(b2.sayfa.sol, 3);
    EXPECT_FALSE(b2.sayfa.dikey);

    // Reports built from both must give the same page size in twips and the same boxes in the same
    // order, with equal position, font, colour and visibility.
    const CertificateReport r1(*b1.tablo, b1.sayfa, false);
    const CertificateReport r2(*b2.tablo, b2.sayfa, false);
    EXPECT_EQ(r2.sayfaBoyutuTwips(), r1.sayfaBoyutuTwips());
    ASSERT_EQ(r2.kutular().size(), r1.kutular().size());
    for (size_t i = 0; i < r1.kutular().size(); ++i) {
        const PrintedBox &k1 = r1.kutular()[i];
        const PrintedBox &k2 = r2.kutular()[i];
        SCOPED_TRACE(k1.name.toStdString());
        EXPECT_EQ(k2.slot, k1.slot);
        EXPECT_EQ(k2.rect, k1.rect);
        EXPECT_EQ(k2.fontFamily, k1.fontFamily);
        EXPECT_EQ(k2.fontPoints, k1.fontPoints);
        EXPECT_EQ(k2.bold, k1.bold);
        EXPECT_EQ(k2.italic, k1.italic);
        EXPECT_EQ(k2.color, k1.color);
        EXPECT_EQ(k2.visible, k1.visible);
    }
}

// --- where the file is proposed ------------------------------------------------------------

TEST(DegisimKonumu, OneriSirasi)
{
    const QString son = QDir::homePath() + s("/son");
    struct Durum {
        DegisimKonumu konum;
        QString beklenen;
    };
    // The remembered folder comes first. Otherwise, the boolean set gives "A:\PARA1", then the
    // first removable folder, then the documents folder, and finally the home folder. Each
    // proposal except the fixed drive path ends in PARA1 with native separators.
    const Durum durumlar[] = {
        { { son, true, { s("/media/k/USB") }, s("/belgeler") }, QDir::toNativeSeparators(son + s("/PARA1")) },
        { { QString(), true, { s("/media/k/USB") }, s("/belgeler") }, s("A:\\PARA1") },
        { { QString(), false, { s("/media/k/B"), s("/media/k/C") }, s("/belgeler") },
            QDir::toNativeSeparators(s("/media/k/B/PARA1")) },
        { { QString(), false, {}, s("/belgeler") }, QDir::toNativeSeparators(s("/belgeler/PARA1")) },
        { { QString(), false, {}, QString() }, QDir::toNativeSeparators(QDir::homePath() + s("/PARA1")) },
    };
    for (const Durum &d : durumlar)
        EXPECT_EQ(degisimDosyasiYolu(d.konum), d.beklenen);
}

TEST(DegisimKonumu, CikarilabilirKlasorler)
{
    QTemporaryDir kok;
    QDir d(kok.path());
    ASSERT_TRUE(d.mkpath(s("media/ayse/USB2")));
    ASSERT_TRUE(d.mkpath(s("media/ayse/USB1")));
    ASSERT_TRUE(d.mkpath(s("run/media/ayse/KART")));
    ASSERT_TRUE(d.mkpath(s("media/ayse/USB1/alt")));
    ASSERT_TRUE(d.mkpath(s("mnt/disk")));
    ASSERT_TRUE(dosyaYaz(d.filePath(s("media/ayse/dosya")), "x"));
    const QString k = kok.path();
    // Only existing directories directly under one of the bases count. The folder outside the
    // bases, the plain file, the nested alt folder and the missing YOK are dropped, and USB1's
    // trailing slash is removed.
    const QStringList noktalar = { k + s("/mnt/disk"), k + s("/media/ayse/USB2"), k + s("/media/ayse/dosya"),
        k + s("/media/ayse/USB1/alt"), k + s("/media/ayse/USB1/"), k + s("/run/media/ayse/KART"),
        k + s("/media/ayse/YOK") };
    const QStringList tabanlar = { k + s("/media/ayse"), k + s("/run/media/ayse") };
    // The result is sorted, USB1 before USB2, and without bases nothing counts.
    EXPECT_EQ(cikarilabilirKlasorler(noktalar, tabanlar),
        (QStringList {
            k + s("/media/ayse/USB1"), k + s("/media/ayse/USB2"), k + s("/run/media/ayse/KART") }));
    EXPECT_TRUE(cikarilabilirKlasorler(noktalar, {}).isEmpty());
}

TEST(DegisimKonumu, SonKlasorBelgebasIniIcindeHatirlanir)
{
    QTemporaryDir veri, disket;
    const QString klasor = disket.filePath(s("Şube Ğ"));
    ASSERT_TRUE(QDir().mkpath(klasor));
    EXPECT_TRUE(sonDegisimKlasoru(veri.path()).isEmpty());

    QString hata;
    ASSERT_TRUE(sonDegisimKlasorunuKaydet(veri.path(), klasor + s("/PARA1"), &hata)) << hata.toStdString();
    EXPECT_EQ(belgebasIniYolu(veri.path()), veri.filePath(s("belgebas.ini")));
    // The folder is stored under [Degisim] in belgebas.ini in the data folder, with native
    // separators, 1254 bytes and CR LF ends.
    EXPECT_EQ(dosyaBaytlari(veri.filePath(s("belgebas.ini"))),
        "[Degisim]\r\nSonKlasor=" + toCp1254(QDir::toNativeSeparators(klasor)) + "\r\n");
    EXPECT_EQ(sonDegisimKlasoru(veri.path()), klasor);
    EXPECT_EQ(degisimKonumuBul(veri.path()).sonKlasor, klasor);
    EXPECT_EQ(degisimDosyasiOnerisi(veri.path()), QDir::toNativeSeparators(klasor + s("/PARA1")));

    // A folder that is gone (a medium taken out) is not proposed.
    ASSERT_TRUE(QDir(klasor).removeRecursively());
    // Once the remembered folder is gone, it is neither reported nor proposed, while the documents
    // folder found is an existing directory.
    const DegisimKonumu k = degisimKonumuBul(veri.path());
    EXPECT_TRUE(k.sonKlasor.isEmpty());
    EXPECT_TRUE(QFileInfo(k.belgelerKlasoru).isDir());
    const QString oneri = degisimDosyasiOnerisi(veri.path());
    EXPECT_TRUE(oneri.endsWith(s("PARA1")));
    EXPECT_FALSE(oneri.contains(s("Şube")));

    // A data folder that takes no file: the folder is not remembered, with a reason.
    EXPECT_FALSE(sonDegisimKlasorunuKaydet(veri.filePath(s("yok/yok")), klasor, &hata));
    // Saving into a data folder that does not exist fails and gives a reason.
    EXPECT_FALSE(hata.isEmpty());
}

} // namespace
