/*
 * Tests for value helpers. Bos_Deger turns a QVariant into text, trimmed unless its second
 * argument is true, with dates as dd.MM.yyyy. N_TVAL reads a whole integer or gives 0. Tam_Deger
 * and Sayisal_Deger read a leading number. Tarih_Kontrol checks a date text, Sayi_Tusu filters key
 * codes and Metin_Degistir replaces substrings.
 */
#include "common/values.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace belgebas;

TEST(Values, BosDeger)
{
    EXPECT_EQ(Bos_Deger(QVariant()), QString());
    EXPECT_EQ(Bos_Deger(QStringLiteral("  ab c ")), QStringLiteral("ab c"));
    EXPECT_EQ(Bos_Deger(QStringLiteral("  ab c "), false), QStringLiteral("ab c"));
    EXPECT_EQ(Bos_Deger(QStringLiteral("  ab c "), true), QStringLiteral("  ab c "));
    EXPECT_EQ(Bos_Deger(QDate(2004, 7, 5)), QStringLiteral("05.07.2004"));
}

TEST(Values, NTval)
{
    EXPECT_EQ(N_TVAL(QStringLiteral("12")), 12);
    EXPECT_EQ(N_TVAL(QStringLiteral(" 12 ")), 12);
    // Any trailing letter makes the whole text invalid and gives 0, unlike Tam_Deger, which stops
    // at the first character that is not part of the number.
    EXPECT_EQ(N_TVAL(QStringLiteral("12a")), 0);
    EXPECT_EQ(N_TVAL(QVariant()), 0);
    EXPECT_EQ(N_TVAL(QString()), 0);
    EXPECT_EQ(N_TVAL(QStringLiteral("-9")), -9);
    EXPECT_EQ(N_TVAL(42), 42);
}

TEST(Values, SayisalDegerAndRounding)
{
    // Tam_Deger reads the leading number, which a comma ends, and rounds halves to even. So 297.5
    // gives 298, 296.5 gives 296, 0.5 gives 0, 1.5 gives 2 and -12.5 gives -12.
    struct Case {
        const char16_t *text;
        qint64 whole;
    } cases[] = {
        {u"297,5", 297}, {u"297.5", 298}, {u"296.5", 296}, {u"", 0},     {u"abc", 0},
        {u"  -12.5x", -12}, {u"+7", 7},   {u"0.5", 0},     {u"1.5", 2}, {u"12 34", 12},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tam_Deger(QString::fromUtf16(c.text)), c.whole) << QString::fromUtf16(c.text).toStdString();
    EXPECT_DOUBLE_EQ(Sayisal_Deger(QStringLiteral(" 297.25mm")), 297.25);
}

TEST(Values, TarihKontrol)
{
    // Day and month need two digits and the year four. Separators may be '.', '/' or '-' and may
    // be mixed, but a blank is refused. Years 1899 and 2041 fall outside the accepted range, and
    // impossible dates such as 31.02 fail.
    struct Case {
        const char *text;
        bool ok;
    } cases[] = {
        {"15.06.2016", true},  {"15/06/2016", true}, {"15-06.2016", true}, {"5.6.2016", false},
        {"15.06.2041", false}, {"15 06 2016", false}, {"32.01.2016", false}, {"15.13.2016", false},
        {"31.02.2016", false}, {"01.01.1899", false}, {"", false},          {"aa.bb.cccc", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tarih_Kontrol(QString::fromLatin1(c.text)), c.ok) << c.text;
}

TEST(Values, SayiTusuAndMetinDegistir)
{
    // Digits, comma, period and 8 pass through unchanged; any other key gives 0.
    for (int key : {int('0'), int('5'), int('9'), int(','), int('.'), 8})
        EXPECT_EQ(Sayi_Tusu(key), key);
    for (int key : {'-', 'a', ' ', 'Z'})
        EXPECT_EQ(Sayi_Tusu(key), 0);
    EXPECT_EQ(Metin_Degistir(QStringLiteral("1,5,6"), QStringLiteral(","), QStringLiteral(".")),
              QStringLiteral("1.5.6"));
    // The result is not rescanned: each of the three a's becomes aa once, giving six.
    EXPECT_EQ(Metin_Degistir(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")),
              QStringLiteral("aaaaaa"));
}
