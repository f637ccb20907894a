/*
 * Fuzz test for rtfOku. It damages copies of the shipped help RTF in one to four random ways with
 * boz, then reads each copy. A copy must be accepted exactly when its bytes still begin like RTF
 * per rtfGibi. The document must not hold more characters or blocks than the input's byte count
 * plus one. A fixed-seed mt19937 gives every run the same damaged inputs, and every hundredth
 * document is laid out.
 */
#include "help/rtf_reader.h"

#include "core/help/help_test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <array>
#include <random>

using namespace belgebas;
using namespace belgebas::yardimtest;

namespace {

constexpr int kDeneme = 3000;
// No copy may grow past 256 KiB, which keeps each read bounded even after repeated duplication.
constexpr qsizetype kEnBuyukGirdi = 256 * 1024;

using Rastgele = std::mt19937;

// What rtfOku takes for RTF: "{\\rtf" after leading blanks and line ends.
bool rtfGibi(const QByteArray &b)
{
    qsizetype i = 0;
    // Only space, tab, CR and LF are skipped; any other leading byte, including a byte-order mark,
    // ends the scan.
    while (i < b.size() && (b[i] == ' ' || b[i] == '\t' || b[i] == '\r' || b[i] == '\n'))
        ++i;
    // Near the end, mid returns fewer than five bytes, so a short input cannot match.
    return b.mid(i, 5) == "{\\rtf";
}

qsizetype sec(Rastgele &r, qsizetype n)
{
    // An index from 0 to n-1, taken as a raw draw modulo n. For n of zero or less it gives 0,
    // which is still a valid insert position in an empty array.
    return n <= 0 ? 0 : static_cast<qsizetype>(r() % static_cast<unsigned>(n));
}

// Damage of the kinds files really suffer (cut off, bit rot, a bad edit) and of the kinds a
// hostile file would try (huge numbers, deep nesting, binary blocks, broken escapes).
void boz(QByteArray &b, Rastgele &r)
{
    // Fragments that case 3 inserts whole. The NUL entry is built with an explicit length, because
    // the literal alone would end at its embedded zero byte.
    static const std::array<QByteArray, 30> parcalar = {
        "\\fs999999999999",
        "\\u-99999999999?",
        "\\u99999999999 ",
        "\\uc999999999",
        "\\bin999999999 ",
        "\\bin5 ",
        "\\cf99999999",
        "\\highlight-7",
        "\\f-5",
        "\\li-999999999",
        "\\'",
        "\\'f",
        "\\*",
        "{\\*\\x ",
        "{\\pict ",
        "{\\fonttbl",
        "{\\colortbl;\\red300",
        "\\cell",
        "\\row",
        "\\par",
        "\\u-10179 ",
        "\\u-8704?",
        "\\plain",
        "\\pard\\qc",
        "\\deff99999999",
        "\\ansicpg1252",
        "\\\r\n",
        QByteArray("\\\0x", 3),
        "\\v",
        "{\\field{\\*\\fldinst x}{\\fldrslt ",
    };
    // These bytes matter to an RTF parser, so the random runs from case 2 often form control words
    // and groups.
    static const QByteArray karakterler = "{}\\'*;?-0123456789 abcuf\r\n\t";
    // Eight kinds of damage: truncation, byte overwrites, inserted noise, an inserted fragment,
    // deleting up to 512 bytes, duplicating a slice of up to 2048 bytes, a run of up to 5000
    // identical braces, and an enormous control-word number.
    switch (r() % 8) {
    case 0:
        b.truncate(sec(r, b.size()));
        break;
    case 1:
        // The isEmpty check stops the loop when there is no byte to overwrite, since sec would
        // give 0 and index 0 does not exist.
        for (int n = 1 + int(r() % 16); n > 0 && !b.isEmpty(); --n)
            b[sec(r, b.size())] = char(r() & 0xFF);
        break;
    case 2: {
        QByteArray ek;
        for (int n = 1 + int(r() % 64); n > 0; --n)
            ek += karakterler[sec(r, karakterler.size())];
        // Drawing from size + 1 positions lets the insert also land at the very end.
        b.insert(sec(r, b.size() + 1), ek);
        break;
    }
    case 3:
        b.insert(sec(r, b.size() + 1), parcalar[std::size_t(r() % parcalar.size())]);
        break;
    case 4: {
        const qsizetype bas = sec(r, b.size());
        b.remove(bas, 1 + sec(r, 512));
        break;
    }
    case 5: {
        const qsizetype bas = sec(r, b.size());
        // The slice is taken with mid before the insert runs, so it copies bytes from the buffer
        // as it was before this change.
        b.insert(sec(r, b.size() + 1), b.mid(bas, 1 + sec(r, 2048)));
        break;
    }
    case 6:
        b.insert(sec(r, b.size() + 1), QByteArray(1 + sec(r, 5000), r() % 2 ? '{' : '}'));
        break;
    case 7: {
        // Somewhere after a control word, its number becomes enormous.
        const qsizetype bas = b.indexOf('\\', sec(r, b.size()));
        if (bas >= 0)
            b.insert(bas + 1, r() % 2 ? "fs99999999999999999999" : "u-9999999999999999999");
        break;
    }
    }
    if (b.size() > kEnBuyukGirdi)
        b.truncate(kEnBuyukGirdi);
}

} // namespace

TEST(RtfOkuBozuk, ThousandsOfDamagedCopiesOfARealDocument)
{
    const QByteArray asil = dosya(gonderilenYardim());
    ASSERT_GT(asil.size(), 10000);
    // The fixed seed lets a failing copy be rebuilt from the index shown by SCOPED_TRACE.
    Rastgele r(20240521);
    int okunan = 0;
    for (int i = 0; i < kDeneme; ++i) {
        QByteArray b = asil;
        for (int n = 1 + int(r() % 4); n > 0; --n)
            boz(b, r);
        SCOPED_TRACE(i);

        QTextDocument belge;
        const Sonuc s = rtfOku(b, &belge);
        // Damage that keeps the header must still be read, and damage to the header must be
        // rejected.
        ASSERT_EQ(s.tamam, rtfGibi(b));
        // A QTextDocument holds one extra character and at least one block even when empty, hence
        // the +1 in both bounds.
        ASSERT_LE(belge.characterCount(), b.size() + 1);
        ASSERT_LE(belge.blockCount(), b.size() + 1);
        if (s.tamam)
            ++okunan;
        // Laying the result out proves the formats are ones a view can show.
        if (i % 100 == 0) {
            EXPECT_GE(belge.documentLayout()->documentSize().height(), 0.0);
        }
    }
    // More than half the copies must be accepted, so the run keeps testing the full reader rather
    // than just the header check.
    EXPECT_GT(okunan, kDeneme / 2);
}
