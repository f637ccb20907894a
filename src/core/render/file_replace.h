#pragma once

#include <QByteArray>
#include <QString>

namespace belgebas {

// The path as the C libraries (libzip, libxlsxwriter) take it: UTF-8 on Windows, where they
// convert to wide names themselves, the local file-name encoding elsewhere.
QByteArray cPath(const QString &path);

// Creates an empty hidden file beside target (same folder, so that the final move stays on one
// disk) and gives its path. False with a Turkish message when the folder takes no file.
bool reserveTempBeside(const QString &target, const QString &suffix, QString *tempPath, QString *hata);

// Moves from onto to, replacing a file already there in one step.
bool replaceFile(const QString &from, const QString &to, QString *hata);

} // namespace belgebas
