/*
 * Tests Kaynak_Db_Ac, which reads a Jet 4 database through a reader program or in this process and
 * hands back a KaynakDb snapshot that answers SQL. The suite writes one large database with
 * writeJet4 before any test, and every test opens it through a cache that returns the same handle
 * until the file changes or kaynakOnbelleginiBosalt() is called. Queries pass rows to a callback
 * as KaynakSatir, whose values are compared with what the writer stored. Other tests write their
 * own files, damaged or fake, and check that each failure becomes an "açılamadı" message instead
 * of a crash. The value helpers are tested on their own.
 */
#include "source/companion_db.h"

#include "fixtures/jet4_writer.h"
#include "source/mdb_snapshot.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace belgebas;
using namespace belgebas::fixtures;

namespace {

// Builds a QString from a UTF-16 literal, for the Turkish names in the tables.
QString u16(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Type and text of a value, so that a failure shows both sides readably.
std::string tarif(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return "Null";
    QString text;
    switch (value.typeId()) {
    case QMetaType::QDate:
        text = value.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime:
        text = value.toDateTime().toString(Qt::ISODate);
        break;
    default:
        text = value.toString();
    }
    return std::string(value.typeName()) + ":" + text.toStdString();
}

// What the snapshot gives back for a value the writer stored.
QVariant okunmasiBeklenen(const QVariant &written)
{
    if (!written.isValid() || written.isNull())
        return QVariant();
    if (written.typeId() == QMetaType::QDateTime && written.toDateTime().time() == QTime(0, 0))
        return QVariant(written.toDateTime().date());
    return written;
}

const QStringList kSiralama
    = { u16(u"Zeynep"), u16(u"Şule"), u16(u"Sevgi"), u16(u"Ürün"), u16(u"Uğur"), u16(u"Ömer"), u16(u"Oya"),
          u16(u"İnci"), u16(u"ılgaz"), u16(u"Irmak"), u16(u"Çelik"), u16(u"Cem"), u16(u"Dilek") };
const QStringList kTurkceSira
    = { u16(u"Cem"), u16(u"Çelik"), u16(u"Dilek"), u16(u"ılgaz"), u16(u"Irmak"), u16(u"İnci"), u16(u"Oya"),
          u16(u"Ömer"), u16(u"Sevgi"), u16(u"Şule"), u16(u"Uğur"), u16(u"Ürün"), u16(u"Zeynep") };

const QStringList kAdlar = { u16(u"AHMET"), u16(u"AYŞE"), u16(u"ÇAĞRI"), u16(u"İSMAİL"), u16(u"IŞIL"),
    u16(u"GÜLŞEN"), u16(u"ÖZGÜR"), u16(u"ŞÜKRÜ") };

// Makes count generated students, in which Null, empty and set values depend on the row index
// modulo small numbers, so tests can recount them. For example, row 0 has a Null father's name (0
// % 7), an empty mother's name (0 % 11) and no certificate date (0 % 17). The special rows are
// added after the generated ones.
JetTable ogrenciTablosu(int count)
{
    JetTable table;
    table.name = s("OgrenciBilgisi");
    const auto text = [](const char *name, int size = 50) {
        return JetColumn { s(name), JetType::Text, size };
    };
    table.columns = { text("Ogr_Numarasi", 10), { s("Ogr_Kayit_No"), JetType::Integer, 0 },
        text("Ogr_Adi", 30), text("Ogr_Soyadi", 30), text("Ogr_Mernis", 11), text("Ogr_Nufus_Baba_Adi", 30),
        text("Ogr_Nufus_Ana_Adi", 30), text("Ogr_Nufus_Dogum_Yeri", 30), text("Ogr_Nufus_Dogum_Tarihi", 8),
        text("Ogr_Nufus_Cinsiyeti", 1), text("Ogr_MeslekKod", 10), text("ogr_kayit_durumu", 20),
        { s("DersID"), JetType::Byte, 0 }, text("Ogr_Gittigi_Belge_Sayisi", 26),
        { s("Ogr_Gittigi_Belge_Tarihi"), JetType::DateTime, 0 }, text("Ogr_Kanun_Maddesi", 50),
        text("ogr_calistigi_isyerinin_adi", 100), text("Ogr_seviye", 20), { s("Ogr_Sira"), JetType::Long, 0 },
        { s("Ogr_Aciklama"), JetType::Memo, 0 } };
    for (int i = 0; i < count; ++i) {
        // The Null test comes first, so row 85 (85 % 17 == 0) has no date even though 85 % 5 == 0.
        // Row 5 gets the second date and row 1 the first.
        const QVariant belgeTarihi = i % 17 == 0 ? QVariant()
            : i % 5 == 0                         ? QVariant(QDate(2005, 1, 14))
                                                 : QVariant(QDate(2004, 7, 5));
        table.rows.push_back({
            QString::number(1000 + i),
            QVariant(i % 2 ? -(i % 32768) : i % 32768),
            kAdlar[i % kAdlar.size()],
            u16(u"ŞİMŞEK"),
            QStringLiteral("1%1").arg(i, 10, 10, QLatin1Char('0')),
            i % 7 == 0 ? QVariant() : QVariant(u16(u"Ömer")),
            i % 11 == 0 ? QVariant(QString()) : QVariant(u16(u"Ayşe Gül")),
            u16(u"Kırşehir"),
            QStringLiteral("%1%2%3")
                .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                .arg(1980 + i % 20),
            QString::number(1 + i % 2),
            QStringLiteral("%1").arg(1200 + i % 40),
            u16(u"KALFA"),
            i % 13 == 0 ? QVariant() : QVariant(1 + i % 3),
            QStringLiteral("B-%1").arg(i),
            belgeTarihi,
            QStringLiteral("3308/%1").arg(i % 7),
            i % 3 == 0 ? QVariant(u16(u"Usta Kaynakçılık Ltd")) : QVariant(),
            i % 9 == 0        ? QVariant(u16(u"1. Sınıf"))
                : i % 10 == 0 ? QVariant(u16(u"Mezun"))
                              : QVariant(u16(u"MEZUN")),
            QVariant(i * 100003 - 2000000000),
            i % 500 == 0 ? QVariant(QString(6000, u'ş')) : QVariant(),
        });
    }
    // The special students: Turkish order, apostrophes, a time of day, the extremes.
    const auto ozel
        = [&](const QString &no, const QVariant &adi, const QVariant &soyadi, const QVariant &tarih,
              const QVariant &kanun, const QVariant &kayit, const QVariant &ders) {
              table.rows.push_back({ no, kayit, adi, soyadi, QVariant(), QVariant(), QVariant(), QVariant(),
                  QVariant(), s("2"), s("1299"), QVariant(), ders, QVariant(), tarih, kanun, QVariant(),
                  s("MEZUN"), QVariant(), QVariant() });
          };
    // Thirteen sorting rows with the same surname, law text and date. The date equality test
    // counts exactly these 13.
    for (qsizetype i = 0; i < kSiralama.size(); ++i)
        ozel(QStringLiteral("S%1").arg(i), kSiralama[i], s("SIRALAMA"), QVariant(QDate(2003, 6, 30)),
            s("SIRALAMA"), QVariant(int(i)), QVariant(0));
    // A certificate time of day, a law text full of SQL punctuation, and the lowest Integer and
    // highest Byte values.
    ozel(s("9001"), s("Kevin"), s("O'Neil"), QVariant(QDateTime(QDate(2006, 3, 1), QTime(10, 30, 15))),
        s("x'; DROP TABLE OgrenciBilgisi; --"), QVariant(-32768), QVariant(255));
    // A number with spaces around it, an apostrophe in the first name, the date at Jet's day zero
    // and the highest Integer value.
    ozel(s(" 9002 "), u16(u"Ali'nin"), u16(u"Kızı"), QVariant(QDate(1899, 12, 30)), QVariant(),
        QVariant(32767), QVariant(2));
    return table;
}

// Holds the program's four tables plus Baska_Tablo, which the program does not use and which the
// normal open must leave out.
JetDatabase kaynakVeritabani(int students)
{
    JetDatabase db;
    db.password = s("QWPLZKRHTVBNCX");
    JetTable sabit { s("SabitBilgiler"),
        { { s("SB_OKUL_ADI"), JetType::Text, 100 }, { s("SB_MUDUR_ADI"), JetType::Text, 50 },
            { s("SB_il_adi"), JetType::Text, 30 }, { s("SB_ilce_adi"), JetType::Text, 30 } },
        { { u16(u"Çıraklık Eğitim Merkezi"), u16(u"Ümit Şahin"), u16(u"İZMİR"), u16(u"Karşıyaka") } } };
    JetTable parametre { s("Parametrik_giris"),
        { { s("ID"), JetType::Long, 0 }, { s("Ta_Tanim_Grup"), JetType::Text, 30 },
            { s("Ta_Tanim_Kod"), JetType::Text, 20 }, { s("Ta_tanim_aciklama"), JetType::Text, 100 },
            { s("Ta_Tanim_tescil_no"), JetType::Text, 30 }, { s("Ta_tanim_aciklama1"), JetType::Text, 100 } },
        {} };
    // 3 ids times 40 codes times 2 groups makes 240 rows. The Bölüm codes 1200 to 1239 cover every
    // generated student's code 1200 + i % 40, and DersID 1 + i % 3 picks the id. For example, row
    // 1234 has code 1234 and id 2, so it finds "Dal 2/34".
    for (int id = 1; id <= 3; ++id) {
        for (int k = 0; k < 40; ++k) {
            parametre.rows.push_back({ id, s("AnaMeslek"), QString::number(12 + k),
                u16(u"Ana meslek %1/%2 ğüşiöç").arg(id).arg(k), QVariant(), QVariant() });
            parametre.rows.push_back({ id, u16(u"Bölüm"), QString::number(1200 + k),
                u16(u"Dal %1/%2 ĞÜŞİÖÇ").arg(id).arg(k), QVariant(), QVariant() });
        }
    }
    parametre.rows.push_back(
        { 0, s("MeslekOda"), s("7"), u16(u"Kaynakçılar Odası"), s("TS-77"), u16(u"Oda Başkanı") });
    parametre.rows.push_back({ 0, s("Donem"), s("1"), s("MEZUN"), QVariant(), QVariant() });
    JetTable isletme { s("isletme_Bilgisi"),
        { { s("K_Adi"), JetType::Text, 100 }, { s("K_MeslekOdasi"), JetType::Text, 20 } },
        { { u16(u"Usta Kaynakçılık Ltd"), s("7") }, { u16(u"Ali'nin Oto Servisi"), s("8") } } };
    JetTable diger { s("Baska_Tablo"), { { s("Deger"), JetType::Text, 10 } }, { { s("x") } } };
    db.tables = { sabit, ogrenciTablosu(students), parametre, isletme, diger };
    return db;
}

// Returns an empty array when the file cannot be opened.
QByteArray dosyaOku(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the whole buffer was written.
bool dosyaYaz(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Collects the first column of each row as kaynakMetni text. A failed query records a test failure
// and returns what was collected before it.
QStringList sutun(KaynakDb &db, const QString &sql, const QVariantList &params = {})
{
    QStringList values;
    QString error;
    EXPECT_TRUE(db.sorgu(
        sql, params, [&](const KaynakSatir &row) { values << kaynakMetni(row.deger(0)); }, &error))
        << error.toStdString();
    return values;
}

// The 3200-student database is built and written once per suite to Data/Kalfa.mdb and is shared by
// the tests. Tests that change files use other paths under the same temporary folder.
class KaynakDbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        ASSERT_TRUE(dir->isValid());
        database = new JetDatabase(kaynakVeritabani(3200));
        ASSERT_TRUE(QDir(dir->path()).mkpath(s("Data")));
        QString error;
        ASSERT_TRUE(writeJet4(ogrenciYolu(), *database, &error)) << error.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete database;
        delete dir;
        database = nullptr;
        dir = nullptr;
    }
    static QString ogrenciYolu() { return dir->filePath(s("Data/Kalfa.mdb")); }
    static QString yol(const char *name) { return dir->filePath(s(name)); }

    // separate chooses the reader program over reading in this process. A null result is recorded
    // as a failure but is still returned, so callers ASSERT on it.
    static KaynakDbPtr ac(const QString &path, bool separate = true)
    {
        KaynakAcmaAyari ayar;
        ayar.ayriSurec = separate;
        QString error;
        KaynakDbPtr db = Kaynak_Db_Ac(path, ayar, &error);
        EXPECT_TRUE(db) << error.toStdString();
        return db;
    }

    static inline QTemporaryDir *dir = nullptr;
    static inline JetDatabase *database = nullptr;
};

} // namespace

TEST_F(KaynakDbTest, TheReaderProgramIsFound)
{
    const QString helper = kaynakOkuyucuYolu();
    ASSERT_FALSE(helper.isEmpty());
    EXPECT_TRUE(QFileInfo(helper).isExecutable());
}

// Runs in both modes and clears the cache first each time, so the second mode really opens the
// file instead of getting the first mode's handle. Each cell is compared as type plus text, and
// only the first five mismatches per table are reported to keep the output readable.
TEST_F(KaynakDbTest, EveryValueIsWhatTheWriterWrote)
{
    for (const bool separate : { true, false }) {
        SCOPED_TRACE(separate ? "reader program" : "in process");
        kaynakOnbelleginiBosalt();
        const KaynakDbPtr db = ac(ogrenciYolu(), separate);
        ASSERT_TRUE(db);
        EXPECT_EQ(db->jetSurumu(), 4);
        EXPECT_EQ(db->dosyaYolu(), QFileInfo(ogrenciYolu()).canonicalFilePath());
        // The program's four tables, not the other one.
        EXPECT_EQ(db->tablolar(),
            (QStringList {
                s("OgrenciBilgisi"), s("Parametrik_giris"), s("SabitBilgiler"), s("isletme_Bilgisi") }));
        for (const JetTable &table : database->tables) {
            if (table.name == u"Baska_Tablo")
                continue;
            SCOPED_TRACE(table.name.toStdString());
            std::vector<std::vector<QVariant>> rows;
            QStringList names;
            QString error;
            // Rows are read in rowid order so that row r can be compared with the r-th row the
            // writer stored.
            ASSERT_TRUE(db->sorgu(
                QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table.name), {},
                [&](const KaynakSatir &row) {
                    if (names.isEmpty())
                        for (int c = 0; c < row.kolonSayisi(); ++c)
                            names << row.kolonAdi(c);
                    std::vector<QVariant> values;
                    for (int c = 0; c < row.kolonSayisi(); ++c)
                        values.push_back(row.deger(c));
                    rows.push_back(values);
                },
                &error))
                << error.toStdString();
            ASSERT_EQ(rows.size(), table.rows.size());
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                EXPECT_EQ(names.value(qsizetype(c)), table.columns[c].name);
            int mismatches = 0;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                for (std::size_t c = 0; c < table.columns.size(); ++c) {
                    const std::string want = tarif(okunmasiBeklenen(table.rows[r][c]));
                    const std::string got = tarif(rows[r][c]);
                    if (want != got && ++mismatches <= 5)
                        ADD_FAILURE() << "row " << r << " column " << table.columns[c].name.toStdString()
                                      << ": wrote " << want << ", read " << got;
                }
            }
            EXPECT_EQ(mismatches, 0);
        }
    }
}

