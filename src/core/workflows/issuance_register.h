#pragma once

#include "common/certificate_record.h"
#include "common/result.h"
#include "render/certificate_page.h"
#include "store/sqlite_database.h"
#include "workflows/output_target.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace belgebas {

// The issuance register (table BasimKaydi of the layout database): one record per certificate
// handed to a printer, and to a file when the user asks for that.
struct BasimKaydi {
    qint64 id = 0;
    QDateTime zaman; // local time
    int formNo = 0;
    QString ogrenciNo;
    QString adi;
    QString soyadi;
    QString belgeNo;
    QString belgeTarihi;
    QString meslek; // Ana_Meslek_Dali
    QString dal; // Sanati
    QString cikti; // "Yazıcı", "PDF", "Word", "Excel", "PNG"
    QString yer; // the printer's name (empty: the default printer) or the file
    bool yenidenBasim = false;
    bool bozuk = false;
    QString bozukNedeni;
};

// The record a certificate row of the array makes (no id, time or flags).
BasimKaydi kayitSatirdan(const Ogrenci_Verisi &satir, int formNo);

// "Yazıcı", "PDF", ... for the output kind.
QString ciktiAdi(CiktiTuru tur);

// Register records are written at "yyyy-MM-ddTHH:mm:ss"; shown as "12.12.2026 14:05".
QString kayitZamaniMetni(const QDateTime &zaman);

// What the list shows. Empty fields do not filter.
struct KayitSuzgeci {
    QDate baslangic;
    QDate bitis;
    QString meslek; // part of the trade (either column), any letter case
    QString ogrenci; // part of the number, the name or the surname, any letter case
    QString ogrenciNo; // exactly this number
    std::optional<int> formNo;
    bool yalnizYeniden = false;
};

// Opens the register of the data folder: the layout database file, which must exist (the windows
// and the CLI prepare it first); the table is made when an older file lacks it.
Sonuc kayitDefteriAc(const QString &veriKlasoru, SqliteDatabase &db);

// Records matching the filter, oldest first.
Sonuclu<std::vector<BasimKaydi>> kayitlariOku(SqliteDatabase &db, const KayitSuzgeci &suzgec = {});

// Marks a record as a spoiled form with its reason ("Bozuk basım"); the reason is required.
Sonuc bozukIsaretle(SqliteDatabase &db, qint64 id, const QString &neden);

// The records as an Excel workbook, written under a temporary name beside the file and put in
// place at the end; a failure leaves no file.
Sonuc kayitlariXlsxYaz(const std::vector<BasimKaydi> &kayitlar, const QString &yol);

// The column titles of the list and of the export, in order.
const QStringList &kayitBasliklari();
// The text of one column of a record as the list and the export show it.
QString kayitHucresi(const BasimKaydi &k, int kolon);

// A certificate of the run whose student already has a good (not spoiled) record for the same
// form type.
struct OncekiBasim {
    int satir = 0; // of the array, from 1
    QString ogrenciNo;
    QString adi;
    QString soyadi;
    QDateTime sonZaman; // the last print
};

// The rows of the array among `satirlar` (empty: 1..Ogrenci_Sayisi) that were printed before on
// this form type. A student is known by number; without a number, by name and surname.
Sonuclu<std::vector<OncekiBasim>> oncekiBasimlar(
    SqliteDatabase &db, int formNo, const Ogrenci_Veri_Dizisi &dizi, const std::vector<int> &satirlar = {});
Sonuclu<std::vector<OncekiBasim>> oncekiBasimlar(
    const QString &veriKlasoru, int formNo, const Ogrenci_Veri_Dizisi &dizi, const std::vector<int> &satirlar = {});

// What the register says of them: one student, "… için bu belge 12.12.2026 14:05'te basıldı.";
// several, how many of the run and the first ten with their last print.
QString yenidenBasimMetni(const std::vector<OncekiBasim> &oncekiler, int basilacak);
// The same with the question whether to print them again (asked once for a whole run).
QString yenidenBasimSorusu(const std::vector<OncekiBasim> &oncekiler, int basilacak);

// Whether files (PDF, Word, Excel, PNG) are recorded too; printers always are. Kept in
// BasimKaydi.ini of the data folder.
bool dosyalarKaydedilir(const QString &veriKlasoru);
bool dosyalarKaydedilsin(const QString &veriKlasoru, bool evet, QString *hata = nullptr);

// How a run is recorded: the form type, the output, and the array row of each page handed over
// (sira counts the pages from 0; a null pointer records nothing for that page).
struct KayitBilgisi {
    QString veriKlasoru;
    int formNo = 0;
    CiktiTuru tur = CiktiTuru::Yazici;
    QString yer;
    std::function<const Ogrenci_Verisi *(int sira)> satir;
};

// Wraps an output so that every page it takes is recorded in the register, in one transaction
// that is committed once the output has been finished (the job handed to the print system) and
// rolled back when it is aborted or the program dies, so the register never holds a page that
// was not handed over. Null with a message when the register cannot be opened: a run that
// cannot be recorded does not start. Made, used and dropped on one thread.
std::unique_ptr<PageSink> kayitliCikti(std::unique_ptr<PageSink> ic, KayitBilgisi bilgi, QString *hata = nullptr);

} // namespace belgebas
