#pragma once

#include "command.h"

#include "source/student_records.h"
#include "store/form_types.h"
#include "workflows/printing_session.h"

#include <optional>

namespace belgebas::cli {

// What a printing window holds once it has opened (the printing session), with the form type's
// row and the student reading's context at hand for the commands.
struct PencereBaglami {
    BaskiOturumu oturum;
    std::optional<FormTuru> tur;
    OgrenciBaglami ogrenci;
};

// Opens the printing session; the form type is --form when given (formMetni non-empty). Prints
// the error and returns the exit code (0 on success).
int pencereAc(Baglam &b, const QString &formMetni, bool kucukHarf, PencereBaglami *p);

// Prepares (imports, upgrades or creates) and opens the layout database the way every window
// does; prints the error and returns false when it cannot.
bool belgeVeritabaniAc(Baglam &b, SqliteDatabase &db);

// Values of comma-separated options, blanks trimmed, empty pieces dropped.
QStringList virgulleAyir(const QString &metin);

} // namespace belgebas::cli
