#pragma once

#include "common/certificate_record.h"

#include <QStringList>

namespace belgebas {

// Row 1 of the array from the single printing window's 25 data boxes and its gender option
// (kiz: "Kız" is on). A form type whose code is not "L" prints from an empty row.
void Bilgileri_Diziye_At(const QStringList &kutular, bool kiz, const QString &formTuruKodu,
    Ogrenci_Veri_Dizisi &dizi);

} // namespace belgebas
