/*
 * Tests a model of twenty form-type rows, of which exactly one is ticked, together with a label
 * and a list of certificate dates read from the ticked row's student database. The fixture
 * prepares and opens the layout database, builds school fixtures whose students carry given dates,
 * and seeds or reads back rows through formTuruYaz and formTuruOku. Each test loads with yukle and
 * then drives selection changes, description edits, file choices and date double-clicks. It then
 * checks what cikis writes to BelgeTarihi.ini, sat.ini and the rows. A failed leave must leave
 * every store unchanged, and stores held back by degisiklikleriBiriktir must be kept only when
 * leaving succeeds.
 */
#include "source/form_types_model.h"

#include "common/sat_ini.h"
#include "school_test_util.h"
#include "source/certificate_date.h"
#include "source/old_layout_import.h"
#include "store/form_types.h"

#include <QFile>

using namespace belgebas;
using namespace belgebas::test;
using belgebas::fixtures::OkulFiksturu;

namespace {

// Each test gets a program folder from OkulTesti. The layout database in that folder is kept open
// in db so the helpers can seed rows before a model is built and read them back afterwards.
class FormTurleriModeliTest : public OkulTesti {
protected:
    void SetUp() override
    {
        OkulTesti::SetUp();
        // Any preparation result other than Hata is accepted, so both a newly created and an
        // existing database pass. Opening comes second because it targets the database that
        // preparation leaves at layoutDatabasePath.
        ASSERT_NE(layoutDatabaseHazirla(programYolu), Hazirlik::Hata);
        ASSERT_TRUE(db.open(layoutDatabasePath(programYolu)));
    }

    // A school whose students carry these certificate dates (an invalid QDate: Null).
    QString okulYolu(const QString &ad, const std::vector<QDate> &tarihler, bool metin = false)
    {
        OkulFiksturu okul = fixtures::ornekOkul();
        okul.belgeTarihiMetin = metin;
        okul.ogrenciler.clear();
        // Students are numbered "1", "2", ... in the order of the dates. Repeated dates are kept,
        // so the model's own duplicate handling is what gets tested.
        int no = 1;
        for (const QDate &t : tarihler) {
            okul.ogrenciler.push_back(
                fixtures::mezun(QString::number(no++), s("A"), s("B"), s("1234"), 1, t));
            // An invalid QDate is turned into a null QVariant, so the certificate date column
            // holds Null rather than an invalid date value.
            if (!t.isValid())
                okul.ogrenciler.back().Ogr_Gittigi_Belge_Tarihi = QVariant();
        }
        // okulKur refills yollar on each call, so yollar.sabit belongs only to the latest school;
        // a caller needing an earlier one must copy it first.
        okulKur(okul, ad);
        return yollar.ogrenci;
    }

    void turYaz(int no, const QString &secili, const QString &aciklama, const QString &ogrenci)
    {
        FormTuru t;
        t.no = no;
        t.secili = secili;
        t.aciklama = aciklama;
        t.ogrenciDosya = ogrenci;
        // A row without a student file also gets no fixed file, which is how tests seed a row
        // "without paths".
        t.sabitDosya = ogrenci.isEmpty() ? QString() : yollar.sabit;
        t.kod = s("L");
        QString hata;
        ASSERT_TRUE(formTuruYaz(db, t, &hata)) << hata.toStdString();
    }

    // EXPECT is used rather than ASSERT, so a missing row fails the test but still returns a
    // default FormTuru and the later comparisons run.
    FormTuru kayitli(int no)
    {
        const std::optional<FormTuru> t = formTuruOku(db, no);
        EXPECT_TRUE(t.has_value()) << no;
        return t.value_or(FormTuru());
    }

    static QStringList tarihMetinleri(const FormTurleriModeli &m)
    {
        QStringList sonuc;
        for (const TarihSatiri &t : m.tarihler())
            sonuc << t.tarih;
        return sonuc;
    }

