#pragma once

#include <QString>

namespace belgebas {

// BelgeTarihi.ini in the data folder: section "BELGE", key "TARIHI", the marked certificate
// date as dd.mm.yyyy.

// The file's path (an existing file of that name in any letter case included).
QString belgeTarihiYolu(const QString &programYolu);

// The stored date as Ini_Islem "GET" gives it; empty when there is none.
QString Belge_Tarihi_Oku(const QString &programYolu);

// What the picker and the bulk window show when the stored date is not a valid date.
QString belgeTarihiYokMesaji();

} // namespace belgebas
