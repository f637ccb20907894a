/*
 * Checks the fixed catalogue of 49 layout fields and the two slot numberings a new table can use.
 * Under L each field's slot equals its row. Under DW, rows 1 to 25 match their row, row 26 takes
 * 48, rows 27 to 36 shift down by one, row 37 has no slot, and rows 38 to 49 shift down by two.
 * Grid_Satir_Bul maps a slot back to the first row holding it. Parametre_Yukle fills the default
 * layout but keeps slot numbers, and reset brings back catalogue captions and slots.
 */
#include "store/layout_table.h"
#include "store/slot_catalogue.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace belgebas;

namespace {

// One expected catalogue row: the caption, the slot under L and the slot under DW.
struct KatalogSatiri {
    const char16_t *baslik;
    int l;
    int dw; // 0: the cell is empty
};

// Rows 1 to 49 as the editor shows them when a table is created.
constexpr KatalogSatiri kBeklenen[] = {
    { u"Adı Soyadı (1)", 1, 1 },
    { u"       Adı (1)", 2, 2 },
    { u"       Soyadı (1)", 3, 3 },
    { u"Kütük No", 4, 4 },
    { u"Kayıt No", 5, 5 },
    { u"T.C. Kimlik No", 6, 6 },
    { u"Ana Meslek Dalı", 7, 7 },
    { u"Sanatı", 8, 8 },
    { u"Kanun Maddesi", 9, 9 },
    { u"Baba Adı (1)", 10, 10 },
    { u"Ana Adı", 11, 11 },
    { u"Doğum Yeri ve Tarihi", 12, 12 },
    { u"        Doğum Yeri", 13, 13 },
    { u"        Doğum Tarihi", 14, 14 },
    { u"Doğum Yılı ve Yeri", 15, 15 },
    { u"Belgeyi Veren Merkez", 16, 16 },
    { u"Merkezin Bulunduğu İl,İlçe", 17, 17 },
    { u"         İl", 18, 18 },
    { u"         İlçe", 19, 19 },
    { u"Baba Adı (2)", 20, 20 },
    { u"Adı Soyadı (2) ", 21, 21 },
    { u"       Adı (2)", 22, 22 },
    { u"       Soyadı (2)", 23, 23 },
    { u"Kız ise 'oğlu' çizilecek", 24, 24 },
    { u"Erkek ise 'kızı' çizilecek", 25, 25 },
    { u"Cinsiyeti", 26, 48 },
    { u"Belge No", 27, 26 },
    { u"Belge Tarihi", 28, 27 },
    { u"Belgenin VerilişTarihi", 29, 28 },
    { u"       Gün (2 basamak)", 30, 29 },
    { u"       Ay (2 basamak)", 31, 30 },
    { u"       Yıl (2 basamak)", 32, 31 },
    { u"       Yıl (4 basamak)", 33, 32 },
    { u"Usta Öğretici", 34, 33 },
    { u"Merkez Müdürü", 35, 34 },
    { u"Birlik/Oda Başkanı ve Kurum Amiri", 36, 35 },
    { u"Oda Başkan Unvanı", 37, 0 },
    { u"Milli Eğitim Müdürü", 38, 36 },
    { u"Vali", 39, 37 },
    { u"Sabit Yazılabilecek Bilgi 1", 40, 38 },
    { u"Sabit Yazılabilecek Bilgi 2", 41, 39 },
    { u"Sabit Yazılabilecek Bilgi 3", 42, 40 },
    { u"Sabit Yazılabilecek Bilgi 4", 43, 41 },
    { u"Sabit Yazılabilecek Bilgi 5", 44, 42 },
    { u"Sabit Yazılabilecek Bilgi 6", 45, 43 },
    { u"Sabit Yazılabilecek Bilgi 7", 46, 44 },
    { u"Sabit Yazılabilecek Bilgi 8", 47, 45 },
    { u"Sabit Yazılabilecek Bilgi 9", 48, 46 },
    { u"Sabit Yazılabilecek Bilgi 10", 49, 47 },
};

// Turns the UTF-16 literals of the expectation tables into QString.
QString q(const char16_t *metin)
{
    return QString::fromUtf16(metin);
}

} // namespace

TEST(SlotKatalogu, NewTablesInBothNumberings)
{
    LayoutTable l(Numaralama::L);
    LayoutTable dw(Numaralama::DW);
    for (int satir = 1; satir <= 49; ++satir) {
        const KatalogSatiri &b = kBeklenen[satir - 1];
        // Both numberings show the same caption, and slotBasligi gives that caption by row without
        // needing a table.
        EXPECT_EQ(l.cell(satir, KolAlanAdi), q(b.baslik)) << satir;
        EXPECT_EQ(dw.cell(satir, KolAlanAdi), q(b.baslik)) << satir;
        EXPECT_EQ(slotBasligi(satir), q(b.baslik)) << satir;
        EXPECT_EQ(l.cell(satir, KolSiraNo), QString::number(b.l)) << satir;
        // Under DW row 37's slot cell is expected empty, and slot() reads that empty cell as 0.
        EXPECT_EQ(dw.cell(satir, KolSiraNo), b.dw ? QString::number(b.dw) : QString()) << satir;
        EXPECT_EQ(dw.slot(satir), b.dw);
    }
    // Rows outside 1 to 49 have no caption and give empty text.
    EXPECT_EQ(slotBasligi(0), QString());
    EXPECT_EQ(slotBasligi(50), QString());
}

