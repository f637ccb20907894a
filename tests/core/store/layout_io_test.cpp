/*
 * Tests how form layouts are loaded for the editor (Parametreleri_Oku), loaded for printing
 * (Form_Parametrelerini_Yukle) and saved (Parametreleri_Kaydet). The Yukleme fixture builds on
 * YeniVeritabani's database, and its helpers seed Diploma_Bilgileri rows, set a form's type code
 * and run a save against that database. Each test stores rows through raw SQL, loads them, and
 * checks LayoutTable cells and SayfaAyarlari fields. Many tests then save and read the result back
 * with sayi, tekDeger or tabloDokumu. Each test uses its own form number, so seeded rows from
 * different tests do not overlap.
 */
#include "store/layout_io.h"
#include "store/slot_catalogue.h"
#include "store_test_util.h"

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::test;

namespace {

// Turns a UTF-8 literal into a QString, so the Turkish captions and the SQL text compare and bind
// correctly.
QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

class Yukleme : public YeniVeritabani {
protected:
    // Replaces the stored rows of a form type.
    void satirlariSil(int form)
    {
        // Only deletes the rows. Calling satirEkle afterwards is what puts the replacements in.
        sql(db, QStringLiteral("DELETE FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = %1").arg(form));
    }
    // The values follow the table's column order: form, slot, var/yok, left, then fixed top 7,
    // font Times, size 11, bold '1', italic '0', the fixed text, colour 255, width 60 and height
    // 8. The later per-cell checks rely on these fixed values.
    void satirEkle(int form, int slot, const char *varYok, int sol, const char *sabit = "")
    {
        sql(db,
            QStringLiteral(
                "INSERT INTO Diploma_Bilgileri VALUES (%1, %2, '%3', %4, 7, 'Times', 11, '1', '0', "
                "'%5', 255, 60, 8)")
                .arg(form)
                .arg(slot)
                .arg(s(varYok))
                .arg(sol)
                .arg(s(sabit)));
    }
    // A complete stored layout: every slot of the numbering, left = 100 + slot.
    void tamYerlesim(int form, int ilkSlot, int sonSlot)
    {
        // The delete and all the inserts run in one transaction, so the form never sits
        // half-filled and the 49 inserts are committed together.
        sql(db, s("BEGIN"));
        satirlariSil(form);
        for (int slot = ilkSlot; slot <= sonSlot; ++slot)
            satirEkle(form, slot, "1", 100 + slot);
        sql(db, s("COMMIT"));
    }
    // A code of 'D' makes the editor use the DW numbering. The printing load ignores the code, as
    // the W case below shows.
    void kodAyarla(int form, const char *kod)
    {
        sql(db,
            QStringLiteral("UPDATE Form_Turleri SET Form_Turu_D_W = '%1' WHERE Form_Turu_Sira_No = %2")
                .arg(s(kod))
                .arg(form));
    }
    bool kaydet(int form, const LayoutTable &t, const SayfaAyarlari &sayfa, VeritabaniHatasi *h = nullptr)
    {
        // Passes the fixture's connection to the save. When h is given, it receives the SQLite
        // error number and description after a failure.
        return Parametreleri_Kaydet(db, form, t, sayfa, h);
    }
};

// Builds a fresh table, fills it with Parametre_Yukle's defaults and compares every cell of rows 1
// to 49 and columns 1 to 13. It returns false at the first difference.
bool varsayilanGibi(const LayoutTable &t)
{
    LayoutTable v;
    v.Parametre_Yukle();
    for (int satir = 1; satir <= 49; ++satir)
        for (int kolon = 1; kolon <= 13; ++kolon)
            if (t.cell(satir, kolon) != v.cell(satir, kolon))
                return false;
    return true;
}

} // namespace

