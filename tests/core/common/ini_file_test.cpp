/*
 * Tests INI settings handling. IniMetni holds a file's raw bytes: deger reads one value as an
 * optional, yaz changes or adds a single key line, and baytlar returns the result. Names and
 * values are converted through code page 1254 as the 1254 cases show. getDegeri and Ini_Islem's
 * GET shorten long values to 254 characters and return empty for the "Failed" cases below.
 * Ini_Islem takes a mode word, answers with result or error words, and reads or writes the named
 * file. iniYaz writes a file directly. Failures are reported to the collecting reporter unless the
 * caller passes an error pointer.
 */
#include "common/ini_file.h"

#include "support/settings_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace belgebas;
using namespace belgebas::test;

namespace {

// Turns a null-terminated UTF-16 literal into a QString, so the tables can hold Turkish letters
// directly.
QString u16(const char16_t *s)
{
    return QString::fromUtf16(s);
}

class IniDosyasi : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString yol(const QString &ad = QStringLiteral("test.ini")) const { return dir.filePath(ad); }

    QTemporaryDir dir;
    // Reports and warnings raised during a test are gathered in rapor. Its raporlar and uyarilar
    // lists are what the tests check.
    ToplayanRaporlayici rapor;
};

} // namespace

TEST(IniMetni, ReadsAsWindowsDoes)
{
    struct Case {
        const char *name;
        QByteArray file;
        const char16_t *bolum;
        const char16_t *anahtar;
        // nullopt means the key was not found, which the tests keep apart from a key that exists
        // with an empty value.
        std::optional<QString> beklenen;
    } cases[] = {
        { "plain", "[BELGE]\r\nTARIHI=15.06.2016\r\n", u"BELGE", u"TARIHI", QStringLiteral("15.06.2016") },
        { "case-insensitive names", "[belge]\r\ntarihi=x\r\n", u"BELGE", u"Tarihi", QStringLiteral("x") },
        { "trimmed", "  [ BELGE ]  \r\n \tTARIHI  =   a b \t\r\n", u"BELGE", u"TARIHI",
            QStringLiteral("a b") },
        { "double quotes removed", "[S]\r\nK= \"  x \" \r\n", u"S", u"K", QStringLiteral("  x ") },
        { "single quotes removed", "[S]\r\nK='x'\r\n", u"S", u"K", QStringLiteral("x") },
        { "unmatched quotes kept", "[S]\r\nK=\"x'\r\n", u"S", u"K", QStringLiteral("\"x'") },
        { "lone quote kept", "[S]\r\nK=\"\r\n", u"S", u"K", QStringLiteral("\"") },
        { "empty value", "[S]\r\nK=\r\n", u"S", u"K", QString() },
        { "value with '='", "[S]\r\nK=a=b\r\n", u"S", u"K", QStringLiteral("a=b") },
        { "LF only", "[S]\nA=1\nK=2\n", u"S", u"K", QStringLiteral("2") },
        { "CR only", "[S]\rA=1\rK=2", u"S", u"K", QStringLiteral("2") },
        { "first key of duplicates", "[S]\r\nK=1\r\nK=2\r\n", u"S", u"K", QStringLiteral("1") },
        { "first section of duplicates", "[S]\r\nA=1\r\n[S]\r\nK=2\r\n", u"S", u"K", std::nullopt },
        { "key of another section", "[T]\r\nK=1\r\n[S]\r\nA=2\r\n", u"S", u"K", std::nullopt },
        { "key before any section", "K=1\r\n[S]\r\n", u"S", u"K", std::nullopt },
        { "missing section", "[T]\r\nK=1\r\n", u"S", u"K", std::nullopt },
        { "comment is not a key", "[S]\r\n;K=1\r\n", u"S", u";K", std::nullopt },
        { "garbage around", "\x01\x02garbage\r\n[bad\r\n=x\r\n[S]\r\nnot a key\r\nK=ok\r\n", u"S", u"K",
            QStringLiteral("ok") },
        { "1254 names and value", "[Mod-MESLEK KODLARI]\r\nA\xFE\xE7\xFDl\xFDk=\xDE\xFE\r\n",
            u"Mod-MESLEK KODLARI", u"aŞÇılık", u16(u"Şş") },
        { "undefined 1254 byte", "[S]\r\nK=a\x81z\r\n", u"S", u"K",
            QStringLiteral("a") + QChar(0x81) + u'z' },
        { "NUL byte", QByteArray("[S]\r\nK=a\0b\r\n", 12), u"S", u"K",
            QStringLiteral("a") + QChar(0) + u'b' },
        { "empty file", "", u"S", u"K", std::nullopt },
    };
    // Each case parses its bytes in a fresh IniMetni, so no state carries from one case to the
    // next.
    for (const Case &c : cases)
        EXPECT_EQ(IniMetni(c.file).deger(u16(c.bolum), u16(c.anahtar)), c.beklenen) << c.name;
}

