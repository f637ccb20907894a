/*
 * Checks the layout database file. Veritabani_Olustur makes a new SQLite file with twenty form
 * types, their page settings and 39 layout rows per form. Veritabani_Guncelle brings an older file
 * up to the current columns, and veritabaniHazirla chooses between the two for a data folder. The
 * YeniVeritabani fixture, used here as Olusturma, gives a newly made file open in db at path yol;
 * the free tests build their own files, with eskiDosya writing one in the older shape. Each column
 * carries a check that keeps values in the range of its Jet type. A file that cannot be made or
 * upgraded must be left byte for byte as it was, with nothing added beside it.
 */
#include "store/layout_database.h"
#include "store_test_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::test;

namespace {

// The first layout rows of a new file, per slot range.
struct IlkSatirBeklenen {
    // Slots ilk through son share one visibility flag, position and fixed text. Only the 34–38
    // entry spans more than one slot.
    int ilk, son;
    const char *varYok;
    int sol, ust;
    const char *sabit;
};

// Covers slots 1 to 39, the same for every form. Hidden slots (flag 0) sit at 0,0, and only slots
// 25 and 26 carry a fixed text.
constexpr IlkSatirBeklenen kIlkSatirlar[] = {
    { 1, 1, "1", 70, 87, "" },
    { 2, 2, "0", 0, 0, "" },
    { 3, 3, "0", 0, 0, "" },
    { 4, 4, "1", 161, 99, "" },
    { 5, 5, "1", 186, 99, "" },
    { 6, 6, "1", 217, 99, "" },
    { 7, 7, "1", 217, 109, "" },
    { 8, 8, "0", 0, 0, "" },
    { 9, 9, "1", 161, 109, "" },
    { 10, 10, "1", 217, 120, "" },
    { 11, 11, "1", 70, 97, "" },
    { 12, 12, "1", 70, 107, "" },
    { 13, 13, "1", 93, 117, "" },
    { 14, 14, "0", 0, 0, "" },
    { 15, 15, "0", 0, 0, "" },
    { 16, 16, "1", 161, 131, "" },
    { 17, 17, "1", 161, 89, "" },
    { 18, 18, "1", 93, 127, "" },
    { 19, 19, "0", 0, 0, "" },
    { 20, 20, "0", 0, 0, "" },
    { 21, 21, "1", 45, 142, "" },
    { 22, 22, "1", 145, 142, "" },
    { 23, 23, "0", 0, 0, "" },
    { 24, 24, "0", 0, 0, "" },
    { 25, 25, "1", 124, 142, "-----" },
    { 26, 26, "1", 134, 142, "-----" },
    { 27, 27, "0", 0, 0, "" },
    { 28, 28, "1", 149, 151, "" },
    { 29, 29, "1", 156, 151, "" },
    { 30, 30, "0", 0, 0, "" },
    { 31, 31, "1", 163, 151, "" },
    { 32, 32, "1", 221, 170, "" },
    { 33, 33, "1", 61, 170, "" },
    { 34, 38, "0", 0, 0, "" },
    { 39, 39, "1", 161, 120, "" },
};

QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

using Olusturma = YeniVeritabani;

} // namespace