TEST_F(Yukleme, EditorShowsDefaultsForAnIncompleteLLayout)
{
    // 39 stored rows (a new file), none at all, and 48.
    satirlariSil(2);
    // Slots 1 to 48 leave slot 49 missing, so even one absent slot counts as incomplete in the L
    // numbering.
    tamYerlesim(3, 1, 48);
    const struct {
        int form;
        int kayitli;
    } durumlar[] = { { 1, 39 }, { 2, 0 }, { 3, 48 } };
    for (const auto &d : durumlar) {
        EditorYuklemesi y = Parametreleri_Oku(db, d.form);
        EXPECT_TRUE(y.tamam) << y.hata.toStdString();
        EXPECT_EQ(y.formTuruKodu, s("L"));
        EXPECT_EQ(y.formTuruAciklama, QStringLiteral("Form %1").arg(d.form));
        EXPECT_EQ(y.tablo->numaralama(), Numaralama::L);
        EXPECT_EQ(y.kayitliSatir, d.kayitli);
        // In all three cases the editor shows the defaults, while kayitliSatir still reports the
        // real stored count (39, 0 or 48).
        EXPECT_TRUE(y.varsayilanUygulandi);
        EXPECT_TRUE(varsayilanGibi(*y.tablo)) << "form " << d.form;
    }

    // Saving the shown default stores all 49 slots.
    EditorYuklemesi y = Parametreleri_Oku(db, 1);
    ASSERT_TRUE(kaydet(1, *y.tablo, y.sayfa));
    // A count of 49, together with 49 distinct slots, means the 39 earlier rows were not
    // duplicated by the save.
    EXPECT_EQ(sayi(db, s("SELECT count(*) FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 1")), 49);
    EXPECT_EQ(sayi(db,
                  s("SELECT count(DISTINCT Diploma_Sira_No) FROM Diploma_Bilgileri WHERE "
                    "Diploma_Form_Sira_No = 1 AND Diploma_Sira_No BETWEEN 1 AND 49")),
        49);
}

TEST_F(Yukleme, EditorShowsStoredCompleteLLayout)
{
    // All of slots 1 to 49 are present, so the stored values are shown instead of the defaults.
    tamYerlesim(4, 1, 49);
    satirEkle(4, 50, "1", 999); // a 50th row: counted, matched by no table row
    EditorYuklemesi y = Parametreleri_Oku(db, 4);
    EXPECT_FALSE(y.varsayilanUygulandi);
    EXPECT_EQ(y.kayitliSatir, 50);
    for (int satir = 1; satir <= 49; ++satir) {
        // In the L numbering, table row N shows slot N, so row 12 reads 112 from tamYerlesim's
        // left = 100 + slot.
        EXPECT_EQ(y.tablo->cell(satir, KolSoldan), QString::number(100 + satir));
        EXPECT_EQ(y.tablo->cell(satir, KolFontAdi), s("Times"));
        EXPECT_EQ(y.tablo->cell(satir, KolFontBoyu), s("11"));
        EXPECT_EQ(y.tablo->cell(satir, KolGenislik), s("60"));
        EXPECT_EQ(y.tablo->cell(satir, KolYukseklik), s("8"));
        EXPECT_EQ(y.tablo->cell(satir, KolKoyu), s("1"));
        EXPECT_EQ(y.tablo->renk(satir), 255);
        EXPECT_EQ(y.tablo->cell(satir, KolSiraNo), QString::number(satir));
    }
    // Captions are not stored: the catalogue's come back.
    EXPECT_EQ(y.tablo->cell(37, KolAlanAdi), s("Oda Başkan Unvanı"));
    // The caption comes from the catalogue even though tamYerlesim stored no caption text.
    EXPECT_EQ(y.tablo->cell(49, KolAlanAdi), s("Sabit Yazılabilecek Bilgi 10"));
}

