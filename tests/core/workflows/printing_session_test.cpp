/*
 * Tests BaskiOturumu::ac. It opens a data folder's layout database, creating it when missing and
 * carrying an old DIPLOMA2.MDB over once. It then chooses the form type and loads that form's page
 * settings and 49-row layout table. The form number is the given one, else the last selected row,
 * else sat.ini, else 1. Other tests check the report built from the session, the margins file that
 * report creation reads and writes, and that failures leave the session closed with a shown
 * message.
 */
#include "workflows/printing_session.h"

#include "fixtures/jet4_writer.h"
#include "render/report_margins.h"
#include "workflow_support.h"

#include <QFile>

#include <algorithm>

#include <optional>

using namespace belgebas;
using namespace belgebas::test;

namespace {

class OturumAcma : public OturumTesti { };

// Builds page settings from positional arguments, in the order the tests pass them.
SayfaAyarlari sayfaAyari(
    int boy, const QString &yukseklik, const QString &genislik, bool dikey, int ust, int sol)
{
    SayfaAyarlari a;
    a.sayfaBoyu = boy;
    a.yukseklik = yukseklik;
    a.genislik = genislik;
    a.dikey = dikey;
    a.ust = ust;
    a.sol = sol;
    return a;
}

// An old installation's layout database: form type 3 selected, with its own page settings and
// a fixed value in row 36.
fixtures::JetDatabase eskiKatman()
{
    using fixtures::JetColumn;
    using fixtures::JetType;
    // Column factories for the old database; only text columns carry a length.
    const auto bayt = [](const char *ad) { return JetColumn { s(ad), JetType::Byte, 0 }; };
    const auto tam = [](const char *ad) { return JetColumn { s(ad), JetType::Integer, 0 }; };
    const auto yazi = [](const char *ad, int boy) { return JetColumn { s(ad), JetType::Text, boy }; };
    fixtures::JetTable turler { s("Form_Turleri"),
        { bayt("Form_Turu_Sira_No"), yazi("Form_Turu_Secili", 1), yazi("Form_Turu_Aciklama", 15),
            yazi("Form_Turu_Sabit_Dosya", 255), yazi("Form_Turu_Ogrenci_Dosya", 255),
            yazi("Form_Turu_D_W", 1) },
        {} };
    // Twenty form types, of which only number 3 is selected and has companion file paths.
    for (int i = 1; i <= 20; ++i)
        turler.rows.push_back({ i, i == 3 ? s("1") : s("0"), s("Form %1").arg(i),
            i == 3 ? s("C:\\LORAK\\Data\\Sabit.mdb") : s(""), i == 3 ? s("C:\\LORAK\\Data\\Usta.mdb") : s(""),
            s("L") });
    fixtures::JetTable bilgiler { s("Form_Bilgileri"),
        { bayt("Form_Sira_No"), tam("Form_Yukseklik"), tam("Form_Genislik"), yazi("Form_Yazim_Yonu", 1),
            tam("Form_Ustten"), tam("Form_Soldan") },
        {} };
    // Form i is 280 + i high and 200 + i wide, so form 3 gives the 283 checked later, with an
    // upper offset of -4.
    for (int i = 1; i <= 20; ++i)
        bilgiler.rows.push_back({ i, 280 + i, 200 + i, s("0"), -4, 6 });
    fixtures::JetTable satirlar { s("Diploma_Bilgileri"),
        { bayt("Diploma_Form_Sira_No"), tam("Diploma_Sira_No"), yazi("Diploma_Var_Yok", 1),
            tam("Diploma_Soldan_Bosluk"), tam("Diploma_Ustten_Bosluk"), yazi("Diploma_Font_Adi", 60),
            tam("Diploma_Font_Boyu"), yazi("Diploma_Koyu_Yazi", 1), yazi("Diploma_Italik_Yazi", 1),
            yazi("Diploma_Sabit_Deger", 60) },
        {} };
    // 49 rows for form 3 with a left gap of slot * 2, so slot 5 gives the 10 checked later. Only
    // row 36 holds a fixed value, one with an apostrophe.
    for (int slot = 1; slot <= 49; ++slot)
        satirlar.rows.push_back({ 3, slot, s("1"), slot * 2, 100 + slot, s("Arial Tur"), 11, s("0"), s("0"),
            slot == 36 ? s("Hasan O'Kara") : s("") });
    fixtures::JetDatabase db;
    db.tables = { turler, bilgiler, satirlar };
    return db;
}

} // namespace

