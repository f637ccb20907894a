#include "mail/smtp_send.h"

#include "core/mail/mail_test_support.h"
#include "support/settings_files.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::test;
using namespace std::chrono_literals;

namespace {

QString u16(const char16_t *s)
{
    return QString::fromUtf16(s);
}

const QString kKullanici = QStringLiteral("okul.mudur");
// The password holds a blank and a non-ASCII letter, so its encoding in the log-in is exercised;
// the status lines and descriptions are also searched for it to show it is never repeated there.
const QString kSifre = u16(u"Gizli Şifre 123ğ");

class SmtpGonderimi : public ::testing::Test {
protected:
    // The certificates live for the whole suite in one temporary folder and are deleted before it.
    // With sertifikaYap, each creation failure is also reported as a test failure.
    static void SetUpTestSuite()
    {
        klasor = new QTemporaryDir;
        ASSERT_TRUE(klasor->isValid());
        const QString san = QStringLiteral("IP:127.0.0.1,DNS:localhost");
        iyi = new Sertifika(sertifikaYap(klasor->path(), QStringLiteral("iyi"), san));
        yabanci = new Sertifika(sertifikaYap(klasor->path(), QStringLiteral("yabanci"), san));
        yanlisAd = new Sertifika(sertifikaYap(
            klasor->path(), QStringLiteral("yanlisad"), QStringLiteral("DNS:baska.example.org")));
    }
    static void TearDownTestSuite()
    {
        delete iyi;
        delete yabanci;
        delete yanlisAd;
        delete klasor;
    }
    // dir is a fresh folder for each test, used for attachments and the settings file.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Sender name and address are fixed. An empty kullanici means the send does not log in.
    static EpostaAyarlari ayarlar(const TestSmtpSunucusu &s, SmtpGuvenligi g, const QString &kullanici = {})
    {
        EpostaAyarlari a;
        a.sunucu = s.adres();
        a.adSoyad = u16(u"Şükrü Öztürk");
        a.adres = QStringLiteral("mudur@okul.example.org");
        a.kullaniciAdi = kullanici;
        a.guvenlik = g;
        return a;
    }
    // The CA file is the given certificate itself, so only a server presenting that certificate
    // verifies. The connect and reply limits are generous here and shortened by the timeout tests.
    static GonderimSecenekleri secenekler(const Sertifika &guvenilen)
    {
        GonderimSecenekleri s;
        s.caDosyasi = guvenilen.sertifika;
        s.baglantiSuresi = 10s;
        s.yanitSuresi = 20s;
        return s;
    }
    static Ileti basitIleti()
    {
        Ileti i;
        i.kime = QStringLiteral("il@meb.example.org");
        i.konu = u16(u"Belge listesi");
        i.metin = QStringLiteral("Merhaba");
        return i;
    }
    // With oturum, the server demands a log-in with kKullanici and kSifre; without it, no
    // credentials are set on the server.
    static TestSmtpSunucusu::Ayar sunucuAyari(const QString &mod, const Sertifika &s, bool oturum = true)
    {
        TestSmtpSunucusu::Ayar a;
        a.mod = mod;
        a.sertifika = s;
        if (oturum) {
            a.kullanici = kKullanici;
            a.sifre = kSifre;
        }
        return a;
    }

    static inline QTemporaryDir *klasor = nullptr;
    static inline Sertifika *iyi = nullptr;
    static inline Sertifika *yabanci = nullptr;
    static inline Sertifika *yanlisAd = nullptr;
    QTemporaryDir dir;
};

// The first 256 bytes hold every byte value once; after that come fixed-seed bytes, so each run
// sends the same content. A request below 256 still returns 256 bytes.
QByteArray rastgeleBaytlar(qsizetype n)
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    QRandomGenerator r(20241213);
    while (b.size() < n)
        b.append(char(r.bounded(256)));
    return b;
}

} // namespace

