#include "core/mail/mail_test_support.h"
#include "support/cli_runner.h"

#include "mail/email_list.h"
#include "mail/mail_settings.h"


#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::test;

namespace {

using posta::dosyaOku;
using posta::dosyaYaz;
using posta::kGonderen;
using posta::kKullanici;
using posta::kSifre;
using posta::rastgeleBaytlar;
using posta::u16;

// The CLI's mail commands against the loopback SMTP server and the private keyring of the core's
// mail tests, started once for this suite (the commands run in child processes, which inherit
// the session's address).
class PostaCli : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Only the first suite start creates the keyring session; it stays for the rest of the
        // process.
        if (!oturum) {
            oturum = new OzelAnahtarlikOturumu;
            oturum->SetUp();
        }
        klasor = new QTemporaryDir;
        ASSERT_TRUE(klasor->isValid());
        sertifika = new Sertifika(
            sertifikaYap(klasor->path(), QStringLiteral("yerel"), QStringLiteral("IP:127.0.0.1")));
    }
    static void TearDownTestSuite()
    {
        // The certificate and its folder go with the suite; the keyring session is left running.
        delete sertifika;
        delete klasor;
        sertifika = nullptr;
        klasor = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // girdi becomes the child's stdin, which is where --password-stdin reads.
    CliSonucu cli(const QStringList &args, const QByteArray &girdi = QByteArray())
    {
        return cliCalistir(QStringList { QStringLiteral("--data-dir"), dir.path() } + args, girdi);
    }
    // Writes settings with a fixed display name and sender address; any options in ekler come
    // after them.
    CliSonucu ayarla(
        const QString &sunucu, const QStringList &ekler = {}, const QByteArray &girdi = QByteArray())
    {
        return cli(QStringList { QStringLiteral("mail"), QStringLiteral("settings"), QStringLiteral("--smtp"),
                       sunucu, QStringLiteral("--name"), u16(u"Şükrü Öztürk"), QStringLiteral("--address"),
                       kGonderen }
                + ekler,
            girdi);
    }
    // Sends to a fixed recipient with a fixed subject, trusting the test certificate through
    // --ca-file; options in ekler come after these.
    CliSonucu gonder(const QStringList &ekler, const QByteArray &girdi = QByteArray())
    {
        return cli(QStringList { QStringLiteral("mail"), QStringLiteral("send"), QStringLiteral("--to"),
                       QStringLiteral("il@meb.example.org"), QStringLiteral("--subject"),
                       u16(u"Belge listesi – Şubat"), QStringLiteral("--ca-file"), sertifika->sertifika }
                + ekler,
            girdi);
    }
    // Starts a server in the given mode that accepts only kKullanici with kSifre and presents the
    // suite's certificate.
    std::unique_ptr<TestSmtpSunucusu> sunucu(const QString &mod = QStringLiteral("starttls"))
    {
        TestSmtpSunucusu::Ayar a;
        a.mod = mod;
        a.sertifika = *sertifika;
        a.kullanici = kKullanici;
        a.sifre = kSifre;
        return std::make_unique<TestSmtpSunucusu>(a);
    }
    // The file the settings command writes into the test's data folder.
    QString ayarDosyasi() const { return dir.filePath(QStringLiteral("emailsmtp.ini")); }

    QTemporaryDir dir;
    static inline OzelAnahtarlikOturumu *oturum = nullptr; // never deleted: the daemons die with the process
    static inline QTemporaryDir *klasor = nullptr;
    static inline Sertifika *sertifika = nullptr;
};

// Runs the body with the CLI's children on a machine without any keyring.
class AnahtarliksizCocuklar {
public:
    // Saves the current bus address, then points it at a socket path inside an empty temporary
    // folder, so children started while this object lives find no session bus.
    AnahtarliksizCocuklar() : eski_(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS",
            (QStringLiteral("unix:path=") + bos_.filePath(QStringLiteral("yok"))).toLocal8Bit());
    }
    // Puts back the saved value when the body ends.
    ~AnahtarliksizCocuklar() { qputenv("DBUS_SESSION_BUS_ADDRESS", eski_); }

