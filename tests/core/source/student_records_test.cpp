/*
 * Exercises the readers of one student's certificate boxes. LORAK_Ogrenci_Goster fills 25 boxes
 * and a gender letter from the companion databases, and Lorak_Ogrencinin_Bilgisini_Goster fills
 * 24. The smaller helpers for date cuts, the workplace path, trade lookups, constants and single
 * records are checked on their own. Each test edits the sample school before okulKur writes it,
 * then reads through baglam, whose layout table supplies the fixed values that sabitKoy sets by
 * slot. Read together, the cases fix an order: constants first, then the student, then the case
 * rule. So a missing student or student file still leaves the constant boxes filled.
 */
#include "source/student_records.h"

#include "common/turkish_case.h"
#include "school_test_util.h"
#include "source/profession_codes.h"

#include <QFile>

using namespace belgebas;
using namespace belgebas::test;
using belgebas::fixtures::OkulFiksturu;
using belgebas::fixtures::OkulOgrencisi;

namespace {

class OgrenciOkumaTest : public OkulTesti {
protected:
    // The sample school; the first student gets the changes a test is about.
    OkulFiksturu okul = fixtures::ornekOkul();

    // Changes to this student only reach the databases if made before okulKur, which writes okul
    // as it stands then.
    OkulOgrencisi &ilk() { return okul.ogrenciler[0]; }

