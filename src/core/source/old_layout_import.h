#pragma once

#include "store/layout_database.h"

#include <QString>

namespace belgebas {

// An old installation keeps its layouts in a Jet file DIPLOMA2.MDB in the data folder. When the
// data folder has no DIPLOMA2.sqlite yet, its rows are carried over into a new one, once.

// The old file in the data folder, its name in any letter case; empty when there is none.
QString eskiKatmanVeritabani(const QString &dataDir);

// Builds the layout database at sqlitePath from every row of Form_Turleri, Form_Bilgileri
// and Diploma_Bilgileri of the old file, then brings it up to the current schema. All or
// nothing: on failure no file is left at sqlitePath. Refuses to replace an existing file.
bool Eski_Katman_Aktar(const QString &mdbPath, const QString &sqlitePath, QString *hata = nullptr);

// What the windows and the CLI call before opening the layout database: imports the old file
// when the new one is missing and an old one is there, else as veritabaniHazirla (upgrade or
// create). aktarildi tells whether an import happened.
Hazirlik layoutDatabaseHazirla(const QString &dataDir, QString *hata = nullptr, bool *aktarildi = nullptr);

} // namespace belgebas
