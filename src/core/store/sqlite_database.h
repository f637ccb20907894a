#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace belgebas {

// A failed database call: the engine's (extended) error number and a Turkish description.
struct VeritabaniHatasi {
    int numara = 0;
    QString aciklama;
};

// One SQLite connection. Never creates a file on open; closes itself when destroyed.
class SqliteDatabase {
public:
    enum class Kip { OkuYaz, SaltOku };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;
    SqliteDatabase(SqliteDatabase &&other) noexcept;
    SqliteDatabase &operator=(SqliteDatabase &&other) noexcept;

    // Opens an existing database file.
    bool open(const QString &path, Kip kip = Kip::OkuYaz, VeritabaniHatasi *hata = nullptr);
    // Opens the file, creating an empty database when it does not exist.
    bool create(const QString &path, VeritabaniHatasi *hata = nullptr);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString &path() const { return m_path; }

    // How long a statement waits for another connection's lock before failing.
    void setBusyTimeout(int ms);

    // Runs statements that take no values (schema, pragmas).
    bool exec(const QString &sql, VeritabaniHatasi *hata = nullptr);

    // The error of the last failed call on this connection.
    VeritabaniHatasi lastError() const;

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
};

// A prepared statement with values bound by position (from 1).
class SqliteStatement {
public:
    enum class Adim { Satir, Bitti, Hata };

    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool prepare(SqliteDatabase &db, const QString &sql, VeritabaniHatasi *hata = nullptr);
    bool isValid() const { return m_stmt != nullptr; }

    void bind(int position, qint64 value);
    void bind(int position, const QString &value); // an empty text stays empty, not Null
    void bindNull(int position);

    Adim step(VeritabaniHatasi *hata = nullptr);
    // Steps until done, for statements that return no rows.
    bool run(VeritabaniHatasi *hata = nullptr);
    // Ready to run again with new values.
    void reset();

    int columnCount() const;
    // Null is a null QVariant; integers come as qint64, reals as double, texts as QString.
    QVariant value(int column) const;

private:
    SqliteDatabase *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    int m_bindError = 0;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when destroyed uncommitted.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase &db) : m_db(db) { }
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    bool begin(VeritabaniHatasi *hata = nullptr);
    bool commit(VeritabaniHatasi *hata = nullptr);
    void rollback();

private:
    SqliteDatabase &m_db;
    bool m_active = false;
};

} // namespace belgebas