// Each case starts its own server. The second case leaves the choice to Otomatik on a port other
// than 465, which must lead to STARTTLS.
TEST_F(SmtpGonderimi, TurkishMessageArrivesIntactOverEachTlsMode)
{
    struct Case {
        const char *ad;
        const char *sunucuModu;
        const char *mekanizma;
        SmtpGuvenligi guvenlik;
        bool starttls;
    } cases[] = {
        { "STARTTLS, PLAIN", "starttls", "PLAIN", SmtpGuvenligi::Starttls, true },
        { "automatic on another port: STARTTLS, LOGIN", "starttls", "LOGIN", SmtpGuvenligi::Otomatik, true },
        { "implicit TLS, LOGIN", "implicit", "LOGIN", SmtpGuvenligi::Tls, false },
        { "implicit TLS, PLAIN", "implicit", "PLAIN", SmtpGuvenligi::Tls, false },
    };
    // The attachment name has an en dash, parentheses and every Turkish special letter. With 300
    // KiB of all byte values, the file checks that encoding and decoding lose nothing.
    const QString ekAdi = u16(u"Öğrenci Listesi – Şubat (İzmir) ğüşıöç ĞÜŞİÖÇ.bin");
    const QString ekYolu = dir.filePath(ekAdi);
    const QByteArray ekBaytlari = rastgeleBaytlar(300 * 1024);
    ASSERT_TRUE(dosyaYaz(ekYolu, ekBaytlari));
    Ileti ileti;
    ileti.kime = QStringLiteral("il@meb.example.org");
    ileti.konu = u16(u"Ustalık belgeleri: Çağrı, Işıl, Göğüş, İnci");
    // A line that begins with a dot, trailing blanks, a long line and LF line ends.
    ileti.metin = u16(u"Sayın İlçe Müdürlüğü,\n.\n.nokta ile başlayan satır\nsonunda boşluk   \n")
        + QString(u16(u"uzun satır ğüşıöç ")).repeated(12) + u16(u"\nSaygılarımızla\nŞükrü Öztürk");
    ileti.ekDosya = ekYolu;

    for (const Case &c : cases) {
        TestSmtpSunucusu::Ayar sa = sunucuAyari(QString::fromLatin1(c.sunucuModu), *iyi);
        sa.mekanizmalar = QString::fromLatin1(c.mekanizma);
        TestSmtpSunucusu sunucu(sa);
        ASSERT_GT(sunucu.kapi(), 0) << sunucu.hata().toStdString();
        QStringList durumlar;
        const GonderimSonucu s = epostaGonder(ayarlar(sunucu, c.guvenlik, kKullanici), kSifre, ileti,
            secenekler(*iyi), [&](const QString &satir) { durumlar.append(satir); });
        // ASSERT ends the whole test at the first failing case, since the later checks would only
        // repeat the failure.
        ASSERT_TRUE(s.tamam()) << c.ad << ": " << s.aciklama.toStdString();

        // Messages are numbered from 1 in the order the server received them.
        const std::optional<QJsonObject> alinan = sunucu.ileti(1);
        ASSERT_TRUE(alinan.has_value()) << c.ad;
        const QJsonObject &m = *alinan;
        // headers_ascii and an empty defects list mean the server's parser found every header
        // plain ASCII and well formed.
        EXPECT_TRUE(m[QStringLiteral("headers_ascii")].toBool()) << c.ad;
        EXPECT_EQ(m[QStringLiteral("defects")].toArray().size(), 0) << c.ad;
        EXPECT_EQ(m[QStringLiteral("subject")].toString(), ileti.konu) << c.ad;
        EXPECT_EQ(m[QStringLiteral("from_name")].toString(), u16(u"Şükrü Öztürk")) << c.ad;
        EXPECT_EQ(m[QStringLiteral("from_addr")].toString(), QStringLiteral("mudur@okul.example.org"))
            << c.ad;
        EXPECT_EQ(m[QStringLiteral("mail_from")].toString(), QStringLiteral("mudur@okul.example.org"))
            << c.ad;
        EXPECT_EQ(
            m[QStringLiteral("rcpt_tos")].toArray(), QJsonArray({ QStringLiteral("il@meb.example.org") }))
            << c.ad;
        EXPECT_TRUE(m[QStringLiteral("has_date")].toBool()) << c.ad;
        EXPECT_FALSE(m[QStringLiteral("message_id")].toString().isEmpty()) << c.ad;
        EXPECT_EQ(m[QStringLiteral("body_charset")].toString(), QStringLiteral("utf-8")) << c.ad;
        // The body arrives with CRLF and is turned back into LF. Equality then shows that
        // dot-stuffing of the "." lines was undone and that the trailing blanks and the long line
        // survived.
        QString govde = m[QStringLiteral("body")].toString();
        govde.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(govde, ileti.metin) << c.ad;
        const QJsonArray ekler = m[QStringLiteral("attachments")].toArray();
        ASSERT_EQ(ekler.size(), 1) << c.ad;
        const QJsonObject ek = ekler[0].toObject();
        EXPECT_EQ(ek[QStringLiteral("filename")].toString(), ekAdi) << c.ad;
        // The server saved the attachment to a file; its bytes must equal what was sent.
        EXPECT_EQ(dosyaBaytlari(ek[QStringLiteral("file")].toString()), ekBaytlari) << c.ad;
        EXPECT_TRUE(m[QStringLiteral("authenticated")].toBool()) << c.ad;
        EXPECT_TRUE(m[QStringLiteral("tls")].toBool()) << c.ad;

        // The log-in went over TLS, with the mechanism the server offered.
        const auto oturumlar = sunucu.olaylar(QStringLiteral("auth"));
        // Exactly one log-in: no retry with another mechanism.
        ASSERT_EQ(oturumlar.size(), 1u) << c.ad;
        EXPECT_TRUE(oturumlar[0][QStringLiteral("tls")].toBool()) << c.ad;
        EXPECT_EQ(oturumlar[0][QStringLiteral("mechanism")].toString(), QString::fromLatin1(c.mekanizma))
            << c.ad;
        EXPECT_EQ(sunucu.olaylar(QStringLiteral("starttls")).size(), c.starttls ? 1u : 0u) << c.ad;

        // Status lines as the window lists them; the password is never among them.
        EXPECT_EQ(durumlar.contains(QStringLiteral("Güvenli bağlantıya geçiliyor (STARTTLS).")), c.starttls)
            << c.ad;
        EXPECT_TRUE(durumlar.contains(QStringLiteral("Kullanıcı adı ve şifreyle oturum açılıyor."))) << c.ad;
        EXPECT_TRUE(durumlar.contains(QStringLiteral("Alıcı bildiriliyor: il@meb.example.org"))) << c.ad;
        ASSERT_FALSE(durumlar.isEmpty());
        // The first status line names the server address and the last one reports delivery.
        EXPECT_TRUE(durumlar.first().startsWith(QStringLiteral("SMTP sunucusuna bağlanılıyor: 127.0.0.1:")))
            << c.ad;
        EXPECT_EQ(durumlar.last(), QStringLiteral("İleti sunucuya teslim edildi.")) << c.ad;
        // The TLS line is matched by prefix, since text may follow "TLS".
        bool tlsSatiri = false;
        for (const QString &d : durumlar) {
            EXPECT_FALSE(d.contains(kSifre)) << c.ad;
            tlsSatiri = tlsSatiri || d.startsWith(QStringLiteral("Güvenli bağlantı kuruldu (TLS"));
        }
        EXPECT_TRUE(tlsSatiri) << c.ad << " " << durumlar.join(u'|').toStdString();
    }
}