TEST_F(Olusturma, CountsAndFormTypes)
{
    // 20 forms with 39 slots each give the 780 layout rows.
    EXPECT_EQ(sayi(db, s("SELECT count(*) FROM Form_Turleri")), 20);
    EXPECT_EQ(sayi(db, s("SELECT count(*) FROM Form_Bilgileri")), 20);
    EXPECT_EQ(sayi(db, s("SELECT count(*) FROM Diploma_Bilgileri")), 780);

    SqliteStatement st;
    ASSERT_TRUE(st.prepare(db,
        s("SELECT Form_Turu_Sira_No, Form_Turu_Secili, Form_Turu_Aciklama, "
          "Form_Turu_Sabit_Dosya, Form_Turu_Ogrenci_Dosya, Form_Turu_D_W "
          "FROM Form_Turleri ORDER BY rowid")));
    // Only form 1 is selected and names the two database paths. The other forms hold empty text
    // there, and all use D_W L.
    for (int i = 1; i <= 20; ++i) {
        ASSERT_EQ(st.step(), SqliteStatement::Adim::Satir);
        EXPECT_EQ(st.value(0).toLongLong(), i);
        EXPECT_EQ(st.value(1).toString(), i == 1 ? s("1") : s("0"));
        EXPECT_EQ(st.value(2).toString(), QStringLiteral("Form %1").arg(i));
        EXPECT_EQ(st.value(3).toString(),
            i == 1 ? s("C:\\Program Files\\tarvi\\LORAK\\Data\\Sabit.mdb") : QString());
        EXPECT_EQ(st.value(4).toString(),
            i == 1 ? s("C:\\Program Files\\tarvi\\LORAK\\Data\\Kalfa.mdb") : QString());
        EXPECT_FALSE(st.value(4).isNull()) << "empty text, not Null";
        EXPECT_EQ(st.value(5).toString(), s("L"));
    }

    // tabloDokumu renders each column as type:value, so this pins types as well as values for form
    // 1. The values are 297 by 210, direction 1 stored as text, top -9, left 0 and page size 9.
    EXPECT_EQ(tabloDokumu(db, s("Form_Bilgileri")).first(),
        s("qlonglong:1|qlonglong:297|qlonglong:210|QString:1|qlonglong:-9|qlonglong:0|qlonglong:9"));
    EXPECT_EQ(
        sayi(db,
            s("SELECT count(*) FROM Form_Bilgileri WHERE Form_Yukseklik = 297 AND Form_Genislik = 210 "
              "AND Form_Yazim_Yonu = '1' AND Form_Ustten = -9 AND Form_Soldan = 0 AND Form_SayfaBoyu = 9")),
        20);
}

TEST_F(Olusturma, ColumnsInOrder)
{
    // sutunlar gives columns in table order, so a reordered schema fails here even with the same
    // names.
    EXPECT_EQ(sutunlar(db, s("Form_Turleri")).join(u','),
        s("Form_Turu_Sira_No,Form_Turu_Secili,Form_Turu_Aciklama,Form_Turu_Sabit_Dosya,"
          "Form_Turu_Ogrenci_Dosya,Form_Turu_D_W"));
    EXPECT_EQ(sutunlar(db, s("Form_Bilgileri")).join(u','),
        s("Form_Sira_No,Form_Yukseklik,Form_Genislik,Form_Yazim_Yonu,Form_Ustten,Form_Soldan,Form_"
          "SayfaBoyu"));
    EXPECT_EQ(sutunlar(db, s("Diploma_Bilgileri")).join(u','),
        s("Diploma_Form_Sira_No,Diploma_Sira_No,Diploma_Var_Yok,Diploma_Soldan_Bosluk,Diploma_Ustten_Bosluk,"
          "Diploma_Font_Adi,Diploma_Font_Boyu,Diploma_Koyu_Yazi,Diploma_Italik_Yazi,Diploma_Sabit_Deger,"
          "Diploma_Renk,Diploma_Genislik,Diploma_Yukseklik"));
}

TEST_F(Olusturma, FirstLayoutRows)
{
    SqliteStatement st;
    ASSERT_TRUE(st.prepare(db,
        s("SELECT Diploma_Form_Sira_No, Diploma_Sira_No, Diploma_Var_Yok, "
          "Diploma_Soldan_Bosluk, Diploma_Ustten_Bosluk, Diploma_Font_Adi, Diploma_Font_Boyu, "
          "Diploma_Koyu_Yazi, Diploma_Italik_Yazi, Diploma_Sabit_Deger, Diploma_Renk, "
          "Diploma_Genislik, Diploma_Yukseklik FROM Diploma_Bilgileri ORDER BY rowid")));
    // Walks all 780 rows in rowid order, form by form, expanding each kIlkSatirlar range into its
    // slots. The final step must then report Bitti, so no extra row exists.
    for (int form = 1; form <= 20; ++form) {
        for (const IlkSatirBeklenen &b : kIlkSatirlar) {
            for (int slot = b.ilk; slot <= b.son; ++slot) {
                ASSERT_EQ(st.step(), SqliteStatement::Adim::Satir);
                const QString ne = QStringLiteral("form %1 slot %2").arg(form).arg(slot);
                EXPECT_EQ(st.value(0).toLongLong(), form) << ne.toStdString();
                EXPECT_EQ(st.value(1).toLongLong(), slot) << ne.toStdString();
                EXPECT_EQ(st.value(2).toString(), s(b.varYok)) << ne.toStdString();
                EXPECT_EQ(st.value(3).toLongLong(), b.sol) << ne.toStdString();
                EXPECT_EQ(st.value(4).toLongLong(), b.ust) << ne.toStdString();
                // Font, size, bold, italic, colour and box size are the same on every row of every
                // form.
                EXPECT_EQ(st.value(5).toString(), s("Arial Tur"));
                EXPECT_EQ(st.value(6).toLongLong(), 10);
                EXPECT_EQ(st.value(7).toString(), s("0"));
                EXPECT_EQ(st.value(8).toString(), s("0"));
                EXPECT_EQ(st.value(9).toString(), s(b.sabit)) << ne.toStdString();
                EXPECT_FALSE(st.value(9).isNull());
                EXPECT_EQ(st.value(10).toLongLong(), 0);
                EXPECT_EQ(st.value(11).toLongLong(), 75);
                EXPECT_EQ(st.value(12).toLongLong(), 10);
            }
        }
    }
    EXPECT_EQ(st.step(), SqliteStatement::Adim::Bitti);
}

