/*
 * Drives the calibrate command of the command-line program, with a fresh temporary data folder for
 * each test. set merges per-printer corrections, show lists them as text or as JSON, and sheet
 * draws the calibration page into a PDF. Each test runs the program through cliCalistir and checks
 * its exit code and output streams. What ended up stored is read back with show --json, which also
 * proves that refused invocations change nothing.
 */
#include "support/cli_runner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using belgebas::test::cliCalistir;
using belgebas::test::programCalistir;

namespace {

// Shorthand that turns a UTF-8 literal into a QString, so the Turkish letters in arguments and
// expected messages come through intact.
QString s(const char *m)
{
    return QString::fromUtf8(m);
}

class CalibrateCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Every command gets --data-dir pointing at the fixture's temporary folder.
    QStringList veri() const { return { s("--data-dir"), dir.path() }; }
    belgebas::test::CliSonucu calistir(const QStringList &args) { return cliCalistir(veri() + args); }

    // Reads the stored corrections back as a JSON array. A non-zero exit is reported, and output
    // that does not parse gives an empty array.
    QJsonArray goster()
    {
        const auto g = calistir({ s("calibrate"), s("show"), s("--json") });
        EXPECT_EQ(g.kod, 0) << g.err.toStdString();
        return QJsonDocument::fromJson(g.out.toUtf8()).array();
    }
};

} // namespace

TEST_F(CalibrateCli, SetKeepsWhatIsNotGivenAndShowListsIt)
{
    auto r = calistir({ s("calibrate"), s("show") });
    ASSERT_EQ(r.kod, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(s("Kayıtlı yazıcı ayarı yok."))) << r.out.toStdString();

    // Both comma and dot decimals are accepted: 1,5 is read as 1.5. The test expects -2.04 to be
    // kept and shown as -2.0.
    r = calistir({ s("calibrate"), s("set"), s("--printer"), s("Oda 2 Lazer"), s("--dx"), s("1,5"), s("--dy"),
        s("-2.04"), s("--sx"), s("99") });
    ASSERT_EQ(r.kod, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(s("+1,5 mm, -2,0 mm"))) << r.out.toStdString();
    // A second set that gives only --rotate must keep dx, dy and sx from the first. sy was never
    // given and reads back as 100.
    r = calistir({ s("calibrate"), s("set"), s("--printer"), s("Oda 2 Lazer"), s("--rotate"), s("0.5") });
    ASSERT_EQ(r.kod, 0) << r.err.toStdString();

    QJsonArray dizi = goster();
    ASSERT_EQ(dizi.size(), 1);
    const QJsonObject o = dizi[0].toObject();
    EXPECT_EQ(o[s("yazici")].toString(), s("Oda 2 Lazer"));
    EXPECT_EQ(o[s("dx")].toDouble(), 1.5);
    EXPECT_EQ(o[s("dy")].toDouble(), -2.0);
    EXPECT_EQ(o[s("sx")].toDouble(), 99.0);
    EXPECT_EQ(o[s("sy")].toDouble(), 100.0);
    EXPECT_EQ(o[s("rotate")].toDouble(), 0.5);

    // The text listing uses comma decimals and a leading percent sign, with one decimal for the
    // offsets and two for the scale and the rotation.
    r = calistir({ s("calibrate"), s("show") });
    EXPECT_TRUE(
        r.out.contains(s("Oda 2 Lazer: kaydırma +1,5 mm, -2,0 mm; ölçek %99,00, %100,00; döndürme +0,50°")))
        << r.out.toStdString();

    // Back to nothing: the printer is no longer listed.
    r = calistir({ s("calibrate"), s("set"), s("--printer"), s("Oda 2 Lazer"), s("--dx"), s("0"), s("--dy"),
        s("0"), s("--sx"), s("100"), s("--rotate"), s("0") });
    // With sy still at 100 from before, every value of the correction is now neutral.
    ASSERT_EQ(r.kod, 0) << r.err.toStdString();
    EXPECT_TRUE(goster().isEmpty());
}