TEST_F(Yukleme, EditorDWNumbering)
{
    kodAyarla(5, "D");
    satirlariSil(5);
    // In the DW numbering, slot 0 appears on table row 37, slot 48 on row 26 and slot 26 on row
    // 27. The checks below confirm each of these placements.
    satirEkle(5, 0, "1", 37); // the chamber title row
    satirEkle(5, 48, "1", 26); // gender
    satirEkle(5, 26, "1", 27); // certificate number
    // Slot 49 has no table row in DW, so 4949 must show up in no cell. It must also survive the
    // save untouched.
    satirEkle(5, 49, "1", 4949);

    EditorYuklemesi y = Parametreleri_Oku(db, 5);
    EXPECT_EQ(y.formTuruKodu, s("D"));
    ASSERT_EQ(y.tablo->numaralama(), Numaralama::DW);
    EXPECT_FALSE(y.varsayilanUygulandi) << "the default exists in the L numbering only";
    EXPECT_EQ(y.kayitliSatir, 4);
    EXPECT_EQ(y.tablo->cell(37, KolSoldan), s("37"));
    // Row 37 holds slot 0, and its slot-number cell is shown empty rather than "0".
    EXPECT_EQ(y.tablo->cell(37, KolSiraNo), QString());
    EXPECT_EQ(y.tablo->cell(26, KolSoldan), s("26"));
    EXPECT_EQ(y.tablo->cell(27, KolSoldan), s("27"));
    for (int satir = 1; satir <= 49; ++satir) {
        EXPECT_NE(y.tablo->cell(satir, KolSoldan), s("4949")) << satir;
        if (satir != 26 && satir != 27 && satir != 37) {
            EXPECT_EQ(y.tablo->cell(satir, KolSoldan), QString()) << satir;
        }
    }

    // Editing row 37 must be written back to slot 0, which confirms that the save uses the same DW
    // mapping in reverse.
    y.tablo->setCell(37, KolSoldan, s("137"));
    ASSERT_TRUE(kaydet(5, *y.tablo, y.sayfa));
    EXPECT_EQ(sayi(db,
                  s("SELECT Diploma_Soldan_Bosluk FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 5 "
                    "AND Diploma_Sira_No = 0")),
        137);
    // Slots 0 to 48 once each, and the stored slot 49 left as it was.
    EXPECT_EQ(sayi(db,
                  s("SELECT count(DISTINCT Diploma_Sira_No) FROM Diploma_Bilgileri WHERE "
                    "Diploma_Form_Sira_No = 5 AND Diploma_Sira_No BETWEEN 0 AND 48")),
        49);
    // 50 rows in total: slots 0 to 48, each once, plus the untouched slot 49.
    EXPECT_EQ(sayi(db, s("SELECT count(*) FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 5")), 50);
    EXPECT_EQ(sayi(db,
                  s("SELECT Diploma_Soldan_Bosluk FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 5 "
                    "AND Diploma_Sira_No = 49")),
        4949);
}

TEST_F(Yukleme, DuplicateSlotsLaterLoadsFirstIsSaved)
{
    tamYerlesim(6, 1, 49);
    // Slot 5 now has two rows, and this one has the higher rowid.
    satirEkle(6, 5, "0", 555); // a second row for slot 5, stored later
    EditorYuklemesi y = Parametreleri_Oku(db, 6);
    EXPECT_EQ(y.kayitliSatir, 50);
    // The load takes the later row for a duplicated slot, so 555 and "0" win over the values that
    // tamYerlesim stored.
    EXPECT_EQ(y.tablo->cell(5, KolSoldan), s("555"));
    EXPECT_EQ(y.tablo->cell(5, KolVarYok), s("0"));

    y.tablo->setCell(5, KolSoldan, s("12"));
    ASSERT_TRUE(kaydet(6, *y.tablo, y.sayfa));
    // Ordering by rowid shows that the save updated only the first row (now 12). The later row
    // still holds 555.
    EXPECT_EQ(
        tekDeger(db,
            s("SELECT group_concat(Diploma_Soldan_Bosluk) FROM (SELECT Diploma_Soldan_Bosluk FROM "
              "Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 6 AND Diploma_Sira_No = 5 ORDER BY rowid)"))
            .toString(),
        s("12,555"));
}

