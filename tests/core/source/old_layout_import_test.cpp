/*
 * Checks that the layout database is built from an old Jet 4 layout file. Each test writes an old
 * DIPLOMA2.MDB into a temporary folder with the Jet writer fixture, calls layoutDatabaseHazirla,
 * and reads the resulting SQLite file back table by table. eskiKatman builds the old data in two
 * shapes, with or without the later columns. aktarimiDenetle compares every old cell with the new
 * one and accepts the upgrade value only where the old cell is Null or the column is absent. The
 * fixture's temporary folder and veri path are shared by all helpers, and kaynakOnbelleginiBosalt
 * is called in SetUp before any preparation call.
 */
#include "source/old_layout_import.h"

#include "fixtures/jet4_writer.h"
#include "source/companion_db.h"
#include "store/form_types.h"
#include "support/settings_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace belgebas;
using namespace belgebas::fixtures;

namespace {

// Turns a UTF-8 literal into a QString so the Turkish letters in the test data survive.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Fixed-width column builders pass size 0; only yazi carries a length, e.g. yazi(..., 15) for the
// description column.
JetColumn bayt(const char *ad)
{
    return { s(ad), JetType::Byte, 0 };
}
JetColumn tam(const char *ad)
{
    return { s(ad), JetType::Integer, 0 };
}
JetColumn uzun(const char *ad)
{
    return { s(ad), JetType::Long, 0 };
}
JetColumn yazi(const char *ad, int boy)
{
    return { s(ad), JetType::Text, boy };
}

// The layout database of an old installation. Without yeniSema the file has the columns of
// the first releases only (no page size, colour or box size).
JetDatabase eskiKatman(bool yeniSema)
{
    // Twenty form types. Only row 3 is selected, and it alone has a student file path; its
    // description and path also carry an apostrophe and Turkish letters. Rows 1 to 3 share the
    // fixed-file path, rows 4 to 20 hold an empty text, and every other student file is Null.
    JetTable turler { s("Form_Turleri"),
        { bayt("Form_Turu_Sira_No"), yazi("Form_Turu_Secili", 1), yazi("Form_Turu_Aciklama", 15),
            yazi("Form_Turu_Sabit_Dosya", 255), yazi("Form_Turu_Ogrenci_Dosya", 255),
            yazi("Form_Turu_D_W", 1) },
        {} };
    for (int i = 1; i <= 20; ++i) {
        const bool secili = i == 3;
        turler.rows.push_back(
            { i, secili ? s("1") : s("0"), i == 3 ? s("Usta'lık Şablon") : s("Form %1").arg(i),
                i <= 3 ? QVariant(s("C:\\LORAK\\Data\\Sabit.mdb")) : QVariant(s("")),
                i == 3 ? QVariant(s("C:\\LORAK\\Data\\Usta'lar.mdb")) : QVariant(), s("L") });
    }
    // Row i has height 297 - i and width 210 + i, so row 1 gives 296 and 211, orientation "1", top
    // -8 and left -1. Negative offsets are part of the data.
    JetTable bilgiler { s("Form_Bilgileri"),
        { bayt("Form_Sira_No"), tam("Form_Yukseklik"), tam("Form_Genislik"), yazi("Form_Yazim_Yonu", 1),
            tam("Form_Ustten"), tam("Form_Soldan") },
        {} };
    if (yeniSema)
        bilgiler.columns.push_back(tam("Form_SayfaBoyu"));
    for (int i = 1; i <= 20; ++i) {
        JetRow satir { i, 297 - i, 210 + i, i % 2 ? s("1") : s("0"), -9 + i, -i };
        // Page size is 9 when i is not a multiple of 3 and 256 when it is (i = 3, 6, ...). Row 2
        // is Null, so the import must fill in the upgrade value 9.
        if (yeniSema)
            satir.push_back(i == 2 ? QVariant() : QVariant(i % 3 ? 9 : 256));
        bilgiler.rows.push_back(satir);
    }
    // Three forms with 49 slots each, giving 147 rows.
    JetTable satirlar { s("Diploma_Bilgileri"),
        { bayt("Diploma_Form_Sira_No"), tam("Diploma_Sira_No"), yazi("Diploma_Var_Yok", 1),
            tam("Diploma_Soldan_Bosluk"), tam("Diploma_Ustten_Bosluk"), yazi("Diploma_Font_Adi", 60),
            tam("Diploma_Font_Boyu"), yazi("Diploma_Koyu_Yazi", 1), yazi("Diploma_Italik_Yazi", 1),
            yazi("Diploma_Sabit_Deger", 60) },
        {} };
    if (yeniSema)
        satirlar.columns.insert(satirlar.columns.end(),
            { uzun("Diploma_Renk"), tam("Diploma_Genislik"), tam("Diploma_Yukseklik") });
    for (int form = 1; form <= 3; ++form) {
        for (int slot = 1; slot <= 49; ++slot) {
            // Slot 7 has a Null font name, and slot 36 holds the only non-empty fixed text
            // (apostrophe and Turkish letters). A row is hidden ("0") when the slot is a multiple
            // of 4 and bold when it is a multiple of 5. Left offset is slot * 3 - form, e.g. form
            // 2, slot 1 gives 1.
            JetRow satir { form, slot, slot % 4 ? s("1") : s("0"), slot * 3 - form, 200 - slot,
                slot == 7 ? QVariant() : QVariant(slot % 2 ? s("Times New Roman Tur") : s("Arial Tur")),
                8 + slot % 7, slot % 5 ? s("0") : s("1"), s("0"),
                slot == 36 ? QVariant(s("Hasan O'Kara ğüşıöçİ")) : QVariant(s("")) };
            // Colour is slot * 65793, e.g. slot 2 gives 131586. Slot 5 is Null, so the import must
            // substitute 0. Width is 60 + slot and height is 5 + slot % 3.
            if (yeniSema)
                satir.insert(satir.end(),
                    { slot == 5 ? QVariant() : QVariant(slot * 65793), 60 + slot, 5 + slot % 3 });
            satirlar.rows.push_back(satir);
        }
    }
    JetDatabase db;
    db.tables = { turler, bilgiler, satirlar };
    return db;
}

using Satir = std::map<QString, QVariant>;

std::vector<Satir> tabloOku(const QString &yol, const QString &tablo)
{
    std::vector<Satir> satirlar;
    SqliteDatabase db;
    if (!db.open(yol, SqliteDatabase::Kip::SaltOku))
        return satirlar;
    SqliteStatement kolonlar;
    QStringList adlar;
    if (kolonlar.prepare(db, QStringLiteral("SELECT name FROM pragma_table_info(?1) ORDER BY cid"))) {
        kolonlar.bind(1, tablo);
        while (kolonlar.step() == SqliteStatement::Adim::Satir)
            adlar << kolonlar.value(0).toString();
    }
    SqliteStatement st;
    if (!st.prepare(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tablo)))
        return satirlar;
    while (st.step() == SqliteStatement::Adim::Satir) {
        Satir satir;
        for (int i = 0; i < adlar.size(); ++i)
            satir[adlar[i]] = st.value(i);
        satirlar.push_back(satir);
    }
    return satirlar;
}

