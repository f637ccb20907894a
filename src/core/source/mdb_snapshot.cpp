/*
 * Copies tables of an Access file, read through libmdb, into a SQLite database, turning each
 * column's value into a SQLite type on the way. It also provides the Turkish collation TR and the
 * SQL function tr_tarih through trHarmanlamaKur. mdbOku opens the file, forces its own text
 * conversion, then copies each wanted user table with tabloKopyala inside one transaction, each
 * table under its own savepoint. tabloKopyala creates the table and inserts every fetched row,
 * binding values through degerBagla, which reads fixed-size values straight from libmdb's current
 * page buffer. Dates are stored as yyyy-MM-dd text by jetTarihMetni and shown as dd.MM.yyyy by
 * tr_tarih.
 */
#include "source/mdb_snapshot.h"

#include <QCollator>
#include <QDate>
#include <QFile>
#include <QLocale>

#include <mdbtools.h>
#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <vector>

namespace belgebas {

namespace {

// Deleters so the libmdb handle, the table definition and the prepared statement are released on
// every return path.
struct MdbKapatici {
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};
struct TabloKapatici {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
struct IfadeKapatici {
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using IfadePtr = std::unique_ptr<sqlite3_stmt, IfadeKapatici>;

QString sqliteHatasi(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Runs one statement and discards its rows; any failure gets the same message prefix.
bool calistir(sqlite3 *db, const QString &sql, QString *hata)
{
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    if (hata)
        *hata = QStringLiteral("geçici kopya oluşturulamadı (%1)").arg(sqliteHatasi(db));
    return false;
}

// Quotes an identifier for SQLite by doubling inner double quotes; e.g. Ad"Soyad becomes
// "Ad""Soyad".
QString tirnakla(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// How one column's value travels from the page into SQLite.
enum class Aktarim { Byte, Integer, Long, Float, Double, Money, Date, Bool, Binary, Text, Number, Skip };

// Per-column binding state: for Text, Bool and Number columns libmdb writes formatted text into
// buffer and its length into length on each fetch; other kinds are read from the page.
struct Kolon {
    MdbColumn *col = nullptr;
    Aktarim aktarim = Aktarim::Skip;
    std::vector<char> buffer; // bound text, when libmdb has to format the value
    int length = 0;
    // Cached Text test used by the null decision in tabloKopyala.
    bool text = false;
};

// MDB_COMPLEX is read as a 4-byte integer and replication ids as formatted text.
Aktarim aktarimOf(int type)
{
    switch (type) {
    case MDB_BYTE:
        return Aktarim::Byte;
    case MDB_INT:
        return Aktarim::Integer;
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return Aktarim::Long;
    case MDB_FLOAT:
        return Aktarim::Float;
    case MDB_DOUBLE:
        return Aktarim::Double;
    case MDB_MONEY:
        return Aktarim::Money;
    case MDB_DATETIME:
        return Aktarim::Date;
    case MDB_BOOL:
        return Aktarim::Bool;
    case MDB_BINARY:
        return Aktarim::Binary;
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
        return Aktarim::Text;
    case MDB_NUMERIC:
        return Aktarim::Number;
    default: // OLE objects and unknown kinds are not needed
        return Aktarim::Skip;
    }
}

// Declared SQLite type of the copied column; text columns declare the TR collation that
// trHarmanlamaKur registers.
const char *bildirilenTur(Aktarim aktarim)
{
    switch (aktarim) {
    case Aktarim::Byte:
    case Aktarim::Integer:
    case Aktarim::Long:
    case Aktarim::Bool:
        return "INTEGER";
    case Aktarim::Float:
    case Aktarim::Double:
    case Aktarim::Money:
    case Aktarim::Number:
        return "REAL";
    case Aktarim::Date:
        return kTarihKolonTuru;
    case Aktarim::Text:
        return "TEXT COLLATE TR";
    case Aktarim::Binary:
    case Aktarim::Skip:
        break;
    }
    // Binary and skipped columns fall through to BLOB.
    return "BLOB";
}

// Fixed-size values are read from the page where libmdb found them; a damaged row can point
// anywhere, so the bounds are checked here.
bool sayfadaMi(MdbHandle *mdb, const MdbColumn *col, int size)
{
    // Example: with a 4096-byte page, a 4-byte value starting at 4094 is rejected since 4094 + 4
    // passes the page end; a zero length is rejected too.
    return col->cur_value_len > 0 && col->cur_value_start >= 0 && size <= col->cur_value_len
        && col->cur_value_start + size <= mdb->fmt->pg_size;
}

// Binds one value at the 1-based index. A value that fails its check (off the page, not finite, no
// date text, not a number) is bound as Null instead of failing the row; only a failing bind
// returns false.
bool degerBagla(MdbHandle *mdb, sqlite3_stmt *insert, int index, const Kolon &kolon, bool isNull)
{
    const MdbColumn *col = kolon.col;
    unsigned char *page = mdb->pg_buf;
    const int start = col->cur_value_start;
    if (isNull)
        return sqlite3_bind_null(insert, index) == SQLITE_OK;
    switch (kolon.aktarim) {
    case Aktarim::Byte:
        if (sayfadaMi(mdb, col, 1))
            return sqlite3_bind_int(insert, index, mdb_get_byte(page, start)) == SQLITE_OK;
        break;
    case Aktarim::Integer:
        if (sayfadaMi(mdb, col, 2))
            return sqlite3_bind_int(insert, index, static_cast<qint16>(mdb_get_int16(page, start)))
                == SQLITE_OK;
        break;
    case Aktarim::Long:
        if (sayfadaMi(mdb, col, 4))
            return sqlite3_bind_int(insert, index, static_cast<qint32>(mdb_get_int32(page, start)))
                == SQLITE_OK;
        break;
    case Aktarim::Float:
        if (sayfadaMi(mdb, col, 4))
            return sqlite3_bind_double(insert, index, mdb_get_single(page, start)) == SQLITE_OK;
        break;
    case Aktarim::Double:
        if (sayfadaMi(mdb, col, 8)) {
            const double value = mdb_get_double(page, start);
            // NaN and infinities become Null.
            if (std::isfinite(value))
                return sqlite3_bind_double(insert, index, value) == SQLITE_OK;
        }
        break;
    case Aktarim::Money:
        if (sayfadaMi(mdb, col, 8)) {
            // Money is a signed 64-bit count of ten-thousandths, low half first; e.g. 12345678
            // becomes 1234.5678.
            const quint64 low = static_cast<quint32>(mdb_get_int32(page, start));
            const quint64 high = static_cast<quint32>(mdb_get_int32(page, start + 4));
            const auto scaled = static_cast<qint64>(low | (high << 32));
            return sqlite3_bind_double(insert, index, static_cast<double>(scaled) / 10000.0) == SQLITE_OK;
        }
        break;
    case Aktarim::Date:
        if (sayfadaMi(mdb, col, 8)) {
            // Days outside the Jet range give empty text and so Null.
            const QString text = jetTarihMetni(mdb_get_double(page, start));
            if (!text.isEmpty())
                return sqlite3_bind_text16(
                           insert, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT)
                    == SQLITE_OK;
        }
        break;
    case Aktarim::Bool:
        // Only formatted text starting with '1' is true; a Bool is never Null, since tabloKopyala
        // never marks one.
        return sqlite3_bind_int(insert, index, kolon.length > 0 && kolon.buffer[0] == '1' ? 1 : 0)
            == SQLITE_OK;
    case Aktarim::Binary:
        // The whole stored length must lie on the page.
        if (sayfadaMi(mdb, col, col->cur_value_len))
            return sqlite3_bind_blob(insert, index, page + start, col->cur_value_len, SQLITE_TRANSIENT)
                == SQLITE_OK;
        break;
    case Aktarim::Text:
        // Bound as the UTF-8 bytes libmdb produced; length 0 gives an empty string.
        return sqlite3_bind_text(insert, index, kolon.buffer.data(), kolon.length, SQLITE_TRANSIENT)
            == SQLITE_OK;
    case Aktarim::Number:
        if (kolon.length > 0) {
            bool ok = false;
            // Numeric values are parsed from libmdb's text; text that is no number becomes Null.
            const double value = QByteArray(kolon.buffer.data(), kolon.length).toDouble(&ok);
            if (ok)
                return sqlite3_bind_double(insert, index, value) == SQLITE_OK;
        }
        break;
    case Aktarim::Skip:
        break;
    }
    return sqlite3_bind_null(insert, index) == SQLITE_OK;
}

// libmdb gives a zero length both for Null and for empty text; the row's null mask tells.
void nullMaskesi(MdbTableDef *table, std::vector<char> &isNull)
{
    MdbHandle *mdb = table->entry->mdb;
    // Every column starts as Null, so a row that cannot be found or cracked treats each empty text
    // as Null.
    std::fill(isNull.begin(), isNull.end(), 1);
    int start = 0;
    size_t size = 0;
    // The row looked up is cur_row - 1, the one the preceding fetch returned.
    if (table->cur_row < 1 || mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0 || size == 0)
        return;
    std::vector<MdbField> fields(table->num_cols);
    // Only the low 13 bits of start are passed as the offset into the page.
    const int count = mdb_crack_row(table, start & 0x1fff, size, fields.data());
    // Fields are matched by colnum, not position; numbers outside the column range are ignored.
    for (int i = 0; i < count && i < int(fields.size()); ++i) {
        const int colnum = fields[i].colnum;
        if (colnum >= 0 && colnum < int(isNull.size()))
            isNull[colnum] = fields[i].is_null ? 1 : 0;
    }
}

// Creates name in db with one column per Access column and copies every row; false with a message
// on a damaged table or a SQLite failure. A partial copy is left for the caller's savepoint to
// undo.
bool tabloKopyala(MdbHandle *mdb, MdbCatalogEntry *entry, const QString &name, sqlite3 *db, QString *hata)
{
    const auto bozuk = [&] {
        if (hata)
            *hata = QStringLiteral("%1 tablosu okunamadı; dosya bozuk").arg(name);
        return false;
    };
    std::unique_ptr<MdbTableDef, TabloKapatici> table(mdb_read_table(entry));
    // libmdb 1.0.0 dereferences an empty usage map while fetching (fixed upstream later).
    if (!table || table->map_sz < 1 || !table->usage_map || !mdb_read_columns(table.get()) || !table->columns
        || table->num_cols == 0 || table->columns->len != table->num_cols)
        return bozuk();

    std::vector<Kolon> kolonlar(table->num_cols);
    QStringList definitions;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        Kolon &kolon = kolonlar[i];
        kolon.col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        kolon.aktarim = aktarimOf(kolon.col->col_type);
        kolon.text = kolon.aktarim == Aktarim::Text;
        // Text, Bool and Number get a buffer of bind_size plus one byte to be formatted into; the
        // rest are bound without one and read from the page.
        const bool formatted
            = kolon.text || kolon.aktarim == Aktarim::Bool || kolon.aktarim == Aktarim::Number;
        if (formatted)
            kolon.buffer.assign(mdb->bind_size + 1, 0);
        // libmdb column numbers are 1-based.
        if (mdb_bind_column(table.get(), int(i) + 1, formatted ? kolon.buffer.data() : nullptr,
                formatted ? &kolon.length : nullptr)
            == -1)
            return bozuk();
        // Quoted, so names with spaces or quotes keep their exact spelling.
        definitions << tirnakla(QString::fromUtf8(kolon.col->name)) + u' '
                + QLatin1StringView(bildirilenTur(kolon.aktarim));
    }

    const QString create
        = QStringLiteral("CREATE TABLE %1 (%2)").arg(tirnakla(name), definitions.join(u", "));
    if (sqlite3_exec(db, create.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (hata)
            *hata = QStringLiteral("%1 tablosu kopyalanamadı (%2)").arg(name, sqliteHatasi(db));
        return false;
    }
    QStringList marks;
    for (unsigned i = 0; i < table->num_cols; ++i)
        marks << QStringLiteral("?");
    // One placeholder per column, in table order, matching the bind indexes below.
    const QString insertSql
        = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tirnakla(name), marks.join(u','));
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db, insertSql.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK) {
        if (hata)
            *hata = QStringLiteral("%1 tablosu kopyalanamadı (%2)").arg(name, sqliteHatasi(db));
        return false;
    }
    IfadePtr insert(raw);

    std::vector<char> isNull(table->num_cols, 0);
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        // The null mask is read only when some text column came back empty, since only then can
        // empty text and Null not be told apart.
        bool crack = false;
        for (const Kolon &kolon : kolonlar)
            crack = crack || (kolon.text && kolon.length == 0);
        if (crack)
            nullMaskesi(table.get(), isNull);
        for (unsigned i = 0; i < table->num_cols; ++i) {
            const Kolon &kolon = kolonlar[i];
            bool valueIsNull = false;
            // Empty text is Null only where the mask says so; other kinds except Bool are Null
            // when they have no stored bytes.
            if (kolon.text)
                valueIsNull = kolon.length == 0 && isNull[i];
            else if (kolon.aktarim != Aktarim::Bool)
                valueIsNull = kolon.col->cur_value_len == 0;
            if (!degerBagla(mdb, insert.get(), int(i) + 1, kolon, valueIsNull)) {
                if (hata)
                    *hata = QStringLiteral("%1 tablosu kopyalanamadı (%2)").arg(name, sqliteHatasi(db));
                return false;
            }
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE) {
            if (hata)
                *hata = QStringLiteral("%1 tablosu kopyalanamadı (%2)").arg(name, sqliteHatasi(db));
            return false;
        }
        // Reset and cleared so the next row starts with no bindings left over.
        sqlite3_reset(insert.get());
        sqlite3_clear_bindings(insert.get());
    }
    return true;
}

// libmdb converts Jet 3 text from the header's code page (or $MDB_JET3_CHARSET) and Jet 4
// text into $MDBICONV; the companion files are Turkish and we want UTF-8, whatever the
// environment says.
bool metinCevirisiKur(MdbHandle *mdb, QString *hata)
{
#if MDBTOOLS_H_HAVE_ICONV_H
    // Jet 3 text is read as the Turkish Windows code page and Jet 4 text as UTF-16 little-endian,
    // whatever the header names.
    const char *disk = mdb->f->jet_version == MDB_VER_JET3 ? "CP1254" : "UCS-2LE";
    iconv_t in = iconv_open("UTF-8", disk);
    iconv_t out = iconv_open(disk, "UTF-8");
    // Either converter failing closes the other before returning.
    if (in == iconv_t(-1) || out == iconv_t(-1)) {
        if (in != iconv_t(-1))
            iconv_close(in);
        if (out != iconv_t(-1))
            iconv_close(out);
        if (hata)
            *hata = QStringLiteral("metin dönüştürücüsü kurulamadı");
        return false;
    }
    // libmdb's own converters are closed before these replace them.
    mdb_iconv_close(mdb);
    mdb->iconv_in = in;
    mdb->iconv_out = out;
#else
    Q_UNUSED(mdb);
    Q_UNUSED(hata);
#endif
    return true;
}

// SQLite passes lengths in bytes of UTF-16, hence the halving; case is ignored under Turkish
// rules.
int trKarsilastir(void *arg, int length1, const void *text1, int length2, const void *text2)
{
    const auto *collator = static_cast<const QCollator *>(arg);
    return collator->compare(QStringView(static_cast<const char16_t *>(text1), length1 / 2),
        QStringView(static_cast<const char16_t *>(text2), length2 / 2));
}

// SQLite calls this when the collation is dropped or replaced, the connection closes, or
// registration fails.
void trKarsilastiriciSil(void *arg)
{
    delete static_cast<QCollator *>(arg);
}

// Turns text starting yyyy-MM-dd into dd.MM.yyyy and keeps whatever follows; e.g. 2020-03-05
// 14:30:00 becomes 05.03.2020 14:30:00. Non-text values and text of any other shape are returned
// unchanged.
void trTarih(sqlite3_context *context, int, sqlite3_value **args)
{
    if (sqlite3_value_type(args[0]) != SQLITE_TEXT) {
        sqlite3_result_value(context, args[0]);
        return;
    }
    const auto *data = static_cast<const char16_t *>(sqlite3_value_text16(args[0]));
    const QStringView text(data, sqlite3_value_bytes16(args[0]) / 2);
    const auto digits = [&](qsizetype from, qsizetype count) {
        for (qsizetype i = from; i < from + count; ++i)
            if (!text[i].isDigit())
                return false;
        return true;
    };
    // The length check runs first, so digits never reads past the text.
    if (text.size() < 10 || !digits(0, 4) || text[4] != u'-' || !digits(5, 2) || text[7] != u'-'
        || !digits(8, 2)) {
        sqlite3_result_value(context, args[0]);
        return;
    }
    QString shown;
    shown.append(text.mid(8, 2)).append(u'.').append(text.mid(5, 2)).append(u'.').append(text.left(4));
    shown.append(text.mid(10));
    sqlite3_result_text16(context, shown.utf16(), int(shown.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

// The tables mdbOku always copies and whose failure stops the copy, matched without regard to
// case.
const QStringList &kaynakTablolari()
{
    static const QStringList names { QStringLiteral("SabitBilgiler"), QStringLiteral("OgrenciBilgisi"),
        QStringLiteral("Parametrik_giris"), QStringLiteral("isletme_Bilgisi") };
    return names;
}

// Jet dates count days from 30 December 1899, with the time of day as the fraction. A negative
// value's fraction counts forward from its whole day, hence fabs: -1.25 gives day -1 plus 6 hours,
// 1899-12-29 06:00:00.
QString jetTarihMetni(double days)
{
    // Jet keeps years 100 to 9999.
    if (!std::isfinite(days) || days < -657434.0 || days >= 2958466.0)
        return QString();
    const double whole = std::trunc(days);
    qint64 day = static_cast<qint64>(whole);
    qint64 seconds = std::llround(std::fabs(days - whole) * 86400.0);
    // Rounding can reach a whole day: 0.9999999 rounds to 86400 seconds, which becomes midnight of
    // the next day.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    const QDate date = QDate(1899, 12, 30).addDays(day);
    if (!date.isValid())
        return QString();
    QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    // Midnight is written as the date alone.
    if (seconds != 0)
        text += QStringLiteral(" %1:%2:%3")
                    .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                    .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return text;
}

bool trHarmanlamaKur(sqlite3 *db, QString *hata)
{
    // SQLite takes the collator from here on and deletes it through trKarsilastiriciSil.
    auto *collator = new QCollator(QLocale(QLocale::Turkish, QLocale::Turkey));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    // On failure SQLite has already called the destructor.
    if (sqlite3_create_collation_v2(
            db, "TR", SQLITE_UTF16_ALIGNED, collator, trKarsilastir, trKarsilastiriciSil)
            != SQLITE_OK
        || sqlite3_create_function_v2(db, "tr_tarih", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
               trTarih, nullptr, nullptr, nullptr)
            != SQLITE_OK) {
        if (hata)
            *hata = QStringLiteral("Türkçe sıralama kurulamadı (%1)").arg(sqliteHatasi(db));
        return false;
    }
    return true;
}

bool mdbOku(const QString &path, sqlite3 *db, bool allTables, QString *hata)
{
    // Encoded the way Qt encodes file names for the local file system.
    const QByteArray encoded = QFile::encodeName(path);
    std::unique_ptr<MdbHandle, MdbKapatici> mdb(mdb_open(encoded.constData(), MDB_NOFLAGS));
    if (!mdb) {
        if (hata)
            *hata = QStringLiteral("dosya bir Access veritabanı değil ya da bozuk");
        return false;
    }
    // Text conversion is set before any name or value is read.
    if (!metinCevirisiKur(mdb.get(), hata))
        return false;
    GPtrArray *catalog = mdb_read_catalog(mdb.get(), MDB_TABLE);
    if (!catalog) {
        if (hata)
            *hata = QStringLiteral("veritabanının tablo listesi okunamadı; dosya bozuk");
        return false;
    }

    if (!calistir(db, QStringLiteral("PRAGMA encoding = 'UTF-16'"), hata)
        || !calistir(db, QStringLiteral("BEGIN"), hata))
        return false;
    QStringList copied;
    for (guint i = 0; i < catalog->len; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        if (!entry || entry->object_type != MDB_TABLE || !mdb_is_user_table(entry))
            continue;
        const QString name = QString::fromUtf8(entry->object_name);
        // A name already copied in another spelling is skipped.
        const bool wanted = kaynakTablolari().contains(name, Qt::CaseInsensitive);
        if ((!wanted && !allTables) || copied.contains(name, Qt::CaseInsensitive))
            continue;
        QString tableError;
        // Each table gets a savepoint inside the outer transaction, so a failed optional table can
        // be undone alone.
        if (!calistir(db, QStringLiteral("SAVEPOINT tablo"), hata))
            return false;
        if (!tabloKopyala(mdb.get(), entry, name, db, &tableError)) {
            if (wanted) {
                // A failed wanted table rolls back the whole transaction, leaving no table copied.
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                if (hata)
                    *hata = tableError;
                return false;
            }
            // A broken table the program never reads does not stop the others.
            sqlite3_exec(db, "ROLLBACK TO tablo", nullptr, nullptr, nullptr);
        } else {
            copied << name;
        }
        // Runs after success and after ROLLBACK TO alike, since ROLLBACK TO leaves the savepoint
        // open.
        if (!calistir(db, QStringLiteral("RELEASE tablo"), hata))
            return false;
    }
    // user_version receives the libmdb Jet version plus three, set before the COMMIT.
    const int version = int(mdb->f->jet_version) + 3;
    return calistir(db, QStringLiteral("PRAGMA user_version = %1").arg(version), hata)
        && calistir(db, QStringLiteral("COMMIT"), hata);
}

} // namespace belgebas
