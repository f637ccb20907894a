/*
 * Tests the layout editor workflow against a real layout database, created afresh in a temporary
 * data folder for each test. The helpers flatten a table's data columns, or one column, into
 * string lists. They also dump both stored tables row by row, so states before and after an action
 * compare as plain lists. Each test opens the editor on the folder and changes cells or page
 * settings. It then checks the dirty state, what a save stored or refused, what the exchange file
 * carried, and that a damaged database is reported and left as it was.
 */
#include "workflows/layout_editor.h"

#include "common/sat_ini.h"
#include "store/layout_database.h"
#include "store/slot_catalogue.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;

namespace {

// Builds a QString from a UTF-8 literal, so expected texts with Turkish letters such as "Kalfalık"
// compare correctly.
QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

// The eleven data columns a row stores. The caption column KolAlanAdi and the slot column
// KolSiraNo are left out, so comparisons built on this list ignore them.
constexpr int kVeriKolonlari[] = { KolVarYok, KolSoldan, KolUstten, KolGenislik, KolYukseklik, KolFontAdi,
    KolFontBoyu, KolKoyu, KolItalik, KolRenk, KolSabitDeger };

// Walks rows 1 to kLayoutRows and, inside each row, the columns in kVeriKolonlari order, giving 11
// values per row. Two tables compare equal only when every data cell matches at the same place.
QStringList tabloDegerleri(const LayoutTable &t)
{
    QStringList d;
    for (int r = 1; r <= kLayoutRows; ++r)
        for (int k : kVeriKolonlari)
            d << t.cell(r, k);
    return d;
}

QStringList kolon(const LayoutTable &t, int k)
{
    QStringList d;
    for (int r = 1; r <= kLayoutRows; ++r)
        d << t.cell(r, k);
    return d;
}

// Reads Form_Bilgileri and then Diploma_Bilgileri, each in rowid order. Every row becomes one
// '|'-joined string, with NULL written for null values, so a dump shows whether a failed save left
// the stored rows exactly as they were.
QStringList tablolar(SqliteDatabase &db)
{
    QStringList satirlar;
    for (const char *tablo : { "Form_Bilgileri", "Diploma_Bilgileri" }) {
        SqliteStatement st;
        // When a table cannot be read, the whole result becomes a single marker, so a comparison
        // fails rather than matching two empty lists.
        if (!st.prepare(
                db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(tablo))))
            return { QStringLiteral("<okunamadı>") };
        while (st.step() == SqliteStatement::Adim::Satir) {
            QStringList d;
            for (int i = 0; i < st.columnCount(); ++i)
                d << (st.value(i).isNull() ? QStringLiteral("NULL") : st.value(i).toString());
            satirlar << d.join(u'|');
        }
    }
    return satirlar;
}

// Returns the first column of the first result row as a number, or -1 when the query cannot be
// prepared or yields no row.
qint64 sayi(SqliteDatabase &db, const QString &sql)
{
    SqliteStatement st;
    if (!st.prepare(db, sql) || st.step() != SqliteStatement::Adim::Satir)
        return -1;
    return st.value(0).toLongLong();
}

// A data folder whose layout database the editor opens.
class EditorKlasoru : public ::testing::Test {
protected:
    // Each test gets its own empty temporary folder with a newly created layout database in it.
    // The ASSERTs stop the test early when either cannot be made.
    void SetUp() override
    {
        ASSERT_TRUE(klasor.isValid());
        QString hata;
        ASSERT_TRUE(Veritabani_Olustur(layoutDatabasePath(yol()), &hata)) << hata.toStdString();
    }

    QString yol() const { return klasor.path(); }

    // Runs one statement on a connection opened only for it; the tests use it to change form types
    // before the editor opens the database.
    void sql(const QString &metin)
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.open(layoutDatabasePath(yol())));
        VeritabaniHatasi h;
        ASSERT_TRUE(db.exec(metin, &h)) << h.aciklama.toStdString();
    }

    // Opens a separate connection on each call, so the dump shows what is on disk independently of
    // the editor's own connection.
    QStringList kayitlar()
    {
        SqliteDatabase db;
        if (!db.open(layoutDatabasePath(yol())))
            return {};
        return tablolar(db);
    }

    QTemporaryDir klasor;
};