TEST_F(Olusturma, ChecksGiveEachColumnItsJetRange)
{
    // Form_Sira_No takes 0–255 and Form_Yukseklik the 16-bit signed range. Diploma_Renk takes the
    // 32-bit signed range, and Diploma_Var_Yok text of at most one character, empty allowed and a
    // blob refused. Form_Turu_Aciklama takes at most 15 characters, counted as characters rather
    // than UTF-8 bytes. NULL passes, and a number written as text is accepted.
    struct Durum {
        const char *sql;
        bool kabul;
    } durumlar[] = {
        { "INSERT INTO Form_Bilgileri (Form_Sira_No) VALUES (255)", true },
        { "INSERT INTO Form_Bilgileri (Form_Sira_No) VALUES (256)", false },
        { "INSERT INTO Form_Bilgileri (Form_Sira_No) VALUES (-1)", false },
        { "INSERT INTO Form_Bilgileri (Form_Yukseklik) VALUES (32767)", true },
        { "INSERT INTO Form_Bilgileri (Form_Yukseklik) VALUES (-32768)", true },
        { "INSERT INTO Form_Bilgileri (Form_Yukseklik) VALUES (40000)", false },
        { "INSERT INTO Form_Bilgileri (Form_Yukseklik) VALUES (-32769)", false },
        { "INSERT INTO Form_Bilgileri (Form_Yukseklik) VALUES ('abc')", false },
        { "INSERT INTO Form_Bilgileri (Form_Yukseklik) VALUES ('12')",
            true }, // numeric text becomes a number
        { "INSERT INTO Form_Bilgileri (Form_Yukseklik) VALUES (12.5)", false },
        { "INSERT INTO Form_Bilgileri (Form_Yukseklik) VALUES (NULL)", true },
        { "INSERT INTO Diploma_Bilgileri (Diploma_Renk) VALUES (2147483647)", true },
        { "INSERT INTO Diploma_Bilgileri (Diploma_Renk) VALUES (-2147483648)", true },
        { "INSERT INTO Diploma_Bilgileri (Diploma_Renk) VALUES (2147483648)", false },
        { "INSERT INTO Diploma_Bilgileri (Diploma_Var_Yok) VALUES ('')", true },
        { "INSERT INTO Diploma_Bilgileri (Diploma_Var_Yok) VALUES ('10')", false },
        { "INSERT INTO Diploma_Bilgileri (Diploma_Var_Yok) VALUES (x'31')", false },
        { "INSERT INTO Form_Turleri (Form_Turu_Aciklama) VALUES ('Öğrenci Çizelge')", true }, // 15 characters
        { "INSERT INTO Form_Turleri (Form_Turu_Aciklama) VALUES ('Öğrenci Çizelge1')", false },
    };
    // Each statement runs on its own against the new file. A refused one must fail with the check
    // error and a description.
    for (const Durum &d : durumlar) {
        VeritabaniHatasi h;
        EXPECT_EQ(db.exec(QString::fromUtf8(d.sql), &h), d.kabul) << d.sql;
        if (!d.kabul) {
            EXPECT_EQ(h.numara, 275) << d.sql; // SQLITE_CONSTRAINT_CHECK
            EXPECT_FALSE(h.aciklama.isEmpty());
        }
    }
}

