/*
 * Tests for emailsmtp.ini, the SMTP settings file shared with the old program. epostaAyarlariniOku
 * reads the [E-Mail Properties] section into EpostaAyarlari, and epostaAyarlariniKaydet rewrites
 * only that section's keys in code page 1254, leaving every other line alone. epostaAyarEksigi
 * names the first field the settings window should reject, and smtpHesabi builds the user@host
 * account name. Each fixture test works in its own temporary folder.
 */
#include "mail/mail_settings.h"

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

class EpostaAyarDosyasi : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString yol() const { return dir.filePath(QStringLiteral("emailsmtp.ini")); }

    QTemporaryDir dir;
    ToplayanRaporlayici rapor;
};

// Complete settings without a user name; the tests change one field at a time from here.
EpostaAyarlari ornek()
{
    EpostaAyarlari a;
    a.sunucu = QStringLiteral("smtp.okul.k12.tr:587");
    a.adSoyad = u16(u"Şükrü Öztürk");
    a.adres = QStringLiteral("mudur@okul.k12.tr");
    return a;
}

} // namespace

TEST_F(EpostaAyarDosyasi, ReadsAFileOfTheOldProgram)
{
    // Written by the old program: code page 1254, the log-in keys with their one blank.
    ASSERT_TRUE(dosyaYaz(yol(),
        "[E-Mail Properties]\r\nsmtp=mail.okul.k12.tr\r\nAdSoyad=\xDE\xFCkr\xFC \xD6zt\xFCrk\r\n"
        "E-Mail=mudur@okul.k12.tr\r\nUserName= \r\nUserPass= \r\n"));
    // Key names are matched without regard to case, since smtp is written in lower case. A lone
    // blank after UserName reads as an empty user name.
    const Sonuclu<EpostaAyarlari> a = epostaAyarlariniOku(dir.path());
    ASSERT_TRUE(a) << a.sonuc.metin.toStdString();
    EXPECT_EQ(a.deger.sunucu, QStringLiteral("mail.okul.k12.tr"));
    EXPECT_EQ(a.deger.adSoyad, u16(u"Şükrü Öztürk"));
    EXPECT_EQ(a.deger.adres, QStringLiteral("mudur@okul.k12.tr"));
    EXPECT_EQ(a.deger.kullaniciAdi, QString());
    // When the security keys are absent, security defaults to Otomatik and certificate checking to
    // on.
    EXPECT_EQ(a.deger.guvenlik, SmtpGuvenligi::Otomatik);
    EXPECT_TRUE(a.deger.sertifikaDenetimi);
}

TEST_F(EpostaAyarDosyasi, SecurityKeysAreOptional)
{
    // Each row writes one file with the given optional lines after SMTP and checks what is read
    // back.
    struct Case {
        const char *satirlar;
        SmtpGuvenligi guvenlik;
        bool denetim;
    } cases[] = {
        { "", SmtpGuvenligi::Otomatik, true },
        { "Guvenlik=tls\r\n", SmtpGuvenligi::Tls, true },
        { "guvenlik= STARTTLS \r\n", SmtpGuvenligi::Starttls, true },
        { "Guvenlik=auto\r\nSertifikaDenetimi=0\r\n", SmtpGuvenligi::Otomatik, false },
        { "Guvenlik=none\r\nSertifikaDenetimi=1\r\n", SmtpGuvenligi::Otomatik, true },
        { "Guvenlik=SSL/TLS\r\nSertifikaDenetimi=hayir\r\n", SmtpGuvenligi::Tls, true },
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(
            dosyaYaz(yol(), QByteArray("[E-Mail Properties]\r\nSMTP=a.example.org\r\n") + c.satirlar));
        const Sonuclu<EpostaAyarlari> a = epostaAyarlariniOku(dir.path());
        ASSERT_TRUE(a);
        EXPECT_EQ(a.deger.guvenlik, c.guvenlik) << c.satirlar;
        EXPECT_EQ(a.deger.sertifikaDenetimi, c.denetim) << c.satirlar;
    }
}

