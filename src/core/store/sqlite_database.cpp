/*
 * Wraps the SQLite C API in three owning types: a connection, a prepared statement bound to it,
 * and a transaction run through the connection's exec. Every engine failure becomes a
 * VeritabaniHatasi with a Turkish description. Each call reports errors through an optional
 * out-parameter, so a caller passing null gets only the bool or Adim result. Connections open
 * through one helper that turns on extended result codes and sets the busy wait. A failed bind is
 * remembered and reported by the next step, not at bind time.
 */
#include "store/sqlite_database.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <utility>

namespace belgebas {

namespace {

// Busy wait set on every connection as it opens; setBusyTimeout can change it afterwards.
constexpr int kVarsayilanBekleme = 1000; // ms

// The engine's text for the connection's last failed call, or empty when there is no handle at
// all.
QString motorMetni(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
}

// Returns the trimmed rest of metin after the prefix, or empty when the prefix is absent; e.g. "no
// such table: kisi" with prefix "no such table:" gives "kisi".
QString sonrasi(const QString &metin, QStringView onEk)
{
    return metin.startsWith(onEk) ? metin.mid(onEk.size()).trimmed() : QString();
}

// The engine's messages are English; the user reads Turkish.
VeritabaniHatasi hataOlustur(int kod, const QString &motor)
{
    VeritabaniHatasi h;
    h.numara = kod;
    // Extended codes carry the primary code in the low byte, so SQLITE_CONSTRAINT_CHECK (19 | 1 <<
    // 8 = 275) masks to 19 and lands in the constraint case, while numara keeps the full 275.
    switch (kod & 0xFF) {
    case SQLITE_CONSTRAINT: {
        // For a CHECK failure the engine names the column after the prefix, so the message can
        // name the field; other constraint kinds quote the engine text.
        const QString alan = sonrasi(motor, u"CHECK constraint failed:");
        if (!alan.isEmpty())
            h.aciklama = QStringLiteral("%1 alanına yazılan değer alanın türüne ya da sınırlarına uymuyor.")
                             .arg(alan);
        else
            h.aciklama = QStringLiteral("Bir veri kuralı sağlanamadı (%1).").arg(motor);
        break;
    }
    case SQLITE_READONLY:
        h.aciklama = QStringLiteral("Veritabanı dosyası salt okunur; değişiklik yazılamadı.");
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        h.aciklama = QStringLiteral("Veritabanı dosyası başka bir işlem tarafından kilitlenmiş.");
        break;
    case SQLITE_NOTADB:
        h.aciklama = QStringLiteral("Dosya bir veritabanı dosyası değil.");
        break;
    case SQLITE_CORRUPT:
        h.aciklama = QStringLiteral("Veritabanı dosyası bozuk.");
        break;
    case SQLITE_CANTOPEN:
        h.aciklama = QStringLiteral("Veritabanı dosyası açılamadı.");
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        h.aciklama = QStringLiteral("Veritabanı dosyasına erişim izni yok.");
        break;
    case SQLITE_FULL:
        h.aciklama = QStringLiteral("Disk dolu; veritabanına yazılamadı.");
        break;
    case SQLITE_IOERR:
        h.aciklama = QStringLiteral("Veritabanı dosyası okunurken ya da yazılırken disk hatası oluştu.");
        break;
    case SQLITE_NOMEM:
        h.aciklama = QStringLiteral("Bellek yetersiz.");
        break;
    // Codes without their own case are matched by message text: a missing table or column is
    // named, anything else quotes the engine text whole.
    default: {
        QString ad = sonrasi(motor, u"no such table:");
        if (!ad.isEmpty()) {
            h.aciklama = QStringLiteral("Tablo bulunamadı: %1").arg(ad);
            break;
        }
        ad = sonrasi(motor, u"no such column:");
        if (!ad.isEmpty()) {
            h.aciklama = QStringLiteral("Alan bulunamadı: %1").arg(ad);
            break;
        }
        h.aciklama = QStringLiteral("Veritabanı hatası: %1").arg(motor);
    }
    }
    return h;
}

// Used when opening fails: with a handle, its extended code and message replace the given code;
// without one, only the engine's generic text for the code is available.
VeritabaniHatasi baglantiHatasi(sqlite3 *db, int kod)
{
    if (db)
        kod = sqlite3_extended_errcode(db);
    return hataOlustur(kod, db ? motorMetni(db) : QString::fromUtf8(sqlite3_errstr(kod)));
}

void hataYaz(VeritabaniHatasi *hedef, const VeritabaniHatasi &h)
{
    if (hedef)
        *hedef = h;
}

} // namespace

// ---- SqliteDatabase -------------------------------------------------------------------------

SqliteDatabase::~SqliteDatabase()
{
    close();
}

// Moving nulls the source's handle, so exactly one object closes a given connection.
SqliteDatabase::SqliteDatabase(SqliteDatabase &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path))
{
}

