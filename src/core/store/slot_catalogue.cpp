/*
 * Holds the fixed tables behind the 49 rows of the layout grid, where grid row n is index n - 1 in
 * both arrays. The catalogue gives each row its title and its slot number in the L and D/W
 * numberings. LayoutTable::reset reads the catalogue and Parametre_Yukle reads the default layout.
 * Further functions give the default titles, the default font name, the gender constant and a
 * footnote tied to row 49's default title.
 */
#include "store/slot_catalogue.h"

namespace belgebas {

namespace {

// Each entry is title, L slot, D/W slot. L equals the row number. D/W matches up to row 25, then
// puts row 26 at 48, moves rows 27..36 down by one, and gives row 37 no slot (0). Rows 38..49 move
// down by two, ending at 47. Leading spaces in titles are part of the text and indent sub-fields
// under their parent row.
constexpr std::array<SlotSatiri, kSlotSatirSayisi> kKatalog = { {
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
} };

// enabled, left, top, width, height, size, bold, italic, constant
constexpr std::array<VarsayilanSatir, kSlotSatirSayisi> kVarsayilan = { {
    { true, 67, 92, 80, 10, 10, false, false, nullptr }, // 1
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 2
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 3
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 4
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 5
    { true, 67, 85, 80, 10, 10, false, false, nullptr }, // 6
    { true, 182, 118, 80, 10, 10, false, false, nullptr }, // 7
    { true, 182, 125, 80, 10, 10, false, false, nullptr }, // 8
    { true, 243, 133, 21, 10, 10, false, false, nullptr }, // 9
    { true, 67, 99, 80, 10, 10, false, false, nullptr }, // 10
    { true, 87, 105, 80, 10, 10, false, false, nullptr }, // 11
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 12
    { true, 67, 118, 80, 10, 10, false, false, nullptr }, // 13
    { true, 67, 125, 80, 10, 10, false, false, nullptr }, // 14
    { false, 115, 114, 75, 10, 10, false, false, nullptr }, // 15
    { true, 182, 85, 80, 10, 10, false, false, nullptr }, // 16
    { true, 182, 92, 80, 10, 10, false, false, nullptr }, // 17
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 18
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 19
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 20
    { true, 115, 133, 88, 10, 10, false, false, nullptr }, // 21
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 22
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 23
    { true, 67, 112, 75, 10, 10, false, false, u"-----" }, // 24
    { true, 67, 112, 75, 10, 10, false, false, u"-----" }, // 25
    { false, 0, 0, 75, 10, 10, false, false, u"Erkek;Kız" }, // 26
    { true, 182, 112, 80, 10, 10, false, false, nullptr }, // 27
    { true, 182, 105, 80, 10, 10, false, false, nullptr }, // 28
    { true, 240, 142, 80, 10, 10, false, false, nullptr }, // 29
    { false, 236, 146, 75, 10, 10, false, false, nullptr }, // 30
    { false, 247, 146, 75, 10, 10, false, false, nullptr }, // 31
    { false, 262, 146, 75, 10, 10, false, false, nullptr }, // 32
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 33
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 34
    { true, 48, 169, 100, 10, 10, false, false, nullptr }, // 35
    { true, 132, 169, 75, 10, 10, false, false, nullptr }, // 36
    { true, 132, 175, 75, 10, 10, false, false, nullptr }, // 37
    { true, 207, 169, 75, 10, 10, false, false, nullptr }, // 38
    { false, 228, 164, 75, 10, 10, false, false, nullptr }, // 39
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 40
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 41
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 42
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 43
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 44
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 45
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 46
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 47
    { false, 0, 0, 75, 10, 10, false, false, nullptr }, // 48
    { true, 15, 55, 280, 50, 30, true, false, nullptr }, // 49
} };

} // namespace

// Returns a reference to static storage, so it stays valid for the program's lifetime.
const std::array<SlotSatiri, kSlotSatirSayisi> &slotKatalogu()
{
    return kKatalog;
}

// Per row: enabled flag; left, top, width and height in mm; font size; bold; italic; optional
// constant. Only row 49 is bold, with size 30. Constants exist only in rows 24 and 25 (dashes) and
// 26 ("Erkek;Kız"). Parametre_Yukle writes a null constant as an empty cell.
const std::array<VarsayilanSatir, kSlotSatirSayisi> &varsayilanYerlesim()
{
    return kVarsayilan;
}

QString slotBasligi(int satir)
{
    // Rows outside 1..kSlotSatirSayisi give an empty string.
    if (satir < 1 || satir > kSlotSatirSayisi)
        return QString();
    return QString::fromUtf16(kKatalog[satir - 1].baslik);
}

// Differs from the catalogue only in rows 37 (spelled with Ü) and 49 (with the "(*)" mark that
// yildizNotu explains). So after Parametre_Yukle these two row names differ from reset's.
QString varsayilanBaslik(int satir)
{
    if (satir == 37)
        return QStringLiteral("Oda Başkan Ünvanı");
    if (satir == 49)
        return QStringLiteral("Sabit Yazılabilecek Bilgi 10 (*)");
    return slotBasligi(satir);
}

QString varsayilanFontAdi()
{
    return QStringLiteral("Arial Tur");
}

// Matches the constant in row 26 of the defaults. The two texts are kept separately, so a change
// to one must be repeated in the other to keep reset and Parametre_Yukle in agreement.
QString cinsiyetSabitDegeri()
{
    return QStringLiteral("Erkek;Kız");
}

// The footnote for the "(*)" mark that varsayilanBaslik puts on row 49.
QString yildizNotu()
{
    return QStringLiteral(
        "(*) Mesleki Teknik Eğitim yönetmeliğinin 128.maddesine göre KALFALIK ve USTALIK "
        "ünvanının kullanılmadığı meslek dalları için \"Sabit Yazılabilecek Bilgi Satırı 10\""
        " yazılı satırı kullanabilirsiniz.");
}

} // namespace belgebas