TEST_F(EpostaAyarDosyasi, WritesTheKeysAsTheOldProgramDid)
{
    EpostaAyarlari a = ornek();
    a.guvenlik = SmtpGuvenligi::Starttls;
    const EpostaAyarKaydi k = epostaAyarlariniKaydet(dir.path(), a, std::nullopt);
    ASSERT_TRUE(k.sonuc) << k.sonuc.metin.toStdString();
    // Keys are written in a fixed order with CRLF line ends: the old program's five, each log-in
    // key with one blank, and then Guvenlik and SertifikaDenetimi.
    EXPECT_EQ(dosyaBaytlari(yol()),
        QByteArray(
            "[E-Mail Properties]\r\nSMTP=smtp.okul.k12.tr:587\r\nAdSoyad=\xDE\xFCkr\xFC \xD6zt\xFCrk\r\n"
            "E-Mail=mudur@okul.k12.tr\r\nUserName= \r\nUserPass= \r\nGuvenlik=starttls\r\n"
            "SertifikaDenetimi=1\r\n"));
    const Sonuclu<EpostaAyarlari> geri = epostaAyarlariniOku(dir.path());
    ASSERT_TRUE(geri);
    EXPECT_EQ(geri.deger.sunucu, a.sunucu);
    EXPECT_EQ(geri.deger.adSoyad, a.adSoyad);
    EXPECT_EQ(geri.deger.kullaniciAdi, QString()); // the lone blank reads back as empty
    EXPECT_EQ(geri.deger.guvenlik, SmtpGuvenligi::Starttls);
}

TEST_F(EpostaAyarDosyasi, OtherLinesOfTheFileStay)
{
    // The section header is in upper case, and Smtp is in mixed case. There are a comment,
    // sections before and after, and a blank line ending the section.
    ASSERT_TRUE(dosyaYaz(yol(),
        "; okulun ayarlari\r\n[Baska]\r\nx=1\r\n[E-MAIL PROPERTIES]\r\nSmtp=eski.example.org\r\n"
        "AdSoyad=Eski\r\nE-Mail=eski@example.org\r\nUserName= \r\nUserPass= \r\n\r\n[Son]\r\ny=2\r\n"));
    EpostaAyarlari a = ornek();
    a.sertifikaDenetimi = false;
    const EpostaAyarKaydi k = epostaAyarlariniKaydet(dir.path(), a, std::nullopt);
    ASSERT_TRUE(k.sonuc) << k.sonuc.metin.toStdString();
    // Existing keys are updated in place, keeping their own spelling. The two new keys go at the
    // end of the section, before its blank line. Every other line stays byte-for-byte the same.
    EXPECT_EQ(dosyaBaytlari(yol()),
        QByteArray(
            "; okulun ayarlari\r\n[Baska]\r\nx=1\r\n[E-MAIL PROPERTIES]\r\nSmtp=smtp.okul.k12.tr:587\r\n"
            "AdSoyad=\xDE\xFCkr\xFC \xD6zt\xFCrk\r\nE-Mail=mudur@okul.k12.tr\r\nUserName= \r\nUserPass= \r\n"
            "Guvenlik=auto\r\nSertifikaDenetimi=0\r\n\r\n[Son]\r\ny=2\r\n"));
}

TEST_F(EpostaAyarDosyasi, BrokenValuesLeaveTheFileAsItWas)
{
    ASSERT_TRUE(dosyaYaz(yol(), "[E-Mail Properties]\r\nSMTP=eski.example.org\r\n"));
    const QByteArray once = dosyaBaytlari(yol());
    EpostaAyarlari a = ornek();
    // A line break in the name would write a second SMTP line, so the save is refused and the file
    // is left untouched.
    a.adSoyad = QStringLiteral("Ali\r\nSMTP=evil.example.org");
    const EpostaAyarKaydi k = epostaAyarlariniKaydet(dir.path(), a, std::nullopt);
    EXPECT_FALSE(k.sonuc);
    EXPECT_EQ(dosyaBaytlari(yol()), once);

    ASSERT_TRUE(QFile::remove(yol()));
    // A folder in place of the file makes both reading and saving fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("emailsmtp.ini")));
    EXPECT_FALSE(epostaAyarlariniOku(dir.path()));
    EXPECT_FALSE(epostaAyarlariniKaydet(dir.path(), ornek(), std::nullopt).sonuc);
}