TEST(IniMetni, WritesOnlyTheKeyLine)
{
    struct Case {
        const char *name;
        QByteArray once;
        const char16_t *bolum;
        const char16_t *anahtar;
        const char16_t *deger;
        QByteArray sonra;
    } cases[] = {
        { "new file", "", u"BELGE", u"TARIHI", u"15.06.2016", "[BELGE]\r\nTARIHI=15.06.2016\r\n" },
        { "replace keeps everything else", "; not\r\n\r\n[S]\r\n  A = 1 \r\nk = old \r\n\r\n[T]\r\nK=x\r\n",
            u"S", u"K", u"new", "; not\r\n\r\n[S]\r\n  A = 1 \r\nk=new\r\n\r\n[T]\r\nK=x\r\n" },
        { "added after the section's last key", "[S]\r\nA=1\r\n\r\n; about T\r\n[T]\r\nB=2\r\n", u"s", u"K",
            u"v", "[S]\r\nA=1\r\nK=v\r\n\r\n; about T\r\n[T]\r\nB=2\r\n" },
        { "added under a bare header", "[T]\r\nB=2\r\n[S]", u"S", u"K", u"v",
            "[T]\r\nB=2\r\n[S]\r\nK=v\r\n" },
        { "new section after a last line without end", "[S]\r\nA=1", u"T", u"K", u"v",
            "[S]\r\nA=1\r\n[T]\r\nK=v\r\n" },
        { "LF lines stay LF", "[S]\nA=1\n", u"S", u"K", u"v", "[S]\nA=1\nK=v\r\n" },
        { "Turkish key and value in 1254", "", u"Mod-MESLEK KODLARI", u"Aşçılık", u"Çığ",
            "[Mod-MESLEK KODLARI]\r\nA\xFE\xE7\xFDl\xFDk=\xC7\xFD\xF0\r\n" },
        { "undefined bytes elsewhere survive", "[S]\r\nX=\x81\x8D\xFF\r\n", u"S", u"K", u"v",
            "[S]\r\nX=\x81\x8D\xFF\r\nK=v\r\n" },
        { "value with blanks kept as given", "[S]\r\n", u"S", u"K", u" v ", "[S]\r\nK= v \r\n" },
    };
    for (const Case &c : cases) {
        // yaz changes only the in-memory bytes. Nothing here touches the disk.
        IniMetni ini(c.once);
        QString hata;
        ASSERT_TRUE(ini.yaz(u16(c.bolum), u16(c.anahtar), u16(c.deger), &hata))
            << c.name << hata.toStdString();
        EXPECT_EQ(ini.baytlar(), c.sonra) << c.name;
        // Reading back gives the written value trimmed because reading trims while writing keeps
        // blanks. For example, " v " is stored as "K= v " and reads back as "v".
        EXPECT_EQ(IniMetni(ini.baytlar()).deger(u16(c.bolum), u16(c.anahtar)), u16(c.deger).trimmed())
            << c.name;
    }
}

TEST(IniMetni, GarbageSurvivesAWrite)
{
    // Includes NUL bytes, stray brackets, bare line ends, undefined 1254 bytes and very long
    // lines. None of these may stop a write or be changed by one.
    const QByteArray girdiler[] = {
        QByteArray("\0\0\0[", 4),
        "[",
        "]",
        "[]",
        "[=]",
        "=",
        "\r\r\r\n\n",
        "\xFF\xFE\x81\x90",
        "[S\r\n=1",
        QByteArray(100000, 'x'),
        "[S]\r\nK" + QByteArray(70000, '='),
    };
    for (const QByteArray &g : girdiler) {
        IniMetni ini(g);
        ASSERT_TRUE(ini.yaz(QStringLiteral("Yeni"), QStringLiteral("K"), QStringLiteral("v")));
        const QByteArray out = ini.baytlar();
        // The original bytes must survive unchanged as the start of the output, so the new section
        // can only have been appended after them.
        EXPECT_TRUE(out.startsWith(g)) << g.left(20).toHex().toStdString();
        EXPECT_EQ(IniMetni(out).deger(QStringLiteral("Yeni"), QStringLiteral("K")), QStringLiteral("v"));
    }
}