// Without a user name the server takes mail with no log-in; the two ";"-separated addresses must
// become two RCPT commands and both appear in the To header.
TEST_F(SmtpGonderimi, BothRecipientsOfASemicolonListReceiveIt)
{
    TestSmtpSunucusu sunucu(sunucuAyari(QStringLiteral("starttls"), *iyi, false));
    ASSERT_GT(sunucu.kapi(), 0) << sunucu.hata().toStdString();
    Ileti i = basitIleti();
    i.kime = QStringLiteral("ali@example.org; veli@example.org");
    i.konu.clear(); // no subject at all is fine
    const GonderimSonucu s = epostaGonder(ayarlar(sunucu, SmtpGuvenligi::Otomatik), {}, i, secenekler(*iyi));
    ASSERT_TRUE(s.tamam()) << s.aciklama.toStdString();
    const auto m = sunucu.ileti(1);
    ASSERT_TRUE(m.has_value());
    const QJsonArray iki { QStringLiteral("ali@example.org"), QStringLiteral("veli@example.org") };
    EXPECT_EQ((*m)[QStringLiteral("rcpt_tos")].toArray(), iki);
    EXPECT_EQ((*m)[QStringLiteral("to")].toArray(), iki);
    // With an empty subject, the server saw no Subject header at all.
    EXPECT_TRUE((*m)[QStringLiteral("subject")].isNull());
    EXPECT_TRUE((*m)[QStringLiteral("tls")].toBool()); // offered, so taken, without a log-in too
    EXPECT_TRUE(sunucu.olaylar(QStringLiteral("auth")).empty());
}

