/*
 * Checks the profession-code lookups stored in ymeslek.ini. Meslek_Unvani maps a code, a level and
 * a system number to a title, Kodlari_Goster returns the four codes and labels shown for a system,
 * and Kodlari_Kaydet writes codes back. The first use writes the defaults in kDefaults when no
 * file exists in any letter case; an existing file, even an empty one, is read and never extended.
 * Saving touches only the chosen system's section. Problems with an unusable folder go to the
 * fixture's rapor for Meslek_Unvani and to an error string for the other two functions.
 */
#include "source/profession_codes.h"

#include "support/settings_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::test;

namespace {

// Builds the expected titles, which contain Turkish capitals such as İ and Ş.
QString u16(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// "Satış" and "Aşçılık" in code page 1254.
const QByteArray kDefaults = "[Mod-MESLEK KODLARI]\r\n"
                             "Resepsiyon=14xx\r\n"
                             "Servis=2704\r\n"
                             "Sat\xFD\xFE=24xx\r\n"
                             "A\xFE\xE7\xFDl\xFDk=2701\r\n"
                             "[Esk-MESLEK KODLARI]\r\n"
                             "Resepsiyon=2201\r\n"
                             "Servis=2202\r\n"
                             "Sat\xFD\xFE=36xx\r\n"
                             "A\xFE\xE7\xFDl\xFDk=2301\r\n";

// Gives each test an empty temporary folder. rapor collects the reports raised during the test.
class MeslekKodlariTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The lowercase name that the defaults are created under.
    QString ini() const { return dir.filePath(QStringLiteral("ymeslek.ini")); }

    QTemporaryDir dir;
    ToplayanRaporlayici rapor;
};

} // namespace

// With system 0 nothing is configured, so the title is empty. The file is created byte for byte as
// kDefaults, with CRLF endings and code page 1254 text. The new modular system has no section yet,
// so all four codes are empty, and no report is raised.
TEST_F(MeslekKodlariTest, FirstUseWritesTheDefaults)
{
    EXPECT_EQ(Meslek_Unvani(dir.path(), QStringLiteral("2704"), QStringLiteral("KALFA"), 0), QString());
    EXPECT_EQ(dosyaBaytlari(ini()), kDefaults);
    const KodGorunumu yeni = Kodlari_Goster(dir.path(), MeslekSistemi::YeniModuler);
    EXPECT_EQ(yeni.kodlar, (MeslekKodlari {}));
    EXPECT_TRUE(rapor.raporlar.empty());
}

// The existing file is found despite an uppercase file name, a lowercase section name and an
// uppercase key. Its 9999 maps to the waiter title, while the default 2202 no longer matches,
// because defaults are not merged in and no second file appears.
TEST_F(MeslekKodlariTest, AnExistingFileInAnyCaseIsKeptAndRead)
{
    const QString eski = dir.filePath(QStringLiteral("YMESLEK.INI"));
    ASSERT_TRUE(dosyaYaz(eski, "[esk-meslek kodlari]\r\nSERVIS=9999\r\n"));
    EXPECT_EQ(Meslek_Unvani(dir.path(), QStringLiteral("9999"), QStringLiteral("KALFA"), 1),
        u16(u"GARSONLUK BELGESİ"));
    EXPECT_EQ(Meslek_Unvani(dir.path(), QStringLiteral("2202"), QStringLiteral("KALFA"), 1), QString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("YMESLEK.INI") });
    EXPECT_EQ(dosyaBaytlari(eski), "[esk-meslek kodlari]\r\nSERVIS=9999\r\n");

    // An empty file exists too: no defaults are added to it.
    ASSERT_TRUE(dosyaYaz(eski, ""));
    EXPECT_EQ(Kodlari_Goster(dir.path(), MeslekSistemi::Moduler).kodlar, (MeslekKodlari {}));
    EXPECT_EQ(dosyaBaytlari(eski), QByteArray());
}

