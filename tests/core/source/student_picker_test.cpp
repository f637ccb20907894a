/*
 * Checks Ogrenci_Listesi_Doldur, which lists the graduates of the certificate date written in
 * BelgeTarihi.ini. SetUp swaps the sample school's students for four graduates dated kTarih and
 * three that must stay out. Each test then writes the school, sets or removes the ini date and
 * compares the returned rows. Column 0 of a row is the student number, and kolon gathers it, so
 * each case is a plain list of numbers in order. When no usable date is read, the list carries the
 * fixed message and no rows.
 */
#include "source/student_picker.h"

#include "school_test_util.h"
#include "source/certificate_date.h"

#include <QFile>

using namespace belgebas;
using namespace belgebas::test;
using belgebas::fixtures::OkulFiksturu;
using belgebas::fixtures::OkulOgrencisi;

namespace {

// The ini texts 05.07.2004 and 05/07/2004 both name this date, so the four graduates above are the
// ones listed.
const QDate kTarih(2004, 7, 5);

class OgrenciSeciciTest : public OkulTesti {
protected:
    OkulFiksturu okul = fixtures::ornekOkul();

    void SetUp() override
    {
        OkulTesti::SetUp();
        // Clears the sample students so that only the rows built below decide which numbers can
        // appear.
        okul.ogrenciler.clear();
        // Numbers whose text order differs from their number order.
        const struct {
            const char *no;
            const char *adi;
            const char *soyadi;
            const char *kod;
            int ders;
        } ogrenciler[] = {
            { "7", "ŞULE", "ÖZ", "3401", 1 },
            { "10", "CEM", "ÇELİK", "1234", 2 },
            { "100", "ÇAĞLA", "AK", "1234", 1 },
            { "5", "İNCİ", "ZORLU", "1201", 3 },
        };
        for (const auto &o : ogrenciler)
            okul.ogrenciler.push_back(
                fixtures::mezun(s(o.no), s(o.adi), s(o.soyadi), s(o.kod), o.ders, kTarih));
        // Not listed: another date, not a graduate, no date.
        okul.ogrenciler.push_back(
            fixtures::mezun(s("6"), s("AHMET"), s("BAŞKA"), s("1234"), 1, QDate(2005, 1, 14)));
        // Has the listed date but a level other than the graduate default, so it must not be
        // listed.
        OkulOgrencisi ogrenci = fixtures::mezun(s("8"), s("AHMET"), s("SÜRÜYOR"), s("1234"), 1, kTarih);
        ogrenci.Ogr_seviye = s("1. SINIF");
        okul.ogrenciler.push_back(ogrenci);
        // Both the date argument and the stored field are emptied, so this row has no certificate
        // date at all.
        ogrenci = fixtures::mezun(s("9"), s("AHMET"), s("TARİHSİZ"), s("1234"), 1, QDate());
        ogrenci.Ogr_Gittigi_Belge_Tarihi = QVariant();
        okul.ogrenciler.push_back(ogrenci);
    }

