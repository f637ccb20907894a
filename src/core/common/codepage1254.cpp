/*
 * Converts between QString and Windows-1254 bytes with a built-in table. decodeByte maps one byte
 * to one UTF-16 unit, and encodeChar is its inverse, returning -1 for characters that have no
 * byte. toCp1254 and fromCp1254 apply these two functions over whole strings.
 */
#include "common/codepage1254.h"

#include <array>

namespace belgebas {
namespace {

// 0x80..0x9F; an undefined byte maps to its own code point.
// clang-format off
constexpr std::array<char16_t, 32> kHigh80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};
// clang-format on

constexpr char16_t decodeByte(unsigned char b)
{
    // ASCII is the same in both directions.
    if (b < 0x80)
        return b;
    // Bytes 0x80..0x9F come from the table, indexed from 0.
    if (b < 0xA0)
        return kHigh80[b - 0x80];
    // From 0xA0 up, a byte equals its Latin-1 code point, except for the six Turkish letters
    // listed below.
    switch (b) {
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        return b;
    }
}

// Returns -1 when the character has no byte.
int encodeChar(char16_t c)
{
    if (c < 0x80)
        return c;
    // A Latin-1 character passes through as its own byte, which mirrors the default case of
    // decodeByte.
    if (c >= 0xA0 && c <= 0xFF) {
        // Latin-1 letters whose bytes 1254 gives to Turkish letters have no byte.
        if (c == 0xD0 || c == 0xDD || c == 0xDE || c == 0xF0 || c == 0xFD || c == 0xFE)
            return -1;
        return c;
    }
    switch (c) {
    case 0x011E:
        return 0xD0;
    case 0x0130:
        return 0xDD;
    case 0x015E:
        return 0xDE;
    case 0x011F:
        return 0xF0;
    case 0x0131:
        return 0xFD;
    case 0x015F:
        return 0xFE;
    default:
        break;
    }
    // Linear search of the 32-entry table; a character found at index 2 encodes as 0x82. Undefined
    // bytes were decoded to their own code point, so they are found here and round-trip.
    for (int i = 0; i < int(kHigh80.size()); ++i) {
        if (kHigh80[size_t(i)] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QByteArray toCp1254(const QString &text, int *unmappable)
{
    QByteArray out;
    out.reserve(text.size());
    int missing = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // For a valid surrogate pair the low half is skipped and c stays the high half, which
        // isSurrogate sends to '?'. This gives one replacement and one count per pair, and a lone
        // surrogate also gives '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        const int b = c.isSurrogate() ? -1 : encodeChar(c.unicode());
        if (b < 0) {
            out.append('?');
            ++missing;
        } else {
            out.append(char(b));
        }
    }
    if (unmappable)
        *unmappable = missing;
    return out;
}

QString fromCp1254(const QByteArray &bytes)
{
    // One QChar per byte, since every byte decodes to a single UTF-16 unit; the loop below writes
    // every slot, so none stays uninitialized.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(decodeByte(static_cast<unsigned char>(bytes.at(i))));
    return out;
}

} // namespace belgebas
