#pragma once

#include "store/sqlite_database.h"

#include <QStringList>

#include <vector>

namespace belgebas {

// A table of the program's own features, kept in the layout database beside the layout tables.
// `sql` creates it (and its indexes) when missing: "CREATE ... IF NOT EXISTS" statements.
struct EkTablo {
    const char *ad;
    const char *sql;
};

const std::vector<EkTablo> &ekTablolar();

// Creates the missing feature tables. New files get them with the layout tables; older files on
// their next upgrade, one table at a time (a failing one is noted and the next runs). Programs
// that know nothing of them ignore them.
bool ekTablolariKur(SqliteDatabase &db, QStringList *sorunlar);

} // namespace belgebas