    // The context points at the fixture's layout table, so fixed values set with sabitKoy between
    // reads apply to the next read without rewriting the school.
    OgrenciOkumasi oku(const QString &no, QStringList &boxes, QString &cinsiyet, bool kucukHarf = false)
    {
        return LORAK_Ogrenci_Goster(baglam(kucukHarf), no, boxes, cinsiyet);
    }
};

TEST_F(OgrenciOkumaTest, FillsEveryBoxOfAStudentInItsOrder)
{
    okulKur(okul);
    const OkulOgrencisi &o = okul.ogrenciler[0];
    QStringList boxes;
    // A placeholder that the read must replace with E.
    QString cinsiyet = s("?");
    const OgrenciOkumasi sonuc = oku(o.Ogr_Numarasi, boxes, cinsiyet);
    ASSERT_EQ(sonuc.durum, OkumaDurumu::Okundu) << sonuc.mesaj.toStdString();
    ASSERT_EQ(boxes.size(), 25);

    const fixtures::OkulSabitleri &c = okul.sabitler;
    // Boxes 15 and 18 both expect the stored certificate date cut to dd.MM.yyyy, so 5 July 2004
    // gives 05.07.2004.
    const QString kesilmis = o.Ogr_Gittigi_Belge_Tarihi.toDate().toString(s("dd.MM.yyyy"));
    // Box 8 splits the eight-character birth text by position into dd.mm.yyyy. Boxes 9, 19, 22 and
    // 23 stay empty while no fixed values are set. Given and parents' names pass through
    // Buyuk_Harf, while the surname is expected as stored.
    const struct {
        int box;
        QString beklenen;
    } durumlar[] = {
        { 0, o.Ogr_Numarasi },
        { 1, o.Ogr_Kayit_No.toString() },
        { 2, Buyuk_Harf(o.Ogr_Adi) },
        { 3, o.Ogr_Soyadi },
        { 4, o.Ogr_Mernis },
        { 5, Buyuk_Harf(o.Ogr_Nufus_Baba_Adi) },
        { 6, Buyuk_Harf(o.Ogr_Nufus_Ana_Adi) },
        { 7, o.Ogr_Nufus_Dogum_Yeri },
        { 8,
            o.Ogr_Nufus_Dogum_Tarihi.left(2) + u'.' + o.Ogr_Nufus_Dogum_Tarihi.mid(2, 2) + u'.'
                + o.Ogr_Nufus_Dogum_Tarihi.mid(4) },
        { 9, QString() },
        { 10, c.SB_OKUL_ADI },
        { 11, c.SB_il_adi },
        { 12, c.SB_ilce_adi },
        { 13, s("METAL TEKNOLOJİSİ") }, // main trade 12 under system 1
        { 14, s("KAYNAKÇILIK") }, // branch 1234 under system 1
        { 15, kesilmis },
        { 16, o.Ogr_Gittigi_Belge_Sayisi },
        { 17, o.Ogr_Kanun_Maddesi },
        { 18, kesilmis },
        { 19, QString() },
        { 20, Buyuk_Harf(c.SB_MUDUR_ADI) },
        { 21, s("TS-77 / ODA BAŞKANI") },
        { 22, QString() },
        { 23, QString() },
        { 24, Meslek_Unvani(programYolu, o.Ogr_MeslekKod, o.ogr_kayit_durumu, o.DersID.toInt()) },
    };
    // Each box is checked by its index, so a failure names the box.
    for (const auto &d : durumlar)
        EXPECT_EQ(boxes[d.box], d.beklenen) << "box " << d.box;
    EXPECT_EQ(cinsiyet, s("E"));
}

TEST_F(OgrenciOkumaTest, TitleBoxTakesTheSpecialTitleOfTheCode)
{
    // 2201 is the reception code of the old system among the default codes.
    OkulOgrencisi o = fixtures::mezun(s("120"), s("ECE"), s("ER"), s("2201"), 1, QDate(2004, 7, 5));
    okul.ogrenciler.push_back(o);
    okulKur(okul);
    QStringList boxes;
    QString cinsiyet;
    ASSERT_EQ(oku(s("120"), boxes, cinsiyet).durum, OkumaDurumu::Okundu);
    // The expected title comes from Meslek_Unvani with the same code, status KALFA and system 1,
    // so the check follows the code table, not a fixed text.
    const QString unvan = Meslek_Unvani(programYolu, s("2201"), s("KALFA"), 1);
    EXPECT_FALSE(unvan.isEmpty());
    EXPECT_EQ(boxes[24], unvan);
    QStringList toplu;
    // The bulk reader yields 24 boxes, one fewer than the single reader, because it has no title
    // box.
    ASSERT_EQ(
        Lorak_Ogrencinin_Bilgisini_Goster(baglam(), s("120"), toplu, cinsiyet).durum, OkumaDurumu::Okundu);
    EXPECT_EQ(toplu.size(), 24);
}

TEST_F(OgrenciOkumaTest, GenderIsFemaleOnlyForTwo)
{
    const struct {
        QString deger;
        const char *beklenen;
    } durumlar[] = {
        { s("2"), "K" },
        { s("1"), "E" },
        { s(""), "E" },
        { QString(), "E" },
        { s("K"), "E" },
    };
    // Each case becomes its own student, numbered from 500 and copied from the first, so only the
    // gender field differs.
    for (size_t i = 0; i < std::size(durumlar); ++i) {
        OkulOgrencisi o = okul.ogrenciler[0];
        o.Ogr_Numarasi = QString::number(500 + int(i));
        o.Ogr_Nufus_Cinsiyeti = durumlar[i].deger;
        okul.ogrenciler.push_back(o);
    }
    okulKur(okul);
    // Only the text 2 reads as K; 1, empty, null and even K itself all read as E.
    for (size_t i = 0; i < std::size(durumlar); ++i) {
        QStringList boxes;
        QString cinsiyet;
        ASSERT_EQ(oku(QString::number(500 + int(i)), boxes, cinsiyet).durum, OkumaDurumu::Okundu);
        EXPECT_EQ(cinsiyet, s(durumlar[i].beklenen)) << durumlar[i].deger.toStdString();
    }
}

TEST_F(OgrenciOkumaTest, EmptyDatesGiveTwoPointsUnlessSlotsAreFixed)
{
    ilk().Ogr_Nufus_Dogum_Tarihi = QString();
    ilk().Ogr_Gittigi_Belge_Tarihi = QVariant();
    okulKur(okul);

    QStringList boxes;
    QString cinsiyet;
    ASSERT_EQ(oku(ilk().Ogr_Numarasi, boxes, cinsiyet).durum, OkumaDurumu::Okundu);
    // An empty birth text and a null certificate date both cut to the two separators alone.
    EXPECT_EQ(boxes[8], s(".."));
    EXPECT_EQ(boxes[15], s(".."));
    EXPECT_EQ(boxes[18], s(".."));

    // Slots 28 and 29 replace the student's date in boxes 15 and 18, trimmed of the surrounding
    // spaces.
    sabitKoy(28, s("  01.09.2004 "));
    sabitKoy(29, s("02.09.2004"));
    ASSERT_EQ(oku(ilk().Ogr_Numarasi, boxes, cinsiyet).durum, OkumaDurumu::Okundu);
    EXPECT_EQ(boxes[15], s("01.09.2004"));
    EXPECT_EQ(boxes[18], s("02.09.2004"));
}

TEST_F(OgrenciOkumaTest, DateCutsTakeCharacterPositions)
{
    const struct {
        QString text;
        QString dogum;
        QString belge;
    } durumlar[] = {
        { s("14021988"), s("14.02.1988"), s("14.21.88") },
        { s("05/07/2004"), s("05./0.7/20"), s("05.07.2004") },
        { s("05.07.2004"), s("05..0.7.20"), s("05.07.2004") },
        { s("1"), s("1.."), s("1..") },
        { QString(), s(".."), s("..") },
    };
    // The cuts work by character position, not by parsing. The birth cut joins characters 1–2, 3–4
    // and 5–8 with points, so 05/07/2004 gives 05./0.7/20. The certificate cut joins 1–2, 4–5 and
    // 7 onward, so 14021988 gives 14.21.88, and a text that already has separators keeps its
    // shape.
    for (const auto &d : durumlar) {
        EXPECT_EQ(dogumTarihiKes(d.text), d.dogum) << d.text.toStdString();
        EXPECT_EQ(belgeTarihiKes(d.text), d.belge) << d.text.toStdString();
    }
}

TEST_F(OgrenciOkumaTest, ChamberBoxFollowsFixedValuesAndLookup)
{
    // The second student's workplace has no chamber code.
    okulKur(okul);
    // Slot 36 gives the chamber head and slot 37 the title. An empty slot falls back to the
    // workplace chamber's registration and the title ODA BAŞKANI. With the case option every word
    // but the last is title-cased, so HASAN KARA / ODA BAŞKANI becomes Hasan Kara / Oda BAŞKANI.
    // Student 103 has no chamber, so only the fixed values can fill either side.
    const struct {
        QString baskan; // slot 36
        QString unvan; // slot 37
        QString ogrenci;
        bool kucukHarf;
        QString beklenen;
    } durumlar[] = {
        { QString(), QString(), s("101"), false, s("TS-77 / ODA BAŞKANI") },
        { s("HASAN KARA"), s("ODA BAŞKANI"), s("101"), false, s("HASAN KARA / ODA BAŞKANI") },
        { s("HASAN KARA"), s("ODA BAŞKANI"), s("101"), true, s("Hasan Kara / Oda BAŞKANI") },
        { s("HASAN KARA"), QString(), s("101"), false, s("HASAN KARA / ODA BAŞKANI") },
        { QString(), s("BAŞKAN"), s("101"), false, s("TS-77 / BAŞKAN") },
        { QString(), QString(), s("103"), false, s("/") },
        { s("A"), s("B"), s("103"), false, s("A / B") },
    };
    // Fixed values stay in the shared layout table from one case to the next, so each case sets
    // both slots, empty ones included.
    for (const auto &d : durumlar) {
        sabitKoy(36, d.baskan);
        sabitKoy(37, d.unvan);
        QStringList boxes;
        QString cinsiyet;
        ASSERT_EQ(oku(d.ogrenci, boxes, cinsiyet, d.kucukHarf).durum, OkumaDurumu::Okundu);
        EXPECT_EQ(boxes[21], d.beklenen) << d.baskan.toStdString() << " | " << d.unvan.toStdString();
    }
}

TEST_F(OgrenciOkumaTest, FixedValuesOverrideConstantsAndFillSignatories)
{
    okulKur(okul);
    const struct {
        int slot;
        int box;
        QString deger;
    } sabitler[] = {
        { 16, 10, s("BAŞKA MERKEZ") },
        { 18, 11, s("ANKARA") },
        { 19, 12, s("ÇANKAYA") },
        { 34, 19, s("USTA ÖĞRETİCİ ADI") },
        { 35, 20, s("MÜDÜR ADI") },
        { 38, 22, s("MİLLİ EĞİTİM") },
        { 39, 23, s("VALİ ADI") },
    };
    // The spaces added around each value prove that the reader trims fixed values before using
    // them.
    for (const auto &f : sabitler)
        sabitKoy(f.slot, s("  ") + f.deger + s(" "));

    QStringList boxes;
    QString cinsiyet;
    ASSERT_EQ(oku(s("101"), boxes, cinsiyet).durum, OkumaDurumu::Okundu);
    for (const auto &f : sabitler)
        EXPECT_EQ(boxes[f.box], f.deger) << "slot " << f.slot;
}

TEST_F(OgrenciOkumaTest, ApostrophesAreFoundLikeAnyOtherValue)
{
    // A quote in the number, the surname and the workplace name must not stop the student or the
    // chamber from being found.
    OkulOgrencisi o = fixtures::mezun(s("77'A"), s("KEVİN"), s("O'NEIL"), s("1234"), 1, QDate(2004, 7, 5));
    o.ogr_calistigi_isyerinin_adi = s("ALİ'NİN OTO SERVİSİ");
    okul.ogrenciler.push_back(o);
    // Registers the workplace under the quoted name, so box 21 only shows the chamber if that name
    // matched.
    okul.isletmeler.push_back({ o.ogr_calistigi_isyerinin_adi, s("7") });
    okulKur(okul);

    QStringList boxes;
    QString cinsiyet;
    const OgrenciOkumasi sonuc = oku(s("77'A"), boxes, cinsiyet);
    ASSERT_EQ(sonuc.durum, OkumaDurumu::Okundu) << sonuc.mesaj.toStdString();
    EXPECT_EQ(boxes[0], s("77'A"));
    EXPECT_EQ(boxes[3], s("O'NEIL"));
    EXPECT_EQ(boxes[21], s("TS-77 / ODA BAŞKANI"));
}

TEST_F(OgrenciOkumaTest, NotFoundLeavesStudentBoxesButShowsConstantsAndAppliesCase)
{
    okulKur(okul);
    // A leading space, an unknown number and an empty number all count as not found, so the number
    // is not trimmed before lookup.
    for (const QString &no : { s(" 101"), s("999"), QString() }) {
        QStringList boxes;
        // The filled boxes show what a failed read touches. Student boxes keep their old text, box
        // 2 is still uppercased and the constant box 10 is overwritten.
        for (int i = 0; i < 25; ++i)
            boxes << s("önceki %1").arg(i);
        boxes[2] = s("ayşe");
        QString cinsiyet = s("K");
        const OgrenciOkumasi sonuc = oku(no, boxes, cinsiyet);
        EXPECT_EQ(sonuc.durum, OkumaDurumu::OgrenciYok) << no.toStdString();
        EXPECT_EQ(boxes[0], s("önceki 0"));
        EXPECT_EQ(boxes[2], s("AYŞE")) << "the case rule still runs";
        EXPECT_EQ(boxes[16], s("önceki 16"));
        EXPECT_EQ(boxes[10], okul.sabitler.SB_OKUL_ADI);
        EXPECT_EQ(cinsiyet, s("K"));
    }
}

TEST_F(OgrenciOkumaTest, NumberColumnOfNumbersReadsAsText)
{
    okul.numaraSayi = true;
    okulKur(okul);
    QStringList boxes;
    QString cinsiyet;
    ASSERT_EQ(oku(s("102"), boxes, cinsiyet).durum, OkumaDurumu::Okundu);
    EXPECT_EQ(boxes[0], s("102"));
    EXPECT_EQ(boxes[3], okul.ogrenciler[1].Ogr_Soyadi);
    EXPECT_EQ(cinsiyet, s("K"));
    // The number is matched as text, so 0102 does not find the stored 102 even in a numeric
    // column.
    EXPECT_EQ(oku(s("0102"), boxes, cinsiyet).durum, OkumaDurumu::OgrenciYok);
}

TEST_F(OgrenciOkumaTest, StudentDatabaseMissingOrUnsuitable)
{
    okulKur(okul);
    // A copy of the valid student database under a .dat name is refused as unsuitable, like the
    // 4096 bytes of x that form no database.
    const QString dat = QFileInfo(yollar.ogrenci).dir().filePath(s("Kalfa.dat"));
    ASSERT_TRUE(QFile::copy(yollar.ogrenci, dat));
    const QString bozuk = QFileInfo(yollar.ogrenci).dir().filePath(s("Bozuk.mdb"));
    ASSERT_TRUE(dosyaYaz(bozuk, QByteArray(4096, 'x')));

    // harfKurali says whether the case rule still ran. It runs when the file is absent, but not
    // when the file exists and is unsuitable.
    const struct {
        QString yol;
        OkumaDurumu durum;
        bool harfKurali;
    } durumlar[] = {
        { QString(), OkumaDurumu::OgrenciDosyasiYok, true },
        { yollar.ogrenci + s(".yok"), OkumaDurumu::OgrenciDosyasiYok, true },
        { dat, OkumaDurumu::DosyaUygunDegil, false },
        { bozuk, OkumaDurumu::DosyaUygunDegil, false },
    };
    for (const auto &d : durumlar) {
        OgrenciBaglami b = baglam();
        b.Ogrenci_Mdb_Yolu = d.yol;
        // Twenty-five empty boxes with a lowercase name in box 2 show whether the case rule
        // reached them.
        QStringList boxes(25);
        boxes[2] = s("ayşe");
        QString cinsiyet;
        EXPECT_EQ(LORAK_Ogrenci_Goster(b, s("101"), boxes, cinsiyet).durum, d.durum) << d.yol.toStdString();
        EXPECT_EQ(boxes[2], d.harfKurali ? s("AYŞE") : s("ayşe")) << d.yol.toStdString();
        EXPECT_EQ(boxes[10], okul.sabitler.SB_OKUL_ADI) << "the constants come first";
        EXPECT_TRUE(boxes[0].isEmpty());
    }
}

TEST_F(OgrenciOkumaTest, ConstantsMissingLeaveTheirBoxesEmpty)
{
    okul.sabitDosyasi = false;
    okulKur(okul);
    // With no constants file, boxes 10, 11, 12 and 20 are cleared even though they held text. A
    // fixed value for slot 16 still fills box 10.
    QStringList boxes(25, s("eski"));
    QString cinsiyet;
    ASSERT_EQ(oku(s("101"), boxes, cinsiyet).durum, OkumaDurumu::Okundu);
    for (int box : { 10, 11, 12, 20 })
        EXPECT_EQ(boxes[box], QString()) << box;
    sabitKoy(16, s("SABİT MERKEZ"));
    ASSERT_EQ(oku(s("101"), boxes, cinsiyet).durum, OkumaDurumu::Okundu);
    EXPECT_EQ(boxes[10], s("SABİT MERKEZ"));
}

TEST_F(OgrenciOkumaTest, CaseOptionLowersNamesAndSignatories)
{
    okulKur(okul);
    sabitKoy(35, s("ÜMİT ALİ ŞAHİN"));
    QStringList boxes;
    QString cinsiyet;
    // With the case option, student 103's given and father's names turn to title case and the
    // surname does not. The director's fixed name keeps its last word uppercase.
    ASSERT_EQ(oku(s("103"), boxes, cinsiyet, true).durum, OkumaDurumu::Okundu);
    EXPECT_EQ(boxes[2], s("İsmail"));
    EXPECT_EQ(boxes[3], s("ÖZTÜRK")) << "the surname keeps its case";
    EXPECT_EQ(boxes[5], s("Mehmet Ali"));
    EXPECT_EQ(boxes[20], s("Ümit Ali ŞAHİN"));
}

TEST_F(OgrenciOkumaTest, WorkplaceDatabaseIsFoundInTheDataFolderInAnyLetterCase)
{
    // The workplace database is found only when the student file sits in a folder named data in
    // any letter case. The workplace file name may be in any case too.
    const struct {
        QString klasor;
        QString dosya;
        bool oda;
    } durumlar[] = {
        { s("Data"), s("ISLETME.MDB"), true }, { s("data"), s("isletme.mdb"), true },
        { s("DATA"), s("Isletme.Mdb"), true }, { s("Okul"), s("ISLETME.MDB"), false }, // no "DATA\" folder
    };
    int n = 0;
    for (const auto &d : durumlar) {
        okul.veriKlasoru = d.klasor;
        okul.isletmeDosyaAdi = d.dosya;
        // Each case writes its own school folder, so files from an earlier case cannot satisfy the
        // lookup.
        okulKur(okul, s("okul%1").arg(++n));
        QStringList boxes;
        QString cinsiyet;
        ASSERT_EQ(oku(s("101"), boxes, cinsiyet).durum, OkumaDurumu::Okundu) << d.klasor.toStdString();
        EXPECT_EQ(boxes[21], d.oda ? s("TS-77 / ODA BAŞKANI") : s("/")) << d.klasor.toStdString();
        EXPECT_EQ(boxes[14], s("KAYNAKÇILIK")) << "student items are there without a chamber";
        EXPECT_EQ(boxes[3], s("YILMAZ"));
    }
}

TEST_F(OgrenciOkumaTest, WorkplacePathRule)
{
    // The expected path keeps everything up to the first whole folder named Data (any case, either
    // slash) and adds ISLETME.MDB. D:\Data\LORAK\Data therefore gives D:\Data\ISLETME.MDB. With no
    // such folder, Database and demo-data included, the path is empty.
    const struct {
        QString ogrenci;
        QString isletme;
    } durumlar[] = {
        { s("C:\\Okul\\Data\\Kalfa.mdb"), s("C:\\Okul\\Data\\ISLETME.MDB") },
        { s("C:\\Okul\\data\\Kalfa.mdb"), s("C:\\Okul\\data\\ISLETME.MDB") },
        { s("/srv/lorak/DATA/Usta.mdb"), s("/srv/lorak/DATA/ISLETME.MDB") },
        { s("C:\\Okul\\Kalfa.mdb"), QString() },
        { QString(), QString() },
        // Only a whole folder named Data counts, the first one.
        { s("C:\\Users\\ali\\AppData\\Roaming\\belgebas\\demo\\Data\\Kalfa.mdb"),
            s("C:\\Users\\ali\\AppData\\Roaming\\belgebas\\demo\\Data\\ISLETME.MDB") },
        { s("/home/ali/demo-data/okul/Data/Kalfa.mdb"), s("/home/ali/demo-data/okul/Data/ISLETME.MDB") },
        { s("D:\\Data\\LORAK\\Data\\Kalfa.mdb"), s("D:\\Data\\ISLETME.MDB") },
        { s("C:\\Okul\\Database\\Kalfa.mdb"), QString() },
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(isletmeMdbYolu(d.ogrenci), d.isletme) << d.ogrenci.toStdString();
}

TEST_F(OgrenciOkumaTest, UnreadableWorkplaceDatabaseIsReportedAndReadingGoesOn)
{
    okulKur(okul);
    // Replaces the workplace database with 8192 bytes of z. kaynakOnbelleginiBosalt is then
    // called, as SetUp does, before the next read.
    ASSERT_TRUE(QFile::remove(yollar.isletme));
    ASSERT_TRUE(dosyaYaz(yollar.isletme, QByteArray(8192, 'z')));
    kaynakOnbelleginiBosalt();
    // The reporter exists before the read and must end up with one report, from MeslekOdaBilgisi
    // with devam set, while the student boxes still fill.
    ToplayanRaporlayici rapor;
    QStringList boxes;
    QString cinsiyet;
    ASSERT_EQ(oku(s("101"), boxes, cinsiyet).durum, OkumaDurumu::Okundu);
    EXPECT_EQ(boxes[21], s("/"));
    EXPECT_EQ(boxes[3], s("YILMAZ"));
    ASSERT_EQ(rapor.raporlar.size(), 1u);
    EXPECT_EQ(rapor.raporlar[0].rutin, s("MeslekOdaBilgisi"));
    EXPECT_TRUE(rapor.raporlar[0].devam);
}

TEST_F(OgrenciOkumaTest, TradeLookupsUseTwoCharactersAndTheWholeCodeUnderTheSystem)
{
    okulKur(okul);
    // The main trade matches the first two characters of the code under the given system, and the
    // branch needs the whole code. So 1299 keeps the 12 trade but has no branch, and 12' still
    // finds it. System 3 has neither.
    const struct {
        QString kod;
        long sistem;
        QString ana;
        QString bolum;
    } durumlar[] = {
        { s("1234"), 1, s("METAL TEKNOLOJİSİ"), s("KAYNAKÇILIK") },
        { s("1234"), 2, s("METAL TEKNOLOJİSİ (MODÜLER)"), s("KAYNAKÇILIK (MODÜLER)") },
        { s("1299"), 1, s("METAL TEKNOLOJİSİ"), QString() },
        { s("1234"), 3, QString(), QString() },
        { s("3401"), 1, s("ELEKTRİK"), s("ELEKTRİK TESİSATÇILIĞI") },
        { s("12'"), 1, s("METAL TEKNOLOJİSİ"), QString() },
        { QString(), 1, QString(), QString() },
    };
    for (const auto &d : durumlar) {
        EXPECT_EQ(AnaMeslekBilgisi(yollar.ogrenci, d.kod, d.sistem), d.ana)
            << d.kod.toStdString() << d.sistem;
        EXPECT_EQ(BolumBilgisi(yollar.ogrenci, d.kod, d.sistem), d.bolum) << d.kod.toStdString() << d.sistem;
    }
    // An empty or missing database path gives empty texts, not an error.
    EXPECT_EQ(AnaMeslekBilgisi(QString(), s("1234"), 1), QString());
    EXPECT_EQ(BolumBilgisi(yollar.ogrenci + s("x"), s("1234"), 1), QString());
}

TEST_F(OgrenciOkumaTest, ConstantsAreTheFirstRow)
{
    okulKur(okul);
    SabitBilgiler sabit;
    ASSERT_TRUE(SabitBilgileri_Oku(yollar.sabit, &sabit));
    EXPECT_EQ(sabit.okulAdi, okul.sabitler.SB_OKUL_ADI);
    EXPECT_EQ(sabit.mudurAdi, okul.sabitler.SB_MUDUR_ADI);
    EXPECT_EQ(sabit.ilAdi, okul.sabitler.SB_il_adi);
    EXPECT_EQ(sabit.ilceAdi, okul.sabitler.SB_ilce_adi);

    // Written without its first row, the constants file still reads successfully and leaves the
    // school name empty.
    okul.sabitSatiri = false;
    okulKur(okul, s("bos"));
    ASSERT_TRUE(SabitBilgileri_Oku(yollar.sabit, &sabit));
    EXPECT_TRUE(sabit.okulAdi.isEmpty());
}

TEST_F(OgrenciOkumaTest, BulkReadingHasNoTitleBoxAndReportsConstantFailures)
{
    okulKur(okul);
    QStringList boxes;
    QString cinsiyet;
    // Student 102 read in bulk with the case option: 24 boxes, the name in title case and the
    // system-2 branch.
    OgrenciOkumasi sonuc = Lorak_Ogrencinin_Bilgisini_Goster(baglam(true), s("102"), boxes, cinsiyet);
    ASSERT_EQ(sonuc.durum, OkumaDurumu::Okundu);
    EXPECT_EQ(boxes.size(), 24);
    EXPECT_EQ(boxes[2], s("Ayşe"));
    EXPECT_EQ(boxes[14], s("KAYNAKÇILIK (MODÜLER)"));
    EXPECT_EQ(cinsiyet, s("K"));

    // A constants file of 4096 q bytes makes the bulk read fail. The message must start with
    // HATA:(code), and the old boxes must stay exactly as they were.
    ASSERT_TRUE(QFile::remove(yollar.sabit));
    ASSERT_TRUE(dosyaYaz(yollar.sabit, QByteArray(4096, 'q')));
    kaynakOnbelleginiBosalt();
    QStringList eski(24, s("eski"));
    boxes = eski;
    sonuc = Lorak_Ogrencinin_Bilgisini_Goster(baglam(), s("102"), boxes, cinsiyet);
    EXPECT_EQ(sonuc.durum, OkumaDurumu::Hata);
    EXPECT_TRUE(sonuc.mesaj.startsWith(s("HATA:(%1) ").arg(kDosyaAcilamadiHatasi)))
        << sonuc.mesaj.toStdString();
    EXPECT_EQ(boxes, eski);

    // The single window goes on with empty constants and tells it as a warning.
    ToplayanRaporlayici rapor;
    // The single reader facing the same broken constants still reads the student, leaves box 10
    // empty and counts one warning.
    boxes = QStringList();
    EXPECT_EQ(oku(s("102"), boxes, cinsiyet).durum, OkumaDurumu::Okundu);
    EXPECT_TRUE(boxes[10].isEmpty());
    EXPECT_EQ(rapor.uyarilar.size(), 1u);
}

TEST_F(OgrenciOkumaTest, RowByNumberAndNamesIsFoundWithBoundValues)
{
    OkulOgrencisi o = fixtures::mezun(s("88"), s("ALİ'NİN"), s("O'NEAL"), s("1234"), 2, QDate(2004, 7, 5));
    okul.ogrenciler.push_back(o);
    okulKur(okul);
    // The number must match exactly, so a leading space fails. Names match in either case, and
    // quotes in both names go through.
    const struct {
        QString numara;
        QString adi;
        QString soyadi;
        Bulma beklenen;
    } durumlar[] = {
        { s("88"), s("ALİ'NİN"), s("O'NEAL"), Bulma::Bulundu },
        { s("88"), s("ali'nin"), s("o'neal"), Bulma::Bulundu },
        { s("88"), s("ALİ'NİN"), s("YILMAZ"), Bulma::Bulunamadi },
        { s(" 88"), s("ALİ'NİN"), s("O'NEAL"), Bulma::Bulunamadi },
        { s("101"), s("AHMET"), s("YILMAZ"), Bulma::Bulundu },
    };
    for (const auto &d : durumlar) {
        OgrenciKaydi kayit;
        EXPECT_EQ(Ogrenci_Kaydi_Oku(yollar.ogrenci, d.numara, d.adi, d.soyadi, &kayit), d.beklenen)
            << d.numara.toStdString() << " " << d.adi.toStdString();
        if (d.beklenen == Bulma::Bulundu) {
            EXPECT_EQ(kayit.Ogr_Numarasi, d.numara);
        }
    }
    // Besides the stored fields, the record holds the system-2 trade names, the chamber
    // registration and the date cut to dd.MM.yyyy.
    OgrenciKaydi kayit;
    ASSERT_EQ(Ogrenci_Kaydi_Oku(yollar.ogrenci, s("88"), s("ALİ'NİN"), s("O'NEAL"), &kayit), Bulma::Bulundu);
    EXPECT_EQ(kayit.DersID, 2);
    EXPECT_EQ(kayit.anaMeslek, s("METAL TEKNOLOJİSİ (MODÜLER)"));
    EXPECT_EQ(kayit.bolum, s("KAYNAKÇILIK (MODÜLER)"));
    EXPECT_EQ(kayit.oda.Oda_Tescil_No, s("TS-77"));
    EXPECT_EQ(kayit.Ogr_Gittigi_Belge_Tarihi, s("05.07.2004"));

    QString hata;
    long no = 0;
    // With the optional out-parameters, a missing file gives Hata, the file-not-found number and a
    // message.
    EXPECT_EQ(Ogrenci_Kaydi_Oku(yollar.ogrenci + s(".yok"), s("88"), s("A"), s("B"), &kayit, &hata, &no),
        Bulma::Hata);
    EXPECT_EQ(no, kDosyaBulunamadiHatasi);
    EXPECT_FALSE(hata.isEmpty());
}

} // namespace