private:
    // Kept for the object's lifetime, and nothing creates "yok" in it, so the socket path stays
    // absent.
    QTemporaryDir bos_;
    QByteArray eski_;
};

} // namespace

// Settings written with a password must keep that password out of the file, show it as stored in
// the keyring, and let a later command change one field at a time.
TEST_F(PostaCli, SettingsRoundTripWithThePasswordInTheKeyring)
{
    // Reading the settings of a new folder shows them as unset and does not create the file.
    CliSonucu s = cli({ QStringLiteral("mail"), QStringLiteral("settings") });
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("SMTP: (girilmemiş)"))) << s.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ayarDosyasi()));

    // The password arrives on stdin with a trailing newline.
    s = ayarla(QStringLiteral("smtp.okul.example.org:587"),
        { QStringLiteral("--user"), kKullanici, QStringLiteral("--password-stdin"),
            QStringLiteral("--security"), QStringLiteral("starttls") },
        kSifre.toUtf8() + "\n");
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    // The output shows the user name joined to the server host with "@".
    EXPECT_TRUE(s.out.contains(QStringLiteral("okul.mudur@smtp.okul.example.org"))) << s.out.toStdString();
    const QByteArray dosya = dosyaOku(ayarDosyasi());
    // Neither the password nor the text "Gizli" is written to the file.
    EXPECT_FALSE(dosya.contains(kSifre.toUtf8()));
    EXPECT_FALSE(dosya.contains("Gizli"));
    // UserName keeps a trailing space before CRLF, and UserPass is written blank.
    EXPECT_TRUE(dosya.contains("UserName=okul.mudur \r\n"));
    EXPECT_TRUE(dosya.contains("UserPass= \r\n"));
    EXPECT_TRUE(dosya.contains("Guvenlik=starttls\r\n"));

    s = cli({ QStringLiteral("mail"), QStringLiteral("settings") });
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    for (const QString &satir :
        { QStringLiteral("SMTP: smtp.okul.example.org:587"), u16(u"Ad Soyad: Şükrü Öztürk"),
            QStringLiteral("E-Mail: mudur@okul.example.org"), u16(u"Kullanıcı adı: okul.mudur"),
            u16(u"Güvenlik: starttls"), u16(u"Şifre: sistem anahtarlığında saklı") })
        EXPECT_TRUE(s.out.contains(satir)) << satir.toStdString() << "\n" << s.out.toStdString();

    // One option changes one setting; the password follows a new user name.
    s = cli({ QStringLiteral("mail"), QStringLiteral("settings"), QStringLiteral("--security"),
        QStringLiteral("tls"), QStringLiteral("--user"), QStringLiteral("yeni.kullanici") });
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    // The settings are read back with the library function itself, not through the command.
    const Sonuclu<EpostaAyarlari> a = epostaAyarlariniOku(dir.path());
    EXPECT_EQ(a.deger.sunucu, QStringLiteral("smtp.okul.example.org:587"));
    EXPECT_EQ(a.deger.adSoyad, u16(u"Şükrü Öztürk"));
    EXPECT_EQ(a.deger.guvenlik, SmtpGuvenligi::Tls);
    EXPECT_EQ(a.deger.kullaniciAdi, QStringLiteral("yeni.kullanici"));
    s = cli({ QStringLiteral("mail"), QStringLiteral("settings") });
    // The stored password is still reported as being in the keyring after the user name changed.
    EXPECT_TRUE(s.out.contains(u16(u"Şifre: sistem anahtarlığında saklı"))) << s.out.toStdString();
}