// The same value as the old file held: numbers by value, texts by text, Null as Null.
void ayniDeger(const QVariant &yeni, const QVariant &eski, const std::string &yer)
{
    // An invalid or Null old value must come back as Null, whatever the column.
    if (eski.isNull() || !eski.isValid()) {
        EXPECT_TRUE(yeni.isNull()) << yer;
        return;
    }
    // Old numbers are built from int literals, and SQLite hands integers back as LongLong. Any
    // other old value is compared as text.
    if (eski.typeId() == QMetaType::Int) {
        EXPECT_EQ(yeni.typeId(), QMetaType::LongLong) << yer;
        EXPECT_EQ(yeni.toLongLong(), eski.toLongLong()) << yer;
    } else {
        EXPECT_EQ(yeni.typeId(), QMetaType::QString) << yer;
        EXPECT_EQ(yeni.toString(), eski.toString()) << yer;
    }
}

class EskiKatmanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // veri points at the fixture's own empty folder until a test reassigns it.
        ASSERT_TRUE(dir.isValid());
        veri = dir.path();
        kaynakOnbelleginiBosalt();
    }

    // Fails the test when the writer refuses the data. As a gtest helper, its ASSERT stops only
    // this function, not the calling test.
    void eskiYaz(const JetDatabase &db, const QString &ad = s("DIPLOMA2.MDB"))
    {
        QString hata;
        ASSERT_TRUE(writeJet4(QDir(veri).filePath(ad), db, &hata)) << hata.toStdString();
    }

    // Every row and column of the old file is in the new one; the columns the old file did
    // not have hold the upgrade's values.
    void aktarimiDenetle(const JetDatabase &eski)
    {
        // Values the upgrade must put into columns that were added later: page size 9; colour 0,
        // width 75 and height 10.
        const std::map<QString, std::map<QString, qint64>> yukseltme {
            { s("Form_Bilgileri"), { { s("Form_SayfaBoyu"), 9 } } },
            { s("Diploma_Bilgileri"),
                { { s("Diploma_Renk"), 0 }, { s("Diploma_Genislik"), 75 }, { s("Diploma_Yukseklik"), 10 } } },
        };
        for (const JetTable &t : eski.tables) {
            const std::vector<Satir> yeni = tabloOku(layoutDatabasePath(veri), t.name);
            ASSERT_EQ(yeni.size(), t.rows.size()) << t.name.toStdString();
            for (size_t r = 0; r < t.rows.size(); ++r) {
                for (size_t c = 0; c < t.columns.size(); ++c) {
                    const std::string yer = t.name.toStdString() + " row " + std::to_string(r) + " "
                        + t.columns[c].name.toStdString();
                    const auto it = yukseltme.find(t.name);
                    const QVariant &deger = t.rows[r][c];
                    // An old Null in an upgrade column must hold the upgrade value instead of
                    // Null, e.g. Form_Bilgileri row index 1 (i = 2) must read 9.
                    if (it != yukseltme.end() && it->second.count(t.columns[c].name) && deger.isNull()) {
                        EXPECT_EQ(
                            yeni[r].at(t.columns[c].name).toLongLong(), it->second.at(t.columns[c].name))
                            << yer;
                    } else {
                        ayniDeger(yeni[r].at(t.columns[c].name), deger, yer);
                    }
                }
                // Columns the old schema lacked must hold the default in every row. With the new
                // schema every column exists, so this loop checks nothing.
                if (const auto it = yukseltme.find(t.name); it != yukseltme.end()) {
                    for (const auto &[kolon, deger] : it->second) {
                        const bool eskideVar = std::any_of(t.columns.begin(), t.columns.end(),
                            [&](const JetColumn &k) { return k.name == kolon; });
                        if (!eskideVar) {
                            EXPECT_EQ(yeni[r].at(kolon).toLongLong(), deger) << kolon.toStdString();
                        }
                    }
                }
            }
        }
    }

    QStringList klasordekiler() const
    {
        // Includes hidden entries, sorted by name, so any leftover side file would show up in the
        // comparison.
        return QDir(veri).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    QString veri;
};

