/*
 * Opens the companion program's .mdb files as read-only in-memory SQLite snapshots and runs
 * queries against them. Kaynak_Db_Ac checks the path, then looks in a small most-recent-first
 * cache keyed by canonical path, size and modification time. On a miss, oku fills a fresh
 * in-memory connection, either through the helper process or in this process, then adds indexes,
 * locks it with query_only and wraps it in a KaynakDb. KaynakDb::calistir keeps prepared
 * statements per SQL text, binds the parameters and hands each row to the callback as a
 * KaynakSatir. The snapshot cache, the canonical-path cache and the reader path are globals
 * guarded by two mutexes.
 */
#include "source/companion_db.h"

#include "common/ini_file.h"
#include "common/values.h"
#include "source/mdb_snapshot.h"
#include "source/mdbread_client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <sqlite3.h>

#include <limits>
#include <list>

namespace belgebas {

namespace {

// Most cache entries kept, failed reads included; past this count the least recently used entry is
// dropped.
constexpr int kOnbellekBoyu = 8;
// When a snapshot's statement map reaches this size, every idle statement is discarded before the
// new one is stored.
constexpr std::size_t kIfadeSiniri = 64;

struct BaglantiKapatici {
    // sqlite3_close_v2 defers the real close until any statements still open are finalized.
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using BaglantiPtr = std::unique_ptr<sqlite3, BaglantiKapatici>;

QString sqliteHatasi(sqlite3 *db)
{
    // Last error of this connection, read as UTF-16 so Turkish text survives.
    return QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(db)));
}

// An empty in-memory database with the Turkish collation installed; nullptr on either failure.
BaglantiPtr yeniBaglanti(QString *error)
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle is wrapped before rc is checked, so a handle SQLite returns even on failure is
    // still closed.
    BaglantiPtr db(raw);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QStringLiteral("geçici kopya açılamadı");
        return nullptr;
    }
    // On failure the deleter closes the connection when db goes out of scope.
    if (!trHarmanlamaKur(db.get(), error))
        return nullptr;
    return db;
}