// A wrong password must fail with the server's own 535 reply quoted in the description, never with
// the password itself, and no message may be delivered.
TEST_F(SmtpGonderimi, WrongPasswordIsRefusedWithTheServersReason)
{
    TestSmtpSunucusu sunucu(sunucuAyari(QStringLiteral("starttls"), *iyi));
    ASSERT_GT(sunucu.kapi(), 0) << sunucu.hata().toStdString();
    const GonderimSonucu s = epostaGonder(ayarlar(sunucu, SmtpGuvenligi::Starttls, kKullanici),
        QStringLiteral("yanlis"), basitIleti(), secenekler(*iyi));
    // Basarisiz marks a failure during the exchange, as opposed to Reddedildi for input refused
    // before connecting.
    EXPECT_EQ(s.durum, GonderimDurumu::Basarisiz);
    EXPECT_TRUE(s.aciklama.startsWith(QStringLiteral("Sunucu kullanıcı adını veya şifreyi kabul etmedi.")))
        << s.aciklama.toStdString();
    EXPECT_TRUE(s.sunucuYaniti.startsWith(QStringLiteral("535"))) << s.sunucuYaniti.toStdString();
    EXPECT_TRUE(
        s.aciklama.contains(QStringLiteral("Sunucunun yanıtı: 535 5.7.8 Authentication credentials invalid")))
        << s.aciklama.toStdString();
    EXPECT_FALSE(s.aciklama.contains(QStringLiteral("yanlis")));
    EXPECT_EQ(sunucu.iletiSayisi(), 0);
    const auto sonuclar = sunucu.olaylar(QStringLiteral("auth_result"));
    ASSERT_EQ(sonuclar.size(), 1u);
    EXPECT_FALSE(sonuclar[0][QStringLiteral("ok")].toBool());
    // The window shows it under its own words.
    EXPECT_EQ(gonderilemediMesaji(s.aciklama), u16(u" MAİL GÖNDERİLEMEDİ. \n\n") + s.aciklama);
}

// Three ways a server can fail: nothing listening, a listener that never greets, and a listener
// that never answers the TLS handshake. The limits are cut to 3 s for connecting and 2 s for
// replies, and the expected messages name these seconds.
TEST_F(SmtpGonderimi, DeadOrSilentServerFailsInBoundedTime)
{
    SessizSunucu sessiz;
    ASSERT_GT(sessiz.kapi(), 0);
    const int kapali = kapaliKapi();
    ASSERT_GT(kapali, 0);
    struct Case {
        const char *ad;
        int kapi;
        SmtpGuvenligi guvenlik;
        const char16_t *neden;
    } cases[] = {
        { "closed port", kapali, SmtpGuvenligi::Starttls, u"SMTP sunucusuna bağlanılamadı (127.0.0.1:" },
        { "silent, STARTTLS", sessiz.kapi(), SmtpGuvenligi::Starttls,
            u"SMTP sunucusu yanıt vermedi; 2 saniye" },
        { "silent, implicit TLS", sessiz.kapi(), SmtpGuvenligi::Tls,
            u"SMTP sunucusu güvenli bağlantı için 3 saniye içinde yanıt vermedi" },
    };
    for (const Case &c : cases) {
        EpostaAyarlari a;
        // The server is given as the literal address with the port of this case.
        a.sunucu = QStringLiteral("127.0.0.1:%1").arg(c.kapi);
        a.adSoyad = QStringLiteral("Ali");
        a.adres = QStringLiteral("ali@example.org");
        a.kullaniciAdi = kKullanici;
        a.guvenlik = c.guvenlik;
        GonderimSecenekleri sec = secenekler(*iyi);
        sec.baglantiSuresi = 3s;
        sec.yanitSuresi = 2s;
        QElapsedTimer sure;
        sure.start();
        const GonderimSonucu s = epostaGonder(a, kSifre, basitIleti(), sec);
        const qint64 gecen = sure.elapsed();
        EXPECT_EQ(s.durum, GonderimDurumu::Basarisiz) << c.ad;
        EXPECT_TRUE(s.aciklama.startsWith(u16(c.neden))) << c.ad << ": " << s.aciklama.toStdString();
        // The lower-level curl error is kept apart from the user-facing description and must be
        // set for each kind of failure.
        EXPECT_FALSE(s.curlHatasi.isEmpty()) << c.ad;
        // Far below curl's own two-minute wait for an answer: the limits given took effect.
        EXPECT_LT(gecen, 30000) << c.ad;
        // The time taken is printed only for information, not checked beyond the 30 s bound.
        std::printf("[ bilgi    ] %s: %lld ms\n", c.ad, static_cast<long long>(gecen));
    }
}

