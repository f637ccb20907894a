#pragma once

#include <QString>

namespace belgebas {

// The data folder (Program_Yolu): the given folder (--data-dir) when not empty, else
// BELGEBAS_HOME, else the per-user application data folder. BELGEBAS_HOME set to an empty or
// blank text is refused rather than passed over, since the school's files would silently go
// to another folder: the result is then empty, with a Turkish message in hata.
QString Program_Yolu(const QString &verilen = QString(), QString *hata = nullptr);

// Creates the folder when missing; false with a Turkish message when it cannot be used.
bool veriKlasoruHazirla(const QString &klasor, QString *hata);

// Creates the folder and those above it when missing; false with a Turkish message that
// names what is in the way (a file, a folder without write permission).
bool klasorOlustur(const QString &klasor, QString *hata);

// Whether a file can be made or replaced at yol: nothing but an ordinary file is there, and its
// folder is there and takes files. False with a Turkish message otherwise. The write itself
// can still fail (a full disk).
bool dosyaYazilabilir(const QString &yol, QString *hata);

} // namespace belgebas