TEST_F(Yukleme, ValueRulesOnLoad)
{
    tamYerlesim(7, 1, 49);
    // Slot 3 tests blank and NULL values: ' ' and NULL load as empty text, a NULL colour loads as
    // 0, a NULL left loads as "0", and the fixed text is trimmed to "a b".
    sql(db,
        s("UPDATE Diploma_Bilgileri SET Diploma_Var_Yok = ' ', Diploma_Font_Adi = NULL, Diploma_Renk = NULL, "
          "Diploma_Sabit_Deger = '  a b  ', Diploma_Soldan_Bosluk = NULL WHERE Diploma_Form_Sira_No = 7 "
          "AND Diploma_Sira_No = 3"));
    sql(db,
        s("UPDATE Diploma_Bilgileri SET Diploma_Var_Yok = '1' WHERE Diploma_Form_Sira_No = 7 AND "
          "Diploma_Sira_No = 4"));
    // Text(1) holds one character; " 1" can only come from an older file without the checks.
    sql(db, s("PRAGMA ignore_check_constraints = ON"));
    sql(db,
        s("UPDATE Diploma_Bilgileri SET Diploma_Var_Yok = ' 1' WHERE Diploma_Form_Sira_No = 7 AND "
          "Diploma_Sira_No = 2"));
    sql(db, s("PRAGMA ignore_check_constraints = OFF"));

    // Both loaders must apply the same value rules. kip 0 uses the editor load and kip 1 uses the
    // printing load.
    for (int kip = 0; kip < 2; ++kip) {
        std::unique_ptr<LayoutTable> t
            = kip == 0 ? Parametreleri_Oku(db, 7).tablo : Form_Parametrelerini_Yukle(db, 7).tablo;
        // The stored ' 1' is trimmed to "1" on load.
        EXPECT_EQ(t->cell(2, KolVarYok), s("1"));
        EXPECT_EQ(t->cell(3, KolVarYok), QString());
        EXPECT_EQ(t->cell(3, KolFontAdi), QString());
        EXPECT_EQ(t->renk(3), 0);
        EXPECT_EQ(t->cell(3, KolSabitDeger), s("a b"));
        EXPECT_EQ(t->cell(3, KolSoldan), s("0"));
    }
}

TEST_F(Yukleme, PageSettingsInTheEditor)
{
    // Form_SayfaBoyu 9 and 8 replace the stored 150×100 with fixed, locked sizes (297×210 and
    // 297×420). 256 keeps the stored size and stays selected. 5 and 0 keep the stored size with
    // selection 0.
    const struct {
        int kod;
        const char *yuk, *gen;
        bool kilitli;
        int secili;
    } durumlar[] = {
        { 9, "297", "210", true, 9 },
        { 8, "297", "420", true, 8 },
        { 256, "150", "100", false, 256 },
        { 5, "150", "100", false, 0 },
        { 0, "150", "100", false, 0 },
    };
    for (const auto &d : durumlar) {
        sql(db,
            QStringLiteral("UPDATE Form_Bilgileri SET Form_Yukseklik = 150, Form_Genislik = 100, "
                           "Form_SayfaBoyu = %1 WHERE Form_Sira_No = 8")
                .arg(d.kod));
        const SayfaAyarlari sayfa = Parametreleri_Oku(db, 8).sayfa;
        EXPECT_EQ(sayfa.yukseklik, s(d.yuk)) << d.kod;
        EXPECT_EQ(sayfa.genislik, s(d.gen)) << d.kod;
        EXPECT_EQ(sayfa.boyutKilitli, d.kilitli) << d.kod;
        EXPECT_EQ(sayfa.sayfaBoyu, d.secili) << d.kod;

        // The printing windows take the stored numbers as they are.
        const SayfaAyarlari baski = Form_Parametrelerini_Yukle(db, 8).sayfa;
        EXPECT_EQ(baski.yukseklik, s("150"));
        EXPECT_EQ(baski.genislik, s("100"));
        EXPECT_EQ(baski.sayfaBoyu, d.kod);
        EXPECT_EQ(baski.yukseklikMm(), 150);
    }
}