// Checks run in the window's order: server, then name, then address, then the well-formedness
// checks. A value of blanks counts as empty. So when all three are cleared, the server is
// reported, with its fixed message.
TEST(EpostaAyarEksigi, TheSettingsWindowsChecksInTheirOrder)
{
    struct Case {
        const char *ad;
        void (*degistir)(EpostaAyarlari &);
        std::optional<EpostaAyarAlani> alan;
        const char16_t *mesaj;
    } cases[] = {
        { "complete", [](EpostaAyarlari &) {}, std::nullopt, nullptr },
        { "server blank", [](EpostaAyarlari &a) { a.sunucu = QStringLiteral("  "); }, EpostaAyarAlani::Sunucu,
            u"E-Mail'inizin yerine ulaşması için SMTP Server adını doğru olarak girmeniz gerekir." },
        { "all blank",
            [](EpostaAyarlari &a) {
                a.sunucu.clear();
                a.adSoyad.clear();
                a.adres.clear();
            },
            EpostaAyarAlani::Sunucu,
            u"E-Mail'inizin yerine ulaşması için SMTP Server adını doğru olarak girmeniz gerekir." },
        { "name blank", [](EpostaAyarlari &a) { a.adSoyad = QStringLiteral(" "); }, EpostaAyarAlani::AdSoyad,
            u"E-Mail'inizin yerine ulaşması için Adınız ve Soyadınızı giriniz." },
        { "address blank", [](EpostaAyarlari &a) { a.adres.clear(); }, EpostaAyarAlani::Adres,
            u"E-Mail'inizin yerine ulaşması için E-Mail adresinizi giriniz." },
        { "server broken", [](EpostaAyarlari &a) { a.sunucu = QStringLiteral("smtp.example.org:99999"); },
            EpostaAyarAlani::Sunucu, nullptr },
        { "address broken", [](EpostaAyarlari &a) { a.adres = QStringLiteral("mudur okul"); },
            EpostaAyarAlani::Adres, nullptr },
        { "name with a break", [](EpostaAyarlari &a) { a.adSoyad = QStringLiteral("Ali\nVeli"); },
            EpostaAyarAlani::AdSoyad, nullptr },
        { "user with a break", [](EpostaAyarlari &a) { a.kullaniciAdi = QStringLiteral("ali\r\n"); },
            EpostaAyarAlani::KullaniciAdi, nullptr },
    };
    for (const Case &c : cases) {
        EpostaAyarlari a = ornek();
        c.degistir(a);
        const auto eksik = epostaAyarEksigi(a);
        ASSERT_EQ(eksik.has_value(), c.alan.has_value()) << c.ad;
        if (!eksik)
            continue;
        EXPECT_EQ(eksik->alan, *c.alan) << c.ad;
        // A row with no fixed text accepts any non-empty message.
        if (c.mesaj)
            EXPECT_EQ(eksik->mesaj, u16(c.mesaj)) << c.ad;
        else
            EXPECT_FALSE(eksik->mesaj.isEmpty()) << c.ad;
    }
}

TEST(SmtpHesabi, AccountIsUserAtHostWithoutPort)
{
    EpostaAyarlari a = ornek();
    a.sunucu = QStringLiteral(" SMTP.Okul.k12.tr:587 ");
    a.kullaniciAdi = QStringLiteral(" Mudur ");
    EXPECT_EQ(smtpHesabi(a), QStringLiteral("Mudur@smtp.okul.k12.tr"));
}
