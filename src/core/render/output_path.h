#pragma once

#include <QString>

namespace belgebas {

// True when a file can be created at yol: its folder exists, is a folder, and takes files.
// Otherwise false with a Turkish message naming the folder.
bool ciktiYoluUygun(const QString &yol, QString *hata);

// True when yol is a folder that exists and takes files, or does not exist but its parent does.
bool ciktiKlasoruUygun(const QString &yol, QString *hata);

} // namespace belgebas
