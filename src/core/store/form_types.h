#pragma once

#include "store/layout_database.h"

#include <QString>

#include <optional>
#include <vector>

namespace belgebas {

// One row of Form_Turleri, every text through Bos_Deger.
struct FormTuru {
    int no = 0;             // Form_Turu_Sira_No
    QString secili;         // Form_Turu_Secili, "1" for the selected form type
    QString aciklama;       // Form_Turu_Aciklama
    QString sabitDosya;     // Form_Turu_Sabit_Dosya
    QString ogrenciDosya;   // Form_Turu_Ogrenci_Dosya
    QString kod;            // Form_Turu_D_W
};

// The row of one form type; nullopt when there is none (or on error, with *hata set).
std::optional<FormTuru> formTuruOku(SqliteDatabase &db, int no, QString *hata = nullptr);

// Every row, in number order.
std::vector<FormTuru> formTurleriOku(SqliteDatabase &db, QString *hata = nullptr);

// Adds the row when missing, else edits it (every row with that number).
bool formTuruYaz(SqliteDatabase &db, const FormTuru &tur, QString *hata = nullptr);

} // namespace belgebas