    // An empty text is taken for a row shorter than k, because value() returns a default past the
    // end.
    QStringList kolon(const OgrenciListesi &liste, int k) const
    {
        QStringList degerler;
        for (const QStringList &satir : liste.satirlar)
            degerler << satir.value(k);
        return degerler;
    }
};

TEST_F(OgrenciSeciciTest, NoValidDateGivesTheMessageAndNoRows)
{
    okulKur(okul);
    const QString mesaj
        = s("Basılmasını istediğiniz belgelerin sabit bilgilerde ait oldukları tanımlanmış bir "
            "tarih bulunamadı.\r\nLütfen sabit bilgilerden belge tarihi seçiniz.");
    // Covers no ini at all, an unpadded day and month, a different year and spaces as separators.
    // The old file is removed each time, so only the current text is read.
    for (const QString &tarih : { QString(), s("5.7.2004"), s("05.07.2041"), s("05 07 2004") }) {
        QFile::remove(QDir(programYolu).filePath(s("BelgeTarihi.ini")));
        if (!tarih.isEmpty())
            belgeTarihiYaz(tarih);
        const OgrenciListesi liste
            = Ogrenci_Listesi_Doldur(programYolu, yollar.ogrenci, SiralamaSecenegi::OgrenciNumarasi, {}, {});
        EXPECT_FALSE(liste.tarihGecerli) << tarih.toStdString();
        EXPECT_EQ(liste.mesaj, mesaj);
        EXPECT_TRUE(liste.satirlar.empty());
    }
    EXPECT_EQ(belgeTarihiYokMesaji(), mesaj);
}

TEST_F(OgrenciSeciciTest, RangesAndOrdersOfTheOptions)
{
    okulKur(okul);
    belgeTarihiYaz(s("05.07.2004"));
    // Bounds compare as texts and a blank bound is open. For numbers, 5..10 is empty because "5"
    // sorts after "10", while 10..5 takes 10, 100 and 5, and " 7 " still finds 7. Names follow
    // Turkish letter order (C, Ç, İ, Ş), so Ç..İZ keeps ÇAĞLA and İNCİ.
    const struct {
        SiralamaSecenegi secenek;
        QString bas;
        QString son;
        QStringList numaralar;
    } durumlar[] = {
        { SiralamaSecenegi::OgrenciNumarasi, {}, {}, { s("10"), s("100"), s("5"), s("7") } },
        { SiralamaSecenegi::OgrenciNumarasi, s("5"), s("10"), {} },
        { SiralamaSecenegi::OgrenciNumarasi, s("10"), s("5"), { s("10"), s("100"), s("5") } },
        { SiralamaSecenegi::OgrenciNumarasi, s(" 7 "), {}, { s("7") } },
        { SiralamaSecenegi::OgrenciNumarasi, {}, s("100"), { s("10"), s("100") } },
        { SiralamaSecenegi::Adi, {}, {}, { s("10"), s("100"), s("5"), s("7") } },
        { SiralamaSecenegi::Adi, s("Ç"), s("İZ"), { s("100"), s("5") } },
        { SiralamaSecenegi::Soyadi, {}, {}, { s("100"), s("10"), s("7"), s("5") } },
        { SiralamaSecenegi::Soyadi, s("O'"), {}, { s("7"), s("5") } },
        { SiralamaSecenegi::Meslek, {}, {}, { s("100"), s("7"), s("10"), s("5") } },
        { SiralamaSecenegi::Meslek, s("1234"), s("1234"), { s("100"), s("10") } },
    };
    for (const auto &d : durumlar) {
        const OgrenciListesi liste
            = Ogrenci_Listesi_Doldur(programYolu, yollar.ogrenci, d.secenek, d.bas, d.son);
        EXPECT_TRUE(liste.tarihGecerli);
        EXPECT_EQ(kolon(liste, 0), d.numaralar) << int(d.secenek) << " [" << d.bas.toStdString() << ", "
                                                << d.son.toStdString() << "] " << liste.mesaj.toStdString();
    }
}

TEST_F(OgrenciSeciciTest, NumbersCompareAsTextAlsoInANumberColumn)
{
    // With a numeric number column, 5..10 still yields nothing. The open range from 10 keeps all
    // four, listed 5, 7, 10, 100.
    okul.numaraSayi = true;
    okulKur(okul);
    belgeTarihiYaz(s("05/07/2004"));
    EXPECT_TRUE(Ogrenci_Listesi_Doldur(
        programYolu, yollar.ogrenci, SiralamaSecenegi::OgrenciNumarasi, s("5"), s("10"))
                    .satirlar.empty());
    const OgrenciListesi liste
        = Ogrenci_Listesi_Doldur(programYolu, yollar.ogrenci, SiralamaSecenegi::OgrenciNumarasi, s("10"), {});
    // The range compares texts; the order stays the column's own.
    EXPECT_EQ(kolon(liste, 0), (QStringList { s("5"), s("7"), s("10"), s("100") }));
}

TEST_F(OgrenciSeciciTest, RowsHoldSixTexts)
{
    okulKur(okul);
    belgeTarihiYaz(s("05.07.2004"));
    const OgrenciListesi liste = Ogrenci_Listesi_Doldur(
        programYolu, yollar.ogrenci, SiralamaSecenegi::OgrenciNumarasi, s("10"), s("10"));
    ASSERT_EQ(liste.satirlar.size(), 1u);
    const OkulOgrencisi &o = okul.ogrenciler[1];
    // Each row holds number, name, surname, trade code, level, and M or E for the training system.
    EXPECT_EQ(liste.satirlar[0],
        (QStringList { o.Ogr_Numarasi, o.Ogr_Adi, o.Ogr_Soyadi, o.Ogr_MeslekKod, o.Ogr_seviye, s("M") }));

    const OgrenciListesi hepsi
        = Ogrenci_Listesi_Doldur(programYolu, yollar.ogrenci, SiralamaSecenegi::OgrenciNumarasi, {}, {});
    // Training system 2 alone is the modular one.
    EXPECT_EQ(kolon(hepsi, 5), (QStringList { s("M"), s("E"), s("E"), s("E") }));
}

TEST_F(OgrenciSeciciTest, MissingDatabaseGivesAnEmptyList)
{
    okulKur(okul);
    belgeTarihiYaz(s("05.07.2004"));
    // The trailing x points at a file that does not exist. The date is still valid, but the list
    // comes back empty with a message.
    const OgrenciListesi liste
        = Ogrenci_Listesi_Doldur(programYolu, yollar.ogrenci + s("x"), SiralamaSecenegi::Adi, {}, {});
    EXPECT_TRUE(liste.tarihGecerli);
    EXPECT_TRUE(liste.satirlar.empty());
    EXPECT_FALSE(liste.mesaj.isEmpty());
}

} // namespace
