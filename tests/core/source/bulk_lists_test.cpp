/*
 * Tests the list steps of the bulk screen. Sabitler_Windowsmu decides whether a constants and
 * student file pair is usable. Donemleri_Goster fills the period picker and Meslekleri_Goster
 * lists the trades students have. LORAK_Ogrencileri_Goster lists the students of the ticked trades
 * for the marked certificate date and a period, and Lorak_Toplamlari_Yaz writes the totals. The
 * trade rows returned by Meslekleri_Goster are fed back, with their sec ticks changed, into
 * LORAK_Ogrencileri_Goster, which only lists students once belgeTarihiYaz has stored a valid date.
 */
#include "source/bulk_lists.h"

#include "school_test_util.h"
#include "source/certificate_date.h"

#include <QFile>

using namespace belgebas;
using namespace belgebas::test;
using belgebas::fixtures::OkulFiksturu;
using belgebas::fixtures::OkulOgrencisi;

namespace {

// The certificate date given to most graduates in the sorting test; belgeTarihiYaz later marks the
// same day as text.
const QDate kTarih(2004, 7, 5);

class TopluListeTest : public OkulTesti {
protected:
    OkulFiksturu okul = fixtures::ornekOkul();

    // Works on a copy and ticks a trade only when "kod/id" is in kodlar, unticking all others. For
    // example, the row with kod 1234 and id 2 is ticked by "1234/2" and not by "1234/1".
    std::vector<TopluMeslekSatiri> isaretli(
        std::vector<TopluMeslekSatiri> meslekler, const QStringList &kodlar)
    {
        for (TopluMeslekSatiri &m : meslekler)
            m.sec = kodlar.contains(m.kod + u'/' + QString::number(m.id)) ? s("1") : s("0");
        return meslekler;
    }