TEST_F(Yukleme, FeedsAndOrientation)
{
    // Feeds of -100 and 100 load unchanged, 101 and -101 both load as 1, and NULL loads as 0. Only
    // '0' gives a landscape layout; '1', NULL and 'x' all load as vertical.
    const struct {
        const char *ust, *sol, *yon;
        int beklenenUst, beklenenSol;
        bool dikey;
    } durumlar[] = {
        { "-100", "100", "'0'", -100, 100, false },
        { "101", "-101", "'1'", 1, 1, true },
        { "NULL", "5", "NULL", 0, 5, true },
        { "-9", "0", "'x'", -9, 0, true },
    };
    for (const auto &d : durumlar) {
        sql(db,
            QStringLiteral(
                "UPDATE Form_Bilgileri SET Form_Ustten = %1, Form_Soldan = %2, Form_Yazim_Yonu = %3 "
                "WHERE Form_Sira_No = 9")
                .arg(s(d.ust), s(d.sol), s(d.yon)));
        // Both loaders must agree on feeds and orientation.
        for (const SayfaAyarlari &sayfa :
            { Parametreleri_Oku(db, 9).sayfa, Form_Parametrelerini_Yukle(db, 9).sayfa }) {
            EXPECT_EQ(sayfa.ust, d.beklenenUst) << d.ust;
            EXPECT_EQ(sayfa.sol, d.beklenenSol) << d.sol;
            EXPECT_EQ(sayfa.dikey, d.dikey) << d.yon;
        }
    }
}

TEST_F(Yukleme, MissingFormTypeAndPageRows)
{
    sql(db, s("DELETE FROM Form_Turleri WHERE Form_Turu_Sira_No = 10"));
    sql(db, s("DELETE FROM Form_Bilgileri WHERE Form_Sira_No = 10"));
    tamYerlesim(10, 1, 49);
    EditorYuklemesi y = Parametreleri_Oku(db, 10);
    EXPECT_TRUE(y.tamam);
    // Without a form-type row the code falls back to "L" and the description is empty. The stored
    // layout is still shown in L numbering.
    EXPECT_EQ(y.formTuruKodu, s("L"));
    EXPECT_EQ(y.formTuruAciklama, QString());
    EXPECT_EQ(y.tablo->cell(12, KolSoldan), s("112"));
    // A default-constructed SayfaAyarlari supplies the expected feeds when the page row is
    // missing.
    const SayfaAyarlari bos;
    EXPECT_EQ(y.sayfa.yukseklik, QString());
    EXPECT_EQ(y.sayfa.genislik, QString());
    EXPECT_EQ(y.sayfa.ust, bos.ust);
    EXPECT_EQ(y.sayfa.sol, bos.sol);
    EXPECT_EQ(y.sayfa.sayfaBoyu, 0);
    EXPECT_TRUE(y.sayfa.dikey);

    // Saving adds the page row.
    y.sayfa.yukseklik = s("200");
    ASSERT_TRUE(kaydet(10, *y.tablo, y.sayfa));
    // The new page row is expected to be the last one in the dump. The empty width is saved as 0,
    // orientation as text '1', and both feeds as 1.
    EXPECT_EQ(tabloDokumu(db, s("Form_Bilgileri")).last(),
        s("qlonglong:10|qlonglong:200|qlonglong:0|QString:1|qlonglong:1|qlonglong:1|qlonglong:0"));
}

