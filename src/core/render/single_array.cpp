#include "render/single_array.h"

namespace belgebas {

void Bilgileri_Diziye_At(const QStringList &kutular, bool kiz, const QString &formTuruKodu,
    Ogrenci_Veri_Dizisi &dizi)
{
    dizi.boyutla(1);
    if (formTuruKodu != u"L")
        return;
    auto kutu = [&](int i) { return i < kutular.size() ? kutular[i] : QString(); };
    Ogrenci_Verisi &r = dizi.satirlar[1];
    r[Adi] = kutu(2);
    r[Soyadi] = kutu(3);
    r[Kutuk_No] = kutu(0);
    r[Kayit_No] = kutu(1);
    r[TC_Kimlik_No] = kutu(4);
    r[Ana_Meslek_Dali] = kutu(13);
    r[Sanati] = kutu(14);
    r[Kanun_Maddesi] = kutu(17);
    r[Baba_Adi] = kutu(5);
    r[Ana_Adi] = kutu(6);
    r[Dogum_Yeri] = kutu(7);
    r[Dogum_Tarihi] = kutu(8);
    r[Merkez_Adi] = kutu(10);
    r[Il_Adi] = kutu(11);
    r[Ilce_Adi] = kutu(12);
    r[Cinsiyet] = kiz ? QStringLiteral("K") : QStringLiteral("E");
    r[Belge_No] = kutu(16);
    r[Belge_Tarihi] = kutu(15);
    r[Verilis_Tarihi] = kutu(18);
    r[Usta_Ogretici] = kutu(19);
    r[Merkez_Muduru] = kutu(20);
    // Box 21 holds "chamber president / title"; the report trims the pieces.
    const QString oda = kutu(21);
    if (!oda.trimmed().isEmpty()) {
        const QStringList parcalar = oda.split(u'/');
        r[Oda_Baskani] = parcalar.value(0);
        r[Oda_Baskan_Unvani] = parcalar.value(1);
    }
    r[Milli_Egitim_Muduru] = kutu(22);
    r[Vali] = kutu(23);
    r[Belge_Unvani] = kutu(24);
}

} // namespace belgebas