// Length 8 for "Ayşe Gül" shows that length counts characters. Row 0 shows that Null and the empty
// string are kept apart.
TEST_F(KaynakDbTest, NullAndEmptyTextStayApart)
{
    const KaynakDbPtr db = ac(ogrenciYolu());
    ASSERT_TRUE(db);
    // Row 0: Baba Adi Null (0 % 7), Ana Adi empty (0 % 11); row 1: both set.
    const QStringList kinds = sutun(*db,
        QStringLiteral("SELECT typeof(Ogr_Nufus_Baba_Adi) || '/' || typeof(Ogr_Nufus_Ana_Adi)"
                       " || '/' || length(Ogr_Nufus_Ana_Adi) FROM OgrenciBilgisi"
                       " WHERE Ogr_Numarasi IN (?, ?) ORDER BY Ogr_Numarasi"),
        { s("1000"), s("1001") });
    EXPECT_EQ(kinds, (QStringList { s("null/text/0"), s("text/text/8") }));
}

// tabloAdi and kolonlar accept any letter case and return the stored spelling, or an empty name
// for an unknown table. Inside a row, deger accepts any case and char, char16_t or QString names,
// gives -1 and an invalid value for a missing column, and metin writes dates as dd.MM.yyyy.
TEST_F(KaynakDbTest, TableAndColumnNamesIgnoreLetterCase)
{
    const KaynakDbPtr db = ac(ogrenciYolu());
    ASSERT_TRUE(db);
    EXPECT_EQ(db->tabloAdi(s("ogrencibilgisi")), s("OgrenciBilgisi"));
    EXPECT_EQ(db->tabloAdi(s("PARAMETRIK_GIRIS")), s("Parametrik_giris"));
    EXPECT_EQ(db->tabloAdi(s("Yok_Boyle")), QString());
    EXPECT_EQ(db->kolonlar(s("SABITBILGILER")),
        (QStringList { s("SB_OKUL_ADI"), s("SB_MUDUR_ADI"), s("SB_il_adi"), s("SB_ilce_adi") }));

    bool found = false;
    QString error;
    ASSERT_TRUE(db->ilkSatir(
        s("select * from ogrencibilgisi where ogr_numarasi = ?"), { s("1003") },
        [&](const KaynakSatir &row) {
            for (const char *name : { "Ogr_Adi", "OGR_ADI", "ogr_adi", "oGR_aDI" })
                EXPECT_EQ(row.deger(name).toString(), u16(u"İSMAİL")) << name;
            EXPECT_EQ(row.deger(u"ogr_kayit_durumu").toString(), s("KALFA"));
            EXPECT_EQ(row.deger(s("OGR_KAYIT_DURUMU")).toString(), s("KALFA"));
            EXPECT_EQ(row.kolonNo("Ogr_Yok"), -1);
            EXPECT_FALSE(row.deger("Ogr_Yok").isValid());
            EXPECT_EQ(row.metin("OGR_GITTIGI_BELGE_TARIHI"), s("05.07.2004"));
            EXPECT_EQ(row.deger("dersid"), QVariant(1));
        },
        &found, &error))
        << error.toStdString();
    EXPECT_TRUE(found);

    // The message lists every missing column, joined by ", ". A missing table gets its own
    // message.
    EXPECT_TRUE(db->tabloKontrol(s("isletme_bilgisi"), { s("K_ADI"), s("k_meslekodasi") }, &error));
    EXPECT_FALSE(db->tabloKontrol(s("isletme_Bilgisi"), { s("K_Adi"), s("K_Telefon"), s("K_Faks") }, &error));
    EXPECT_TRUE(error.contains(s("K_Telefon, K_Faks"))) << error.toStdString();
    EXPECT_FALSE(db->tabloKontrol(s("Mezunlar"), { s("Ogr_Adi") }, &error));
    EXPECT_TRUE(error.contains(s("Mezunlar tablosu yok"))) << error.toStdString();
}