SqliteDatabase &SqliteDatabase::operator=(SqliteDatabase &&other) noexcept
{
    // Without the self-move guard, close() would shut the very connection about to be kept.
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
    }
    return *this;
}

// Shared by open and create. sqlite3_open_v2 can hand back a handle even when it fails, so it is
// closed here and *db is null whenever false is returned.
static bool ac(sqlite3 **db, const QString &path, int bayraklar, VeritabaniHatasi *hata)
{
    const int kod = sqlite3_open_v2(QFile::encodeName(path).constData(), db, bayraklar, nullptr);
    if (kod != SQLITE_OK) {
        hataYaz(hata, baglantiHatasi(*db, kod));
        sqlite3_close(*db);
        *db = nullptr;
        return false;
    }
    // Extended codes let lastError report e.g. SQLITE_CONSTRAINT_CHECK rather than plain
    // SQLITE_CONSTRAINT.
    sqlite3_extended_result_codes(*db, 1);
    sqlite3_busy_timeout(*db, kVarsayilanBekleme);
    return true;
}

bool SqliteDatabase::open(const QString &path, Kip kip, VeritabaniHatasi *hata)
{
    // The previous connection is closed first, so a failed open leaves the object closed with an
    // empty path.
    close();
    // Missing files and directories are rejected with a message naming the path; the flags below
    // lack SQLITE_OPEN_CREATE, so the engine would not create one either.
    if (!QFileInfo(path).isFile()) {
        hataYaz(hata, { SQLITE_CANTOPEN, QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(path) });
        return false;
    }
    const int bayraklar = kip == Kip::SaltOku ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (!ac(&m_db, path, bayraklar, hata))
        return false;
    m_path = path;
    return true;
}

bool SqliteDatabase::create(const QString &path, VeritabaniHatasi *hata)
{
    close();
    // With SQLITE_OPEN_CREATE an absent file is created empty and an existing one is opened as it
    // is.
    if (!ac(&m_db, path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, hata))
        return false;
    m_path = path;
    return true;
}

