#pragma once

#include <QString>

namespace belgebas {

// The data folder (Program_Yolu): the given folder, else BELGEBAS_HOME, else the per-user
// application data folder.
QString Program_Yolu(const QString &verilen = QString());

// Creates the folder when missing; false with a Turkish message when it cannot be used.
bool veriKlasoruHazirla(const QString &klasor, QString *hata);

} // namespace belgebas
