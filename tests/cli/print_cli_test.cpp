/*
 * Drives the print command end to end against a demo school built once for the suite. It reads
 * back the produced PDFs with pdfSayfaSayisi and pdfSayfaMetni, or counts the produced PNG files.
 * The tests cover one student with a field overridden by --set, the --lower-names case change, a
 * bulk run narrowed by --students, and a table of failing invocations with their exit codes and
 * messages. All tests share the one school and write to distinct output names, so none of them
 * changes its data.
 */
#include "support/cli_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using belgebas::test::cliCalistir;
using belgebas::test::pdfSayfaMetni;
using belgebas::test::pdfSayfaSayisi;
using namespace belgebas;

namespace {

// One demo data folder for the whole suite: setting it up is the slow part.
class PrintCli : public ::testing::Test {
protected:
    // Allocated in SetUpTestSuite and deleted in TearDownTestSuite; every path helper dereferences
    // it.
    static QTemporaryDir *dir;

    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        const auto demo = cliCalistir({QStringLiteral("--data-dir"), veri(), QStringLiteral("demo")});
        ASSERT_EQ(demo.kod, 0) << demo.err.toStdString();
        const auto varsayilan = cliCalistir(
            {QStringLiteral("--data-dir"), veri(), QStringLiteral("layout"), QStringLiteral("defaults"), QStringLiteral("--form"), QStringLiteral("1")});
        ASSERT_EQ(varsayilan.kod, 0) << varsayilan.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    static QString veri() { return dir->filePath(QStringLiteral("okul")); }
    // Outputs sit beside the school folder in the same temporary directory, so they vanish with
    // it.
    static QString cikti(const QString &ad) { return dir->filePath(ad); }

    static test::CliSonucu bas(const QStringList &args)
    {
        // Prefixes the data folder and the print command. For example, bas({"--all"}) runs
        // --data-dir <school> print --all.
        return cliCalistir(QStringList{QStringLiteral("--data-dir"), veri(), QStringLiteral("print")} + args);
    }
};

QTemporaryDir *PrintCli::dir = nullptr;

} // namespace

