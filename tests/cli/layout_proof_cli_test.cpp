/*
 * Checks through the command-line program that a scan of the blank form, stored with layout scan,
 * appears only in the layout proof and never in a print PDF, a PNG page image or a DOCX or XLSX
 * export. One temporary directory and one demo data folder serve the whole suite, so a scan stored
 * by one test stays there until it is removed; the first test removes its own at the end. Outside
 * tools inspect the results: pdfimages counts image objects, pdftotext pulls out text, and
 * python3's zipfile lists the entries of an export. The second test covers a scan refused when it
 * is stored and a stored scan that is damaged later.
 */
#include "support/cli_runner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using belgebas::test::cliCalistir;
using belgebas::test::programCalistir;

namespace {

// The scan of the blank form: shown in the editor and the proof, never printed or exported.
class LayoutProofCli : public ::testing::Test {
protected:
    // Created in SetUpTestSuite and deleted in TearDownTestSuite; every helper dereferences it, so
    // they may only run between those two calls.
    static QTemporaryDir *dir;

    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        // demo fills the folder with sample data, including the student 8 that the prints use.
        const auto demo = cliCalistir({ QStringLiteral("--data-dir"), veri(), QStringLiteral("demo") });
        ASSERT_EQ(demo.kod, 0) << demo.err.toStdString();
        // defaults puts form 1 to its default layout before any test runs.
        const auto v = cliCalistir({ QStringLiteral("--data-dir"), veri(), QStringLiteral("layout"),
            QStringLiteral("defaults"), QStringLiteral("--form"), QStringLiteral("1") });
        ASSERT_EQ(v.kod, 0) << v.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    // Data folder "okul" inside the shared directory.
    static QString veri() { return dir->filePath(QStringLiteral("okul")); }
    static QString yol(const QString &ad) { return dir->filePath(ad); }

    static belgebas::test::CliSonucu cli(const QStringList &args)
    {
        return cliCalistir(QStringList { QStringLiteral("--data-dir"), veri() } + args);
    }

    // Image objects of a PDF as pdfimages lists them (its two header lines left out).
    static int resimSayisi(const QString &pdf)
    {
        const auto s = programCalistir(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf });
        EXPECT_EQ(s.kod, 0) << s.err.toStdString();
        const QStringList satirlar = s.out.split(u'\n', Qt::SkipEmptyParts);
        // If the tool prints nothing, this yields −2, which fails any count check along with the
        // EXPECT above.
        return int(satirlar.size()) - 2;
    }

    static QStringList zipIcerigi(const QString &dosya)
    {
        // The archive is listed with python3's zipfile module; DOCX and XLSX files are ZIP
        // archives.
        const auto s = programCalistir(QStringLiteral("python3"),
            { QStringLiteral("-c"),
                QStringLiteral(
                    "import sys, zipfile; print('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))"),
                dosya });
        EXPECT_EQ(s.kod, 0) << s.err.toStdString();
        return s.out.split(u'\n', Qt::SkipEmptyParts);
    }

    static void taramaYaz(const QString &png)
    {
        // 1560 × 1100 pixels: a light background, a dark green border and a filled bar, so the
        // scan would be plain to see if it ever reached a page.
        QImage resim(1560, 1100, QImage::Format_RGB32);
        resim.fill(QColor(0xf4, 0xee, 0xd8));
        QPainter p(&resim);
        p.setPen(QPen(Qt::darkGreen, 6));
        p.drawRect(40, 40, 1480, 1020);
        p.fillRect(QRect(600, 80, 360, 60), Qt::darkGreen);
        p.end();
        // The .png suffix chooses the format; this ASSERT ends only this helper, not the calling
        // test.
        ASSERT_TRUE(resim.save(png));
    }

    static QImage sayfaResmi(const QString &klasor)
    {
        // The first PNG by name in the folder a --png print wrote, so the same rule picks the page
        // in both folders being compared.
        const QStringList pngler
            = QDir(klasor).entryList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name);
        EXPECT_FALSE(pngler.isEmpty());
        // Returns a null image when the folder has none, which the caller's ASSERT rejects.
        return pngler.isEmpty() ? QImage() : QImage(QDir(klasor).filePath(pngler.first()));
    }
};

QTemporaryDir *LayoutProofCli::dir = nullptr;

} // namespace

