/*
 * Reads and writes rows of the Form_Turleri table in the layout SQLite database. Both readers
 * start from the same column list, kSecim, and satirdan maps its columns by position. A write
 * first counts the rows with the number, then updates them or inserts a new row. Every function
 * reports a database failure through the optional hata text.
 */
#include "store/form_types.h"

#include "common/values.h"

namespace belgebas {
namespace {

// The column order here must match the indexes 0 to 5 in satirdan.
const QString kSecim = QStringLiteral(
    "SELECT Form_Turu_Sira_No, Form_Turu_Secili, Form_Turu_Aciklama, Form_Turu_Sabit_Dosya, "
    "Form_Turu_Ogrenci_Dosya, Form_Turu_D_W FROM Form_Turleri");

FormTuru satirdan(const SqliteStatement &s)
{
    FormTuru t;
    // The number goes through N_TVAL before the cast to int.
    t.no = static_cast<int>(N_TVAL(s.value(0)));
    t.secili = Bos_Deger(s.value(1));
    t.aciklama = Bos_Deger(s.value(2));
    t.sabitDosya = Bos_Deger(s.value(3));
    t.ogrenciDosya = Bos_Deger(s.value(4));
    t.kod = Bos_Deger(s.value(5));
    return t;
}

void hataYaz(QString *hata, const VeritabaniHatasi &h)
{
    if (hata)
        *hata = h.aciklama;
}

} // namespace

std::optional<FormTuru> formTuruOku(SqliteDatabase &db, int no, QString *hata)
{
    SqliteStatement s;
    VeritabaniHatasi h;
    // ORDER BY rowid means that, when several rows share a number, the earliest stored one is
    // returned.
    if (!s.prepare(db, kSecim + QStringLiteral(" WHERE Form_Turu_Sira_No = ? ORDER BY rowid"), &h)) {
        hataYaz(hata, h);
        return std::nullopt;
    }
    s.bind(1, no);
    // Only the first step is taken; any later rows with the same number are ignored.
    switch (s.step(&h)) {
    case SqliteStatement::Adim::Satir:
        return satirdan(s);
    case SqliteStatement::Adim::Hata:
        hataYaz(hata, h);
        break;
    // No row gives nullopt with hata untouched; a step error gives nullopt with hata set.
    case SqliteStatement::Adim::Bitti:
        break;
    }
    return std::nullopt;
}

std::vector<FormTuru> formTurleriOku(SqliteDatabase &db, QString *hata)
{
    std::vector<FormTuru> sonuc;
    SqliteStatement s;
    VeritabaniHatasi h;
    // Rows with the same number keep their stored order.
    if (!s.prepare(db, kSecim + QStringLiteral(" ORDER BY Form_Turu_Sira_No, rowid"), &h)) {
        hataYaz(hata, h);
        return sonuc;
    }
    for (;;) {
        const auto adim = s.step(&h);
        if (adim == SqliteStatement::Adim::Satir) {
            sonuc.push_back(satirdan(s));
            continue;
        }
        // A step error ends the loop, keeps the rows already read and sets hata.
        if (adim == SqliteStatement::Adim::Hata)
            hataYaz(hata, h);
        break;
    }
    return sonuc;
}

bool formTuruYaz(SqliteDatabase &db, const FormTuru &tur, QString *hata)
{
    VeritabaniHatasi h;
    SqliteStatement var;
    // The count decides between UPDATE and INSERT.
    if (!var.prepare(db, QStringLiteral("SELECT COUNT(*) FROM Form_Turleri WHERE Form_Turu_Sira_No = ?"), &h)) {
        hataYaz(hata, h);
        return false;
    }
    var.bind(1, tur.no);
    // COUNT(*) always yields one row, so anything else is treated as a failure.
    if (var.step(&h) != SqliteStatement::Adim::Satir) {
        hataYaz(hata, h);
        return false;
    }
    // Any count above 0 takes the UPDATE, which changes every row with that number.
    const bool mevcut = var.value(0).toLongLong() > 0;
    SqliteStatement yaz;
    // The numbered parameters ?1 to ?6 give both statements the same bind order, with the number
    // always last.
    const QString sql = mevcut
        ? QStringLiteral("UPDATE Form_Turleri SET Form_Turu_Secili = ?1, Form_Turu_Aciklama = ?2, "
                         "Form_Turu_Sabit_Dosya = ?3, Form_Turu_Ogrenci_Dosya = ?4, Form_Turu_D_W = ?5 "
                         "WHERE Form_Turu_Sira_No = ?6")
        : QStringLiteral("INSERT INTO Form_Turleri (Form_Turu_Secili, Form_Turu_Aciklama, Form_Turu_Sabit_Dosya, "
                         "Form_Turu_Ogrenci_Dosya, Form_Turu_D_W, Form_Turu_Sira_No) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!yaz.prepare(db, sql, &h)) {
        hataYaz(hata, h);
        return false;
    }
    yaz.bind(1, tur.secili);
    yaz.bind(2, tur.aciklama);
    yaz.bind(3, tur.sabitDosya);
    yaz.bind(4, tur.ogrenciDosya);
    yaz.bind(5, tur.kod);
    yaz.bind(6, tur.no);
    if (!yaz.run(&h)) {
        hataYaz(hata, h);
        return false;
    }
    return true;
}

} // namespace belgebas
