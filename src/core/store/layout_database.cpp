/*
 * Creates and upgrades the SQLite file that holds form types, per-form page settings and per-slot
 * layout rows. A new file is built under a temporary name in the target folder. Inside one
 * transaction it gets the kTablolar tables, each column guarded by a CHECK that follows its
 * declared type's range, then 20 form types, 20 page rows and 20 × 39 layout rows. The file is
 * then renamed into place. An existing file is first checked for readability, integrity and the
 * three tables; then missing columns are added through Alan_Ekle and their Nulls are filled.
 * veritabaniHazirla chooses between the two paths by whether the file exists.
 */
#include "store/layout_database.h"

#include "common/data_folder.h"
#include "common/os_error.h"
#include "store/extra_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <sqlite3.h>

namespace belgebas {

// ---- Schema ---------------------------------------------------------------------------------

namespace {

// One schema column: its name, its type and a length that only Text uses; the numeric columns
// carry 0.
struct Sutun {
    const char *ad;
    JetTuru tur;
    int boyut;
};

// A table name with its columns; tabloOlusturma emits the columns in this order.
struct Tablo {
    const char *ad;
    std::initializer_list<Sutun> sutunlar;
};

// The three tables a new file gets, and also the ones dosyaSaglam demands in an existing file.
// Every column is nullable, because each CHECK starts with IS NULL.
const Tablo kTablolar[] = {
    { "Form_Turleri",
        {
            { "Form_Turu_Sira_No", JetTuru::Byte, 0 },
            { "Form_Turu_Secili", JetTuru::Text, 1 },
            { "Form_Turu_Aciklama", JetTuru::Text, 15 },
            { "Form_Turu_Sabit_Dosya", JetTuru::Text, 255 },
            { "Form_Turu_Ogrenci_Dosya", JetTuru::Text, 255 },
            { "Form_Turu_D_W", JetTuru::Text, 1 },
        } },
    { "Form_Bilgileri",
        {
            { "Form_Sira_No", JetTuru::Byte, 0 },
            { "Form_Yukseklik", JetTuru::Integer, 0 },
            { "Form_Genislik", JetTuru::Integer, 0 },
            { "Form_Yazim_Yonu", JetTuru::Text, 1 },
            { "Form_Ustten", JetTuru::Integer, 0 },
            { "Form_Soldan", JetTuru::Integer, 0 },
            { "Form_SayfaBoyu", JetTuru::Integer, 0 },
        } },
    { "Diploma_Bilgileri",
        {
            { "Diploma_Form_Sira_No", JetTuru::Byte, 0 },
            { "Diploma_Sira_No", JetTuru::Integer, 0 },
            { "Diploma_Var_Yok", JetTuru::Text, 1 },
            { "Diploma_Soldan_Bosluk", JetTuru::Integer, 0 },
            { "Diploma_Ustten_Bosluk", JetTuru::Integer, 0 },
            { "Diploma_Font_Adi", JetTuru::Text, 60 },
            { "Diploma_Font_Boyu", JetTuru::Integer, 0 },
            { "Diploma_Koyu_Yazi", JetTuru::Text, 1 },
            { "Diploma_Italik_Yazi", JetTuru::Text, 1 },
            { "Diploma_Sabit_Deger", JetTuru::Text, 60 },
            { "Diploma_Renk", JetTuru::Long, 0 },
            { "Diploma_Genislik", JetTuru::Integer, 0 },
            { "Diploma_Yukseklik", JetTuru::Integer, 0 },
        } },
};

// Names reach SQL by string pasting, so only 1 to 64 ASCII letters, digits and underscores pass. A
// name with a space, a quote or a dot is refused.
bool gecerliAd(const QString &ad)
{
    if (ad.isEmpty() || ad.size() > 64)
        return false;
    for (QChar c : ad)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return true;
}

// Wraps the name in double quotes without escaping any inner quote. Callers here pass only names
// that gecerliAd accepts or the fixed schema names.
QString tirnakla(const QString &ad)
{
    return u'"' + ad + u'"';
}

// One column with a CHECK named after it, so a refused value names its column.
QString sutunTanimi(const QString &ad, JetTuru tur, int boyut, bool bosOlabilir)
{
    const QString q = tirnakla(ad);
    // Example for Byte: "X" TINYINT CONSTRAINT "X" CHECK ("X" IS NULL OR (typeof("X") = 'integer'
    // AND "X" BETWEEN 0 AND 255)). A value of 256 or 3.5 then fails the write.
    auto tamSayi = [&](const char *tip, qint64 alt, qint64 ust) {
        return QStringLiteral(
            "%1 %2 CONSTRAINT %1 CHECK (%1 IS NULL OR (typeof(%1) = 'integer' AND %1 BETWEEN %3 AND %4))")
            .arg(q, QString::fromLatin1(tip))
            .arg(alt)
            .arg(ust);
    };
    switch (tur) {
    case JetTuru::Byte:
        return tamSayi("TINYINT", 0, 255);
    case JetTuru::Integer:
        return tamSayi("SMALLINT", -32768, 32767);
    case JetTuru::Long:
        return tamSayi("INTEGER", -2147483648LL, 2147483647LL);
    // Text and Memo share the typeof test. Memo gets plain TEXT with no length bound.
    case JetTuru::Text:
    case JetTuru::Memo: {
        QString kosul = QStringLiteral("typeof(%1) = 'text'").arg(q);
        QString tip = QStringLiteral("TEXT");
        if (tur == JetTuru::Text) {
            // A size of 0, a negative size or one above 255 falls back to 255. Size 15 yields
            // TEXT(15) with length("X") <= 15, and size 300 yields TEXT(255).
            const int n = boyut > 0 && boyut <= 255 ? boyut : 255;
            tip = QStringLiteral("TEXT(%1)").arg(n);
            kosul += QStringLiteral(" AND length(%1) <= %2").arg(q).arg(n);
        }
        // Empty strings are refused only when bosOlabilir is false. NULL still passes through the
        // outer IS NULL.
        if (!bosOlabilir)
            kosul += QStringLiteral(" AND length(%1) > 0").arg(q);
        return QStringLiteral("%1 %2 CONSTRAINT %1 CHECK (%1 IS NULL OR (%3))").arg(q, tip, kosul);
    }
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

// Every column is built with bosOlabilir true, so the schema's Text columns accept empty strings.
QString tabloOlusturma(const Tablo &t)
{
    QStringList sutunlar;
    for (const Sutun &s : t.sutunlar)
        sutunlar << sutunTanimi(QString::fromLatin1(s.ad), s.tur, s.boyut, true);
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
        .arg(tirnakla(QString::fromLatin1(t.ad)), sutunlar.join(QStringLiteral(",\n  ")));
}

// Slot, printed, left, top, constant of the rows a new file holds for slots 1 to 39.
struct IlkSatir {
    int slot;
    const char16_t *varYok;
    int soldan;
    int ustten;
    const char16_t *sabit;
};

// One entry for each slot from 1 to 39, in order. ilkSatirlariYaz writes these 39 rows for each of
// the 20 forms, 780 rows in all. Only slots 25 and 26 carry a constant.
constexpr IlkSatir kIlkSatirlar[] = {
    { 1, u"1", 70, 87, u"" },
    { 2, u"0", 0, 0, u"" },
    { 3, u"0", 0, 0, u"" },
    { 4, u"1", 161, 99, u"" },
    { 5, u"1", 186, 99, u"" },
    { 6, u"1", 217, 99, u"" },
    { 7, u"1", 217, 109, u"" },
    { 8, u"0", 0, 0, u"" },
    { 9, u"1", 161, 109, u"" },
    { 10, u"1", 217, 120, u"" },
    { 11, u"1", 70, 97, u"" },
    { 12, u"1", 70, 107, u"" },
    { 13, u"1", 93, 117, u"" },
    { 14, u"0", 0, 0, u"" },
    { 15, u"0", 0, 0, u"" },
    { 16, u"1", 161, 131, u"" },
    { 17, u"1", 161, 89, u"" },
    { 18, u"1", 93, 127, u"" },
    { 19, u"0", 0, 0, u"" },
    { 20, u"0", 0, 0, u"" },
    { 21, u"1", 45, 142, u"" },
    { 22, u"1", 145, 142, u"" },
    { 23, u"0", 0, 0, u"" },
    { 24, u"0", 0, 0, u"" },
    { 25, u"1", 124, 142, u"-----" },
    { 26, u"1", 134, 142, u"-----" },
    { 27, u"0", 0, 0, u"" },
    { 28, u"1", 149, 151, u"" },
    { 29, u"1", 156, 151, u"" },
    { 30, u"0", 0, 0, u"" },
    { 31, u"1", 163, 151, u"" },
    { 32, u"1", 221, 170, u"" },
    { 33, u"1", 61, 170, u"" },
    { 34, u"0", 0, 0, u"" },
    { 35, u"0", 0, 0, u"" },
    { 36, u"0", 0, 0, u"" },
    { 37, u"0", 0, 0, u"" },
    { 38, u"0", 0, 0, u"" },
    { 39, u"1", 161, 120, u"" },
};

// The number of form types and page rows a new file gets; it is also the outer loop count for
// layout rows.
constexpr int kFormSayisi = 20;

// Three prepared statements are reused through reset and bind. The function runs inside
// yeniDosyayiKur's transaction and stops at the first failing insert, with the details in hata.
bool ilkSatirlariYaz(SqliteDatabase &db, VeritabaniHatasi *hata)
{
    SqliteStatement tur;
    if (!tur.prepare(db,
            QStringLiteral("INSERT INTO Form_Turleri (Form_Turu_Sira_No, Form_Turu_Secili, "
                           "Form_Turu_Aciklama, Form_Turu_Sabit_Dosya, Form_Turu_Ogrenci_Dosya, "
                           "Form_Turu_D_W) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
            hata))
        return false;
    for (int i = 1; i <= kFormSayisi; ++i) {
        tur.reset();
        tur.bind(1, i);
        // Only form 1 is marked selected and given the two file paths. Forms 2 to 20 get empty
        // QStrings for both paths.
        tur.bind(2, i == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        tur.bind(3, QStringLiteral("Form %1").arg(i));
        tur.bind(4, i == 1 ? QStringLiteral("C:\\Program Files\\tarvi\\LORAK\\Data\\Sabit.mdb") : QString());
        tur.bind(5, i == 1 ? QStringLiteral("C:\\Program Files\\tarvi\\LORAK\\Data\\Kalfa.mdb") : QString());
        // Every form type gets the code "L", which Parametreleri_Oku reads as L numbering.
        tur.bind(6, QStringLiteral("L"));
        if (!tur.run(hata))
            return false;
    }

    SqliteStatement sayfa;
    // Height 297 and width 210 match what Sayfa_Boyu_Ayarla sets for code 9, so a new form's sizes
    // agree with its page-size code.
    if (!sayfa.prepare(db,
            QStringLiteral("INSERT INTO Form_Bilgileri (Form_Sira_No, Form_Yukseklik, Form_Genislik, "
                           "Form_Yazim_Yonu, Form_SayfaBoyu, Form_Ustten, Form_Soldan) "
                           "VALUES (?1, 297, 210, '1', 9, -9, 0)"),
            hata))
        return false;
    for (int i = 1; i <= kFormSayisi; ++i) {
        sayfa.reset();
        sayfa.bind(1, i);
        if (!sayfa.run(hata))
            return false;
    }

    SqliteStatement satir;
    // Colour 0, width 75 and height 10 are literals here. Veritabani_Guncelle fills Nulls with
    // these same three defaults.
    if (!satir.prepare(db,
            QStringLiteral("INSERT INTO Diploma_Bilgileri (Diploma_Form_Sira_No, Diploma_Sira_No, "
                           "Diploma_Var_Yok, Diploma_Soldan_Bosluk, Diploma_Ustten_Bosluk, "
                           "Diploma_Font_Adi, Diploma_Font_Boyu, Diploma_Koyu_Yazi, "
                           "Diploma_Italik_Yazi, Diploma_Sabit_Deger, Diploma_Renk, "
                           "Diploma_Genislik, Diploma_Yukseklik) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, 'Arial Tur', 10, '0', '0', ?6, 0, 75, 10)"),
            hata))
        return false;
    // The outer loop is over forms and the inner loop over slots: form 1 gets slots 1 to 39, then
    // form 2 gets the same, and so on.
    for (int i = 1; i <= kFormSayisi; ++i) {
        for (const IlkSatir &s : kIlkSatirlar) {
            satir.reset();
            satir.bind(1, i);
            satir.bind(2, s.slot);
            satir.bind(3, QString::fromUtf16(s.varYok));
            satir.bind(4, s.soldan);
            satir.bind(5, s.ustten);
            satir.bind(6, QString::fromUtf16(s.sabit));
            if (!satir.run(hata))
                return false;
        }
    }
    return true;
}

// Tables, first rows and extra tables all go into one transaction. Any failure returns before
// commit, and the caller then deletes the temporary file.
bool yeniDosyayiKur(SqliteDatabase &db, VeritabaniHatasi *hata)
{
    SqliteTransaction islem(db);
    if (!islem.begin(hata))
        return false;
    for (const Tablo &t : kTablolar)
        if (!db.exec(tabloOlusturma(t), hata))
            return false;
    if (!ilkSatirlariYaz(db, hata))
        return false;
    QStringList sorunlar;
    // ekTablolariKur reports through a list of messages rather than a VeritabaniHatasi. Its
    // messages are joined with "; " into a single error under SQLITE_ERROR.
    if (!ekTablolariKur(db, &sorunlar)) {
        if (hata)
            *hata = { SQLITE_ERROR, sorunlar.join(QStringLiteral("; ")) };
        return false;
    }
    return islem.commit(hata);
}

// Removes the temporary file and the rollback journal that SQLite may leave beside it. A missing
// file only makes QFile::remove return false, which is ignored.
void geciciyiSil(const QString &yol)
{
    QFile::remove(yol);
    QFile::remove(yol + QStringLiteral("-journal"));
}

// Var means the column is present. Yok means the table is readable and lacks the column. Okunamadi
// covers anything that prevents a certain answer, a missing table included.
enum class AlanDurumu { Var, Yok, Okunamadi };

// Both the table match and the column match ignore case, as SQLite identifiers do.
AlanDurumu alanDurumu(SqliteDatabase &db, const QString &tablo, const QString &alan)
{
    SqliteStatement tabloVar;
    if (!tabloVar.prepare(db,
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                           "COLLATE NOCASE")))
        return AlanDurumu::Okunamadi;
    tabloVar.bind(1, tablo);
    // When no row comes back, the table does not exist. That case is reported as Okunamadi, so
    // Alan_Ekle returns false instead of altering a missing table.
    if (tabloVar.step() != SqliteStatement::Adim::Satir)
        return AlanDurumu::Okunamadi;

    SqliteStatement sutunlar;
    if (!sutunlar.prepare(db, QStringLiteral("SELECT name FROM pragma_table_info(?1)")))
        return AlanDurumu::Okunamadi;
    sutunlar.bind(1, tablo);
    bool bulundu = false;
    bool herhangi = false;
    for (;;) {
        const auto adim = sutunlar.step();
        if (adim == SqliteStatement::Adim::Hata)
            return AlanDurumu::Okunamadi;
        if (adim == SqliteStatement::Adim::Bitti)
            break;
        herhangi = true;
        if (sutunlar.value(0).toString().compare(alan, Qt::CaseInsensitive) == 0)
            bulundu = true;
    }
    // A table whose columns cannot be listed is not one whose column is merely missing.
    if (!herhangi)
        return AlanDurumu::Okunamadi;
    return bulundu ? AlanDurumu::Var : AlanDurumu::Yok;
}

// Fills the Nulls of a column; writes only when there is one, so a current file stays as it is.
bool boslariDoldur(
    SqliteDatabase &db, const QString &tablo, const QString &alan, qint64 deger, VeritabaniHatasi *hata)
{
    // The EXISTS probe yields 0 or 1. With 0 the function returns true and runs no UPDATE.
    SqliteStatement var;
    if (!var.prepare(db,
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 IS NULL)")
                .arg(tirnakla(tablo), tirnakla(alan)),
            hata))
        return false;
    // Any result other than a row counts as failure; on an error, step has already filled hata.
    if (var.step(hata) != SqliteStatement::Adim::Satir)
        return false;
    if (var.value(0).toLongLong() == 0)
        return true;
    SqliteStatement guncelle;
    if (!guncelle.prepare(db,
            QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %2 IS NULL").arg(tirnakla(tablo), tirnakla(alan)),
            hata))
        return false;
    // deger is bound as an integer, so the column's CHECK accepts it only within the type's range.
    guncelle.bind(1, deger);
    return guncelle.run(hata);
}

// A readable SQLite file with the three tables; anything else is not ours to change.
bool dosyaSaglam(SqliteDatabase &db, QString *hata)
{
    // h keeps the error of whichever phase failed, and its numara decides which message is built.
    VeritabaniHatasi h;
    SqliteStatement tablolar;
    QStringList bulunan;
    if (tablolar.prepare(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), &h)) {
        for (;;) {
            const auto adim = tablolar.step(&h);
            if (adim == SqliteStatement::Adim::Satir) {
                bulunan << tablolar.value(0).toString();
                continue;
            }
            if (adim == SqliteStatement::Adim::Bitti)
                h = {};
            break;
        }
    }
    if (h.numara != 0) {
        if (hata)
            *hata = QStringLiteral("Belge veritabanı okunamadı (%1): %2 (Hata %3)")
                        .arg(db.path(), h.aciklama)
                        .arg(h.numara);
        return false;
    }

    SqliteStatement denetim;
    QString sonuc;
    if (denetim.prepare(db, QStringLiteral("PRAGMA quick_check"), &h)
        && denetim.step(&h) == SqliteStatement::Adim::Satir)
        sonuc = denetim.value(0).toString();
    // quick_check returns the single row "ok" for a sound file. Any other first row, or a failed
    // prepare or step, leaves sonuc different from "ok". The message shows the query error when
    // there is one, and otherwise a generic failed-check text.
    if (sonuc != u"ok") {
        if (hata)
            *hata = QStringLiteral("Belge veritabanı bozuk (%1): %2")
                        .arg(db.path(), h.numara ? h.aciklama : QStringLiteral("bütünlük denetimi geçmedi."));
        return false;
    }

    QStringList eksik;
    // Each schema table is looked up case-insensitively among the listed names. All missing tables
    // are reported together, for example "Form_Bilgileri, Diploma_Bilgileri".
    for (const Tablo &t : kTablolar) {
        const QString ad = QString::fromLatin1(t.ad);
        bool var = false;
        for (const QString &b : std::as_const(bulunan))
            var = var || b.compare(ad, Qt::CaseInsensitive) == 0;
        if (!var)
            eksik << ad;
    }
    if (!eksik.isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Belge veritabanında gerekli tablolar yok (%1): %2")
                        .arg(db.path(), eksik.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

} // namespace

// ---- Operations -----------------------------------------------------------------------------

QString layoutDatabasePath(const QString &dataDir)
{
    // The file name is fixed; only the folder varies.
    return QDir(dataDir).filePath(QStringLiteral("DIPLOMA2.sqlite"));
}

bool Veritabani_Olustur(const QString &path, QString *hata)
{
    // Sets the message when one is asked for and returns false, so each failure is a single
    // return.
    auto hataVer = [&](const QString &metin) {
        if (hata)
            *hata = metin;
        return false;
    };
    const QFileInfo hedef(path);
    // isSymLink also catches a link whose target is missing, which exists() reports as absent.
    if (hedef.exists() || hedef.isSymLink())
        return hataVer(QStringLiteral("Belge veritabanı zaten var; üzerine yazılmadı: %1").arg(path));
    const QDir klasor = hedef.absoluteDir();
    if (!klasor.exists())
        return hataVer(QStringLiteral("Belge veritabanının klasörü bulunamadı: %1").arg(klasor.path()));

    // The new file is built beside its final place, so the rename at the end stays atomic.
    QString gecici;
    {
        // The leading dot and the XXXXXX template give a hidden name in the same folder;
        // QTemporaryFile replaces the X's with a unique suffix.
        QTemporaryFile dosya(
            klasor.filePath(QStringLiteral(".") + hedef.fileName() + QStringLiteral(".XXXXXX")));
        // Auto-removal is off so that the file outlives the QTemporaryFile. The end of the block
        // closes the handle before SQLite opens the path.
        dosya.setAutoRemove(false);
        if (!dosya.open())
            return hataVer(QStringLiteral("Belge veritabanı oluşturulamadı (%1): %2")
                               .arg(path, dosyaHatasi(dosya, DosyaIslemi::Yazma)));
        gecici = dosya.fileName();
    }
    // Owner gets read and write, group and others read only. The result of setPermissions is not
    // checked.
    QFile::setPermissions(gecici,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup
            | QFile::ReadOther);

    VeritabaniHatasi h;
    bool tamam = false;
    {
        // The connection lives only inside this block, so it is closed before the rename or the
        // delete.
        SqliteDatabase db;
        tamam = db.create(gecici, &h) && yeniDosyayiKur(db, &h);
    }
    if (!tamam) {
        geciciyiSil(gecici);
        return hataVer(QStringLiteral("Belge veritabanı oluşturulamadı (%1): %2 (Hata %3)")
                           .arg(path, h.aciklama)
                           .arg(h.numara));
    }
    // Never replaces a file that appeared meanwhile.
    if (!QFile::rename(gecici, path)) {
        // A failed rename deletes the finished temporary file too, which leaves the folder as it
        // was.
        geciciyiSil(gecici);
        return hataVer(QStringLiteral("Belge veritabanı yerine konamadı: %1").arg(path));
    }
    return true;
}

// Returns false without touching the file when the database is closed or either name fails
// gecerliAd.
bool Alan_Ekle(SqliteDatabase &db, const QString &table, const QString &column, JetTuru type, int size,
    bool allowZeroLength)
{
    if (!db.isOpen() || !gecerliAd(table) || !gecerliAd(column))
        return false;
    // An existing column counts as success, even when its type or CHECK differs from the one
    // requested.
    switch (alanDurumu(db, table, column)) {
    case AlanDurumu::Var:
        return true;
    case AlanDurumu::Okunamadi:
        return false;
    case AlanDurumu::Yok:
        break;
    }
    // Numeric columns ignore allowZeroLength, since their CHECK has no length test.
    const bool bosOlabilir = (type == JetTuru::Text || type == JetTuru::Memo) ? allowZeroLength : true;
    // The new column is appended to the table. Existing rows hold Null in it, and its CHECK
    // accepts Null.
    return db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                       .arg(tirnakla(table), sutunTanimi(column, type, size, bosOlabilir)));
}

bool Veritabani_Guncelle(const QString &path, QString *hata)
{
    SqliteDatabase db;
    VeritabaniHatasi h;
    if (!db.open(path, SqliteDatabase::Kip::OkuYaz, &h)) {
        if (hata)
            *hata = QStringLiteral("Belge veritabanı açılamadı (%1): %2 (Hata %3)")
                         .arg(path, h.aciklama)
                         .arg(h.numara);
        return false;
    }
    // A file that fails the checks returns here before any change, and dosyaSaglam has already
    // written the message.
    if (!dosyaSaglam(db, hata))
        return false;

    // Each step stands alone: a failing one is noted and the next runs.
    QStringList sorunlar;
    auto doldur = [&](const QString &tablo, const QString &alan, qint64 deger) {
        VeritabaniHatasi dh;
        if (!boslariDoldur(db, tablo, alan, deger, &dh))
            sorunlar << QStringLiteral("%1.%2 doldurulamadı: %3").arg(tablo, alan, dh.aciklama);
    };
    const QString formBilgileri = QStringLiteral("Form_Bilgileri");
    const QString diplomaBilgileri = QStringLiteral("Diploma_Bilgileri");
    // Size 1 has no effect on Integer and Long columns. The three layout-row columns are handled
    // only once the page-size column exists.
    if (Alan_Ekle(db, formBilgileri, QStringLiteral("Form_SayfaBoyu"), JetTuru::Integer, 1, true)) {
        doldur(formBilgileri, QStringLiteral("Form_SayfaBoyu"), 9);
        // These fill values match the literals a new file gets: colour 0, width 75, height 10.
        const struct {
            const char *ad;
            JetTuru tur;
            qint64 deger;
        } diplomaAlanlari[] = {
            { "Diploma_Renk", JetTuru::Long, 0 },
            { "Diploma_Genislik", JetTuru::Integer, 75 },
            { "Diploma_Yukseklik", JetTuru::Integer, 10 },
        };
        for (const auto &a : diplomaAlanlari) {
            const QString alan = QString::fromLatin1(a.ad);
            if (Alan_Ekle(db, diplomaBilgileri, alan, a.tur, 1, true))
                doldur(diplomaBilgileri, alan, a.deger);
            else
                sorunlar << QStringLiteral("%1.%2 alanı eklenemedi: %3")
                                .arg(diplomaBilgileri, alan, db.lastError().aciklama);
        }
    } else {
        // The page-size check decides the whole run: the layout-row columns are not looked at.
        sorunlar << QStringLiteral("%1.Form_SayfaBoyu alanı denetlenemedi ya da eklenemedi: %2")
                        .arg(formBilgileri, db.lastError().aciklama);
    }
    // Its return value is not used. Its problems land in sorunlar and decide the result together
    // with the others.
    ekTablolariKur(db, &sorunlar);
    // Nothing is rolled back here: columns added and Nulls filled before a later failure stay in
    // the file.
    if (!sorunlar.isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Belge veritabanı güncellenemedi (%1): %2")
                         .arg(path, sorunlar.join(QStringLiteral("; ")));
        return false;
    }
    return true;
}

Hazirlik veritabaniHazirla(const QString &dataDir, QString *hata)
{
    // The folder is prepared first, so Veritabani_Olustur finds its parent directory.
    if (!veriKlasoruHazirla(dataDir, hata))
        return Hazirlik::Hata;
    const QString yol = layoutDatabasePath(dataDir);
    const QFileInfo bilgi(yol);
    if (bilgi.exists() || bilgi.isSymLink()) {
        // isFile follows symlinks, so a link to a regular file is upgraded, while a directory or a
        // dangling link is refused.
        if (!bilgi.isFile()) {
            if (hata)
                *hata = QStringLiteral("Belge veritabanı bir dosya değil: %1").arg(yol);
            return Hazirlik::Hata;
        }
        return Veritabani_Guncelle(yol, hata) ? Hazirlik::Guncellendi : Hazirlik::Hata;
    }
    return Veritabani_Olustur(yol, hata) ? Hazirlik::Olusturuldu : Hazirlik::Hata;
}

} // namespace belgebas
