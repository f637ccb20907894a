#pragma once

#include "command.h"

#include "source/student_records.h"
#include "store/form_types.h"
#include "store/layout_io.h"

#include <optional>

namespace belgebas::cli {

// What a printing window holds once it has opened: the layout database, the form type with
// its companion files, its page settings and layout rows.
struct PencereBaglami {
    SqliteDatabase db;
    int formNo = 1;
    std::optional<FormTuru> tur;
    BaskiYuklemesi yukleme;
    OgrenciBaglami ogrenci;
};

// Opens like the printing windows: the layout database is prepared (an old DIPLOMA2.MDB is
// imported), the form type is --form when given (formMetni non-empty), else the last selected
// row, else sat.ini; its companion files come from its own row. Prints the error and returns
// the exit code (0 on success).
int pencereAc(Baglam &b, const QString &formMetni, bool kucukHarf, PencereBaglami *p);

// Prepares (imports, upgrades or creates) and opens the layout database the way every window
// does; prints the error and returns false when it cannot.
bool belgeVeritabaniAc(Baglam &b, SqliteDatabase &db);

// Values of comma-separated options, blanks trimmed, empty pieces dropped.
QStringList virgulleAyir(const QString &metin);

} // namespace belgebas::cli
