#pragma once

#include <QString>

#include <array>
#include <vector>

namespace belgebas {

// Columns of one certificate row (Ogrenci_Verisi), numbered 0..34.
enum VeriKolonu : int {
    Adi = 0,
    Soyadi = 1,
    Belge_No = 3,
    Belge_Tarihi = 4,
    Baba_Adi = 8,
    Ana_Adi = 9,
    Dogum_Yeri = 10,
    Dogum_Tarihi = 11,
    Cinsiyet = 13,
    Verilis_Tarihi = 14,
    Merkez_Adi = 19,
    Il_Adi = 20,
    Ilce_Adi = 21,
    Kutuk_No = 22,
    Kayit_No = 23,
    TC_Kimlik_No = 24,
    Ana_Meslek_Dali = 25,
    Sanati = 26,
    Kanun_Maddesi = 27,
    Usta_Ogretici = 28,
    Merkez_Muduru = 29,
    Oda_Baskani = 30,
    Oda_Baskan_Unvani = 31,
    Milli_Egitim_Muduru = 32,
    Vali = 33,
    Belge_Unvani = 34,
};

inline constexpr int kVeriKolonSayisi = 35;

struct Ogrenci_Verisi {
    std::array<QString, kVeriKolonSayisi> kolon;
    QString &operator[](int i) { return kolon.at(static_cast<size_t>(i)); }
    const QString &operator[](int i) const { return kolon.at(static_cast<size_t>(i)); }
};

// Rows 1..n are the certificates; row 0 is never used. Ogrenci_Sayisi rows are printed.
struct Ogrenci_Veri_Dizisi {
    std::vector<Ogrenci_Verisi> satirlar{1};
    int Ogrenci_Sayisi = 0;

    // Sizes to rows 0..n, all empty.
    void boyutla(int n) { satirlar.assign(static_cast<size_t>(n < 0 ? 1 : n + 1), Ogrenci_Verisi{}); }
    int n() const { return static_cast<int>(satirlar.size()) - 1; }
};

} // namespace belgebas
