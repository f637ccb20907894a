#pragma once

#include <QString>

namespace belgebas {

// sat.ini in the data folder: one line with the selected form type number (1..20).

// The first number of the file, blanks ignored; 1 when the file is missing, unreadable, holds
// no number or a number outside 1..20.
int satIniOku(const QString &veriKlasoru);

// Rewrites the file whole as " n " and CR LF, the way VB's Print # writes a number.
// Numbers outside 1..20 are refused.
bool satIniYaz(const QString &veriKlasoru, int formNo, QString *hata = nullptr);

} // namespace belgebas
