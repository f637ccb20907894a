/*
 * Tests for satIniOku and satIniYaz, which read and write one number from 1 to 20 in sat.ini
 * inside a given folder. Reading takes the leading number, which a blank or a comma ends. Anything
 * out of range, malformed, missing or unreadable gives 1. Writing stores a blank, the digits, a
 * blank and CRLF. It refuses values outside 1 to 20 without touching the file and reuses an
 * existing upper-case SAT.INI.
 */
#include "common/sat_ini.h"

#include "support/settings_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::test;

TEST(SatIni, ReadsTheFirstNumberWithinOneToTwenty)
{
    // "5,9" and "6 8" show that a comma or blank ends the number, while "3abc" and "3.5" show that
    // any other trailing character spoils the whole value. "0", "21", "-3" and a 20-digit overflow
    // all fall back to 1.
    struct Case {
        QByteArray file;
        int beklenen;
    } cases[] = {
        { " 3 \r\n", 3 },
        { "3", 3 },
        { "  12", 12 },
        { "\r\n\t 7 \r\n", 7 },
        { "20", 20 },
        { "+4", 4 },
        { "5,9", 5 },
        { "6 8", 6 },
        { "0", 1 },
        { "21", 1 },
        { "-3", 1 },
        { "abc", 1 },
        { "", 1 },
        { "3abc", 1 },
        { "3.5", 1 },
        { "99999999999999999999", 1 },
        { ",4", 1 },
        { "\xFF\x00\x81", 1 },
    };
    for (const Case &c : cases) {
        // A fresh folder for each case, so no earlier file can affect the next read.
        QTemporaryDir dir;
        ASSERT_TRUE(dosyaYaz(dir.filePath(QStringLiteral("sat.ini")), c.file));
        EXPECT_EQ(satIniOku(dir.path()), c.beklenen) << c.file.toStdString();
    }
}

TEST(SatIni, MissingOrUnreadableGivesOne)
{
    QTemporaryDir dir;
    EXPECT_EQ(satIniOku(dir.path()), 1);
    EXPECT_EQ(satIniOku(dir.filePath(QStringLiteral("no/such/folder"))), 1);
    // A folder named sat.ini exists but cannot be read as a file, which must also give 1.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sat.ini")));
    EXPECT_EQ(satIniOku(dir.path()), 1);
}

TEST(SatIni, WritesTheNumberAsPrintDoes)
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("sat.ini"));
    // The file starts with an extra line. This lets the check below prove that each write replaces
    // the whole content, not just the first line.
    ASSERT_TRUE(dosyaYaz(yol, " 17 \r\nleft over from before\r\n"));
    for (int n = 1; n <= 20; ++n) {
        QString hata;
        ASSERT_TRUE(satIniYaz(dir.path(), n, &hata)) << hata.toStdString();
        // For n = 7 the expected bytes are " 7 \r\n".
        EXPECT_EQ(dosyaBaytlari(yol), ' ' + QByteArray::number(n) + " \r\n");
        EXPECT_EQ(satIniOku(dir.path()), n);
    }
}

TEST(SatIni, RefusesOutOfRangeAndUnwritable)
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("sat.ini"));
    ASSERT_TRUE(satIniYaz(dir.path(), 5));
    // Each refused value must leave the earlier " 5 \r\n" untouched and must fill hata.
    for (int n : { 0, 21, -1 }) {
        QString hata;
        EXPECT_FALSE(satIniYaz(dir.path(), n, &hata));
        EXPECT_FALSE(hata.isEmpty());
        EXPECT_EQ(dosyaBaytlari(yol), " 5 \r\n");
    }
    // A data folder that is really a file: nothing can be written beneath it.
    const QString dosya = dir.filePath(QStringLiteral("duz"));
    // duz is a regular file, so sat.ini cannot be created beneath it; duz itself must still hold
    // "x".
    ASSERT_TRUE(dosyaYaz(dosya, "x"));
    QString hata;
    EXPECT_FALSE(satIniYaz(dosya, 3, &hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(dosyaBaytlari(dosya), "x");
}

TEST(SatIni, AnOldUpperCaseFileIsUsed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dosyaYaz(dir.filePath(QStringLiteral("SAT.INI")), " 9 \r\n"));
    EXPECT_EQ(satIniOku(dir.path()), 9);
    ASSERT_TRUE(satIniYaz(dir.path(), 4));
    // After the write the folder must still list only SAT.INI. So the write reused that name
    // instead of adding a lower-case sat.ini.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("SAT.INI") });
    EXPECT_EQ(dosyaBaytlari(dir.filePath(QStringLiteral("SAT.INI"))), " 4 \r\n");
}