TEST_F(OturumAcma, NewDataFolderGetsItsLayoutDatabaseAndFormTypeOne)
{
    BaskiOturumu oturum;
    const Sonuc sonuc = oturum.ac(veri);
    ASSERT_TRUE(sonuc) << sonuc.metin.toStdString();
    EXPECT_TRUE(oturum.acik());
    // The first open creates the layout database; the second open on the same folder reports
    // Guncellendi.
    EXPECT_EQ(oturum.hazirlik(), Hazirlik::Olusturuldu);
    EXPECT_FALSE(oturum.eskiVeritabaniAktarildi());
    EXPECT_TRUE(QFile::exists(layoutDatabasePath(veri)));
    EXPECT_TRUE(oturum.veritabani().isOpen());
    EXPECT_EQ(oturum.Secili_Form_No(), 1);
    ASSERT_TRUE(oturum.formTuru().has_value());
    EXPECT_EQ(oturum.formTuru()->no, 1);
    EXPECT_EQ(oturum.tablo().rowCount(), 49);

    // What the store loads for a printing window, the session holds.
    BaskiYuklemesi y = Form_Parametrelerini_Yukle(oturum.veritabani(), 1);
    EXPECT_EQ(oturum.sayfa().sayfaBoyu, y.sayfa.sayfaBoyu);
    EXPECT_EQ(oturum.sayfa().yukseklik, y.sayfa.yukseklik);
    EXPECT_EQ(oturum.sayfa().ust, y.sayfa.ust);
    for (int r = 1; r <= 49; ++r)
        for (int k = 1; k <= kLayoutColumns; ++k)
            EXPECT_EQ(oturum.tablo().cell(r, k), y.tablo->cell(r, k)) << r << "," << k;

    BaskiOturumu ikinci;
    ASSERT_TRUE(ikinci.ac(veri));
    EXPECT_EQ(ikinci.hazirlik(), Hazirlik::Guncellendi);
}

TEST_F(OturumAcma, FormTypeIsTheGivenNumberElseTheLastSelectedRowElseSatIni)
{
    struct Durum {
        const char *ad;
        std::optional<int> verilen;
        int satIni; // 0: no sat.ini
        std::vector<int> seciliSatirlar;
        int beklenen;
    } durumlar[] = {
        { "no selected row: sat.ini", std::nullopt, 5, {}, 5 },
        { "no selected row, no sat.ini", std::nullopt, 0, {}, 1 },
        { "one selected row", std::nullopt, 5, { 3 }, 3 },
        { "the last selected row in number order", std::nullopt, 5, { 12, 7 }, 12 },
        { "a given number", 4, 5, { 3, 7 }, 4 },
    };
    // Each case uses its own folder, so selected rows and sat.ini cannot leak between cases.
    for (const Durum &d : durumlar) {
        QTemporaryDir klasor;
        const QString v = klasor.filePath(s("program"));
        {
            SqliteDatabase db;
            ASSERT_TRUE(belgeVeritabaniAc(v, db));
            QString hata;
            for (FormTuru t : formTurleriOku(db, &hata)) {
                // Only the numbers listed in seciliSatirlar are marked selected.
                t.secili
                    = std::count(d.seciliSatirlar.begin(), d.seciliSatirlar.end(), t.no) ? s("1") : s("0");
                // The paths and code carry the form number, so the session shows which row it
                // read. For example, a result of 12 gives S12.mdb, O12.mdb and W, since even
                // numbers get W.
                t.sabitDosya = s("S%1.mdb").arg(t.no);
                t.ogrenciDosya = s("O%1.mdb").arg(t.no);
                t.kod = t.no % 2 ? s("L") : s("W");
                ASSERT_TRUE(formTuruYaz(db, t, &hata)) << hata.toStdString();
            }
        }
        // sat.ini is written only when satIni is non-zero.
        if (d.satIni) {
            ASSERT_TRUE(satIniYaz(v, d.satIni));
        }
        BaskiOturumu oturum;
        ASSERT_TRUE(oturum.ac(v, d.verilen)) << d.ad;
        EXPECT_EQ(oturum.Secili_Form_No(), d.beklenen) << d.ad;
        // The companion files and the code come from that form type's own row.
        EXPECT_EQ(oturum.Sabit_Mdb_Yolu(), s("S%1.mdb").arg(d.beklenen)) << d.ad;
        EXPECT_EQ(oturum.Ogrenci_Mdb_Yolu(), s("O%1.mdb").arg(d.beklenen)) << d.ad;
        EXPECT_EQ(oturum.Form_Turu_Kodu(), d.beklenen % 2 ? s("L") : s("W")) << d.ad;
        // With true, the context must have kucukHarf set and point at the session's own table.
        const OgrenciBaglami b = oturum.ogrenciBaglami(true);
        EXPECT_EQ(b.Ogrenci_Mdb_Yolu, s("O%1.mdb").arg(d.beklenen)) << d.ad;
        EXPECT_EQ(b.programYolu, v);
        EXPECT_EQ(b.tablo, &oturum.tablo());
        EXPECT_TRUE(b.kucukHarf);
    }
}

