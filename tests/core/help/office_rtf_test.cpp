// LibreOffice as the other reader and writer of RTF: it must read our help as we do, and we must
// read what it writes as it does.

#include "help/rtf_reader.h"
#include "help/usage_help.h"

#include "core/help/help_test_support.h"
#include "core/render/export_test_support.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::yardimtest;
using belgebas::aktarimtest::ofisDonustur;

namespace {

// The words of a text in order; list bullets are left out, since LibreOffice's text export
// indents them its own way.
QStringList sozcukler(const QString &metin)
{
    // Splits on whitespace, no-break spaces and U+2028. Differences in line wrapping and spacing
    // between the two readers therefore do not count.
    static const QRegularExpression bosluk(QStringLiteral("[\\s\\x{00A0}\\x{2028}]+"));
    QStringList s = metin.split(bosluk, Qt::SkipEmptyParts);
    // Only bullets standing as separate words are dropped; a bullet joined to a word would remain.
    s.removeAll(QStringLiteral("•"));
    return s;
}

// LibreOffice's own reading of an RTF file, as plain text.
QString ofisinOkudugu(const QString &rtf, const QString &klasor, QString *aciklama)
{
    // The returned text is used as the path of the converted file, and an empty result is taken as
    // a failed conversion with aciklama explaining why.
    const QString txt = ofisDonustur(rtf, QStringLiteral("txt:Text (encoded):UTF8"), klasor, aciklama);
    if (txt.isEmpty())
        return {};
    QString m = QString::fromUtf8(dosya(txt));
    // The UTF-8 export may start with a byte-order mark. Left in place, it would stick to the
    // first word and break the comparison.
    if (m.startsWith(QChar(0xFEFF)))
        m.remove(0, 1);
    return m;
}

} // namespace

TEST(OfisleRtf, LibreOfficeReadsTheHelpAsWeDo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kopya = dir.filePath(QStringLiteral("help.rtf"));
    // The help is copied into the temporary folder, so the conversion output lands there and the
    // shipped file is not written to.
    ASSERT_TRUE(QFile::copy(gonderilenYardim(), kopya));
    QString aciklama;
    const QString ofis = ofisinOkudugu(kopya, dir.filePath(QStringLiteral("txt")), &aciklama);
    ASSERT_FALSE(ofis.isEmpty()) << aciklama.toStdString();

    QTextDocument belge;
    // Our reader must load the same copy that LibreOffice read.
    ASSERT_TRUE(rtfDosyasiOku(kopya, &belge).tamam);
    const QStringList bizim = sozcukler(metin(belge));
    // Requiring over a thousand words keeps two nearly empty readings from passing as equal.
    EXPECT_GT(bizim.size(), 1000);
    EXPECT_EQ(bizim, sozcukler(ofis));
}

TEST(OfisleRtf, ReadsWhatLibreOfficeWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString html = dir.filePath(QStringLiteral("ornek.html"));
    // This HTML has Turkish letters, bold, italic, colour, size, centring, a table and a list.
    // LibreOffice turns it into RTF first, so the RTF under test is one that LibreOffice wrote.
    const QByteArray icerik = R"(<html><head><meta charset="utf-8"></head><body>
<h1>Başlık ĞÜŞİÖÇ</h1>
<p>Düz metin <b>kalın ığüşöç</b> ve <i>italik İĞÜŞÖÇ</i> <span style="color:#c00000">kırmızı</span> <span style="font-size:20pt">iri</span> → ok</p>
<p align="center">Ortada</p>
<table border="1"><tr><td>a1</td><td>b1</td></tr><tr><td>a2</td><td>b2</td></tr></table>
<ul><li>madde bir</li><li>madde iki</li></ul>
<p>son satır</p>
</body></html>)";
    {
        QFile f(html);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(icerik) == icerik.size());
    }
    QString aciklama;
    const QString rtf = ofisDonustur(html, QStringLiteral("rtf:Rich Text Format"), dir.path(), &aciklama);
    ASSERT_FALSE(rtf.isEmpty()) << aciklama.toStdString();
    // LibreOffice then reads its own RTF back as text, which becomes the reference wording.
    const QString ofis = ofisinOkudugu(rtf, dir.filePath(QStringLiteral("txt")), &aciklama);
    ASSERT_FALSE(ofis.isEmpty()) << aciklama.toStdString();

    QTextDocument belge;
    ASSERT_TRUE(rtfDosyasiOku(rtf, &belge).tamam);
    EXPECT_EQ(sozcukler(metin(belge)), sozcukler(ofis));
    EXPECT_TRUE(
        metin(belge).contains(QStringLiteral("Düz metin kalın ığüşöç ve italik İĞÜŞÖÇ kırmızı iri → ok")));
    // Table cells come out tab-separated, with one block per row.
    EXPECT_TRUE(metin(belge).contains(QStringLiteral("a1\tb1\na2\tb2")));

    // The heading must be bold and larger than the body text.
    EXPECT_EQ(bicimi(belge, QStringLiteral("Başlık")).fontWeight(), QFont::Bold);
    EXPECT_GT(bicimi(belge, QStringLiteral("Başlık")).fontPointSize(),
        bicimi(belge, QStringLiteral("Düz")).fontPointSize());
    EXPECT_EQ(bicimi(belge, QStringLiteral("Düz")).fontWeight(), QFont::Normal);
    EXPECT_EQ(bicimi(belge, QStringLiteral("kalın ığüşöç")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(bicimi(belge, QStringLiteral("italik İĞÜŞÖÇ")).fontItalic());
    // The span colour #c00000 must arrive as a red component of 0xc0 with no green or blue.
    EXPECT_EQ(bicimi(belge, QStringLiteral("kırmızı")).foreground().color(), QColor(0xc0, 0, 0));
    EXPECT_DOUBLE_EQ(bicimi(belge, QStringLiteral("iri")).fontPointSize(), 20.0);
    // Only the horizontal alignment bits are compared, since vertical flags may also be set.
    EXPECT_EQ(blok(belge, QStringLiteral("Ortada")).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignHCenter);
}
