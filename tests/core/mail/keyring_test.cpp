/*
 * Tests that the SMTP password lives in the system keyring and never in emailsmtp.ini. They write,
 * read and delete entries directly and from several threads at once. They check that saving the
 * settings stores or keeps the password under the user@host account, and that an old file's
 * plain-text UserPass is moved into the keyring and blanked. They send real mail through a local
 * test SMTP server with the stored password. One test re-runs itself in a child process with no
 * keyring reachable, to check that callers are told and the file stays free of passwords. The
 * global environment registered at start-up puts every test on the private keyring.
 */
#include "mail/keyring.h"
#include "mail/mail_settings.h"
#include "mail/smtp_send.h"

#include "common/codepage1254.h"
#include "core/mail/mail_test_support.h"
#include "support/settings_files.h"

#include <gtest/gtest.h>

#include <thread>

using namespace belgebas;
using namespace belgebas::test;
using namespace std::chrono_literals;

// Every test of this executable runs against the private keyring, never the developer's.
static ::testing::Environment *const ozelOturum
    = ::testing::AddGlobalTestEnvironment(new OzelAnahtarlikOturumu);

namespace {

QString u16(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The same service name the settings and sending code use, so entries written by them can be read
// back here directly.
const QString kServis = QString::fromUtf16(kSmtpAnahtarlikServisi);

class Anahtarlik : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString ayarYolu() const { return dir.filePath(QStringLiteral("emailsmtp.ini")); }

    QTemporaryDir dir;
    ToplayanRaporlayici rapor;
};

// Settings with a user name, so a password can be stored. Only the server can be changed; the
// default includes a port to show the account drops it.
EpostaAyarlari ornek(const QString &sunucu = QStringLiteral("smtp.okul.example.org:587"))
{
    EpostaAyarlari a;
    a.sunucu = sunucu;
    a.adSoyad = u16(u"Şükrü Öztürk");
    a.adres = QStringLiteral("mudur@okul.example.org");
    a.kullaniciAdi = QStringLiteral("mudur");
    return a;
}

} // namespace

TEST_F(Anahtarlik, StoresReadsAndRemovesAPassword)
{
    const QString hesap = QStringLiteral("deneme@smtp.example.org");
    // Turkish letters in both cases and an emoji, which needs a surrogate pair, must round-trip
    // unchanged.
    const QString sifre = u16(u"Çok gizli şifre: ğüşıöç ĞÜŞİÖÇ 😀");
    const AnahtarlikSonucu yok = anahtarliktanOku(kServis, hesap);
    // Before anything is written, reading reports KayitYok rather than an error.
    EXPECT_EQ(yok.durum, AnahtarlikDurumu::KayitYok) << yok.mesaj.toStdString();

    ASSERT_TRUE(anahtarligaYaz(kServis, hesap, sifre).tamam());
    const AnahtarlikSonucu okunan = anahtarliktanOku(kServis, hesap);
    ASSERT_TRUE(okunan.tamam()) << okunan.mesaj.toStdString();
    EXPECT_EQ(okunan.sifre, sifre);

    ASSERT_TRUE(anahtarligaYaz(kServis, hesap, QStringLiteral("yeni")).tamam());
    EXPECT_EQ(anahtarliktanOku(kServis, hesap).sifre, QStringLiteral("yeni"));
    // Entries are per account: a different account under the same service finds nothing.
    EXPECT_EQ(anahtarliktanOku(kServis, QStringLiteral("baska@smtp.example.org")).durum,
        AnahtarlikDurumu::KayitYok);

    ASSERT_TRUE(anahtarliktanSil(kServis, hesap).tamam());
    EXPECT_EQ(anahtarliktanOku(kServis, hesap).durum, AnahtarlikDurumu::KayitYok);
    EXPECT_TRUE(anahtarliktanSil(kServis, hesap).tamam()); // already gone is no failure
}

