#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace belgebas {

// Copying a companion .mdb into SQLite. Kept free of the rest of the core so that the
// reader process belgebas-mdbread builds from this file alone.

// The companion tables the program reads.
const QStringList &kaynakTablolari();

// Declared type of DateTime columns in a snapshot: the value is ISO text, yyyy-MM-dd, with
// " HH:mm:ss" only when the time is not midnight. TEXT affinity, binary order (= time order).
inline constexpr char kTarihKolonTuru[] = "DATETEXT";

// Registers on db the collation "TR" (Turkish order, letter case ignored as Jet compares
// text) and the SQL function tr_tarih(x), which shows an ISO date as dd.mm.yyyy.
bool trHarmanlamaKur(sqlite3 *db, QString *hata);

// Reads the .mdb at path through libmdb, read only, and copies its tables into db, a new
// empty connection with "TR" registered: the program's tables (names matched without regard
// to case), or every user table with allTables. PRAGMA user_version receives the Jet version
// (3, 4, or 5 and above for ACCDB). The message of a failure is Turkish, without the path.
bool mdbOku(const QString &path, sqlite3 *db, bool allTables, QString *hata);

// Jet DateTime (days since 1899-12-30, fraction = time of day) as snapshot text.
QString jetTarihMetni(double days);

} // namespace belgebas