TEST_F(Yukleme, PrintingLoadUsesLNumberingWithoutDefault)
{
    kodAyarla(11, "W");
    satirlariSil(11);
    // Slots 0 and 50 have no L row, so they must be dropped. Slots 7 and 49 must land on rows 7
    // and 49.
    satirEkle(11, 0, "1", 1000);
    satirEkle(11, 50, "1", 1050);
    satirEkle(11, 7, "1", 107);
    satirEkle(11, 49, "1", 149);
    BaskiYuklemesi y = Form_Parametrelerini_Yukle(db, 11);
    EXPECT_TRUE(y.tamam);
    ASSERT_EQ(y.tablo->numaralama(), Numaralama::L);
    for (int satir = 1; satir <= 49; ++satir) {
        // Rows without a stored slot stay empty, because printing never fills in defaults.
        const QString beklenen = satir == 7 ? s("107") : satir == 49 ? s("149") : QString();
        EXPECT_EQ(y.tablo->cell(satir, KolSoldan), beklenen) << satir;
    }
    EXPECT_EQ(y.tablo->cell(37, KolAlanAdi), s("Oda Başkan Unvanı"));

    // A new file's 39 rows print as stored.
    BaskiYuklemesi ilk = Form_Parametrelerini_Yukle(db, 1);
    EXPECT_EQ(ilk.tablo->cell(1, KolSoldan), s("70"));
    EXPECT_EQ(ilk.tablo->cell(39, KolVarYok), s("1"));
    // Form 1's 39 stored rows print as they are, so row 40 stays empty instead of receiving a
    // default.
    EXPECT_EQ(ilk.tablo->cell(40, KolVarYok), QString());
}

TEST_F(Yukleme, SaveValueRules)
{
    const struct {
        const char *metin;
        qint64 sayi;
    } durumlar[]
        = { { "297,5", 297 }, { "", 0 }, { "296.5", 296 }, { "297.5", 298 }, { " 12mm", 12 }, { "-3", -3 } };
    for (const auto &d : durumlar) {
        LayoutTable t;
        // Left, font size and page height must all go through this same conversion.
        t.setCell(1, KolSoldan, s(d.metin));
        t.setCell(1, KolFontBoyu, s(d.metin));
        SayfaAyarlari sayfa;
        sayfa.yukseklik = s(d.metin);
        ASSERT_TRUE(kaydet(12, t, sayfa)) << d.metin;
        EXPECT_EQ(sayi(db, s("SELECT Form_Yukseklik FROM Form_Bilgileri WHERE Form_Sira_No = 12")), d.sayi)
            << d.metin;
        EXPECT_EQ(sayi(db,
                      s("SELECT Diploma_Soldan_Bosluk FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 12 "
                        "AND Diploma_Sira_No = 1")),
            d.sayi)
            << d.metin;
        EXPECT_EQ(sayi(db,
                      s("SELECT Diploma_Font_Boyu FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 12 "
                        "AND Diploma_Sira_No = 1")),
            d.sayi)
            << d.metin;
    }
}

