#pragma once

// A school's companion databases for tests: the constants database (SabitBilgiler), the
// student database (OgrenciBilgisi, Parametrik_giris) and Data/ISLETME.MDB (isletme_Bilgisi),
// written as real .mdb files by the fixture writer.

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace belgebas::fixtures {

// One OgrenciBilgisi row. A null QString (or an invalid QVariant) is stored as Null.
struct OkulOgrencisi {
    QString Ogr_Numarasi;
    QVariant Ogr_Kayit_No; // Long
    QString Ogr_Adi;
    QString Ogr_Soyadi;
    QString Ogr_Mernis;
    QString Ogr_Nufus_Baba_Adi;
    QString Ogr_Nufus_Ana_Adi;
    QString Ogr_Nufus_Dogum_Yeri;
    QString Ogr_Nufus_Dogum_Tarihi; // ddmmyyyy
    QString Ogr_Nufus_Cinsiyeti; // "2" female
    QString Ogr_MeslekKod;
    QString ogr_kayit_durumu; // "KALFA", "USTA", ...
    QVariant DersID; // Long
    QString Ogr_Gittigi_Belge_Sayisi;
    QVariant Ogr_Gittigi_Belge_Tarihi; // QDate (DateTime column), or text when the column is Text
    QString Ogr_Kanun_Maddesi;
    QString ogr_calistigi_isyerinin_adi;
    QString Ogr_seviye; // "MEZUN" for graduates
};

// One Parametrik_giris row.
struct OkulParametresi {
    QVariant ID; // Long: the training system for trades
    QString Ta_Tanim_Grup; // "AnaMeslek", "Bölüm", "MeslekOda", "Donem"
    QString Ta_Tanim_Kod;
    QString Ta_tanim_aciklama;
    QString Ta_Tanim_tescil_no;
    QString Ta_tanim_aciklama1;
};

// One isletme_Bilgisi row: a workplace and the code of its chamber.
struct OkulIsletmesi {
    QString K_Adi;
    QString K_MeslekOdasi;
};

struct OkulSabitleri {
    QString SB_OKUL_ADI;
    QString SB_MUDUR_ADI;
    QString SB_il_adi;
    QString SB_ilce_adi;
};

struct OkulFiksturu {
    // Folder under the root that holds the three files, the "DATA\" folder of LORAK.
    QString veriKlasoru = QStringLiteral("Data");
    QString sabitDosyaAdi = QStringLiteral("Sabit.mdb");
    QString ogrenciDosyaAdi = QStringLiteral("Kalfa.mdb");
    QString isletmeDosyaAdi = QStringLiteral("ISLETME.MDB");
    QString sifre = QStringLiteral("QWPLZKRHTVBNCX");

    bool sabitDosyasi = true;
    bool sabitSatiri = true; // false leaves SabitBilgiler without rows
    OkulSabitleri sabitler;

    bool ogrenciDosyasi = true;
    bool numaraSayi = false; // Ogr_Numarasi as a Long column instead of Text(10)
    bool belgeTarihiMetin = false; // Ogr_Gittigi_Belge_Tarihi as a Text(10) column
    std::vector<OkulOgrencisi> ogrenciler;
    std::vector<OkulParametresi> parametreler;

    bool isletmeDosyasi = true;
    std::vector<OkulIsletmesi> isletmeler;
};

struct OkulYollari {
    QString veriKlasoru;
    QString sabit; // empty when not written
    QString ogrenci;
    QString isletme;
};

// Writes the files of the fixture under root (the data folder is created). False with a
// message when a file cannot be written.
bool okulYaz(const QString &root, const OkulFiksturu &okul, OkulYollari *yollar, QString *error = nullptr);

// Shorthands for the parameter rows.
OkulParametresi anaMeslek(int sistem, const QString &kod, const QString &aciklama);
OkulParametresi bolum(int sistem, const QString &kod, const QString &aciklama);
OkulParametresi meslekOdasi(const QString &kod, const QString &tescilNo, const QString &aciklama1,
    const QString &aciklama = QString());
OkulParametresi donem(const QString &aciklama);

// A graduate with every column set; the caller changes what a test is about.
OkulOgrencisi mezun(const QString &numara, const QString &adi, const QString &soyadi,
    const QString &meslekKod, int dersId, const QDate &belgeTarihi);

// A small school: constants, two trades under two training systems, chambers, periods and
// students of two certificate dates.
OkulFiksturu ornekOkul();

} // namespace belgebas::fixtures