TEST_F(PrintCli, SingleStudentWithEditsAndApostrophe)
{
    const QString pdf = cikti(QStringLiteral("tek.pdf"));
    // --set takes box=value; here box 22 gets "Ayşe Işık Kaya". That text must then appear in the
    // PDF along with the student's own name, apostrophe included.
    const auto s = bas({QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--set"),
        QStringLiteral("22=Ayşe Işık Kaya"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    // The count on stdout is the number of documents written: 1 for one student, on one PDF page.
    EXPECT_TRUE(s.out.contains(QStringLiteral("1 belge yazıldı")));
    EXPECT_EQ(pdfSayfaSayisi(pdf), 1);
    const QString metin = pdfSayfaMetni(pdf, 1);
    EXPECT_TRUE(metin.contains(QStringLiteral("DENİZ D'SOUZA"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Ayşe Işık Kaya"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Çankaya Mesleki Eğitim Merkezi")));
}

TEST_F(PrintCli, LowerNamesOptionChangesTheNameCase)
{
    const QString buyuk = cikti(QStringLiteral("buyuk.pdf"));
    const QString kucuk = cikti(QStringLiteral("kucuk.pdf"));
    ASSERT_EQ(bas({QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--pdf"), buyuk}).kod, 0);
    ASSERT_EQ(bas({QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--lower-names"), QStringLiteral("--pdf"), kucuk}).kod, 0);
    EXPECT_TRUE(pdfSayfaMetni(buyuk, 1).contains(QStringLiteral("DENİZ D'SOUZA")));
    // Only the first letters stay capital; the surname is never converted.
    EXPECT_TRUE(pdfSayfaMetni(kucuk, 1).contains(QStringLiteral("Deniz D'SOUZA"))) << pdfSayfaMetni(kucuk, 1).toStdString();
}

TEST_F(PrintCli, BulkSubsetAndImages)
{
    const QString klasor = cikti(QStringLiteral("resimler"));
    // --all together with --students narrows the bulk run to numbers 1 to 10. The test accepts any
    // written count from 1 to 10.
    const auto s = bas({QStringLiteral("--all"), QStringLiteral("--students"), QStringLiteral("1,2,3,4,5,6,7,8,9,10"),
        QStringLiteral("--png"), klasor});
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    // The first word of stdout is the count of documents written; for example, "7 belge yazıldı"
    // gives 7. The folder must then hold exactly that many PNG files.
    const int yazilan = s.out.section(u' ', 0, 0).toInt();
    EXPECT_GT(yazilan, 0);
    EXPECT_LE(yazilan, 10);
    EXPECT_EQ(QDir(klasor).entryList({QStringLiteral("*.png")}, QDir::Files).size(), yazilan);
}

TEST_F(PrintCli, FailuresAreClearAndLeaveNoOutput)
{
    const QString yok = cikti(QStringLiteral("olmayan/klasor/belge.pdf"));
    // Each case gives the arguments, the expected exit code and a text that stderr must contain.
    // Code 1 is used for a missing student, trade, selection, folder or printer. Code 2 is used
    // for a missing or doubled output, an unknown box, --student with --all, and form 0.
    struct Case {
        QStringList args;
        int kod;
        const char16_t *mesaj;
    } cases[] = {
        {{QStringLiteral("--student"), QStringLiteral("99999"), QStringLiteral("--pdf"), cikti(QStringLiteral("a.pdf"))}, 1, u"bulunamadı"},
        {{QStringLiteral("--trade"), QStringLiteral("9999"), QStringLiteral("--pdf"), cikti(QStringLiteral("a.pdf"))}, 1, u"9999"},
        {{QStringLiteral("--all"), QStringLiteral("--students"), QStringLiteral("99999"), QStringLiteral("--pdf"), cikti(QStringLiteral("a.pdf"))}, 1,
            u"Lütfen En Az Bir Adet Öğrenci İşaretleyiniz."},
        {{QStringLiteral("--all"), QStringLiteral("--pdf"), yok}, 1, u""},
        {{QStringLiteral("--all")}, 2, u""},
        {{QStringLiteral("--all"), QStringLiteral("--pdf"), cikti(QStringLiteral("a.pdf")), QStringLiteral("--xlsx"), cikti(QStringLiteral("a.xlsx"))}, 2, u""},
        {{QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--set"), QStringLiteral("25=x"), QStringLiteral("--pdf"), cikti(QStringLiteral("a.pdf"))}, 2, u""},
        {{QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--all"), QStringLiteral("--pdf"), cikti(QStringLiteral("a.pdf"))}, 2, u""},
        {{QStringLiteral("--form"), QStringLiteral("0"), QStringLiteral("--all"), QStringLiteral("--pdf"), cikti(QStringLiteral("a.pdf"))}, 2, u""},
        {{QStringLiteral("--all"), QStringLiteral("--printer"), QStringLiteral("böyle-bir-yazıcı-yok")}, 1, u""},
    };
    for (const auto &c : cases) {
        const auto s = bas(c.args);
        EXPECT_EQ(s.kod, c.kod) << c.args.join(u' ').toStdString() << "\n" << s.err.toStdString();
        EXPECT_FALSE(s.err.trimmed().isEmpty()) << c.args.join(u' ').toStdString();
        // An empty expected text is contained in any string, so for those cases only the non-empty
        // stderr check above applies.
        EXPECT_TRUE(s.err.contains(QString::fromUtf16(c.mesaj))) << s.err.toStdString();
    }
    // Checked once after all cases, so no case may leave a.pdf, or the file in the missing folder,
    // behind.
    EXPECT_FALSE(QFile::exists(cikti(QStringLiteral("a.pdf"))));
    EXPECT_FALSE(QFile::exists(yok));
}
