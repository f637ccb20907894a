/*
 * Exercises the demo command, which builds a sample school in a data folder that does not exist
 * yet. It writes the layout database's form types, sat.ini, BelgeTarihi.ini and Access files under
 * demo/. The tests read those results back with the program's own readers (SqliteDatabase,
 * Kaynak_Db_Ac, MeslekOdaBilgisi) and check counts and chosen rows. A second run must keep edits
 * to form types and layout while restoring a deleted demo file. A missing source or an unknown
 * option must fail, and the missing source must leave nothing behind.
 */
#include "support/cli_runner.h"
#include "support/settings_files.h"

#include "common/ini_file.h"
#include "common/sat_ini.h"
#include "source/companion_db.h"
#include "source/student_records.h"
#include "store/form_types.h"
#include "store/layout_database.h"

#include <QDir>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using belgebas::test::cliCalistir;
using namespace belgebas;

namespace {

class DemoCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Not there yet: the command creates it.
    QString veri() const { return dir.filePath(QStringLiteral("okul/veri")); }
    // Expected paths are absolute and use native separators, which is the form the test expects
    // the form types to store.
    QString demoDosyasi(const QString &ad) const
    {
        return QDir::toNativeSeparators(QDir(veri()).absoluteFilePath(QStringLiteral("demo/") + ad));
    }
    // Prepends --data-dir veri() to every command.
    test::CliSonucu calistir(const QStringList &args)
    {
        return cliCalistir(QStringList{QStringLiteral("--data-dir"), veri()} + args);
    }
    // Opens the layout database read-only so checking it cannot change the demo's state. Failures
    // to open or read become test failures, and whatever list was read is returned.
    std::vector<FormTuru> formTurleri()
    {
        SqliteDatabase db;
        EXPECT_TRUE(db.open(layoutDatabasePath(veri()), SqliteDatabase::Kip::SaltOku));
        QString hata;
        auto turler = formTurleriOku(db, &hata);
        EXPECT_TRUE(hata.isEmpty()) << hata.toStdString();
        return turler;
    }
};

// Runs a query whose first column holds one integer. It returns -1 when no row comes back, so a
// missing row fails the comparison instead of passing as 0.
int sayi(KaynakDb &db, const QString &sql, const QVariantList &params = {})
{
    int n = -1;
    QString hata;
    EXPECT_TRUE(db.ilkSatir(sql, params, [&](const KaynakSatir &s) { n = s.deger(0).toInt(); }, nullptr, &hata))
        << sql.toStdString() << ": " << hata.toStdString();
    return n;
}

} // namespace

