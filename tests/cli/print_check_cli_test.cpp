/*
 * Tests the print command's --check mode, which reports layout problems without producing output.
 * SetUp gives each test its own demo school with form 1's default layout. A test may then edit
 * that stored layout through yerlesimDegistir, runs print through bas, and counts the warnings on
 * stderr with uyariSayisi. The expected exit codes are 0 for a clean check or a print that only
 * warns, 3 for a check with findings, and 2 for two outputs at once. One test starts a private
 * CUPS scheduler so that a printer's printable area can be checked.
 */
#include "support/cli_runner.h"
#include "support/ozel_cups.h"

#include "common/slots.h"
#include "store/layout_io.h"
#include "store/sqlite_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using belgebas::test::cliCalistir;
using belgebas::test::programCalistir;
using namespace belgebas;

namespace {

// A demo school of its own per case, with the default layout of form 1.
class PrintCheckCli : public ::testing::Test {
protected:
    // Runs per test rather than once per suite, because tests edit the stored layout or rename the
    // constants database, and those changes must not reach other tests.
    void SetUp() override
    {
        // If the temporary folder could not be made, every path built below would have no valid
        // base.
        ASSERT_TRUE(dir.isValid());
        const auto demo = cliCalistir({ QStringLiteral("--data-dir"), veri(), QStringLiteral("demo") });
        ASSERT_EQ(demo.kod, 0) << demo.err.toStdString();
        const auto v = cliCalistir({ QStringLiteral("--data-dir"), veri(), QStringLiteral("layout"),
            QStringLiteral("defaults"), QStringLiteral("--form"), QStringLiteral("1") });
        ASSERT_EQ(v.kod, 0) << v.err.toStdString();
    }
    QString veri() const { return dir.filePath(QStringLiteral("okul")); }
    QString cikti(const QString &ad) const { return dir.filePath(ad); }

    // Changes the stored layout of form 1 as the editor would save it.
    void yerlesimDegistir(const std::function<void(LayoutTable &)> &degistir,
        const std::function<void(SayfaAyarlari &)> &sayfa = {})
    {
        // Opens DIPLOMA2.sqlite in the school folder, loads form 1, and lets the caller edit the
        // table and, when sayfa is given, the page settings. Both are then saved back, so an empty
        // sayfa stores the page settings as loaded. The ASSERTs only return from this void helper,
        // so after a failure here the calling test goes on.
        SqliteDatabase db;
        ASSERT_TRUE(db.open(veri() + QStringLiteral("/DIPLOMA2.sqlite")));
        BaskiYuklemesi y = Form_Parametrelerini_Yukle(db, 1);
        ASSERT_TRUE(y.tamam) << y.hata.toStdString();
        degistir(*y.tablo);
        if (sayfa)
            sayfa(y.sayfa);
        ASSERT_TRUE(Parametreleri_Kaydet(db, 1, *y.tablo, y.sayfa));
    }

    test::CliSonucu bas(const QStringList &args)
    {
        return cliCalistir(
            QStringList { QStringLiteral("--data-dir"), veri(), QStringLiteral("print") } + args);
    }

    // Constructed with the fixture, before SetUp runs. The school and any outputs inside it are
    // removed when the fixture is destroyed.
    QTemporaryDir dir;
};

int uyariSayisi(const QString &err)
{
    // Counts occurrences of the "Uyarı: " prefix in stderr, which each warning carries once. For
    // example, a single oversized font gives 1.
    return static_cast<int>(err.count(QStringLiteral("Uyarı: ")));
}

} // namespace

