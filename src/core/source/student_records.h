#pragma once

#include "source/companion_db.h"

#include <QString>
#include <QStringList>

namespace belgebas {

class LayoutTable;

// What a student reading needs from the window that asks for it.
struct OgrenciBaglami {
    QString programYolu; // Program_Yolu: ymeslek.ini, BelgeTarihi.ini
    QString Sabit_Mdb_Yolu;
    QString Ogrenci_Mdb_Yolu;
    const LayoutTable *tablo = nullptr; // the window's layout table, L numbering
    bool kucukHarf = false; // "İsimler İlk Harf Hariç Küçük Harflere Çevrilsin."
};

// Jet's numbers for the same failures, shown in the "HATA:(n) ..." messages.
inline constexpr long kDosyaBulunamadiHatasi = 3024;
inline constexpr long kDosyaAcilamadiHatasi = 3051;
inline constexpr long kSorguHatasi = 3078;

// "HATA:(" + number + ") " + description.
QString hataMesaji(long numara, const QString &aciklama);

// The fixed value of a slot in the layout table, trimmed; empty when it has none.
QString sabitDeger(const LayoutTable *tablo, int slot);

// Characters 1-2, 3-4 and 5-8 joined by points: 14021988 gives 14.02.1988.
QString dogumTarihiKes(const QString &text);
// Characters 1-2, 4-5 and 7-10 joined by points: 05/07/2004 gives 05.07.2004.
QString belgeTarihiKes(const QString &text);

// The first row of SabitBilgiler.
struct SabitBilgiler {
    QString okulAdi; // SB_OKUL_ADI
    QString mudurAdi; // SB_MUDUR_ADI
    QString ilAdi; // SB_il_adi
    QString ilceAdi; // SB_ilce_adi
};

// Empty constants when the path is empty or no file is there (not a failure). False with
// the message and its number when a file is there but cannot be read.
bool SabitBilgileri_Oku(
    const QString &Sabit_Mdb_Yolu, SabitBilgiler *sabit, QString *hata = nullptr, long *hataNo = nullptr);

// Main trade (by the first two characters of the code) and trade branch (by the whole code)
// under a training system; empty when not found or on any failure.
QString AnaMeslekBilgisi(const QString &Ogrenci_Mdb_Yolu, const QString &kod, long sistem);
QString BolumBilgisi(const QString &Ogrenci_Mdb_Yolu, const QString &kod, long sistem);

struct MeslekOdasi {
    QString Oda_Tescil_No;
    QString Oda_Aciklama1;
};

// ISLETME.MDB in the "DATA\" folder of the student database ("/" also separates; letter case
// ignored; the file name in any letter case). Empty when the path has no such folder.
QString isletmeMdbYolu(const QString &Ogrenci_Mdb_Yolu);

// The chamber of a workplace: isletme_Bilgisi gives its code, Parametrik_giris 'MeslekOda' its
// registry number and title. Failures go to Hata_Raporu ("MeslekOdaBilgisi", continue) and
// leave both empty.
MeslekOdasi MeslekOdaBilgisi(KaynakDb &ogrenciDb, const QString &Ogrenci_Mdb_Yolu, const QString &isyeri);

// The box texts of the chamber: slots 36 and 37 override the two parts. "A / B".
QString odaMetni(const LayoutTable *tablo, const MeslekOdasi &oda);

enum class OkumaDurumu {
    Okundu, // the student's boxes are filled
    OgrenciYok, // no such number (or it read back differently); the constants are shown
    OgrenciDosyasiYok, // no student database: only the constants and fixed values
    DosyaUygunDegil, // the path does not name an .mdb, or it cannot be opened: ends early
    Hata, // bulk window only: reading the constants failed; mesaj is "HATA:(n) ..."
};

struct OgrenciOkumasi {
    OkumaDurumu durum = OkumaDurumu::OgrenciYok;
    QString mesaj;
};

// The single window's reading: 25 boxes (boxes is grown to 25 when shorter) and the gender
// ("K" for Kız, "E" for Erkek; untouched when no student is read). Boxes keep their text
// where the reading does not set them.
OgrenciOkumasi LORAK_Ogrenci_Goster(
    const OgrenciBaglami &baglam, const QString &Ogrenci_KutukNo, QStringList &boxes, QString &cinsiyet);

// The bulk window's reading of the student listed with that number: 24 boxes, no profession
// title. A failure while reading the constants gives OkumaDurumu::Hata and the message the
// window shows (title "UYARI"); the boxes are then left as they were.
OgrenciOkumasi Lorak_Ogrencinin_Bilgisini_Goster(
    const OgrenciBaglami &baglam, const QString &Ogrenci_KutukNo, QStringList &boxes, QString &cinsiyet);

// One OgrenciBilgisi row, every value through Bos_Deger, with what is looked up for it.
struct OgrenciKaydi {
    QString Ogr_Numarasi;
    QString Ogr_Kayit_No;
    QString Ogr_Adi;
    QString Ogr_Soyadi;
    QString Ogr_Mernis;
    QString Ogr_Nufus_Baba_Adi;
    QString Ogr_Nufus_Ana_Adi;
    QString Ogr_Nufus_Dogum_Yeri;
    QString Ogr_Nufus_Dogum_Tarihi;
    QString Ogr_Nufus_Cinsiyeti;
    QString Ogr_MeslekKod;
    QString ogr_kayit_durumu;
    QString Ogr_Gittigi_Belge_Sayisi;
    QString Ogr_Gittigi_Belge_Tarihi; // dd.mm.yyyy for a date column
    QString Ogr_Kanun_Maddesi;
    QString ogr_calistigi_isyerinin_adi;
    QString Ogr_seviye;
    long DersID = 0; // the training system, N_TVAL

    MeslekOdasi oda; // MeslekOdaBilgisi of the workplace
    QString anaMeslek; // AnaMeslekBilgisi
    QString bolum; // BolumBilgisi

    // Ogr_Nufus_Cinsiyeti "2": "K", anything else "E".
    QString cinsiyet() const;
};

enum class Bulma { Bulundu, Bulunamadi, Hata };

// The student with that number (compared trimmed), first name and surname, values bound.
// Hata with the message (and Jet's number) when the database cannot be opened or queried.
Bulma Ogrenci_Kaydi_Oku(const QString &Ogrenci_Mdb_Yolu, const QString &numara, const QString &adi,
    const QString &soyadi, OgrenciKaydi *kayit, QString *hata = nullptr, long *hataNo = nullptr);

} // namespace belgebas