TEST_F(DemoCli, SetsUpTheDemoSchoolAndItReadsBack)
{
    const auto s = calistir({QStringLiteral("demo")});
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    // The demo's certificate date is printed and is expected again below, in BelgeTarihi.ini and
    // in the student rows.
    EXPECT_TRUE(s.out.contains(QStringLiteral("13.06.2025"))) << s.out.toStdString();

    const auto turler = formTurleri();
    // All 20 form types exist. Only form 1 is selected, with code L and the demo's two database
    // files.
    ASSERT_EQ(turler.size(), 20u);
    for (const FormTuru &t : turler) {
        if (t.no != 1) {
            EXPECT_NE(t.secili, QStringLiteral("1")) << t.no;
            continue;
        }
        EXPECT_EQ(t.secili, QStringLiteral("1"));
        EXPECT_EQ(t.kod, QStringLiteral("L"));
        EXPECT_EQ(t.sabitDosya, demoDosyasi(QStringLiteral("Sabit.mdb")));
        EXPECT_EQ(t.ogrenciDosya, demoDosyasi(QStringLiteral("Data/Kalfa.mdb")));
    }
    // sat.ini is compared byte for byte: the form number padded with spaces and ending in CRLF.
    EXPECT_EQ(test::dosyaBaytlari(QDir(veri()).filePath(QStringLiteral("sat.ini"))), QByteArray(" 1 \r\n"));
    EXPECT_EQ(iniOku(QDir(veri()).filePath(QStringLiteral("BelgeTarihi.ini")), QStringLiteral("BELGE"),
                  QStringLiteral("TARIHI")),
        std::optional<QString>(QStringLiteral("13.06.2025")));

    QString hata;
    const KaynakDbPtr sabit = Kaynak_Db_Ac(demoDosyasi(QStringLiteral("Sabit.mdb")), &hata);
    ASSERT_TRUE(sabit) << hata.toStdString();
    // The constants database holds exactly one school row. Its columns are requested in mixed
    // letter case and are still expected to resolve.
    EXPECT_EQ(sayi(*sabit, QStringLiteral("SELECT COUNT(*) FROM SabitBilgiler")), 1);
    ASSERT_TRUE(sabit->ilkSatir(QStringLiteral("SELECT * FROM SabitBilgiler"), {},
        [](const KaynakSatir &r) {
            EXPECT_EQ(r.metin("SB_OKUL_ADI"), QStringLiteral("Çankaya Mesleki Eğitim Merkezi"));
            EXPECT_EQ(r.metin("sb_il_adi"), QStringLiteral("ANKARA"));
            EXPECT_EQ(r.metin("SB_ilce_adi"), QStringLiteral("ÇANKAYA"));
            EXPECT_FALSE(r.metin("SB_MUDUR_ADI").isEmpty());
        }));

    const KaynakDbPtr ogr = Kaynak_Db_Ac(demoDosyasi(QStringLiteral("Data/Kalfa.mdb")), &hata);
    ASSERT_TRUE(ogr) << hata.toStdString();
    // 360 students spread over three certificate dates, 118 of them graduates on the demo date,
    // and trade ids 1 to 3 all in use.
    EXPECT_EQ(sayi(*ogr, QStringLiteral("SELECT COUNT(*) FROM OgrenciBilgisi")), 360);
    EXPECT_EQ(sayi(*ogr, QStringLiteral("SELECT COUNT(DISTINCT Ogr_Gittigi_Belge_Tarihi) FROM OgrenciBilgisi")), 3);
    EXPECT_EQ(sayi(*ogr, QStringLiteral("SELECT COUNT(*) FROM OgrenciBilgisi WHERE Ogr_seviye = 'MEZUN' "
                                        "AND Ogr_Gittigi_Belge_Tarihi = ?"),
                  {QDate(2025, 6, 13)}),
        118);
    EXPECT_EQ(sayi(*ogr, QStringLiteral("SELECT COUNT(DISTINCT DersID) FROM OgrenciBilgisi WHERE DersID IN (1, 2, 3)")), 3);
    // A surname containing an apostrophe is looked up through a bound parameter.
    EXPECT_EQ(sayi(*ogr, QStringLiteral("SELECT COUNT(*) FROM OgrenciBilgisi WHERE Ogr_Soyadi = ?"),
                  {QStringLiteral("D'SOUZA")}),
        1);
    // Five rows belong to the Donem group of the parameter table.
    EXPECT_EQ(sayi(*ogr, QStringLiteral("SELECT COUNT(*) FROM Parametrik_giris WHERE Ta_Tanim_Grup = 'Donem'")), 5);
    // Every student's trade has its branch and main trade under the student's training system.
    EXPECT_EQ(sayi(*ogr, QStringLiteral(
                  "SELECT COUNT(*) FROM OgrenciBilgisi o WHERE NOT EXISTS (SELECT 1 FROM Parametrik_giris p "
                  "WHERE p.ID = o.DersID AND p.Ta_Tanim_Grup = 'Bölüm' AND p.Ta_Tanim_Kod = o.Ogr_MeslekKod) "
                  "OR NOT EXISTS (SELECT 1 FROM Parametrik_giris p WHERE p.ID = o.DersID "
                  "AND p.Ta_Tanim_Grup = 'AnaMeslek' AND p.Ta_Tanim_Kod = substr(o.Ogr_MeslekKod, 1, 2))")),
        0);
    // Student numbers are compared after trim(), so padded numbers still match "3". The birth date
    // is expected as an eight-character string.
    ASSERT_TRUE(ogr->ilkSatir(QStringLiteral("SELECT * FROM OgrenciBilgisi WHERE trim(Ogr_Numarasi) = ?"),
        {QStringLiteral("3")}, [](const KaynakSatir &r) {
            EXPECT_EQ(r.metin("Ogr_Adi"), QStringLiteral("TOLGA EMRE"));
            EXPECT_EQ(r.metin("Ogr_Gittigi_Belge_Tarihi"), QStringLiteral("13.06.2025"));
            EXPECT_EQ(r.metin("Ogr_Nufus_Dogum_Tarihi").size(), 8);
            EXPECT_EQ(r.metin("Ogr_MeslekKod"), QStringLiteral("2701"));
        }));

    // ISLETME.MDB sits in the same Data folder as Kalfa.mdb and holds 38 businesses.
    const KaynakDbPtr isletme = Kaynak_Db_Ac(demoDosyasi(QStringLiteral("Data/ISLETME.MDB")), &hata);
    ASSERT_TRUE(isletme) << hata.toStdString();
    EXPECT_EQ(sayi(*isletme, QStringLiteral("SELECT COUNT(*) FROM isletme_Bilgisi")), 38);
    QString oda;
    ASSERT_TRUE(isletme->ilkSatir(QStringLiteral("SELECT K_MeslekOdasi FROM isletme_Bilgisi WHERE K_Adi = ?"),
        {QStringLiteral("Hacı Osman'ın Lokantası")}, [&](const KaynakSatir &r) { oda = r.metin("K_MeslekOdasi"); }));
    EXPECT_EQ(oda, QStringLiteral("104"));
    // The program's own chamber look-up finds ISLETME.MDB beside the student database.
    EXPECT_FALSE(s.err.contains(QStringLiteral("Uyarı"))) << s.err.toStdString();
    // MeslekOdaBilgisi gets the student database, its path and a business name. It is expected to
    // put the chamber president's name in Oda_Tescil_No and the title in Oda_Aciklama1.
    const MeslekOdasi baskan =
        MeslekOdaBilgisi(*ogr, demoDosyasi(QStringLiteral("Data/Kalfa.mdb")), QStringLiteral("Hacı Osman'ın Lokantası"));
    EXPECT_EQ(baskan.Oda_Tescil_No, QStringLiteral("Ömer Faruk DÜZGÜN"));
    EXPECT_EQ(baskan.Oda_Aciklama1, QStringLiteral("Lokantacılar ve Pastacılar Odası Başkanı"));
    // Cross-check: exactly one MeslekOda parameter row has the business's chamber code and a
    // non-empty tescil number.
    EXPECT_EQ(sayi(*ogr, QStringLiteral("SELECT COUNT(*) FROM Parametrik_giris WHERE Ta_Tanim_Grup = 'MeslekOda' "
                                        "AND Ta_Tanim_Kod = ? AND Ta_Tanim_tescil_no <> ''"),
                  {oda}),
        1);
}

