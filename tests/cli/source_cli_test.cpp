/*
 * Tests the commands that read and change a demo school's data source. These are dates and
 * mark-date for the document date, select-form and forms for the form list, student and students
 * for records and the picker, and periods, trades and list for the bulk window. SetUp builds a
 * fresh demo school for each test, so tests may rename files and edit the INI files. calistir adds
 * --data-dir, json adds --json and parses stdout, and isaretliTarih finds the marked entry in the
 * dates list. The last tests check that a failed store changes none of BelgeTarihi.ini, sat.ini
 * and the forms, and that an empty date list names its cause.
 */
#include "support/cli_runner.h"
#include "support/settings_files.h"

#include "store/layout_database.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using belgebas::test::cliCalistir;

namespace {

class SourceCli : public ::testing::Test {
protected:
    // Constructed with the fixture, before SetUp; it holds the school under okul and is removed
    // after each test.
    QTemporaryDir dir;
    QString veri() const { return dir.filePath(QStringLiteral("okul")); }
    void SetUp() override
    {
        // Only the demo command runs here; no layout defaults are written for these tests.
        const auto s = calistir({QStringLiteral("demo")});
        ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    }
    belgebas::test::CliSonucu calistir(const QStringList &args)
    {
        return cliCalistir(QStringList{QStringLiteral("--data-dir"), veri()} + args);
    }
    // Uses EXPECT rather than ASSERT, so a failing command still returns a document. Empty or
    // invalid stdout makes fromJson give a null document, whose array() and object() are empty.
    QJsonDocument json(const QStringList &args)
    {
        const auto s = calistir(args + QStringList{QStringLiteral("--json")});
        EXPECT_EQ(s.kod, 0) << args.join(u' ').toStdString() << ": " << s.err.toStdString();
        return QJsonDocument::fromJson(s.out.toUtf8());
    }
    // Returns the date of the first entry whose marked flag is true, or an empty string when none
    // is marked.
    QString isaretliTarih()
    {
        for (const QJsonValue &v : json({QStringLiteral("dates")}).array())
            if (v[u"marked"].toBool())
                return v[u"date"].toString();
        return QString();
    }
};

// Keys of the first element only, which QJsonObject gives in sorted order; an empty array gives an
// empty list.
QStringList anahtarlar(const QJsonArray &dizi)
{
    return dizi.isEmpty() ? QStringList() : dizi.first().toObject().keys();
}

} // namespace