    // Returns the 1-based index of the date whose sec is "1", or 0 when none is marked. It also
    // fails the test if a second marked date is found.
    static int isaretliTarih(const FormTurleriModeli &m)
    {
        int bulunan = 0;
        for (size_t i = 0; i < m.tarihler().size(); ++i) {
            if (m.tarihler()[i].sec == u"1") {
                EXPECT_EQ(bulunan, 0) << "more than one date marked";
                bulunan = int(i) + 1;
            }
        }
        return bulunan;
    }

    // Counts ticked rows over all kSatirSayisi rows; the tests expect this count to stay 1 after
    // every change.
    static int isaretliSatirSayisi(const FormTurleriModeli &m)
    {
        int n = 0;
        for (int r = 1; r <= FormTurleriModeli::kSatirSayisi; ++r)
            n += m.satir(r).secili == u"1";
        return n;
    }

    QString belgeTarihi() { return Belge_Tarihi_Oku(programYolu); }

    SqliteDatabase db;
};

// With no stored rows, the default rows use the text "Form N" and the program LORAK, and row 1 is
// ticked. Its Kalfa.mdb path does not exist, so no dates are read.
TEST_F(FormTurleriModeliTest, FirstLoadShowsTheTwentyRowsAndSelectsTheFirst)
{
    FormTurleriModeli m(programYolu);
    QString hata;
    ASSERT_TRUE(m.yukle(&hata)) << hata.toStdString();
    EXPECT_EQ(m.Secili_Form_No(), 1);
    EXPECT_EQ(m.etiket(), s(" Seçmiş Olduğunuz Diploma Türü : Form 1"));
    for (int r = 1; r <= 20; ++r) {
        EXPECT_EQ(m.satir(r).aciklama, s("Form %1").arg(r));
        EXPECT_EQ(m.satir(r).program, s("LORAK"));
        EXPECT_EQ(m.satir(r).secili, r == 1 ? s("1") : s("0"));
    }
    EXPECT_TRUE(m.satir(1).ogrenciDosya.endsWith(s("Kalfa.mdb")));
    EXPECT_TRUE(m.tarihler().empty()) << "the default path names no file";
}

TEST_F(FormTurleriModeliTest, LoadSelectsTheStoredRowAndReadsItsDates)
{
    const QString ogrenci = okulYolu(s("a"), { QDate(2004, 7, 5) });
    turYaz(1, s("0"), s("Form 1"), QString());
    // The stored description " Kalfa " is expected back as "Kalfa", both in the row and in the
    // label.
    turYaz(4, s("1"), s(" Kalfa "), ogrenci);
    FormTurleriModeli m(programYolu);
    ASSERT_TRUE(m.yukle());
    EXPECT_EQ(m.Secili_Form_No(), 4);
    EXPECT_EQ(m.satir(4).aciklama, s("Kalfa"));
    EXPECT_EQ(m.etiket(), s(" Seçmiş Olduğunuz Diploma Türü : Kalfa"));
    // A QDate of 2004-07-05 is expected to appear as the text "05.07.2004".
    EXPECT_EQ(tarihMetinleri(m), QStringList { s("05.07.2004") });

    // No row ticked at all: the first is taken, and no dates are read.
    turYaz(4, s("0"), s("Kalfa"), ogrenci);
    FormTurleriModeli bos(programYolu);
    ASSERT_TRUE(bos.yukle());
    EXPECT_EQ(bos.Secili_Form_No(), 1);
    EXPECT_TRUE(bos.tarihler().empty());
}

TEST_F(FormTurleriModeliTest, DatesAreNewestFirstByTheirValue)
{
    const std::vector<QDate> tarihler { QDate(2004, 7, 5), QDate(2005, 1, 14), QDate(2003, 6, 30),
        QDate(2004, 12, 1), QDate(2004, 7, 5), QDate() };
    const QStringList beklenen { s("14.01.2005"), s("01.12.2004"), s("05.07.2004"), s("30.06.2003"),
        QString() };
    // The same list is expected whether the school stores the certificate date as text or as a
    // date column.
    for (bool metin : { false, true }) {
        // Each pass builds a school under a new name and points row 1 at it.
        turYaz(1, s("1"), s("Form 1"), okulYolu(metin ? s("metin") : s("tarih"), tarihler, metin));
        FormTurleriModeli m(programYolu);
        ASSERT_TRUE(m.yukle());
        EXPECT_EQ(tarihMetinleri(m), beklenen) << (metin ? "text column" : "date column");
    }
}

// The newest-first list is 14.01.2005, 05.07.2004, 30.06.2003, so a stored 05.07.2004 marks index
// 2. No stored file, "5.7.2004" and "30.06.2041" all leave the first date marked. "01.01.2010" and
// the slash form "05/07/2004" leave no date marked.
TEST_F(FormTurleriModeliTest, StoredDateMarksItsRow)
{
    turYaz(1, s("1"), s("Form 1"),
        okulYolu(s("a"), { QDate(2004, 7, 5), QDate(2005, 1, 14), QDate(2003, 6, 30) }));
    const struct {
        QString kayitli;
        int isaretli; // 1-based, 0 none
    } durumlar[] = {
        { QString(), 1 },
        { s("05.07.2004"), 2 },
        { s("30.06.2003"), 3 },
        { s("01.01.2010"), 0 },
        { s("05/07/2004"), 0 },
        { s("5.7.2004"), 1 },
        { s("30.06.2041"), 1 },
    };
    for (const auto &d : durumlar) {
        // Each case starts without the date file, and one is written only for non-empty text.
        QFile::remove(belgeTarihiYolu(programYolu));
        if (!d.kayitli.isEmpty())
            belgeTarihiYaz(d.kayitli);
        FormTurleriModeli m(programYolu);
        ASSERT_TRUE(m.yukle());
        EXPECT_EQ(isaretliTarih(m), d.isaretli) << d.kayitli.toStdString();
    }
}

TEST_F(FormTurleriModeliTest, DoubleClickOnADateMovesOrClearsTheMark)
{
    turYaz(1, s("1"), s("Form 1"),
        okulYolu(s("a"), { QDate(2004, 7, 5), QDate(2005, 1, 14), QDate(2003, 6, 30) }));
    FormTurleriModeli m(programYolu);
    ASSERT_TRUE(m.yukle());
    ASSERT_EQ(isaretliTarih(m), 1);
    // Double-clicking another date moves the mark there, and double-clicking the marked date
    // clears it. Tarih_Kaydet fails while nothing is marked.
    m.tarihCiftTiklandi(3);
    EXPECT_EQ(isaretliTarih(m), 3);
    m.tarihCiftTiklandi(3);
    EXPECT_EQ(isaretliTarih(m), 0);
    EXPECT_FALSE(m.Tarih_Kaydet());
    // Indexes 0 and 4 lie outside the three 1-based dates and change nothing.
    m.tarihCiftTiklandi(0);
    m.tarihCiftTiklandi(4);
    EXPECT_EQ(isaretliTarih(m), 0);
    m.tarihCiftTiklandi(2);
    EXPECT_EQ(isaretliTarih(m), 2);
    EXPECT_TRUE(m.Tarih_Kaydet());
    // On success the stored text is that of the marked date, here the second, 05.07.2004.
    EXPECT_EQ(belgeTarihi(), m.tarihler()[1].tarih);
}

TEST_F(FormTurleriModeliTest, TickingAnotherRowStoresThePreviousOneAndReadsTheNew)
{
    const QString ikinci = okulYolu(s("iki"), { QDate(2004, 7, 5) });
    // Copied before the next okulYolu call replaces yollar.sabit.
    const QString sabitIki = yollar.sabit;
    const QString besinci = okulYolu(s("bes"), { QDate(2006, 6, 6), QDate(2001, 1, 1) });
    turYaz(1, s("0"), s("Form 1"), QString());
    turYaz(2, s("1"), s("İkinci"), ikinci);
    turYaz(5, s("0"), s("Beşinci"), besinci);
    FormTurleriModeli m(programYolu);
    ASSERT_TRUE(m.yukle());
    ASSERT_EQ(m.Secili_Form_No(), 2);
    ASSERT_EQ(tarihMetinleri(m), QStringList { s("05.07.2004") });

    m.aciklamaDegisti(2, s("Değişti"));
    // The fixed path is given with a trailing space and is expected to be stored without it.
    ASSERT_TRUE(m.sabitDosyasiSecildi(2, sabitIki + s(" ")));
    QString hata;
    // Ticking row 5 writes row 2 with its edits and its tick cleared. Row 5 stays unticked in the
    // database until the model is left, but the model marks it, relabels and reads its school's
    // dates.
    ASSERT_TRUE(m.secimDegisti(5, true, &hata)) << hata.toStdString();

    const FormTuru iki = kayitli(2);
    EXPECT_EQ(iki.secili, s("0"));
    EXPECT_EQ(iki.aciklama, s("Değişti"));
    EXPECT_EQ(iki.sabitDosya, sabitIki);
    EXPECT_EQ(iki.ogrenciDosya, ikinci);
    EXPECT_EQ(kayitli(5).secili, s("0")) << "the new row is stored ticked only on leaving";
    EXPECT_EQ(m.satir(2).secili, s("0"));
    EXPECT_EQ(m.satir(5).secili, s("1"));
    EXPECT_EQ(isaretliSatirSayisi(m), 1);
    EXPECT_EQ(m.Secili_Form_No(), 5);
    EXPECT_EQ(m.etiket(), s(" Seçmiş Olduğunuz Diploma Türü : Beşinci"));
    EXPECT_EQ(tarihMetinleri(m), (QStringList { s("06.06.2006"), s("01.01.2001") }));
}

TEST_F(FormTurleriModeliTest, TheSelectionCanOnlyMove)
{
    turYaz(3, s("1"), s("Üç"), okulYolu(s("a"), { QDate(2004, 7, 5) }));
    turYaz(1, s("0"), s("Form 1"), QString());
    FormTurleriModeli m(programYolu);
    ASSERT_TRUE(m.yukle());
    m.aciklamaDegisti(3, s("Kaydedilmedi"));
    // Unticking the selected row returns true but keeps it ticked and stores nothing, including
    // the pending description edit.
    EXPECT_TRUE(m.secimDegisti(3, false));
    EXPECT_EQ(m.satir(3).secili, s("1"));
    EXPECT_EQ(m.Secili_Form_No(), 3);
    EXPECT_EQ(isaretliSatirSayisi(m), 1);
    EXPECT_EQ(kayitli(3).aciklama, s("Üç")) << "nothing is stored";
    EXPECT_EQ(m.tarihler().size(), 1u);
    // Rows 0 and 21 lie outside 1..20 and leave the selection on row 3.
    m.secimDegisti(0, true);
    m.secimDegisti(21, true);
    EXPECT_EQ(m.Secili_Form_No(), 3);
}

TEST_F(FormTurleriModeliTest, DescriptionChangeShowsInTheLabelOfTheSelectedRowOnly)
{
    FormTurleriModeli m(programYolu);
    ASSERT_TRUE(m.yukle());
    // An edit to an unselected row leaves the label alone.
    m.aciklamaDegisti(4, s("Başka"));
    EXPECT_EQ(m.etiket(), s(" Seçmiş Olduğunuz Diploma Türü : Form 1"));
    m.aciklamaDegisti(1, s("Çıraklık Kalfalık Belgesi"));
    // The 25-character text is cut to its first 15 characters, "Çıraklık Kalfal", and the label
    // follows the cut text.
    EXPECT_EQ(m.satir(1).aciklama, s("Çıraklık Kalfal"));
    EXPECT_EQ(m.etiket(), s(" Seçmiş Olduğunuz Diploma Türü : Çıraklık Kalfal"));
}

TEST_F(FormTurleriModeliTest, ChoosingAStudentDatabaseStoresAndSelectsTheRow)
{
    const QString ogrenci = okulYolu(s("a"), { QDate(2004, 7, 5), QDate(2005, 1, 14) });
    FormTurleriModeli m(programYolu);
    ASSERT_TRUE(m.yukle());
    m.aciklamaDegisti(1, s("Birinci"));

    // A file that is not there only fills the cell.
    ASSERT_TRUE(m.ogrenciDosyasiSecildi(6, ogrenci + s(".yok")));
    EXPECT_EQ(m.satir(6).ogrenciDosya, ogrenci + s(".yok"));
    EXPECT_EQ(kayitli(6).ogrenciDosya, QString());
    EXPECT_EQ(m.Secili_Form_No(), 1);

    QString hata;
    // An existing student file stores row 6 with that path and also stores row 1's pending edit.
    // It then ticks row 6 and reads its two dates newest first.
    ASSERT_TRUE(m.ogrenciDosyasiSecildi(6, ogrenci, &hata)) << hata.toStdString();
    EXPECT_EQ(kayitli(6).ogrenciDosya, ogrenci);
    EXPECT_EQ(kayitli(1).aciklama, s("Birinci")) << "the previous row is stored";
    EXPECT_EQ(m.satir(6).secili, s("1"));
    EXPECT_EQ(isaretliSatirSayisi(m), 1);
    EXPECT_EQ(m.Secili_Form_No(), 6);
    EXPECT_EQ(tarihMetinleri(m), (QStringList { s("14.01.2005"), s("05.07.2004") }));

    // A 301-character path is refused with an error message and leaves the cell as it was. A
    // 256-character fixed path is also refused.
    EXPECT_FALSE(m.ogrenciDosyasiSecildi(6, s("/") + QString(300, u'a'), &hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(m.satir(6).ogrenciDosya, ogrenci);
    EXPECT_FALSE(m.sabitDosyasiSecildi(6, QString(256, u'b')));
}

TEST_F(FormTurleriModeliTest, LeavingStoresDateSatIniAndRowsWithPaths)
{
    const QString ogrenci = okulYolu(s("a"), { QDate(2004, 7, 5), QDate(2005, 1, 14) });
    turYaz(1, s("0"), s("Form 1"), QString());
    turYaz(5, s("1"), s("Beş"), ogrenci);
    FormTurleriModeli m(programYolu);
    ASSERT_TRUE(m.yukle());
    m.aciklamaDegisti(7, s("Yolsuz"));
    m.aciklamaDegisti(8, s("Yollu"));
    ASSERT_TRUE(m.sabitDosyasiSecildi(8, s("C:\\LORAK\\Data\\Sabit.mdb")));
    // The list is 14.01.2005 then 05.07.2004, so marking index 2 makes cikis store 05.07.2004.
    m.tarihCiftTiklandi(2);

    const FormTurleriModeli::Cikis cikis = m.cikis();
    EXPECT_TRUE(cikis.tamam) << cikis.hata.toStdString();
    EXPECT_TRUE(cikis.uyari.isEmpty());
    EXPECT_EQ(belgeTarihi(), s("05.07.2004"));
    // sat.ini is expected byte for byte as the selected row number between spaces, followed by
    // CRLF.
    EXPECT_EQ(dosyaBaytlari(QDir(programYolu).filePath(s("sat.ini"))), QByteArray(" 5 \r\n"));
    // Row 7 only had its description edited and no path, so it is not written and keeps its seeded
    // text.
    EXPECT_EQ(kayitli(7).aciklama, s("Form 7")) << "a row without paths is not written";
    const FormTuru sekiz = kayitli(8);
    EXPECT_EQ(sekiz.aciklama, s("Yollu"));
    // Row 8 is written unticked and with the code "L".
    EXPECT_EQ(sekiz.secili, s("0"));
    EXPECT_EQ(sekiz.kod, s("L"));
    const FormTuru bes = kayitli(5);
    EXPECT_EQ(bes.secili, s("1"));
    EXPECT_EQ(bes.ogrenciDosya, ogrenci);
}

// Leaving with an empty date list still succeeds, but it returns a warning and deletes the
// existing date file.
TEST_F(FormTurleriModeliTest, LeavingWithoutAMarkedDateWarnsAndDeletesTheFile)
{
    belgeTarihiYaz(s("05.07.2004"));
    // A selected row without paths keeps its tick in the database, as sat.ini keeps it.
    turYaz(1, s("0"), s("Form 1"), QString());
    // Row 9 has no paths, yet it is expected ticked in the database and written to sat.ini.
    turYaz(9, s("1"), s("Dokuz"), QString());
    FormTurleriModeli m(programYolu);
    ASSERT_TRUE(m.yukle());
    ASSERT_TRUE(m.tarihler().empty());
    const FormTurleriModeli::Cikis cikis = m.cikis();
    EXPECT_TRUE(cikis.tamam) << cikis.hata.toStdString();
    EXPECT_EQ(cikis.uyari, s("Seçili bir belge tarihi bulunamadı."));
    EXPECT_FALSE(QFile::exists(belgeTarihiYolu(programYolu)));
    EXPECT_EQ(satIniOku(programYolu), 9);
    EXPECT_EQ(kayitli(9).secili, s("1"));
}

TEST_F(FormTurleriModeliTest, UnreadableStudentDatabaseIsReportedByComboHazirla)
{
    okulYolu(s("a"), { QDate(2004, 7, 5) });
    const QString bozuk = QFileInfo(yollar.ogrenci).dir().filePath(s("Bozuk.mdb"));
    // 4096 bytes of 'x' give a file that exists but is not a readable database.
    ASSERT_TRUE(dosyaYaz(bozuk, QByteArray(4096, 'x')));
    turYaz(1, s("1"), s("Form 1"), bozuk);
    ToplayanRaporlayici rapor;
    FormTurleriModeli m(programYolu);
    ASSERT_TRUE(m.yukle());
    EXPECT_TRUE(m.tarihler().empty());
    // Reports gathered by rapor during yukle are expected to be exactly one, from ComboHazirla,
    // with devam set.
    ASSERT_EQ(rapor.raporlar.size(), 1u);
    EXPECT_EQ(rapor.raporlar[0].rutin, s("ComboHazirla"));
    EXPECT_TRUE(rapor.raporlar[0].devam);
}

// Each case points row 1 at a different student path and checks which text tarihHatasi carries.
// Only the unreadable file is reported through the reporter and flagged by tarihHatasiBildirildi.
TEST_F(FormTurleriModeliTest, DateListSaysWhyItIsEmpty)
{
    const QString ogrenci = okulYolu(s("a"), { QDate(2004, 7, 5) });
    const QString bozuk = QFileInfo(ogrenci).dir().filePath(s("Bozuk.mdb"));
    ASSERT_TRUE(dosyaYaz(bozuk, QByteArray(4096, 'x')));
    const QString klasor = QFileInfo(ogrenci).dir().filePath(s("Klasor.mdb"));
    ASSERT_TRUE(QDir().mkpath(klasor));
    struct Case {
        const char *ad;
        QString yol;
        const char *mesajda; // empty: the dates were read
        bool bildirildi;
    } cases[] = {
        { "no path", QString(), "öğrenci dosyası seçilmemiş", false },
        { "no file", ogrenci + s(".yok"), "bulunamadı", false },
        { "a folder", klasor, "bir dosya değil", false },
        { "unreadable", bozuk, "Bozuk.mdb", true },
        { "readable", ogrenci, "", false },
    };
    for (const Case &c : cases) {
        turYaz(1, s("1"), s("Form 1"), c.yol);
        ToplayanRaporlayici rapor;
        FormTurleriModeli m(programYolu);
        ASSERT_TRUE(m.yukle()) << c.ad;
        const QString beklenen = QString::fromUtf8(c.mesajda);
        // The date list must be empty exactly when an error text is expected.
        EXPECT_EQ(m.tarihler().empty(), !beklenen.isEmpty()) << c.ad;
        EXPECT_EQ(m.tarihHatasi().isEmpty(), beklenen.isEmpty()) << c.ad;
        // For the readable case the fragment is empty, and contains of an empty string holds, so
        // only the failing cases are really checked here.
        EXPECT_TRUE(m.tarihHatasi().contains(beklenen)) << c.ad << ": " << m.tarihHatasi().toStdString();
        EXPECT_EQ(m.tarihHatasiBildirildi(), c.bildirildi) << c.ad;
        EXPECT_EQ(rapor.raporlar.size(), c.bildirildi ? 1u : 0u) << c.ad;
    }
}

// A leave that fails on any of its stores changes none of them.
TEST_F(FormTurleriModeliTest, LeavingThatFailsChangesNothing)
{
    const QString ogrenci = okulYolu(s("a"), { QDate(2004, 7, 5), QDate(2005, 1, 14) });
    const QDir klasor(programYolu);
    const QString tarihYolu = klasor.filePath(s("BelgeTarihi.ini"));
    const QString satYolu = klasor.filePath(s("sat.ini"));
    // Each value blocks one of the stores that cikis makes: sat.ini, the date file, or a write to
    // the layout database.
    enum class Engel { SatIniKlasor, TarihKlasor, TarihKopukBag, TarihBuyuk, VeritabaniKilitli };
    struct Case {
        const char *ad;
        Engel engel;
    } cases[] = {
        { "sat.ini is a folder", Engel::SatIniKlasor },
        { "BelgeTarihi.ini is a folder", Engel::TarihKlasor },
        { "BelgeTarihi.ini is a dangling link", Engel::TarihKopukBag },
        { "BelgeTarihi.ini is too large", Engel::TarihBuyuk },
        { "another program holds the layout database's write lock", Engel::VeritabaniKilitli },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ad);
        // Both file and folder forms are removed, because an earlier case may have left either one
        // behind.
        for (const QString &yol : { tarihYolu, satYolu }) {
            QFile::remove(yol);
            QDir(yol).removeRecursively();
        }
        turYaz(1, s("0"), s("Form 1"), QString());
        turYaz(5, s("1"), s("Beş"), ogrenci);
        // Both files are seeded before the blocker is put in place, so their bytes before leaving
        // can be compared afterwards.
        ASSERT_TRUE(dosyaYaz(satYolu, " 5 \r\n"));
        belgeTarihiYaz(s("14.01.2005"));
        switch (c.engel) {
        case Engel::SatIniKlasor:
            ASSERT_TRUE(QFile::remove(satYolu));
            ASSERT_TRUE(QDir().mkdir(satYolu));
            break;
        case Engel::TarihKlasor:
            ASSERT_TRUE(QFile::remove(tarihYolu));
            ASSERT_TRUE(QDir().mkdir(tarihYolu));
            break;
        case Engel::TarihKopukBag:
            ASSERT_TRUE(QFile::remove(tarihYolu));
            // The link points into a folder that does not exist, so the path is a dangling link.
            ASSERT_TRUE(QFile::link(klasor.filePath(s("yok/BelgeTarihi.ini")), tarihYolu));
            break;
        case Engel::TarihBuyuk:
            ASSERT_TRUE(
                dosyaYaz(tarihYolu, "[BELGE]\r\nTARIHI=14.01.2005\r\n" + QByteArray(17 * 1024 * 1024, ';')));
            break;
        case Engel::VeritabaniKilitli:
            break;
        }
        const QByteArray tarihOnce = dosyaBaytlari(tarihYolu);
        const QByteArray satOnce = dosyaBaytlari(satYolu);

        ToplayanRaporlayici rapor;
        FormTurleriModeli m(programYolu);
        ASSERT_TRUE(m.yukle());
        m.aciklamaDegisti(8, s("Yollu"));
        ASSERT_TRUE(m.sabitDosyasiSecildi(8, s("C:\\LORAK\\Data\\Sabit.mdb")));
        ASSERT_EQ(m.tarihler().size(), 2u);
        m.tarihCiftTiklandi(2);

        SqliteDatabase baska;
        // A second connection opens the same database and begins a transaction only in the lock
        // case. The transaction is rolled back after cikis, so the lock lasts only while the model
        // leaves.
        SqliteTransaction kilit(baska);
        if (c.engel == Engel::VeritabaniKilitli) {
            ASSERT_TRUE(baska.open(layoutDatabasePath(programYolu)));
            ASSERT_TRUE(kilit.begin());
        }
        const FormTurleriModeli::Cikis cikis = m.cikis();
        EXPECT_FALSE(cikis.tamam);
        EXPECT_FALSE(cikis.hata.isEmpty());
        kilit.rollback();

        // After any failed leave, both files must be byte-identical and keep their kind, and row
        // 8's edits must be absent.
        EXPECT_EQ(dosyaBaytlari(tarihYolu), tarihOnce);
        EXPECT_EQ(dosyaBaytlari(satYolu), satOnce);
        EXPECT_EQ(QFileInfo(tarihYolu).isDir(), c.engel == Engel::TarihKlasor);
        EXPECT_EQ(QFileInfo(satYolu).isDir(), c.engel == Engel::SatIniKlasor);
        EXPECT_EQ(kayitli(8).aciklama, s("Form 8"));
        EXPECT_EQ(kayitli(8).sabitDosya, QString());
    }
}

TEST_F(FormTurleriModeliTest, HeldBackStoresAreKeptOnlyWhenLeavingSucceeds)
{
    const QString ogrenci = okulYolu(s("a"), { QDate(2004, 7, 5) });
    const QString satYolu = QDir(programYolu).filePath(s("sat.ini"));
    turYaz(1, s("0"), s("Form 1"), QString());
    turYaz(5, s("1"), s("Beş"), ogrenci);
    const auto sec = [&](FormTurleriModeli &m) {
        ASSERT_TRUE(m.yukle());
        // degisiklikleriBiriktir makes the row stores triggered in the window wait until a
        // successful cikis. Here those stores are row 5 on ticking row 7, and row 7 on choosing
        // its file.
        ASSERT_TRUE(m.degisiklikleriBiriktir());
        m.aciklamaDegisti(5, s("Beşinci"));
        // Ticking row 7 stores row 5 at once in the window.
        ASSERT_TRUE(m.secimDegisti(7, true));
        ASSERT_TRUE(m.ogrenciDosyasiSecildi(7, ogrenci));
    };

    {
        FormTurleriModeli m(programYolu);
        sec(m);
    } // closed without leaving
    EXPECT_EQ(kayitli(5).secili, s("1"));
    EXPECT_EQ(kayitli(5).aciklama, s("Beş"));
    EXPECT_EQ(kayitli(7).ogrenciDosya, QString());

    // A folder at the sat.ini path makes cikis fail, and the held stores are then discarded too.
    ASSERT_TRUE(QDir().mkdir(satYolu));
    {
        FormTurleriModeli m(programYolu);
        sec(m);
        EXPECT_FALSE(m.cikis().tamam);
    }
    EXPECT_EQ(kayitli(5).secili, s("1"));
    EXPECT_EQ(kayitli(5).aciklama, s("Beş"));
    EXPECT_EQ(kayitli(7).secili, s("0"));

    ASSERT_TRUE(QDir().rmdir(satYolu));
    {
        FormTurleriModeli m(programYolu);
        sec(m);
        const FormTurleriModeli::Cikis cikis = m.cikis();
        EXPECT_TRUE(cikis.tamam) << cikis.hata.toStdString();
    }
    // Only after a successful leave do row 5's edit and untick, row 7's tick and path, and sat.ini
    // naming 7 all appear.
    EXPECT_EQ(kayitli(5).secili, s("0"));
    EXPECT_EQ(kayitli(5).aciklama, s("Beşinci"));
    EXPECT_EQ(kayitli(7).secili, s("1"));
    EXPECT_EQ(kayitli(7).ogrenciDosya, ogrenci);
    EXPECT_EQ(satIniOku(programYolu), 7);
}

} // namespace