TEST_F(OturumAcma, PageSettingsAndLayoutRowsOfTheChosenForm)
{
    {
        SqliteDatabase db;
        ASSERT_TRUE(belgeVeritabaniAc(veri, db));
        // Loads form 2, resets it to defaults, then changes the rows that Grid_Satir_Bul finds for
        // slots 7 and 40.
        EditorYuklemesi y = Parametreleri_Oku(db, 2);
        ASSERT_TRUE(y.tamam);
        y.tablo->Parametre_Yukle();
        y.tablo->setCell(y.tablo->Grid_Satir_Bul(7), KolSoldan, s("123"));
        y.tablo->setCell(y.tablo->Grid_Satir_Bul(40), KolSabitDeger, s("Şablon 2"));
        ASSERT_TRUE(Parametreleri_Kaydet(db, 2, *y.tablo, sayfaAyari(256, s("250"), s("180"), false, -5, 7)));
    }
    BaskiOturumu oturum;
    ASSERT_TRUE(oturum.ac(veri, 2));
    EXPECT_EQ(oturum.Secili_Form_No(), 2);
    EXPECT_EQ(oturum.sayfa().sayfaBoyu, 256);
    EXPECT_EQ(oturum.sayfa().yukseklikMm(), 250);
    EXPECT_EQ(oturum.sayfa().genislikMm(), 180);
    EXPECT_FALSE(oturum.sayfa().dikey);
    EXPECT_EQ(oturum.sayfa().ust, -5);
    EXPECT_EQ(oturum.sayfa().sol, 7);
    EXPECT_EQ(oturum.tablo().cell(oturum.tablo().Grid_Satir_Bul(7), KolSoldan), s("123"));
    EXPECT_EQ(oturum.tablo().cell(oturum.tablo().Grid_Satir_Bul(40), KolSabitDeger), s("Şablon 2"));

    // The report is built from them.
    const CertificateReport rapor = oturum.raporOlustur(false);
    EXPECT_EQ(rapor.kagitKodu(), 256);
    EXPECT_FALSE(rapor.yatay());
    // The left edge of Field7 is its KolSoldan 123 plus the page's sol 7, times 56.7: 130 * 56.7 =
    // 7371.
    EXPECT_NEAR(rapor.kutu(s("Field7"))->rect.left(), (123 + 7) * 56.7, 0.01);
    // One box per layout row, 49 in all.
    EXPECT_EQ(rapor.kutular().size(), 49u);
}

