/*
 * Tests Lorak_Programi_VeriDizisi, which turns the ticked rows of the bulk student list into an
 * Ogrenci_Veri_Dizisi of certificate columns. Each test changes the sample school if it needs to,
 * writes it with okulKur, and passes rows made by listeSatiri together with baglam(). It then
 * checks the success flag, Ogrenci_Sayisi and the cells of satirlar, which are filled from index
 * 1. Fixed values set with sabitKoy override columns between calls, and baglam(true) switches the
 * name and signature columns to the lower-case rules.
 */
#include "source/bulk_array.h"

#include "common/turkish_case.h"
#include "school_test_util.h"
#include "source/profession_codes.h"

#include <QFile>

using namespace belgebas;
using namespace belgebas::test;
using belgebas::fixtures::OkulFiksturu;
using belgebas::fixtures::OkulOgrencisi;

namespace {

// Gives every test its own sample school and a way to build list rows that match its students.
class TopluDiziTest : public OkulTesti {
protected:
    // A fresh copy for each test, so a test may edit students or parameters before okulKur writes
    // the files.
    OkulFiksturu okul = fixtures::ornekOkul();

    // The students grid row of a fixture student, as the bulk list shows it.
    static TopluOgrenciSatiri listeSatiri(const OkulOgrencisi &o, const char *sec = "1")
    {
        TopluOgrenciSatiri satir;
        // The tick defaults to "1" because only rows ticked with exactly "1" are built. Passing
        // another text, as OnlyRowsTickedWithExactlyOneAreBuilt does, leaves the row out.
        satir.sec = s(sec);
        satir.numara = o.Ogr_Numarasi;
        satir.belgeNo = o.Ogr_Gittigi_Belge_Sayisi;
        satir.adi = o.Ogr_Adi;
        // The student is looked up by these fields. Changing the surname alone, as the first test
        // does, is enough to make the lookup miss.
        satir.soyadi = o.Ogr_Soyadi;
        satir.tcKimlikNo = o.Ogr_Mernis;
        return satir;
    }
};

// Three rows are ticked but only two students exist as listed. The found ones are packed into rows
// 1 and 2, while n() still counts all three ticked rows.
TEST_F(TopluDiziTest, StudentNotFoundIsLeftOutAndRowsArePacked)
{
    okulKur(okul);
    TopluOgrenciSatiri yok = listeSatiri(okul.ogrenciler[1]);
    // The number and the other fields still match, so only the changed surname makes this row not
    // found.
    yok.soyadi = s("BAŞKASI");
    const std::vector<TopluOgrenciSatiri> liste { listeSatiri(okul.ogrenciler[0]), yok,
        listeSatiri(okul.ogrenciler[2]) };

    Ogrenci_Veri_Dizisi dizi;
    const DiziSonucu sonuc = Lorak_Programi_VeriDizisi(baglam(), liste, dizi);
    ASSERT_TRUE(sonuc.tamam) << sonuc.mesaj.toStdString();
    EXPECT_EQ(dizi.Ogrenci_Sayisi, 2);
    ASSERT_EQ(dizi.n(), 3);
    EXPECT_EQ(dizi.satirlar[1][Kutuk_No], okul.ogrenciler[0].Ogr_Numarasi);
    EXPECT_EQ(dizi.satirlar[2][Kutuk_No], okul.ogrenciler[2].Ogr_Numarasi);
    // Row 0 is never used, and row 3, left over by the packing, stays blank in every one of the
    // kVeriKolonSayisi columns.
    for (int kolon = 0; kolon < kVeriKolonSayisi; ++kolon) {
        EXPECT_TRUE(dizi.satirlar[3][kolon].isEmpty()) << kolon;
        EXPECT_TRUE(dizi.satirlar[0][kolon].isEmpty()) << kolon;
    }
}

// "0" and " 1" are skipped, with no trimming of the tick. Students 1 and 3 are built in list order
// into rows 1 and 2, and here n() equals the two ticked rows.
TEST_F(TopluDiziTest, OnlyRowsTickedWithExactlyOneAreBuilt)
{
    okulKur(okul);
    const std::vector<TopluOgrenciSatiri> liste { listeSatiri(okul.ogrenciler[0], "0"),
        listeSatiri(okul.ogrenciler[1], "1"), listeSatiri(okul.ogrenciler[2], " 1"),
        listeSatiri(okul.ogrenciler[3], "1") };
    Ogrenci_Veri_Dizisi dizi;
    ASSERT_TRUE(Lorak_Programi_VeriDizisi(baglam(), liste, dizi).tamam);
    EXPECT_EQ(dizi.n(), 2);
    EXPECT_EQ(dizi.Ogrenci_Sayisi, 2);
    EXPECT_EQ(dizi.satirlar[1][Kutuk_No], okul.ogrenciler[1].Ogr_Numarasi);
    EXPECT_EQ(dizi.satirlar[2][Kutuk_No], okul.ogrenciler[3].Ogr_Numarasi);
}

// Checks every column of one student against the fixture's student record, its constants and its
// chamber parameters, with no fixed values set.
TEST_F(TopluDiziTest, ColumnsComeFromTheStudentRowAndTheConstants)
{
    okulKur(okul);
    const OkulOgrencisi &o = okul.ogrenciler[1];
    Ogrenci_Veri_Dizisi dizi;
    ASSERT_TRUE(Lorak_Programi_VeriDizisi(baglam(), { listeSatiri(o) }, dizi).tamam);
    ASSERT_EQ(dizi.Ogrenci_Sayisi, 1);
    const Ogrenci_Verisi &v = dizi.satirlar[1];
    // Both Belge_Tarihi and Verilis_Tarihi default to the student's certificate date, written as
    // dd.MM.yyyy.
    const QString tarih = o.Ogr_Gittigi_Belge_Tarihi.toDate().toString(s("dd.MM.yyyy"));
    const struct {
        int kolon;
        QString beklenen;
    } durumlar[] = {
        { Adi, Buyuk_Harf(o.Ogr_Adi) },
        { Soyadi, Buyuk_Harf(o.Ogr_Soyadi) },
        { Belge_No, o.Ogr_Gittigi_Belge_Sayisi },
        { Belge_Tarihi, tarih },
        { Baba_Adi, Buyuk_Harf(o.Ogr_Nufus_Baba_Adi) },
        { Ana_Adi, Buyuk_Harf(o.Ogr_Nufus_Ana_Adi) },
        { Dogum_Yeri, o.Ogr_Nufus_Dogum_Yeri },
        { Dogum_Tarihi,
            o.Ogr_Nufus_Dogum_Tarihi.left(2) + u'.' + o.Ogr_Nufus_Dogum_Tarihi.mid(2, 2) + u'.'
                + o.Ogr_Nufus_Dogum_Tarihi.mid(4) },
        { Cinsiyet, s("K") },
        { Verilis_Tarihi, tarih },
        { Merkez_Adi, okul.sabitler.SB_OKUL_ADI },
        { Il_Adi, okul.sabitler.SB_il_adi },
        { Ilce_Adi, okul.sabitler.SB_ilce_adi },
        { Kutuk_No, o.Ogr_Numarasi },
        { Kayit_No, o.Ogr_Kayit_No.toString() },
        { TC_Kimlik_No, o.Ogr_Mernis },
        { Ana_Meslek_Dali, s("METAL TEKNOLOJİSİ (MODÜLER)") },
        { Sanati, s("KAYNAKÇILIK (MODÜLER)") },
        { Kanun_Maddesi, o.Ogr_Kanun_Maddesi },
        { Usta_Ogretici, QString() },
        { Merkez_Muduru, Buyuk_Harf(okul.sabitler.SB_MUDUR_ADI) },
        { Oda_Baskani, s("TS-77") },
        { Oda_Baskan_Unvani, s("ODA BAŞKANI") },
        { Milli_Egitim_Muduru, QString() },
        { Vali, QString() },
        { Belge_Unvani, Meslek_Unvani(programYolu, o.Ogr_MeslekKod, o.ogr_kayit_durumu, 2) },
    };
    // The column number is streamed with each failure so a wrong cell can be named without a
    // debugger.
    for (const auto &d : durumlar)
        EXPECT_EQ(v[d.kolon], d.beklenen) << "column " << d.kolon;
}

// Runs the same student once in upper-case mode and once in lower-case mode. Names use
// Kucuk_Harf(t, false), the four signatory slots use Kucuk_Harf(t, true) after trimming, the
// surname stays upper case in both modes, and the chamber texts are passed through unchanged.
TEST_F(TopluDiziTest, CaseRulesOfTheBulkColumns)
{
    // Lower-case input makes any conversion visible; in upper-case mode these must come back as
    // Buyuk_Harf of the same text.
    okul.ogrenciler[0].Ogr_Adi = s("ayşe gül");
    okul.ogrenciler[0].Ogr_Soyadi = s("yılmaz");
    okul.parametreler[6].Ta_Tanim_tescil_no = s("ts-77 kayıt");
    okul.parametreler[6].Ta_tanim_aciklama1 = s("oda başkanı");
    okulKur(okul);
    const struct {
        int slot;
        int kolon;
        QString deger;
    } sabitler[] = {
        { 34, Usta_Ogretici, s("  HASAN USTA KARA ") },
        { 35, Merkez_Muduru, s("ÜMİT ALİ ŞAHİN") },
        { 38, Milli_Egitim_Muduru, s("İSMAİL ÇELİK") },
        { 39, Vali, s("AYDIN IŞIK") },
    };
    for (const auto &f : sabitler)
        sabitKoy(f.slot, f.deger);

    for (bool kucuk : { false, true }) {
        Ogrenci_Veri_Dizisi dizi;
        ASSERT_TRUE(
            Lorak_Programi_VeriDizisi(baglam(kucuk), { listeSatiri(okul.ogrenciler[0]) }, dizi).tamam);
        const Ogrenci_Verisi &v = dizi.satirlar[1];
        const auto isim = [&](const QString &t) { return kucuk ? Kucuk_Harf(t, false) : Buyuk_Harf(t); };
        const auto imza = [&](const QString &t) { return kucuk ? Kucuk_Harf(t, true) : Buyuk_Harf(t); };
        EXPECT_EQ(v[Adi], isim(s("ayşe gül"))) << kucuk;
        EXPECT_EQ(v[Soyadi], s("YILMAZ")) << kucuk;
        EXPECT_EQ(v[Baba_Adi], isim(okul.ogrenciler[0].Ogr_Nufus_Baba_Adi)) << kucuk;
        for (const auto &f : sabitler)
            EXPECT_EQ(v[f.kolon], imza(f.deger.trimmed())) << kucuk << " slot " << f.slot;
        // The chamber's own texts are not converted.
        EXPECT_EQ(v[Oda_Baskani], s("ts-77 kayıt")) << kucuk;
        EXPECT_EQ(v[Oda_Baskan_Unvani], s("oda başkanı")) << kucuk;
    }
    // With true, the last word stays upper case, so the surname in a signature is still written in
    // capitals.
    EXPECT_EQ(Kucuk_Harf(s("ÜMİT ALİ ŞAHİN"), true), s("Ümit Ali ŞAHİN"));
}

// For each slot, first confirms the default differs from the expected value, so the check cannot
// pass by accident. It then sets the fixed value, checks the column, and clears the slot again.
// Places are trimmed, and chamber parts set this way are made upper case, unlike the chamber's own
// texts.
TEST_F(TopluDiziTest, FixedValuesReplaceDatesPlacesAndChamberParts)
{
    okulKur(okul);
    const struct {
        int slot;
        int kolon;
        QString deger;
        QString beklenen;
    } durumlar[] = {
        { 16, Merkez_Adi, s(" BAŞKA MERKEZ "), s("BAŞKA MERKEZ") },
        { 18, Il_Adi, s("ANKARA"), s("ANKARA") },
        { 19, Ilce_Adi, s("ÇANKAYA"), s("ÇANKAYA") },
        { 28, Belge_Tarihi, s("01.09.2004"), s("01.09.2004") },
        { 29, Verilis_Tarihi, s("02.09.2004"), s("02.09.2004") },
        { 36, Oda_Baskani, s("hasan kara"), s("HASAN KARA") },
        { 37, Oda_Baskan_Unvani, s("oda başkan vekili"), s("ODA BAŞKAN VEKİLİ") },
    };
    for (const auto &d : durumlar) {
        Ogrenci_Veri_Dizisi once;
        ASSERT_TRUE(Lorak_Programi_VeriDizisi(baglam(), { listeSatiri(okul.ogrenciler[0]) }, once).tamam);
        // If the default already equalled the expected text, the later check would prove nothing.
        EXPECT_NE(once.satirlar[1][d.kolon], d.beklenen) << d.slot;
        sabitKoy(d.slot, d.deger);
        Ogrenci_Veri_Dizisi dizi;
        ASSERT_TRUE(Lorak_Programi_VeriDizisi(baglam(), { listeSatiri(okul.ogrenciler[0]) }, dizi).tamam);
        EXPECT_EQ(dizi.satirlar[1][d.kolon], d.beklenen) << d.slot;
        // Clearing the slot with an empty QString restores the default, so the next case starts
        // from the plain fixture.
        sabitKoy(d.slot, QString());
    }
}

// An apostrophe in the first name and in the surname must not break the student lookup, and the
// surname comes back as stored.
TEST_F(TopluDiziTest, ApostropheNamesAreFound)
{
    okul.ogrenciler.push_back(
        fixtures::mezun(s("66"), s("ALİ'NİN"), s("O'NEAL"), s("1234"), 1, QDate(2004, 7, 5)));
    okulKur(okul);
    Ogrenci_Veri_Dizisi dizi;
    const DiziSonucu sonuc
        = Lorak_Programi_VeriDizisi(baglam(), { listeSatiri(okul.ogrenciler.back()) }, dizi);
    ASSERT_TRUE(sonuc.tamam) << sonuc.mesaj.toStdString();
    ASSERT_EQ(dizi.Ogrenci_Sayisi, 1);
    EXPECT_EQ(dizi.satirlar[1][Soyadi], s("O'NEAL"));
}

// Two failures that happen before any student query. First, a student file that does not exist
// gives the "HATA:(code) " prefix with kDosyaBulunamadiHatasi. Second, a constants file that
// exists but is not a database gives kDosyaAcilamadiHatasi. In both cases no student is counted.
TEST_F(TopluDiziTest, FailureBeforeTheQueryStopsWithAMessageAndNoRows)
{
    okulKur(okul);
    const std::vector<TopluOgrenciSatiri> liste { listeSatiri(okul.ogrenciler[0]),
        listeSatiri(okul.ogrenciler[1]) };

    OgrenciBaglami yok = baglam();
    yok.Ogrenci_Mdb_Yolu += s(".yok");
    Ogrenci_Veri_Dizisi dizi;
    DiziSonucu sonuc = Lorak_Programi_VeriDizisi(yok, liste, dizi);
    EXPECT_FALSE(sonuc.tamam);
    EXPECT_TRUE(sonuc.mesaj.startsWith(s("HATA:(%1) ").arg(kDosyaBulunamadiHatasi)))
        << sonuc.mesaj.toStdString();
    EXPECT_EQ(dizi.Ogrenci_Sayisi, 0);

    ASSERT_TRUE(QFile::remove(yollar.sabit));
    // 4096 arbitrary bytes: the file is present but cannot be opened as a database.
    ASSERT_TRUE(dosyaYaz(yollar.sabit, QByteArray(4096, 'q')));
    // Without clearing the cache, a snapshot of the old constants file could be used and the open
    // error would not appear.
    kaynakOnbelleginiBosalt();
    sonuc = Lorak_Programi_VeriDizisi(baglam(), liste, dizi);
    EXPECT_FALSE(sonuc.tamam);
    EXPECT_TRUE(sonuc.mesaj.startsWith(s("HATA:(%1) ").arg(kDosyaAcilamadiHatasi)))
        << sonuc.mesaj.toStdString();
    EXPECT_EQ(dizi.Ogrenci_Sayisi, 0);
}

// With no constants file the place and director columns come out empty, but the student's own
// columns are still filled.
TEST_F(TopluDiziTest, NoConstantsFileGivesEmptyPlaces)
{
    okul.sabitDosyasi = false;
    okulKur(okul);
    Ogrenci_Veri_Dizisi dizi;
    ASSERT_TRUE(Lorak_Programi_VeriDizisi(baglam(), { listeSatiri(okul.ogrenciler[0]) }, dizi).tamam);
    ASSERT_EQ(dizi.Ogrenci_Sayisi, 1);
    EXPECT_TRUE(dizi.satirlar[1][Merkez_Adi].isEmpty());
    EXPECT_TRUE(dizi.satirlar[1][Merkez_Muduru].isEmpty());
    EXPECT_EQ(dizi.satirlar[1][Kutuk_No], okul.ogrenciler[0].Ogr_Numarasi);
}

} // namespace