TEST_F(Anahtarlik, UsableFromWorkerThreadsAtOnce)
{
    // A worker that ends, several at once, then the main thread again: the keyring's queue is
    // never left to a thread that is gone.
    constexpr int kSayi = 4;
    // The vector is sized before the threads start and each worker writes only its own slot, so no
    // two threads touch the same element and nothing reallocates. All threads are joined before
    // the slots are read.
    std::vector<AnahtarlikSonucu> sonuclar(kSayi);
    std::vector<std::thread> isciler;
    for (int i = 0; i < kSayi; ++i) {
        isciler.emplace_back([i, &sonuclar] {
            const QString hesap = QStringLiteral("isci%1@smtp.example.org").arg(i);
            // If the write fails, the slot keeps its default value and the check below reports it.
            if (anahtarligaYaz(kServis, hesap, QStringLiteral("sifre-%1").arg(i)).tamam())
                sonuclar[size_t(i)] = anahtarliktanOku(kServis, hesap);
        });
    }
    for (std::thread &t : isciler)
        t.join();
    for (int i = 0; i < kSayi; ++i) {
        EXPECT_TRUE(sonuclar[size_t(i)].tamam()) << i << sonuclar[size_t(i)].mesaj.toStdString();
        EXPECT_EQ(sonuclar[size_t(i)].sifre, QStringLiteral("sifre-%1").arg(i));
    }
    // The main thread reads again after the workers are gone, to show that the keyring still works
    // from here.
    EXPECT_EQ(
        anahtarliktanOku(kServis, QStringLiteral("isci2@smtp.example.org")).sifre, QStringLiteral("sifre-2"));
}

TEST_F(Anahtarlik, SettingsKeepThePasswordOutOfTheFile)
{
    const QString sifre = u16(u"Şifre123ğ");
    // A saved password is reported as given and as stored with the Tamam status.
    const EpostaAyarKaydi k = epostaAyarlariniKaydet(dir.path(), ornek(), sifre);
    ASSERT_TRUE(k.sonuc) << k.sonuc.metin.toStdString();
    EXPECT_TRUE(k.sifreVerildi);
    EXPECT_EQ(k.sifreDurumu, AnahtarlikDurumu::Tamam) << k.sifreMesaji.toStdString();

    const QByteArray dosya = dosyaBaytlari(ayarYolu());
    // The password must not appear in the file in code page 1254, in UTF-8, or even in part.
    EXPECT_FALSE(dosya.contains(toCp1254(sifre)));
    EXPECT_FALSE(dosya.contains(sifre.toUtf8()));
    EXPECT_FALSE(dosya.contains("123"));
    // The log-in lines keep the old program's form, with one blank after each value and nothing
    // after UserPass=.
    EXPECT_TRUE(dosya.contains("\r\nUserName=mudur \r\nUserPass= \r\n")) << dosya.toStdString();

    const Sonuclu<EpostaAyarlari> a = epostaAyarlariniOku(dir.path());
    ASSERT_TRUE(a);
    EXPECT_EQ(a.deger.kullaniciAdi, QStringLiteral("mudur"));
    const AnahtarlikSonucu o = smtpSifresiniOku(a.deger);
    ASSERT_TRUE(o.tamam()) << o.mesaj.toStdString();
    EXPECT_EQ(o.sifre, sifre);
    EXPECT_EQ(anahtarliktanOku(kServis, QStringLiteral("mudur@smtp.okul.example.org")).sifre, sifre);

    // Saved again without a password, or with the box left empty: the stored one stays.
    EpostaAyarlari b = a.deger;
    b.adSoyad = QStringLiteral("Ali Veli");
    // std::nullopt means no password was supplied, and the stored one is kept.
    ASSERT_TRUE(epostaAyarlariniKaydet(dir.path(), b, std::nullopt).sonuc);
    EXPECT_EQ(smtpSifresiniOku(b).sifre, sifre);
    // An empty string is treated like no password at all: sifreVerildi is false and the keyring
    // entry stays.
    const EpostaAyarKaydi bos = epostaAyarlariniKaydet(dir.path(), b, QString());
    ASSERT_TRUE(bos.sonuc);
    EXPECT_FALSE(bos.sifreVerildi);
    EXPECT_EQ(smtpSifresiniOku(b).sifre, sifre);

    // Another host: the password follows the account, the old entry goes.
    EpostaAyarlari c = b;
    c.sunucu = QStringLiteral("posta.okul.example.org");
    ASSERT_TRUE(epostaAyarlariniKaydet(dir.path(), c, std::nullopt).sonuc);
    EXPECT_EQ(smtpSifresiniOku(c).sifre, sifre);
    EXPECT_EQ(anahtarliktanOku(kServis, QStringLiteral("mudur@smtp.okul.example.org")).durum,
        AnahtarlikDurumu::KayitYok);
    EXPECT_FALSE(dosyaBaytlari(ayarYolu()).contains(toCp1254(sifre)));

    // Forgotten on request.
    ASSERT_TRUE(smtpSifresiniSil(c).tamam());
    EXPECT_EQ(smtpSifresiniOku(c).durum, AnahtarlikDurumu::KayitYok);

    // Without a user name there is no log-in, and a password is not kept.
    EpostaAyarlari d = c;
    d.kullaniciAdi.clear();
    // With no user name, the password given is dropped: it is neither stored in the keyring nor
    // written to the file.
    const EpostaAyarKaydi k2 = epostaAyarlariniKaydet(dir.path(), d, QStringLiteral("kullanilmaz"));
    ASSERT_TRUE(k2.sonuc);
    EXPECT_FALSE(k2.sifreVerildi);
    EXPECT_EQ(smtpSifresiniOku(d).durum, AnahtarlikDurumu::KayitYok);
    EXPECT_FALSE(dosyaBaytlari(ayarYolu()).contains("kullanilmaz"));
}

