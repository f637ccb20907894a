#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace belgebas {

struct OgrenciBaglami;

// The lists of the bulk printing window.

// A row of the trades grid vaSpread3.
struct TopluMeslekSatiri {
    QString sec = QStringLiteral("0"); // column 1, "1" ticked
    QString kod; // column 2, Ta_Tanim_Kod
    QString aciklama; // column 3, Ta_tanim_aciklama
    long id = 0; // column 4, ID: the training system
};

// A row of the students grid vaSpread4.
struct TopluOgrenciSatiri {
    QString sec = QStringLiteral("0"); // column 1, "1" ticked
    QString numara; // column 2, Ogr_Numarasi
    QString belgeNo; // column 3, Ogr_Gittigi_Belge_Sayisi
    QString adi; // column 4, Ogr_Adi
    QString soyadi; // column 5, Ogr_Soyadi
    QString meslek; // column 6, BolumBilgisi
    QString tcKimlikNo; // column 7, Ogr_Mernis
};

// Whether the form type points to a database pair of the Windows program: an existing
// constants file named STARTUP.MDB and an existing student .MDB file.
bool Sabitler_Windowsmu(const QString &Sabit_Mdb_Yolu, const QString &Ogrenci_Mdb_Yolu);

// "Öğrenci dosyanız bulunamadı." / "Sabit Bilgiler dosyanız bulunamadı." with the path on a
// second line; empty when both files are there. Title "UYARI!".
QString dosyaEksikMesaji(const OgrenciBaglami &baglam);

struct DonemListesi {
    QStringList donemler; // the first entry is empty: all periods
    int secili = 0; // index of "MEZUN", else 0
    QString mesaj; // a missing file (shown) or a failure (not shown)
};

DonemListesi Donemleri_Goster(const OgrenciBaglami &baglam);

struct MeslekListesi {
    std::vector<TopluMeslekSatiri> satirlar;
    QString mesaj; // a missing file (shown) or a failure (not shown)
};

// The trades students have, by ID and description.
MeslekListesi Meslekleri_Goster(const OgrenciBaglami &baglam);

struct TopluOgrenciListesi {
    // False when BelgeTarihi.ini holds no valid date: mesaj is shown (title "Dikkat") and the
    // grid is left as it was.
    bool tarihGecerli = true;
    std::vector<TopluOgrenciSatiri> satirlar;
    QString mesaj; // a failure, not shown: the rows read until then stay
};

// The students of the ticked trades given a certificate on the marked date, of the period
// when one is chosen, sorted by certificate number.
TopluOgrenciListesi LORAK_Ogrencileri_Goster(
    const OgrenciBaglami &baglam, const std::vector<TopluMeslekSatiri> &meslekler, const QString &donem);

// Label3 and Label4: " Toplam Öğrenci : n" and " İşaretli Öğrenci : n".
std::pair<QString, QString> Lorak_Toplamlari_Yaz(const std::vector<TopluOgrenciSatiri> &ogrenciler);

} // namespace belgebas
