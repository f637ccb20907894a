#pragma once

#include "store/layout_database.h"
#include "store/layout_table.h"

#include <QString>

#include <array>
#include <memory>

namespace belgebas {

// The entries of the editor's paper-size list, in list order.
struct KagitBoyu {
    int kod;
    const char16_t *ad;
};
const std::array<KagitBoyu, 3> &kagitBoyutlari();

// The paper-size rule: A4 and A3 set their standard height and width and lock both boxes,
// the user-defined size unlocks them, any other code locks them with their values.
void Sayfa_Boyu_Ayarla(SayfaAyarlari &sayfa, int kod);

// What the layout editor shows after loading a form type.
struct EditorYuklemesi {
    QString formTuruKodu = QStringLiteral("L"); // Form_Turu_Kodu
    QString formTuruAciklama; // Lbl_Form_Turu
    std::unique_ptr<LayoutTable> tablo; // L numbering for code "L", else D/W
    SayfaAyarlari sayfa;
    int kayitliSatir = 0; // stored layout rows of the form type
    bool varsayilanUygulandi = false; // an incomplete L layout was replaced by the default
    bool tamam = true; // false when a step failed; the others still ran
    QString hata;
};

// The editor's load. Page settings start from `baslangic` (the controls as the window
// opens them); settings that are absent or out of range leave them as they were.
EditorYuklemesi Parametreleri_Oku(
    SqliteDatabase &db, int formNo, const SayfaAyarlari &baslangic = SayfaAyarlari());

// What a printing window holds after loading a form type: always the L numbering, never the
// default layout.
struct BaskiYuklemesi {
    std::unique_ptr<LayoutTable> tablo;
    SayfaAyarlari sayfa;
    bool tamam = true;
    QString hata;
};

BaskiYuklemesi Form_Parametrelerini_Yukle(
    SqliteDatabase &db, int formNo, const SayfaAyarlari &baslangic = SayfaAyarlari());

// Writes the page settings and the 49 rows of the table for the form type, all or nothing:
// on failure the stored layout is exactly as it was before.
bool Parametreleri_Kaydet(SqliteDatabase &db, int formNo, const LayoutTable &tablo,
    const SayfaAyarlari &sayfa, VeritabaniHatasi *hata = nullptr);

// The message box shown when a save fails: its title and its text.
QString kaydetmeHatasiBasligi();
QString kaydetmeHatasiMetni(const VeritabaniHatasi &hata);

} // namespace belgebas