TEST_F(Anahtarlik, PlainTextPasswordOfAnOldFileMovesIntoTheKeyring)
{
    // An old file in code page 1254: Turkish letters in the name and in the password.
    const QByteArray eski("[E-Mail Properties]\r\nSMTP=eski.okul.example.org\r\nAdSoyad=\xC7"
                          "a\xF0r\xFD \xDE\xFCkr\xFC \xD6zt\xFCrk\r\nE-Mail=mudur@okul.example.org\r\n"
                          "UserName=Mudur \r\nUserPass=Gizli\xDE"
                          "ifre\xF0 \r\n");
    ASSERT_TRUE(dosyaYaz(ayarYolu(), eski));

    // The old UserPass value is decoded from code page 1254, stored in the keyring, and its line
    // blanked.
    const SifreTasimaSonucu t = eskiSifreyiTasi(dir.path());
    ASSERT_TRUE(t.sonuc) << t.sonuc.metin.toStdString();
    EXPECT_TRUE(t.tasindi);
    QByteArray beklenen = eski;
    // The expected file is the old one with only the UserPass line replaced by the blank form, so
    // every other byte must survive the move.
    beklenen.replace("UserPass=Gizli\xDE"
                     "ifre\xF0 \r\n",
        "UserPass= \r\n");
    EXPECT_EQ(dosyaBaytlari(ayarYolu()), beklenen); // only the password's line changed
    const Sonuclu<EpostaAyarlari> a = epostaAyarlariniOku(dir.path());
    ASSERT_TRUE(a);
    EXPECT_EQ(a.deger.adSoyad, u16(u"Çağrı Şükrü Öztürk"));
    EXPECT_EQ(smtpSifresiniOku(a.deger).sifre, u16(u"GizliŞifreğ"));

    // Once moved there is nothing more to do.
    const SifreTasimaSonucu ikinci = eskiSifreyiTasi(dir.path());
    EXPECT_TRUE(ikinci.sonuc);
    EXPECT_FALSE(ikinci.tasindi);
    EXPECT_EQ(dosyaBaytlari(ayarYolu()), beklenen);
}

TEST_F(Anahtarlik, SavingAnOldFileMovesItsPasswordToo)
{
    ASSERT_TRUE(dosyaYaz(ayarYolu(),
        "[E-Mail Properties]\r\nSMTP=smtp.okul.example.org:587\r\nAdSoyad=A\r\nE-Mail=a@okul.example.org\r\n"
        "UserName=mudur \r\nUserPass=eskiSifre \r\n"));
    // Saving the settings without a new password still moves the old file's plain-text password
    // into the keyring.
    const EpostaAyarKaydi k = epostaAyarlariniKaydet(dir.path(), ornek(), std::nullopt);
    ASSERT_TRUE(k.sonuc) << k.sonuc.metin.toStdString();
    EXPECT_FALSE(dosyaBaytlari(ayarYolu()).contains("eskiSifre"));
    EXPECT_EQ(smtpSifresiniOku(ornek()).sifre, QStringLiteral("eskiSifre"));
}

