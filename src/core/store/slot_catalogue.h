#pragma once

#include <QString>

#include <array>

namespace belgebas {

// One row of the layout table as it is created: caption and slot in both numberings.
struct SlotSatiri {
    const char16_t *baslik; // leading blanks mark a part of the item above
    int lSlot;
    int dwSlot; // 0 for row 37, whose slot cell is empty in the D/W numbering
};

// Columns 1 and 3 to 12 of one row of the default layout; font "Arial Tur" and colour 0
// are the same for every row.
struct VarsayilanSatir {
    bool varYok;
    int soldan;
    int ustten;
    int genislik;
    int yukseklik;
    int fontBoyu;
    bool koyu;
    bool italik;
    const char16_t *sabitDeger;
};

inline constexpr int kSlotSatirSayisi = 49;

// Rows 1..49 are at index 0..48.
const std::array<SlotSatiri, kSlotSatirSayisi> &slotKatalogu();
const std::array<VarsayilanSatir, kSlotSatirSayisi> &varsayilanYerlesim();

// The caption of a table row (1..49) as a new table shows it; empty outside 1..49.
QString slotBasligi(int satir);
// The caption the default layout writes into a row: rows 37 and 49 differ from the catalogue.
QString varsayilanBaslik(int satir);

QString varsayilanFontAdi(); // "Arial Tur"
QString cinsiyetSabitDegeri(); // "Erkek;Kız", row 26 of a new table
inline constexpr int kCinsiyetSatiri = 26;

// The note under the editor's table that the "(*)" of row 49 refers to.
QString yildizNotu();

} // namespace belgebas
