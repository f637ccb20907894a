#pragma once

#include <QByteArray>
#include <QString>

namespace belgebas {

// Windows-1254 (Turkish), our own table so that no system codec is needed.

// Characters without a 1254 byte become '?', one per character (a surrogate pair counts once).
// unmappable, when given, receives how many characters were replaced.
QByteArray toCp1254(const QString &text, int *unmappable = nullptr);

// Every byte decodes; the five bytes 1254 leaves undefined keep their own code point
// (0x81 gives U+0081), so toCp1254(fromCp1254(b)) == b for every byte string.
QString fromCp1254(const QByteArray &bytes);

} // namespace belgebas