// From the first-release schema, the result is a newly created database with aktarildi set. The
// old MDB stays beside the new file, and form type 3 reads back with its selection and quoted
// path.
TEST_F(EskiKatmanTest, OldSchemaIsImportedAndUpgraded)
{
    const JetDatabase eski = eskiKatman(false);
    eskiYaz(eski);
    QString hata;
    bool aktarildi = false;
    ASSERT_EQ(layoutDatabaseHazirla(veri, &hata, &aktarildi), Hazirlik::Olusturuldu) << hata.toStdString();
    EXPECT_TRUE(aktarildi);
    aktarimiDenetle(eski);
    EXPECT_EQ(klasordekiler(), (QStringList { s("DIPLOMA2.MDB"), s("DIPLOMA2.sqlite") }));

    SqliteDatabase db;
    ASSERT_TRUE(db.open(layoutDatabasePath(veri)));
    const std::optional<FormTuru> secili = formTuruOku(db, 3);
    ASSERT_TRUE(secili.has_value());
    EXPECT_EQ(secili->secili, s("1"));
    EXPECT_EQ(secili->ogrenciDosya, s("C:\\LORAK\\Data\\Usta'lar.mdb"));
}

// Every later column is present with real values and Nulls, and each must arrive unchanged or
// upgraded as aktarimiDenetle allows.
TEST_F(EskiKatmanTest, CurrentSchemaKeepsEveryValue)
{
    const JetDatabase eski = eskiKatman(true);
    eskiYaz(eski);
    QString hata;
    ASSERT_EQ(layoutDatabaseHazirla(veri, &hata), Hazirlik::Olusturuldu) << hata.toStdString();
    aktarimiDenetle(eski);
}

// After an edit to the new file, a second call reports Guncellendi and clears aktarildi, which
// started true. The edited description survives, so the old file is not imported again.
TEST_F(EskiKatmanTest, ImportHappensOnce)
{
    eskiYaz(eskiKatman(false));
    ASSERT_EQ(layoutDatabaseHazirla(veri), Hazirlik::Olusturuldu);
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.open(layoutDatabasePath(veri)));
        ASSERT_TRUE(
            db.exec(s("UPDATE Form_Turleri SET Form_Turu_Aciklama = 'Yeni' WHERE Form_Turu_Sira_No = 1")));
    }
    bool aktarildi = true;
    EXPECT_EQ(layoutDatabaseHazirla(veri, nullptr, &aktarildi), Hazirlik::Guncellendi);
    EXPECT_FALSE(aktarildi);
    SqliteDatabase db;
    ASSERT_TRUE(db.open(layoutDatabasePath(veri)));
    EXPECT_EQ(formTuruOku(db, 1)->aciklama, s("Yeni"));
}