// System 1 reads the old section and system 2 the modular one; other numbers find nothing. An
// empty level acts like USTA, and levels compare without case. A code ending in xx on the sales
// row matches by its first two characters, so 3615 and 36 match while 3 does not. The cookery row
// has a title only for KALFA.
TEST_F(MeslekKodlariTest, TitleRule)
{
    struct Case {
        const char *code;
        const char *level;
        long system;
        const char16_t *title;
    } cases[] = {
        { "2202", "KALFA", 1, u"GARSONLUK BELGESİ" },
        { "2202", "USTA", 1, u"ŞEF GARSONLUK BELGESİ" },
        { "2202", "", 1, u"ŞEF GARSONLUK BELGESİ" },
        { "2201", "KALFA", 1, u"RESEPSİYON YARDIMCI ELEMANLIĞI" },
        { "2201", "USTA", 1, u"RESEPSİYON MEMURLUĞU" },
        { "3615", "USTA", 1, u"SATIŞ ELEMANI BELGESİ" },
        { "3615", "KALFA", 1, u"SATIŞ ELEMANI YARDIMCILIĞI BELGESİ" },
        { "36", "USTA", 1, u"SATIŞ ELEMANI BELGESİ" },
        { "3", "USTA", 1, u"" },
        { "2301", "KALFA", 1, u"AŞÇI YARDIMCILIĞI" },
        { "2301", "USTA", 1, u"" },
        { "2701", "kalfa", 2, u"AŞÇI YARDIMCILIĞI" },
        { "2701", "Kalfa", 2, u"AŞÇI YARDIMCILIĞI" },
        { "2701", "USTA", 2, u"" },
        { "2704", "KALFA", 2, u"GARSONLUK BELGESİ" },
        { "2450", "USTA", 2, u"SATIŞ ELEMANI BELGESİ" },
        { "1415", "KALFA", 2, u"" }, // "14xx" matches only itself
        { "14xx", "KALFA", 2, u"RESEPSİYON YARDIMCI ELEMANLIĞI" },
        { "2202", "KALFA", 2, u"" }, // the old system's code
        { "2202", "KALFA", 7, u"" }, // new modular: nothing configured
        { "2704", "KALFA", 0, u"" },
        { "", "KALFA", 0, u"" }, // empty code, unconfigured codes
        { "", "USTA", 1, u"" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(
            Meslek_Unvani(dir.path(), QString::fromLatin1(c.code), QString::fromLatin1(c.level), c.system),
            u16(c.title))
            << c.code << " " << c.level << " " << c.system;
    }
}

// Saved under YeniModuler and read back with system number 3, in the order reception, service,
// sales, cookery. Codes compare exactly and with case, so 24AB skips the reception row and falls
// to the 24 sales prefix, while 2599 matches nothing.
TEST_F(MeslekKodlariTest, FirstMatchingRowWinsAndComparisonIsExact)
{
    ASSERT_TRUE(Kodlari_Kaydet(dir.path(), MeslekSistemi::YeniModuler,
        { QStringLiteral("24ab"), QStringLiteral("24cd"), QStringLiteral("24xx"), QStringLiteral("24ef") }));
    struct Case {
        const char *code;
        const char *level;
        const char16_t *title;
    } cases[] = {
        { "24ab", "KALFA", u"RESEPSİYON YARDIMCI ELEMANLIĞI" },
        { "24cd", "USTA", u"ŞEF GARSONLUK BELGESİ" },
        { "24ef", "USTA", u"" }, // cookery wins over the sales prefix
        { "24AB", "USTA", u"SATIŞ ELEMANI BELGESİ" },
        { "2499", "KALFA", u"SATIŞ ELEMANI YARDIMCILIĞI BELGESİ" },
        { "2599", "KALFA", u"" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Meslek_Unvani(dir.path(), QString::fromLatin1(c.code), QString::fromLatin1(c.level), 3),
            u16(c.title))
            << c.code;
    }
}

// YeniModuler gets its own labels and no codes until saved. The other two systems show the default
// codes from their sections.
TEST_F(MeslekKodlariTest, WindowShowsEachSystem)
{
    struct Case {
        MeslekSistemi sistem;
        MeslekKodlari kodlar;
        const char16_t *label1_1;
        const char16_t *label1_4;
    } cases[] = {
        { MeslekSistemi::YeniModuler, {}, u"Ön büro", u"Pazarlama ve perakende" },
        { MeslekSistemi::Moduler,
            { QStringLiteral("14xx"), QStringLiteral("2704"), QStringLiteral("24xx"),
                QStringLiteral("2701") },
            u"Resepsiyon", u"14 Satış Elemanlığı Meslek Dalı" },
        { MeslekSistemi::Eski,
            { QStringLiteral("2201"), QStringLiteral("2202"), QStringLiteral("36xx"),
                QStringLiteral("2301") },
            u"Resepsiyon", u"14 Satış Elemanlığı Meslek Dalı" },
    };
    for (const Case &c : cases) {
        const KodGorunumu g = Kodlari_Goster(dir.path(), c.sistem);
        EXPECT_EQ(g.kodlar, c.kodlar);
        EXPECT_EQ(g.label1_1, u16(c.label1_1));
        EXPECT_EQ(g.label1_4, u16(c.label1_4));
    }
}

TEST_F(MeslekKodlariTest, SavingWritesTheSystemsSectionOnly)
{
    // The file did not exist yet, so the defaults are written first and the new section is
    // appended after them in code page 1254.
    ASSERT_TRUE(Kodlari_Kaydet(dir.path(), MeslekSistemi::YeniModuler,
        { QStringLiteral("1111"), QStringLiteral("2222"), QStringLiteral("3333"), QStringLiteral("4444") }));
    // Defaults first, as the window shows the codes before it saves.
    EXPECT_EQ(dosyaBaytlari(ini()),
        kDefaults
            + "[Y.Mod-MESLEK KODLARI]\r\n"
              "\xD6n b\xFCro=1111\r\n"
              "Servis=2222\r\n"
              "Pazarlama ve perakende=3333\r\n"
              "A\xFE\xE7\xFDl\xFDk=4444\r\n");

    // An empty box keeps the stored code; a longer one is cut as the box would.
    ASSERT_TRUE(Kodlari_Kaydet(dir.path(), MeslekSistemi::Moduler,
        { QString(), QStringLiteral("27051"), QString(), QStringLiteral("2709") }));
    // The empty boxes kept 14xx and 24xx, and 27051 was cut to four characters, giving 2705.
    EXPECT_EQ(Kodlari_Goster(dir.path(), MeslekSistemi::Moduler).kodlar,
        (MeslekKodlari { QStringLiteral("14xx"), QStringLiteral("2705"), QStringLiteral("24xx"),
            QStringLiteral("2709") }));
    // Saving the modular section left the old system's codes untouched.
    EXPECT_EQ(Kodlari_Goster(dir.path(), MeslekSistemi::Eski).kodlar,
        (MeslekKodlari { QStringLiteral("2201"), QStringLiteral("2202"), QStringLiteral("36xx"),
            QStringLiteral("2301") }));

    // Nothing to store: the file is left byte for byte.
    const QByteArray once = dosyaBaytlari(ini());
    ASSERT_TRUE(Kodlari_Kaydet(dir.path(), MeslekSistemi::Eski, {}));
    EXPECT_EQ(dosyaBaytlari(ini()), once);
}

TEST_F(MeslekKodlariTest, UnwritableFolder)
{
    // A plain file stands in the folder's place, so ymeslek.ini can be neither read nor created.
    const QString dosya = dir.filePath(QStringLiteral("duz"));
    ASSERT_TRUE(dosyaYaz(dosya, "x"));

    EXPECT_EQ(Meslek_Unvani(dosya, QString(), QStringLiteral("KALFA"), 0), QString());
    // Meslek_Unvani returns an empty title and raises exactly one report, naming the routine and
    // allowing the program to continue.
    ASSERT_EQ(rapor.raporlar.size(), 1u);
    EXPECT_EQ(rapor.raporlar[0].rutin, QStringLiteral("Meslek_Unvani"));
    EXPECT_TRUE(rapor.raporlar[0].devam);

    QString hata;
    EXPECT_EQ(Kodlari_Goster(dosya, MeslekSistemi::Eski, &hata).kodlar, (MeslekKodlari {}));
    EXPECT_FALSE(hata.isEmpty());
    hata.clear();
    EXPECT_FALSE(Kodlari_Kaydet(dosya, MeslekSistemi::Eski, { QStringLiteral("1") }, &hata));
    EXPECT_FALSE(hata.isEmpty());
    // The other two functions report only through hata, and the plain file keeps its single byte.
    EXPECT_EQ(rapor.raporlar.size(), 1u);
    EXPECT_EQ(dosyaBaytlari(dosya), "x");
}