// The "plain" server offers no TLS. No case may ever reach a log-in there; only Otomatik without a
// user name is allowed to deliver, and then without TLS.
TEST_F(SmtpGonderimi, ServerWithoutTlsNeverSeesALogIn)
{
    struct Case {
        const char *ad;
        SmtpGuvenligi guvenlik;
        bool oturum;
        bool gider;
        const char16_t *neden;
    } cases[] = {
        { "automatic with log-in", SmtpGuvenligi::Otomatik, true, false,
            u"Sunucu güvenli bağlantı (STARTTLS) sunmuyor. Kullanıcı adı ve şifre şifrelenmemiş bağlantıdan "
            u"gönderilmez" },
        { "STARTTLS with log-in", SmtpGuvenligi::Starttls, true, false,
            u"Sunucu güvenli bağlantı (STARTTLS) sunmuyor." },
        { "STARTTLS chosen, no log-in", SmtpGuvenligi::Starttls, false, false,
            u"Sunucu güvenli bağlantı (STARTTLS) sunmuyor; ileti gönderilmedi." },
        { "implicit TLS with log-in", SmtpGuvenligi::Tls, true, false,
            u"Sunucuyla güvenli bağlantı kurulamadı" },
        // Without a log-in and without a choice, an old relay without TLS still takes mail.
        { "automatic, no log-in", SmtpGuvenligi::Otomatik, false, true, nullptr },
    };
    for (const Case &c : cases) {
        // c.oturum decides both whether the server demands a log-in and whether the settings carry
        // a user name.
        TestSmtpSunucusu sunucu(sunucuAyari(QStringLiteral("plain"), *iyi, c.oturum));
        ASSERT_GT(sunucu.kapi(), 0) << sunucu.hata().toStdString();
        GonderimSecenekleri sec = secenekler(*iyi);
        sec.yanitSuresi = 5s;
        const GonderimSonucu s = epostaGonder(
            ayarlar(sunucu, c.guvenlik, c.oturum ? kKullanici : QString()), kSifre, basitIleti(), sec);
        EXPECT_EQ(s.tamam(), c.gider) << c.ad << ": " << s.aciklama.toStdString();
        if (c.neden) {
            EXPECT_TRUE(s.aciklama.startsWith(u16(c.neden))) << c.ad << ": " << s.aciklama.toStdString();
        }
        EXPECT_TRUE(sunucu.olaylar(QStringLiteral("auth")).empty()) << c.ad;
        // Only the one delivering case leaves a message on the server.
        EXPECT_EQ(sunucu.iletiSayisi(), c.gider ? 1 : 0) << c.ad;
        if (c.gider) {
            EXPECT_FALSE((*sunucu.ileti(1))[QStringLiteral("tls")].toBool()) << c.ad;
        }
    }
}

