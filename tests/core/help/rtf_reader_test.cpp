/*
 * Checks the RTF reader rtfOku against small hand-made documents and against documents as WordPad
 * and Word save them. Each test passes RTF bytes and a QTextDocument, checks the tamam flag of the
 * returned Sonuc, and then compares the plain text and the character and block formats. It reads
 * these through the helpers metin, bicim, bicimi and blok, which locate text in the document. The
 * case tables fix the rules the reader keeps: code pages, Unicode escapes, which groups are
 * skipped, twip and half-point conversions, and group-scoped state. They also cover refusal of
 * non-RTF input and the limits that keep damaged input bounded.
 */
#include "help/rtf_reader.h"

#include "core/help/help_test_support.h"

#include <QTextBlockFormat>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::yardimtest;

namespace {

// Wraps a NUL-terminated UTF-16 literal so the u"..." expectations, which hold Turkish letters,
// compare as QString against what the reader produced.
QString u16(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// Reads the bytes into a fresh document and records a failure with the reader's message without
// stopping the loop. It then returns the text as metin gives it, so each table row is checked in
// one expression.
QString oku(const QByteArray &rtf)
{
    QTextDocument belge;
    const Sonuc s = rtfOku(rtf, &belge);
    EXPECT_TRUE(s.tamam) << s.metin.toStdString();
    return metin(belge);
}

// What WordPad on Windows 10 saves, Turkish letters as 1254 escapes and a bulleted list.
const QByteArray kWordPad
    = "{\\rtf1\\ansi\\ansicpg1254\\deff0\\nouicompat\\deflang1055"
      "{\\fonttbl{\\f0\\fnil\\fcharset162 Calibri;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\r\n"
      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
      "\\pard\\sa200\\sl276\\slmult1\\qc\\cf2\\b\\f0\\fs32\\lang31 Ba\\'fel\\'fdk\\par\r\n"
      "\\pard\\sa200\\sl276\\slmult1\\cf0\\b0\\fs22 D\\'fcz metin \\cf1 k\\'fdrm\\'fdz\\'fd\\cf0 , "
      "\\i e\\'f0ik\\i0  ve \\ul alt\\'fd \\'e7izili\\ulnone .\\par\r\n"
      "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
      "\\fi-360\\li720\\sa200\\sl276\\slmult1 Madde bir\\par\r\n"
      "{\\pntext\\f1\\'B7\\tab}Madde iki\\par\r\n"
      "\\pard\\sa200\\sl276\\slmult1\\par\r\n"
      "}\r\n";

} // namespace

TEST(RtfOku, ReadsTextAsAWordProcessorShowsIt)
{
    struct Case {
        const char *name;
        QByteArray rtf;
        const char16_t *beklenen;
    } cases[] = {
        { "1254 escapes", R"({\rtf1\ansi\ansicpg1254 \'fd\'dd\'f0\'d0\'fe\'de\'e7\'c7\'f6\'d6\'fc\'dc})",
            u"ıİğĞşŞçÇöÖüÜ" },
        { "upper-case hex", R"({\rtf1\ansi\ansicpg1254 \'FD\'DD})", u"ıİ" },
        { "no code page: 1254", R"({\rtf1\ansi \'fd\'f0})", u"ığ" },
        { "code page 1252", R"({\rtf1\ansi\ansicpg1252 \'fd\'f0\'e7})", u"ýðç" },
        { "1252 document, Turkish font",
            R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset162 Arial Tur;}}\f1\'fd\f0\'fd})",
            u"ıý" },
        { "unknown code page: 1254", R"({\rtf1\ansi\ansicpg936 \'fe})", u"ş" },
        { "raw 8-bit bytes", "{\\rtf1 \xfd\xfe}", u"ış" },
        { "unicode, ? fallback", R"({\rtf1\uc1\u305?\u287?})", u"ığ" },
        { "unicode, escape fallback", R"({\rtf1\u305\'fd x})", u"ı x" },
        { "two fallback characters", R"({\rtf1\uc2\u351\'3f\'3fa})", u"şa" },
        { "no fallback", R"({\rtf1\uc0\u351 a})", u"şa" },
        { "\\uc scoped by its group", R"({\rtf1{\uc2\u351 xy}\u351 ?z})", u"şşz" },
        { "fallback ends at a brace", R"({\rtf1\uc3\u351{}ab})", u"şab" },
        { "negative: above 32767", R"({\rtf1\u-223?})", u"\uFF21" },
        { "surrogate pair", R"({\rtf1\u-10179?\u-8704?})", u"\U0001F600" },
        { "lone surrogate", R"({\rtf1\u-10179? a})", u"\uFFFD a" },
        { "escaped braces and backslash", R"({\rtf1 \{a\}\\})", u"{a}\\" },
        { "special characters",
            R"({\rtf1 a\~b\-c\_d\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
            u"a\u00A0bc\u2011d—–•‘’“”" },
        { "line break and tab", R"({\rtf1 a\line b\tab c})", u"a\u2028b\tc" },
        { "delimiting space", R"({\rtf1\b a\b0  b})", u"a b" },
        { "line ends are not text", "{\\rtf1 a\r\nb\r\n}", u"ab" },
        { "backslash before a line end", "{\\rtf1 a\\\r\nb}", u"a\nb" },
        { "paragraphs", R"({\rtf1 a\par b\par})", u"a\nb" },
        { "last paragraph without \\par", R"({\rtf1 a\par b})", u"a\nb" },
        { "empty paragraph between", R"({\rtf1 a\par\par b\par})", u"a\n\nb" },
        { "\\sect and \\page", R"({\rtf1 a\sect b\page c})", u"a\nb\nc" },
        { "leading blanks before the header", "\r\n {\\rtf1 a}", u"a" },
        { "font table",
            R"({\rtf1{\fonttbl{\f0\fswiss\fcharset162 Arial{\*\panose 020b0604020202020204};}{\f1 Times;}}metin})",
            u"metin" },
        { "font table without groups", R"({\rtf1{\fonttbl\f0\fswiss Arial;\f1\froman Times;}metin})",
            u"metin" },
        { "colour table", R"({\rtf1{\colortbl;\red255\green0\blue0;}metin})", u"metin" },
        { "stylesheet", R"({\rtf1{\stylesheet{\s0 Normal;}{\*\cs10 Default;}}metin})", u"metin" },
        { "document info", R"({\rtf1{\info{\title Başlık}{\author Yazar}{\creatim\yr2024}}metin})",
            u"metin" },
        { "starred destination", R"({\rtf1{\*\bilinmeyen gizli {\b iç}}metin})", u"metin" },
        { "generator", R"({\rtf1{\*\generator Riched20 10.0.19041;}metin})", u"metin" },
        { "header and footer", R"({\rtf1{\header üst}{\footerl alt}metin})", u"metin" },
        { "picture", R"({\rtf1 a{\pict\wmetafile8\picw26\pich26 010009000003}b})", u"ab" },
        { "picture with binary data", "{\\rtf1 a{\\pict\\bin4 }}{x}b}", u"ab" },
        { "nested picture", R"({\rtf1 a{\*\shppict{\pict\pngblip 89504e47}}{\nonshppict{\pict 00}}b})",
            u"ab" },
        { "field result",
            R"({\rtf1{\field{\*\fldinst{HYPERLINK "http://a"}}{\fldrslt{\ul ba\'f0lant\'fd}}}})",
            u"bağlantı" },
        { "field without star", R"({\rtf1{\field{\fldinst PAGE}{\fldrslt 3}}})", u"3" },
        { "object result",
            R"({\rtf1{\object\objemb{\*\objclass Paint}{\objdata 0102}{\result g\'f6r\'fcn\'fcr}}})",
            u"görünür" },
        { "hidden text", R"({\rtf1 a{\v gizli}b})", u"ab" },
        { "WordPad bullet",
            R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1{\pntxtb\'B7}}madde})",
            u"•\tmadde" },
        { "old list group", R"({\rtf1{\pn\pnlvlblt{\pntxtb x}}madde})", u"madde" },
        { "table",
            R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row\trowd\cellx1000\cellx2000\pard\intbl c\cell d\cell\row\pard sonra\par})",
            u"a\tb\nc\td\nsonra" },
        { "empty cells", R"({\rtf1\trowd\cellx1\cellx2\cellx3\intbl a\cell\cell c\cell\row})", u"a\t\tc" },
        { "row properties after the cells",
            R"({\rtf1\pard\intbl a\cell b\cell\pard\intbl{\trowd\cellx1\cellx2\row}\pard x})", u"a\tb\nx" },
        { "unknown control words", R"({\rtf1\viewkind4\nouicompat\lang1055\sl276\slmult1\bogus12 a})", u"a" },
        { "text after the document", R"({\rtf1 a}b)", u"a" },
        { "code points QTextDocument reserves", R"({\rtf1\u-560?\u-4?\u8233?x})", u"\uFFFD\uFFFD\u2028x" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(oku(c.rtf), u16(c.beklenen));
    }
}