TEST_F(OturumAcma, OldLayoutDatabaseIsCarriedOverOnce)
{
    ASSERT_TRUE(QDir().mkpath(veri));
    QString hata;
    // Writes an old-format database named DIPLOMA2.MDB into the data folder before the first open.
    ASSERT_TRUE(fixtures::writeJet4(QDir(veri).filePath(s("DIPLOMA2.MDB")), eskiKatman(), &hata))
        << hata.toStdString();
    BaskiOturumu oturum;
    const Sonuc sonuc = oturum.ac(veri);
    ASSERT_TRUE(sonuc) << sonuc.metin.toStdString();
    EXPECT_TRUE(oturum.eskiVeritabaniAktarildi());
    EXPECT_EQ(oturum.Secili_Form_No(), 3);
    EXPECT_EQ(oturum.Ogrenci_Mdb_Yolu(), s("C:\\LORAK\\Data\\Usta.mdb"));
    EXPECT_EQ(oturum.sayfa().yukseklikMm(), 283);
    EXPECT_EQ(oturum.sayfa().ust, -4);
    EXPECT_EQ(oturum.tablo().cell(oturum.tablo().Grid_Satir_Bul(36), KolSabitDeger), s("Hasan O'Kara"));
    EXPECT_EQ(oturum.tablo().cell(oturum.tablo().Grid_Satir_Bul(5), KolSoldan), s("10"));

    BaskiOturumu ikinci;
    ASSERT_TRUE(ikinci.ac(veri));
    // Once carried over, the old database is not taken in again.
    EXPECT_FALSE(ikinci.eskiVeritabaniAktarildi());
}

TEST_F(OturumAcma, FailuresAreShownAndLeaveTheSessionClosed)
{
    // A file stands where a data folder is expected.
    const QString dosyaOlanKlasor = dosya(s("bir-dosya"));
    ASSERT_TRUE(dosyaYaz(dosyaOlanKlasor, "x"));
    const QString bozukKlasor = dosya(s("bozuk"));
    ASSERT_TRUE(QDir().mkpath(bozukKlasor));
    // 4096 bytes of 'z' stand where the layout database is expected.
    ASSERT_TRUE(dosyaYaz(layoutDatabasePath(bozukKlasor), QByteArray(4096, 'z')));
    struct Durum {
        const char *ad;
        QString klasor;
        std::optional<int> formNo;
    } durumlar[] = {
        { "form 0", veri, 0 },
        { "form 21", veri, 21 },
        { "data folder is a file", dosyaOlanKlasor, std::nullopt },
        { "layout database is not a database", bozukKlasor, std::nullopt },
    };
    for (const Durum &d : durumlar) {
        BaskiOturumu oturum;
        const Sonuc sonuc = oturum.ac(d.klasor, d.formNo);
        EXPECT_FALSE(sonuc) << d.ad;
        EXPECT_FALSE(oturum.acik()) << d.ad;
        EXPECT_EQ(sonuc.gosterim, Gosterim::Mesaj) << d.ad;
        EXPECT_FALSE(sonuc.metin.isEmpty()) << d.ad;
    }
    // What was there stays as it was.
    EXPECT_EQ(dosyaBaytlari(layoutDatabasePath(bozukKlasor)), QByteArray(4096, 'z'));
}

TEST_F(OturumAcma, ReportCreationReadsAndWritesTheMargins)
{
    BaskiOturumu oturum;
    ASSERT_TRUE(oturum.ac(veri));
    const QString rp = rpBoslukDosyasi(veri);
    // There is no margins file until a report is created.
    EXPECT_FALSE(QFile::exists(rp));
    // Creating a report with no margins file writes one with all four margins at zero.
    const CertificateReport ilk = oturum.raporOlustur(false);
    EXPECT_EQ(ilk.bosluklar(), QMarginsF());
    EXPECT_EQ(dosyaBaytlari(rp), QByteArray("[Act_Belge]\r\nsol=0\r\nust=0\r\nsag=0\r\nalt=0\r\n"));

    // A file with only sol and alt: the missing keys read as 0, and the file is left byte for byte
    // as written.
    ASSERT_TRUE(dosyaYaz(rp, "[Act_Belge]\r\nsol=300\r\nalt=40\r\n"));
    const CertificateReport ikinci = oturum.raporOlustur(true);
    EXPECT_EQ(ikinci.bosluklar(), QMarginsF(300, 0, 0, 40));
    EXPECT_EQ(dosyaBaytlari(rp), QByteArray("[Act_Belge]\r\nsol=300\r\nalt=40\r\n"));
}