// Each bad certificate is tried with checking on and off. With checking on, the send fails before
// any log-in and nothing arrives; with checking off, the message is delivered.
TEST_F(SmtpGonderimi, CertificateThatDoesNotVerifyIsRefusedUnlessTheUserChose)
{
    struct Case {
        const char *ad;
        const char *mod;
        const Sertifika *sunucununki;
        SmtpGuvenligi guvenlik;
    } cases[] = {
        { "STARTTLS, unknown authority", "starttls", yabanci, SmtpGuvenligi::Starttls },
        { "STARTTLS, other name", "starttls", yanlisAd, SmtpGuvenligi::Starttls },
        { "implicit, unknown authority", "implicit", yabanci, SmtpGuvenligi::Tls },
        { "implicit, other name", "implicit", yanlisAd, SmtpGuvenligi::Tls },
    };
    for (const Case &c : cases) {
        for (const bool denetim : { true, false }) {
            TestSmtpSunucusu sunucu(sunucuAyari(QString::fromLatin1(c.mod), *c.sunucununki));
            ASSERT_GT(sunucu.kapi(), 0) << sunucu.hata().toStdString();
            EpostaAyarlari a = ayarlar(sunucu, c.guvenlik, kKullanici);
            a.sertifikaDenetimi = denetim;
            // The other name's certificate is trusted; only its name is wrong.
            const Sertifika &guvenilen = c.sunucununki == yanlisAd ? *yanlisAd : *iyi;
            const GonderimSonucu s = epostaGonder(a, kSifre, basitIleti(), secenekler(guvenilen));
            if (denetim) {
                EXPECT_EQ(s.durum, GonderimDurumu::Basarisiz) << c.ad;
                EXPECT_TRUE(s.aciklama.startsWith(QStringLiteral("Sunucunun sertifikası doğrulanamadı")))
                    << c.ad << ": " << s.aciklama.toStdString();
                EXPECT_TRUE(sunucu.olaylar(QStringLiteral("auth")).empty()) << c.ad;
                EXPECT_EQ(sunucu.iletiSayisi(), 0) << c.ad;
            } else {
                EXPECT_TRUE(s.tamam()) << c.ad << ": " << s.aciklama.toStdString();
                EXPECT_EQ(sunucu.iletiSayisi(), 1) << c.ad;
            }
        }
    }
}

// Each case spoils either the message or the settings through its function pointer; the other
// pointer is null. Every case must be refused (Reddedildi) with its own message, and one server
// serves all cases.
TEST_F(SmtpGonderimi, HeaderInjectionIsRefusedBeforeConnecting)
{
    TestSmtpSunucusu sunucu(sunucuAyari(QStringLiteral("starttls"), *iyi, false));
    ASSERT_GT(sunucu.kapi(), 0) << sunucu.hata().toStdString();
    struct Case {
        const char *ad;
        void (*bozIleti)(Ileti &);
        void (*bozAyar)(EpostaAyarlari &);
        const char16_t *mesaj;
    } cases[] = {
        { "subject", [](Ileti &i) { i.konu = QStringLiteral("Belge\r\nBcc: kurban@example.org"); }, nullptr,
            u"Konu satır sonu içeremez." },
        { "subject LF", [](Ileti &i) { i.konu = QStringLiteral("Belge\nBcc: kurban@example.org"); }, nullptr,
            u"Konu satır sonu içeremez." },
        { "recipient",
            [](Ileti &i) { i.kime = QStringLiteral("a@example.org\r\nRCPT TO:<kurban@example.org>"); },
            nullptr, u"Alıcı: E-posta adresi satır sonu içeremez" },
        { "recipient bracket", [](Ileti &i) { i.kime = QStringLiteral("a@example.org> NOTIFY=NEVER"); },
            nullptr, u"Alıcı: Geçersiz e-posta adresi" },
        { "no recipient", [](Ileti &i) { i.kime = QStringLiteral(" ; "); }, nullptr,
            u"Alıcı adresi girilmemiş." },
        { "sender name", nullptr,
            [](EpostaAyarlari &a) { a.adSoyad = QStringLiteral("Ali\r\nBcc: kurban@example.org"); },
            u"Ad Soyad satır sonu içeremez." },
        { "sender address", nullptr,
            [](EpostaAyarlari &a) {
                a.adres = QStringLiteral("ali@example.org\r\nRCPT TO:<kurban@example.org>");
            },
            u"E-posta adresi satır sonu içeremez" },
    };
    for (const Case &c : cases) {
        Ileti i = basitIleti();
        // No user name, so no password is needed; the refusal must come from the input alone.
        EpostaAyarlari a = ayarlar(sunucu, SmtpGuvenligi::Starttls);
        if (c.bozIleti)
            c.bozIleti(i);
        if (c.bozAyar)
            c.bozAyar(a);
        const GonderimSonucu s = epostaGonder(a, {}, i, secenekler(*iyi));
        EXPECT_EQ(s.durum, GonderimDurumu::Reddedildi) << c.ad;
        EXPECT_TRUE(s.aciklama.startsWith(u16(c.mesaj))) << c.ad << ": " << s.aciklama.toStdString();
    }
    EXPECT_TRUE(sunucu.olaylar().empty()); // the server never heard of any of them
}

