/*
 * Tests the init and layout commands on a temporary data folder. init creates DIPLOMA2.sqlite and
 * upgrades it on a rerun. layout show prints the chosen form's layout as JSON, either as printing
 * loads it or, with --editor, as the editor does. layout defaults stores the default layout for a
 * single form. Failure cases are covered too: bad arguments exit with 2 and a message, a damaged
 * database is reported and its bytes stay unchanged, and a data folder that is a file fails with
 * exit 1.
 */
#include "support/cli_runner.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using belgebas::test::cliCalistir;

namespace {

// Parses command output as a JSON object. A parse error fails the test and shows the first 200
// characters.
QJsonObject jsonOku(const QString &metin)
{
    QJsonParseError e;
    const auto doc = QJsonDocument::fromJson(metin.toUtf8(), &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << metin.left(200).toStdString();
    return doc.object();
}

// SHA-256 of a file's contents, or an empty array when the file cannot be opened; it proves that a
// file was not rewritten.
QByteArray ozet(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class LayoutCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QStringList veri() const { return {QStringLiteral("--data-dir"), dir.path()}; }
    belgebas::test::CliSonucu calistir(const QStringList &args) { return cliCalistir(veri() + args); }
};

} // namespace

TEST_F(LayoutCli, InitCreatesThenUpgrades)
{
    // The first init creates the database file; the second finds it and only upgrades it.
    auto s = calistir({QStringLiteral("init")});
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("oluşturuldu")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("DIPLOMA2.sqlite"))));
    s = calistir({QStringLiteral("init")});
    ASSERT_EQ(s.kod, 0);
    EXPECT_TRUE(s.out.contains(QStringLiteral("güncellendi")));
}

TEST_F(LayoutCli, PrintingLoadShowsStoredRowsAndEditorShowsDefaults)
{
    ASSERT_EQ(calistir({QStringLiteral("init")}).kod, 0);
    // Without --form, show uses form 1, which a fresh init leaves as the selected form, described
    // as Form 1.
    auto s = calistir({QStringLiteral("layout"), QStringLiteral("show"), QStringLiteral("--json")});
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    QJsonObject o = jsonOku(s.out);
    EXPECT_EQ(o[u"form"].toInt(), 1);
    EXPECT_EQ(o[u"code"].toString(), QStringLiteral("L"));
    EXPECT_EQ(o[u"description"].toString(), QStringLiteral("Form 1"));
    const QJsonObject page = o[u"page"].toObject();
    // Fresh page settings: 297 by 210, top offset -9, orientation text 1.
    EXPECT_EQ(page[u"Form_Yukseklik"].toInt(), 297);
    EXPECT_EQ(page[u"Form_Genislik"].toInt(), 210);
    EXPECT_EQ(page[u"Form_Ustten"].toInt(), -9);
    EXPECT_EQ(page[u"Form_SayfaBoyu"].toInt(), 9);
    EXPECT_EQ(page[u"Form_Yazim_Yonu"].toString(), QStringLiteral("1"));
    QJsonArray rows = o[u"rows"].toArray();
    ASSERT_EQ(rows.size(), 49);
    // Printing windows show the 39 stored rows; rows 40..49 keep the empty initial content.
    EXPECT_EQ(rows[0].toObject()[u"Diploma_Soldan_Bosluk"].toString(), QStringLiteral("70"));
    // Rows 25 and 26 both hold the dash placeholder text.
    EXPECT_EQ(rows[24].toObject()[u"Diploma_Sabit_Deger"].toString(), QStringLiteral("-----"));
    EXPECT_EQ(rows[48].toObject()[u"Diploma_Var_Yok"].toString(), QString());
    EXPECT_EQ(rows[25].toObject()[u"Diploma_Sabit_Deger"].toString(), QStringLiteral("-----"));

    // --editor loads the layout as the editor would, with captions, instead of as printing does.
    s = calistir({QStringLiteral("layout"), QStringLiteral("show"), QStringLiteral("--editor"), QStringLiteral("--json")});
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    rows = jsonOku(s.out)[u"rows"].toArray();
    ASSERT_EQ(rows.size(), 49);
    // 39 stored rows are an incomplete layout: the editor shows the default one.
    EXPECT_EQ(rows[0].toObject()[u"Diploma_Soldan_Bosluk"].toString(), QStringLiteral("67"));
    // The editor's caption reads Ünvanı, while the printing load in the defaults test gives the
    // catalogue's Unvanı.
    EXPECT_EQ(rows[36].toObject()[u"caption"].toString(), QStringLiteral("Oda Başkan Ünvanı"));
    EXPECT_EQ(rows[48].toObject()[u"caption"].toString(), QStringLiteral("Sabit Yazılabilecek Bilgi 10 (*)"));
    EXPECT_EQ(rows[48].toObject()[u"Diploma_Font_Boyu"].toString(), QStringLiteral("30"));
}