void SqliteDatabase::close()
{
    if (m_db) {
        // Statements are owned by SqliteStatement objects; close_v2 waits for them.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    // The path is cleared even when nothing was open.
    m_path.clear();
}

void SqliteDatabase::setBusyTimeout(int ms)
{
    if (m_db)
        sqlite3_busy_timeout(m_db, ms);
}

bool SqliteDatabase::exec(const QString &sql, VeritabaniHatasi *hata)
{
    if (!m_db) {
        hataYaz(hata, { SQLITE_MISUSE, QStringLiteral("Veritabanı açık değil.") });
        return false;
    }
    // Runs every ;-separated statement in sql; the engine's own error buffer is not requested
    // because the description is built from lastError.
    const int kod = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (kod != SQLITE_OK) {
        hataYaz(hata, lastError());
        return false;
    }
    return true;
}

VeritabaniHatasi SqliteDatabase::lastError() const
{
    if (!m_db)
        return { SQLITE_MISUSE, QStringLiteral("Veritabanı açık değil.") };
    // Only meaningful right after a failed call; after a success the engine may still hold an
    // older code.
    return hataOlustur(sqlite3_extended_errcode(m_db), motorMetni(m_db));
}

// ---- SqliteStatement ------------------------------------------------------------------------

SqliteStatement::~SqliteStatement()
{
    // Finalizing a null statement does nothing, so an unprepared object destroys cleanly.
    sqlite3_finalize(m_stmt);
}

bool SqliteStatement::prepare(SqliteDatabase &db, const QString &sql, VeritabaniHatasi *hata)
{
    // Re-preparing drops the old statement and any remembered bind error; m_db is set before the
    // open check so later step errors read this connection.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_bindError = 0;
    m_db = &db;
    if (!db.isOpen()) {
        hataYaz(hata, { SQLITE_MISUSE, QStringLiteral("Veritabanı açık değil.") });
        return false;
    }
    const QByteArray metin = sql.toUtf8();
    // Only the first statement in sql is compiled; the rest of the text is ignored because no tail
    // pointer is asked for.
    if (sqlite3_prepare_v2(db.handle(), metin.constData(), int(metin.size()), &m_stmt, nullptr)
        != SQLITE_OK) {
        hataYaz(hata, db.lastError());
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return false;
    }
    return true;
}

void SqliteStatement::bind(int position, qint64 value)
{
    if (m_stmt) {
        // Only the first failing bind code is kept; e.g. binding position 5 on a statement with
        // three parameters stores SQLITE_RANGE, and step() then refuses to run.
        const int kod = sqlite3_bind_int64(m_stmt, position, value);
        if (kod != SQLITE_OK && !m_bindError)
            m_bindError = kod;
    }
}

void SqliteStatement::bind(int position, const QString &value)
{
    if (m_stmt) {
        const QByteArray metin = value.toUtf8();
        const int kod = sqlite3_bind_text(
            m_stmt, position, metin.isNull() ? "" : metin.constData(), int(metin.size()), SQLITE_TRANSIENT);
        if (kod != SQLITE_OK && !m_bindError)
            m_bindError = kod;
    }
}

void SqliteStatement::bindNull(int position)
{
    if (m_stmt) {
        const int kod = sqlite3_bind_null(m_stmt, position);
        if (kod != SQLITE_OK && !m_bindError)
            m_bindError = kod;
    }
}

SqliteStatement::Adim SqliteStatement::step(VeritabaniHatasi *hata)
{
    if (!m_stmt) {
        hataYaz(hata, { SQLITE_MISUSE, QStringLiteral("Veritabanı komutu hazırlanmadı.") });
        return Adim::Hata;
    }
    // A remembered bind failure stops the statement before it runs, so no row is written with a
    // missing value.
    if (m_bindError) {
        hataYaz(hata, hataOlustur(m_bindError, QString::fromUtf8(sqlite3_errstr(m_bindError))));
        return Adim::Hata;
    }
    const int kod = sqlite3_step(m_stmt);
    if (kod == SQLITE_ROW)
        return Adim::Satir;
    if (kod == SQLITE_DONE)
        return Adim::Bitti;
    hataYaz(hata, m_db ? m_db->lastError() : hataOlustur(kod, QString::fromUtf8(sqlite3_errstr(kod))));
    return Adim::Hata;
}

bool SqliteStatement::run(VeritabaniHatasi *hata)
{
    // Rows are stepped over and discarded until SQLITE_DONE or the first error.
    for (;;) {
        switch (step(hata)) {
        case Adim::Satir:
            continue;
        case Adim::Bitti:
            return true;
        case Adim::Hata:
            return false;
        }
    }
}

void SqliteStatement::reset()
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        // clear_bindings sets every parameter to NULL, so a value not bound again before the next
        // run is NULL rather than the previous one.
        sqlite3_clear_bindings(m_stmt);
    }
    m_bindError = 0;
}

int SqliteStatement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QVariant SqliteStatement::value(int column) const
{
    // No statement or an out-of-range column gives a null QVariant, the same as SQL NULL; values
    // are meaningful only after step returned Satir.
    if (!m_stmt || column < 0 || column >= sqlite3_column_count(m_stmt))
        return QVariant();
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        const auto *metin = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        // column_text is read before column_bytes, so the byte count is that of the UTF-8 form.
        return QVariant(QString::fromUtf8(metin, sqlite3_column_bytes(m_stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto *veri = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(veri, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return QVariant();
    }
}

// ---- SqliteTransaction ----------------------------------------------------------------------

SqliteTransaction::~SqliteTransaction()
{
    // Does nothing after a successful commit, since commit clears m_active.
    rollback();
}

bool SqliteTransaction::begin(VeritabaniHatasi *hata)
{
    // A second begin reports success without sending another BEGIN, which the engine would reject
    // inside an open transaction.
    if (m_active)
        return true;
    // IMMEDIATE takes the write lock at once, so a busy file fails here, after the busy wait,
    // rather than at the first write.
    m_active = m_db.exec(QStringLiteral("BEGIN IMMEDIATE"), hata);
    return m_active;
}

bool SqliteTransaction::commit(VeritabaniHatasi *hata)
{
    if (!m_active) {
        hataYaz(hata, { SQLITE_MISUSE, QStringLiteral("Açık bir işlem yok.") });
        return false;
    }
    if (!m_db.exec(QStringLiteral("COMMIT"), hata)) {
        // A failed commit rolls back and clears m_active, so the destructor has nothing left to
        // do.
        rollback();
        return false;
    }
    m_active = false;
    return true;
}

void SqliteTransaction::rollback()
{
    if (!m_active)
        return;
    // Cleared first so the object ends inactive whether or not the ROLLBACK succeeds.
    m_active = false;
    // Some failures (disk full, I/O) have already rolled the transaction back.
    if (m_db.isOpen() && !sqlite3_get_autocommit(m_db.handle()))
        m_db.exec(QStringLiteral("ROLLBACK"));
}

} // namespace belgebas
