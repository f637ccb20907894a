#pragma once

#include <QAnyStringView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace belgebas {

// The companion program's .mdb files, read only. Kaynak_Db_Ac copies the tables the program
// reads into an in-memory SQLite snapshot, cached per file, and the callers query it with
// bound parameters. Text columns compare and sort in Turkish order with letter case ignored,
// as Jet does; DateTime columns hold ISO dates (yyyy-MM-dd) and come out of a row as QDate.
//
// Statements the snapshot has indexes for (other forms work, only slower):
//   OgrenciBilgisi   WHERE trim(Ogr_Numarasi) = ?, WHERE Ogr_Gittigi_Belge_Tarihi = ? ...
//   Parametrik_giris WHERE ID = ? AND Ta_Tanim_Grup = ? AND trim(Ta_Tanim_Kod) = ?,
//                    WHERE Ta_Tanim_Grup = ? AND Ta_Tanim_Kod = ?
//   isletme_Bilgisi  WHERE K_Adi = ?

struct KaynakKolonu {
    QString ad;
    bool tarih = false;
};

// One result row, valid only inside the callback that receives it.
class KaynakSatir {
public:
    int kolonSayisi() const { return int(kolonlar_->size()); }
    QString kolonAdi(int kolon) const;
    // Column names are matched without regard to letter case; -1 when there is none.
    int kolonNo(QAnyStringView ad) const;
    // Null, or a missing column, gives an invalid QVariant. Integers come as int (qlonglong
    // beyond 32 bits), text as QString, dates as QDate (QDateTime when a time is stored).
    QVariant deger(int kolon) const;
    QVariant deger(QAnyStringView ad) const { return deger(kolonNo(ad)); }
    // Bos_Deger of the value: Null gives empty text, blanks are trimmed, dates are dd.mm.yyyy.
    QString metin(QAnyStringView ad) const;

private:
    friend class KaynakDb;
    KaynakSatir(sqlite3_stmt *stmt, const std::vector<KaynakKolonu> *kolonlar)
        : stmt_(stmt), kolonlar_(kolonlar)
    {
    }
    sqlite3_stmt *stmt_;
    const std::vector<KaynakKolonu> *kolonlar_;
};

using KaynakSatirIslevi = std::function<void(const KaynakSatir &)>;

// A snapshot; use it from one thread at a time.
class KaynakDb {
public:
    ~KaynakDb();
    KaynakDb(const KaynakDb &) = delete;
    KaynakDb &operator=(const KaynakDb &) = delete;

    // Canonical path of the file the snapshot was read from.
    const QString &dosyaYolu() const { return yol_; }
    // 3 or 4; 5 and above are ACCDB files.
    int jetSurumu() const { return jet_; }

    // Table names as the file spells them.
    QStringList tablolar() const;
    // The file's spelling of a table name, or empty when there is no such table.
    QString tabloAdi(const QString &tablo) const;
    QStringList kolonlar(const QString &tablo) const;
    // True when the table has all the columns; otherwise a Turkish message naming what is missing.
    bool tabloKontrol(const QString &tablo, const QStringList &kolonlar, QString *hata = nullptr) const;

    // Runs one SELECT with params bound in order to its ? marks; each is called for every
    // row. False with a Turkish message when the statement cannot run. Values are always
    // bound: QDate becomes the ISO text the snapshot stores, a null QVariant is Null.
    bool sorgu(const QString &sql, const QVariantList &params, const KaynakSatirIslevi &each,
        QString *hata = nullptr);
    // As sorgu, stopping after the first row; found tells whether there was one.
    bool ilkSatir(const QString &sql, const QVariantList &params, const KaynakSatirIslevi &each,
        bool *found = nullptr, QString *hata = nullptr);

private:
    friend struct KaynakDbYapici;
    struct Ifade;
    KaynakDb(sqlite3 *db, const QString &yol, int jet);
    bool calistir(const QString &sql, const QVariantList &params, const KaynakSatirIslevi &each,
        bool firstOnly, bool *found, QString *hata);

    sqlite3 *db_;
    QString yol_;
    int jet_;
    std::unordered_map<QString, std::unique_ptr<Ifade>> ifadeler_;
};

using KaynakDbPtr = std::shared_ptr<KaynakDb>;

struct KaynakAcmaAyari {
    // Copy every user table, not only SabitBilgiler, OgrenciBilgisi, Parametrik_giris and
    // isletme_Bilgisi.
    bool tumTablolar = false;
    // The file is read by the helper program belgebas-mdbread, so that a damaged file that
    // upsets libmdb cannot take this process down; false reads it here.
    bool ayriSurec = true;
    // How long the helper may take before the file counts as unreadable.
    int zamanAsimiMs = 30000;
};

// Opens the companion database at the trimmed path: a shared read-only snapshot, taken from
// the cache while the file keeps its size and modification time. Nothing is written to the
// file. nullptr with a Turkish message ("... açılamadı: ...") when it cannot be read.
KaynakDbPtr Kaynak_Db_Ac(const QString &path, QString *hata = nullptr);
KaynakDbPtr Kaynak_Db_Ac(const QString &path, const KaynakAcmaAyari &ayar, QString *hata = nullptr);

// Forgets every cached snapshot (handles already given out stay usable).
void kaynakOnbelleginiBosalt();

// Where belgebas-mdbread is; by default beside the program, else in the build tree.
void kaynakOkuyucuYoluKur(const QString &path);
QString kaynakOkuyucuYolu();

// The text form Jet gives a value: Null is empty, a date is dd.mm.yyyy (with HH:mm:ss when
// it has a time), numbers and text as they are. Not trimmed.
QString kaynakMetni(const QVariant &value);

// A date typed as dd.mm.yyyy ("/" or "-" also separate), for binding against a DateTime
// column; an invalid QDate when the text is not one.
QDate kaynakTarihi(const QString &text);

// The password of the companion databases: the key SIFRE of section [KAYNAK] in kaynak.ini in
// the data folder, else the companion program's own. libmdb reads without it; it is kept for
// readers that ask for it and is never shown or logged.
QString kaynakSifresi(const QString &programYolu);

} // namespace belgebas