bool tabloVar(sqlite3 *db, const QString &table)
{
    sqlite3_stmt *stmt = nullptr;
    // NOCASE lets the name match in any ASCII letter case, as the .mdb spellings vary.
    const char sql[] = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    // Byte lengths are size() * 2 because each UTF-16 code unit takes two bytes.
    sqlite3_bind_text16(stmt, 1, table.utf16(), int(table.size() * 2), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

bool tablodaVar(sqlite3 *db, const QString &table, const QStringList &columns)
{
    // True only when every listed column is present. For two columns this builds "IN (?,?)", binds
    // the table to ?1 and the columns to ?2 and ?3, and needs a count of 2. A missing table counts
    // 0.
    QString sql = QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name COLLATE NOCASE IN (");
    for (qsizetype i = 0; i < columns.size(); ++i)
        sql += i ? QStringLiteral(",?") : QStringLiteral("?");
    sql += u')';
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &stmt, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text16(stmt, 1, table.utf16(), int(table.size() * 2), SQLITE_TRANSIENT);
    for (qsizetype i = 0; i < columns.size(); ++i)
        sqlite3_bind_text16(
            stmt, int(i) + 2, columns[i].utf16(), int(columns[i].size() * 2), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == columns.size();
    sqlite3_finalize(stmt);
    return found;
}

// Indexes for the look-ups the program repeats; built only where the columns exist.
void dizinleriKur(sqlite3 *db)
{
    struct Dizin {
        const char16_t *table;
        QStringList columns;
        const char16_t *definition;
    };
    // Order matters: the two-column kd_ogr_tarih is tried first, so the single-column form with IF
    // NOT EXISTS takes effect only when Ogr_MeslekKod is absent. The trim() indexes serve queries
    // that compare trim(column) = ?.
    const Dizin dizinler[] = {
        { u"OgrenciBilgisi", { QStringLiteral("Ogr_Numarasi") },
            u"CREATE INDEX kd_ogr_no_trim ON OgrenciBilgisi(trim(Ogr_Numarasi))" },
        // The bulk list asks for each ticked trade's students of one date.
        { u"OgrenciBilgisi", { QStringLiteral("Ogr_Gittigi_Belge_Tarihi"), QStringLiteral("Ogr_MeslekKod") },
            u"CREATE INDEX kd_ogr_tarih ON OgrenciBilgisi(Ogr_Gittigi_Belge_Tarihi, Ogr_MeslekKod)" },
        { u"OgrenciBilgisi", { QStringLiteral("Ogr_Gittigi_Belge_Tarihi") },
            u"CREATE INDEX IF NOT EXISTS kd_ogr_tarih ON OgrenciBilgisi(Ogr_Gittigi_Belge_Tarihi)" },
        { u"Parametrik_giris",
            { QStringLiteral("ID"), QStringLiteral("Ta_Tanim_Grup"), QStringLiteral("Ta_Tanim_Kod") },
            u"CREATE INDEX kd_par_id ON Parametrik_giris(ID, Ta_Tanim_Grup, trim(Ta_Tanim_Kod))" },
        { u"Parametrik_giris", { QStringLiteral("Ta_Tanim_Grup"), QStringLiteral("Ta_Tanim_Kod") },
            u"CREATE INDEX kd_par_grup ON Parametrik_giris(Ta_Tanim_Grup, Ta_Tanim_Kod)" },
        { u"isletme_Bilgisi", { QStringLiteral("K_Adi") },
            u"CREATE INDEX kd_isl_adi ON isletme_Bilgisi(K_Adi)" },
    };
    for (const Dizin &dizin : dizinler) {
        // Tables that are absent fail this check too, so their indexes are skipped.
        if (!tablodaVar(db, QString::fromUtf16(dizin.table), dizin.columns))
            continue;
        // A failure only costs speed.
        sqlite3_exec(
            db, QString::fromUtf16(dizin.definition).toUtf8().constData(), nullptr, nullptr, nullptr);
    }
}

// Reader path set by kaynakOkuyucuYoluKur; empty means the located default. Guarded by
// onbellekKilidi.
QString okuyucuYolu;

int kullaniciSurumu(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
}

QString konum(const QString &path)
{
    // Native separators, for paths shown in messages.
    return QDir::toNativeSeparators(path);
}

// What identifies a file's content for the cache: canonical path, size in bytes and modification
// time in milliseconds. All three must match for a cached snapshot to be reused.
struct DosyaDurumu {
    QString yol;
    qint64 boyut = -1;
    qint64 zaman = 0;
    bool operator==(const DosyaDurumu &) const = default;
};

QMutex kanonikKilidi;
// Canonical paths keyed by the path as given, guarded by kanonikKilidi.
QHash<QString, QString> kanonikYollar;

// Resolving a path walks every folder of it; a bulk run asks for the same file thousands of
// times, so the answer is kept per path as given.
QString kanonikYol(const QFileInfo &info, const QString &path)
{
    const QMutexLocker lock(&kanonikKilidi);
    auto it = kanonikYollar.constFind(path);
    if (it != kanonikYollar.constEnd())
        return *it;
    const QString yol = info.canonicalFilePath();
    // Paths that do not resolve are not stored, and once 64 are kept, further paths are resolved
    // on each call.
    if (!yol.isEmpty() && kanonikYollar.size() < 64)
        kanonikYollar.insert(path, yol);
    return yol;
}

DosyaDurumu durumu(const QFileInfo &info, const QString &path)
{
    // Size and time come from the caller's QFileInfo, so they describe the same moment as its
    // checks.
    return { kanonikYol(info, path), info.size(), info.lastModified().toMSecsSinceEpoch() };
}

DosyaDurumu durumu(const QString &path)
{
    // A new QFileInfo reads the file's state from disk again, which the re-read check in
    // Kaynak_Db_Ac relies on.
    const QFileInfo info(path);
    return durumu(info, path);
}

struct OnbellekKaydi {
    DosyaDurumu durum;
    // tum mirrors KaynakAcmaAyari::tumTablolar, so a partial and a full copy of the same file are
    // cached apart; db is null when the read failed with hata.
    bool tum = false;
    KaynakDbPtr db;
    QString hata; // a file that could not be read is not tried again until it changes
};

QMutex onbellekKilidi;
// Most recently used first; guarded by onbellekKilidi.
std::list<OnbellekKaydi> onbellek;

} // namespace

// A prepared statement with its column names and date flags. mesgul is set while it is being
// stepped, so a nested run of the same SQL prepares its own copy.
struct KaynakDb::Ifade {
    sqlite3_stmt *stmt = nullptr;
    std::vector<KaynakKolonu> kolonlar;
    bool mesgul = false;
    ~Ifade() { sqlite3_finalize(stmt); }
};

struct KaynakDbYapici {
    // The user version is read before ownership of the connection passes to KaynakDb.
    static KaynakDbPtr yap(BaglantiPtr db, const QString &path)
    {
        const int jet = kullaniciSurumu(db.get());
        return KaynakDbPtr(new KaynakDb(db.release(), path, jet));
    }
};

// ---- KaynakSatir ----

QString KaynakSatir::kolonAdi(int kolon) const
{
    // Out of range gives an empty name.
    if (kolon < 0 || kolon >= kolonSayisi())
        return QString();
    return (*kolonlar_)[std::size_t(kolon)].ad;
}

int KaynakSatir::kolonNo(QAnyStringView ad) const
{
    // Linear search, first match wins; deger(ad) repeats it on every call.
    const int count = kolonSayisi();
    for (int i = 0; i < count; ++i)
        if (QAnyStringView::compare((*kolonlar_)[std::size_t(i)].ad, ad, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant KaynakSatir::deger(int kolon) const
{
    // Reads the row the statement currently sits on, which is why a row is valid only inside its
    // callback.
    if (kolon < 0 || kolon >= kolonSayisi())
        return QVariant();
    switch (sqlite3_column_type(stmt_, kolon)) {
    case SQLITE_INTEGER: {
        const qint64 value = sqlite3_column_int64(stmt_, kolon);
        // For example 5000000000 lies above the int range and comes back as qlonglong.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return QVariant(int(value));
        return QVariant(qlonglong(value));
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, kolon));
    case SQLITE_TEXT: {
        const auto *data = static_cast<const char16_t *>(sqlite3_column_text16(stmt_, kolon));
        const QString text = QString::fromUtf16(data, sqlite3_column_bytes16(stmt_, kolon) / 2);
        // Only columns declared with the date type are parsed. Ten-character text is read as
        // yyyy-MM-dd and any other length as a date with time; text that fails to parse is
        // returned as it is.
        if ((*kolonlar_)[std::size_t(kolon)].tarih) {
            if (text.size() == 10) {
                const QDate date = QDate::fromString(text, Qt::ISODate);
                if (date.isValid())
                    return QVariant(date);
            } else {
                const QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (time.isValid())
                    return QVariant(time);
            }
        }
        return QVariant(text);
    }
    case SQLITE_BLOB:
        // The blob bytes are copied, so the QByteArray outlives the row.
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt_, kolon)),
            sqlite3_column_bytes(stmt_, kolon)));
    default:
        return QVariant();
    }
}

QString KaynakSatir::metin(QAnyStringView ad) const
{
    return Bos_Deger(deger(ad));
}

// ---- KaynakDb ----

KaynakDb::KaynakDb(sqlite3 *db, const QString &yol, int jet) : db_(db), yol_(yol), jet_(jet) { }

KaynakDb::~KaynakDb()
{
    // Clearing the map finalizes every statement before the connection is closed.
    ifadeler_.clear();
    sqlite3_close_v2(db_);
}

QStringList KaynakDb::tablolar() const
{
    QStringList names;
    // const_cast because running a query stores its prepared statement in ifadeler_.
    const_cast<KaynakDb *>(this)->sorgu(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), {},
        [&](const KaynakSatir &row) { names << row.deger(0).toString(); });
    return names;
}