TEST_F(EditorKlasoru, OpensTheSelectedFormTypeWithTheDefaultForAnIncompleteLayout)
{
    // The form number written to the settings file is the one an ac call without a number opens,
    // so formNo must come back as 3.
    ASSERT_TRUE(satIniYaz(yol(), 3));
    // This caption is the one formTuruAciklama must report for form type 3.
    sql(QStringLiteral(
        "UPDATE Form_Turleri SET Form_Turu_Aciklama = 'Kalfalık' WHERE Form_Turu_Sira_No = 3"));
    YerlesimEditoru e;
    ASSERT_TRUE(e.ac(yol()).tamam);
    EXPECT_EQ(e.formNo(), 3);
    EXPECT_EQ(e.formTuruAciklama(), s("Kalfalık"));
    EXPECT_TRUE(e.lorak());
    // 39 stored rows: the default layout is shown, and that is what was loaded, not an edit.
    EXPECT_TRUE(e.varsayilanUygulandi());
    // Both values come from the default layout (row 1's left offset and row 49's font size),
    // because the default was applied over the incomplete stored rows.
    EXPECT_EQ(e.tablo().cell(1, KolSoldan), s("67"));
    EXPECT_EQ(e.tablo().cell(49, KolFontBoyu), s("30"));
    // A default applied on load counts as the loaded state, so the editor starts clean.
    EXPECT_FALSE(e.degisti());
    // A4 from the stored page: the boxes are filled and locked.
    EXPECT_EQ(e.sayfa().sayfaBoyu, 9);
    EXPECT_EQ(e.sayfa().yukseklik, s("297"));
    EXPECT_TRUE(e.sayfa().boyutKilitli);
    EXPECT_EQ(e.sayfa().ust, -9);
}

TEST_F(EditorKlasoru, PaperSizes)
{
    struct Durum {
        int kod;
        const char *yukseklik;
        const char *genislik;
        bool kilitli;
    };
    const Durum durumlar[] = {
        { 9, "297", "210", true }, { 8, "297", "420", true },
        { 256, "300", "200", false }, // the values typed stay
    };
    // Every case starts from code 256 with 300 x 200 typed in and then switches paper. Codes 9 and
    // 8 overwrite the boxes with their fixed sizes and lock them, while going back to 256 keeps
    // the typed values and leaves the boxes open.
    for (const Durum &d : durumlar) {
        YerlesimEditoru e;
        ASSERT_TRUE(e.ac(yol(), 1).tamam);
        e.kagitSec(256);
        e.setYukseklik(s("300"));
        e.setGenislik(s("200"));
        e.kagitSec(d.kod);
        EXPECT_EQ(e.sayfa().sayfaBoyu, d.kod);
        EXPECT_EQ(e.sayfa().yukseklik, s(d.yukseklik)) << d.kod;
        EXPECT_EQ(e.sayfa().genislik, s(d.genislik)) << d.kod;
        EXPECT_EQ(e.sayfa().boyutKilitli, d.kilitli) << d.kod;
    }
}

TEST(UpDown, StepsTheBoxWithinItsRange)
{
    struct Durum {
        const char *kutu;
        int adim;
        const char *sonuc;
    };
    // The result is kept within 0..10000. An empty or non-numeric box steps from 0, stepping down
    // at 0 stays 0, and stepping up at 10000 stays 10000. 12000 stepping down gives 10000 rather
    // than 11999.
    const Durum durumlar[] = {
        { "297", 1, "298" },
        { "297", -1, "296" },
        { "", 1, "1" },
        { "0", -1, "0" },
        { "10000", 1, "10000" },
        { "297,5", 1, "298" },
        { "abc", -1, "0" },
        { "12000", -1, "10000" },
    };
    for (const Durum &d : durumlar)
        EXPECT_EQ(upDownAdimi(s(d.kutu), d.adim), s(d.sonuc)) << d.kutu << " " << d.adim;
}

