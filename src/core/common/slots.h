#pragma once

namespace belgebas {

// The data boxes of the printing windows (Txt_Lorak 0..24). The bulk window has boxes 0..23,
// with the same numbers; box 24 is the single window's alone.
enum Kutu : int {
    KutuKutukNo = 0,
    KutuKayitNo = 1,
    KutuAdi = 2,
    KutuSoyadi = 3,
    KutuTcKimlikNo = 4,
    KutuBabaAdi = 5,
    KutuAnaAdi = 6,
    KutuDogumYeri = 7,
    KutuDogumTarihi = 8,
    KutuGizli = 9, // hidden, never filled
    KutuMerkez = 10,
    KutuIl = 11,
    KutuIlce = 12,
    KutuAnaMeslekDali = 13,
    KutuSanati = 14,
    KutuBelgeTarihi = 15,
    KutuBelgeNo = 16,
    KutuKanunMaddesi = 17,
    KutuVerilisTarihi = 18,
    KutuUstaOgretici = 19,
    KutuMerkezMuduru = 20,
    KutuOdaBaskani = 21, // "president / title"
    KutuMilliEgitimMuduru = 22,
    KutuVali = 23,
    KutuBelgeUnvani = 24, // hidden; the special certificate title
};

inline constexpr int kKutuSayisi = 25;
inline constexpr int kTopluKutuSayisi = 24;

// The field slots 1..49: which certificate item a layout row prints.
enum Slot : int {
    SlotAdiSoyadi = 1,
    SlotAdi = 2,
    SlotSoyadi = 3,
    SlotKutukNo = 4,
    SlotKayitNo = 5,
    SlotTcKimlikNo = 6,
    SlotAnaMeslekDali = 7,
    SlotSanati = 8,
    SlotKanunMaddesi = 9,
    SlotBabaAdi = 10,
    SlotAnaAdi = 11,
    SlotDogumYeriVeTarihi = 12,
    SlotDogumYeri = 13,
    SlotDogumTarihi = 14,
    SlotDogumYiliVeYeri = 15,
    SlotMerkez = 16,
    SlotIlIlce = 17,
    SlotIl = 18,
    SlotIlce = 19,
    SlotBabaAdi2 = 20,
    SlotAdiSoyadi2 = 21,
    SlotAdi2 = 22,
    SlotSoyadi2 = 23,
    SlotOgluCizgisi = 24, // a girl: "oğlu" struck out
    SlotKiziCizgisi = 25, // a boy: "kızı" struck out
    SlotCinsiyet = 26,
    SlotBelgeNo = 27,
    SlotBelgeTarihi = 28,
    SlotVerilisTarihi = 29,
    SlotGun = 30,
    SlotAy = 31,
    SlotYil2 = 32,
    SlotYil4 = 33,
    SlotUstaOgretici = 34,
    SlotMerkezMuduru = 35,
    SlotOdaBaskani = 36,
    SlotOdaBaskanUnvani = 37,
    SlotMilliEgitimMuduru = 38,
    SlotVali = 39,
    SlotSabit1 = 40, // fixed text lines 1..9 are slots 40..48
    SlotSabit9 = 48,
    SlotBelgeUnvani = 49, // fixed text line 10: the special certificate title
};

inline constexpr int kIlkSlot = SlotAdiSoyadi;
inline constexpr int kSonSlot = SlotBelgeUnvani;

} // namespace belgebas
