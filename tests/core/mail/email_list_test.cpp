/*
 * Tests for the email.lst file that remembers, for each sender address, the recipients last used.
 * gondericiListesi reads the senders under the [E-Mail] section, sonAlici looks up one sender's
 * recipients, and aliciyiHatirla writes or replaces a sender=recipients line. All three take only
 * a folder path and work on email.lst inside it. The fixture gives each test an empty temporary
 * folder and a ToplayanRaporlayici whose reports some tests expect to stay empty.
 */
#include "mail/email_list.h"

#include "common/codepage1254.h"
#include "support/settings_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::test;

namespace {

QString u16(const char16_t *s)
{
    return QString::fromUtf16(s);
}

class EpostaListesi : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString yol() const { return dir.filePath(QStringLiteral("email.lst")); }

    QTemporaryDir dir;
    ToplayanRaporlayici rapor;
};

} // namespace

TEST_F(EpostaListesi, SendersAndTheirLastRecipients)
{
    ASSERT_TRUE(dosyaYaz(yol(),
        "[E-Mail]\r\nmudur@okul.k12.tr=il@meb.gov.tr\r\nsekreter@okul.k12.tr=ilce@meb.gov.tr;arsiv@okul.k12."
        "tr\r\n"));
    // Senders come back in file order, with the semicolon-separated recipients kept as one value.
    const Sonuclu<QStringList> liste = gondericiListesi(dir.path());
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste.deger,
        QStringList({ QStringLiteral("mudur@okul.k12.tr"), QStringLiteral("sekreter@okul.k12.tr") }));
    EXPECT_EQ(sonAlici(dir.path(), liste.deger[1]), QStringLiteral("ilce@meb.gov.tr;arsiv@okul.k12.tr"));
    EXPECT_EQ(sonAlici(dir.path(), QStringLiteral("MUDUR@okul.k12.tr")), QStringLiteral("il@meb.gov.tr"));
    EXPECT_EQ(sonAlici(dir.path(), QStringLiteral("yok@okul.k12.tr")), QString());
    EXPECT_TRUE(rapor.raporlar.empty());
}

TEST_F(EpostaListesi, GarbageLinesDoNotBecomeSenders)
{
    // The input is deliberately broken: a byte-order mark, a line before the section, a ; comment,
    // a key that is only blanks, padded key and value, a second spelling of an existing sender, a
    // control character, a code page 1254 key whose value holds a second '=', and mixed line
    // endings.
    QByteArray bytes("\xEF\xBB\xBFgarbage without equals\r\n"
                     "[E-Mail]\r\n"
                     "; yorum=degil\r\n"
                     "   =bos anahtar\r\n"
                     "  ali@example.org  =  veli@example.org  \n"
                     "ALI@example.org=tekrar@example.org\r"
                     "kontrol\x01@example.org=x\r\n"
                     "\xDE\xFCkr\xFC@example.org=a=b\r\n");
    // The length is given explicitly because the bytes start with a NUL, which the char*
    // constructor would treat as the end.
    bytes.append(QByteArray("\x00\xFF\xFE=\r\n", 6));
    bytes.append("son@example.org=z"); // no line end at the end
    ASSERT_TRUE(dosyaYaz(yol(), bytes));
    const Sonuclu<QStringList> liste = gondericiListesi(dir.path());
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste.deger,
        QStringList({ QStringLiteral("ali@example.org"), u16(u"Şükrü@example.org"),
            QStringLiteral("son@example.org") }));
}

TEST_F(EpostaListesi, MissingOrBrokenFile)
{
    // A missing file is not an error, just an empty list.
    const Sonuclu<QStringList> yok = gondericiListesi(dir.path());
    ASSERT_TRUE(yok);
    EXPECT_TRUE(yok.deger.isEmpty());
    // A folder where the file should be makes reading fail with a message, and makes remembering
    // fail too.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("email.lst")));
    const Sonuclu<QStringList> klasor = gondericiListesi(dir.path());
    EXPECT_FALSE(klasor);
    EXPECT_FALSE(klasor.sonuc.metin.isEmpty());
    EXPECT_FALSE(
        aliciyiHatirla(dir.path(), QStringLiteral("a@example.org"), QStringLiteral("b@example.org")));
}

TEST_F(EpostaListesi, PairIsRememberedInCodePage1254)
{
    ASSERT_TRUE(dosyaYaz(yol(), "[E-Mail]\r\nmudur@okul.k12.tr=il@meb.gov.tr\r\n"));
    // An existing key is replaced on its own line, and a new key is appended after it, keeping
    // CRLF line ends.
    ASSERT_TRUE(
        aliciyiHatirla(dir.path(), QStringLiteral("mudur@okul.k12.tr"), QStringLiteral("yeni@meb.gov.tr")));
    ASSERT_TRUE(aliciyiHatirla(dir.path(), u16(u"şef@okul.k12.tr"), QStringLiteral("a@x.org;b@x.org")));
    // The appended non-ASCII key is stored in code page 1254 bytes, not UTF-8.
    EXPECT_EQ(dosyaBaytlari(yol()),
        QByteArray("[E-Mail]\r\nmudur@okul.k12.tr=yeni@meb.gov.tr\r\n\xFE"
                   "ef@okul.k12.tr=a@x.org;b@x.org\r\n"));
    // Case-insensitive lookup covers Turkish letters: an upper-case Ş finds the key written with
    // lower-case ş.
    EXPECT_EQ(sonAlici(dir.path(), u16(u"ŞEF@okul.k12.tr")), QStringLiteral("a@x.org;b@x.org"));
}

TEST_F(EpostaListesi, NothingIsWrittenForAnEmptySenderOrAKeyThatCannotBe)
{
    ASSERT_TRUE(dosyaYaz(yol(), "[E-Mail]\r\na@example.org=b@example.org\r\n"));
    const QByteArray once = dosyaBaytlari(yol());
    // An empty or blank sender and an empty recipient are quietly accepted. They count as success
    // but write nothing, as the byte comparison below confirms.
    EXPECT_TRUE(aliciyiHatirla(dir.path(), QString(), QStringLiteral("x@example.org")));
    EXPECT_TRUE(aliciyiHatirla(dir.path(), QStringLiteral("   "), QStringLiteral("x@example.org")));
    EXPECT_TRUE(aliciyiHatirla(dir.path(), QStringLiteral("a@example.org"), QString()));
    EXPECT_EQ(dosyaBaytlari(yol()), once);
    // A key containing '=' could not be read back as the same key, so it is refused with a
    // message.
    const Sonuc esit
        = aliciyiHatirla(dir.path(), QStringLiteral("a=b@example.org"), QStringLiteral("x@example.org"));
    EXPECT_FALSE(esit);
    EXPECT_FALSE(esit.metin.isEmpty());
    // A value with a line break would inject a second line, so it is refused and the file stays
    // byte-for-byte the same.
    const Sonuc satir
        = aliciyiHatirla(dir.path(), QStringLiteral("a@example.org"), QStringLiteral("x@example.org\r\ny=z"));
    EXPECT_FALSE(satir);
    EXPECT_EQ(dosyaBaytlari(yol()), once);
    EXPECT_TRUE(rapor.raporlar.empty());
}