// Sorting, ranges and equality follow Turkish letter case: SIRALAMA matches sıralama but not
// siralama, because the capital of i is İ.
TEST_F(KaynakDbTest, TextSortsAndComparesInTurkish)
{
    const KaynakDbPtr db = ac(ogrenciYolu());
    ASSERT_TRUE(db);
    EXPECT_EQ(sutun(*db, s("SELECT Ogr_Adi FROM OgrenciBilgisi WHERE Ogr_Kanun_Maddesi = ? ORDER BY Ogr_Adi"),
                  { s("SIRALAMA") }),
        kTurkceSira);
    // Letter case is Turkish: SIRALAMA is sıralama, not siralama.
    EXPECT_EQ(
        sutun(*db, s("SELECT Ogr_Adi FROM OgrenciBilgisi WHERE Ogr_Kanun_Maddesi = ? ORDER BY Ogr_Adi DESC"),
            { u16(u"sıralama") }),
        QStringList(kTurkceSira.rbegin(), kTurkceSira.rend()));
    EXPECT_EQ(
        sutun(*db, s("SELECT Ogr_Adi FROM OgrenciBilgisi WHERE Ogr_Kanun_Maddesi = ?"), { s("siralama") }),
        QStringList());

    struct Durum {
        const char *sql;
        QVariantList params;
        QStringList expected;
    };
    const Durum durumlar[] = {
        // Ranges follow the Turkish alphabet: Ç between C and D, İ after I, Ş after S.
        { "Ogr_Adi >= ? AND Ogr_Adi < ?", { s("C"), s("D") }, { s("Cem"), u16(u"Çelik") } },
        { "Ogr_Adi >= ? AND Ogr_Adi < ?", { u16(u"Ç"), s("D") }, { u16(u"Çelik") } },
        { "Ogr_Adi >= ? AND Ogr_Adi < ?", { s("I"), s("J") }, { u16(u"ılgaz"), s("Irmak"), u16(u"İnci") } },
        { "Ogr_Adi >= ? AND Ogr_Adi < ?", { u16(u"İ"), s("J") }, { u16(u"İnci") } },
        { "Ogr_Adi >= ? AND Ogr_Adi <= ?", { s("S"), u16(u"Şzzz") }, { s("Sevgi"), u16(u"Şule") } },
        // Letter case is ignored as Jet ignores it, with the Turkish pairs ı/I and i/İ.
        { "Ogr_Adi = ?", { u16(u"İNCİ") }, { u16(u"İnci") } },
        { "Ogr_Adi = ?", { u16(u"ILGAZ") }, { u16(u"ılgaz") } },
        { "Ogr_Adi = ?", { s("INCI") }, {} },
        { "Ogr_Adi = ?", { u16(u"ŞULE") }, { u16(u"Şule") } },
        { "Ogr_Adi = ?", { s("SULE") }, {} },
    };
    // Each condition is added to the 13 sorting rows only, so the generated students cannot show
    // up in the results.
    for (const Durum &durum : durumlar) {
        SCOPED_TRACE(durum.sql);
        EXPECT_EQ(sutun(*db,
                      QStringLiteral("SELECT Ogr_Adi FROM OgrenciBilgisi WHERE Ogr_Soyadi = 'SIRALAMA' AND %1"
                                     " ORDER BY Ogr_Adi")
                          .arg(s(durum.sql)),
                      durum.params),
            durum.expected);
    }

    // The picker's filter finds "Mezun" with "MEZUN", as Jet would.
    QStringList levels = sutun(
        *db, s("SELECT DISTINCT Ogr_seviye FROM OgrenciBilgisi WHERE Ogr_seviye = ?"), { s("mezun") });
    EXPECT_EQ(levels.size(), 1);
    EXPECT_EQ(levels.value(0).toUpper(), s("MEZUN"));
    // Student numbers stored as text compare as text: 5 sorts after 10.
    EXPECT_EQ(sutun(*db,
                  s("SELECT count(*) FROM OgrenciBilgisi WHERE trim(Ogr_Numarasi) >= ? AND "
                    "trim(Ogr_Numarasi) <= ?"),
                  { s("5"), s("10") }),
        QStringList { s("0") });
}