TEST_F(PostaCli, BadSettingsAreRefusedAndNothingIsWritten)
{
    // One refused settings command: its label, the options after mail settings, its stdin, and a
    // fragment its error must contain.
    struct Case {
        const char *ad;
        QStringList args;
        QByteArray girdi;
        QString mesaj;
    } cases[] = {
        { "unknown security",
            { QStringLiteral("--smtp"), QStringLiteral("h.example.org"), QStringLiteral("--security"),
                QStringLiteral("ssl3") },
            {}, QStringLiteral("ssl3") },
        { "blank in the server",
            { QStringLiteral("--smtp"), QStringLiteral("smtp bozuk"), QStringLiteral("--name"),
                QStringLiteral("A"), QStringLiteral("--address"), QStringLiteral("a@example.org") },
            {}, QStringLiteral("smtp bozuk") },
        { "port out of range",
            { QStringLiteral("--smtp"), QStringLiteral("h.example.org:70000"), QStringLiteral("--name"),
                QStringLiteral("A"), QStringLiteral("--address"), QStringLiteral("a@example.org") },
            {}, QStringLiteral("70000") },
        { "bad address",
            { QStringLiteral("--smtp"), QStringLiteral("h.example.org"), QStringLiteral("--name"),
                QStringLiteral("A"), QStringLiteral("--address"), QStringLiteral("a b@example.org") },
            {}, QStringLiteral("a b@example.org") },
        { "line break in the name",
            { QStringLiteral("--smtp"), QStringLiteral("h.example.org"), QStringLiteral("--name"),
                QStringLiteral("A\r\nBcc: gizli@example.org"), QStringLiteral("--address"),
                QStringLiteral("a@example.org") },
            {}, QStringLiteral("Ad Soyad") },
        { "name and address missing", { QStringLiteral("--smtp"), QStringLiteral("h.example.org") }, {},
            u16(u"Adınız ve Soyadınızı") },
        { "empty password",
            { QStringLiteral("--smtp"), QStringLiteral("h.example.org"), QStringLiteral("--name"),
                QStringLiteral("A"), QStringLiteral("--address"), QStringLiteral("a@example.org"),
                QStringLiteral("--user"), QStringLiteral("u"), QStringLiteral("--password-stdin") },
            "\n", u16(u"şifre gelmedi") },
        { "password of two lines",
            { QStringLiteral("--smtp"), QStringLiteral("h.example.org"), QStringLiteral("--name"),
                QStringLiteral("A"), QStringLiteral("--address"), QStringLiteral("a@example.org"),
                QStringLiteral("--user"), QStringLiteral("u"), QStringLiteral("--password-stdin") },
            "bir\niki\n", u16(u"tek satır") },
        { "password without a user",
            { QStringLiteral("--smtp"), QStringLiteral("h.example.org"), QStringLiteral("--name"),
                QStringLiteral("A"), QStringLiteral("--address"), QStringLiteral("a@example.org"),
                QStringLiteral("--password-stdin") },
            "gizli\n", QStringLiteral("--user") },
        { "unknown option", { QStringLiteral("--foo") }, {}, QStringLiteral("--foo") },
    };
    // Each case must exit with 2, name the part it objects to, and leave no settings file behind.
    for (const Case &c : cases) {
        const CliSonucu s
            = cli(QStringList { QStringLiteral("mail"), QStringLiteral("settings") } + c.args, c.girdi);
        EXPECT_EQ(s.kod, 2) << c.ad << ": " << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(c.mesaj)) << c.ad << ": " << s.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(ayarDosyasi())) << c.ad;
    }
}

