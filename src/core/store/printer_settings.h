#pragma once

#include "store/sqlite_database.h"

#include <QString>

#include <optional>
#include <vector>

namespace belgebas {

// A printer's own correction, applied on the sheet in this order: turned by `donme` degrees
// (clockwise, about the paper's top-left corner), scaled by sx, sy per cent, moved by dx, dy
// millimetres (right, down). All counted from the paper's edges.
struct YaziciDuzeltmesi {
    double dx = 0;
    double dy = 0;
    double sx = 100;
    double sy = 100;
    double donme = 0;

    // No correction at all: prints as without one.
    bool etkisiz() const;
    bool operator==(const YaziciDuzeltmesi &) const = default;
};

// Values a printer can plausibly need; a correction outside them is a typing or measuring slip.
constexpr double kEnBuyukKaydirmaMm = 50;
constexpr double kEnKucukOlcek = 90;
constexpr double kEnBuyukOlcek = 110;
constexpr double kEnBuyukDonme = 3;

// Empty when the values are usable, else a Turkish message naming the first value that is not.
QString duzeltmeDenetle(const YaziciDuzeltmesi &d);

// dx, dy to 0.1 mm, scales to 0.01 %, the angle to 0.01 degree: what is stored and shown.
YaziciDuzeltmesi yuvarla(const YaziciDuzeltmesi &d);

// One stored row of the YaziciAyarlari table.
struct YaziciAyari {
    QString yazici;
    YaziciDuzeltmesi duzeltme;
    QString degistirilme; // ISO date and time of the last save
};

// The printer's stored correction; nullopt when it has none (or the file has no such table yet).
// False-like: nullopt with *hata set when the table cannot be read.
std::optional<YaziciDuzeltmesi> yaziciAyariOku(
    SqliteDatabase &db, const QString &yazici, QString *hata = nullptr);

// Every stored printer, by name.
std::vector<YaziciAyari> yaziciAyarlariOku(SqliteDatabase &db, QString *hata = nullptr);

// Stores the (rounded) correction for the printer, replacing an earlier one. An ineffective
// correction removes the row, so the printer prints as it did before.
bool yaziciAyariYaz(
    SqliteDatabase &db, const QString &yazici, const YaziciDuzeltmesi &d, QString *hata = nullptr);

bool yaziciAyariSil(SqliteDatabase &db, const QString &yazici, QString *hata = nullptr);

// The correction stored for a printer in the data folder's layout database, read through a
// connection of its own (a printer may be opened on any thread). No file or no table: nullopt
// without a message.
std::optional<YaziciDuzeltmesi> kayitliDuzeltme(
    const QString &veriKlasoru, const QString &yazici, QString *hata);

} // namespace belgebas