// Every value is bound, so quotes and semicolons stay part of the text. " 9002 " matches only
// after trim, the group "anameslek" matches AnaMeslek, a Null bound with IS finds the row with no
// law text, and the final count shows the table is unchanged.
TEST_F(KaynakDbTest, ParametersAreBoundNeverPasted)
{
    const KaynakDbPtr db = ac(ogrenciYolu());
    ASSERT_TRUE(db);
    struct Durum {
        const char *sql;
        QVariantList params;
        QStringList expected;
    };
    const Durum durumlar[] = {
        { "SELECT Ogr_Adi FROM OgrenciBilgisi WHERE Ogr_Soyadi = ?", { s("O'Neil") }, { s("Kevin") } },
        { "SELECT Ogr_Soyadi FROM OgrenciBilgisi WHERE Ogr_Adi = ?", { u16(u"Ali'nin") }, { u16(u"Kızı") } },
        { "SELECT Ogr_Adi FROM OgrenciBilgisi WHERE trim(Ogr_Numarasi) = ?", { s("9002") },
            { u16(u"Ali'nin") } },
        { "SELECT Ogr_Adi FROM OgrenciBilgisi WHERE Ogr_Numarasi = ?", { s("9002") }, {} },
        { "SELECT Ogr_Numarasi FROM OgrenciBilgisi WHERE Ogr_Kanun_Maddesi = ?",
            { s("x'; DROP TABLE OgrenciBilgisi; --") }, { s("9001") } },
        { "SELECT K_MeslekOdasi FROM isletme_Bilgisi WHERE K_Adi = ?", { u16(u"Ali'nin Oto Servisi") },
            { s("8") } },
        { "SELECT Ta_tanim_aciklama FROM Parametrik_giris WHERE ID = ? AND Ta_Tanim_Grup = ? AND "
          "trim(Ta_Tanim_Kod) = ?",
            { 2, u16(u"Bölüm"), s("1234") }, { u16(u"Dal 2/34 ĞÜŞİÖÇ") } },
        { "SELECT Ta_tanim_aciklama FROM Parametrik_giris WHERE ID = ? AND Ta_Tanim_Grup = ? AND "
          "trim(Ta_Tanim_Kod) = ?",
            { 3, s("anameslek"), s("12") }, { u16(u"Ana meslek 3/0 ğüşiöç") } },
        // Dates bind as the dates they are; a date with a time is found only with that time.
        { "SELECT count(*) FROM OgrenciBilgisi WHERE Ogr_Gittigi_Belge_Tarihi = ?", { QDate(2003, 6, 30) },
            { s("13") } },
        { "SELECT Ogr_Soyadi FROM OgrenciBilgisi WHERE Ogr_Gittigi_Belge_Tarihi = ?",
            { QDateTime(QDate(2006, 3, 1), QTime(10, 30, 15)) }, { s("O'Neil") } },
        { "SELECT Ogr_Soyadi FROM OgrenciBilgisi WHERE Ogr_Gittigi_Belge_Tarihi = ?", { QDate(2006, 3, 1) },
            {} },
        { "SELECT Ogr_Numarasi FROM OgrenciBilgisi WHERE Ogr_Kanun_Maddesi IS ? AND Ogr_Soyadi = ?",
            { QVariant(), u16(u"Kızı") }, { s(" 9002 ") } },
    };
    for (const Durum &durum : durumlar) {
        SCOPED_TRACE(durum.sql);
        EXPECT_EQ(sutun(*db, s(durum.sql), durum.params), durum.expected);
    }
    // Nothing was dropped.
    EXPECT_EQ(sutun(*db, s("SELECT count(*) FROM OgrenciBilgisi")),
        QStringList { QString::number(database->tables[1].rows.size()) });
}

