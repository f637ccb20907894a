#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace belgebas {

// The order options of the student picker (Op 0..3).
enum class SiralamaSecenegi : int {
    OgrenciNumarasi = 0, // "Öğrenci Numarası": numbers compared as text
    Adi = 1, // "Adına Göre"
    Soyadi = 2, // "Soyadına Göre"
    Meslek = 3, // "Mesleğe Göre": by training system, then profession code
};

struct OgrenciListesi {
    // False when BelgeTarihi.ini holds no valid date; mesaj is then the text to show
    // (title "Dikkat") and the list is empty.
    bool tarihGecerli = true;
    QString mesaj; // also a query failure, which the picker does not show
    // Numara, Ad, Soyad, Meslek Kodu, Seviye, M / E.
    std::vector<QStringList> satirlar;
};

// The picker's fill ("&Göster"): the graduates (Ogr_seviye 'MEZUN') of the marked certificate
// date, within the range of the option (an empty start or end is no bound), in its order.
OgrenciListesi Ogrenci_Listesi_Doldur(const QString &programYolu, const QString &Ogrenci_Mdb_Yolu,
    SiralamaSecenegi secenek, const QString &baslangic, const QString &bitis);

} // namespace belgebas
