#pragma once

#include <QString>

namespace belgebas {

// What the windows tell a user whose form type names companion databases that are not there,
// typically a new school still on the built-in Windows paths.

enum class KaynakDosyasi { Sabit, Ogrenci };

// True when the path is written for Windows (a drive letter or backslashes) and this is not
// Windows, so that it can never be found here.
bool windowsYoluMu(const QString &yol);

// The message of the printing windows: their own first line ("Öğrenci dosyanız bulunamadı." or
// "Sabit Bilgiler dosyanız bulunamadı.") with the path in brackets, then what to do: choose the
// file in "Sabit Bilgiler", in the column named for it.
QString eksikKaynakDosyasiMesaji(KaynakDosyasi tur, const QString &yol);

// The tool tip of a path cell in the form-type window whose file is not there.
QString eksikDosyaIpucu(KaynakDosyasi tur, const QString &yol);

// The form-type window's note under its grid: which files to choose, and how.
QString dosyaSecimNotu(bool eksikDosyaVar);

} // namespace belgebas
