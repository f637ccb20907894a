#pragma once

#include "store/sqlite_database.h"

#include <QString>

namespace belgebas {

// Column types of the layout database, with the ranges Jet gives them.
enum class JetTuru { Byte, Integer, Long, Text, Memo };

// The layout database file in the data folder.
QString layoutDatabasePath(const QString &dataDir);

// Creates the file with its three tables and first rows. The file is built under a temporary
// name beside it and renamed at the end; on failure nothing is left behind. Refuses to
// replace an existing file.
bool Veritabani_Olustur(const QString &path, QString *error = nullptr);

// Brings an existing file up to the current schema: adds the missing page-size, colour and
// box-size columns and fills their Nulls. A file that is not a readable layout database is
// reported and left untouched.
bool Veritabani_Guncelle(const QString &path, QString *error = nullptr);

// Makes sure the table has the column; true when it exists afterwards. False when the table's
// columns cannot be read or the column cannot be added. Size applies to Text only,
// allowZeroLength to Text and Memo only.
bool Alan_Ekle(SqliteDatabase &db, const QString &table, const QString &column, JetTuru type, int size = 0,
    bool allowZeroLength = true);

enum class Hazirlik { Hata, Olusturuldu, Guncellendi };

// What each window does before opening the layout database: upgrade the file when it exists,
// create it (and the data folder) when it does not.
Hazirlik veritabaniHazirla(const QString &dataDir, QString *error = nullptr);

} // namespace belgebas