TEST_F(Anahtarlik, SendEMailLogsInWithTheStoredPassword)
{
    QTemporaryDir sertifikalar;
    ASSERT_TRUE(sertifikalar.isValid());
    const Sertifika s
        = sertifikaYap(sertifikalar.path(), QStringLiteral("yerel"), QStringLiteral("IP:127.0.0.1"));
    TestSmtpSunucusu::Ayar sa;
    sa.mod = QStringLiteral("starttls");
    sa.sertifika = s;
    sa.kullanici = QStringLiteral("mudur");
    sa.sifre = u16(u"Anahtarlıktaki şifre");
    TestSmtpSunucusu sunucu(sa);
    // A port of zero or less means the test server did not start, and hata() says why.
    ASSERT_GT(sunucu.kapi(), 0) << sunucu.hata().toStdString();

    // An old file whose plain-text password is moved on this first use.
    ASSERT_TRUE(dosyaYaz(ayarYolu(),
        QByteArray("[E-Mail Properties]\r\nSMTP=") + sunucu.adres().toLatin1()
            + "\r\nAdSoyad=Ali\r\nE-Mail=ali@okul.example.org\r\nUserName=mudur \r\nUserPass="
            + toCp1254(sa.sifre) + " \r\n"));
    Ileti i;
    i.kime = QStringLiteral("il@meb.example.org");
    i.konu = QStringLiteral("Deneme");
    GonderimSecenekleri sec;
    sec.caDosyasi = s.sertifika;
    // On first use, sending moves the plain-text password into the keyring and then logs in with
    // it, which leaves UserPass blank.
    const GonderimSonucu g = SendEMail(dir.path(), i, sec);
    ASSERT_TRUE(g.tamam()) << g.aciklama.toStdString();
    EXPECT_TRUE(dosyaBaytlari(ayarYolu()).contains("UserPass= \r\n"));
    const auto sonuclar = sunucu.olaylar(QStringLiteral("auth_result"));
    // Exactly one log-in was attempted, and the server accepted it.
    ASSERT_EQ(sonuclar.size(), 1u);
    EXPECT_TRUE(sonuclar[0][QStringLiteral("ok")].toBool());

    // No stored password for another user: the window has to ask.
    const Sonuclu<EpostaAyarlari> a = epostaAyarlariniOku(dir.path());
    ASSERT_TRUE(a);
    EpostaAyarlari b = a.deger;
    b.kullaniciAdi = QStringLiteral("baskasi");
    ASSERT_TRUE(epostaAyarlariniKaydet(dir.path(), b, std::nullopt).sonuc);
    // The save may carry the stored password over to the new account, as it did for the host
    // change earlier, so the entry is deleted to leave nothing stored.
    ASSERT_TRUE(anahtarliktanSil(kServis, smtpHesabi(b)).tamam());
    const GonderimSonucu sor = SendEMail(dir.path(), i, sec);
    // With no password available, SendEMail returns SifreGerekli instead of trying the server. The
    // message count staying at 1 shows that no second message was sent.
    EXPECT_EQ(sor.durum, GonderimDurumu::SifreGerekli);
    EXPECT_EQ(sor.aciklama, QStringLiteral("Şifre saklı değil; gönderebilmek için şifreyi girin."));
    EXPECT_EQ(sunucu.iletiSayisi(), 1);
}