TEST(SlotKatalogu, RowLookupBySlot)
{
    LayoutTable l(Numaralama::L);
    LayoutTable dw(Numaralama::DW);
    for (int slot = 1; slot <= 49; ++slot)
        EXPECT_EQ(l.Grid_Satir_Bul(slot), slot);
    EXPECT_EQ(l.Grid_Satir_Bul(0), 0);
    EXPECT_EQ(l.Grid_Satir_Bul(50), 0);

    for (int satir = 1; satir <= 49; ++satir)
        EXPECT_EQ(dw.Grid_Satir_Bul(kBeklenen[satir - 1].dw), satir);
    // Slot 0 finds row 37 because its empty cell reads as 0, slot 48 belongs to row 26, and 49
    // belongs to no row, giving 0.
    EXPECT_EQ(dw.Grid_Satir_Bul(0), 37);
    EXPECT_EQ(dw.Grid_Satir_Bul(48), 26);
    EXPECT_EQ(dw.Grid_Satir_Bul(49), 0);

    // Non-numeric slot cells read as 0; the first match wins.
    l.setCell(5, KolSiraNo, QStringLiteral("abc"));
    l.setCell(9, KolSiraNo, QStringLiteral(" 0 "));
    // Rows 5 and 9 now both read as 0, and row 5 comes first, so slot 0 gives 5.
    EXPECT_EQ(l.Grid_Satir_Bul(0), 5);
    // No row holds slot 5 any more, so the result is 0, the same value that means no match.
    EXPECT_EQ(l.Grid_Satir_Bul(5), 0);
}

namespace {

// The default layout, row by row: enabled, left, top, width, height, size, bold, italic, constant.
struct VarsayilanBeklenen {
    // ilk to son is an inclusive row range whose rows share one set of default values.
    int ilk, son;
    const char *var;
    int sol, ust, gen, yuk, boy;
    const char *koyu;
    const char16_t *sabit;
};

// Rows 2 to 5, 18 to 20, 22 to 23, 24 to 25, 33 to 34 and 40 to 48 are grouped because their
// defaults are identical.
constexpr VarsayilanBeklenen kVarsayilan[] = {
    { 1, 1, "1", 67, 92, 80, 10, 10, "0", u"" },
    { 2, 5, "0", 0, 0, 75, 10, 10, "0", u"" },
    { 6, 6, "1", 67, 85, 80, 10, 10, "0", u"" },
    { 7, 7, "1", 182, 118, 80, 10, 10, "0", u"" },
    { 8, 8, "1", 182, 125, 80, 10, 10, "0", u"" },
    { 9, 9, "1", 243, 133, 21, 10, 10, "0", u"" },
    { 10, 10, "1", 67, 99, 80, 10, 10, "0", u"" },
    { 11, 11, "1", 87, 105, 80, 10, 10, "0", u"" },
    { 12, 12, "0", 0, 0, 75, 10, 10, "0", u"" },
    { 13, 13, "1", 67, 118, 80, 10, 10, "0", u"" },
    { 14, 14, "1", 67, 125, 80, 10, 10, "0", u"" },
    { 15, 15, "0", 115, 114, 75, 10, 10, "0", u"" },
    { 16, 16, "1", 182, 85, 80, 10, 10, "0", u"" },
    { 17, 17, "1", 182, 92, 80, 10, 10, "0", u"" },
    { 18, 20, "0", 0, 0, 75, 10, 10, "0", u"" },
    { 21, 21, "1", 115, 133, 88, 10, 10, "0", u"" },
    { 22, 23, "0", 0, 0, 75, 10, 10, "0", u"" },
    { 24, 25, "1", 67, 112, 75, 10, 10, "0", u"-----" },
    { 26, 26, "0", 0, 0, 75, 10, 10, "0", u"Erkek;Kız" },
    { 27, 27, "1", 182, 112, 80, 10, 10, "0", u"" },
    { 28, 28, "1", 182, 105, 80, 10, 10, "0", u"" },
    { 29, 29, "1", 240, 142, 80, 10, 10, "0", u"" },
    { 30, 30, "0", 236, 146, 75, 10, 10, "0", u"" },
    { 31, 31, "0", 247, 146, 75, 10, 10, "0", u"" },
    { 32, 32, "0", 262, 146, 75, 10, 10, "0", u"" },
    { 33, 34, "0", 0, 0, 75, 10, 10, "0", u"" },
    { 35, 35, "1", 48, 169, 100, 10, 10, "0", u"" },
    { 36, 36, "1", 132, 169, 75, 10, 10, "0", u"" },
    { 37, 37, "1", 132, 175, 75, 10, 10, "0", u"" },
    { 38, 38, "1", 207, 169, 75, 10, 10, "0", u"" },
    { 39, 39, "0", 228, 164, 75, 10, 10, "0", u"" },
    { 40, 48, "0", 0, 0, 75, 10, 10, "0", u"" },
    { 49, 49, "1", 15, 55, 280, 50, 30, "1", u"" },
};

} // namespace