TEST_F(EditorKlasoru, HeaderRowSetsAWholeColumnOfAllRows)
{
    YerlesimEditoru e;
    ASSERT_TRUE(e.ac(yol(), 1).tamam);
    const QStringList siraNo = kolon(e.tablo(), KolSiraNo);
    const QStringList etkin = kolon(e.tablo(), KolVarYok);
    ASSERT_TRUE(etkin.contains(s("0"))); // disabled rows are there

    // Each header setter writes its value into every row, disabled ones included, which is why the
    // expected lists hold kLayoutRows copies.
    e.basliktanKoyu(true);
    EXPECT_EQ(kolon(e.tablo(), KolKoyu), QStringList(kLayoutRows, s("1")));
    e.basliktanKoyu(false);
    EXPECT_EQ(kolon(e.tablo(), KolKoyu), QStringList(kLayoutRows, s("0")));
    e.basliktanItalik(true);
    EXPECT_EQ(kolon(e.tablo(), KolItalik), QStringList(kLayoutRows, s("1")));

    EXPECT_TRUE(e.basliktanFontBoyu(s("12")));
    EXPECT_EQ(kolon(e.tablo(), KolFontBoyu), QStringList(kLayoutRows, s("12")));
    // Letters, a value above the allowed range, a negative and a fraction are each refused with
    // false, and the column keeps the 12 set before.
    for (const char *yanlis : { "12a", "10000", "-1", "1.5" }) {
        EXPECT_FALSE(e.basliktanFontBoyu(s(yanlis))) << yanlis;
        EXPECT_EQ(kolon(e.tablo(), KolFontBoyu), QStringList(kLayoutRows, s("12"))) << yanlis;
    }
    e.basliktanFont(s("Liberation Serif"));
    EXPECT_EQ(kolon(e.tablo(), KolFontAdi), QStringList(kLayoutRows, s("Liberation Serif")));
    e.basliktanRenk(255);
    EXPECT_EQ(kolon(e.tablo(), KolRenk), QStringList(kLayoutRows, s("255")));
    EXPECT_EQ(e.baslik().renk, 255);

    // Only the column asked for: the slot, the enabled flags and the captions stay.
    EXPECT_EQ(kolon(e.tablo(), KolSiraNo), siraNo);
    EXPECT_EQ(kolon(e.tablo(), KolVarYok), etkin);
    EXPECT_TRUE(e.degisti());
}

TEST_F(EditorKlasoru, DirtyOnlyWhileTheValuesDifferFromTheLoadedOrSavedOnes)
{
    YerlesimEditoru e;
    ASSERT_TRUE(e.ac(yol(), 1).tamam);
    EXPECT_FALSE(e.degisti());

    // The dirty state compares current values with those captured at load or save. Undoing an edit
    // by hand therefore clears it again.
    const QString eski = e.tablo().cell(7, KolSoldan);
    e.tablo().setCell(7, KolSoldan, s("190"));
    EXPECT_TRUE(e.degisti());
    e.tablo().setCell(7, KolSoldan, eski);
    EXPECT_FALSE(e.degisti()) << "back to the loaded value";

    // Page settings count the same way: moving the top feed away from -9 and back, or flipping
    // portrait and back, sets and clears the dirty state.
    e.setUst(5);
    EXPECT_TRUE(e.degisti());
    e.setUst(-9);
    EXPECT_FALSE(e.degisti());
    e.setDikey(false);
    EXPECT_TRUE(e.degisti());
    e.setDikey(true);

    // The caption column is not stored: the default layout's own caption changes do not count.
    e.tablo().setCell(37, KolAlanAdi, s("başka"));
    // Row 37's caption changed, yet nothing that a save would store differs.
    EXPECT_FALSE(e.degisti());

    // Saving takes a new snapshot, so the edit that made the editor dirty before no longer does
    // after the save.
    e.tablo().setCell(7, KolSoldan, s("190"));
    VeritabaniHatasi h;
    ASSERT_TRUE(e.kaydet(&h)) << h.aciklama.toStdString();
    EXPECT_FALSE(e.degisti());
}

TEST_F(EditorKlasoru, SaveStoresAllRowsInOneTransactionAndReopensTheSame)
{
    YerlesimEditoru e;
    ASSERT_TRUE(e.ac(yol(), 1).tamam);
    // The font size goes into every row and paper 256 with typed sizes into the page row. The
    // count of 49 stored rows for form 1 and the stored code 256 then both check the save.
    e.basliktanFontBoyu(s("14"));
    e.tablo().setCell(3, KolSabitDeger, s("Soyadı: ĞÜŞİÖÇ"));
    e.kagitSec(256);
    e.setYukseklik(s("300"));
    e.setGenislik(s("200"));
    ASSERT_TRUE(e.kaydet());
    // Captured after the save, so the reopened editor must show exactly these data cells.
    const QStringList kaydedilen = tabloDegerleri(e.tablo());

    SqliteDatabase db;
    ASSERT_TRUE(db.open(layoutDatabasePath(yol())));
    EXPECT_EQ(
        sayi(db, QStringLiteral("SELECT COUNT(*) FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 1")),
        49);
    EXPECT_EQ(
        sayi(db, QStringLiteral("SELECT Form_SayfaBoyu FROM Form_Bilgileri WHERE Form_Sira_No = 1")), 256);
    db.close();

    YerlesimEditoru yeniden;
    ASSERT_TRUE(yeniden.ac(yol(), 1).tamam);
    // With all 49 rows stored, opening no longer falls back to the default layout.
    EXPECT_FALSE(yeniden.varsayilanUygulandi());
    EXPECT_EQ(tabloDegerleri(yeniden.tablo()), kaydedilen);
    EXPECT_EQ(yeniden.sayfa().yukseklik, s("300"));
    EXPECT_FALSE(yeniden.sayfa().boyutKilitli);
}

