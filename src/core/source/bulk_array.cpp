/*
 * Builds the bulk certificate data array from the ticked students of the list. The fixed
 * information is read once. Then each ticked row's student record is looked up: a found student
 * fills the next packed row from index 1, an unknown one is skipped, and a read error stops the
 * build with a message. A non-empty fixed value of the context's table overrides the record value
 * slot by slot. The case option picks lower or upper case for names and signatories.
 */
#include "source/bulk_array.h"

#include "common/slots.h"
#include "common/turkish_case.h"
#include "source/profession_codes.h"
#include "source/student_records.h"

#include <algorithm>

namespace belgebas {

DiziSonucu Lorak_Programi_VeriDizisi(
    const OgrenciBaglami &baglam, const std::vector<TopluOgrenciSatiri> &liste, Ogrenci_Veri_Dizisi &dizi)
{
    const auto isaretli = [](const TopluOgrenciSatiri &s) { return s.sec == u"1"; };
    // The array is sized for every ticked row up front; when students are skipped, the rows past k
    // stay unused.
    dizi.boyutla(static_cast<int>(std::count_if(liste.begin(), liste.end(), isaretli)));
    // The count stays 0 until the end, so any early error return leaves it 0.
    dizi.Ogrenci_Sayisi = 0;
    DiziSonucu sonuc;

    QString hata;
    long hataNo = 0;
    SabitBilgiler sabit;
    if (!SabitBilgileri_Oku(baglam.Sabit_Mdb_Yolu, &sabit, &hata, &hataNo)) {
        sonuc.tamam = false;
        sonuc.mesaj = hataMesaji(hataNo, hata);
        return sonuc;
    }

    const bool kucuk = baglam.kucukHarf;
    const auto isim = [&](const QString &s) { return kucuk ? Kucuk_Harf(s, false) : Buyuk_Harf(s); };
    // isim and imza differ only in the flag they pass to Kucuk_Harf; in upper-case mode both use
    // Buyuk_Harf.
    const auto imza = [&](const QString &s) { return kucuk ? Kucuk_Harf(s, true) : Buyuk_Harf(s); };
    // A non-empty fixed value for the slot wins, and an empty one falls back to the given value.
    // For example, a fixed "Ankara" for SlotIl replaces sabit.ilAdi.
    const auto sabitVeya = [&](int slot, const QString &deger) {
        const QString s = sabitDeger(baglam.tablo, slot);
        return s.isEmpty() ? deger : s;
    };
    // This is for slots that have no record value: without a fixed value the field stays empty,
    // otherwise it gets the fixed value with the signatory case.
    const auto imzaSabiti = [&](int slot) {
        const QString s = sabitDeger(baglam.tablo, slot);
        return s.isEmpty() ? QString() : imza(s);
    };

    int k = 0;
    for (const TopluOgrenciSatiri &satir : liste) {
        if (!isaretli(satir))
            continue;
        OgrenciKaydi kayit;
        switch (Ogrenci_Kaydi_Oku(
            baglam.Ogrenci_Mdb_Yolu, satir.numara, satir.adi, satir.soyadi, &kayit, &hata, &hataNo)) {
        case Bulma::Hata:
            sonuc.tamam = false;
            sonuc.mesaj = hataMesaji(hataNo, hata);
            return sonuc;
        case Bulma::Bulunamadi:
            // An unknown student gets no row, and k does not advance.
            continue;
        case Bulma::Bulundu:
            break;
        }

        // The pre-increment puts the first found student in row 1.
        Ogrenci_Verisi &v = dizi.satirlar[static_cast<size_t>(++k)];
        v[Adi] = isim(satir.adi);
        v[Soyadi] = Buyuk_Harf(satir.soyadi);
        v[Kutuk_No] = satir.numara;
        v[Kayit_No] = kayit.Ogr_Kayit_No;
        v[TC_Kimlik_No] = kayit.Ogr_Mernis;
        v[Ana_Meslek_Dali] = kayit.anaMeslek;
        v[Sanati] = kayit.bolum;
        v[Kanun_Maddesi] = kayit.Ogr_Kanun_Maddesi;
        v[Belge_Unvani]
            = Meslek_Unvani(baglam.programYolu, kayit.Ogr_MeslekKod, kayit.ogr_kayit_durumu, kayit.DersID);
        v[Baba_Adi] = isim(kayit.Ogr_Nufus_Baba_Adi);
        v[Ana_Adi] = isim(kayit.Ogr_Nufus_Ana_Adi);
        v[Dogum_Yeri] = kayit.Ogr_Nufus_Dogum_Yeri;
        v[Dogum_Tarihi] = dogumTarihiKes(kayit.Ogr_Nufus_Dogum_Tarihi);
        v[Merkez_Adi] = sabitVeya(SlotMerkez, sabit.okulAdi);
        v[Il_Adi] = sabitVeya(SlotIl, sabit.ilAdi);
        v[Ilce_Adi] = sabitVeya(SlotIlce, sabit.ilceAdi);
        v[Cinsiyet] = kayit.cinsiyet();
        v[Belge_No] = kayit.Ogr_Gittigi_Belge_Sayisi;
        const QString belgeTarihi = belgeTarihiKes(kayit.Ogr_Gittigi_Belge_Tarihi);
        v[Belge_Tarihi] = sabitVeya(SlotBelgeTarihi, belgeTarihi);
        // The issue date falls back to the record's certificate date when no fixed value is set.
        v[Verilis_Tarihi] = sabitVeya(SlotVerilisTarihi, belgeTarihi);
        v[Usta_Ogretici] = imzaSabiti(SlotUstaOgretici);
        // Unlike the other signatories, the centre manager's case rule also applies to the
        // fallback read from the fixed information.
        v[Merkez_Muduru] = imza(sabitVeya(SlotMerkezMuduru, sabit.mudurAdi));
        // The chamber's own texts go in as they are; only fixed values get the case rule.
        const QString baskan = sabitDeger(baglam.tablo, SlotOdaBaskani);
        const QString unvan = sabitDeger(baglam.tablo, SlotOdaBaskanUnvani);
        v[Oda_Baskani] = baskan.isEmpty() ? kayit.oda.Oda_Tescil_No : imza(baskan);
        v[Oda_Baskan_Unvani] = unvan.isEmpty() ? kayit.oda.Oda_Aciklama1 : imza(unvan);
        v[Milli_Egitim_Muduru] = imzaSabiti(SlotMilliEgitimMuduru);
        v[Vali] = imzaSabiti(SlotVali);
    }
    // Only now does the count become the number of rows actually filled.
    dizi.Ogrenci_Sayisi = k;
    return sonuc;
}

} // namespace belgebas