TEST_F(LayoutCli, DefaultsAreSavedForOneFormOnly)
{
    ASSERT_EQ(calistir({QStringLiteral("init")}).kod, 0);
    // Stores defaults for form 3 only; form 2, read afterwards, must keep its empty last row.
    auto s = calistir({QStringLiteral("layout"), QStringLiteral("defaults"), QStringLiteral("--form"), QStringLiteral("3")});
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    s = calistir({QStringLiteral("layout"), QStringLiteral("show"), QStringLiteral("--form"), QStringLiteral("3"), QStringLiteral("--json")});
    ASSERT_EQ(s.kod, 0);
    QJsonArray rows = jsonOku(s.out)[u"rows"].toArray();
    ASSERT_EQ(rows.size(), 49);
    // The stored defaults turn row 49 on, with width 280.
    EXPECT_EQ(rows[48].toObject()[u"Diploma_Var_Yok"].toString(), QStringLiteral("1"));
    EXPECT_EQ(rows[48].toObject()[u"Diploma_Genislik"].toString(), QStringLiteral("280"));
    // Captions are not stored: a printing load shows the catalogue's.
    EXPECT_EQ(rows[36].toObject()[u"caption"].toString(), QStringLiteral("Oda Başkan Unvanı"));
    s = calistir({QStringLiteral("layout"), QStringLiteral("show"), QStringLiteral("--form"), QStringLiteral("2"), QStringLiteral("--json")});
    rows = jsonOku(s.out)[u"rows"].toArray();
    EXPECT_EQ(rows[48].toObject()[u"Diploma_Var_Yok"].toString(), QString());
}

TEST_F(LayoutCli, BadInputGivesClearErrors)
{
    // Every case expects exit 2 and some text on stderr: form number 21, --form without a value,
    // defaults without --form, an unknown option and an unknown command.
    struct Case {
        QStringList args;
        int kod;
    } cases[] = {
        {{QStringLiteral("layout"), QStringLiteral("show"), QStringLiteral("--form"), QStringLiteral("21")}, 2},
        {{QStringLiteral("layout"), QStringLiteral("show"), QStringLiteral("--form")}, 2},
        {{QStringLiteral("layout"), QStringLiteral("defaults")}, 2},
        {{QStringLiteral("layout"), QStringLiteral("show"), QStringLiteral("--bogus")}, 2},
        {{QStringLiteral("nosuch")}, 2},
    };
    for (const auto &c : cases) {
        const auto s = calistir(c.args);
        EXPECT_EQ(s.kod, c.kod) << c.args.join(u' ').toStdString();
        EXPECT_FALSE(s.err.trimmed().isEmpty()) << c.args.join(u' ').toStdString();
    }
}

TEST_F(LayoutCli, DamagedDatabaseIsReportedAndLeftAlone)
{
    const QString db = dir.filePath(QStringLiteral("DIPLOMA2.sqlite"));
    {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Plain text where the database should be.
        f.write("this is not a database at all, but a school's precious file\n");
    }
    // Hash taken first. Both init and layout show must fail and leave the file byte for byte as it
    // was.
    const QByteArray once = ozet(db);
    for (const QStringList &args : {QStringList{QStringLiteral("init")},
             QStringList{QStringLiteral("layout"), QStringLiteral("show")}}) {
        const auto s = calistir(args);
        EXPECT_NE(s.kod, 0);
        EXPECT_FALSE(s.err.trimmed().isEmpty());
        EXPECT_EQ(ozet(db), once);
    }
}

TEST(LayoutCliFolder, DataFolderThatIsAFile)
{
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("dosya"));
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The data folder path names an existing empty file; init must fail with 1 and a message.
    const auto s = cliCalistir({QStringLiteral("--data-dir"), dosya, QStringLiteral("init")});
    EXPECT_EQ(s.kod, 1);
    EXPECT_FALSE(s.err.trimmed().isEmpty());
}