TEST_F(EditorKlasoru, ARefusedValueLeavesTheDatabaseAsItWasAndTheEditsInTheEditor)
{
    YerlesimEditoru e;
    ASSERT_TRUE(e.ac(yol(), 1).tamam);
    const QStringList once = kayitlar();
    // Row 1 gets a valid value, so a stored 111 after the refusal would show that part of the save
    // went through.
    e.tablo().setCell(1, KolSoldan, s("111"));
    // Too large for the Integer column: the save is refused as a whole.
    e.tablo().setCell(40, KolFontBoyu, s("99999"));
    VeritabaniHatasi h;
    EXPECT_FALSE(e.kaydet(&h));
    EXPECT_EQ(h.numara, 275);
    // The stored rows match the dump taken before the edits, so nothing of the refused save
    // remains.
    EXPECT_EQ(kayitlar(), once);
    // The editor keeps its edits and stays dirty, so a refused save loses no input.
    EXPECT_TRUE(e.degisti());
    EXPECT_EQ(e.tablo().cell(1, KolSoldan), s("111"));
    // kaydetmeHatasiMetni turns the database error into the text shown to the user, which must
    // carry the fixed opening sentence.
    EXPECT_TRUE(kaydetmeHatasiMetni(h).contains(s("Bilgileriniz kaydedilemedi.")));
}

TEST_F(EditorKlasoru, DefaultsForAnLFormTypeOnlyAndNeverSaved)
{
    YerlesimEditoru e;
    ASSERT_TRUE(e.ac(yol(), 1).tamam);
    // The font size set here is what Parametre_Yukle must overwrite.
    e.basliktanFontBoyu(s("22"));
    const QStringList once = kayitlar();
    // The default replaces the table in the editor only: row 1 gets font size 10 and row 37 its
    // default caption, while the database dump stays the same.
    EXPECT_TRUE(e.Parametre_Yukle());
    EXPECT_EQ(e.tablo().cell(1, KolFontBoyu), s("10"));
    EXPECT_EQ(e.tablo().cell(37, KolAlanAdi), s("Oda Başkan Ünvanı"));
    EXPECT_EQ(kayitlar(), once);

    // Marking form type 2 'D' makes it open with D/W numbering instead of L.
    sql(QStringLiteral("UPDATE Form_Turleri SET Form_Turu_D_W = 'D' WHERE Form_Turu_Sira_No = 2"));
    YerlesimEditoru dw;
    ASSERT_TRUE(dw.ac(yol(), 2).tamam);
    EXPECT_FALSE(dw.lorak());
    EXPECT_EQ(dw.tablo().numaralama(), Numaralama::DW);
    EXPECT_FALSE(dw.varsayilanUygulandi());
    EXPECT_EQ(dw.tablo().cell(1, KolSoldan), s("70")); // the stored row, not the default
    const QStringList dwOnce = tabloDegerleri(dw.tablo());
    // For a D/W form, Parametre_Yukle returns false and leaves every data cell as loaded.
    EXPECT_FALSE(dw.Parametre_Yukle());
    EXPECT_EQ(tabloDegerleri(dw.tablo()), dwOnce);
}

TEST_F(EditorKlasoru, WhatASaveWouldChange)
{
    YerlesimEditoru e;
    ASSERT_TRUE(e.ac(yol(), 1).tamam);
    QString hata;
    // The default layout over 39 stored rows: ten new rows and changed values.
    std::vector<KayitFarki> farklar = e.kayitFarklari(&hata);
    ASSERT_TRUE(hata.isEmpty()) << hata.toStdString();
    // yeniSatir is added as a number, counting the rows a save would insert: 49 rows minus the 39
    // stored gives 10.
    int yeni = 0;
    for (const KayitFarki &f : farklar)
        yeni += f.yeniSatir;
    EXPECT_EQ(yeni, 10);
    // More differences than new rows means some of the stored rows also differ from the default
    // values.
    EXPECT_GT(farklar.size(), 10u);

    ASSERT_TRUE(e.kaydet());
    // Right after a save, stored and edited values agree, so no difference is listed.
    EXPECT_TRUE(e.kayitFarklari(&hata).empty());

    e.tablo().setCell(7, KolUstten, s("121"));
    e.setSol(4);
    farklar = e.kayitFarklari(&hata);
    // Two edits give two entries with the page entry first. A row entry names its slot and caption
    // in yer and the database column in alan, with old and new values as text.
    ASSERT_EQ(farklar.size(), 2u);
    EXPECT_EQ(farklar[0].yer, s("Sayfa"));
    EXPECT_EQ(farklar[0].alan, s("Form_Soldan"));
    EXPECT_EQ(farklar[0].eski, s("0"));
    EXPECT_EQ(farklar[0].yeni, s("4"));
    EXPECT_EQ(farklar[1].yer, s("Sıra 7 (Ana Meslek Dalı)"));
    EXPECT_EQ(farklar[1].alan, s("Diploma_Ustten_Bosluk"));
    EXPECT_EQ(farklar[1].eski, s("118"));
    EXPECT_EQ(farklar[1].yeni, s("121"));
}