TEST_F(Olusturma, RefusesToReplaceAnExistingFile)
{
    // Closes the fixture's connection so the bytes can be compared. Creating over an existing path
    // must fail with a message and change nothing.
    db.close();
    const QByteArray once = dosyaIcerigi(yol);
    QString hata;
    EXPECT_FALSE(Veritabani_Olustur(yol, &hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(dosyaIcerigi(yol), once);
}

TEST(VeritabaniOlustur, FailureLeavesNoFileBehind)
{
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    const QString dosya = klasor.filePath(QStringLiteral("duz-dosya"));
    {
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bir dosya");
    }
    // The data folder would have to live inside a regular file.
    const QString veriKlasoru = dosya + QStringLiteral("/veri");
    QString hata;
    EXPECT_FALSE(Veritabani_Olustur(layoutDatabasePath(veriKlasoru), &hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(veritabaniHazirla(veriKlasoru, &hata), Hazirlik::Hata);
    EXPECT_FALSE(hata.isEmpty());
    // Only the plain file may remain in the folder, with no other entry of any kind, hidden ones
    // included.
    EXPECT_EQ(QDir(klasor.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("duz-dosya") });
    EXPECT_EQ(dosyaIcerigi(dosya), QByteArray("bir dosya"));
}

TEST(VeritabaniHazirla, CreatesThenUpgrades)
{
    QTemporaryDir ust;
    ASSERT_TRUE(ust.isValid());
    const QString veriKlasoru = ust.filePath(QStringLiteral("yeni/veri"));
    QString hata;
    // On a folder that does not exist yet, the first call makes the folders and the file and
    // reports Olusturuldu. The folder then holds DIPLOMA2.sqlite alone.
    ASSERT_EQ(veritabaniHazirla(veriKlasoru, &hata), Hazirlik::Olusturuldu) << hata.toStdString();
    const QString yol = layoutDatabasePath(veriKlasoru);
    EXPECT_EQ(yol, veriKlasoru + QStringLiteral("/DIPLOMA2.sqlite"));
    EXPECT_TRUE(QFileInfo(yol).isFile());
    EXPECT_EQ(QDir(veriKlasoru).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("DIPLOMA2.sqlite") });

    // On a current file the upgrade writes nothing.
    const QByteArray once = dosyaIcerigi(yol);
    // A second call on the same folder takes the upgrade path and reports Guncellendi.
    ASSERT_EQ(veritabaniHazirla(veriKlasoru, &hata), Hazirlik::Guncellendi) << hata.toStdString();
    EXPECT_EQ(dosyaIcerigi(yol), once);
}

namespace {

// A file as an older release made it: no page size, colour or box size columns.
void eskiDosya(const QString &yol, bool sayfaBoyuVar = false)
{
    // With sayfaBoyuVar set, the page-size column already exists, so only the layout-row columns
    // are missing.
    SqliteDatabase db;
    ASSERT_TRUE(db.create(yol));
    sql(db,
        s("CREATE TABLE Form_Turleri (Form_Turu_Sira_No INTEGER, Form_Turu_Secili TEXT, Form_Turu_Aciklama "
          "TEXT, "
          "Form_Turu_Sabit_Dosya TEXT, Form_Turu_Ogrenci_Dosya TEXT, Form_Turu_D_W TEXT)"));
    sql(db,
        QStringLiteral(
            "CREATE TABLE Form_Bilgileri (Form_Sira_No INTEGER, Form_Yukseklik INTEGER, "
            "Form_Genislik INTEGER, Form_Yazim_Yonu TEXT, Form_Ustten INTEGER, Form_Soldan INTEGER%1)")
            .arg(sayfaBoyuVar ? s(", Form_SayfaBoyu INTEGER") : QString()));
    sql(db,
        s("CREATE TABLE Diploma_Bilgileri (Diploma_Form_Sira_No INTEGER, Diploma_Sira_No INTEGER, "
          "Diploma_Var_Yok TEXT, Diploma_Soldan_Bosluk INTEGER, Diploma_Ustten_Bosluk INTEGER, "
          "Diploma_Font_Adi TEXT, Diploma_Font_Boyu INTEGER, Diploma_Koyu_Yazi TEXT, Diploma_Italik_Yazi "
          "TEXT, "
          "Diploma_Sabit_Deger TEXT)"));
    sql(db, s("INSERT INTO Form_Turleri VALUES (1, '1', 'Form 1', '', '', 'L')"));
    sql(db,
        s("INSERT INTO Form_Bilgileri (Form_Sira_No, Form_Yukseklik, Form_Genislik, Form_Yazim_Yonu, "
          "Form_Ustten, "
          "Form_Soldan) VALUES (1, 280, 200, '0', 5, -3), (2, 297, 210, '1', 0, 0)"));
    // The second row has a null font, which the upgrade must keep, and the fixed text sabit.
    sql(db,
        s("INSERT INTO Diploma_Bilgileri VALUES (1, 1, '1', 70, 87, 'Arial Tur', 12, '1', '0', ''), "
          "(1, 2, '0', 0, 0, NULL, 10, '0', '0', 'sabit')"));
}

} // namespace

TEST(VeritabaniGuncelle, OldFileGainsColumnsAndValues)
{
    QTemporaryDir klasor;
    const QString yol = layoutDatabasePath(klasor.path());
    eskiDosya(yol);

    QString hata;
    ASSERT_TRUE(Veritabani_Guncelle(yol, &hata)) << hata.toStdString();

    SqliteDatabase db;
    ASSERT_TRUE(db.open(yol));
    EXPECT_EQ(sutunlar(db, s("Form_Bilgileri")).last(), s("Form_SayfaBoyu"));
    EXPECT_EQ(sutunlar(db, s("Diploma_Bilgileri")).mid(10).join(u','),
        s("Diploma_Renk,Diploma_Genislik,Diploma_Yukseklik"));
    // Old rows gain page size 9, colour 0, width 75 and height 10, the same defaults a new file
    // has. Values already there, the null font included, stay as they were.
    EXPECT_EQ(tabloDokumu(db, s("Form_Bilgileri")),
        (QStringList {
            s("qlonglong:1|qlonglong:280|qlonglong:200|QString:0|qlonglong:5|qlonglong:-3|qlonglong:9"),
            s("qlonglong:2|qlonglong:297|qlonglong:210|QString:1|qlonglong:0|qlonglong:0|qlonglong:9") }));
    EXPECT_EQ(tabloDokumu(db, s("Diploma_Bilgileri")),
        (QStringList { s("qlonglong:1|qlonglong:1|QString:1|qlonglong:70|qlonglong:87|QString:Arial Tur|"
                         "qlonglong:12|QString:1|QString:0|QString:|qlonglong:0|qlonglong:75|qlonglong:10"),
            s("qlonglong:1|qlonglong:2|QString:0|qlonglong:0|qlonglong:0|NULL|qlonglong:10|"
              "QString:0|QString:0|QString:sabit|qlonglong:0|qlonglong:75|qlonglong:10") }));

    // The added columns carry their ranges too.
    VeritabaniHatasi h;
    // 40000 is outside the width's 16-bit range and A4 is not a number. 16777215 fits the colour's
    // 32-bit range.
    EXPECT_FALSE(db.exec(s("UPDATE Diploma_Bilgileri SET Diploma_Genislik = 40000"), &h));
    EXPECT_FALSE(db.exec(s("UPDATE Form_Bilgileri SET Form_SayfaBoyu = 'A4'"), &h));
    EXPECT_TRUE(db.exec(s("UPDATE Diploma_Bilgileri SET Diploma_Renk = 16777215"), &h));

    // A second run changes nothing more.
    db.close();
    // Bytes are compared after closing: a second upgrade finds nothing to add or fill and writes
    // nothing.
    const QByteArray once = dosyaIcerigi(yol);
    ASSERT_TRUE(Veritabani_Guncelle(yol, &hata)) << hata.toStdString();
    EXPECT_EQ(dosyaIcerigi(yol), once);
}

TEST(VeritabaniGuncelle, FillsOnlyNullsOfExistingColumns)
{
    QTemporaryDir klasor;
    const QString yol = layoutDatabasePath(klasor.path());
    ASSERT_TRUE(Veritabani_Olustur(yol));
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.open(yol));
        // Form 2 gets a null page size to be filled. Form 3 gets 256, which is in range and must
        // survive.
        sql(db, s("UPDATE Form_Bilgileri SET Form_SayfaBoyu = NULL WHERE Form_Sira_No = 2"));
        sql(db, s("UPDATE Form_Bilgileri SET Form_SayfaBoyu = 256 WHERE Form_Sira_No = 3"));
        // Slot 1 of form 4 loses all three box values to be filled, while slot 2 gets values that
        // must be kept.
        sql(db,
            s("UPDATE Diploma_Bilgileri SET Diploma_Renk = NULL, Diploma_Genislik = NULL, Diploma_Yukseklik "
              "= NULL "
              "WHERE Diploma_Form_Sira_No = 4 AND Diploma_Sira_No = 1"));
        sql(db,
            s("UPDATE Diploma_Bilgileri SET Diploma_Renk = 255, Diploma_Genislik = 30, Diploma_Yukseklik = 5 "
              "WHERE Diploma_Form_Sira_No = 4 AND Diploma_Sira_No = 2"));
    }
    QString hata;
    ASSERT_TRUE(Veritabani_Guncelle(yol, &hata)) << hata.toStdString();
    SqliteDatabase db;
    ASSERT_TRUE(db.open(yol));
    // Only the nulls take the defaults 9 and 0, 75, 10. If any of the three stayed null, the
    // joined text would be null and the check would fail.
    EXPECT_EQ(sayi(db, s("SELECT Form_SayfaBoyu FROM Form_Bilgileri WHERE Form_Sira_No = 2")), 9);
    EXPECT_EQ(sayi(db, s("SELECT Form_SayfaBoyu FROM Form_Bilgileri WHERE Form_Sira_No = 3")), 256);
    EXPECT_EQ(tekDeger(db,
                  s("SELECT Diploma_Renk || ',' || Diploma_Genislik || ',' || Diploma_Yukseklik "
                    "FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 4 AND Diploma_Sira_No = 1"))
                  .toString(),
        s("0,75,10"));
    EXPECT_EQ(tekDeger(db,
                  s("SELECT Diploma_Renk || ',' || Diploma_Genislik || ',' || Diploma_Yukseklik "
                    "FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 4 AND Diploma_Sira_No = 2"))
                  .toString(),
        s("255,30,5"));
}

TEST(VeritabaniGuncelle, PageSizeCheckFailureSkipsTheLayoutColumns)
{
    QTemporaryDir klasor;
    const QString yol = layoutDatabasePath(klasor.path());
    eskiDosya(yol);
    {
        // Form_Bilgileri becomes a table whose columns cannot be read (its module is unknown).
        SqliteDatabase db;
        ASSERT_TRUE(db.open(yol));
        // Form_Bilgileri is replaced by a schema entry for a virtual table of a module the
        // connection lacks, so its columns cannot be read.
        sql(db, s("DROP TABLE Form_Bilgileri"));
        sql(db, s("PRAGMA writable_schema = ON"));
        sql(db,
            s("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('table', "
              "'Form_Bilgileri', 'Form_Bilgileri', 0, 'CREATE VIRTUAL TABLE Form_Bilgileri USING "
              "yok_modul(x)')"));
    }
    SqliteDatabase db;
    ASSERT_TRUE(db.open(yol));
    // Alan_Ekle must report that failure rather than add the column.
    EXPECT_FALSE(Alan_Ekle(db, s("Form_Bilgileri"), s("Form_SayfaBoyu"), JetTuru::Integer, 1, true));
    db.close();

    QString hata;
    // The upgrade stops at the page-size step with an error naming the column. Diploma_Bilgileri
    // keeps its ten old columns, showing the later step never ran.
    EXPECT_FALSE(Veritabani_Guncelle(yol, &hata));
    EXPECT_TRUE(hata.contains(s("Form_SayfaBoyu"))) << hata.toStdString();
    ASSERT_TRUE(db.open(yol));
    EXPECT_EQ(sutunlar(db, s("Diploma_Bilgileri")).size(), 10) << "the layout-row columns were not looked at";
}

TEST(AlanEkle, ExistingAddedAndRefused)
{
    QTemporaryDir klasor;
    const QString yol = layoutDatabasePath(klasor.path());
    // The older shape, but with the page-size column already present.
    eskiDosya(yol, true);
    SqliteDatabase db;
    ASSERT_TRUE(db.open(yol));
    // A column that already exists counts as success without change, matched regardless of case,
    // and the table keeps its seven columns.
    EXPECT_TRUE(Alan_Ekle(db, s("Form_Bilgileri"), s("Form_SayfaBoyu"), JetTuru::Integer));
    EXPECT_TRUE(Alan_Ekle(db, s("form_bilgileri"), s("form_sayfaboyu"), JetTuru::Integer))
        << "names ignore case";
    EXPECT_EQ(sutunlar(db, s("Form_Bilgileri")).size(), 7);

    // A text column of size 5 added with false refuses the empty text. abcde fits, while abcdef
    // and '' fail.
    EXPECT_TRUE(Alan_Ekle(db, s("Diploma_Bilgileri"), s("Diploma_Not"), JetTuru::Text, 5, false));
    VeritabaniHatasi h;
    EXPECT_TRUE(db.exec(s("UPDATE Diploma_Bilgileri SET Diploma_Not = 'abcde'"), &h));
    EXPECT_FALSE(db.exec(s("UPDATE Diploma_Bilgileri SET Diploma_Not = 'abcdef'"), &h));
    EXPECT_FALSE(db.exec(s("UPDATE Diploma_Bilgileri SET Diploma_Not = ''"), &h))
        << "zero length not allowed";

    // An unknown table and a table name carrying a second statement are both refused. Form_Turleri
    // still has its one row, so the DROP did not run.
    EXPECT_FALSE(Alan_Ekle(db, s("Yok_Tablo"), s("Alan"), JetTuru::Long));
    EXPECT_FALSE(Alan_Ekle(db, s("Form_Bilgileri; DROP TABLE Form_Turleri"), s("Alan"), JetTuru::Long));
    EXPECT_EQ(sayi(db, s("SELECT count(*) FROM Form_Turleri")), 1);
}

TEST(VeritabaniGuncelle, UnusableFilesAreReportedAndLeftAlone)
{
    QTemporaryDir klasor;
    const QString yol = layoutDatabasePath(klasor.path());
    ASSERT_TRUE(Veritabani_Olustur(yol));
    const QByteArray gercek = dosyaIcerigi(yol);
    // The file must exceed 8192 bytes, so the half cut differs from both the header-only cut and
    // the whole file.
    ASSERT_GT(gercek.size(), 8192);

    const struct {
        const char *ad;
        QByteArray icerik;
    } durumlar[] = {
        { "not a database", QByteArray("Bu bir veritabanı değil, sadece metin.\r\n").repeated(200) },
        { "truncated to the header", gercek.left(100) },
        { "truncated to half", gercek.left(gercek.size() / 2) },
        { "empty file", QByteArray() },
    };
    // Each bad content is written over the file. The upgrade and the folder preparation must both
    // fail, leave the bytes as written and add no other file.
    for (const auto &d : durumlar) {
        {
            QFile f(yol);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(d.icerik);
        }
        QString hata;
        EXPECT_FALSE(Veritabani_Guncelle(yol, &hata)) << d.ad;
        EXPECT_FALSE(hata.isEmpty()) << d.ad;
        EXPECT_EQ(veritabaniHazirla(klasor.path(), &hata), Hazirlik::Hata) << d.ad;
        EXPECT_EQ(dosyaIcerigi(yol), d.icerik) << d.ad;
        EXPECT_EQ(QDir(klasor.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("DIPLOMA2.sqlite") })
            << d.ad;
    }
}

TEST(VeritabaniGuncelle, MissingTablesAreReportedNotCreated)
{
    QTemporaryDir klasor;
    const QString yol = layoutDatabasePath(klasor.path());
    eskiDosya(yol);
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.open(yol));
        // With Diploma_Bilgileri dropped, the upgrade must fail naming that table, without
        // creating it or changing a byte.
        sql(db, s("DROP TABLE Diploma_Bilgileri"));
    }
    const QByteArray once = dosyaIcerigi(yol);
    QString hata;
    EXPECT_FALSE(Veritabani_Guncelle(yol, &hata));
    EXPECT_TRUE(hata.contains(s("Diploma_Bilgileri"))) << hata.toStdString();
    EXPECT_EQ(dosyaIcerigi(yol), once);
}
