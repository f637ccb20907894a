/*
 * Fills the data array for printing a single certificate from the single printing window's boxes.
 * The array is sized to one row. Only form type "L" copies the boxes into row 1; any other code
 * returns with the row as boyutla left it.
 */
#include "render/single_array.h"

#include "common/slots.h"

namespace belgebas {

void Bilgileri_Diziye_At(const QStringList &kutular, bool kiz, const QString &formTuruKodu,
    Ogrenci_Veri_Dizisi &dizi)
{
    dizi.boyutla(1);
    if (formTuruKodu != u"L")
        return;
    // An index past the end of the list reads as an empty string, so a short list leaves the later
    // fields blank instead of failing.
    auto kutu = [&](int i) { return i < kutular.size() ? kutular[i] : QString(); };
    Ogrenci_Verisi &r = dizi.satirlar[1];
    r[Adi] = kutu(KutuAdi);
    r[Soyadi] = kutu(KutuSoyadi);
    r[Kutuk_No] = kutu(KutuKutukNo);
    r[Kayit_No] = kutu(KutuKayitNo);
    r[TC_Kimlik_No] = kutu(KutuTcKimlikNo);
    r[Ana_Meslek_Dali] = kutu(KutuAnaMeslekDali);
    r[Sanati] = kutu(KutuSanati);
    r[Kanun_Maddesi] = kutu(KutuKanunMaddesi);
    r[Baba_Adi] = kutu(KutuBabaAdi);
    r[Ana_Adi] = kutu(KutuAnaAdi);
    r[Dogum_Yeri] = kutu(KutuDogumYeri);
    r[Dogum_Tarihi] = kutu(KutuDogumTarihi);
    r[Merkez_Adi] = kutu(KutuMerkez);
    r[Il_Adi] = kutu(KutuIl);
    r[Ilce_Adi] = kutu(KutuIlce);
    r[Cinsiyet] = kiz ? QStringLiteral("K") : QStringLiteral("E");
    r[Belge_No] = kutu(KutuBelgeNo);
    r[Belge_Tarihi] = kutu(KutuBelgeTarihi);
    r[Verilis_Tarihi] = kutu(KutuVerilisTarihi);
    r[Usta_Ogretici] = kutu(KutuUstaOgretici);
    r[Merkez_Muduru] = kutu(KutuMerkezMuduru);
    // The chamber box holds "chamber president / title"; the report trims the pieces.
    const QString oda = kutu(KutuOdaBaskani);
    // A blank box leaves both chamber fields untouched. Otherwise the text is split at every
    // slash: "Ali Veli / Başkan" gives "Ali Veli " and " Başkan". A box without a slash leaves the
    // title empty.
    if (!oda.trimmed().isEmpty()) {
        const QStringList parcalar = oda.split(u'/');
        r[Oda_Baskani] = parcalar.value(0);
        r[Oda_Baskan_Unvani] = parcalar.value(1);
    }
    r[Milli_Egitim_Muduru] = kutu(KutuMilliEgitimMuduru);
    r[Vali] = kutu(KutuVali);
    r[Belge_Unvani] = kutu(KutuBelgeUnvani);
}

} // namespace belgebas
