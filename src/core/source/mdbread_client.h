#pragma once

#include <QString>

struct sqlite3;

namespace belgebas {

// The client side of belgebas-mdbread: runs the reader program on one companion .mdb, so that
// a damaged file that upsets libmdb cannot take this process down, and takes the SQLite copy
// the program writes to its standard output.

enum class SurecSonucu { Okundu, Okunamadi, Baslamadi };

// Runs the reader at helper on path and loads its copy into db, an empty connection.
// Baslamadi when the program could not be started (the caller may read the file itself);
// Okunamadi with a Turkish message, without the path, when the file could not be read.
SurecSonucu ayriSurecteOku(const QString &helper, const QString &path, bool tumTablolar, int zamanAsimiMs,
    sqlite3 *db, QString *error);

// belgebas-mdbread beside the program, else the one of the build tree; empty when neither is
// there.
QString bulunanOkuyucuYolu();

} // namespace belgebas
