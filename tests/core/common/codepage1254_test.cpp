/*
 * Checks conversion between QString and Windows code page 1254 through toCp1254 and fromCp1254. It
 * covers listed character and byte pairs in both directions, replacement of each unmappable
 * character by one '?' with an optional count of how many were replaced, and a lossless round trip
 * of all 256 byte values.
 */
#include "common/codepage1254.h"

#include <gtest/gtest.h>

using namespace belgebas;

TEST(Codepage1254, LettersAndSymbolsMapBothWays)
{
    struct Case {
        char16_t ch;
        unsigned char byte;
    } cases[] = {
        { u'A', 0x41 },
        { u'Ç', 0xC7 },
        { u'ç', 0xE7 },
        { u'Ğ', 0xD0 },
        { u'ğ', 0xF0 },
        { u'İ', 0xDD },
        { u'ı', 0xFD },
        { u'Ö', 0xD6 },
        { u'ö', 0xF6 },
        { u'Ş', 0xDE },
        { u'ş', 0xFE },
        { u'Ü', 0xDC },
        { u'ü', 0xFC },
        { u'€', 0x80 },
        { u'’', 0x92 },
        { u'Ÿ', 0x9F },
        { u'š', 0x9A },
        { u'ÿ', 0xFF },
        { u'\0', 0x00 },
        { u'~', 0x7E },
        { u'\u00A0', 0xA0 },
    };
    for (const Case &c : cases) {
        const QString s(QChar(c.ch));
        // The case must hold in both directions. A character that encodes to a byte must decode
        // back from that byte to the same character.
        EXPECT_EQ(toCp1254(s), QByteArray(1, char(c.byte))) << int(c.ch);
        EXPECT_EQ(fromCp1254(QByteArray(1, char(c.byte))), s) << int(c.byte);
    }
    // A whole word encodes to one byte per character, with ASCII letters unchanged: seven
    // characters give seven bytes.
    EXPECT_EQ(toCp1254(QStringLiteral("Aşçılık")), QByteArray("\x41\xFE\xE7\xFD\x6C\xFD\x6B"));
}

TEST(Codepage1254, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    struct Case {
        QString text;
        QByteArray bytes;
        int missing;
    } cases[] = {
        { QStringLiteral("Ð"), "?", 1 }, // its Latin-1 byte belongs to Ğ here
        { QStringLiteral("aĀb"), "a?b", 1 },
        { QStringLiteral("x😀y"), "x?y", 1 },
        { QString(QChar(0xD800)) + u'z', "?z", 1 },
        { QStringLiteral("Şş"), "\xDE\xFE", 0 },
    };
    for (const Case &c : cases) {
        // The count starts at -1 so the test proves toCp1254 writes it, including writing 0 when
        // nothing was replaced.
        int missing = -1;
        EXPECT_EQ(toCp1254(c.text, &missing), c.bytes) << c.text.toStdString();
        EXPECT_EQ(missing, c.missing) << c.text.toStdString();
    }
}

TEST(Codepage1254, EveryByteDecodesAndComesBack)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromCp1254(all);
    // Decoding is one character per byte, so 256 bytes must give exactly 256 characters.
    ASSERT_EQ(text.size(), 256);
    int missing = -1;
    EXPECT_EQ(toCp1254(text, &missing), all);
    EXPECT_EQ(missing, 0);
    // Bytes 1254 leaves undefined keep their own code point.
    for (int b : { 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E })
        EXPECT_EQ(text.at(b).unicode(), b);
}