// A machine without any keyring (no session bus): run in a child process, since the keyring
// library keeps its first connection for the life of the process.
TEST(AnahtarlikYok, TheCallerIsToldAndNothingIsWrittenInTheClear)
{
    // Without the variable set, the test passes its own full name to anahtarliksizCalistir and
    // returns. The body below runs only where kAnahtarliksizOrtam is set.
    if (!qEnvironmentVariableIsSet(kAnahtarliksizOrtam)) {
        anahtarliksizCalistir("AnahtarlikYok.TheCallerIsToldAndNothingIsWrittenInTheClear");
        return;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ToplayanRaporlayici rapor;
    const QString yol = dir.filePath(QStringLiteral("emailsmtp.ini"));

    const AnahtarlikSonucu o = anahtarliktanOku(kServis, QStringLiteral("a@b"), 20s);
    // An unreachable keyring is reported as Ulasilamadi, which is distinct from KayitYok.
    EXPECT_EQ(o.durum, AnahtarlikDurumu::Ulasilamadi);
    EXPECT_TRUE(o.mesaj.startsWith(QStringLiteral("Sistem anahtarlığına ulaşılamadı")))
        << o.mesaj.toStdString();

    // A password typed in the settings window is not kept anywhere, and the caller hears why.
    const EpostaAyarKaydi k = epostaAyarlariniKaydet(dir.path(), ornek(), QStringLiteral("yazilanSifre"));
    // The settings save itself still succeeds; only the password status carries the failure.
    ASSERT_TRUE(k.sonuc) << k.sonuc.metin.toStdString();
    EXPECT_EQ(k.sifreDurumu, AnahtarlikDurumu::Ulasilamadi);
    EXPECT_TRUE(k.sifreMesaji.endsWith(QStringLiteral("Şifre saklanmadı; gönderirken sorulacak.")))
        << k.sifreMesaji.toStdString();
    EXPECT_FALSE(dosyaBaytlari(yol).contains("yazilanSifre"));
    EXPECT_TRUE(dosyaBaytlari(yol).contains("UserPass= \r\n"));

    // Sending without a password: the window is told to ask for it.
    Ileti i;
    i.kime = QStringLiteral("il@meb.example.org");
    // Sending with no options and no reachable keyring asks for the password and passes the
    // keyring's reason to the caller.
    const GonderimSonucu sor = SendEMail(dir.path(), i);
    EXPECT_EQ(sor.durum, GonderimDurumu::SifreGerekli);
    EXPECT_TRUE(sor.aciklama.startsWith(QStringLiteral("Sistem anahtarlığına ulaşılamadı")))
        << sor.aciklama.toStdString();

    // The password asked for is used for this one message and stored nowhere.
    QTemporaryDir sertifikalar;
    ASSERT_TRUE(sertifikalar.isValid());
    const Sertifika s
        = sertifikaYap(sertifikalar.path(), QStringLiteral("yerel"), QStringLiteral("IP:127.0.0.1"));
    TestSmtpSunucusu::Ayar sa;
    sa.sertifika = s;
    sa.kullanici = QStringLiteral("mudur");
    sa.sifre = QStringLiteral("sorulanSifre");
    TestSmtpSunucusu sunucu(sa);
    ASSERT_GT(sunucu.kapi(), 0) << sunucu.hata().toStdString();
    EpostaAyarlari a = ornek(sunucu.adres());
    ASSERT_TRUE(epostaAyarlariniKaydet(dir.path(), a, std::nullopt).sonuc);
    GonderimSecenekleri sec;
    sec.caDosyasi = s.sertifika;
    // A password given in the options is used for this send only, and appears neither in the file
    // nor in the keyring.
    sec.sifre = QStringLiteral("sorulanSifre");
    const GonderimSonucu g = SendEMail(dir.path(), i, sec);
    EXPECT_TRUE(g.tamam()) << g.aciklama.toStdString();
    EXPECT_FALSE(dosyaBaytlari(yol).contains("sorulanSifre"));

    // An old plain-text password stays where it was rather than being lost.
    const QByteArray eski("[E-Mail Properties]\r\nSMTP=a.example.org\r\nAdSoyad=A\r\nE-Mail=a@example.org\r\n"
                          "UserName=u \r\nUserPass=eski \r\n");
    ASSERT_TRUE(dosyaYaz(yol, eski));
    // Moving the old password fails while the keyring is unreachable. The file stays
    // byte-identical, so the password is not lost.
    const SifreTasimaSonucu t = eskiSifreyiTasi(dir.path());
    EXPECT_FALSE(t.tasindi);
    EXPECT_FALSE(t.sonuc);
    EXPECT_EQ(t.anahtarlik, AnahtarlikDurumu::Ulasilamadi);
    EXPECT_EQ(dosyaBaytlari(yol), eski);
    EpostaAyarlari yeni = ornek(QStringLiteral("a.example.org"));
    yeni.kullaniciAdi = QStringLiteral("u");
    // Saving still succeeds, but the old UserPass line is kept as it was rather than blanked.
    const EpostaAyarKaydi k2 = epostaAyarlariniKaydet(dir.path(), yeni, std::nullopt);
    ASSERT_TRUE(k2.sonuc);
    EXPECT_EQ(k2.sifreDurumu, AnahtarlikDurumu::Ulasilamadi);
    EXPECT_TRUE(dosyaBaytlari(yol).contains("UserPass=eski \r\n"));
}