    // Student numbers in the order the list returns them, so both filtering and sorting show in
    // one comparison.
    static QStringList numaralar(const TopluOgrenciListesi &liste)
    {
        QStringList sonuc;
        for (const TopluOgrenciSatiri &o : liste.satirlar)
            sonuc << o.numara;
        return sonuc;
    }
};

// Checks the pair rule case by case. A constants file named startup.mdb is accepted with the real
// student file or with no student path. The same pair is refused when the student path points at
// ogrenci.dat or at a missing yok.mdb. A non-startup constants file is refused, and an empty
// constants path works only when a student path is given.
TEST_F(TopluListeTest, WindowsPairNeedsStartupAndAStudentMdb)
{
    okulKur(okul);
    const QDir data(yollar.veriKlasoru);
    const QString startup = data.filePath(s("startup.mdb"));
    // The real constants file is copied under the startup.mdb name in the data folder, so only the
    // name differs from the refused case.
    ASSERT_TRUE(QFile::copy(yollar.sabit, startup));
    const QString ogrenciDat = data.filePath(s("ogrenci.dat"));
    ASSERT_TRUE(QFile::copy(yollar.ogrenci, ogrenciDat));
    const struct {
        QString sabit;
        QString ogrenci;
        bool beklenen;
    } durumlar[] = {
        { startup, yollar.ogrenci, true },
        { startup, QString(), true },
        { startup, ogrenciDat, false },
        { yollar.sabit, yollar.ogrenci, false },
        { QString(), yollar.ogrenci, true },
        { QString(), QString(), false },
        { data.filePath(s("STARTUP.MDB")), data.filePath(s("yok.mdb")), false },
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(Sabitler_Windowsmu(d.sabit, d.ogrenci), d.beklenen)
            << d.sabit.toStdString() << " | " << d.ogrenci.toStdString();
}

// The picker starts with an empty entry, then lists the periods, and preselects MEZUN when it is
// there. Removing the ninth parameter entry and rebuilding leaves no MEZUN, so the selection falls
// back to index 0, the empty entry.
TEST_F(TopluListeTest, PeriodsStartEmptyAndSelectGraduates)
{
    okulKur(okul);
    DonemListesi liste = Donemleri_Goster(baglam());
    EXPECT_TRUE(liste.mesaj.isEmpty()) << liste.mesaj.toStdString();
    EXPECT_EQ(liste.donemler, (QStringList { QString(), s("1. DÖNEM"), s("MEZUN") }));
    EXPECT_EQ(liste.donemler.value(liste.secili), s("MEZUN"));

    okul.parametreler.erase(okul.parametreler.begin() + 8);
    okulKur(okul, s("mezunsuz"));
    liste = Donemleri_Goster(baglam());
    EXPECT_EQ(liste.donemler, (QStringList { QString(), s("1. DÖNEM") }));
    EXPECT_EQ(liste.secili, 0);
}

// The student file is checked before the constants file, so when both are missing only the student
// message appears. Each message ends with the native path in parentheses after a CR LF. Both list
// functions give the same message and an empty result, and the period list keeps only its empty
// entry.
TEST_F(TopluListeTest, MissingFilesGiveTheirMessages)
{
    okulKur(okul);
    const QString ogrenci = yollar.ogrenci;
    const QString sabit = yollar.sabit;
    const struct {
        QString ogrenci;
        QString sabit;
        QString mesaj;
    } durumlar[] = {
        { ogrenci + s("x"), sabit,
            s("Öğrenci dosyanız bulunamadı.\r\n(") + QDir::toNativeSeparators(ogrenci + s("x")) + u')' },
        { ogrenci, sabit + s("x"),
            s("Sabit Bilgiler dosyanız bulunamadı.\r\n(") + QDir::toNativeSeparators(sabit + s("x")) + u')' },
        { ogrenci + s("x"), sabit + s("x"),
            s("Öğrenci dosyanız bulunamadı.\r\n(") + QDir::toNativeSeparators(ogrenci + s("x")) + u')' },
    };
    for (const auto &d : durumlar) {
        yollar.ogrenci = d.ogrenci;
        yollar.sabit = d.sabit;
        const DonemListesi donemler = Donemleri_Goster(baglam());
        EXPECT_EQ(donemler.mesaj, d.mesaj);
        EXPECT_EQ(donemler.donemler, QStringList { QString() });
        const MeslekListesi meslekler = Meslekleri_Goster(baglam());
        EXPECT_EQ(meslekler.mesaj, d.mesaj);
        EXPECT_TRUE(meslekler.satirlar.empty());
    }
}

// A trade is listed only when some student has its code. Rows come back unticked, with the id, the
// description and the code, in the order shown in the expected list.
TEST_F(TopluListeTest, TradesAreTheCodesStudentsHave)
{
    // A trade nobody studies is not listed.
    okul.parametreler.push_back(fixtures::bolum(1, s("9999"), s("BOŞ DAL")));
    okulKur(okul);
    const MeslekListesi liste = Meslekleri_Goster(baglam());
    EXPECT_TRUE(liste.mesaj.isEmpty()) << liste.mesaj.toStdString();
    QStringList satirlar;
    for (const TopluMeslekSatiri &m : liste.satirlar) {
        EXPECT_EQ(m.sec, s("0"));
        satirlar << QString::number(m.id) + u'|' + m.aciklama + u'|' + m.kod;
    }
    EXPECT_EQ(satirlar,
        (QStringList { s("1|ELEKTRİK TESİSATÇILIĞI|3401"), s("1|KAYNAKÇILIK|1234"),
            s("2|KAYNAKÇILIK (MODÜLER)|1234") }));
}

// Only students of a ticked code and id pair, certificated on the marked date and in the chosen
// period, are listed, sorted by certificate number text. An empty period means any period. Example
// for "1234/1" with no period: 201 (B-30), 203 (B-20) and 206 (B-20) qualify. 202 has another
// code, 204 has id 2 and 205 has another date, so the list is 203, 206, 201, with the B-20 tie
// listing 203 first.
TEST_F(TopluListeTest, StudentsOfTickedTradesOnTheMarkedDateSortedByCertificateNumber)
{
    // Certificate numbers out of student-number order, one pair equal.
    okul.ogrenciler = {
        fixtures::mezun(s("201"), s("A"), s("Z"), s("1234"), 1, kTarih),
        fixtures::mezun(s("202"), s("B"), s("Y"), s("3401"), 1, kTarih),
        fixtures::mezun(s("203"), s("C"), s("X"), s("1234"), 1, kTarih),
        fixtures::mezun(s("204"), s("D"), s("W"), s("1234"), 2, kTarih),
        fixtures::mezun(s("205"), s("E"), s("V"), s("1234"), 1, QDate(2005, 1, 14)),
        fixtures::mezun(s("206"), s("F'"), s("U"), s("1234"), 1, kTarih),
    };
    const char *belgeNo[] = { "B-30", "B-10", "B-20", "B-05", "B-01", "B-20" };
    for (size_t i = 0; i < okul.ogrenciler.size(); ++i)
        okul.ogrenciler[i].Ogr_Gittigi_Belge_Sayisi = s(belgeNo[i]);
    // Student 206 is the only one outside MEZUN, so the period filter keeps or drops exactly this
    // student.
    okul.ogrenciler[5].Ogr_seviye = s("1. DÖNEM");
    okulKur(okul);
    belgeTarihiYaz(s("05.07.2004"));
    const std::vector<TopluMeslekSatiri> meslekler = Meslekleri_Goster(baglam()).satirlar;
    // The same three trade rows as in TradesAreTheCodesStudentsHave; the ticks in each case refer
    // to them.
    ASSERT_EQ(meslekler.size(), 3u);

    const struct {
        QStringList ticked;
        QString donem;
        QStringList beklenen;
    } durumlar[] = {
        { { s("1234/1") }, QString(), { s("203"), s("206"), s("201") } },
        { { s("1234/1") }, s("MEZUN"), { s("203"), s("201") } },
        { { s("1234/1") }, s("1. DÖNEM"), { s("206") } },
        { { s("1234/1"), s("3401/1") }, s("MEZUN"), { s("202"), s("203"), s("201") } },
        { { s("1234/1"), s("1234/2"), s("3401/1") }, QString(),
            { s("204"), s("202"), s("203"), s("206"), s("201") } },
        { {}, QString(), {} },
    };
    for (const auto &d : durumlar) {
        const TopluOgrenciListesi liste
            = LORAK_Ogrencileri_Goster(baglam(), isaretli(meslekler, d.ticked), d.donem);
        // The date was written above, so every case must report it as valid, even the one with
        // nothing ticked.
        EXPECT_TRUE(liste.tarihGecerli);
        EXPECT_EQ(numaralar(liste), d.beklenen)
            << d.ticked.join(u',').toStdString() << " " << d.donem.toStdString() << liste.mesaj.toStdString();
    }

    // Ticking only the modular trade leaves student 204. Its row shows the fields copied from the
    // student, an unticked sec, and the trade's description as meslek.
    const TopluOgrenciListesi liste
        = LORAK_Ogrencileri_Goster(baglam(), isaretli(meslekler, { s("1234/2") }), {});
    ASSERT_EQ(liste.satirlar.size(), 1u);
    const TopluOgrenciSatiri &o = liste.satirlar[0];
    const OkulOgrencisi &f = okul.ogrenciler[3];
    EXPECT_EQ(o.sec, s("0"));
    EXPECT_EQ(o.numara, f.Ogr_Numarasi);
    EXPECT_EQ(o.belgeNo, f.Ogr_Gittigi_Belge_Sayisi);
    EXPECT_EQ(o.adi, f.Ogr_Adi);
    EXPECT_EQ(o.soyadi, f.Ogr_Soyadi);
    EXPECT_EQ(o.meslek, s("KAYNAKÇILIK (MODÜLER)"));
    EXPECT_EQ(o.tcKimlikNo, f.Ogr_Mernis);
}

// With every trade ticked but no marked date, the result is not valid, carries
// belgeTarihiYokMesaji() and has no rows. Once the date is written, only the sample student
// certificated that day, number 104, is listed.
TEST_F(TopluListeTest, StudentsNeedAValidMarkedDate)
{
    okulKur(okul);
    std::vector<TopluMeslekSatiri> meslekler = Meslekleri_Goster(baglam()).satirlar;
    for (TopluMeslekSatiri &m : meslekler)
        m.sec = s("1");
    TopluOgrenciListesi liste = LORAK_Ogrencileri_Goster(baglam(), meslekler, {});
    EXPECT_FALSE(liste.tarihGecerli);
    EXPECT_EQ(liste.mesaj, belgeTarihiYokMesaji());
    EXPECT_TRUE(liste.satirlar.empty());

    belgeTarihiYaz(s("14.01.2005"));
    liste = LORAK_Ogrencileri_Goster(baglam(), meslekler, {});
    EXPECT_TRUE(liste.tarihGecerli);
    EXPECT_EQ(numaralar(liste), QStringList { s("104") });
}

// The totals count every row and the rows whose sec is "1". Both texts start with a space, and an
// empty list gives zeros.
TEST_F(TopluListeTest, TotalsTexts)
{
    std::vector<TopluOgrenciSatiri> liste(5);
    liste[1].sec = s("1");
    liste[3].sec = s("1");
    const auto [toplam, isaretli] = Lorak_Toplamlari_Yaz(liste);
    EXPECT_EQ(toplam, s(" Toplam Öğrenci : 5"));
    EXPECT_EQ(isaretli, s(" İşaretli Öğrenci : 2"));
    const auto [bos, bosIsaretli] = Lorak_Toplamlari_Yaz({});
    EXPECT_EQ(bos, s(" Toplam Öğrenci : 0"));
    EXPECT_EQ(bosIsaretli, s(" İşaretli Öğrenci : 0"));
}

} // namespace