TEST_F(DemoCli, RunningAgainKeepsTheLayoutAndRestoresTheDemo)
{
    // Creates the demo, then stores form 1's default layout so a later layout show has stored
    // content to compare.
    ASSERT_EQ(calistir({QStringLiteral("demo")}).kod, 0);
    ASSERT_EQ(calistir({QStringLiteral("layout"), QStringLiteral("defaults"), QStringLiteral("--form"), QStringLiteral("1")}).kod, 0);
    {
        // Edits form types directly in the database: form 1 is renamed and deselected and form 3
        // is selected, to see what a second demo run does with them.
        SqliteDatabase db;
        ASSERT_TRUE(db.open(layoutDatabasePath(veri())));
        QString hata;
        auto bir = formTuruOku(db, 1, &hata);
        ASSERT_TRUE(bir);
        bir->aciklama = QStringLiteral("Kalfalık");
        bir->secili = QStringLiteral("0");
        ASSERT_TRUE(formTuruYaz(db, *bir, &hata)) << hata.toStdString();
        auto uc = formTuruOku(db, 3, &hata);
        ASSERT_TRUE(uc);
        uc->secili = QStringLiteral("1");
        ASSERT_TRUE(formTuruYaz(db, *uc, &hata)) << hata.toStdString();
    }
    // Snapshot of the layout show output before the rerun.
    const auto once = calistir({QStringLiteral("layout"), QStringLiteral("show"), QStringLiteral("--json")});
    ASSERT_EQ(once.kod, 0);
    // Deletes one demo file, so the rerun has exactly one file to restore.
    ASSERT_TRUE(QFile::remove(demoDosyasi(QStringLiteral("Data/ISLETME.MDB"))));

    // The source is the repository's data/demo folder, whose path comes from the
    // BELGEBAS_SOURCE_DIR build definition.
    const auto s = calistir({QStringLiteral("demo"), QStringLiteral("--source"),
        QStringLiteral(BELGEBAS_SOURCE_DIR "/data/demo")});
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    // Only the missing file is copied, as the count in the message shows.
    EXPECT_TRUE(s.out.contains(QStringLiteral("1 dosya kopyalandı"))) << s.out.toStdString();
    EXPECT_TRUE(QFile::exists(demoDosyasi(QStringLiteral("Data/ISLETME.MDB"))));

    // After the rerun form 1 is again the only selected form, but it keeps its edited description.
    int secili = 0;
    for (const FormTuru &t : formTurleri()) {
        if (t.secili == u"1")
            ++secili;
        if (t.no == 1) {
            EXPECT_EQ(t.secili, QStringLiteral("1"));
            EXPECT_EQ(t.aciklama, QStringLiteral("Kalfalık"));
        }
    }
    EXPECT_EQ(secili, 1);
    // sat.ini names form 1 again.
    EXPECT_EQ(satIniOku(veri()), 1);
    // The stored layout, page settings and description of form 1 are untouched.
    const auto sonra = calistir({QStringLiteral("layout"), QStringLiteral("show"), QStringLiteral("--json")});
    EXPECT_EQ(sonra.out, once.out);
}

// A data folder whose path passes through another folder named DATA still gets the demo, but draws
// a warning on stderr.
TEST(DemoCliFolder, DataFolderUnderAnotherDataFolderIsWarnedAbout)
{
    QTemporaryDir dir;
    const QString veri = dir.filePath(QStringLiteral("Belgelerim/DATA/belgebas"));
    const auto s = cliCalistir({QStringLiteral("--data-dir"), veri, QStringLiteral("demo")});
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(QStringLiteral("Uyarı"))) << s.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(veri).filePath(QStringLiteral("demo/Data/ISLETME.MDB"))));
}

TEST_F(DemoCli, MissingSourceIsReportedAndNothingIsWritten)
{
    // A missing --source exits with 1 and leaves the data folder uncreated.
    const auto s = calistir({QStringLiteral("demo"), QStringLiteral("--source"), dir.filePath(QStringLiteral("yok"))});
    EXPECT_EQ(s.kod, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("bulunamadı"))) << s.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(veri()));

    // An unknown option is a usage error: exit 2 with a message.
    const auto b = calistir({QStringLiteral("demo"), QStringLiteral("--fazla")});
    EXPECT_EQ(b.kod, 2);
    EXPECT_FALSE(b.err.trimmed().isEmpty());
}