TEST_F(EditorKlasoru, ExchangeFileCarriesTheLayoutToAnotherDataFolder)
{
    YerlesimEditoru a;
    ASSERT_TRUE(a.ac(yol(), 1).tamam);
    // Edits across several columns, a colour and the page settings give the file distinct values
    // to carry.
    a.basliktanFontBoyu(s("11"));
    a.tablo().setCell(5, KolSabitDeger, s("Kayıt: çğüş"));
    a.tablo().setRenk(9, 0x00ff8040);
    a.setUst(12);
    a.setDikey(false);
    const QString dosya = klasor.filePath(QStringLiteral("PARA1"));
    const DegisimSonucu yazma = a.degisimYaz(dosya);
    ASSERT_TRUE(yazma) << yazma.neden.toStdString();
    // A table with L numbering writes kDegisimSatiriL lines.
    EXPECT_EQ(yazma.satirSayisi, kDegisimSatiriL);

    // A second data folder with its own fresh database stands for another installation.
    QTemporaryDir baska;
    ASSERT_TRUE(Veritabani_Olustur(layoutDatabasePath(baska.path())));
    YerlesimEditoru b;
    ASSERT_TRUE(b.ac(baska.path(), 1).tamam);
    const DegisimSonucu okuma = b.degisimOku(dosya);
    ASSERT_TRUE(okuma) << okuma.neden.toStdString();
    // Reading replaces the editor's values without storing them, so the editor stays dirty until
    // kaydet writes them.
    EXPECT_TRUE(b.degisti());
    EXPECT_EQ(tabloDegerleri(b.tablo()), tabloDegerleri(a.tablo()));
    EXPECT_EQ(b.sayfa().ust, 12);
    EXPECT_FALSE(b.sayfa().dikey);
    ASSERT_TRUE(b.kaydet());

    YerlesimEditoru yeniden;
    ASSERT_TRUE(yeniden.ac(baska.path(), 1).tamam);
    EXPECT_EQ(tabloDegerleri(yeniden.tablo()), tabloDegerleri(a.tablo()));

    // A file that is not there changes nothing.
    const QStringList once = tabloDegerleri(b.tablo());
    // The parent folder does not exist, so the read fails.
    const DegisimSonucu yok = b.degisimOku(klasor.filePath(QStringLiteral("yok/PARA1")));
    EXPECT_FALSE(yok);
    // The failure carries the fixed read error text, and the table keeps the values it had.
    EXPECT_EQ(yok.sonuc.metin, degisimOkumaHatasi());
    EXPECT_EQ(tabloDegerleri(b.tablo()), once);
}

TEST_F(EditorKlasoru, ADamagedDatabaseIsReportedAndNotReplaced)
{
    const QString db = layoutDatabasePath(yol());
    // The layout database is replaced by plain text bytes that are not a SQLite database.
    QFile::remove(db);
    QFile f(db);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("bu bir veritabanı değil");
    f.close();
    YerlesimEditoru e;
    // Opening reports failure with a message instead of creating a new database.
    const Sonuc sonuc = e.ac(yol(), 1);
    EXPECT_FALSE(sonuc.tamam);
    EXPECT_FALSE(sonuc.metin.isEmpty());
    // The table keeps its initial content and saving cannot go anywhere.
    EXPECT_EQ(e.tablo().cell(1, KolSoldan), QString());
    EXPECT_FALSE(e.kaydet());
    QFile sonra(db);
    ASSERT_TRUE(sonra.open(QIODevice::ReadOnly));
    // The file still holds the same bytes, so neither the failed open nor the refused save wrote
    // to it.
    EXPECT_EQ(sonra.readAll(), QByteArray("bu bir veritabanı değil"));
}

} // namespace