TEST_F(Yukleme, SaveWritesEveryFieldAndKeepsOtherRows)
{
    // Slot 60 lies outside the table. The save must keep it, so the form ends up with 50 rows.
    satirEkle(13, 60, "1", 160); // a slot no table row holds
    EditorYuklemesi y = Parametreleri_Oku(db, 13);
    LayoutTable &t = *y.tablo;
    t.setCell(4, KolVarYok, s("1"));
    t.setCell(4, KolSoldan, s("11"));
    t.setCell(4, KolUstten, s("22"));
    t.setCell(4, KolGenislik, s("33"));
    t.setCell(4, KolYukseklik, s("44"));
    t.setCell(4, KolFontAdi, s(" Arial Tur "));
    t.setCell(4, KolFontBoyu, s("14"));
    t.setCell(4, KolKoyu, s("1"));
    t.setCell(4, KolItalik, s("1"));
    // 65536 × 200 = 13107200, the value the colour column must hold.
    t.setRenk(4, 65536 * 200);
    t.setCell(4, KolSabitDeger, s(" sabit; metin "));
    SayfaAyarlari sayfa;
    sayfa.yukseklik = s("300");
    sayfa.genislik = s("220");
    sayfa.dikey = false;
    sayfa.ust = -100;
    sayfa.sol = 100;
    sayfa.sayfaBoyu = 256;
    ASSERT_TRUE(kaydet(13, t, sayfa));

    SqliteStatement st;
    ASSERT_TRUE(st.prepare(db,
        s("SELECT * FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 13 AND "
          "Diploma_Sira_No = 4")));
    ASSERT_EQ(st.step(), SqliteStatement::Adim::Satir);
    QStringList degerler;
    for (int i = 0; i < st.columnCount(); ++i)
        degerler << st.value(i).toString();
    // Font name and fixed text are stored with their spaces, exactly as typed.
    EXPECT_EQ(degerler.join(u'|'), s("13|4|1|11|22| Arial Tur |14|1|1| sabit; metin |13107200|33|44"));
    EXPECT_EQ(st.step(), SqliteStatement::Adim::Bitti);

    // Index 12 of the dump is form 13's page row. Orientation false is stored as '0', and the
    // feeds and size code 256 as given.
    EXPECT_EQ(tabloDokumu(db, s("Form_Bilgileri"))[12],
        s("qlonglong:13|qlonglong:300|qlonglong:220|QString:0|qlonglong:-100|qlonglong:100|qlonglong:256"));
    EXPECT_EQ(sayi(db,
                  s("SELECT Diploma_Soldan_Bosluk FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 13 AND "
                    "Diploma_Sira_No = 60")),
        160);
    EXPECT_EQ(sayi(db, s("SELECT count(*) FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 13")), 50);

    // What was saved loads back.
    EditorYuklemesi geri = Parametreleri_Oku(db, 13);
    EXPECT_FALSE(geri.varsayilanUygulandi);
    for (int satir = 1; satir <= 49; ++satir)
        for (int kolon : { 1, 3, 4, 5, 6, 8, 9, 10, 11 })
            EXPECT_EQ(geri.tablo->cell(satir, kolon), t.cell(satir, kolon)) << satir << "," << kolon;
    // Trimming happens only on load, which is why the round-trip loop above skips this column.
    EXPECT_EQ(geri.tablo->cell(4, KolFontAdi), s("Arial Tur")) << "trimmed on load";
    EXPECT_EQ(geri.sayfa.yukseklik, s("300"));
    EXPECT_EQ(geri.sayfa.boyutKilitli, false);
}

TEST_F(Yukleme, FailedSaveLeavesTheStoredLayoutExactlyAsBefore)
{
    EditorYuklemesi y = Parametreleri_Oku(db, 14);
    // Row 1 is written before row 30 fails. The check below shows that the rollback also undoes
    // this row and the page height change.
    y.tablo->setCell(1, KolSoldan, s("1")); // written before the failing row
    y.sayfa.yukseklik = s("123");
    y.tablo->setCell(30, KolGenislik, s("40000"));
    // The connection is closed before the file is read, so the bytes compared are the complete
    // file on disk.
    db.close();
    const QByteArray once = dosyaIcerigi(yol);
    ASSERT_TRUE(db.open(yol));
    const QStringList satirlarOnce = tabloDokumu(db, s("Diploma_Bilgileri"));

    VeritabaniHatasi h;
    EXPECT_FALSE(kaydet(14, *y.tablo, y.sayfa, &h));
    // 275 is SQLite's extended code for a failed CHECK constraint. The description names the
    // column that failed.
    EXPECT_EQ(h.numara, 275);
    EXPECT_TRUE(h.aciklama.contains(s("Diploma_Genislik"))) << h.aciklama.toStdString();
    EXPECT_EQ(tabloDokumu(db, s("Diploma_Bilgileri")), satirlarOnce);
    EXPECT_EQ(sayi(db, s("SELECT Form_Yukseklik FROM Form_Bilgileri WHERE Form_Sira_No = 14")), 297);
    db.close();
    // After the failed save the whole database file is byte-for-byte the same as before.
    EXPECT_EQ(dosyaIcerigi(yol), once);

    // A text longer than its column fails the same way.
    ASSERT_TRUE(db.open(yol));
    // Width is reset to a valid value, so the only failing value is the 61-character fixed text.
    y.tablo->setCell(30, KolGenislik, s("40"));
    y.tablo->setCell(31, KolSabitDeger, QString(61, u'x'));
    EXPECT_FALSE(kaydet(14, *y.tablo, y.sayfa, &h));
    EXPECT_TRUE(h.aciklama.contains(s("Diploma_Sabit_Deger"))) << h.aciklama.toStdString();
    EXPECT_EQ(tabloDokumu(db, s("Diploma_Bilgileri")), satirlarOnce);
}

