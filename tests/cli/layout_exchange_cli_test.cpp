/*
 * Runs the command-line program in child processes to check that a form's layout can leave one
 * data folder as a text file and come back unchanged in another. Each test gets a fresh temporary
 * directory, and every command reaches a named data folder in it through --data-dir. kaynakHazirla
 * builds folder "a" with known values of its own: it exports the default layout, edits fixed lines
 * of that file and imports it again. The tests then export that layout and import it elsewhere,
 * with and without --dry-run, refuse bad arguments, print the editor's table, and compare where a
 * certificate's words land. Hashing the database file before and after a command shows whether it
 * wrote anything.
 */
#include "support/cli_runner.h"

#include "common/codepage1254.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using belgebas::test::cliCalistir;
using belgebas::test::CliSonucu;
using belgebas::test::programCalistir;

namespace {

// Turns a UTF-8 literal into a QString; every expected text with Turkish letters or a dash goes
// through it.
QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

// SHA-256 of the whole file, or an empty array when it cannot be opened; a caller that needs a
// real file checks for empty first, since two empty results would compare equal.
QByteArray ozet(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Whole file content, or an empty array when the file cannot be opened.
QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file with exactly these bytes; true only when it opened and every byte was written.
bool yaz(const QString &yol, const QByteArray &baytlar)
{
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(baytlar) == baytlar.size();
}

// The file's lines (1-based) as text; line n replaced.
QByteArray satirDegistir(const QByteArray &dosya, int n, const QString &yeni)
{
    // Splitting on LF alone leaves each line's CR at its end, so untouched lines join back byte
    // for byte; n must lie between 1 and the number of lines.
    QList<QByteArray> satirlar = dosya.split('\n');
    // The new text is encoded as Windows-1254 and gets its CR back, so the edited line still ends
    // in CRLF like the others.
    satirlar[n - 1] = belgebas::toCp1254(yeni) + '\r';
    return satirlar.join('\n');
}

// Fixture for the layout export, import, dry-run and print commands.
class LayoutExchangeCli : public ::testing::Test {
protected:
    // Fresh for each test and removed with the fixture; data folders and exchange files all live
    // under it.
    QTemporaryDir dir;

    // Both helpers return the same kind of path inside the temporary directory; veri names data
    // folders and dosya names files the commands read or write.
    QString veri(const char *ad) const { return dir.filePath(QString::fromLatin1(ad)); }
    QString dosya(const char *ad) const { return dir.filePath(QString::fromLatin1(ad)); }

    CliSonucu calistir(const char *veriKlasoru, const QStringList &args)
    {
        // --data-dir goes first, so a command for "a" works on <tmp>/a.
        return cliCalistir(QStringList { QStringLiteral("--data-dir"), veri(veriKlasoru) } + args);
    }

    QJsonObject goster(const char *veriKlasoru)
    {
        // The --json form lets whole layouts be compared with == as QJsonObject values.
        const CliSonucu s = calistir(
            veriKlasoru, { QStringLiteral("layout"), QStringLiteral("show"), QStringLiteral("--json") });
        // EXPECT rather than ASSERT lets the helper still return; on a failure the output does not
        // parse, an empty object comes back, and the caller's comparisons fail as well.
        EXPECT_EQ(s.kod, 0) << s.err.toStdString();
        return QJsonDocument::fromJson(s.out.toUtf8()).object();
    }

    // Data folder "a" with a layout of its own: the default layout, then a few values of a
    // file read into it.
    void kaynakHazirla()
    {
        // init creates the folder, and defaults then sets form 1 to its default layout before it
        // is exported and edited.
        ASSERT_EQ(calistir("a", { QStringLiteral("init") }).kod, 0);
        ASSERT_EQ(calistir("a",
                      { QStringLiteral("layout"), QStringLiteral("defaults"), QStringLiteral("--form"),
                          QStringLiteral("1") })
                      .kod,
            0);
        // The exported file is the template whose lines are replaced below.
        const CliSonucu ihrac = calistir("a",
            { QStringLiteral("layout"), QStringLiteral("export"), QStringLiteral("--form"),
                QStringLiteral("1"), dosya("ilk") });
        ASSERT_EQ(ihrac.kod, 0) << ihrac.err.toStdString();
        QByteArray b = oku(dosya("ilk"));
        b = satirDegistir(b, 3, QStringLiteral(" 200 ")); // width; A4 keeps 210 anyway
        b = satirDegistir(b, 4, QStringLiteral("-5 ")); // top feed
        // Slot lines follow six page lines, nine lines to a slot: line j of slot k is 6 + 9 × (k −
        // 1) + j. So slot 1's first line is 7, and slot 42's ninth line is 6 + 369 + 9 = 384.
        b = satirDegistir(b, 6 + 1, QStringLiteral("1")); // slot 1 enabled
        b = satirDegistir(b, 6 + 2, QStringLiteral("71        12        ")); // slot 1 left, height
        b = satirDegistir(b, 6 + 4, s("Times New Roman Tur")); // slot 1 font
        b = satirDegistir(b, 6 + 9 * 41 + 9, s("Ustalık Belgesi — İĞŞ")); // slot 42 constant
        // The edited file is written back and imported, so folder "a" ends up holding these
        // values.
        ASSERT_TRUE(yaz(dosya("ilk"), b));
        const CliSonucu ithal = calistir("a",
            { QStringLiteral("layout"), QStringLiteral("import"), QStringLiteral("--form"),
                QStringLiteral("1"), dosya("ilk") });
        ASSERT_EQ(ithal.kod, 0) << ithal.err.toStdString();
    }
};

// A layout exported from "a" and imported into a new folder "b" must read back equal, field for
// field, in layout show.
TEST_F(LayoutExchangeCli, ExportThenImportIntoAnotherDataFolderGivesTheSameLayout)
{
    kaynakHazirla();
    // The values written in kaynakHazirla read back: slot 1's left offset 71 and its font, and the
    // top feed of −5.
    const QJsonObject a = goster("a");
    const QJsonArray satirlar = a[u"rows"].toArray();
    // 49 slot rows. With six page lines and nine lines to a slot, that gives the 6 + 9 × 49 = 447
    // lines the export reports below.
    ASSERT_EQ(satirlar.size(), 49);
    EXPECT_EQ(satirlar[0].toObject()[u"Diploma_Soldan_Bosluk"].toString(), QStringLiteral("71"));
    EXPECT_EQ(satirlar[0].toObject()[u"Diploma_Font_Adi"].toString(), s("Times New Roman Tur"));
    EXPECT_EQ(a[u"page"].toObject()[u"Form_Ustten"].toInt(), -5);

    const CliSonucu ihrac = calistir("a",
        { QStringLiteral("layout"), QStringLiteral("export"), QStringLiteral("--form"), QStringLiteral("1"),
            dosya("PARA1") });
    ASSERT_EQ(ihrac.kod, 0) << ihrac.err.toStdString();
    // The command's output reports how many lines it wrote.
    EXPECT_TRUE(ihrac.out.contains(QStringLiteral("447")));
    // Every line ends in CRLF, so counting "\r\n" counts the lines.
    EXPECT_EQ(oku(dosya("PARA1")).count("\r\n"), 447);

    ASSERT_EQ(calistir("b", { QStringLiteral("init") }).kod, 0);
    // Before the import, "b" differs from "a", so the equality after it can only come from the
    // imported file.
    EXPECT_NE(goster("b"), a);
    const CliSonucu ithal = calistir("b",
        { QStringLiteral("layout"), QStringLiteral("import"), QStringLiteral("--form"), QStringLiteral("1"),
            dosya("PARA1") });
    ASSERT_EQ(ithal.kod, 0) << ithal.err.toStdString();
    EXPECT_EQ(goster("b"), a);
    // The description is the editor's label only; it is not carried.
    EXPECT_EQ(goster("b")[u"description"].toString(), QStringLiteral("Form 1"));
}

// A --dry-run import must list each value it would change, leave the database file unchanged byte
// for byte, and report nothing once a real import has been done.
TEST_F(LayoutExchangeCli, DryRunShowsTheChangesAndChangesNothing)
{
    kaynakHazirla();
    ASSERT_EQ(calistir("a",
                  { QStringLiteral("layout"), QStringLiteral("export"), QStringLiteral("--form"),
                      QStringLiteral("1"), dosya("PARA1") })
                  .kod,
        0);
    // "b" is reset to defaults, so the old values in the diff are the defaults seen below (67,
    // Arial Tur, −9).
    ASSERT_EQ(calistir("b",
                  { QStringLiteral("layout"), QStringLiteral("defaults"), QStringLiteral("--form"),
                      QStringLiteral("1") })
                  .kod,
        0);
    // Hashing this database file shows whether the dry run wrote anything.
    const QString db = veri("b") + QStringLiteral("/DIPLOMA2.sqlite");
    const QByteArray once = ozet(db);
    // An empty hash would mean the file was missing, and the later comparison would then prove
    // nothing.
    ASSERT_FALSE(once.isEmpty());

    const CliSonucu kuru = calistir("b",
        { QStringLiteral("layout"), QStringLiteral("import"), QStringLiteral("--form"), QStringLiteral("1"),
            QStringLiteral("--dry-run"), dosya("PARA1") });
    ASSERT_EQ(kuru.kod, 0) << kuru.err.toStdString();
    // The dry run left the database exactly as it was.
    EXPECT_EQ(ozet(db), once);
    // The four values "a" has of its own, and nothing else.
    EXPECT_TRUE(kuru.out.contains(s("Sıra 1 (Adı Soyadı (1)) Diploma_Soldan_Bosluk: 67 -> 71")))
        << kuru.out.toStdString();
    EXPECT_TRUE(
        kuru.out.contains(s("Sıra 1 (Adı Soyadı (1)) Diploma_Font_Adi: Arial Tur -> Times New Roman Tur")));
    EXPECT_TRUE(kuru.out.contains(s("Sayfa Form_Ustten: -9 -> -5")));
    // Only the start of the new constant is matched, so the text after it is not checked here.
    EXPECT_TRUE(kuru.out.contains(s("Diploma_Sabit_Deger:  -> Ustalık Belgesi")));
    // The summary line gives the number of changes for form 1.
    EXPECT_TRUE(kuru.out.contains(s("Form 1 için 5 değişiklik")));

    // The same file again after a real import: nothing left to change.
    ASSERT_EQ(calistir("b",
                  { QStringLiteral("layout"), QStringLiteral("import"), QStringLiteral("--form"),
                      QStringLiteral("1"), dosya("PARA1") })
                  .kod,
        0);
    // The hash after the real import is the baseline for the second dry run, which must not write
    // either.
    const QByteArray sonra = ozet(db);
    const CliSonucu tekrar = calistir("b",
        { QStringLiteral("layout"), QStringLiteral("import"), QStringLiteral("--form"), QStringLiteral("1"),
            QStringLiteral("--dry-run"), dosya("PARA1") });
    ASSERT_EQ(tekrar.kod, 0);
    EXPECT_TRUE(tekrar.out.contains(s("Değişiklik yok.")));
    EXPECT_EQ(ozet(db), sonra);
}

// Each malformed command or missing path must give its exit code and message and leave the
// folder's database as it was.
TEST_F(LayoutExchangeCli, RefusedArgumentsAndFilesChangeNothing)
{
    ASSERT_EQ(calistir("a", { QStringLiteral("init") }).kod, 0);
    const QString db = veri("a") + QStringLiteral("/DIPLOMA2.sqlite");
    const QByteArray once = ozet(db);
    // One refused command: its arguments, the exit code it must give (2 for a malformed command
    // line, 1 for a path that is not there in these cases), and a piece of its error text.
    struct Durum {
        QStringList args;
        int kod;
        const char *hata;
    };
    const Durum durumlar[] = {
        { { QStringLiteral("layout"), QStringLiteral("import"), dosya("PARA1") }, 2, "--form" },
        { { QStringLiteral("layout"), QStringLiteral("import"), QStringLiteral("--form"),
              QStringLiteral("21"), dosya("PARA1") },
            2, "1 ile 20" },
        { { QStringLiteral("layout"), QStringLiteral("import"), QStringLiteral("--form"),
              QStringLiteral("1") },
            2, "dosya adı gerekli" },
        { { QStringLiteral("layout"), QStringLiteral("import"), QStringLiteral("--form"), QStringLiteral("1"),
              QStringLiteral("--force"), dosya("PARA1") },
            2, "--force" },
        { { QStringLiteral("layout"), QStringLiteral("import"), QStringLiteral("--form"), QStringLiteral("1"),
              dosya("yok") },
            1, "bulunamadı" },
        { { QStringLiteral("layout"), QStringLiteral("export"), dosya("olmayan/PARA1") }, 1, "bulunamadı" },
        { { QStringLiteral("layout"), QStringLiteral("export"), dosya("x"), dosya("y") }, 2,
            "Tek bir dosya" },
        { { QStringLiteral("layout"), QStringLiteral("print"), QStringLiteral("--form"),
              QStringLiteral("1") },
            2, "--pdf" },
        { { QStringLiteral("layout"), QStringLiteral("print"), QStringLiteral("--pdf"),
              dosya("olmayan/a.pdf") },
            1, "olmayan" },
    };
    // Every case runs against folder "a", and the database hash is checked once after all of them.
    for (const Durum &d : durumlar) {
        const CliSonucu sonuc = calistir("a", d.args);
        EXPECT_EQ(sonuc.kod, d.kod) << d.args.join(u' ').toStdString() << "\n" << sonuc.err.toStdString();
        // The message match ignores case.
        EXPECT_TRUE(sonuc.err.contains(QString::fromUtf8(d.hata), Qt::CaseInsensitive))
            << d.args.join(u' ').toStdString() << "\n"
            << sonuc.err.toStdString();
    }
    EXPECT_EQ(ozet(db), once);
    // The print aimed at a missing folder left no PDF behind.
    EXPECT_FALSE(QFile::exists(dosya("olmayan/a.pdf")));

    // The layout command lists its new subcommands when one is missing.
    const CliSonucu liste = cliCalistir({ QStringLiteral("layout") });
    EXPECT_EQ(liste.kod, 2);
    for (const char *alt : { "layout export", "layout import", "layout print" })
        EXPECT_TRUE(liste.err.contains(QString::fromLatin1(alt))) << alt;
}

// The editor's table, printed to PDF, must carry its title, column captions, the imported font
// name and the slot 42 constant.
TEST_F(LayoutExchangeCli, PrintoutOfTheEditorsTable)
{
    kaynakHazirla();
    const CliSonucu dokum = calistir("a",
        { QStringLiteral("layout"), QStringLiteral("print"), QStringLiteral("--form"), QStringLiteral("1"),
            QStringLiteral("--pdf"), dosya("dokum.pdf") });
    ASSERT_EQ(dokum.kod, 0) << dokum.err.toStdString();
    // pdftotext with "-" writes the extracted text to stdout.
    const QString metin
        = programCalistir(QStringLiteral("pdftotext"), { dosya("dokum.pdf"), QStringLiteral("-") }).out;
    EXPECT_TRUE(metin.contains(s("TARVİ Diploma Basımı Parametreleri (Lise ve Dengi Okullar için)")));
    EXPECT_TRUE(metin.contains(s("Soldan")));
    EXPECT_TRUE(metin.contains(s("Times New Roman Tur")));
    // Either rendering of the constant is accepted, the dash itself or a question mark in its
    // place.
    EXPECT_TRUE(metin.contains(s("Ustalık Belgesi — İĞŞ")) || metin.contains(s("Ustalık Belgesi ? İĞŞ")));
    // Captions from across the table, up to the last constant slot.
    for (const char *baslik :
        { "Adı Soyadı (1)", "Kütük No", "Cinsiyeti", "Vali", "Sabit Yazılabilecek Bilgi 10" })
        EXPECT_TRUE(metin.contains(s(baslik))) << baslik;
}

// Words and their boxes on the first page of a PDF.
QStringList kutular(const QString &pdf)
{
    // With -bbox, pdftotext writes HTML in which each word is a <word> element whose attributes
    // hold its box.
    const QString html
        = programCalistir(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") })
              .out;
    QStringList sonuc;
    // Static, so the pattern is compiled only once; capture 1 is the attribute text and capture 2
    // the word.
    static const QRegularExpression kelime(QStringLiteral("<word ([^>]*)>([^<]*)</word>"));
    for (auto it = kelime.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The word followed by its attribute text exactly as written, so two lists are equal only
        // when every word has the same text and the same box.
        sonuc << m.captured(2) + u' ' + m.captured(1);
    }
    return sonuc;
}

// After the layout moves from "a" to "b", the same student's certificate must put every word in
// the same box in both folders.
TEST_F(LayoutExchangeCli, ACertificatePrintsAtTheSamePlacesAfterTheMove)
{
    for (const char *ad : { "a", "b" }) {
        // demo gives both folders the same sample data, including the student 8 printed below;
        // kaynakHazirla then changes only the layout in "a".
        const CliSonucu demo = calistir(ad, { QStringLiteral("demo") });
        ASSERT_EQ(demo.kod, 0) << demo.err.toStdString();
    }
    kaynakHazirla();
    ASSERT_EQ(calistir("a",
                  { QStringLiteral("layout"), QStringLiteral("export"), QStringLiteral("--form"),
                      QStringLiteral("1"), dosya("PARA1") })
                  .kod,
        0);
    // "b" takes on the layout of "a" through the file.
    ASSERT_EQ(calistir("b",
                  { QStringLiteral("layout"), QStringLiteral("import"), QStringLiteral("--form"),
                      QStringLiteral("1"), dosya("PARA1") })
                  .kod,
        0);
    for (const char *ad : { "a", "b" }) {
        // The same student and form are printed from each folder.
        const CliSonucu bas = calistir(ad,
            { QStringLiteral("print"), QStringLiteral("--form"), QStringLiteral("1"),
                QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--pdf"),
                dosya(ad) + QStringLiteral(".pdf") });
        ASSERT_EQ(bas.kod, 0) << bas.err.toStdString();
    }
    const QStringList a = kutular(dosya("a") + QStringLiteral(".pdf"));
    // More than five words, so the comparison is not between two nearly empty pages.
    ASSERT_GT(a.size(), 5);
    EXPECT_EQ(kutular(dosya("b") + QStringLiteral(".pdf")), a);
}

} // namespace