TEST_F(CalibrateCli, WrongValuesAreRefusedAndChangeNothing)
{
    // Seeds a stored dx of 2 for printer P, which every refused case below must leave as it is.
    ASSERT_EQ(calistir({ s("calibrate"), s("set"), s("--printer"), s("P"), s("--dx"), s("2") }).kod, 0);
    // Each case gives a name for SCOPED_TRACE, the arguments after calibrate, the exit code it
    // expects and a fragment of the error text. Only the missing printer expects 1; all the others
    // expect 2.
    struct Case {
        const char *ad;
        QStringList args;
        int kod;
        const char *mesaj;
    } const cases[] = {
        { "no printer", { s("set"), s("--dx"), s("1") }, 2, "--printer AD gerekli." },
        { "no value", { s("set"), s("--printer"), s("P") }, 2, "En az bir değer gerekli" },
        { "not a number", { s("set"), s("--printer"), s("P"), s("--sx"), s("yüz") }, 2,
            "--sx bir sayı olmalı" },
        { "scale out of range", { s("set"), s("--printer"), s("P"), s("--sy"), s("50") }, 2,
            "Ölçek %90 ile %110" },
        { "offset out of range", { s("set"), s("--printer"), s("P"), s("--dy"), s("80") }, 2,
            "Kaydırma en fazla" },
        { "unknown option", { s("set"), s("--printer"), s("P"), s("--dz"), s("1") }, 2, "--dz" },
        { "sheet without output", { s("sheet") }, 2, "--printer AD ya da --pdf DOSYA" },
        { "sheet with both outputs",
            { s("sheet"), s("--pdf"), dir.filePath(s("a.pdf")), s("--printer"), s("P") }, 2,
            "--printer AD ya da --pdf DOSYA" },
        { "sheet of no form type", { s("sheet"), s("--form"), s("99"), s("--pdf"), dir.filePath(s("a.pdf")) },
            2, "Form türü" },
        { "sheet to a missing printer", { s("sheet"), s("--printer"), s("Olmayan Yazıcı") }, 1,
            "\"Olmayan Yazıcı\" adlı yazıcı bulunamadı." },
        { "show with leftovers", { s("show"), s("--xml") }, 2, "--xml" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        // Puts calibrate in front of each case's arguments; calistir adds the data folder.
        const auto r = calistir(QStringList { s("calibrate") } + c.args);
        EXPECT_EQ(r.kod, c.kod) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(s(c.mesaj))) << r.err.toStdString();
    }
    // After all the refusals the stored record must still be the seeded one: dx 2, with sy at its
    // neutral 100.
    const QJsonArray dizi = goster();
    ASSERT_EQ(dizi.size(), 1);
    EXPECT_EQ(dizi[0].toObject()[s("dx")].toDouble(), 2.0);
    EXPECT_EQ(dizi[0].toObject()[s("sy")].toDouble(), 100.0);
}

TEST_F(CalibrateCli, SheetToPdf)
{
    // Sets up the demo school in the data folder before the sheet for form 1 is requested.
    ASSERT_EQ(calistir({ s("demo") }).kod, 0);
    const QString pdf = dir.filePath(s("ayar.pdf"));
    const auto r = calistir({ s("calibrate"), s("sheet"), s("--form"), s("1"), s("--pdf"), pdf });
    ASSERT_EQ(r.kod, 0) << r.err.toStdString();
    // A successful sheet run writes nothing at all to stderr.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    // Extracts the PDF's text with the external pdftotext tool, keeping the layout and writing to
    // stdout, so the tool must be installed for this test.
    const auto metin = programCalistir(s("pdftotext"), { s("-layout"), pdf, s("-") });
    ASSERT_EQ(metin.kod, 0) << metin.err.toStdString();
    // The test checks only that these labels, including the corner and centre marks, appear
    // somewhere in the text.
    for (const char *beklenen : { "Yazıcı Ayar Sayfası", "Sol Üst: 25 ; 25 mm", "Sağ Alt: 272 ; 185 mm",
             "Orta: 149 ; 105 mm", "Adı Soyadı" })
        EXPECT_TRUE(metin.out.contains(s(beklenen))) << beklenen << "\n" << metin.out.toStdString();
}
