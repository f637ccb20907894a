#pragma once

#include "common/certificate_record.h"
#include "source/bulk_lists.h"

#include <QString>

#include <vector>

namespace belgebas {

struct OgrenciBaglami;

struct DiziSonucu {
    bool tamam = true;
    // "HATA:(n) ..." when the building stopped (title "UYARI"); Ogrenci_Sayisi is then 0.
    QString mesaj;
};

// Builds one row of the certificate data array per ticked row (column 1 exactly "1") of the
// students list, in list order. The array is sized to the number of ticked rows; the students
// found fill rows 1..k, packed, and Ogrenci_Sayisi becomes k. The case option of the context
// applies to names and signatories; the surname is always upper case.
DiziSonucu Lorak_Programi_VeriDizisi(
    const OgrenciBaglami &baglam, const std::vector<TopluOgrenciSatiri> &liste, Ogrenci_Veri_Dizisi &dizi);

} // namespace belgebas