TEST_F(SourceCli, DatesAreListedNewestFirstAndMarkingIsStored)
{
    const QJsonArray tarihler = json({QStringLiteral("dates")}).array();
    ASSERT_GE(tarihler.size(), 3);
    // The newest date comes first, so 13.06.2025 is listed before 20.01.2025, and the demo starts
    // with 13.06.2025 marked.
    EXPECT_EQ(tarihler[0][u"date"].toString(), QStringLiteral("13.06.2025"));
    EXPECT_EQ(tarihler[1][u"date"].toString(), QStringLiteral("20.01.2025"));
    EXPECT_EQ(isaretliTarih(), QStringLiteral("13.06.2025"));

    auto s = calistir({QStringLiteral("mark-date"), QStringLiteral("20.01.2025")});
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    EXPECT_EQ(isaretliTarih(), QStringLiteral("20.01.2025"));
    // Marking stores the date in BelgeTarihi.ini as a TARIHI line that ends in CRLF.
    QFile ini(veri() + QStringLiteral("/BelgeTarihi.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("TARIHI=20.01.2025\r\n"));
    ini.close();

    // An unknown date exits 1, and stderr lists the known dates, which include 15.06.2024.
    s = calistir({QStringLiteral("mark-date"), QStringLiteral("01.01.1999")});
    EXPECT_EQ(s.kod, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("15.06.2024"))) << s.err.toStdString();

    // --none removes BelgeTarihi.ini rather than writing an empty entry. It still exits 0, and
    // stderr says that no date is selected.
    s = calistir({QStringLiteral("mark-date"), QStringLiteral("--none")});
    ASSERT_EQ(s.kod, 0);
    EXPECT_TRUE(s.err.contains(QStringLiteral("Seçili bir belge tarihi bulunamadı.")));
    EXPECT_FALSE(QFile::exists(veri() + QStringLiteral("/BelgeTarihi.ini")));
    // With no valid stored date the newest one is marked again when the window opens.
    EXPECT_EQ(isaretliTarih(), QStringLiteral("13.06.2025"));
}

TEST_F(SourceCli, SelectFormMovesTheSelection)
{
    const QString sabit = veri() + QStringLiteral("/demo/Sabit.mdb");
    const QString ogrenci = veri() + QStringLiteral("/demo/Data/Kalfa.mdb");
    auto s = calistir({QStringLiteral("select-form"), QStringLiteral("4"), QStringLiteral("--constants"), sabit,
        QStringLiteral("--students"), ogrenci});
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    const QJsonArray formlar = json({QStringLiteral("forms")}).array();
    // There are 20 form rows, and column S holds "1" only on the selected one: index 3, for form
    // 4.
    ASSERT_EQ(formlar.size(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(formlar[i][u"S"].toString(), i == 3 ? QStringLiteral("1") : QStringLiteral("0")) << i;
    // The path columns are keyed by their heading text, so these long strings are column names.
    EXPECT_TRUE(formlar[3][u"Sabit.mdb dosyasını seçin"].toString().endsWith(QStringLiteral("Sabit.mdb")));
    // Form 1 keeps its paths when the selection moves away from it.
    EXPECT_FALSE(formlar[0][u"Kalfa.mdb, Usta.mdb veya Ustaogr.mdb Dosyasını seçin"].toString().isEmpty());
    QFile sat(veri() + QStringLiteral("/sat.ini"));
    ASSERT_TRUE(sat.open(QIODevice::ReadOnly));
    // sat.ini holds the selected form number between spaces and ends with CRLF, so form 4 gives "
    // 4 \r\n".
    EXPECT_EQ(sat.readAll(), QByteArray(" 4 \r\n"));

    // Form 21 lies past the 20 rows, and a missing student file is refused; both must fail with a
    // message.
    for (const QStringList &args : {QStringList{QStringLiteral("select-form"), QStringLiteral("21")},
             QStringList{QStringLiteral("select-form"), QStringLiteral("2"), QStringLiteral("--students"), QStringLiteral("/yok/Kalfa.mdb")}}) {
        s = calistir(args);
        EXPECT_NE(s.kod, 0) << args.join(u' ').toStdString();
        EXPECT_FALSE(s.err.isEmpty());
    }
}

TEST_F(SourceCli, StudentShowsTheDataBoxes)
{
    QJsonObject o = json({QStringLiteral("student"), QStringLiteral("8")}).object();
    // 26 keys in all: Txt_Lorak_0 to Txt_Lorak_24, which is 25, plus gender.
    ASSERT_EQ(o.size(), 26);
    for (int i = 0; i <= 24; ++i)
        EXPECT_TRUE(o.contains(QStringLiteral("Txt_Lorak_%1").arg(i))) << i;
    EXPECT_EQ(o[u"Txt_Lorak_0"].toString(), QStringLiteral("8"));
    EXPECT_EQ(o[u"Txt_Lorak_2"].toString(), QStringLiteral("DENİZ"));
    EXPECT_EQ(o[u"Txt_Lorak_3"].toString(), QStringLiteral("D'SOUZA"));
    EXPECT_EQ(o[u"Txt_Lorak_10"].toString(), QStringLiteral("Çankaya Mesleki Eğitim Merkezi"));
    EXPECT_TRUE(o[u"gender"].toString() == u"K" || o[u"gender"].toString() == u"E");
    // --lower-names changes only the first name's case, from DENİZ to Deniz; the surname keeps its
    // capitals.
    o = json({QStringLiteral("student"), QStringLiteral("8"), QStringLiteral("--lower-names")}).object();
    EXPECT_EQ(o[u"Txt_Lorak_2"].toString(), QStringLiteral("Deniz"));
    EXPECT_EQ(o[u"Txt_Lorak_3"].toString(), QStringLiteral("D'SOUZA"));

    // The number is matched as given, so " 8" finds no one.
    const auto s = calistir({QStringLiteral("student"), QStringLiteral(" 8")});
    EXPECT_EQ(s.kod, 1) << "a number typed with a leading blank finds nobody";
}

TEST_F(SourceCli, PickerListComparesNumbersAsText)
{
    QJsonArray liste = json({QStringLiteral("students")}).array();
    ASSERT_GT(liste.size(), 10);
    // Keys are compared in QJsonObject's sorted order, not in the column order of the picker.
    EXPECT_EQ(anahtarlar(liste),
        (QStringList{QStringLiteral("Ad"), QStringLiteral("M / E"), QStringLiteral("Meslek Kodu"), QStringLiteral("Numara"),
            QStringLiteral("Seviye"), QStringLiteral("Soyad")}));
    for (const QJsonValue &v : liste)
        EXPECT_EQ(v[u"Seviye"].toString(), QStringLiteral("MEZUN"));
    // "5" sorts after "10" as text, so the range is empty.
    EXPECT_TRUE(json({QStringLiteral("students"), QStringLiteral("--from"), QStringLiteral("5"), QStringLiteral("--to"), QStringLiteral("10")})
                    .array()
                    .isEmpty());
    // --from alone sets a lower bound that is compared as text. Each Numara must be at least "90"
    // as a string, so "100" would fall outside it.
    liste = json({QStringLiteral("students"), QStringLiteral("--from"), QStringLiteral("90")}).array();
    for (const QJsonValue &v : liste)
        EXPECT_GE(v[u"Numara"].toString(), QStringLiteral("90"));
    // An unknown --order value is an argument error, with exit 2.
    EXPECT_EQ(calistir({QStringLiteral("students"), QStringLiteral("--order"), QStringLiteral("age")}).kod, 2);
}

TEST_F(SourceCli, BulkWindowLists)
{
    const QJsonArray donemler = json({QStringLiteral("periods")}).array();
    // periods begins with an empty entry, and MEZUN is among the named ones.
    ASSERT_GE(donemler.size(), 2);
    EXPECT_EQ(donemler[0].toString(), QString());
    EXPECT_TRUE(donemler.contains(QStringLiteral("MEZUN")));

    const QJsonArray meslekler = json({QStringLiteral("trades")}).array();
    ASSERT_FALSE(meslekler.isEmpty());
    EXPECT_EQ(anahtarlar(meslekler), (QStringList{QStringLiteral("ID"), QStringLiteral("Meslek"), QStringLiteral("Meslek Kodu")}));

    const QJsonArray mezun = json({QStringLiteral("list"), QStringLiteral("--trade"), QStringLiteral("2701")}).array();
    // An empty --period is passed as its own argument and must give at least as many rows as the
    // list without --period.
    const QJsonArray hepsi = json({QStringLiteral("list"), QStringLiteral("--trade"), QStringLiteral("2701"), QStringLiteral("--period"), QString()}).array();
    ASSERT_FALSE(mezun.isEmpty());
    EXPECT_GE(hepsi.size(), mezun.size());
    EXPECT_EQ(anahtarlar(mezun),
        (QStringList{QStringLiteral("Adı"), QStringLiteral("Belge No"), QStringLiteral("Meslek"), QStringLiteral("Numara"),
            QStringLiteral("Soyadı"), QStringLiteral("TC Kimlik No")}));
    // Rows come in ascending Belge No order, compared as text.
    for (int i = 1; i < mezun.size(); ++i)
        EXPECT_LE(mezun[i - 1][u"Belge No"].toString(), mezun[i][u"Belge No"].toString());
    // Trade code 0000 matches nothing, and the command exits 1.
    const auto s = calistir({QStringLiteral("list"), QStringLiteral("--trade"), QStringLiteral("0000")});
    EXPECT_EQ(s.kod, 1);
}

TEST_F(SourceCli, AnUnknownDateListsTheKnownOnesWithoutAnEmptyItem)
{
    const auto s = calistir({QStringLiteral("mark-date"), QStringLiteral("01.01.1999")});
    EXPECT_EQ(s.kod, 1);
    const QString onEk = QStringLiteral("Belge tarihleri: ");
    // Takes the text after the "Belge tarihleri: " prefix and splits it on ", ". "13.06.2025,
    // 20.01.2025, 15.06.2024" gives three items, and any stray separator would add an empty item
    // and break the equality.
    const qsizetype bas = s.err.indexOf(onEk);
    ASSERT_GE(bas, 0) << s.err.toStdString();
    const QStringList tarihler = s.err.mid(bas + onEk.size()).trimmed().split(QStringLiteral(", "));
    EXPECT_EQ(tarihler, (QStringList{QStringLiteral("13.06.2025"), QStringLiteral("20.01.2025"), QStringLiteral("15.06.2024")}))
        << s.err.toStdString();
    // An empty date argument is an argument error with exit 2, unlike an unknown date, which gives
    // 1.
    EXPECT_EQ(calistir({QStringLiteral("mark-date"), QString()}).kod, 2);
}

// mark-date and select-form store BelgeTarihi.ini, sat.ini and the form types together: when
// one of them cannot be stored, none is changed and the command fails.
TEST_F(SourceCli, AStoreThatFailsChangesNothing)
{
    const QString tarihYolu = veri() + QStringLiteral("/BelgeTarihi.ini");
    const QString satYolu = veri() + QStringLiteral("/sat.ini");
    // Each obstacle makes one store fail. BelgeTarihi.ini can be replaced by a folder or a
    // dangling link, or grown past 17 MiB. sat.ini can be replaced by a folder. Or another
    // connection can hold a write transaction on the layout database.
    enum class Engel { TarihKlasor, TarihKopukBag, TarihBuyuk, SatIniKlasor, VeritabaniKilitli };
    struct Case {
        const char *ad;
        Engel engel;
    } cases[] = {
        {"BelgeTarihi.ini is a folder", Engel::TarihKlasor},
        {"BelgeTarihi.ini is a dangling link", Engel::TarihKopukBag},
        {"BelgeTarihi.ini is too large", Engel::TarihBuyuk},
        {"sat.ini is a folder", Engel::SatIniKlasor},
        {"another program holds the layout database's write lock", Engel::VeritabaniKilitli},
    };
    // The original bytes and the forms JSON are read once, before any case. They serve both for
    // the comparisons and for restoring the files after each case.
    const QByteArray tarihAsil = belgebas::test::dosyaBaytlari(tarihYolu);
    const QByteArray satAsil = belgebas::test::dosyaBaytlari(satYolu);
    ASSERT_TRUE(tarihAsil.contains("TARIHI=13.06.2025"));
    const QString formlarOnce = calistir({QStringLiteral("forms"), QStringLiteral("--json")}).out;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ad);
        // Declared before the switch so the transaction lasts through the commands below. Only the
        // VeritabaniKilitli case opens the layout database and begins a transaction.
        belgebas::SqliteDatabase baska;
        belgebas::SqliteTransaction kilit(baska);
        switch (c.engel) {
        case Engel::TarihKlasor:
            ASSERT_TRUE(QFile::remove(tarihYolu));
            ASSERT_TRUE(QDir().mkdir(tarihYolu));
            break;
        case Engel::TarihKopukBag:
            ASSERT_TRUE(QFile::remove(tarihYolu));
            ASSERT_TRUE(QFile::link(veri() + QStringLiteral("/yok/BelgeTarihi.ini"), tarihYolu));
            break;
        case Engel::TarihBuyuk:
            ASSERT_TRUE(belgebas::test::dosyaYaz(tarihYolu, tarihAsil + QByteArray(17 * 1024 * 1024, ';')));
            break;
        case Engel::SatIniKlasor:
            ASSERT_TRUE(QFile::remove(satYolu));
            ASSERT_TRUE(QDir().mkdir(satYolu));
            break;
        case Engel::VeritabaniKilitli:
            ASSERT_TRUE(baska.open(belgebas::layoutDatabasePath(veri())));
            ASSERT_TRUE(kilit.begin());
            break;
        }
        // Read after the obstacle is in place, so each command must leave the obstructed state
        // exactly as it was; for example, the oversized file must stay unchanged.
        const QByteArray tarihOnce = belgebas::test::dosyaBaytlari(tarihYolu);
        const QByteArray satOnce = belgebas::test::dosyaBaytlari(satYolu);

        // All three storing commands are tried against each obstacle. Each must exit 1 with a
        // message, print neither işaretlendi nor seçildi on stdout, and leave both files byte for
        // byte as before.
        for (const QStringList &args : {QStringList{QStringLiteral("mark-date"), QStringLiteral("20.01.2025")},
                 QStringList{QStringLiteral("mark-date"), QStringLiteral("--none")},
                 QStringList{QStringLiteral("select-form"), QStringLiteral("4"), QStringLiteral("--students"),
                     veri() + QStringLiteral("/demo/Data/Kalfa.mdb")}}) {
            const auto s = calistir(args);
            EXPECT_EQ(s.kod, 1) << args.join(u' ').toStdString() << ": " << s.out.toStdString();
            EXPECT_FALSE(s.err.trimmed().isEmpty()) << args.join(u' ').toStdString();
            EXPECT_FALSE(s.out.contains(QStringLiteral("işaretlendi"))) << args.join(u' ').toStdString();
            EXPECT_FALSE(s.out.contains(QStringLiteral("seçildi"))) << args.join(u' ').toStdString();
            EXPECT_EQ(belgebas::test::dosyaBaytlari(tarihYolu), tarihOnce) << args.join(u' ').toStdString();
            EXPECT_EQ(belgebas::test::dosyaBaytlari(satYolu), satOnce) << args.join(u' ').toStdString();
        }
        // The lock is released before forms is compared with its output from before all cases, so
        // no case may have changed the form types.
        kilit.rollback();
        baska.close();
        EXPECT_EQ(calistir({QStringLiteral("forms"), QStringLiteral("--json")}).out, formlarOnce);

        // Put back as the demo left it.
        QFile::remove(tarihYolu);
        // QFile::remove above takes away a file or a link, and removeRecursively takes away a
        // folder, whichever the case left. Both files are then rewritten from their original
        // bytes.
        QDir(tarihYolu).removeRecursively();
        QDir(satYolu).removeRecursively();
        ASSERT_TRUE(belgebas::test::dosyaYaz(tarihYolu, tarihAsil));
        ASSERT_TRUE(belgebas::test::dosyaYaz(satYolu, satAsil));
    }
}

TEST_F(SourceCli, AnEmptyDateListSaysWhy)
{
    // Form 2 has no student database.
    auto s = calistir({QStringLiteral("select-form"), QStringLiteral("2")});
    // With form 2 selected, dates fails with exit 1 and empty stdout, even with --json, and the
    // message names form 2.
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    for (const QStringList &args : {QStringList{QStringLiteral("dates")},
             QStringList{QStringLiteral("dates"), QStringLiteral("--json")}}) {
        s = calistir(args);
        EXPECT_EQ(s.kod, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
        EXPECT_TRUE(s.err.contains(QStringLiteral("Form 2 için bir öğrenci dosyası seçilmemiş."))) << s.err.toStdString();
    }
    s = calistir({QStringLiteral("mark-date"), QStringLiteral("13.06.2025")});
    EXPECT_EQ(s.kod, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("öğrenci dosyası seçilmemiş"))) << s.err.toStdString();

    // Form 1's student database turned into a folder.
    ASSERT_EQ(calistir({QStringLiteral("select-form"), QStringLiteral("1")}).kod, 0);
    const QString ogrenci = veri() + QStringLiteral("/demo/Data/Kalfa.mdb");
    // The real file is moved aside and a folder put in its place. dates must then say it is not a
    // file; after the folder is removed, say it was not found; and succeed again once the file is
    // back.
    ASSERT_TRUE(QFile::rename(ogrenci, ogrenci + QStringLiteral(".asil")));
    ASSERT_TRUE(QDir().mkdir(ogrenci));
    s = calistir({QStringLiteral("dates")});
    EXPECT_EQ(s.kod, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("bir dosya değil"))) << s.err.toStdString();
    ASSERT_TRUE(QDir().rmdir(ogrenci));
    s = calistir({QStringLiteral("dates")});
    EXPECT_EQ(s.kod, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("bulunamadı"))) << s.err.toStdString();
    ASSERT_TRUE(QFile::rename(ogrenci + QStringLiteral(".asil"), ogrenci));
    EXPECT_EQ(calistir({QStringLiteral("dates")}).kod, 0);
}
