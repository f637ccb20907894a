/*
 * Runs the print command for student 8 of a demo school and checks two things about where and how
 * it writes. First, a named pipe or an existing ordinary file in the output's place is refused,
 * and nothing is written into it, replaced or added beside it. Second, the PNG pages are identical
 * whether or not QT_QPA_PLATFORM asks for the minimal platform. The suite-wide fixture builds the
 * demo data and form 1's default layout once in SetUpTestSuite, and every test reaches it through
 * veri() and tekOgrenci().
 */
#include "support/cli_runner.h"
#include "support/settings_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

using belgebas::test::cliCalistir;
using belgebas::test::CliSonucu;

namespace {

// True only when the path itself is a FIFO. lstat does not follow a symbolic link, so a link to a
// pipe at this path counts as not a pipe.
bool boruMu(const QString &yol)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(yol).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// One demo school for the suite: setting it up is the slow part.
class OutputCli : public ::testing::Test {
protected:
    // Owned by the suite: it is created in SetUpTestSuite and deleted in TearDownTestSuite, and
    // deleting it removes the temporary folder and the school inside it.
    static QTemporaryDir *dir;

    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        // The demo command builds the school under veri(), and only then are form 1's layout
        // defaults set in that same data folder.
        auto s = cliCalistir({ QStringLiteral("--data-dir"), veri(), QStringLiteral("demo") });
        ASSERT_EQ(s.kod, 0) << s.err.toStdString();
        s = cliCalistir({ QStringLiteral("--data-dir"), veri(), QStringLiteral("layout"),
            QStringLiteral("defaults"), QStringLiteral("--form"), QStringLiteral("1") });
        ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    // Dereferences dir, so this and tekOgrenci may only be called between SetUpTestSuite and
    // TearDownTestSuite.
    static QString veri() { return dir->filePath(QStringLiteral("okul")); }

    // Appends the output option and target to a print of student 8. For example, {"--png", path}
    // gives --data-dir <school> print --student 8 --png path.
    static QStringList tekOgrenci(const QStringList &cikti)
    {
        return QStringList { QStringLiteral("--data-dir"), veri(), QStringLiteral("print"),
            QStringLiteral("--student"), QStringLiteral("8") }
        + cikti;
    }
};

QTemporaryDir *OutputCli::dir = nullptr;

} // namespace

// A named pipe or a device in the output's place is neither written into nor replaced (as
// root, /dev/null itself was once replaced by a PDF).
TEST_F(OutputCli, AnOutputThatIsNoOrdinaryFileIsRefused)
{
    QTemporaryDir yer;
    const QDir d(yer.path());
    const QString boru = d.filePath(QStringLiteral("boru"));
    // 0600 gives the FIFO to the owner only. No process opens its other end, so opening it for
    // writing would wait for a reader.
    ASSERT_EQ(::mkfifo(QFile::encodeName(boru).constData(), 0600), 0);
    const QString dosya = d.filePath(QStringLiteral("dosya.png"));
    // An ordinary file that already exists; its bytes are compared after every case to show it was
    // left as it was.
    ASSERT_TRUE(belgebas::test::dosyaYaz(dosya, "benim dosyam"));

    struct Case {
        QString secenek;
        QString hedef;
    } cases[] = {
        { QStringLiteral("--pdf"), boru },
        { QStringLiteral("--docx"), boru },
        { QStringLiteral("--xlsx"), boru },
        { QStringLiteral("--png"), boru },
        { QStringLiteral("--png"), dosya },
    };
    // Every case must exit 1 with the refusal text on stderr and must not report a written
    // document. The pipe must still be a pipe, the file's bytes unchanged, and the folder must
    // hold only those two entries.
    for (const Case &c : cases) {
        const std::string ad = (c.secenek + u' ' + c.hedef).toStdString();
        const CliSonucu s = cliCalistir(tekOgrenci({ c.secenek, c.hedef }));
        EXPECT_EQ(s.kod, 1) << ad << ": " << s.out.toStdString();
        EXPECT_TRUE(s.err.contains(QStringLiteral("üzerine yazılmaz"))) << ad << ": " << s.err.toStdString();
        EXPECT_FALSE(s.out.contains(QStringLiteral("belge yazıldı"))) << ad;
        EXPECT_TRUE(boruMu(boru)) << ad;
        EXPECT_EQ(belgebas::test::dosyaBaytlari(dosya), QByteArray("benim dosyam")) << ad;
        // Nothing was made beside them either.
        EXPECT_EQ(
            d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 2)
            << ad;
    }
}

// Whatever platform the environment names, the pages are drawn the same (the minimal platform
// once drew every text as a black bar).
TEST_F(OutputCli, PagesLookTheSameWhateverThePlatformAsked)
{
    QTemporaryDir yer;
    const QString olagan = yer.filePath(QStringLiteral("olagan"));
    CliSonucu s = cliCalistir(tekOgrenci({ QStringLiteral("--png"), olagan }));
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();

    const QString minimal = yer.filePath(QStringLiteral("minimal"));
    // QProcess is used directly rather than cliCalistir so the child gets a changed environment.
    // All other variables are copied from the test's own.
    QProcess p;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
    p.setProcessEnvironment(ortam);
    p.start(QStringLiteral(BELGEBAS_CLI_PATH), tekOgrenci({ QStringLiteral("--png"), minimal }));
    // Waits up to 300000 ms, five minutes; the ASSERT ends the test if the program has not
    // finished by then.
    ASSERT_TRUE(p.waitForFinished(300000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    // With --png the target is a folder of numbered page images, and only the first page is
    // compared.
    const QString sayfa = QStringLiteral("sayfa-0001.png");
    const QImage a(QDir(olagan).filePath(sayfa));
    const QImage b(QDir(minimal).filePath(sayfa));
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    // QImage equality compares size, format and every pixel, so any difference in how the text was
    // drawn fails here.
    EXPECT_TRUE(a == b);
}