TEST_F(PrintCheckCli, CleanRunChecksWithoutOutputAndExitsZero)
{
    const QString pdf = cikti(QStringLiteral("temiz.pdf"));
    // The same check runs for one student and for all students. Both runs must exit 0, report 0
    // warnings on stdout, and leave the named PDF unwritten.
    for (const QStringList &args : { QStringList { QStringLiteral("--student"), QStringLiteral("8") },
             QStringList { QStringLiteral("--all") } }) {
        const auto s = bas(args + QStringList { QStringLiteral("--check"), QStringLiteral("--pdf"), pdf });
        EXPECT_EQ(s.kod, 0) << s.err.toStdString();
        EXPECT_EQ(uyariSayisi(s.err), 0) << s.err.toStdString();
        EXPECT_TRUE(s.out.contains(QStringLiteral("denetlendi, 0 uyarı"))) << s.out.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(PrintCheckCli, FindingsGoToStderrAndCheckExitsThree)
{
    // The name in a 5000-point font: today this printed nothing in that box and said nothing.
    yerlesimDegistir([](LayoutTable &t) { t.setCell(1, KolFontBoyu, QStringLiteral("5000")); });
    const QString pdf = cikti(QStringLiteral("bulgulu.pdf"));
    const auto denetim
        = bas({ QStringLiteral("--all"), QStringLiteral("--check"), QStringLiteral("--pdf"), pdf });
    // The finding is reported once, under "Tüm sayfalar", even though --all checks every student.
    EXPECT_EQ(denetim.kod, 3) << denetim.err.toStdString();
    EXPECT_EQ(uyariSayisi(denetim.err), 1) << denetim.err.toStdString();
    EXPECT_TRUE(
        denetim.err.contains(QStringLiteral("Uyarı: Tüm sayfalar: \"Adı Soyadı (1)\" alanının yazı boyu")))
        << denetim.err.toStdString();
    EXPECT_TRUE(denetim.out.contains(QStringLiteral("1 uyarı"))) << denetim.out.toStdString();
    // --check never writes the output, even when one is named.
    EXPECT_FALSE(QFile::exists(pdf));

    // A normal print says the same and still prints.
    const auto baski = bas({ QStringLiteral("--all"), QStringLiteral("--pdf"), pdf });
    EXPECT_EQ(baski.kod, 0) << baski.err.toStdString();
    EXPECT_EQ(uyariSayisi(baski.err), 1) << baski.err.toStdString();
    EXPECT_TRUE(baski.err.contains(QStringLiteral("\"Adı Soyadı (1)\""))) << baski.err.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // pdfinfo must be installed; a "Pages:" line shows the file is a readable PDF and not merely
    // an existing one.
    const auto bilgi = programCalistir(QStringLiteral("pdfinfo"), { pdf });
    EXPECT_TRUE(bilgi.out.contains(QStringLiteral("Pages:"))) << bilgi.out.toStdString();
}

// Without the constants database the certificates lose the centre's name; the check says so,
// once for the run, on the page it starts.
TEST_F(PrintCheckCli, MissingConstantsDatabaseIsAnEmptyCentreName)
{
    // Hides the constants database by renaming it; the change stays in this test's own school.
    ASSERT_TRUE(QFile::rename(
        veri() + QStringLiteral("/demo/Sabit.mdb"), veri() + QStringLiteral("/demo/Sabit.yok")));
    const QString pdf = cikti(QStringLiteral("merkezsiz.pdf"));
    const auto s = bas({ QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--pdf"), pdf });
    EXPECT_EQ(s.kod, 0) << s.err.toStdString();
    // The warning is tied to "Sayfa 1", the page where the run begins. Yet the print still exits 0
    // and writes the PDF.
    EXPECT_TRUE(s.err.contains(QStringLiteral("Uyarı: Sayfa 1: \"Belgeyi Veren Merkez\" alanı boş.")))
        << s.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));

    // With no output option at all the check still runs, and the same finding gives exit 3.
    const auto d = bas({ QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--check") });
    EXPECT_EQ(d.kod, 3) << d.err.toStdString();
    EXPECT_TRUE(d.err.contains(QStringLiteral("\"Belgeyi Veren Merkez\" alanı boş."))) << d.err.toStdString();
}

TEST_F(PrintCheckCli, CheckNeedsNoOutputButRefusesTwo)
{
    const auto s = bas({ QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--check"),
        QStringLiteral("--pdf"), cikti(QStringLiteral("a.pdf")), QStringLiteral("--xlsx"),
        cikti(QStringLiteral("a.xlsx")) });
    // Two output options are an argument error with exit 2. The refusal comes before anything is
    // written, so a.pdf does not appear.
    EXPECT_EQ(s.kod, 2) << s.err.toStdString();
    EXPECT_FALSE(QFile::exists(cikti(QStringLiteral("a.pdf"))));
}

// With --printer the printer's printable area counts: a fixed text near the sheet's bottom edge is
// on the paper, but below what the generic PDF queue of a private CUPS scheduler can print.
TEST_F(PrintCheckCli, PrinterAreaCountsWithPrinter)
{
    // The scheduler belongs to this test. When the generic PDF model cannot be found, the test is
    // skipped rather than failed.
    test::OzelCups cups;
    QString hata;
    ASSERT_TRUE(cups.baslat(&hata)) << hata.toStdString();
    const QString model = cups.model(QStringLiteral("Generic PDF Printer"), &hata);
    if (model.isEmpty())
        GTEST_SKIP() << "cups-filters' generic PDF printer is not installed: " << hata.toStdString();
    const QString kuyruk = QStringLiteral("Denetim_PDF");
    // The queue writes its PDFs into the scheduler's output folder, under the queue's name.
    ASSERT_TRUE(cups.kuyrukEkle(kuyruk, QDir(cups.ciktiKlasoru()).filePath(kuyruk + QStringLiteral(".pdf")),
        { QStringLiteral("-m"), model }, &hata))
        << hata.toStdString();
    yerlesimDegistir(
        [](LayoutTable &t) {
            // Turns on the first fixed-text row at 20 from the left and 195 from the top, with
            // size 100 by 10, so its bottom edge is at 195 + 10 = 205. The page setting ust is
            // also set to 0.
            const int r = t.Grid_Satir_Bul(SlotSabit1);
            t.setCell(r, KolVarYok, QStringLiteral("1"));
            t.setCell(r, KolSoldan, QStringLiteral("20"));
            t.setCell(r, KolUstten, QStringLiteral("195"));
            t.setCell(r, KolGenislik, QStringLiteral("100"));
            t.setCell(r, KolYukseklik, QStringLiteral("10"));
            t.setCell(r, KolSabitDeger, QStringLiteral("YAZICI KENARI"));
        },
        [](SayfaAyarlari &s) { s.ust = 0; });

    // Without --printer only the sheet counts, the text fits, and the check exits 0. With the
    // queue, its printable area applies and gives exactly one warning with exit 3.
    const auto kagit = bas({ QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--check") });
    EXPECT_EQ(kagit.kod, 0) << kagit.err.toStdString();
    const auto yazici = bas({ QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--check"),
        QStringLiteral("--printer"), kuyruk });
    EXPECT_EQ(yazici.kod, 3) << yazici.err.toStdString();
    EXPECT_EQ(uyariSayisi(yazici.err), 1) << yazici.err.toStdString();
    EXPECT_TRUE(yazici.err.contains(QStringLiteral("yazıcının basabildiği alanın dışına taşıyor")))
        << yazici.err.toStdString();
    // Reached only when every ASSERT above passed, since a failed ASSERT returns early.
    cups.kuyrukSil(kuyruk);
}
