#pragma once

#include "common/result.h"

#include <QString>
#include <QStringList>

namespace belgebas {

// email.lst in the data folder: INI format, section "E-Mail", one key per sender address
// whose value is the recipient last used with it.
inline constexpr char16_t kEpostaListesiDosyasi[] = u"email.lst";
inline constexpr char16_t kEpostaListesiBolumu[] = u"E-Mail";

QString epostaListesiYolu(const QString &programYolu);

// The sender list of EMail_Liste: of every line holding "=", the text before the first "=",
// trimmed. Comment lines, empty names, names with control characters and repeats (in any
// letter case, as the INI reader would find only the first) are left out. A missing file
// gives an empty list; an unreadable one a failure.
Sonuclu<QStringList> gondericiListesi(const QString &programYolu);

// The recipient last used with the sender; empty when there is none.
QString sonAlici(const QString &programYolu, const QString &gonderici);

// Remembers the pair after a send (whatever its outcome). Nothing is written for an empty
// sender or recipient, as Ini_Islem refuses them; a sender that cannot be a key (one holding
// "=") gives a failure and leaves the file as it was.
Sonuc aliciyiHatirla(const QString &programYolu, const QString &gonderici, const QString &kime);

} // namespace belgebas