TEST_F(PostaCli, SendsThroughTheLoopbackServer)
{
    // One pass for each server mode; the starttls server is set up with security auto and the
    // implicit one with tls.
    for (const QString &mod : { QStringLiteral("starttls"), QStringLiteral("implicit") }) {
        SCOPED_TRACE(mod.toStdString());
        ASSERT_TRUE(dir.isValid());
        const auto s = sunucu(mod);
        // A port above zero means the server started; otherwise its error is shown.
        ASSERT_GT(s->kapi(), 0) << s->hata().toStdString();
        CliSonucu r = ayarla(s->adres(),
            { QStringLiteral("--user"), kKullanici, QStringLiteral("--password-stdin"),
                QStringLiteral("--security"),
                mod == u"implicit" ? QStringLiteral("tls") : QStringLiteral("auto") },
            kSifre.toUtf8() + "\r\n");
        ASSERT_EQ(r.kod, 0) << r.err.toStdString();

        const QString govdeDosyasi = dir.filePath(QStringLiteral("govde.txt"));
        const QString metin = u16(u"Sayın Müdürlük,\nListe ektedir.\n");
        ASSERT_TRUE(dosyaYaz(govdeDosyasi, metin.toUtf8()));
        const QString ek = dir.filePath(u16(u"Öğrenci listesi.bin"));
        // 64 KiB of pseudo-random bytes from seed 5, so the attachment can be compared exactly.
        const QByteArray ekBaytlari = rastgeleBaytlar(64 * 1024, 5);
        ASSERT_TRUE(dosyaYaz(ek, ekBaytlari));
        // The stored password, from the keyring.
        r = gonder({ QStringLiteral("--body-file"), govdeDosyasi, QStringLiteral("--attach"), ek });
        ASSERT_EQ(r.kod, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("BİLGİLERİNİZ GÖNDERİLMİŞTİR."))) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("SMTP sunucusuna bağlanılıyor"))) << r.err.toStdString();
        // The password is never echoed in the command's diagnostics.
        EXPECT_FALSE(r.err.contains(kSifre)) << r.err.toStdString();
        ASSERT_EQ(s->iletiSayisi(), 1);
        // Message 1 is the first one the server recorded, given as a JSON object.
        const std::optional<QJsonObject> m = s->ileti(1);
        ASSERT_TRUE(m);
        EXPECT_EQ((*m)[QStringLiteral("subject")].toString(), u16(u"Belge listesi – Şubat"));
        EXPECT_EQ((*m)[QStringLiteral("from_name")].toString(), u16(u"Şükrü Öztürk"));
        // The body is compared after CRLF becomes LF, since lines travel with CRLF in SMTP.
        EXPECT_EQ(
            (*m)[QStringLiteral("body")].toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
            metin);
        EXPECT_TRUE((*m)[QStringLiteral("tls")].toBool());
        EXPECT_TRUE((*m)[QStringLiteral("authenticated")].toBool());
        const QJsonArray ekler = (*m)[QStringLiteral("attachments")].toArray();
        ASSERT_EQ(ekler.size(), 1);
        EXPECT_EQ(ekler[0].toObject()[QStringLiteral("filename")].toString(), u16(u"Öğrenci listesi.bin"));
        // The server saves each attachment to a file and reports its path; its bytes must match
        // what was attached.
        EXPECT_EQ(dosyaOku(ekler[0].toObject()[QStringLiteral("file")].toString()), ekBaytlari);
        // The data folder now holds this address as the last recipient for the sender.
        EXPECT_EQ(sonAlici(dir.path(), kGonderen), QStringLiteral("il@meb.example.org"));

        // The password from stdin instead of the keyring: a wrong one is refused by the server,
        // the right one goes.
        r = gonder({ QStringLiteral("--body"), QStringLiteral("x"), QStringLiteral("--password-stdin") },
            "yanlis\n");
        EXPECT_EQ(r.kod, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("MAİL GÖNDERİLEMEDİ."))) << r.err.toStdString();
        // The server's 535 reply is passed on in the error text.
        EXPECT_TRUE(r.err.contains(QStringLiteral("535"))) << r.err.toStdString();
        // A password without a trailing newline is taken as well.
        r = gonder({ QStringLiteral("--body"), QStringLiteral("x"), QStringLiteral("--password-stdin") },
            kSifre.toUtf8());
        EXPECT_EQ(r.kod, 0) << r.err.toStdString();
        EXPECT_EQ(s->iletiSayisi(), 2);
        // Removing the file makes the next pass write its settings from none.
        ASSERT_TRUE(QFile::remove(ayarDosyasi()));
    }
}