// Each refused statement must give its message and never call the row callback, and the table
// count afterwards shows nothing was deleted.
TEST_F(KaynakDbTest, StatementsThatCannotRunFailWithAMessage)
{
    const KaynakDbPtr db = ac(ogrenciYolu());
    ASSERT_TRUE(db);
    struct Durum {
        const char *sql;
        QVariantList params;
        const char *message;
    };
    const Durum durumlar[] = {
        { "SELECT * FROM Mezunlar", {}, "Mezunlar tablosu yok" },
        { "SELECT Ogr_Telefon FROM OgrenciBilgisi", {}, "Ogr_Telefon kolonu yok" },
        { "SELECT * FROM OgrenciBilgisi WHERE Ogr_Adi = ?", {}, "1 değer verilmeli, 0 verildi" },
        { "SELECT * FROM OgrenciBilgisi WHERE Ogr_Adi = ?", { s("a"), s("b") },
            "1 değer verilmeli, 2 verildi" },
        { "DELETE FROM OgrenciBilgisi", {}, "yalnızca okunur" },
        { "UPDATE OgrenciBilgisi SET Ogr_Adi = ?", { s("x") }, "yalnızca okunur" },
        { "SELECT 1; DELETE FROM OgrenciBilgisi", {}, "tek bir sorgu" },
        { "SELEC Ogr_Adi FROM OgrenciBilgisi", {}, "sorgusu çalışmadı" },
    };
    for (const Durum &durum : durumlar) {
        SCOPED_TRACE(durum.sql);
        QString error;
        int rows = 0;
        EXPECT_FALSE(db->sorgu(
            s(durum.sql), durum.params, [&](const KaynakSatir &) { ++rows; }, &error));
        EXPECT_TRUE(error.contains(s(durum.message))) << error.toStdString();
        EXPECT_EQ(rows, 0);
    }
    EXPECT_EQ(sutun(*db, s("SELECT count(*) FROM OgrenciBilgisi")),
        QStringList { QString::number(database->tables[1].rows.size()) });
}

// A lookup runs inside the row callback of a list query, and on the first row the same list
// statement runs again from within its own rows. The outer loop must still see every row. The
// expected counts are rebuilt from the generator's rules.
TEST_F(KaynakDbTest, LookUpsMayNestInsideAList)
{
    const KaynakDbPtr db = ac(ogrenciYolu());
    ASSERT_TRUE(db);
    const QString list = s("SELECT Ogr_Numarasi, Ogr_MeslekKod, DersID FROM OgrenciBilgisi"
                           " WHERE Ogr_Gittigi_Belge_Tarihi = ? ORDER BY Ogr_Numarasi");
    const QString branch = s("SELECT Ta_tanim_aciklama FROM Parametrik_giris"
                             " WHERE ID = ? AND Ta_Tanim_Grup = ? AND trim(Ta_Tanim_Kod) = ?");
    int students = 0;
    int branches = 0;
    int inner = 0;
    QString error;
    ASSERT_TRUE(db->sorgu(
        list, { QDate(2005, 1, 14) },
        [&](const KaynakSatir &row) {
            ++students;
            db->ilkSatir(branch, { row.deger(2), u16(u"Bölüm"), row.metin("Ogr_MeslekKod") },
                [&](const KaynakSatir &) { ++branches; });
            // The same statement again, from inside its own rows.
            if (students == 1)
                db->sorgu(list, { QDate(2005, 1, 14) }, [&](const KaynakSatir &) { ++inner; });
        },
        &error))
        << error.toStdString();
    // Every fifth student but not every 17th; DersID Null every 13th finds no branch.
    int expectedStudents = 0;
    int expectedBranches = 0;
    // Rows on the second date are those with i % 5 == 0 and not i % 17 == 0. Of these, a row with
    // a Null DersID (i % 13 == 0), such as row 65, finds no branch.
    for (int i = 0; i < 3200; ++i) {
        if (i % 17 != 0 && i % 5 == 0) {
            ++expectedStudents;
            expectedBranches += i % 13 != 0;
        }
    }
    EXPECT_EQ(students, expectedStudents);
    EXPECT_EQ(inner, expectedStudents);
    EXPECT_EQ(branches, expectedBranches);
}

// tumTablolar opens a different handle that includes Baska_Tablo, while the usual handle for the
// same path still leaves it out.
TEST_F(KaynakDbTest, AllTablesOnRequest)
{
    KaynakAcmaAyari ayar;
    ayar.tumTablolar = true;
    QString error;
    const KaynakDbPtr all = Kaynak_Db_Ac(ogrenciYolu(), ayar, &error);
    ASSERT_TRUE(all) << error.toStdString();
    EXPECT_TRUE(all->tablolar().contains(s("Baska_Tablo")));
    const KaynakDbPtr usual = ac(ogrenciYolu());
    ASSERT_TRUE(usual);
    EXPECT_NE(all, usual);
    EXPECT_FALSE(usual->tablolar().contains(s("Baska_Tablo")));
}