// A stored scan must leave prints, page images and exports unchanged, appear only in the proof,
// and be gone from the proof once removed.
TEST_F(LayoutProofCli, ScanNeverReachesPrintsImagesOrExportsButTheProofHasIt)
{
    const QStringList ogrenci { QStringLiteral("print"), QStringLiteral("--form"), QStringLiteral("1"),
        QStringLiteral("--student"), QStringLiteral("8") };
    // A page image before any scan, to compare with.
    const auto once = cli(ogrenci + QStringList { QStringLiteral("--png"), yol(QStringLiteral("once")) });
    ASSERT_EQ(once.kod, 0) << once.err.toStdString();

    const QString png = yol(QStringLiteral("bos_form.png"));
    taramaYaz(png);
    const auto tarama = cli({ QStringLiteral("layout"), QStringLiteral("scan"), QStringLiteral("--form"),
        QStringLiteral("1"), QStringLiteral("--file"), png });
    ASSERT_EQ(tarama.kod, 0) << tarama.err.toStdString();
    // A stored scan is kept as an image plus a companion .ini under taramalar in the data folder.
    ASSERT_TRUE(QFile::exists(QDir(veri()).filePath(QStringLiteral("taramalar/form_1.png"))));
    ASSERT_TRUE(QFile::exists(QDir(veri()).filePath(QStringLiteral("taramalar/form_1.ini"))));

    const QString pdf = yol(QStringLiteral("basim.pdf"));
    const auto basim = cli(ogrenci + QStringList { QStringLiteral("--pdf"), pdf });
    ASSERT_EQ(basim.kod, 0) << basim.err.toStdString();
    // No image objects at all in the printed certificate.
    EXPECT_EQ(resimSayisi(pdf), 0);

    const auto sonra = cli(ogrenci + QStringList { QStringLiteral("--png"), yol(QStringLiteral("sonra")) });
    ASSERT_EQ(sonra.kod, 0) << sonra.err.toStdString();
    const QImage a = sayfaResmi(yol(QStringLiteral("once")));
    const QImage b = sayfaResmi(yol(QStringLiteral("sonra")));
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a, b); // not a pixel of the scan

    for (const char *tur : { "--docx", "--xlsx" }) {
        // "--docx".mid(2) gives "docx", so the files are disa.docx and disa.xlsx.
        const QString dosya = yol(QStringLiteral("disa.") + QString::fromLatin1(tur).mid(2));
        const auto d = cli(ogrenci + QStringList { QString::fromLatin1(tur), dosya });
        ASSERT_EQ(d.kod, 0) << tur << d.err.toStdString();
        const QStringList icerik = zipIcerigi(dosya);
        EXPECT_FALSE(icerik.isEmpty());
        // An entry under a media folder, or any PNG, would mean a picture went into the export.
        for (const QString &ad : icerik)
            EXPECT_FALSE(ad.contains(QStringLiteral("media")) || ad.endsWith(QStringLiteral(".png")))
                << tur << " " << ad.toStdString();
    }

    // The proof: the scan under the fields, the student's texts on it.
    const QString prova = yol(QStringLiteral("prova.pdf"));
    // The proof of form 1 with student 8, while the scan is still stored.
    const auto p = cli(
        { QStringLiteral("layout"), QStringLiteral("proof"), QStringLiteral("--form"), QStringLiteral("1"),
            QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--pdf"), prova });
    ASSERT_EQ(p.kod, 0) << p.err.toStdString();
    EXPECT_TRUE(p.out.contains(QStringLiteral("tarama altta"))) << p.out.toStdString();
    // Exactly one image object: the scan under the fields.
    EXPECT_EQ(resimSayisi(prova), 1);
    const auto metin = programCalistir(QStringLiteral("pdftotext"), { prova, QStringLiteral("-") });
    // The student's own text is printed on the proof.
    EXPECT_TRUE(metin.out.contains(QStringLiteral("DENİZ D'SOUZA"))) << metin.out.toStdString();

    // Without a student, the captions; after the scan is removed, no picture.
    ASSERT_EQ(cli({ QStringLiteral("layout"), QStringLiteral("scan"), QStringLiteral("--remove") }).kod, 0);
    const QString bos = yol(QStringLiteral("prova_bos.pdf"));
    // No --form and no --student, so the proof shows the field captions.
    const auto q = cli({ QStringLiteral("layout"), QStringLiteral("proof"), QStringLiteral("--pdf"), bos });
    ASSERT_EQ(q.kod, 0) << q.err.toStdString();
    EXPECT_EQ(resimSayisi(bos), 0);
    const auto bosMetin = programCalistir(QStringLiteral("pdftotext"), { bos, QStringLiteral("-") });
    // Captions appear where a student's values would be.
    EXPECT_TRUE(bosMetin.out.contains(QStringLiteral("Adı Soyadı"))) << bosMetin.out.toStdString();
}

// A scan that cannot be read is refused when stored, and a stored scan that breaks later only adds
// a warning to the proof.
TEST_F(LayoutProofCli, DamagedScansAreRefusedAndAProofStillComesOut)
{
    const QString kotu = yol(QStringLiteral("kotu.jpg"));
    {
        QFile f(kotu);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A few bytes that do not make a readable image; storing them must fail with exit 1 and
        // leave no .ini for form 2.
        f.write(QByteArray("\xff\xd8\xff\xe0 yarim kalmis bir jpeg", 24));
    }
    const auto s = cli({ QStringLiteral("layout"), QStringLiteral("scan"), QStringLiteral("--form"),
        QStringLiteral("2"), QStringLiteral("--file"), kotu });
    EXPECT_EQ(s.kod, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("okunamadı"))) << s.err.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(veri()).filePath(QStringLiteral("taramalar/form_2.ini"))));

    // A stored scan damaged later: the proof says so and comes out without it.
    const QString png = yol(QStringLiteral("bos2.png"));
    taramaYaz(png);
    // This time a readable scan is stored for form 2.
    ASSERT_EQ(cli({ QStringLiteral("layout"), QStringLiteral("scan"), QStringLiteral("--form"),
                      QStringLiteral("2"), QStringLiteral("--file"), png })
                  .kod,
        0);
    {
        // The stored copy is overwritten with junk after the scan was accepted.
        QFile f(QDir(veri()).filePath(QStringLiteral("taramalar/form_2.png")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("bozuk");
    }
    const QString prova = yol(QStringLiteral("prova2.pdf"));
    const auto p = cli({ QStringLiteral("layout"), QStringLiteral("proof"), QStringLiteral("--form"),
        QStringLiteral("2"), QStringLiteral("--pdf"), prova });
    // The proof still comes out with exit 0, warns on stderr and carries no image.
    EXPECT_EQ(p.kod, 0) << p.err.toStdString();
    EXPECT_TRUE(p.err.contains(QStringLiteral("Tarama kullanılamadı"))) << p.err.toStdString();
    EXPECT_EQ(resimSayisi(prova), 0);

    // --form 1 without --pdf is refused as a usage error, exit 2.
    const auto arg = cli(
        { QStringLiteral("layout"), QStringLiteral("proof"), QStringLiteral("--form"), QStringLiteral("1") });
    EXPECT_EQ(arg.kod, 2);
}