// Each failure must say what to do: exit 1 with a hint for missing settings, a missing password or
// a refused send, exit 2 for a malformed command line.
TEST_F(PostaCli, ExitCodesSayWhatToDo)
{
    const auto s = sunucu();
    ASSERT_GT(s->kapi(), 0) << s->hata().toStdString();
    const QStringList govde { QStringLiteral("--body"), QStringLiteral("x") };

    // No settings at all.
    CliSonucu r = gonder(govde);
    // With no settings at all, the error names the command that creates them.
    EXPECT_EQ(r.kod, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("belgebas-cli mail settings"))) << r.err.toStdString();

    // A log-in without a stored password.
    ASSERT_EQ(ayarla(s->adres(), { QStringLiteral("--user"), kKullanici }).kod, 0);
    // Any password kept in the keyring for this user is deleted, so only stdin can supply one.
    ASSERT_TRUE(smtpSifresiniSil(epostaAyarlariniOku(dir.path()).deger).tamam());
    r = gonder(govde);
    EXPECT_EQ(r.kod, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--password-stdin"))) << r.err.toStdString();

    // One send case: its label, the options it adds, the exit code expected and a fragment of the
    // error.
    struct Case {
        const char *ad;
        QStringList args;
        int kod;
        QString mesaj;
    } cases[] = {
        { "attachment missing", { QStringLiteral("--attach"), dir.filePath(QStringLiteral("yok.pdf")) }, 1,
            QStringLiteral("Eklenecek dosya bulunamadı") },
        { "attachment is a folder", { QStringLiteral("--attach"), dir.path() }, 1, QStringLiteral("klasör") },
        { "subject with a header",
            { QStringLiteral("--subject"), QStringLiteral("Konu\r\nBcc: gizli@example.org") }, 1,
            QStringLiteral("Konu") },
        { "recipient with a command",
            { QStringLiteral("--to"), QStringLiteral("il@meb.example.org>\r\nRCPT TO:<gizli@example.org") },
            1, QStringLiteral("MAİL GÖNDERİLEMEDİ.") },
        { "body twice", { QStringLiteral("--body-file"), dir.filePath(QStringLiteral("yok.txt")) }, 2,
            QStringLiteral("--body-file") },
        { "no recipient", { QStringLiteral("--to") }, 2, QStringLiteral("--to") },
        { "unknown option", { QStringLiteral("--cc"), QStringLiteral("a@b.example.org") }, 2,
            QStringLiteral("--cc") },
    };
    for (const Case &c : cases) {
        // The later --to and --subject win over gonder()'s own only where the test gives them.
        QStringList args = govde + c.args;
        // For --to and --subject the command is built by hand, supplying only the other of the
        // two, so the case's value is the only one given; this path passes no --ca-file.
        if (c.args.first() == u"--subject" || c.args.first() == u"--to") {
            r = cli(QStringList { QStringLiteral("mail"), QStringLiteral("send"),
                        QStringLiteral("--password-stdin") }
                    + (c.args.first() == u"--to"
                            ? QStringList { QStringLiteral("--subject"), QStringLiteral("s") }
                            : QStringList { QStringLiteral("--to"), QStringLiteral("il@meb.example.org") })
                    + govde + c.args,
                kSifre.toUtf8());
        } else {
            r = gonder(args + QStringList { QStringLiteral("--password-stdin") }, kSifre.toUtf8());
        }
        EXPECT_EQ(r.kod, c.kod) << c.ad << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.mesaj)) << c.ad << ": " << r.err.toStdString();
    }
    // A certificate nobody vouches for is not accepted.
    r = cli({ QStringLiteral("mail"), QStringLiteral("send"), QStringLiteral("--to"),
                QStringLiteral("il@meb.example.org"), QStringLiteral("--subject"), QStringLiteral("s"),
                QStringLiteral("--password-stdin") },
        kSifre.toUtf8());
    EXPECT_EQ(r.kod, 1);
    EXPECT_TRUE(r.err.contains(u16(u"sertifikası doğrulanamadı"))) << r.err.toStdString();
    // These counts cover every command in this test, so none of them delivered a message or got as
    // far as authentication.
    EXPECT_EQ(s->iletiSayisi(), 0);
    EXPECT_EQ(s->olaylar(QStringLiteral("auth")).size(), 0u);
}