// Uses its own small file so it can rewrite the file without touching the shared database.
TEST_F(KaynakDbTest, TheCacheGivesTheSameSnapshotUntilTheFileChanges)
{
    const QString path = yol("cache/Kalfa.mdb");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    JetDatabase small = kaynakVeritabani(50);
    ASSERT_TRUE(writeJet4(path, small));

    const KaynakDbPtr first = ac(path);
    ASSERT_TRUE(first);
    // Other spellings of the same file, a trimmed path among them, hit the cache too.
    EXPECT_EQ(ac(s("  ") + path + s(" ")), first);
    EXPECT_EQ(ac(QFileInfo(path).path() + s("/../cache/Kalfa.mdb")), first);
    EXPECT_EQ(sutun(*first, s("SELECT SB_il_adi FROM SabitBilgiler")), QStringList { u16(u"İZMİR") });

    // Same size, new contents and time: read again.
    small.tables[0].rows[0][2] = u16(u"MUĞLA");
    ASSERT_TRUE(writeJet4(path, small));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The modification time is moved ahead so the rewritten file, of the same size, surely differs
    // from the cached state.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    const KaynakDbPtr second = ac(path);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(sutun(*second, s("SELECT SB_il_adi FROM SabitBilgiler")), QStringList { u16(u"MUĞLA") });
    // The old handle still reads its own snapshot.
    EXPECT_EQ(sutun(*first, s("SELECT SB_il_adi FROM SabitBilgiler")), QStringList { u16(u"İZMİR") });
    EXPECT_EQ(ac(path), second);

    // Clearing the cache forces a new handle even though the file has not changed.
    kaynakOnbelleginiBosalt();
    const KaynakDbPtr third = ac(path);
    EXPECT_NE(third, second);

    // A file that failed is not read again until it changes; then it opens.
    ASSERT_TRUE(dosyaYaz(path, QByteArray(8192, 'x')));
    QString error;
    // Both calls fail, which shows that a failed file is not opened again while it stays the same.
    // The rewrite and the time change below are what let it open.
    EXPECT_FALSE(Kaynak_Db_Ac(path, &error));
    EXPECT_FALSE(Kaynak_Db_Ac(path, &error));
    EXPECT_TRUE(error.contains(s("açılamadı"))) << error.toStdString();
    ASSERT_TRUE(writeJet4(path, small));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(ac(path));
}

// Each bad input must fail with "açılamadı", its own reason and, unless the path is blank, the
// path with native separators. This is checked in both modes with the cache cleared each time.
TEST_F(KaynakDbTest, BadInputGivesATurkishMessage)
{
    ASSERT_TRUE(dosyaYaz(yol("bos.mdb"), QByteArray()));
    ASSERT_TRUE(dosyaYaz(yol("metin.mdb"), QByteArray("Bu bir veritabanı değil.\r\n").repeated(400)));
    QByteArray random(64 * 1024, 0);
    // A fixed seed keeps the random file the same on every run.
    QRandomGenerator generator(20240115);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    ASSERT_TRUE(dosyaYaz(yol("rastgele.mdb"), random));
    // Only the first 4096 bytes of a real database: the header is valid but the rest is gone,
    // which gives "bozuk".
    QByteArray jetHeaderOnly = dosyaOku(ogrenciYolu()).left(4096);
    ASSERT_TRUE(dosyaYaz(yol("yalniz_baslik.mdb"), jetHeaderOnly));
    JetDatabase other;
    other.tables = { { s("Baska_Tablo"), { { s("Deger"), JetType::Text, 10 } }, { { s("x") } } } };
    ASSERT_TRUE(writeJet4(yol("baska.mdb"), other));
    ASSERT_TRUE(QDir().mkpath(yol("klasor.mdb")));

    struct Durum {
        QString path;
        const char *reason;
    };
    const Durum durumlar[] = {
        { QString(), "dosya yolu boş" },
        { s("   "), "dosya yolu boş" },
        { yol("yok/Kalfa.mdb"), "dosya bulunamadı" },
        { yol("klasor.mdb"), "klasör" },
        { yol("bos.mdb"), "dosya boş" },
        { yol("metin.mdb"), "Access veritabanı değil" },
        { yol("rastgele.mdb"), "Access veritabanı değil" },
        { yol("yalniz_baslik.mdb"), "bozuk" },
        { yol("baska.mdb"), "tablolarından hiçbiri yok" },
    };
    for (const bool separate : { true, false }) {
        for (const Durum &durum : durumlar) {
            SCOPED_TRACE(durum.path.toStdString() + (separate ? " (reader program)" : " (in process)"));
            kaynakOnbelleginiBosalt();
            KaynakAcmaAyari ayar;
            ayar.ayriSurec = separate;
            QString error;
            EXPECT_FALSE(Kaynak_Db_Ac(durum.path, ayar, &error));
            EXPECT_TRUE(error.contains(s("açılamadı"))) << error.toStdString();
            EXPECT_TRUE(error.contains(s(durum.reason))) << error.toStdString();
            if (!durum.path.trimmed().isEmpty()) {
                EXPECT_TRUE(error.contains(QDir::toNativeSeparators(durum.path))) << error.toStdString();
            }
        }
    }
}