TEST(IniMetni, RefusesNamesAndValuesThatWouldBreakTheFile)
{
    struct Case {
        const char16_t *bolum;
        const char16_t *anahtar;
        const char16_t *deger;
    } cases[] = {
        { u"", u"K", u"v" },
        { u"  ", u"K", u"v" },
        { u"a]b", u"K", u"v" },
        { u"S\r\nX", u"K", u"v" },
        { u"S", u"", u"v" },
        { u"S", u"a=b", u"v" },
        { u"S", u"[K", u"v" },
        { u"S", u";K", u"v" },
        { u"S", u"K\n", u"v" },
        { u"S", u"K", u"a\r\nb" },
        { u"S", u"K", u"a\nb" },
    };
    // Every refused call starts from this same file, and the last check below requires it to stay
    // byte for byte the same.
    const QByteArray once("[S]\r\nK=old\r\n");
    for (const Case &c : cases) {
        IniMetni ini(once);
        QString hata;
        EXPECT_FALSE(ini.yaz(u16(c.bolum), u16(c.anahtar), u16(c.deger), &hata))
            << u16(c.anahtar).toStdString();
        // A refusal must always explain itself through the error text.
        EXPECT_FALSE(hata.isEmpty());
        EXPECT_EQ(ini.baytlar(), once);
    }
}

