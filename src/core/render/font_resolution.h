#pragma once

#include <QString>

namespace belgebas {

// Layouts made on Windows name fonts with a character-set suffix ("Arial Tur",
// "Courier New TUR", "Times New Roman CE"); the family is the name without it.
QString temelFontAilesi(const QString &ad);

struct CozulmusFont {
    QString aile; // the family that will actually print
    bool bulundu = true; // false: neither the family nor a metric-compatible alias is installed
};

// The installed family that prints a base family: itself when installed, else what fontconfig
// substitutes (Arial -> Liberation Sans). Without a GUI application the base family is
// returned unchecked.
CozulmusFont fontCoz(const QString &temelAile);

} // namespace belgebas