QString KaynakDb::tabloAdi(const QString &tablo) const
{
    // Lists every table again on each call; the first case-insensitive match in name order wins.
    for (const QString &name : tablolar())
        if (name.compare(tablo, Qt::CaseInsensitive) == 0)
            return name;
    return QString();
}

QStringList KaynakDb::kolonlar(const QString &tablo) const
{
    QStringList names;
    const QString table = tabloAdi(tablo);
    if (table.isEmpty())
        return names;
    const_cast<KaynakDb *>(this)->sorgu(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"),
        { table }, [&](const KaynakSatir &row) { names << row.deger(0).toString(); });
    return names;
}

bool KaynakDb::tabloKontrol(const QString &tablo, const QStringList &kolonlar, QString *error) const
{
    const QString table = tabloAdi(tablo);
    if (table.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 içinde %2 tablosu yok.").arg(konum(yol_), tablo);
        return false;
    }
    const QStringList present = this->kolonlar(table);
    QStringList missing;
    // Matching is case-insensitive; missing columns are listed in the order asked and joined with
    // ", ".
    for (const QString &column : kolonlar)
        if (!present.contains(column, Qt::CaseInsensitive))
            missing << column;
    if (missing.isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("%1 içindeki %2 tablosunda şu kolonlar yok: %3.")
                     .arg(konum(yol_), table, missing.join(QStringLiteral(", ")));
    return false;
}

bool KaynakDb::sorgu(
    const QString &sql, const QVariantList &params, const KaynakSatirIslevi &each, QString *error)
{
    return calistir(sql, params, each, false, nullptr, error);
}

bool KaynakDb::ilkSatir(const QString &sql, const QVariantList &params, const KaynakSatirIslevi &each,
    bool *found, QString *error)
{
    return calistir(sql, params, each, true, found, error);
}

namespace {

QString sorguHatasi(sqlite3 *db)
{
    // Turns SQLite's messages into Turkish: "no such table: main.X" names X, a missing column is
    // named likewise, and anything else is wrapped with the raw message.
    const QString message = sqliteHatasi(db);
    static const QRegularExpression table(QStringLiteral("^no such table: (?:main\\.)?(.+)$"));
    static const QRegularExpression column(QStringLiteral("^no such column: (.+)$"));
    if (const auto match = table.match(message); match.hasMatch())
        return QStringLiteral("Kaynak veritabanında %1 tablosu yok.").arg(match.captured(1));
    if (const auto match = column.match(message); match.hasMatch())
        return QStringLiteral("Kaynak veritabanında %1 kolonu yok.").arg(match.captured(1));
    return QStringLiteral("Kaynak veritabanı sorgusu çalışmadı (%1).").arg(message);
}

bool bagla(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    // An invalid or null QVariant binds as SQL Null.
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    const auto bindText = [&](const QString &text) {
        if (text.isEmpty())
            return sqlite3_bind_text16(stmt, index, u"", 0, SQLITE_STATIC) == SQLITE_OK;
        return sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT)
            == SQLITE_OK;
    };
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // Every integer type goes through a 64-bit bind.
        return sqlite3_bind_int64(stmt, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QDate:
        // Dates bind as the ISO text the snapshot stores, so they compare equal to DateTime
        // columns.
        return bindText(value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QDateTime: {
        const QDateTime time = value.toDateTime();
        // A midnight QDateTime binds as a plain date, matching a column that holds a date without
        // time.
        if (time.time() == QTime(0, 0))
            return bindText(time.date().toString(QStringLiteral("yyyy-MM-dd")));
        return bindText(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT)
            == SQLITE_OK;
    }
    default:
        // Anything else, QString included, binds as its toString() text.
        return bindText(value.toString());
    }
}

} // namespace

// Shared body of sorgu and ilkSatir: take or prepare the statement, bind the parameters, step, and
// call each per row.
bool KaynakDb::calistir(const QString &sql, const QVariantList &params, const KaynakSatirIslevi &each,
    bool firstOnly, bool *found, QString *error)
{
    if (found)
        *found = false;
    // A statement still stepping (the same SQL run again from inside its own callback) gets a
    // fresh copy; the others are kept prepared, so repeated look-ups skip the parser.
    Ifade *ifade = nullptr;
    std::unique_ptr<Ifade> gecici;
    // A cached statement is reused only when idle.
    if (auto it = ifadeler_.find(sql); it != ifadeler_.end() && !it->second->mesgul) {
        ifade = it->second.get();
    } else {
        auto fresh = std::make_unique<Ifade>();
        const void *tail = nullptr;
        // SQLITE_PREPARE_PERSISTENT marks the statement as long-lived, since most are kept in
        // ifadeler_.
        if (sqlite3_prepare16_v3(
                db_, sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT, &fresh->stmt, &tail)
            != SQLITE_OK) {
            if (error)
                *error = sorguHatasi(db_);
            return false;
        }
        const auto *rest = static_cast<const char16_t *>(tail);
        const auto *end = reinterpret_cast<const char16_t *>(sql.utf16()) + sql.size();
        // tail points just past the first statement, so anything but blanks after it means a
        // second one. A null stmt comes from SQL that is empty or holds only comments.
        if (!fresh->stmt || QStringView(rest, end).trimmed().size() > 0) {
            if (error)
                *error = QStringLiteral("Kaynak veritabanına tek bir sorgu gönderilebilir.");
            return false;
        }
        // Writes are refused here as well as by query_only on the connection.
        if (!sqlite3_stmt_readonly(fresh->stmt)) {
            if (error)
                *error = QStringLiteral("Kaynak veritabanı yalnızca okunur.");
            return false;
        }
        const int count = sqlite3_column_count(fresh->stmt);
        fresh->kolonlar.resize(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            auto &kolon = fresh->kolonlar[std::size_t(i)];
            kolon.ad
                = QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_name16(fresh->stmt, i)));
            const char *declared = sqlite3_column_decltype(fresh->stmt, i);
            // Expressions have no declared type, so their values stay text even when they hold
            // dates.
            kolon.tarih = declared && qstricmp(declared, kTarihKolonTuru) == 0;
        }
        // The cached copy of this SQL is busy: the fresh one lives in gecici and is finalized when
        // this call returns.
        if (it != ifadeler_.end()) {
            gecici = std::move(fresh);
            ifade = gecici.get();
        } else {
            // Busy statements stay, since a caller further up the stack is still stepping them.
            if (ifadeler_.size() >= kIfadeSiniri)
                std::erase_if(ifadeler_, [](const auto &entry) { return !entry.second->mesgul; });
            ifade = fresh.get();
            ifadeler_.emplace(sql, std::move(fresh));
        }
    }

    sqlite3_stmt *stmt = ifade->stmt;
    // Runs on every return: reset and clear bindings so the statement can be reused, then mark it
    // idle. Declared after gecici, it is destroyed first and still finds the statement alive.
    struct Temizle {
        Ifade *ifade;
        ~Temizle()
        {
            sqlite3_reset(ifade->stmt);
            sqlite3_clear_bindings(ifade->stmt);
            ifade->mesgul = false;
        }
    } temizle { ifade };
    ifade->mesgul = true;

    const int expected = sqlite3_bind_parameter_count(stmt);
    // For example, two ? marks with three values fails before anything is bound.
    if (expected != params.size()) {
        if (error)
            *error
                = QStringLiteral("Sorguya %1 değer verilmeli, %2 verildi.").arg(expected).arg(params.size());
        return false;
    }
    for (int i = 0; i < expected; ++i) {
        if (!bagla(stmt, i + 1, params[i])) {
            if (error)
                *error = sorguHatasi(db_);
            return false;
        }
    }
    // One KaynakSatir serves every row, since it always reads the statement's current row.
    const KaynakSatir row(stmt, &ifade->kolonlar);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return true;
        if (rc != SQLITE_ROW) {
            if (error)
                *error = sorguHatasi(db_);
            return false;
        }
        if (found)
            *found = true;
        // each may be empty, when only found is wanted.
        if (each)
            each(row);
        if (firstOnly)
            return true;
    }
}

