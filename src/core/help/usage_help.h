#pragma once

#include "common/result.h"

#include <QString>

class QTextDocument;

namespace belgebas {

// The usage help "help.rtf" of the data folder, found in any letter case ("HELP.RTF" from an
// old installation); <folder>/help.rtf when there is none.
QString yardimDosyasiYolu(const QString &veriKlasoru);

// The help.rtf that ships with the program whose executable is in programKlasoru: beside it,
// in <prefix>/share/belgebas when installed, or in data/ of the source tree that a build folder
// sits in. Empty when there is none.
QString gonderilenYardimDosyasi(const QString &programKlasoru);

// Puts the help.rtf that ships with the program into the data folder when the folder has none.
// A help file already there, whatever its letter case, is the school's own and is never
// replaced. deger: true when the file was copied.
Sonuclu<bool> yardimDosyasiniKur(const QString &veriKlasoru, const QString &programlaGelen);

// Reads an RTF file into belge (see rtfOku); a missing, unreadable or non-RTF file gives a
// Turkish message naming it, and belge stays empty.
Sonuc rtfDosyasiOku(const QString &yol, QTextDocument *belge);

// The data folder's help.rtf, for the "Program Kullanımı" window.
Sonuc yardimDosyasiniYukle(const QString &veriKlasoru, QTextDocument *belge);

} // namespace belgebas