// A missing file, a folder and a file one byte over kEnBuyukEk are each refused before connecting,
// and each message ends with the path given.
TEST_F(SmtpGonderimi, AttachmentProblemsAreToldBeforeConnecting)
{
    TestSmtpSunucusu sunucu(sunucuAyari(QStringLiteral("starttls"), *iyi, false));
    ASSERT_GT(sunucu.kapi(), 0) << sunucu.hata().toStdString();
    const QString buyuk = dir.filePath(QStringLiteral("buyuk.bin"));
    {
        QFile f(buyuk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kEnBuyukEk + 1)); // sparse: no disk needed
    }
    struct Case {
        QString yol;
        const char16_t *mesaj;
    } cases[] = {
        { dir.filePath(u16(u"kaybolan ş.pdf")), u"Eklenecek dosya bulunamadı: " },
        { dir.path(), u"Eklenecek dosya bir klasör: " },
        { buyuk, u"Eklenecek dosya çok büyük (25,0 MB); en çok 25,0 MB gönderilebilir: " },
    };
    for (const Case &c : cases) {
        Ileti i = basitIleti();
        i.ekDosya = c.yol;
        const GonderimSonucu s
            = epostaGonder(ayarlar(sunucu, SmtpGuvenligi::Starttls), {}, i, secenekler(*iyi));
        EXPECT_EQ(s.durum, GonderimDurumu::Reddedildi) << c.yol.toStdString();
        EXPECT_TRUE(s.aciklama.startsWith(u16(c.mesaj))) << s.aciklama.toStdString();
        EXPECT_TRUE(s.aciklama.endsWith(c.yol)) << s.aciklama.toStdString();
    }
    EXPECT_TRUE(sunucu.olaylar().empty());

    // Exactly at a limit it goes, one byte more it does not.
    GonderimSecenekleri sec = secenekler(*iyi);
    // A smaller limit set through the options: a file of exactly enBuyukEk bytes is sent, while
    // one more byte is refused without contacting the server.
    sec.enBuyukEk = 64 * 1024;
    const QString tam = dir.filePath(QStringLiteral("tam.bin"));
    ASSERT_TRUE(dosyaYaz(tam, rastgeleBaytlar(sec.enBuyukEk)));
    const QString fazla = dir.filePath(QStringLiteral("fazla.bin"));
    ASSERT_TRUE(dosyaYaz(fazla, rastgeleBaytlar(sec.enBuyukEk + 1)));
    Ileti i = basitIleti();
    i.ekDosya = fazla;
    EXPECT_EQ(
        epostaGonder(ayarlar(sunucu, SmtpGuvenligi::Starttls), {}, i, sec).durum, GonderimDurumu::Reddedildi);
    EXPECT_TRUE(sunucu.olaylar().empty());
    i.ekDosya = tam;
    const GonderimSonucu s = epostaGonder(ayarlar(sunucu, SmtpGuvenligi::Starttls), {}, i, sec);
    ASSERT_TRUE(s.tamam()) << s.aciklama.toStdString();
    const auto m = sunucu.ileti(1);
    ASSERT_TRUE(m.has_value());
    // The saved attachment is exactly the limit in size.
    EXPECT_EQ((*m)[QStringLiteral("attachments")].toArray()[0].toObject()[QStringLiteral("size")].toInteger(),
        sec.enBuyukEk);
}