// The colour table starts with an empty entry, so \cf1 is (255,0,0) and \cf2 is (0,77,187). \fs
// counts half-points, so \fs32 gives 16 points and \fs22 gives 11.
TEST(RtfOku, ReadsWordPadsOwnDocument)
{
    QTextDocument belge;
    ASSERT_TRUE(rtfOku(kWordPad, &belge).tamam);
    // The closing \pard\sa200...\par with no text makes a fifth, empty block, which is why the
    // text ends in \n and blockCount is 5.
    EXPECT_EQ(
        metin(belge), u16(u"Başlık\nDüz metin kırmızı, eğik ve altı çizili.\n•\tMadde bir\n•\tMadde iki\n"));
    EXPECT_EQ(belge.blockCount(), 5);

    // Bold, Calibri through \f0, colour \cf2 and \qc centring all come from the control words
    // before the first paragraph's text.
    const auto baslik = bicim(belge, QStringLiteral("Başlık"));
    ASSERT_TRUE(baslik);
    EXPECT_EQ(baslik->fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(baslik->fontPointSize(), 16.0);
    EXPECT_EQ(baslik->fontFamilies().toStringList(), QStringList { QStringLiteral("Calibri") });
    EXPECT_EQ(baslik->foreground().color(), QColor(0, 77, 187));
    EXPECT_EQ(blok(belge, QStringLiteral("Başlık")).blockFormat().alignment(), Qt::AlignHCenter);

    const auto duz = bicim(belge, QStringLiteral("Düz"));
    ASSERT_TRUE(duz);
    EXPECT_EQ(duz->fontWeight(), QFont::Normal);
    EXPECT_DOUBLE_EQ(duz->fontPointSize(), 11.0);
    EXPECT_FALSE(duz->hasProperty(QTextFormat::ForegroundBrush)); // \cf0: the automatic colour
    EXPECT_EQ(bicimi(belge, QStringLiteral("kırmızı")).foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(bicimi(belge, QStringLiteral("eğik")).fontItalic());
    EXPECT_FALSE(bicimi(belge, QStringLiteral(" ve ")).fontItalic());
    EXPECT_TRUE(bicimi(belge, QStringLiteral("altı çizili")).fontUnderline());
    EXPECT_FALSE(bicimi(belge, QStringLiteral(".")).fontUnderline());

    // Block measures are twips divided by 15, so \fi-360 gives -24. The second item has no \pard
    // of its own, so it keeps the first item's indents and left alignment.
    const QTextBlockFormat madde = blok(belge, QStringLiteral("Madde iki")).blockFormat();
    EXPECT_DOUBLE_EQ(madde.leftMargin(), 48.0); // 720 twips
    EXPECT_DOUBLE_EQ(madde.textIndent(), -24.0);
    EXPECT_EQ(madde.alignment(), Qt::AlignLeft);
}

TEST(RtfOku, CharacterFormatsFollowGroupsAndSwitches)
{
    // \deff1 makes "Arial Tur" the default font, so text before any \f, and text after \plain,
    // gets that font's family.
    QTextDocument belge;
    ASSERT_TRUE(rtfOku(
        R"({\rtf1\deff1{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss\fcharset162 Arial Tur;}{\f2\fmodern Courier New CE;}})"
        R"({\colortbl;\red192\green0\blue0;\red0\green0\blue255;})"
        R"(duz {\b kalin} orta {\i italik {\b ikisi}} \b ac\b0 kapa \ul alt\ul0 ust )"
        R"(\b\i\fs40\cf1 dolu\plain sade {\f0 times} {\f2 kurye} {\f9 yok} )"
        R"(\fs36 iri\fs17 ufak\fs varsayilan \cf2 mavi\cf0 oto \highlight2 zemin\highlight0 zeminsiz )"
        R"({\strike cizik} {\super yukari}{\sub alt2} {\scaps kucuk} {\caps buyuk}})",
        &belge)
                    .tamam);

    struct Case {
        const char16_t *parca;
        QFont::Weight kalinlik;
        bool italik;
        bool alti;
        double punto;
    } cases[] = {
        { u"duz", QFont::Normal, false, false, 12 },
        { u"kalin", QFont::Bold, false, false, 12 },
        { u"orta", QFont::Normal, false, false, 12 },
        { u"italik", QFont::Normal, true, false, 12 },
        { u"ikisi", QFont::Bold, true, false, 12 },
        { u"ac", QFont::Bold, false, false, 12 },
        { u"kapa", QFont::Normal, false, false, 12 },
        { u"alt", QFont::Normal, false, true, 12 },
        { u"ust", QFont::Normal, false, false, 12 },
        { u"dolu", QFont::Bold, true, false, 20 },
        { u"sade", QFont::Normal, false, false, 12 },
        { u"iri", QFont::Normal, false, false, 18 },
        { u"ufak", QFont::Normal, false, false, 8.5 },
        { u"varsayilan", QFont::Normal, false, false, 12 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.parca).toStdString());
        // bicim returns an optional format for the text, so the ASSERT stops this row when the
        // text is not found.
        const auto f = bicim(belge, u16(c.parca));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->fontWeight(), c.kalinlik);
        EXPECT_EQ(f->fontItalic(), c.italik);
        EXPECT_EQ(f->fontUnderline(), c.alti);
        EXPECT_DOUBLE_EQ(f->fontPointSize(), c.punto);
    }

    // \deff1 and \plain give the default font; legacy character-set names give their family.
    EXPECT_EQ(bicimi(belge, QStringLiteral("duz")).fontFamilies().toStringList(),
        QStringList { QStringLiteral("Arial") });
    EXPECT_EQ(bicimi(belge, QStringLiteral("sade")).fontFamilies().toStringList(),
        QStringList { QStringLiteral("Arial") });
    EXPECT_EQ(bicimi(belge, QStringLiteral("times")).fontFamilies().toStringList(),
        QStringList { QStringLiteral("Times New Roman") });
    EXPECT_EQ(bicimi(belge, QStringLiteral("kurye")).fontFamilies().toStringList(),
        QStringList { QStringLiteral("Courier New") });
    // \f9 is not in the font table, so no family property is set at all rather than a fallback
    // family.
    EXPECT_FALSE(bicimi(belge, QStringLiteral("yok")).hasProperty(QTextFormat::FontFamilies));

    EXPECT_EQ(bicimi(belge, QStringLiteral("dolu")).foreground().color(), QColor(192, 0, 0));
    // \plain also drops the colour \cf1 had set, leaving no foreground brush.
    EXPECT_FALSE(bicimi(belge, QStringLiteral("sade")).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(bicimi(belge, QStringLiteral("mavi")).foreground().color(), QColor(0, 0, 255));
    EXPECT_FALSE(bicimi(belge, QStringLiteral("oto")).hasProperty(QTextFormat::ForegroundBrush));
    // \highlight indexes the same colour table as \cf, so 2 is blue as a background, and
    // \highlight0 removes the brush.
    EXPECT_EQ(bicimi(belge, QStringLiteral("zemin")).background().color(), QColor(0, 0, 255));
    EXPECT_FALSE(bicimi(belge, QStringLiteral("zeminsiz")).hasProperty(QTextFormat::BackgroundBrush));

    EXPECT_TRUE(bicimi(belge, QStringLiteral("cizik")).fontStrikeOut());
    EXPECT_EQ(bicimi(belge, QStringLiteral("ust")).verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(bicimi(belge, QStringLiteral("yukari")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(bicimi(belge, QStringLiteral("alt2")).verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(bicimi(belge, QStringLiteral("kucuk")).fontCapitalization(), QFont::SmallCaps);
    EXPECT_EQ(bicimi(belge, QStringLiteral("buyuk")).fontCapitalization(), QFont::AllUppercase);
}

// Paragraph properties belong to the paragraph that \par closes. Without \pard they carry over, so
// \qr replaces \qc and leaves the margins as they were.
TEST(RtfOku, ParagraphFormatsApplyToTheParagraphTheyEnd)
{
    QTextDocument belge;
    ASSERT_TRUE(rtfOku(R"({\rtf1\pard\qc ortada\par\qr sagda\par\pard\qj iki yana\par)"
                       R"(\pard\li1440\ri720\fi-360\sb240\sa120 girintili\par)"
                       R"({\pard\qc grupta\par}sonra\par\pard duz})",
        &belge)
                    .tamam);
    // The seven blocks are ortada, sagda, iki yana, girintili, grupta, sonra and duz; duz has no
    // \par but still forms a block.
    EXPECT_EQ(belge.blockCount(), 7);

    // Expected margins are the twips divided by 15: 1440 gives 96, 720 gives 48, -360 gives -24,
    // 240 gives 16 and 120 gives 8.
    struct Case {
        const char16_t *parca;
        Qt::Alignment hiza;
        double sol, sag, ilk, once, sonra;
    } cases[] = {
        { u"ortada", Qt::AlignHCenter, 0, 0, 0, 0, 0 },
        { u"sagda", Qt::AlignRight, 0, 0, 0, 0, 0 },
        { u"iki yana", Qt::AlignJustify, 0, 0, 0, 0, 0 },
        { u"girintili", Qt::AlignLeft, 96, 48, -24, 16, 8 },
        { u"grupta", Qt::AlignHCenter, 0, 0, 0, 0, 0 },
        // The group's \pard ended with the group: the indents are back.
        { u"sonra", Qt::AlignLeft, 96, 48, -24, 16, 8 },
        { u"duz", Qt::AlignLeft, 0, 0, 0, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.parca).toStdString());
        const QTextBlock b = blok(belge, u16(c.parca));
        ASSERT_TRUE(b.isValid());
        const QTextBlockFormat f = b.blockFormat();
        // Masks out any vertical alignment bits so only the horizontal choice is compared.
        EXPECT_EQ(f.alignment() & Qt::AlignHorizontal_Mask, c.hiza);
        EXPECT_DOUBLE_EQ(f.leftMargin(), c.sol);
        EXPECT_DOUBLE_EQ(f.rightMargin(), c.sag);
        EXPECT_DOUBLE_EQ(f.textIndent(), c.ilk);
        EXPECT_DOUBLE_EQ(f.topMargin(), c.once);
        EXPECT_DOUBLE_EQ(f.bottomMargin(), c.sonra);
    }
}

// Leading blanks are allowed, but the bytes must then start with {\rtf in lower case. Empty input,
// blanks only, a cut-off header, upper case, a missing brace, other formats, RTF inside HTML and a
// byte order mark before the brace all fail.
TEST(RtfOku, RefusesWhatIsNotRtf)
{
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("   \r\n"),
        QByteArray("Merhaba"),
        QByteArray("{\\rt"),
        QByteArray("{\\RTF1 x}"),
        QByteArray("\\rtf1 x}"),
        QByteArray("%PDF-1.4\n"),
        QByteArray("<html><body>{\\rtf1}</body></html>"),
        QByteArray("\xef\xbb\xbf{\\rtf1 x}"),
    };
    for (const QByteArray &girdi : cases) {
        SCOPED_TRACE(girdi.toStdString());
        QTextDocument belge;
        // The document is filled first so the test can see that a refusal clears it rather than
        // leaving the old text.
        belge.setPlainText(QStringLiteral("önceki"));
        const Sonuc s = rtfOku(girdi, &belge);
        EXPECT_FALSE(s.tamam);
        EXPECT_TRUE(s.metin.contains(QStringLiteral("RTF biçiminde değil"))) << s.metin.toStdString();
        EXPECT_TRUE(belge.isEmpty());
    }
    // A null document is refused even when the bytes are valid RTF.
    EXPECT_FALSE(rtfOku("{\\rtf1 x}", nullptr).tamam);
}

TEST(RtfOku, ReplacesWhatTheDocumentHeld)
{
    QTextDocument belge;
    belge.setPlainText(QStringLiteral("eski\nmetin"));
    ASSERT_TRUE(rtfOku("{\\rtf1 yeni}", &belge).tamam);
    EXPECT_EQ(metin(belge), QStringLiteral("yeni"));
    // Reading replaces the old contents without leaving an undo step that could bring them back.
    EXPECT_FALSE(belge.isUndoAvailable());
}

// Damaged and hostile documents: each is read without harm, gives no more characters than it
// has bytes, and keeps the text that can still be found.
TEST(RtfOku, SurvivesDamagedDocuments)
{
    // A 100000-letter control word and a 100000-digit parameter must not hide the text that
    // follows them.
    const QByteArray uzunKelime = "{\\rtf1 \\" + QByteArray(100000, 'a') + " metin}";
    const QByteArray uzunSayi = "{\\rtf1 \\fs" + QByteArray(100000, '9') + " metin}";
    // derin nests 100000 groups, and kapanmayan opens 100000 bold groups that are never closed;
    // both must still be read to their text.
    const QByteArray derin
        = "{\\rtf1 " + QByteArray(100000, '{') + "derin" + QByteArray(100000, '}') + " son}";
    const QByteArray kapanmayan = "{\\rtf1 " + QByteArray("{\\b ").repeated(100000) + "sonuna kadar";
    // A starred group skipped under 300 levels of nesting must drop its own text while the escapes
    // after it are still decoded.
    const QByteArray derinAtlanan = "{\\rtf1 " + QByteArray(300, '{') + "{\\*\\x gizli}g\\'f6r\\'fcn\\'fcr"
        + QByteArray(300, '}') + "}";
    // The inputs cover 50000 paragraphs, 50000 cells, a colour table of 200000 empty entries used
    // through \cf150000, and 50000 font entries all numbered 1.
    const QByteArray cokParagraf = "{\\rtf1 " + QByteArray("\\par ").repeated(50000) + "}";
    const QByteArray cokHucre = "{\\rtf1 " + QByteArray("\\cell ").repeated(50000) + "x}";
    const QByteArray cokRenk = "{\\rtf1{\\colortbl" + QByteArray(200000, ';') + "}\\cf150000 metin}";
    const QByteArray cokFont = "{\\rtf1{\\fonttbl" + QByteArray("\\f1 A;").repeated(50000) + "}metin}";

    // icerir only has to appear somewhere in the text; an empty value leaves just the success,
    // size and font-size checks.
    struct Case {
        const char *name;
        QByteArray rtf;
        const char16_t *icerir;
    } cases[] = {
        { "unclosed groups", "{\\rtf1 a{\\b b{", u"ab" },
        { "extra closing braces", "{\\rtf1 a}}}b", u"a" },
        { "truncated escape", "{\\rtf1 a\\'", u"a" },
        { "half an escape", "{\\rtf1 a\\'f", u"a" },
        { "escape with a non-hex digit", "{\\rtf1 a\\'fz}", u"az" },
        { "backslash at the end", "{\\rtf1 a\\", u"a" },
        { "control word at the end", "{\\rtf1 a\\pa", u"a" },
        { "minus at the end", "{\\rtf1 a\\li-", u"a" },
        { "huge font size", "{\\rtf1\\fs999999999999 x}", u"x" },
        { "negative font size", "{\\rtf1\\fs-99999999999 x}", u"x" },
        { "huge unicode", "{\\rtf1\\u99999999999?x}", u"\uFFFDx" },
        { "huge negative unicode", "{\\rtf1\\u-99999999999?x}", u"\uFFFDx" },
        { "unicode without a number", "{\\rtf1\\u x}", u"\uFFFD" },
        { "huge fallback count", "{\\rtf1{\\uc99999999999\\u305 abc}d}", u"ıd" },
        { "huge binary length", "{\\rtf1 a\\bin99999999999 xyz}", u"a" },
        { "negative binary length", "{\\rtf1 a\\bin-5 b}", u"ab" },
        { "huge indents", "{\\rtf1\\li99999999999\\ri-99999999999\\fi99999999999\\sb99999999999 x}", u"x" },
        { "huge table indexes", "{\\rtf1\\f99999999999\\cf99999999999\\highlight-9999999999 x}", u"x" },
        { "huge default font", "{\\rtf1\\deff99999999999 x}", u"x" },
        { "huge colour parts", "{\\rtf1{\\colortbl;\\red99999999999\\green-5\\blue256;}\\cf1 x}", u"x" },
        { "long control word", uzunKelime, u"metin" },
        { "long number", uzunSayi, u"metin" },
        { "100000 nested groups", derin, u"derin son" },
        { "100000 unclosed groups", kapanmayan, u"sonuna kadar" },
        { "skipped group deep inside", derinAtlanan, u"görünür" },
        { "many paragraphs", cokParagraf, u"" },
        { "many cells", cokHucre, u"x" },
        { "many colours", cokRenk, u"metin" },
        { "many fonts", cokFont, u"metin" },
        { "table cells outside a table", "{\\rtf1 \\cell\\cell\\row\\row a}", u"a" },
        { "NUL bytes", QByteArray("{\\rtf1 a\0b}", 11), u"ab" },
        { "font table never closed", "{\\rtf1{\\fonttbl{\\f0 Arial", u"" },
        { "colour table never closed", "{\\rtf1{\\colortbl;\\red1", u"" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument belge;
        // Every damaged input still has a valid header, so every read must report success.
        ASSERT_TRUE(rtfOku(c.rtf, &belge).tamam);
        // characterCount includes the final block separator, hence the +1; the bound means the
        // reader never yields more characters than input bytes.
        EXPECT_LE(belge.characterCount(), c.rtf.size() + 1);
        const QString m = metin(belge);
        EXPECT_TRUE(m.contains(u16(c.icerir))) << m.left(200).toStdString();
        // Only the first fragment of the first block is inspected; an empty first block gives
        // nullopt and skips the size check.
        const auto f = belge.begin().begin().atEnd()
            ? std::nullopt
            : std::optional(belge.begin().begin().fragment().charFormat());
        if (f) {
            // Huge and negative \fs values must end up clamped between 0.5 and 1638 points.
            EXPECT_GE(f->fontPointSize(), 0.5);
            EXPECT_LE(f->fontPointSize(), 1638.0);
        }
    }

    QTextDocument belge;
    ASSERT_TRUE(rtfOku(cokParagraf, &belge).tamam);
    // 50000 \par give exactly 50000 blocks, since no empty block follows the last \par.
    EXPECT_EQ(belge.blockCount(), 50000);
    // 150000 paragraphs are cut at 100000 blocks, and everything after the cut, including "son",
    // is dropped.
    ASSERT_TRUE(rtfOku("{\\rtf1 ilk" + QByteArray("\\par ").repeated(150000) + "son}", &belge).tamam);
    EXPECT_EQ(belge.blockCount(), 100000);
    EXPECT_EQ(belge.begin().text(), QStringLiteral("ilk"));
    EXPECT_FALSE(metin(belge).contains(QStringLiteral("son")));
    // 2,100,000 letters give exactly 2,000,000 characters; the rest, including "son", is cut off.
    ASSERT_TRUE(rtfOku("{\\rtf1 " + QByteArray(2'100'000, 'a') + "son}", &belge).tamam);
    EXPECT_EQ(metin(belge), QString(2'000'000, u'a'));
    ASSERT_TRUE(rtfOku(derinAtlanan, &belge).tamam);
    EXPECT_FALSE(metin(belge).contains(QStringLiteral("gizli")));
    ASSERT_TRUE(rtfOku("{\\rtf1\\li99999999999\\sb99999999999 x}", &belge).tamam);
    // Huge \li and \sb are clamped to 31680 twips, which gives 2112 after dividing by 15.
    EXPECT_DOUBLE_EQ(belge.begin().blockFormat().leftMargin(), 31680 / 15.0);
    EXPECT_DOUBLE_EQ(belge.begin().blockFormat().topMargin(), 31680 / 15.0);
}

TEST(RtfOku, ReadsWordsOwnDocument)
{
    // Trimmed from what Word 2016 saves: themes, list and style tables, revision marks.
    const QByteArray word
        = R"({\rtf1\adeflang1025\ansi\ansicpg1254\uc1\adeff31507\deff0\stshfdbch31505\stshfloch31506\deflang1055)"
          R"({\fonttbl{\f0\fbidi \froman\fcharset162\fprq2{\*\panose 02020603050405020304}Times New Roman;})"
          R"({\f1\fbidi \fswiss\fcharset162\fprq2{\*\panose 020b0604020202020204}Arial;})"
          "\r\n"
          R"({\flomajor\f31500\fbidi \froman\fcharset162\fprq2{\*\panose 02020603050405020304}Times New Roman;}})"
          "\r\n"
          R"({\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red192\green0\blue0;})"
          "\r\n"
          R"({\*\defchp \fs22\loch\af31506\hich\af31506\dbch\af31505 }{\*\defpap \ql \li0\ri0\sa160\sl259\slmult1 })"
          "\r\n"
          R"({\stylesheet{\ql \li0\ri0\sa160\sl259\slmult1\widctlpar\rtlch\fcs1 \af0\afs22\alang1025 \ltrch\fcs0 )"
          R"(\fs22\lang1055\langfe1033\loch\f31506\hich\af31506 \snext0 \sqformat \spriority0 Normal;})"
          R"({\*\cs10 \additive \ssemihidden \sunhideused \spriority1 Default Paragraph Font;}})"
          "\r\n"
          R"({\*\rsidtbl \rsid6583421}{\mmathPr\mmathFont34\mbrkBin0}{\info{\author Kullan\'fdc\'fd}{\operator Kullan\'fdc\'fd})"
          R"({\creatim\yr2024\mo5\dy2\hr10\min3}{\version2}}{\*\xmlnstbl {\xmlns1 http://schemas.microsoft.com/office/word/2003/wordml}})"
          "\r\n"
          R"(\paperw11906\paperh16838\margl1417\margr1417\margt1417\margb1417\gutter0\ltrsect \widowctrl\ftnbj\aenddoc)"
          R"({\*\wgrffmtfilter 2450}\nofeaturethrottle1\ilfomacatclnup0\ltrpar \sectd \ltrsect\linex0\headery708\footery708)"
          R"({\*\pnseclvl1\pnucrm\pnstart1\pnindent720\pnhang {\pntxta .}})"
          "\r\n"
          R"(\pard\plain \ltrpar\qc \li0\ri0\sa160\sl259\slmult1\widctlpar\rin0\lin0\itap0\pararsid6583421 \rtlch\fcs1 )"
          R"(\af0\afs22\alang1025 \ltrch\fcs0 \fs22\lang1055\langfe1033\cgrid {\rtlch\fcs1 \ab\af0\afs32 \ltrch\fcs0 )"
          R"(\b\fs32\insrsid6583421 Ba\'fel\'fdk}{\rtlch\fcs1 \af0 \ltrch\fcs0 \insrsid6583421 )"
          "\r\n"
          R"(\par }\pard \ltrpar\ql \li0\ri0\sa160\sl259\slmult1\widctlpar\rin0\lin0\itap0\pararsid6583421 )"
          R"({\rtlch\fcs1 \af0 \ltrch\fcs0 \insrsid6583421 \'d6\'f0renci }{\rtlch\fcs1 \ai\af0 \ltrch\fcs0 )"
          R"(\i\cf3\insrsid6583421 \'fe\'fdk}{\rtlch\fcs1 \af0 \ltrch\fcs0 \insrsid6583421  yaz\'fd.)"
          "\r\n"
          R"(\par }{\*\themedata 504b030414000600}{\*\colorschememapping 3c3f786d6c})"
          R"({\*\latentstyles\lsdstimax376\lsdlockeddef0{\lsdlockedexcept \lsdqformat1 \lsdpriority0 \lsdlocked0 Normal;}})"
          R"({\*\datastore 01050000}})";

    // Only the two \par paragraphs give text. The \info, \*\defchp, \stylesheet, \themedata,
    // \latentstyles and \datastore groups produce nothing.
    QTextDocument belge;
    ASSERT_TRUE(rtfOku(word, &belge).tamam);
    EXPECT_EQ(metin(belge), u16(u"Başlık\nÖğrenci şık yazı."));

    // \deff0 is Times New Roman, \b\fs32 gives bold 16 points, and \sa160 becomes a bottom margin
    // of 160/15.
    const QTextCharFormat baslik = bicimi(belge, QStringLiteral("Başlık"));
    EXPECT_EQ(baslik.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(baslik.fontPointSize(), 16.0);
    EXPECT_EQ(baslik.fontFamilies().toStringList(), QStringList { QStringLiteral("Times New Roman") });
    EXPECT_EQ(blok(belge, QStringLiteral("Başlık")).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(blok(belge, QStringLiteral("Başlık")).blockFormat().bottomMargin(), 160 / 15.0);

    // \cf3 is (192,0,0) because index 0 is the empty first entry. The 11 points come from \fs22,
    // set outside any group before the title; it still applies because \pard resets only paragraph
    // properties.
    const QTextCharFormat sik = bicimi(belge, QStringLiteral("şık"));
    EXPECT_TRUE(sik.fontItalic());
    EXPECT_EQ(sik.foreground().color(), QColor(192, 0, 0));
    EXPECT_DOUBLE_EQ(sik.fontPointSize(), 11.0);
    EXPECT_FALSE(bicimi(belge, QStringLiteral("Öğrenci")).fontItalic());
}