namespace {

// Page 1 holds the usage maps; this gives OgrenciBilgisi's map a length of zero, on which
// libmdb 1.0.0 dereferences a null pointer.
QByteArray bosKullanimHaritasi(QByteArray bytes)
{
    constexpr int page = 4096;
    // Reads a little-endian 16-bit value at the given offset.
    const auto u16At = [&](qsizetype at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    int tdefs = 0;
    // Scans pages from 2 onward and counts pages whose first byte is 2, stopping at the third.
    for (qsizetype p = 2; p * page < bytes.size(); ++p) {
        if (bytes[p * page] != 2 || ++tdefs != 3) // MSysObjects, SabitBilgiler, OgrenciBilgisi
            continue;
        // The 32-bit pointer at offsets 55 to 58 holds the page number in its upper 24 bits and
        // the row in its low 8 bits; for example, 0x0A03 means page 10, row 3.
        const quint32 pageRow = quint32(u16At(p * page + 55)) | quint32(u16At(p * page + 57)) << 16;
        const qsizetype base = qsizetype(pageRow >> 8) * page;
        const int row = int(pageRow & 0xff);
        // The row ends where the entry before it starts, masked to 13 bits, or at the page end for
        // row 0. Writing that end as the row's start makes its length zero.
        const int next = row == 0 ? page : (u16At(base + 12 + row * 2) & 0x1fff);
        bytes[base + 14 + row * 2] = char(next & 0xff);
        bytes[base + 15 + row * 2] = char(next >> 8);
        break;
    }
    return bytes;
}

} // namespace

// Builds damaged copies of a good file and opens each one. Every copy must either be refused with
// a message that starts with the path, never with "okuyucu program durdu", or open as a snapshot
// that can run the program's queries without crashing. Query errors are ignored because only
// surviving the query matters.
TEST_F(KaynakDbTest, DamagedFilesGiveAnErrorOrASnapshotNeverACrash)
{
    JetDatabase small = kaynakVeritabani(400);
    const QString goodPath = yol("hasar/iyi.mdb");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(goodPath).path()));
    ASSERT_TRUE(writeJet4(goodPath, small));
    const QByteArray good = dosyaOku(goodPath);
    ASSERT_GT(good.size(), 8 * 4096);
    const qsizetype pages = good.size() / 4096;

    std::vector<std::pair<std::string, QByteArray>> damaged;
    // Cuts at points inside the header, the first pages, the middle and the last byte.
    for (const qsizetype at :
        { qsizetype(1), qsizetype(0x14), qsizetype(200), qsizetype(4096), qsizetype(2 * 4096 + 17),
            qsizetype(3 * 4096), good.size() / 2, good.size() - 4096, good.size() - 1 })
        damaged.emplace_back("truncated at " + std::to_string(at), good.left(at));
    for (quint32 seed = 1; seed <= 60; ++seed) {
        QRandomGenerator generator(seed);
        QByteArray bytes = good;
        // Each seed flips 1 to 12 bits. bounded(4) is nonzero three times in four, which keeps
        // most flips in the first 8 pages.
        const int flips = 1 + int(generator.bounded(12));
        for (int f = 0; f < flips; ++f) {
            // Most flips land in the header, the catalogue and the table definitions.
            const qsizetype limit = generator.bounded(4) ? 8 * 4096 : bytes.size();
            bytes[generator.bounded(limit)] ^= char(1 << generator.bounded(8));
        }
        damaged.emplace_back("bits flipped, seed " + std::to_string(seed), bytes);
    }
    // Zeroes every one of the first 8 pages, then every third page, to keep the run short.
    for (qsizetype p = 0; p < pages; p += (p < 8 ? 1 : 3)) {
        QByteArray bytes = good;
        bytes.replace(p * 4096, 4096, QByteArray(4096, 0));
        damaged.emplace_back("page " + std::to_string(p) + " zeroed", bytes);
    }
    damaged.emplace_back("empty usage map", bosKullanimHaritasi(good));

    int opened = 0;
    int refused = 0;
    const QString path = yol("hasar/bozuk.mdb");
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        const auto &[name, bytes] = damaged[i];
        SCOPED_TRACE(name);
        ASSERT_TRUE(dosyaYaz(path, bytes));
        // Every file in process, so that the sanitizers watch our copying code; every fourth
        // through the reader program as well.
        for (const bool separate : { false, true }) {
            // The reader program runs for every fourth copy and for the empty usage map, since
            // starting a process for each copy would be slow.
            if (separate && i % 4 != 0 && name != "empty usage map")
                continue;
            kaynakOnbelleginiBosalt();
            KaynakAcmaAyari ayar;
            ayar.ayriSurec = separate;
            QString error;
            const KaynakDbPtr db = Kaynak_Db_Ac(path, ayar, &error);
            if (!db) {
                ++refused;
                EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(path) + s(" açılamadı: ")))
                    << error.toStdString();
                EXPECT_FALSE(error.contains(s("okuyucu program durdu"))) << error.toStdString();
                continue;
            }
            ++opened;
            // Whatever came through answers the program's queries.
            QString queryError;
            for (const char *sql : { "SELECT * FROM OgrenciBilgisi ORDER BY Ogr_Numarasi",
                     "SELECT * FROM Parametrik_giris ORDER BY Ta_Tanim_Grup, Ta_Tanim_Kod",
                     "SELECT * FROM SabitBilgiler", "SELECT * FROM isletme_Bilgisi" }) {
                db->sorgu(
                    s(sql), {},
                    [](const KaynakSatir &row) {
                        for (int c = 0; c < row.kolonSayisi(); ++c)
                            (void)kaynakMetni(row.deger(c));
                    },
                    &queryError);
            }
        }
    }
    // Both outcomes occur; the empty usage map among the refused.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
    // The last copy is the empty usage map. With default settings it must be refused with the
    // message naming OgrenciBilgisi.
    ASSERT_TRUE(dosyaYaz(path, damaged.back().second));
    kaynakOnbelleginiBosalt();
    QString error;
    EXPECT_FALSE(Kaynak_Db_Ac(path, &error));
    EXPECT_TRUE(error.contains(s("OgrenciBilgisi tablosu okunamadı"))) << error.toStdString();
}

// On Unix, shell scripts stand in for the reader program. One is killed by a signal, one exits
// with 1, one prints garbage, one exits without output and one sleeps past a 300 ms limit. Each
// must give "açılamadı" and the matching reason.
TEST_F(KaynakDbTest, AReaderThatDiesOrHangsCostsOnlyAnError)
{
#ifdef Q_OS_UNIX
    struct Durum {
        const char *script;
        int timeoutMs;
        const char *reason;
    };
    const Durum durumlar[] = {
        { "#!/bin/sh\nkill -SEGV $$\n", 30000, "okuyucu program durdu" },
        { "#!/bin/sh\nexit 1\n", 30000, "okuyucu program durdu" },
        { "#!/bin/sh\nprintf 'not a database'\nexit 0\n", 30000, "kullanılamadı" },
        { "#!/bin/sh\nexit 0\n", 30000, "bir kopya vermedi" },
        { "#!/bin/sh\nexec sleep 60\n", 300, "saniyede okunamadı" },
    };
    int n = 0;
    for (const Durum &durum : durumlar) {
        SCOPED_TRACE(durum.script);
        const QString script = yol("okuyucu") + QString::number(++n);
        ASSERT_TRUE(dosyaYaz(script, durum.script));
        ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Points the open at the script; the cache is cleared so the next open really starts it.
        kaynakOkuyucuYoluKur(script);
        kaynakOnbelleginiBosalt();
        KaynakAcmaAyari ayar;
        ayar.zamanAsimiMs = durum.timeoutMs;
        QString error;
        EXPECT_FALSE(Kaynak_Db_Ac(ogrenciYolu(), ayar, &error));
        EXPECT_TRUE(error.contains(s("açılamadı"))) << error.toStdString();
        EXPECT_TRUE(error.contains(s(durum.reason))) << error.toStdString();
    }
    // A reader that cannot even start: the file is read in this process instead.
    kaynakOkuyucuYoluKur(yol("yok/belgebas-mdbread"));
    EXPECT_TRUE(ac(ogrenciYolu()));
    kaynakOkuyucuYoluKur(QString());
    EXPECT_TRUE(ac(ogrenciYolu()));
#endif
}