// With no keyring reachable, settings keep everything but the password, and send works only with
// --password-stdin.
TEST_F(PostaCli, WithoutAKeyringThePasswordIsAskedForAndKeptNowhere)
{
    const auto s = sunucu();
    ASSERT_GT(s->kapi(), 0) << s->hata().toStdString();
    // From here until the end of the test, children cannot reach the keyring.
    AnahtarliksizCocuklar anahtarliksiz;
    CliSonucu r = ayarla(s->adres(),
        { QStringLiteral("--user"), kKullanici, QStringLiteral("--password-stdin") }, kSifre.toUtf8() + "\n");
    // The settings command exits with 1, yet the file is still written with the user name.
    EXPECT_EQ(r.kod, 1);
    EXPECT_TRUE(r.err.contains(u16(u"Şifre saklanmadı; gönderirken sorulacak."))) << r.err.toStdString();
    EXPECT_FALSE(dosyaOku(ayarDosyasi()).contains("Gizli"));
    EXPECT_TRUE(dosyaOku(ayarDosyasi()).contains("UserName=okul.mudur \r\n"));

    r = cli({ QStringLiteral("mail"), QStringLiteral("settings") });
    EXPECT_EQ(r.kod, 0);
    // The password is reported as unknown rather than stored.
    EXPECT_TRUE(r.out.contains(u16(u"Şifre: bilinmiyor"))) << r.out.toStdString();

    // Without stdin, send names the unreachable keyring and the option to use instead.
    r = gonder({ QStringLiteral("--body"), QStringLiteral("x") });
    EXPECT_EQ(r.kod, 1);
    EXPECT_TRUE(r.err.contains(u16(u"Sistem anahtarlığına ulaşılamadı"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("--password-stdin"))) << r.err.toStdString();
    r = gonder({ QStringLiteral("--body"), QStringLiteral("x"), QStringLiteral("--password-stdin") },
        kSifre.toUtf8());
    EXPECT_EQ(r.kod, 0) << r.err.toStdString();
    EXPECT_EQ(s->iletiSayisi(), 1);
    // Even after a successful send, the password is not in the file.
    EXPECT_FALSE(dosyaOku(ayarDosyasi()).contains("Gizli"));
}

TEST_F(PostaCli, GarbageSettingsFilesAreReadSafely)
{
    struct Case {
        const char *ad;
        QByteArray ini;
        bool klasor;
        int ayarKodu; // mail settings
        QString ayarCiktisi;
    } cases[] = {
        { "random bytes", rastgeleBaytlar(8192, 9), false, 0, QStringLiteral("SMTP: (girilmemiş)") },
        { "unknown security and stray lines",
            "garbage line\r\n[E-Mail "
            "Properties]\r\nSMTP=h.example.org\r\nGuvenlik=quantum\r\n=x\r\n\x01\x02\r\n",
            false, 0, u16(u"Güvenlik: auto") },
        { "a folder in its place", {}, true, 1, QString() },
    };
    for (const Case &c : cases) {
        QTemporaryDir d;
        ASSERT_TRUE(d.isValid());
        const QString yol = d.filePath(QStringLiteral("emailsmtp.ini"));
        // A folder where the settings file should be: the settings command exits with 1.
        if (c.klasor)
            ASSERT_TRUE(QDir(d.path()).mkdir(QStringLiteral("emailsmtp.ini")));
        else
            ASSERT_TRUE(dosyaYaz(yol, c.ini));
        const QStringList veri { QStringLiteral("--data-dir"), d.path() };
        CliSonucu r = cliCalistir(veri + QStringList { QStringLiteral("mail"), QStringLiteral("settings") });
        EXPECT_EQ(r.kod, c.ayarKodu) << c.ad << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.ayarCiktisi)) << c.ad << ": " << r.out.toStdString();
        // Sending fails with exit 1 in every case.
        r = cliCalistir(veri
            + QStringList { QStringLiteral("mail"), QStringLiteral("send"), QStringLiteral("--to"),
                QStringLiteral("il@meb.example.org"), QStringLiteral("--subject"), QStringLiteral("s") });
        EXPECT_EQ(r.kod, 1) << c.ad;
        if (!c.klasor) {
            // Reading the settings left the file's bytes exactly as they were.
            EXPECT_EQ(dosyaOku(yol), c.ini) << c.ad;
        }
    }
}