// A large attachment keeps the transfer running long enough to stop it: the status callback sets
// the flag when the "İleti gönderiliyor." line arrives, and the send must end as Durduruldu with
// nothing delivered.
TEST_F(SmtpGonderimi, StopEndsTheSendingAndNothingArrives)
{
    TestSmtpSunucusu sunucu(sunucuAyari(QStringLiteral("starttls"), *iyi, false));
    ASSERT_GT(sunucu.kapi(), 0) << sunucu.hata().toStdString();
    const QString ek = dir.filePath(QStringLiteral("ek.bin"));
    ASSERT_TRUE(dosyaYaz(ek, rastgeleBaytlar(8 * 1024 * 1024)));
    Ileti i = basitIleti();
    i.ekDosya = ek;
    std::atomic_bool dur { false };
    GonderimSecenekleri sec = secenekler(*iyi);
    sec.durdur = &dur;
    const GonderimSonucu s
        = epostaGonder(ayarlar(sunucu, SmtpGuvenligi::Starttls), {}, i, sec, [&](const QString &satir) {
              if (satir == u"İleti gönderiliyor.")
                  dur = true;
          });
    EXPECT_EQ(s.durum, GonderimDurumu::Durduruldu) << s.aciklama.toStdString();
    EXPECT_EQ(s.aciklama, QStringLiteral("Gönderim durduruldu."));
    EXPECT_EQ(sunucu.iletiSayisi(), 0);

    // Stopped before it began: not even a connection.
    TestSmtpSunucusu ikinci(sunucuAyari(QStringLiteral("starttls"), *iyi, false));
    ASSERT_GT(ikinci.kapi(), 0);
    const GonderimSonucu once = epostaGonder(ayarlar(ikinci, SmtpGuvenligi::Starttls), {}, basitIleti(), sec);
    EXPECT_EQ(once.durum, GonderimDurumu::Durduruldu);
    EXPECT_TRUE(ikinci.olaylar().empty());
}

// SendEMail reads emailsmtp.ini from the given folder. When the file is missing, it answers
// AyarEksik with the message for an unset SMTP server.
TEST_F(SmtpGonderimi, SendEMailTakesTheSettingsFile)
{
    TestSmtpSunucusu sunucu(sunucuAyari(QStringLiteral("implicit"), *iyi, false));
    ASSERT_GT(sunucu.kapi(), 0) << sunucu.hata().toStdString();
    // No settings yet: the window is sent to the settings window with the old program's words.
    const GonderimSonucu yok = SendEMail(dir.path(), basitIleti(), secenekler(*iyi));
    EXPECT_EQ(yok.durum, GonderimDurumu::AyarEksik);
    EXPECT_EQ(yok.aciklama,
        u16(u"E-Mail'inizin yerine ulaşması için SMTP Server adını doğru olarak girmeniz gerekir."));

    // The file uses CRLF line ends and writes the name as single-byte, non-UTF-8 bytes; the check
    // below expects it read as "Şükrü Öztürk". The user name and password are a single blank, and
    // the send still succeeds with no log-in.
    ASSERT_TRUE(dosyaYaz(dir.filePath(QStringLiteral("emailsmtp.ini")),
        QByteArray("[E-Mail Properties]\r\nSMTP=") + sunucu.adres().toLatin1()
            + "\r\nAdSoyad=\xDE\xFCkr\xFC \xD6zt\xFCrk\r\nE-Mail=mudur@okul.example.org\r\nUserName= \r\n"
              "UserPass= \r\nGuvenlik=tls\r\n"));
    const GonderimSonucu s = SendEMail(dir.path(), basitIleti(), secenekler(*iyi));
    ASSERT_TRUE(s.tamam()) << s.aciklama.toStdString();
    const auto m = sunucu.ileti(1);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ((*m)[QStringLiteral("from_name")].toString(), u16(u"Şükrü Öztürk"));
    // The success text has a leading blank and a trailing newline, which are kept as they are.
    EXPECT_EQ(gonderildiMesaji(), u16(u" BİLGİLERİNİZ GÖNDERİLMİŞTİR. \n"));
}