// Null becomes empty and dates become dd.MM.yyyy. A midnight date-time shows only the date, any
// other time is added, and text keeps its spaces.
TEST(KaynakMetni, ValuesShowAsJetShowsThem)
{
    const std::pair<QVariant, QString> durumlar[] = {
        { QVariant(), QString() },
        { QVariant(QDate(2004, 7, 5)), s("05.07.2004") },
        { QVariant(QDateTime(QDate(2004, 7, 5), QTime(0, 0))), s("05.07.2004") },
        { QVariant(QDateTime(QDate(2006, 3, 1), QTime(10, 30, 15))), s("01.03.2006 10:30:15") },
        { QVariant(42), s("42") },
        { QVariant(s(" 9002 ")), s(" 9002 ") },
    };
    for (const auto &[value, text] : durumlar)
        EXPECT_EQ(kaynakMetni(value), text) << tarif(value);
}

// Day, month and year with dot, slash or dash, single digits allowed and outer spaces trimmed. An
// impossible day, such as the 29th of February in a year that is not a leap year, or a year-first
// text gives an invalid date.
TEST(KaynakTarihi, DayMonthYearWithAnyOfTheThreeSeparators)
{
    const std::pair<const char *, QDate> durumlar[] = {
        { "05.07.2004", QDate(2004, 7, 5) },
        { "05/07/2004", QDate(2004, 7, 5) },
        { "5-7-2004", QDate(2004, 7, 5) },
        { " 29.02.2004 ", QDate(2004, 2, 29) },
        { "29.02.2005", QDate() },
        { "2004-07-05", QDate() },
        { "", QDate() },
    };
    for (const auto &[text, date] : durumlar)
        EXPECT_EQ(kaynakTarihi(s(text)), date) << text;
}

// The whole part counts days from day zero and the fraction is the time of day, so 0.4375 of a day
// is 10:30. A negative value such as -1.25 gives the day before day zero at 06:00, because the
// fraction is taken as a positive time. Whole days show no time, 0.999999999 rounds up to the next
// day, and out-of-range values or NaN give empty text.
TEST(JetTarihi, DaysSince1899AsIsoText)
{
    const std::pair<double, const char *> durumlar[] = {
        { 0.0, "1899-12-30" },
        { 45306.4375, "2024-01-15 10:30:00" },
        { 38173.0, "2004-07-05" },
        { -1.25, "1899-12-29 06:00:00" },
        { 2958465.0, "9999-12-31" },
        { 0.999999999, "1899-12-31" },
        { 1e12, "" },
        { std::nan(""), "" },
    };
    for (const auto &[days, text] : durumlar)
        EXPECT_EQ(jetTarihMetni(days), s(text)) << days;
}

// tr_tarih writes stored dates as day.month.year, adding the time when there is one. Ordering by
// the stored value DESC gives newest first, down to the day-zero date of the " 9002 " row. Text
// and numbers pass through unchanged as text, and NULL stays NULL.
TEST_F(KaynakDbTest, TrTarihShowsIsoDatesAsDayMonthYear)
{
    const KaynakDbPtr db = ac(ogrenciYolu());
    ASSERT_TRUE(db);
    EXPECT_EQ(
        sutun(*db, s("SELECT tr_tarih(Ogr_Gittigi_Belge_Tarihi) FROM OgrenciBilgisi WHERE Ogr_Soyadi = ?"),
            { s("O'Neil") }),
        QStringList { s("01.03.2006 10:30:15") });
    EXPECT_EQ(sutun(*db,
                  s("SELECT tr_tarih(Ogr_Gittigi_Belge_Tarihi) AS tarih FROM OgrenciBilgisi"
                    " WHERE Ogr_Gittigi_Belge_Tarihi IS NOT NULL GROUP BY Ogr_Gittigi_Belge_Tarihi"
                    " ORDER BY Ogr_Gittigi_Belge_Tarihi DESC")),
        (QStringList {
            s("01.03.2006 10:30:15"), s("14.01.2005"), s("05.07.2004"), s("30.06.2003"), s("30.12.1899") }));
    EXPECT_EQ(sutun(*db, s("SELECT tr_tarih(?)"), { s("abc") }), QStringList { s("abc") });
    EXPECT_EQ(sutun(*db, s("SELECT tr_tarih(?)"), { 5 }), QStringList { s("5") });
    EXPECT_EQ(sutun(*db, s("SELECT tr_tarih(NULL) IS NULL")), QStringList { s("1") });
}

// The default is used with no folder, with no kaynak.ini, when the section is something other than
// kaynak, and when SIFRE is empty. The section and key match in any case, and spaces around the
// value and the equals sign are trimmed.
TEST(KaynakSifresi, DefaultUnlessTheDataFolderSaysOtherwise)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(kaynakSifresi(QString()), s("QWPLZKRHTVBNCX"));
    EXPECT_EQ(kaynakSifresi(dir.path()), s("QWPLZKRHTVBNCX"));
    ASSERT_TRUE(dosyaYaz(dir.filePath(s("kaynak.ini")), "[Baska]\r\nSIFRE=YOK\r\n"));
    EXPECT_EQ(kaynakSifresi(dir.path()), s("QWPLZKRHTVBNCX"));
    ASSERT_TRUE(dosyaYaz(dir.filePath(s("kaynak.ini")), "[kaynak]\r\nsifre =  Gizli1 \r\n"));
    EXPECT_EQ(kaynakSifresi(dir.path()), s("Gizli1"));
    ASSERT_TRUE(dosyaYaz(dir.filePath(s("kaynak.ini")), "[KAYNAK]\r\nSIFRE=\r\n"));
    EXPECT_EQ(kaynakSifresi(dir.path()), s("QWPLZKRHTVBNCX"));
}