TEST(VarsayilanYerlesim, ReplacesEveryRowButTheSlot)
{
    LayoutTable t(Numaralama::L);
    // Edits the default must overwrite, and a slot it must not.
    for (int satir = 1; satir <= 49; ++satir) {
        // Columns 1 to 12 are filled, caption and colour included, so each of them must be
        // replaced; column 13, the slot, is left alone.
        for (int kolon = 1; kolon <= 12; ++kolon)
            t.setCell(satir, kolon, QStringLiteral("x"));
    }
    // A slot that differs from the catalogue, so keeping it is visible after loading.
    t.setCell(12, KolSiraNo, QStringLiteral("99"));
    t.Parametre_Yukle();

    QList<int> acik;
    for (const VarsayilanBeklenen &b : kVarsayilan) {
        for (int satir = b.ilk; satir <= b.son; ++satir) {
            EXPECT_EQ(t.cell(satir, KolVarYok), QString::fromLatin1(b.var)) << satir;
            EXPECT_EQ(t.cell(satir, KolSoldan), QString::number(b.sol)) << satir;
            EXPECT_EQ(t.cell(satir, KolUstten), QString::number(b.ust)) << satir;
            EXPECT_EQ(t.cell(satir, KolGenislik), QString::number(b.gen)) << satir;
            EXPECT_EQ(t.cell(satir, KolYukseklik), QString::number(b.yuk)) << satir;
            // Font name and italic are the same on every default row, so they are not in the
            // table.
            EXPECT_EQ(t.cell(satir, KolFontAdi), QStringLiteral("Arial Tur")) << satir;
            EXPECT_EQ(t.cell(satir, KolFontBoyu), QString::number(b.boy)) << satir;
            EXPECT_EQ(t.cell(satir, KolKoyu), QString::fromLatin1(b.koyu)) << satir;
            EXPECT_EQ(t.cell(satir, KolItalik), QStringLiteral("0")) << satir;
            // The colour cell's "x" becomes packed colour 0 after loading.
            EXPECT_EQ(t.renk(satir), 0) << satir;
            EXPECT_EQ(t.cell(satir, KolSabitDeger), q(b.sabit)) << satir;
            // Enabled rows are gathered here and compared against the full list in a single check.
            if (t.cell(satir, KolVarYok) == u"1")
                acik << satir;
        }
    }
    // 22 rows are enabled in the default layout.
    EXPECT_EQ(acik,
        (QList<int> { 1, 6, 7, 8, 9, 10, 11, 13, 14, 16, 17, 21, 24, 25, 27, 28, 29, 35, 36, 37, 38, 49 }));

    for (int satir = 1; satir <= 49; ++satir) {
        // Rows 37 and 49 are skipped because their default captions differ from the catalogue
        // ones; both are checked just below.
        if (satir == 37 || satir == 49)
            continue;
        EXPECT_EQ(t.cell(satir, KolAlanAdi), q(kBeklenen[satir - 1].baslik)) << satir;
    }
    EXPECT_EQ(t.cell(37, KolAlanAdi), QStringLiteral("Oda Başkan Ünvanı"));
    EXPECT_EQ(t.cell(49, KolAlanAdi), QStringLiteral("Sabit Yazılabilecek Bilgi 10 (*)"));
    // Row 12's edited slot survives the default load, and row 13 keeps its catalogue slot.
    EXPECT_EQ(t.cell(12, KolSiraNo), QStringLiteral("99"));
    EXPECT_EQ(t.cell(13, KolSiraNo), QStringLiteral("13"));

    // A new table shows the catalogue captions again.
    t.reset();
    // reset restores the catalogue captions and slot numbers, so row 12's slot returns to 12.
    EXPECT_EQ(t.cell(37, KolAlanAdi), QStringLiteral("Oda Başkan Unvanı"));
    EXPECT_EQ(t.cell(49, KolAlanAdi), QStringLiteral("Sabit Yazılabilecek Bilgi 10"));
    EXPECT_EQ(t.cell(12, KolSiraNo), QStringLiteral("12"));
}

TEST(VarsayilanYerlesim, StarNote)
{
    // The note that the "(*)" on row 49's default caption refers to; the row title inside it is
    // wrapped in plain double quote characters.
    EXPECT_EQ(yildizNotu(),
        QStringLiteral("(*) Mesleki Teknik Eğitim yönetmeliğinin 128.maddesine göre KALFALIK ve USTALIK "
                       "ünvanının kullanılmadığı meslek dalları için ")
            + QLatin1Char('"') + QStringLiteral("Sabit Yazılabilecek Bilgi Satırı 10") + QLatin1Char('"')
            + QStringLiteral(" yazılı satırı kullanabilirsiniz."));
}