TEST(IniMetni, GetCutsAndHidesFailed)
{
    // One section holds a 300-character value, three spellings of "Failed", a quoted "Failed" and
    // an empty value.
    const QByteArray file = "[S]\r\nUzun=" + QByteArray(300, 'a')
        + "\r\nF=Failed\r\nFx=Failedxyz\r\ng=failed\r\n" + "Q=\"Failed\"\r\nBos=\r\n";
    const IniMetni ini(file);
    struct Case {
        const char16_t *anahtar;
        QString beklenen;
    } cases[] = {
        { u"Uzun", QString(254, u'a') },
        { u"F", QString() },
        { u"Fx", QString() },
        { u"g", QStringLiteral("failed") },
        { u"Q", QString() },
        { u"Yok", QString() },
        { u"Bos", QString() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.getDegeri(QStringLiteral("S"), u16(c.anahtar)), c.beklenen)
            << u16(c.anahtar).toStdString();
}

TEST_F(IniDosyasi, ArgumentErrorsAreResultWords)
{
    struct Case {
        const char16_t *mode;
        const char16_t *bolum;
        const char16_t *anahtar;
        const char16_t *sonuc;
    } cases[] = {
        { u"", u"S", u"K", u"Mode Hatası" },
        { u"", u"", u"", u"Mode Hatası" },
        { u"WRITE", u"", u"K", u"Secname Hatası" },
        { u"GET", u"", u"", u"Secname Hatası" },
        { u"WRITE", u"S", u"", u"Keyname Hatası" },
        { u"get", u"S", u"", u"Keyname Hatası" },
        { u"READ", u"S", u"K", u"" },
    };
    // The order of checks follows from the cases. An empty mode gives "Mode Hatası" even when both
    // names are empty, and an empty section is reported before an empty key. The mode "READ"
    // returns an empty string here.
    for (const Case &c : cases) {
        EXPECT_EQ(
            Ini_Islem(u16(c.mode), yol(), u16(c.bolum), u16(c.anahtar), QStringLiteral("v")), u16(c.sonuc))
            << u16(c.mode).toStdString();
    }
    // None of these calls may create the file or raise a report.
    EXPECT_FALSE(QFile::exists(yol()));
    EXPECT_TRUE(rapor.raporlar.empty());
}

TEST_F(IniDosyasi, WriteAndGetInAnyLetterCase)
{
    ASSERT_TRUE(dosyaYaz(yol(), "; ayarlar\r\n[BELGE]\r\nESKI=1\r\n"));
    for (const char16_t *mode : { u"write", u"Write", u"WRITE" }) {
        // Putting the mode word into the value makes each pass write something new. The byte check
        // below then proves the line is replaced rather than added again.
        const QString deger = u16(mode) + QStringLiteral(" 15.06.2016");
        EXPECT_EQ(
            Ini_Islem(u16(mode), yol(), QStringLiteral("BELGE"), QStringLiteral("TARIHI"), deger), QString());
        for (const char16_t *get : { u"get", u"Get", u"GET" })
            EXPECT_EQ(Ini_Islem(u16(get), yol(), QStringLiteral("belge"), QStringLiteral("tarihi")), deger);
        EXPECT_EQ(
            dosyaBaytlari(yol()), "; ayarlar\r\n[BELGE]\r\nESKI=1\r\nTARIHI=" + deger.toLatin1() + "\r\n");
    }
    EXPECT_TRUE(rapor.raporlar.empty());
}

TEST_F(IniDosyasi, EmptyValueIsRefusedAndTheFileStaysAsItWas)
{
    const QByteArray once("[BELGE]\nTARIHI = 01.01.2000 \n\n; son");
    ASSERT_TRUE(dosyaYaz(yol(), once));
    // Both a missing value and an empty value are refused with the same result word.
    for (const std::optional<QString> &deger :
        { std::optional<QString>(), std::optional<QString>(QString()) }) {
        EXPECT_EQ(Ini_Islem(QStringLiteral("WRITE"), yol(), QStringLiteral("BELGE"), QStringLiteral("TARIHI"),
                      deger),
            QStringLiteral("ERROR KeyValue"));
        // The file, with its LF line ends and unterminated last line, must not be rewritten at
        // all.
        EXPECT_EQ(dosyaBaytlari(yol()), once);
    }
    EXPECT_EQ(Ini_Islem(QStringLiteral("WRITE"), yol(QStringLiteral("yok.ini")), QStringLiteral("S"),
                  QStringLiteral("K"), QString()),
        QStringLiteral("ERROR KeyValue"));
    // A refused write to a missing file must not create it.
    EXPECT_FALSE(QFile::exists(yol(QStringLiteral("yok.ini"))));
}

TEST_F(IniDosyasi, GetOfWhatIsNotThereIsEmpty)
{
    // "Failed too" begins with "Failed" and so reads as empty, and the 300-character value L is
    // cut to 254.
    ASSERT_TRUE(dosyaYaz(yol(), "[S]\r\nK=Failed too\r\nL=" + QByteArray(300, 'x') + "\r\n"));
    struct Case {
        QString dosya;
        const char16_t *bolum;
        const char16_t *anahtar;
        QString beklenen;
    } cases[] = {
        { yol(QStringLiteral("missing.ini")), u"S", u"K", QString() },
        { yol(), u"T", u"K", QString() },
        { yol(), u"S", u"X", QString() },
        { yol(), u"S", u"K", QString() },
        { yol(), u"S", u"L", QString(254, u'x') },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Ini_Islem(QStringLiteral("GET"), c.dosya, u16(c.bolum), u16(c.anahtar)), c.beklenen);
    EXPECT_TRUE(rapor.raporlar.empty());
}

TEST_F(IniDosyasi, FileNameMatchesWithoutRegardToCase)
{
    ASSERT_TRUE(dosyaYaz(yol(QStringLiteral("BELGETARIHI.INI")), "[BELGE]\r\nTARIHI=01.02.2003\r\n"));
    const QString istenen = yol(QStringLiteral("BelgeTarihi.ini"));
    EXPECT_EQ(Ini_Islem(QStringLiteral("GET"), istenen, QStringLiteral("BELGE"), QStringLiteral("TARIHI")),
        QStringLiteral("01.02.2003"));
    EXPECT_EQ(Ini_Islem(QStringLiteral("WRITE"), istenen, QStringLiteral("BELGE"), QStringLiteral("TARIHI"),
                  QStringLiteral("04.05.2006")),
        QString());
    // The write updates the existing file under its stored name instead of creating a second file
    // that differs only in letter case.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("BELGETARIHI.INI") });
    EXPECT_EQ(dosyaBaytlari(yol(QStringLiteral("BELGETARIHI.INI"))), "[BELGE]\r\nTARIHI=04.05.2006\r\n");
}

TEST_F(IniDosyasi, UnwritablePlacesFailWithoutTouchingAnything)
{
    ASSERT_TRUE(dosyaYaz(yol(QStringLiteral("duz_dosya")), "icerik"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("klasor.ini")));
    const QString altindaDosya = yol(QStringLiteral("duz_dosya/ayar.ini"));
    const QString klasor = yol(QStringLiteral("klasor.ini"));

    // The two unwritable targets are a path under a regular file, and a folder whose name ends in
    // ".ini".
    for (const QString &hedef : { altindaDosya, klasor }) {
        rapor.raporlar.clear();
        const QString sonuc = Ini_Islem(
            QStringLiteral("WRITE"), hedef, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
        EXPECT_FALSE(sonuc.isEmpty()) << hedef.toStdString();
        // With no error pointer there is exactly one report: it comes from Ini_Islem, is marked to
        // continue, and carries the same text as the returned result.
        ASSERT_EQ(rapor.raporlar.size(), 1u);
        EXPECT_EQ(rapor.raporlar[0].rutin, QStringLiteral("Ini_Islem"));
        EXPECT_TRUE(rapor.raporlar[0].devam);
        EXPECT_EQ(rapor.raporlar[0].aciklama, sonuc);

        // With an error parameter the caller handles it; nothing is reported.
        rapor.raporlar.clear();
        QString hata;
        EXPECT_FALSE(iniYaz(hedef, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"), &hata));
        EXPECT_FALSE(hata.isEmpty());
        hata.clear();
        Ini_Islem(QStringLiteral("WRITE"), hedef, QStringLiteral("S"), QStringLiteral("K"),
            QStringLiteral("v"), &hata);
        EXPECT_FALSE(hata.isEmpty());
        EXPECT_TRUE(rapor.raporlar.empty());
    }
    // Reading a folder as a settings file is reported and reads as empty.
    rapor.raporlar.clear();
    // GET on a folder returns an empty result but is still reported once. Neither target's
    // contents change.
    EXPECT_EQ(Ini_Islem(QStringLiteral("GET"), klasor, QStringLiteral("S"), QStringLiteral("K")), QString());
    EXPECT_EQ(rapor.raporlar.size(), 1u);
    EXPECT_EQ(dosyaBaytlari(yol(QStringLiteral("duz_dosya"))), "icerik");
    EXPECT_TRUE(QDir(klasor).isEmpty());
}

TEST_F(IniDosyasi, UnmappableCharactersAreWrittenAsQuestionMarksWithAWarning)
{
    EXPECT_TRUE(iniYaz(yol(), QStringLiteral("S"), QStringLiteral("K"), u16(u"aĀ😀b")));
    // Each unmappable character becomes one '?', even the two-unit emoji. The whole write raises
    // one warning, not one per character.
    EXPECT_EQ(dosyaBaytlari(yol()), "[S]\r\nK=a??b\r\n");
    EXPECT_EQ(rapor.uyarilar.size(), 1u);
}

#ifdef Q_OS_UNIX
// A write that fails half way (here: the file size limit) must leave the old file whole.
TEST_F(IniDosyasi, FailedWriteKeepsTheOldFile)
{
    // The file is over 200 bytes, so rewriting it cannot finish under the 64-byte limit set below.
    const QByteArray once = "[S]\r\nK=old\r\n" + QByteArray(200, ';') + "\r\n";
    ASSERT_TRUE(dosyaYaz(yol(), once));

    rlimit eski {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &eski), 0);
    // SIGXFSZ is ignored so that writing past the size limit fails with an error instead of
    // killing the test process.
    const auto eskiSinyal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit sinir = eski;
    sinir.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &sinir), 0);

    QString hata;
    const bool ok = iniYaz(yol(), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("new"), &hata);

    // The limit and signal handler are restored right after the write and before any check, so
    // gtest output and later tests do not run under the 64-byte limit.
    setrlimit(RLIMIT_FSIZE, &eski);
    std::signal(SIGXFSZ, eskiSinyal);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(dosyaBaytlari(yol()), once);
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // up here.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("test.ini") });
}
#endif