// A lowercase old name is still found, and the path comes back in the letter case it has on disk.
TEST_F(EskiKatmanTest, OldFileNameInAnyLetterCase)
{
    const JetDatabase eski = eskiKatman(false);
    eskiYaz(eski, s("diploma2.mdb"));
    EXPECT_EQ(eskiKatmanVeritabani(veri), QDir(veri).filePath(s("diploma2.mdb")));
    bool aktarildi = false;
    ASSERT_EQ(layoutDatabaseHazirla(veri, nullptr, &aktarildi), Hazirlik::Olusturuldu);
    EXPECT_TRUE(aktarildi);
    aktarimiDenetle(eski);
}

// With no old file, aktarildi is cleared and the new database is seeded with 20 form types and 780
// layout rows.
TEST_F(EskiKatmanTest, WithoutAnOldFileANewDatabaseIsMade)
{
    bool aktarildi = true;
    ASSERT_EQ(layoutDatabaseHazirla(veri, nullptr, &aktarildi), Hazirlik::Olusturuldu);
    EXPECT_FALSE(aktarildi);
    EXPECT_EQ(eskiKatmanVeritabani(veri), QString());
    EXPECT_EQ(tabloOku(layoutDatabasePath(veri), s("Form_Turleri")).size(), 20u);
    EXPECT_EQ(tabloOku(layoutDatabasePath(veri), s("Diploma_Bilgileri")).size(), 780u);
}

TEST_F(EskiKatmanTest, AFailedImportLeavesNoNewFile)
{
    // Each bad file differs from a valid one in a single way. The last table (Diploma_Bilgileri)
    // is missing. Row 5 has a 23-character description, after the column was widened to 50 so the
    // writer accepts it, although the schema gives 15. Form_Yukseklik is text, and row 7 holds a
    // word. A slot number of 70000 sits in a Long column, beyond the 16-bit range of the Integer
    // column the old schema uses.
    JetDatabase eksikTablo = eskiKatman(false);
    eksikTablo.tables.pop_back();
    JetDatabase uzunAciklama = eskiKatman(false);
    uzunAciklama.tables[0].columns[2].size = 50;
    uzunAciklama.tables[0].rows[4][2] = s("On beş karakterden uzun");
    JetDatabase sayiDegil = eskiKatman(false);
    sayiDegil.tables[1].columns[1] = yazi("Form_Yukseklik", 10);
    for (JetRow &satir : sayiDegil.tables[1].rows)
        satir[1] = s("297");
    sayiDegil.tables[1].rows[6][1] = s("yüksek");
    JetDatabase aralikDisi = eskiKatman(false);
    aralikDisi.tables[2].columns[1] = uzun("Diploma_Sira_No");
    aralikDisi.tables[2].rows[10][1] = 70000;

    const struct {
        const char *ad;
        JetDatabase db;
    } durumlar[] = {
        { "eksik tablo", eksikTablo },
        { "uzun açıklama", uzunAciklama },
        { "sayı değil", sayiDegil },
        { "aralık dışı", aralikDisi },
    };
    // Each case gets its own temporary folder. Reassigning veri makes eskiYaz and klasordekiler
    // work there, and afterwards only the old file may remain.
    for (const auto &d : durumlar) {
        QTemporaryDir ayri;
        veri = ayri.path();
        eskiYaz(d.db);
        QString hata;
        EXPECT_EQ(layoutDatabaseHazirla(veri, &hata), Hazirlik::Hata) << d.ad;
        EXPECT_TRUE(hata.startsWith(s("Eski belge veritabanı aktarılamadı"))) << hata.toStdString();
        EXPECT_EQ(klasordekiler(), QStringList { s("DIPLOMA2.MDB") }) << d.ad;
    }

    QTemporaryDir bozuk;
    veri = bozuk.path();
    // 8192 bytes of 'x' are not a Jet database. Opening fails with a non-empty message, and no new
    // file is left behind.
    ASSERT_TRUE(test::dosyaYaz(QDir(veri).filePath(s("DIPLOMA2.MDB")), QByteArray(8192, 'x')));
    QString hata;
    EXPECT_EQ(layoutDatabaseHazirla(veri, &hata), Hazirlik::Hata);
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(klasordekiler(), QStringList { s("DIPLOMA2.MDB") });
}

} // namespace