// ---- opening and the cache ----

void kaynakOkuyucuYoluKur(const QString &path)
{
    // Both the path and the cache are guarded by the same mutex.
    const QMutexLocker lock(&onbellekKilidi);
    okuyucuYolu = path;
    // Failures remembered from the previous reader are no longer true.
    onbellek.clear();
}

QString kaynakOkuyucuYolu()
{
    {
        const QMutexLocker lock(&onbellekKilidi);
        // A set path wins; the lock is released before looking for the default.
        if (!okuyucuYolu.isEmpty())
            return okuyucuYolu;
    }
    return bulunanOkuyucuYolu();
}

namespace {

KaynakDbPtr oku(const DosyaDurumu &durum, const KaynakAcmaAyari &ayar, QString *reason)
{
    // reason is filled on every failure here and becomes the tail of Kaynak_Db_Ac's message.
    BaglantiPtr db = yeniBaglanti(reason);
    if (!db)
        return nullptr;
    const QString helper = ayar.ayriSurec ? kaynakOkuyucuYolu() : QString();
    SurecSonucu result = SurecSonucu::Baslamadi;
    // Only Baslamadi falls back to reading here; a helper that started and then failed or ran out
    // of time leaves the file unread.
    if (!helper.isEmpty())
        result = ayriSurecteOku(helper, durum.yol, ayar.tumTablolar, ayar.zamanAsimiMs, db.get(), reason);
    // Without the helper (not installed, cannot start) the file is read here rather than not at all.
    if (result == SurecSonucu::Baslamadi)
        result = mdbOku(durum.yol, db.get(), ayar.tumTablolar, reason) ? SurecSonucu::Okundu
                                                                       : SurecSonucu::Okunamadi;
    if (result != SurecSonucu::Okundu)
        return nullptr;
    // With tumTablolar any content is accepted; otherwise at least one of kaynakTablolari must
    // exist.
    bool anyTable = ayar.tumTablolar;
    for (const QString &table : kaynakTablolari())
        anyTable = anyTable || tabloVar(db.get(), table);
    if (!anyTable) {
        if (reason)
            *reason
                = QStringLiteral("içinde %1 tablolarından hiçbiri yok").arg(kaynakTablolari().join(u", "));
        return nullptr;
    }
    // Indexes are built before query_only, which would refuse CREATE INDEX.
    dizinleriKur(db.get());
    // The snapshot is shared by every caller: nobody may change it.
    sqlite3_exec(db.get(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    return KaynakDbYapici::yap(std::move(db), durum.yol);
}

} // namespace

KaynakDbPtr Kaynak_Db_Ac(const QString &path, QString *error)
{
    // Default settings: only the program's tables, read by the helper, 30 s limit.
    return Kaynak_Db_Ac(path, KaynakAcmaAyari(), error);
}

KaynakDbPtr Kaynak_Db_Ac(const QString &path, const KaynakAcmaAyari &ayar, QString *error)
{
    // The trimmed path serves as the cache key and appears in every message.
    const QString trimmed = path.trimmed();
    const auto fail = [&](const QString &reason) -> KaynakDbPtr {
        // With a path the message is "<path> açılamadı: <reason>."; the empty-path form has no
        // path to name.
        if (error)
            *error = trimmed.isEmpty() ? QStringLiteral("Kaynak veritabanı açılamadı: %1.").arg(reason)
                                       : QStringLiteral("%1 açılamadı: %2.").arg(konum(trimmed), reason);
        return nullptr;
    };
    // Checked in order: empty path, existence, folder, read permission, zero size. None of these
    // results is cached.
    if (trimmed.isEmpty())
        return fail(QStringLiteral("dosya yolu boş"));
    const QFileInfo info(trimmed);
    if (!info.exists())
        return fail(QStringLiteral("dosya bulunamadı"));
    if (info.isDir())
        return fail(QStringLiteral("bu bir klasör, veritabanı dosyası değil"));
    if (!info.isReadable())
        return fail(QStringLiteral("dosyayı okuma izni yok"));
    if (info.size() == 0)
        return fail(QStringLiteral("dosya boş"));

    DosyaDurumu durum = durumu(info, trimmed);
    {
        const QMutexLocker lock(&onbellekKilidi);
        // Entries match on canonical path and tum. If the size or time changed, the stale entry is
        // dropped and the file is read again; otherwise it moves to the front and is returned, a
        // remembered failure included.
        for (auto it = onbellek.begin(); it != onbellek.end(); ++it) {
            if (it->durum.yol != durum.yol || it->tum != ayar.tumTablolar)
                continue;
            if (!(it->durum == durum)) {
                onbellek.erase(it);
                break;
            }
            // splice keeps it valid, so the entry can still be used after the move.
            onbellek.splice(onbellek.begin(), onbellek, it);
            if (!it->db)
                return fail(it->hata);
            return it->db;
        }
    }

    QString reason;
    KaynakDbPtr db;
    // The companion program may be saving the file meanwhile: read again once when the file
    // changed under the reading.
    for (int attempt = 0; attempt < 2; ++attempt) {
        reason.clear();
        db = oku(durum, ayar, &reason);
        const DosyaDurumu after = durumu(trimmed);
        if (after == durum)
            break;
        durum = after;
    }
    {
        const QMutexLocker lock(&onbellekKilidi);
        // Failures are cached as well, so an unchanged unreadable file gives its message again
        // without another read.
        onbellek.push_front({ durum, ayar.tumTablolar, db, reason });
        while (onbellek.size() > std::size_t(kOnbellekBoyu))
            onbellek.pop_back();
    }
    if (!db)
        return fail(reason);
    return db;
}

void kaynakOnbelleginiBosalt()
{
    {
        const QMutexLocker lock(&onbellekKilidi);
        // The two caches are cleared one after the other, each under its own lock.
        onbellek.clear();
    }
    const QMutexLocker lock(&kanonikKilidi);
    kanonikYollar.clear();
}

// ---- helpers ----

QString kaynakMetni(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime time = value.toDateTime();
        // A midnight time is shown as a date alone, as Jet shows plain dates.
        if (time.time() == QTime(0, 0))
            return time.date().toString(QStringLiteral("dd.MM.yyyy"));
        return time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

QDate kaynakTarihi(const QString &text)
{
    // Day and month take one or two digits, and each separator is matched on its own, so a dot
    // followed by a dash also passes. Out-of-range parts give an invalid QDate from the
    // constructor.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return QDate();
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

QString kaynakSifresi(const QString &programYolu)
{
    const QString builtIn = QStringLiteral("QWPLZKRHTVBNCX");
    // No data folder, an unreadable kaynak.ini or an empty SIFRE value each give the built-in
    // value.
    if (programYolu.isEmpty())
        return builtIn;
    QByteArray bytes;
    if (!ayarDosyasiOku(dosyaYolunuCoz(QDir(programYolu).filePath(QStringLiteral("kaynak.ini"))), &bytes))
        return builtIn;
    const std::optional<QString> value
        = IniMetni(bytes).deger(QStringLiteral("KAYNAK"), QStringLiteral("SIFRE"));
    return value && !value->isEmpty() ? *value : builtIn;
}

} // namespace belgebas