TEST_F(Yukleme, LockedOrReadOnlyDatabaseFailsCleanly)
{
    EditorYuklemesi y = Parametreleri_Oku(db, 15);
    const QStringList once = tabloDokumu(db, s("Diploma_Bilgileri"));

    SqliteDatabase baska;
    ASSERT_TRUE(baska.open(yol));
    // A second connection holds an exclusive lock. With a busy timeout of 0, the save fails at
    // once instead of waiting.
    sql(baska, s("BEGIN EXCLUSIVE"));
    db.setBusyTimeout(0);
    VeritabaniHatasi h;
    EXPECT_FALSE(kaydet(15, *y.tablo, y.sayfa, &h));
    // Masking with 0xFF strips any extended bits and leaves the primary result code.
    EXPECT_EQ(h.numara & 0xFF, 5); // SQLITE_BUSY
    EXPECT_TRUE(h.aciklama.contains(s("kilit"))) << h.aciklama.toStdString();
    sql(baska, s("ROLLBACK"));
    baska.close();

    SqliteDatabase saltOkunur;
    ASSERT_TRUE(saltOkunur.open(yol, SqliteDatabase::Kip::SaltOku));
    // A connection opened read-only must fail with SQLITE_READONLY. A load through the same
    // connection still succeeds.
    EXPECT_FALSE(Parametreleri_Kaydet(saltOkunur, 15, *y.tablo, y.sayfa, &h));
    EXPECT_EQ(h.numara & 0xFF, 8); // SQLITE_READONLY
    EXPECT_FALSE(h.aciklama.isEmpty());
    // Loading still works from a read-only file.
    EXPECT_TRUE(Parametreleri_Oku(saltOkunur, 15).tamam);
    EXPECT_EQ(tabloDokumu(db, s("Diploma_Bilgileri")), once);
}

TEST_F(Yukleme, LoadErrorsAreReportedAndTheTableKeepsItsContent)
{
    // With the layout table dropped, only the layout step fails. The form-type and page steps
    // still fill their results.
    sql(db, s("DROP TABLE Diploma_Bilgileri"));
    EditorYuklemesi y = Parametreleri_Oku(db, 1);
    EXPECT_FALSE(y.tamam);
    EXPECT_TRUE(y.hata.contains(s("Diploma_Bilgileri"))) << y.hata.toStdString();
    EXPECT_EQ(y.formTuruAciklama, s("Form 1")) << "the other steps still ran";
    EXPECT_EQ(y.sayfa.yukseklik, s("297"));
    // The result still holds a table object even though its step failed.
    ASSERT_TRUE(y.tablo);

    BaskiYuklemesi b = Form_Parametrelerini_Yukle(db, 1);
    EXPECT_FALSE(b.tamam);
    // The printing load also reports the failure, leaves the table cells empty, and still reads
    // size code 9 for form 1.
    EXPECT_EQ(b.tablo->cell(1, KolVarYok), QString());
    EXPECT_EQ(b.sayfa.sayfaBoyu, 9);
}

TEST(KaydetmeHatasi, MessageText)
{
    EXPECT_EQ(kaydetmeHatasiBasligi(), QStringLiteral("DİKKAT!"));
    const VeritabaniHatasi h { 275, QStringLiteral("açıklama") };
    // The expected text has a fixed warning line, the save-failed sentences, the quit question,
    // and finally the error number and description in parentheses.
    EXPECT_EQ(kaydetmeHatasiMetni(h),
        QStringLiteral("HATA!") + u'\n' + QStringLiteral("Bilgileriniz kaydedilemedi.")
            + QStringLiteral(" Lütfen bilgilerinizi kontrol edip tekrar deneyiniz.") + QStringLiteral("\n\n")
            + QStringLiteral(" Programdan çıkmak istiyor musunuz?") + QStringLiteral("\n\n")
            + QStringLiteral("(Oluşan Hata : 275 açıklama)"));
}
