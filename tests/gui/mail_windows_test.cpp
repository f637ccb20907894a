/*
 * Drives the mail window, its settings window and its password prompt the way a user would, by
 * finding widgets through their object names and clicking or typing into them, then checks what
 * reaches local test SMTP servers, the settings file and the system keyring. Both test classes
 * share a base that provides a fresh data folder and message recorder for each test and one
 * certificate per class for the servers. The first class points the session bus at a socket where
 * nothing listens, so the keyring cannot be reached; the second class starts its own private
 * keyring. A modal window blocks the click that opens it, so each test registers its answer with
 * acilinca before making that click.
 */
#include "gui/gui_test.h"
#include "gui/mail_test_servers.h"

#include "gui/app/ana_form.h"
#include "gui/common/messages.h"
#include "gui/mail/frm_email.h"
#include "gui/mail/frm_email_properties.h"
#include "mail/email_list.h"
#include "mail/mail_settings.h"
#include "mail/smtp_send.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace belgebas;
using namespace belgebas::gui;
using namespace belgebas::test::posta;

namespace {

// Given in milliseconds, as the QTRY_*_WITH_TIMEOUT macros take it; those macros return as soon as
// their condition holds, so a quick send does not wait this long.
constexpr int kGonderimSuresi = 120000; // an upper bound for a send on a loaded machine, not a goal

// Returns the first visible top-level widget whose object name equals ad, or nullptr if there is
// none; a dialog that is closed but not yet destroyed is skipped, so a test can use this to check
// that a window has gone.
QWidget *gorunenPencere(const QString &ad)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == ad)
            return w;
    }
    return nullptr;
}

// Acts once on the window named ad when it shows up: a modal window opened by the window under
// test, which waits in its own event loop meanwhile.
void acilinca(const QString &ad, std::function<void(QWidget *)> yap)
{
    // Parented to qApp rather than to the caller, so the timer outlives the calling scope and
    // keeps polling while the caller sits blocked in the modal window's event loop.
    auto *zamanlayici = new QTimer(qApp);
    // Polls every 5 ms until the window appears; nothing ends the polling before then.
    zamanlayici->setInterval(5);
    // The timer is also the connection's context object, so the connection is dropped when
    // deleteLater removes the timer.
    QObject::connect(zamanlayici, &QTimer::timeout, zamanlayici, [zamanlayici, ad, yap = std::move(yap)] {
        QWidget *w = gorunenPencere(ad);
        if (!w)
            return;
        // Stopped before yap runs: if yap spins events, for example by clicking a button that
        // closes the dialog, the timer cannot fire again and act on the window a second time.
        zamanlayici->stop();
        // Deletion is deferred to the event loop, so the lambda's captures, yap among them, stay
        // valid for the call below.
        zamanlayici->deleteLater();
        yap(w);
    });
    zamanlayici->start();
}

// findChild searches recursively through all descendants by object name and type; a null window or
// a missing child gives nullptr.
template <typename T> T *alt(QWidget *pencere, const char *ad)
{
    return pencere ? pencere->findChild<T *>(QString::fromLatin1(ad)) : nullptr;
}

// Collects the status list List1 line by line from top to bottom; the liste check in the loop
// condition yields an empty list when the window or the list is missing.
QStringList satirlar(QWidget *pencere)
{
    QStringList l;
    auto *liste = alt<QListWidget>(pencere, "List1");
    for (int i = 0; liste && i < liste->count(); ++i)
        l << liste->item(i)->text();
    return l;
}

// Counts the paintings of a widget.
class BoyamaSayaci final : public QObject {
public:
    // Counts paint events seen so far; a test reads it before a click and again afterwards to
    // prove that the widget was repainted in between.
    int sayi = 0;

protected:
    // Installed on a widget with installEventFilter; the base eventFilter returns false, so the
    // paint event still reaches the widget after it has been counted.
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == QEvent::Paint)
            ++sayi;
        return QObject::eventFilter(nesne, olay);
    }
};

} // namespace

// What both test classes share: a data folder, recorded messages, a certificate for the servers.
class PostaTestTabani : public QObject {
    Q_OBJECT
protected:
    // Recreated by hazirla and dropped by temizle, so every test function, and every data row,
    // starts with no emailsmtp.ini and no email.lst.
    std::unique_ptr<QTemporaryDir> dir;
    // Made fresh for each test; the tests read gosterilenler as the messages shown so far, each
    // with baslik, simge and metin, and sahipler as the object names of their owners.
    std::unique_ptr<KaydedenMesajKutusu> mesajlar;
    // Made once per class in initTestCase and never reset by temizle, so the certificate files
    // stay in place for every test in the class.
    std::unique_ptr<QTemporaryDir> sertifikalar;
    // Given both to every test server and to each mail window as a trusted certificate, so TLS
    // between them can succeed.
    Sertifika sertifika;

    // Called from initTestCase; a failure is recorded through QVERIFY, and the text in
    // sertifika.hata is shown with it.
    void sertifikaHazirla()
    {
        sertifikalar = std::make_unique<QTemporaryDir>();
        QVERIFY(sertifikalar->isValid());
        sertifika
            = sertifikaYap(sertifikalar->path(), QStringLiteral("yerel"), QStringLiteral("IP:127.0.0.1"));
        QVERIFY2(sertifika.hata.isEmpty(), qPrintable(sertifika.hata));
    }
    void hazirla()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        mesajlar = std::make_unique<KaydedenMesajKutusu>();
    }
    // Closes every top-level window a test left visible, such as a modal dialog that a failed test
    // never answered, before releasing the message recorder and the folder.
    void temizle()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                w->close();
        }
        mesajlar.reset();
        dir.reset();
    }

    // Only valid between hazirla and temizle, because dir is null outside that span.
    QString yol() const { return dir->path(); }
    // Tests read this file as raw bytes to check exact lines, such as "UserPass= \r\n".
    QString ayarDosyasi() const { return dir->filePath(QStringLiteral("emailsmtp.ini")); }

    // Builds settings with a fixed name and sender kGonderen; the user defaults to kKullanici and
    // the security mode to Otomatik. An empty user is passed for servers that take no log-in.
    static EpostaAyarlari ayarlar(const QString &sunucu, const QString &kullanici = kKullanici,
        SmtpGuvenligi guvenlik = SmtpGuvenligi::Otomatik)
    {
        EpostaAyarlari a;
        a.sunucu = sunucu;
        a.adSoyad = u16(u"Şükrü Öztürk");
        a.adres = kGonderen;
        a.kullaniciAdi = kullanici;
        a.guvenlik = guvenlik;
        return a;
    }
    // The modes used in this file are "starttls", "implicit" and "plain"; when oturum is false, no
    // user or password is set on the server.
    std::unique_ptr<TestSmtpSunucusu> sunucu(
        const QString &mod = QStringLiteral("starttls"), bool oturum = true)
    {
        TestSmtpSunucusu::Ayar a;
        a.mod = mod;
        a.sertifika = sertifika;
        if (oturum) {
            a.kullanici = kKullanici;
            a.sifre = kSifre;
        }
        auto s = std::make_unique<TestSmtpSunucusu>(a);
        // A port of zero or less means the server did not start; only a warning is printed here,
        // and the callers then fail on QVERIFY(s->kapi() > 0).
        if (s->kapi() <= 0)
            qWarning("%s", qPrintable(s->hata()));
        return s;
    }

    // The mail window as the tools menu opens it, over the test's data folder, after its first
    // showing.
    std::unique_ptr<FrmEmail> postaPenceresi()
    {
        // Built over the test's data folder, so the window reads the emailsmtp.ini and email.lst
        // that the test has just written.
        auto p = std::make_unique<FrmEmail>(yol());
        // Set before show and before any send, so every connection the window makes already trusts
        // the test servers' certificate.
        p->setGuvenilenSertifikalar(sertifika.sertifika);
        p->show();
        // Handles the events queued by the first showing before the test inspects or fills the
        // widgets.
        QCoreApplication::processEvents();
        return p;
    }
    // Sets the texts directly instead of typing them; gonderDugmesiKurali shows that setText alone
    // still updates the Send button's enabled state.
    static void doldur(FrmEmail *p, const QString &kime, const QString &konu, const QString &metin)
    {
        alt<QLineEdit>(p, "Txt_Kime")->setText(kime);
        alt<QLineEdit>(p, "Txt_Konu")->setText(konu);
        alt<QPlainTextEdit>(p, "Txt_Mesaj")->setPlainText(metin);
    }
};

// ---- Without any keyring: runs first, before the private keyring session of the next class
// exists, on a session bus address where nothing listens.

class PostaAnahtarliksizTest : public PostaTestTabani {
    Q_OBJECT

private slots:
    // Removes the desktop-session variables and points DBUS_SESSION_BUS_ADDRESS at a path named
    // "yok" inside an empty folder, so any keyring access through the session bus finds nothing
    // there.
    void initTestCase()
    {
        for (const char *ad : { "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                 "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID" })
            qunsetenv(ad);
        // Kept as a member, so the empty folder behind the bus address exists for the whole class.
        bosKlasor = std::make_unique<QTemporaryDir>();
        QVERIFY(bosKlasor->isValid());
        qputenv("DBUS_SESSION_BUS_ADDRESS",
            (QStringLiteral("unix:path=") + bosKlasor->filePath(QStringLiteral("yok"))).toLocal8Bit());
        sertifikaHazirla();
    }
    void init() { hazirla(); }
    void cleanup() { temizle(); }

    // The password typed in the settings window is kept nowhere, and the window says so; when
    // sending, it is asked for, used once, and kept nowhere either.
    void sifreSorulurVeHicbirYerdeSaklanmaz()
    {
        // The server requires a log-in, so the send below needs the password that the prompt
        // supplies.
        const auto s = sunucu();
        QVERIFY(s->kapi() > 0);
        {
            // The dialog lives only inside this block, so the settings file is read after the
            // dialog is gone.
            FrmEMailProperties ayar(yol());
            ayar.show();
            alt<QLineEdit>(&ayar, "Txt_Smtp")->setText(s->adres());
            alt<QLineEdit>(&ayar, "Txt_AdSoyad")->setText(u16(u"Şükrü Öztürk"));
            alt<QLineEdit>(&ayar, "Txt_EMail")->setText(kGonderen);
            alt<QLineEdit>(&ayar, "Txt_UserName")->setText(kKullanici);
            alt<QLineEdit>(&ayar, "Txt_User_Pass")->setText(kSifre);
            QTest::mouseClick(alt<QPushButton>(&ayar, "Cmd_Ok"), Qt::LeftButton);
            QCOMPARE(ayar.result(), int(QDialog::Accepted));
            // Exactly one message: a warning that the keyring cannot be reached and that the
            // password was not saved; the dialog is still accepted.
            QCOMPARE(mesajlar->gosterilenler.size(), 1);
            const Mesaj m = mesajlar->gosterilenler.first();
            QCOMPARE(m.baslik, QStringLiteral("Tarvi"));
            QVERIFY(m.simge == Simge::Uyari);
            QVERIFY2(
                m.metin.startsWith(QStringLiteral("Sistem anahtarlığına ulaşılamadı")), qPrintable(m.metin));
            QVERIFY2(m.metin.endsWith(QStringLiteral("Şifre saklanmadı; gönderirken sorulacak.")),
                qPrintable(m.metin));
        }
        // The password typed into the box is absent from the file; the UserPass line holds a
        // single blank.
        QVERIFY(!dosyaOku(ayarDosyasi()).contains(kSifre.toUtf8()));
        QVERIFY(dosyaOku(ayarDosyasi()).contains("UserPass= \r\n"));

        auto p = postaPenceresi();
        doldur(p.get(), QStringLiteral("il@meb.example.org"), QStringLiteral("Deneme"),
            QStringLiteral("Merhaba"));
        // Registered before clicking Send, because Send opens the frm_sifre prompt modally and the
        // click does not return until the prompt is answered.
        QString soru;
        acilinca(QStringLiteral("frm_sifre"), [&soru](QWidget *w) {
            soru = alt<QLabel>(w, "Lbl_Mesaj")->text();
            alt<QLineEdit>(w, "Txt_Sifre")->setText(kSifre);
            QTest::mouseClick(alt<QPushButton>(w, "Cmd_Ok"), Qt::LeftButton);
        });
        // The spy must exist before the click, so that it records the emission even if the send
        // finishes inside the click.
        QSignalSpy bitti(p.get(), &FrmEmail::gonderimBitti);
        QTest::mouseClick(alt<QPushButton>(p.get(), "Cmd_Send"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), 1, kGonderimSuresi);
        // The prompt text names the unreachable keyring and says the password will not be kept.
        QVERIFY2(soru.startsWith(QStringLiteral("Sistem anahtarlığına ulaşılamadı")), qPrintable(soru));
        QVERIFY2(soru.contains(QStringLiteral("saklanmayacak")), qPrintable(soru));
        QCOMPARE(s->iletiSayisi(), 1);
        // A successful send hides the window.
        QVERIFY(!p->isVisible());
        QVERIFY(!dosyaOku(ayarDosyasi()).contains(kSifre.toUtf8()));
    }

private:
    // Holds the empty folder whose missing "yok" socket the session bus address names.
    std::unique_ptr<QTemporaryDir> bosKlasor;
};

// ---- With the private keyring.

class PostaPencereleriTest : public PostaTestTabani {
    Q_OBJECT

    void ayarlariKaydet(const EpostaAyarlari &a, const std::optional<QString> &sifre = kSifre)
    {
        // Saves settings directly, without the settings window; the test fails if saving fails or
        // if saving produced a password message, so under the private keyring the password is
        // expected to be stored quietly.
        const EpostaAyarKaydi k = epostaAyarlariniKaydet(yol(), a, sifre);
        QVERIFY2(k.sonuc.tamam, qPrintable(k.sonuc.metin));
        QVERIFY2(k.sifreMesaji.isEmpty(), qPrintable(k.sifreMesaji));
    }

    // Sends what the window holds and waits for the end of the sending.
    void gonderVeBekle(FrmEmail *p)
    {
        // Created before the click, since a quick failure could emit gonderimBitti before the
        // click returns.
        QSignalSpy bitti(p, &FrmEmail::gonderimBitti);
        QTest::mouseClick(alt<QPushButton>(p, "Cmd_Send"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), 1, kGonderimSuresi);
    }

private slots:
    void initTestCase()
    {
        // Returns the error text on failure and an empty string on success; the whole class
        // depends on this keyring.
        const QString hata = ozelAnahtarlikBaslat();
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        sertifikaHazirla();
    }
    void init() { hazirla(); }
    void cleanup() { temizle(); }

    void pencereler()
    {
        // A saved server is needed so that the window does not open its settings window by itself
        // on the first showing.
        ayarlariKaydet(ayarlar(QStringLiteral("smtp.example.org")));
        auto p = postaPenceresi();
        QCOMPARE(p->objectName(), QStringLiteral("Frm_Email"));
        QCOMPARE(p->windowTitle(), QStringLiteral("Elektronik Posta (e-mail)  Gönderme"));
        // The mail window offers no close button in its title bar; Escape and Cmd_Exit close it.
        QVERIFY(!(p->windowFlags() & Qt::WindowCloseButtonHint));
        const struct {
            const char *ad;
            const char *baslik;
        } dugmeler[] = { { "Command1", "..." }, { "Command2", "&E-MAIL Ayarları" }, { "Cmd_Send", "&Gönder" },
            { "Cmd_Exit", "Çı&kış (ESC)" } };
        // Each caption keeps its & mnemonic, so Alt plus the underlined letter presses that
        // button.
        for (const auto &d : dugmeler) {
            auto *b = alt<QPushButton>(p.get(), d.ad);
            QVERIFY2(b, d.ad);
            QCOMPARE(b->text(), QString::fromUtf8(d.baslik));
        }
        const struct {
            const char *kutu;
            const char *etiket;
        } etiketler[] = { { "Com_AdSoyad", "Gönderen (e-mail)" }, { "Txt_Kime", "Kime (e-mail)" },
            { "Txt_Konu", "Konu" }, { "Txt_Dosya", "Dosya Adı" } };
        // Each labelled box must carry an accessible name equal to the text of its label.
        for (const auto &e : etiketler) {
            QWidget *kutu = alt<QWidget>(p.get(), e.kutu);
            QVERIFY2(kutu, e.kutu);
            QCOMPARE(kutu->accessibleName(), QString::fromUtf8(e.etiket));
            bool bulundu = false;
            // True if any label both points at this box as its buddy and carries the expected
            // text.
            for (QLabel *l : p->findChildren<QLabel *>())
                bulundu |= l->buddy() == kutu && l->text() == QString::fromUtf8(e.etiket);
            QVERIFY2(bulundu, e.kutu);
        }
        QVERIFY(alt<QPlainTextEdit>(p.get(), "Txt_Mesaj"));
        // The status frame stays hidden until a send starts.
        QVERIFY(!alt<QGroupBox>(p.get(), "Fra_Status")->isVisible());
        // The sender box starts with the address from the saved settings.
        QCOMPARE(alt<QComboBox>(p.get(), "Com_AdSoyad")->currentText(), kGonderen);

        // "&E-MAIL Ayarları" opens the settings window over the mail window.
        QString sahip;
        // The settings window is modal, so this reply is registered before the click that opens
        // it; it records the name of its parent and cancels.
        acilinca(QStringLiteral("Frm_EMailProperties"), [&sahip](QWidget *w) {
            sahip = w->parentWidget() ? w->parentWidget()->objectName() : QString();
            QTest::mouseClick(alt<QPushButton>(w, "Cmd_Cancel"), Qt::LeftButton);
        });
        QTest::mouseClick(alt<QPushButton>(p.get(), "Command2"), Qt::LeftButton);
        QCOMPARE(sahip, QStringLiteral("Frm_Email"));
        // Cancelling settings opened from Command2 leaves the mail window open.
        QVERIFY(p->isVisible());

        FrmEMailProperties ayar(yol());
        QCOMPARE(ayar.objectName(), QStringLiteral("Frm_EMailProperties"));
        QCOMPARE(ayar.windowTitle(), QStringLiteral("E-Mail Bilgileri"));
        const struct {
            const char *kutu;
            const char *etiket;
        } kutular[] = { { "Txt_Smtp", "SMTP Server :" }, { "Txt_AdSoyad", "Ad Soyad       :" },
            { "Txt_EMail", "E-Mail Adresi :" }, { "Txt_UserName", "Kullanıcı Adı   :" },
            { "Txt_User_Pass", "Kullanıcı Şifre :" }, { "Cmb_Guvenlik", "Güvenlik :" } };
        for (const auto &k : kutular) {
            QWidget *kutu = alt<QWidget>(&ayar, k.kutu);
            QVERIFY2(kutu, k.kutu);
            bool bulundu = false;
            for (QLabel *l : ayar.findChildren<QLabel *>())
                bulundu |= l->buddy() == kutu && l->text() == QString::fromUtf8(k.etiket);
            QVERIFY2(bulundu, k.kutu);
        }
        // The password box hides what is typed in it.
        QCOMPARE(alt<QLineEdit>(&ayar, "Txt_User_Pass")->echoMode(), QLineEdit::Password);
        QCOMPARE(alt<QPushButton>(&ayar, "Cmd_Ok")->text(), QStringLiteral("&TAMAM"));
        QCOMPARE(alt<QPushButton>(&ayar, "Cmd_Cancel")->text(), QStringLiteral("İ&PTAL"));
        // The three security choices, in order; the enum values used elsewhere are Otomatik, Tls
        // and Starttls.
        auto *guvenlik = alt<QComboBox>(&ayar, "Cmb_Guvenlik");
        QStringList secenekler;
        for (int i = 0; i < guvenlik->count(); ++i)
            secenekler << guvenlik->itemText(i);
        QCOMPARE(secenekler,
            (QStringList {
                QStringLiteral("Otomatik"), QStringLiteral("SSL/TLS"), QStringLiteral("STARTTLS") }));
    }

    // The rule the rows trace: Send is enabled exactly when the recipient text contains an at
    // sign. For example, "@" alone enables it, and "il.meb.example.org" does not.
    void gonderDugmesiKurali_data()
    {
        QTest::addColumn<QString>("kime");
        QTest::addColumn<bool>("etkin");
        // Empty and all-blank text leave Send disabled, since neither contains an at sign.
        QTest::newRow("boş") << QString() << false;
        QTest::newRow("blanklar") << QStringLiteral("   ") << false;
        QTest::newRow("@ yok") << QStringLiteral("il.meb.example.org") << false;
        QTest::newRow("yalnız @") << QStringLiteral("@") << true;
        QTest::newRow("başta @") << QStringLiteral("@meb.example.org") << true;
        QTest::newRow("adres") << QStringLiteral("il@meb.example.org") << true;
        QTest::newRow("iki adres") << QStringLiteral("il@meb.example.org;ilce@meb.example.org") << true;
    }
    void gonderDugmesiKurali()
    {
        QFETCH(QString, kime);
        QFETCH(bool, etkin);
        ayarlariKaydet(ayarlar(QStringLiteral("smtp.example.org")));
        auto p = postaPenceresi();
        auto *gonder = alt<QPushButton>(p.get(), "Cmd_Send");
        // With an empty recipient box Send starts disabled.
        QVERIFY(!gonder->isEnabled());
        auto *kutu = alt<QLineEdit>(p.get(), "Txt_Kime");
        // Types character by character, so the rule is applied after every keystroke, not only to
        // the final text.
        QTest::keyClicks(kutu, kime);
        QCOMPARE(kutu->text(), kime);
        QCOMPARE(gonder->isEnabled(), etkin);
        // Taking the at sign away again disables it.
        kutu->setText(QString(kime).remove(u'@'));
        QVERIFY(!gonder->isEnabled());
        kutu->setText(kime);
        QCOMPARE(gonder->isEnabled(), etkin);
    }

    // First start: no usable server; the settings window opens by itself over the mail window,
    // and leaving it with "İ&PTAL" closes both. Opened from the main window's tools menu.
    void ilkAcilistaIptalIkisiniKapatir_data()
    {
        // Four ways the settings hold no usable server: no file at all, a section without SMTP,
        // random bytes, and a folder where the file should be.
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<bool>("klasor");
        QTest::newRow("dosya yok") << QByteArray() << false;
        QTest::newRow("sunucusuz") << QByteArray(
            "[E-Mail Properties]\r\nAdSoyad=Ali\r\nE-Mail=a@b.example.org\r\n")
                                   << false;
        QTest::newRow("çöp baytlar") << rastgeleBaytlar(4096, 7) << false;
        QTest::newRow("dosya yerine klasör") << QByteArray() << true;
    }
    void ilkAcilistaIptalIkisiniKapatir()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(bool, klasor);
        if (klasor)
            QVERIFY(QDir(yol()).mkdir(QStringLiteral("emailsmtp.ini")));
        else if (!icerik.isEmpty())
            QVERIFY(dosyaYaz(ayarDosyasi(), icerik));

        // The main window hosts the mnu_email action that opens the mail window.
        AnaForm ana(yol(), GirisKaydi {});
        ana.show();
        QAction *eposta = ana.findChild<QAction *>(QStringLiteral("mnu_email"));
        QVERIFY(eposta);
        QVERIFY(eposta->isEnabled());
        bool postaAcikti = false;
        // When the settings window appears, the mail window must already be visible and must be
        // its parent.
        acilinca(QStringLiteral("Frm_EMailProperties"), [&postaAcikti](QWidget *w) {
            QWidget *posta = gorunenPencere(QStringLiteral("Frm_Email"));
            postaAcikti = posta && w->parentWidget() == posta;
            QTest::mouseClick(alt<QPushButton>(w, "Cmd_Cancel"), Qt::LeftButton);
        });
        eposta->trigger(); // returns when the modal mail window has closed
        QVERIFY(postaAcikti);
        QVERIFY(!gorunenPencere(QStringLiteral("Frm_Email")));
        QVERIFY(!gorunenPencere(QStringLiteral("Frm_EMailProperties")));
        if (klasor) {
            // Cancelling leaves the folder as it was, and only the settings window reports the
            // failed read.
            QVERIFY(QFileInfo(ayarDosyasi()).isDir());
            // The settings window said why it could not read its file.
            QCOMPARE(mesajlar->gosterilenler.size(), 1);
            QCOMPARE(mesajlar->sahipler.first(), QStringLiteral("Frm_EMailProperties"));
        } else {
            // Cancelling writes nothing, even over random bytes: the file stays byte for byte as
            // it was.
            QCOMPARE(dosyaOku(ayarDosyasi()), icerik);
            QVERIFY(mesajlar->gosterilenler.isEmpty());
        }
    }

    void ilkAcilistaAyarGirilirseAcikKalir()
    {
        // There is no settings file, so showing the mail window opens the settings window; this
        // reply fills in server, name and address and presses OK.
        acilinca(QStringLiteral("Frm_EMailProperties"), [](QWidget *w) {
            alt<QLineEdit>(w, "Txt_Smtp")->setText(QStringLiteral("smtp.okul.example.org:587"));
            alt<QLineEdit>(w, "Txt_AdSoyad")->setText(u16(u"Şükrü Öztürk"));
            alt<QLineEdit>(w, "Txt_EMail")->setText(QStringLiteral("yeni@okul.example.org"));
            QTest::mouseClick(alt<QPushButton>(w, "Cmd_Ok"), Qt::LeftButton);
        });
        FrmEmail p(yol());
        p.show();
        // The settings window opens during this waiting loop; once it is accepted, the sender box
        // shows the newly entered address.
        QTRY_COMPARE(
            alt<QComboBox>(&p, "Com_AdSoyad")->currentText(), QStringLiteral("yeni@okul.example.org"));
        // After valid settings the mail window stays open, unlike the cancel case.
        QVERIFY(p.isVisible());
        const Sonuclu<EpostaAyarlari> a = epostaAyarlariniOku(yol());
        QCOMPARE(a.deger.sunucu, QStringLiteral("smtp.okul.example.org:587"));
        // No user name: "UserName" is one blank, and no password anywhere.
        QVERIFY(dosyaOku(ayarDosyasi()).contains("UserName= \r\n"));
        QVERIFY(dosyaOku(ayarDosyasi()).contains("UserPass= \r\n"));
    }

    void ayarPenceresiDenetimleri_data()
    {
        QTest::addColumn<QString>("smtp");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("adres");
        // odak names the box expected to hold the focus after the refusal.
        QTest::addColumn<QString>("mesaj"); // the whole text, or what it must contain after "~"
        QTest::addColumn<QString>("odak");
        const QString sunucuMesaji = QStringLiteral(
            "E-Mail'inizin yerine ulaşması için SMTP Server adını doğru olarak girmeniz gerekir.");
        const QString adMesaji
            = QStringLiteral("E-Mail'inizin yerine ulaşması için Adınız ve Soyadınızı giriniz.");
        const QString adresMesaji
            = QStringLiteral("E-Mail'inizin yerine ulaşması için E-Mail adresinizi giriniz.");
        // With both the server and the address empty, the server message wins, so the server is
        // checked first.
        QTest::newRow("sunucu boş") << QString() << QStringLiteral("Ali") << QString() << sunucuMesaji
                                    << QStringLiteral("Txt_Smtp");
        // A server of blanks counts as empty.
        QTest::newRow("sunucu blank")
            << QStringLiteral("   ") << QStringLiteral("Ali") << QStringLiteral("a@b.example.org")
            << sunucuMesaji << QStringLiteral("Txt_Smtp");
        // A name of one blank counts as empty.
        QTest::newRow("ad boş") << QStringLiteral("smtp.example.org") << QStringLiteral(" ")
                                << QStringLiteral("a@b.example.org") << adMesaji
                                << QStringLiteral("Txt_AdSoyad");
        QTest::newRow("adres boş") << QStringLiteral("smtp.example.org") << QStringLiteral("Ali") << QString()
                                   << adresMesaji << QStringLiteral("Txt_EMail");
        // A blank inside the server name, a non-numeric port, and a blank in the address are each
        // refused with a message that quotes the bad value.
        QTest::newRow("sunucu adında blank")
            << QStringLiteral("smtp example.org") << QStringLiteral("Ali")
            << QStringLiteral("a@b.example.org") << QStringLiteral("~smtp example.org")
            << QStringLiteral("Txt_Smtp");
        QTest::newRow("kapı sayı değil")
            << QStringLiteral("smtp.example.org:abc") << QStringLiteral("Ali")
            << QStringLiteral("a@b.example.org") << QStringLiteral("~smtp.example.org:abc")
            << QStringLiteral("Txt_Smtp");
        QTest::newRow("adreste blank") << QStringLiteral("smtp.example.org") << QStringLiteral("Ali")
                                       << QStringLiteral("a b@example.org")
                                       << QStringLiteral("~a b@example.org") << QStringLiteral("Txt_EMail");
    }
    void ayarPenceresiDenetimleri()
    {
        QFETCH(QString, smtp);
        QFETCH(QString, ad);
        QFETCH(QString, adres);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);
        FrmEMailProperties ayar(yol());
        ayar.show();
        // The dialog must be the active window for the focus check below to mean anything.
        QVERIFY(QTest::qWaitForWindowActive(&ayar));
        alt<QLineEdit>(&ayar, "Txt_Smtp")->setText(smtp);
        alt<QLineEdit>(&ayar, "Txt_AdSoyad")->setText(ad);
        alt<QLineEdit>(&ayar, "Txt_EMail")->setText(adres);
        QTest::mouseClick(alt<QPushButton>(&ayar, "Cmd_Ok"), Qt::LeftButton);
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        const Mesaj m = mesajlar->gosterilenler.first();
        if (mesaj.startsWith(u'~'))
            QVERIFY2(m.metin.contains(mesaj.mid(1)), qPrintable(m.metin));
        else
            QCOMPARE(m.metin, mesaj);
        QCOMPARE(m.baslik, QStringLiteral("Tarvi"));
        QVERIFY(m.simge == Simge::Bilgi);
        // The focus moves to the box that failed the check, so the user can correct it there.
        QCOMPARE(QApplication::focusWidget(), alt<QWidget>(&ayar, odak.toLatin1().constData()));
        QVERIFY(ayar.isVisible());
        // A refused OK writes no settings file at all.
        QVERIFY(!QFileInfo::exists(ayarDosyasi()));
    }

    void ayarlarKaydedilirSifreAnahtarliga()
    {
        // An old file with a choice the window does not show, which must stay.
        QVERIFY(dosyaYaz(ayarDosyasi(), "[E-Mail Properties]\r\nSertifikaDenetimi=0\r\n"));
        {
            FrmEMailProperties ayar(yol());
            ayar.show();
            alt<QLineEdit>(&ayar, "Txt_Smtp")->setText(QStringLiteral("smtp.okul.example.org:587"));
            alt<QLineEdit>(&ayar, "Txt_AdSoyad")->setText(u16(u"Şükrü Öztürk"));
            alt<QLineEdit>(&ayar, "Txt_EMail")->setText(kGonderen);
            alt<QLineEdit>(&ayar, "Txt_UserName")->setText(kKullanici);
            alt<QLineEdit>(&ayar, "Txt_User_Pass")->setText(kSifre);
            auto *g = alt<QComboBox>(&ayar, "Cmb_Guvenlik");
            // The choice is found by its visible text rather than by its index.
            g->setCurrentIndex(g->findText(QStringLiteral("STARTTLS")));
            QTest::mouseClick(alt<QPushButton>(&ayar, "Cmd_Ok"), Qt::LeftButton);
            QCOMPARE(ayar.result(), int(QDialog::Accepted));
            QVERIFY(!ayar.isVisible());
            QVERIFY(mesajlar->gosterilenler.isEmpty());
        }
        const QByteArray dosya = dosyaOku(ayarDosyasi());
        QVERIFY(!dosya.contains(kSifre.toUtf8()));
        // In the UserName and UserPass lines the value is followed by one blank before CRLF.
        QVERIFY(dosya.contains("UserName=okul.mudur \r\n"));
        QVERIFY(dosya.contains("UserPass= \r\n"));
        QVERIFY(dosya.contains("Guvenlik=starttls\r\n"));
        // The key that the window does not show survives the rewrite of the file.
        QVERIFY(dosya.contains("SertifikaDenetimi=0\r\n"));
        const Sonuclu<EpostaAyarlari> okunan = epostaAyarlariniOku(yol());
        QCOMPARE(smtpHesabi(okunan.deger), QStringLiteral("okul.mudur@smtp.okul.example.org"));
        // The password went into the keyring under that account.
        const AnahtarlikSonucu sakli = smtpSifresiniOku(okunan.deger);
        QVERIFY2(sakli.tamam(), qPrintable(sakli.mesaj));
        QCOMPARE(sakli.sifre, kSifre);

        // Opened again: the boxes hold the settings, the password box stays empty, and OK with
        // it empty keeps the stored password.
        {
            FrmEMailProperties ayar(yol());
            ayar.show();
            QCOMPARE(alt<QLineEdit>(&ayar, "Txt_Smtp")->text(), QStringLiteral("smtp.okul.example.org:587"));
            QCOMPARE(alt<QLineEdit>(&ayar, "Txt_AdSoyad")->text(), u16(u"Şükrü Öztürk"));
            QCOMPARE(alt<QLineEdit>(&ayar, "Txt_EMail")->text(), kGonderen);
            QCOMPARE(alt<QLineEdit>(&ayar, "Txt_UserName")->text(), kKullanici);
            // The stored password is never shown back in the box.
            QCOMPARE(alt<QLineEdit>(&ayar, "Txt_User_Pass")->text(), QString());
            QCOMPARE(alt<QComboBox>(&ayar, "Cmb_Guvenlik")->currentText(), QStringLiteral("STARTTLS"));
            alt<QLineEdit>(&ayar, "Txt_AdSoyad")->setText(QStringLiteral("Ali Veli"));
            QTest::mouseClick(alt<QPushButton>(&ayar, "Cmd_Ok"), Qt::LeftButton);
            QCOMPARE(ayar.result(), int(QDialog::Accepted));
        }
        // OK with the password box empty keeps the password already stored in the keyring.
        QCOMPARE(smtpSifresiniOku(okunan.deger).sifre, kSifre);
        QVERIFY(dosyaOku(ayarDosyasi()).contains("AdSoyad=Ali Veli\r\n"));

        // "İ&PTAL" writes nothing.
        const QByteArray once = dosyaOku(ayarDosyasi());
        {
            FrmEMailProperties ayar(yol());
            ayar.show();
            alt<QLineEdit>(&ayar, "Txt_Smtp")->setText(QStringLiteral("baska.example.org"));
            QTest::mouseClick(alt<QPushButton>(&ayar, "Cmd_Cancel"), Qt::LeftButton);
            // Cancel leaves the dialog rejected, and the comparison below proves the file is
            // unchanged.
            QCOMPARE(ayar.result(), int(QDialog::Rejected));
        }
        QCOMPARE(dosyaOku(ayarDosyasi()), once);
    }

    // email.lst with its section, two pairs and garbage: the two senders are listed; choosing
    // the second puts its recipient into the recipient box.
    void gondericiListesi()
    {
        // Saved settings keep the window from opening its settings window, so the list can be
        // checked on its own.
        ayarlariKaydet(ayarlar(QStringLiteral("smtp.example.org")));
        QByteArray lst("[E-Mail]\r\nmudur@okul.example.org=il@meb.example.org\r\n");
        // Ignored lines: one with an empty sender, one starting with ';', and one starting with a
        // control byte.
        lst += "=sahipsiz\r\n; yorum@example.org=x\r\n\x01kontrol@example.org=y\r\n";
        // Random bytes with every '=', CR and LF replaced, so they form one line that holds no
        // pair.
        lst += rastgeleBaytlar(200, 3).replace('=', 'x').replace('\n', 'x').replace('\r', 'x') + "\r\n";
        lst += "ikinci@okul.example.org=ilce@meb.example.org;il@meb.example.org\r\n";
        // This repeats the second sender in upper case; it adds no entry and does not replace the
        // recipients listed for it before.
        lst += "IKINCI@okul.example.org=tekrar@example.org\r\n";
        QVERIFY(dosyaYaz(dir->filePath(QStringLiteral("email.lst")), lst));
        auto p = postaPenceresi();
        auto *kutu = alt<QComboBox>(p.get(), "Com_AdSoyad");
        QStringList liste;
        for (int i = 0; i < kutu->count(); ++i)
            liste << kutu->itemText(i);
        QCOMPARE(liste,
            (QStringList {
                QStringLiteral("mudur@okul.example.org"), QStringLiteral("ikinci@okul.example.org") }));
        // Listing the senders does not change the current text, which stays at the address from
        // the settings.
        QCOMPARE(kutu->currentText(), kGonderen);
        // Key events need the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(p.get()));
        kutu->setFocus();
        // Moving from index 0 to index 1 with the arrow key is a user change of selection, which
        // fills in the recipients stored for that sender.
        kutu->setCurrentIndex(0);
        QTest::keyClick(kutu, Qt::Key_Down);
        QCOMPARE(kutu->currentText(), QStringLiteral("ikinci@okul.example.org"));
        QCOMPARE(alt<QLineEdit>(p.get(), "Txt_Kime")->text(),
            QStringLiteral("ilce@meb.example.org;il@meb.example.org"));
        // The filled-in recipients contain an at sign, so Send becomes enabled.
        QVERIFY(alt<QPushButton>(p.get(), "Cmd_Send")->isEnabled());
    }

    void enterIlerlerEscKapatir()
    {
        ayarlariKaydet(ayarlar(QStringLiteral("smtp.example.org")));
        auto p = postaPenceresi();
        QVERIFY(QTest::qWaitForWindowActive(p.get()));
        alt<QLineEdit>(p.get(), "Txt_Kime")->setText(QStringLiteral("il@meb.example.org"));
        QSignalSpy bitti(p.get(), &FrmEmail::gonderimBitti);
        // Return is pressed from the sender box; each press must move the focus to the next name
        // in sira.
        alt<QComboBox>(p.get(), "Com_AdSoyad")->setFocus();
        const char *sira[] = { "Txt_Kime", "Txt_Konu", "Txt_Dosya", "Txt_Mesaj" };
        for (const char *sonraki : sira) {
            // The focused widget is read again before every press, since the previous press moved
            // it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), alt<QWidget>(p.get(), sonraki));
        }
        // Entering the recipient box selects its whole text.
        alt<QLineEdit>(p.get(), "Txt_Kime")->setFocus();
        // The text is selected after focusing, possibly through queued events, hence the waiting
        // comparison.
        QTRY_COMPARE(
            alt<QLineEdit>(p.get(), "Txt_Kime")->selectedText(), QStringLiteral("il@meb.example.org"));
        // Return never pressed a button, even though the recipient box held a valid address.
        QCOMPARE(bitti.count(), 0); // Enter pressed no button
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!p->isVisible());
        // Escape rejects the dialog, and Cmd_Exit below likewise closes the window without showing
        // any message.
        QCOMPARE(p->result(), int(QDialog::Rejected));

        auto ikinci = postaPenceresi();
        QTest::mouseClick(alt<QPushButton>(ikinci.get(), "Cmd_Exit"), Qt::LeftButton);
        QVERIFY(!ikinci->isVisible());
        QVERIFY(mesajlar->gosterilenler.isEmpty());
    }

    void dosyaSecimi()
    {
        ayarlariKaydet(ayarlar(QStringLiteral("smtp.example.org")));
        // A file name with Turkish letters and a blank, to check that the path comes through
        // unchanged.
        const QString ek = dir->filePath(u16(u"Öğrenci listesi.pdf"));
        QVERIFY(dosyaYaz(ek, "%PDF-1.4\n"));
        auto p = postaPenceresi();
        // The file dialog is found as a top-level Qt widget named Dosya_Secici, so this reply can
        // select the file and accept it.
        acilinca(QStringLiteral("Dosya_Secici"), [ek](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            QCOMPARE(d->windowTitle(), QStringLiteral("Dosya Seçiniz"));
            d->selectFile(ek);
            static_cast<QDialog *>(d)->accept(); // as the dialog's Open button does
        });
        QTest::mouseClick(alt<QPushButton>(p.get(), "Command1"), Qt::LeftButton);
        // The chosen path is shown with the platform's native separators.
        QCOMPARE(alt<QLineEdit>(p.get(), "Txt_Dosya")->text(), QDir::toNativeSeparators(ek));
        // Cancelling a second selection keeps the path chosen before.
        acilinca(
            QStringLiteral("Dosya_Secici"), [](QWidget *w) { qobject_cast<QFileDialog *>(w)->reject(); });
        QTest::mouseClick(alt<QPushButton>(p.get(), "Command1"), Qt::LeftButton);
        QCOMPARE(alt<QLineEdit>(p.get(), "Txt_Dosya")->text(), QDir::toNativeSeparators(ek));
    }

    // A message sent through the window arrives, over each way of securing the connection.
    void iletiGider_data()
    {
        QTest::addColumn<QString>("mod");
        // Passed as an int and cast back to SmtpGuvenligi when the settings are built.
        QTest::addColumn<int>("guvenlik");
        QTest::addColumn<bool>("oturum");
        QTest::addColumn<bool>("tls");
        QTest::newRow("STARTTLS, Otomatik")
            << QStringLiteral("starttls") << int(SmtpGuvenligi::Otomatik) << true << true;
        QTest::newRow("STARTTLS") << QStringLiteral("starttls") << int(SmtpGuvenligi::Starttls) << true
                                  << true;
        QTest::newRow("SSL/TLS") << QStringLiteral("implicit") << int(SmtpGuvenligi::Tls) << true << true;
        // A server without log-in or TLS, reached with Otomatik: the message must still go,
        // unauthenticated and in plain text.
        QTest::newRow("oturumsuz, TLS'siz sunucu")
            << QStringLiteral("plain") << int(SmtpGuvenligi::Otomatik) << false << false;
    }
    void iletiGider()
    {
        QFETCH(QString, mod);
        QFETCH(int, guvenlik);
        QFETCH(bool, oturum);
        QFETCH(bool, tls);
        const auto s = sunucu(mod, oturum);
        QVERIFY(s->kapi() > 0);
        // The user name and the password are given only when the server takes a log-in.
        ayarlariKaydet(ayarlar(s->adres(), oturum ? kKullanici : QString(), SmtpGuvenligi(guvenlik)),
            oturum ? std::optional<QString>(kSifre) : std::nullopt);
        const QString ekAdi = u16(u"Öğrenci Listesi – Şubat ğüşıöç ĞÜŞİÖÇ.bin");
        // A 200 KiB attachment of random bytes, compared byte for byte at the server.
        const QByteArray ekBaytlari = rastgeleBaytlar(200 * 1024, 11);
        QVERIFY(dosyaYaz(dir->filePath(ekAdi), ekBaytlari));

        auto p = postaPenceresi();
        // Two recipients separated by "; "; the server must see the second one without its leading
        // blank.
        const QString kime = QStringLiteral("il@meb.example.org; ilce@meb.example.org");
        const QString konu = u16(u"Belge listesi – Şubat (İzmir) ğüşıöç");
        const QString metin = u16(u"Sayın Müdürlük,\nÖğrenci listesi ektedir.\n\nŞükrü Öztürk");
        doldur(p.get(), kime, konu, metin);
        alt<QLineEdit>(p.get(), "Txt_Dosya")->setText(dir->filePath(ekAdi));
        gonderVeBekle(p.get());

        QVERIFY(!p->isVisible());
        // A successful send accepts the dialog and hides it.
        QCOMPARE(p->result(), int(QDialog::Accepted));
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        // The one message shown has blanks around its text and a trailing newline, and it uses the
        // warning icon.
        QCOMPARE(mesajlar->gosterilenler.first().metin, QStringLiteral(" BİLGİLERİNİZ GÖNDERİLMİŞTİR. \n"));
        QVERIFY(mesajlar->gosterilenler.first().simge == Simge::Uyari);
        const QStringList l = satirlar(p.get());
        QVERIFY2(l.size() > 3, qPrintable(l.join(u'\n')));
        QCOMPARE(l.last(), QStringLiteral("BİLGİLERİNİZ GÖNDERİLMİŞTİR."));
        // The last status line is made current, so the list shows its end.
        QCOMPARE(alt<QListWidget>(p.get(), "List1")->currentRow(), l.size() - 1);
        // One "Alıcı bildiriliyor" line for each of the two recipients.
        QVERIFY2(l.filter(QStringLiteral("Alıcı bildiriliyor")).size() == 2, qPrintable(l.join(u'\n')));

        QCOMPARE(s->iletiSayisi(), 1);
        // Messages at the server are numbered from 1; ekBaytlari below also takes an attachment
        // index that starts at 0.
        const std::optional<QJsonObject> i = s->ileti(1);
        QVERIFY(i);
        QCOMPARE(i->value(u"subject").toString(), konu);
        QCOMPARE(i->value(u"from_addr").toString(), kGonderen);
        QCOMPARE(i->value(u"from_name").toString(), u16(u"Şükrü Öztürk"));
        QCOMPARE(i->value(u"rcpt_tos").toArray().size(), 2);
        QCOMPARE(i->value(u"rcpt_tos").toArray().at(1).toString(), QStringLiteral("ilce@meb.example.org"));
        // The server's body uses CRLF line ends; turned back into LF, it must equal what was
        // typed.
        QCOMPARE(i->value(u"body").toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), metin);
        QCOMPARE(i->value(u"authenticated").toBool(), oturum);
        QCOMPARE(i->value(u"tls").toBool(), tls);
        const QJsonArray ekler = i->value(u"attachments").toArray();
        QCOMPARE(ekler.size(), 1);
        QCOMPARE(ekler.at(0).toObject().value(u"filename").toString(), ekAdi);
        QCOMPARE(s->ekBaytlari(1, 0), ekBaytlari);

        // The pair is remembered for the sender box's address.
        QCOMPARE(sonAlici(yol(), kGonderen), kime);
    }

    // A wrong password: the server's refusal is shown, and the window keeps what was typed.
    void yanlisSifre()
    {
        const auto s = sunucu();
        QVERIFY(s->kapi() > 0);
        // The keyring holds a password the server refuses.
        ayarlariKaydet(ayarlar(s->adres()), QStringLiteral("yanlis-sifre"));
        auto p = postaPenceresi();
        doldur(p.get(), QStringLiteral("il@meb.example.org"), QStringLiteral("Deneme"),
            QStringLiteral("Uzun bir ileti"));
        gonderVeBekle(p.get());

        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        const Mesaj m = mesajlar->gosterilenler.first();
        QVERIFY2(m.metin.startsWith(QStringLiteral(" MAİL GÖNDERİLEMEDİ. \n\n")), qPrintable(m.metin));
        // Besides the server's 535 code, the message mentions the password, so the user knows what
        // to change.
        QVERIFY2(m.metin.contains(QStringLiteral("535")), qPrintable(m.metin)); // the server's own answer
        QVERIFY2(m.metin.contains(QStringLiteral("şifre")), qPrintable(m.metin));
        const QStringList l = satirlar(p.get());
        QCOMPARE(l.last(), QStringLiteral("MAİL GÖNDERİLEMEDİ."));
        QVERIFY(l.filter(QStringLiteral("535")).size() >= 1);
        QCOMPARE(alt<QListWidget>(p.get(), "List1")->currentRow(), l.size() - 1);
        QCOMPARE(s->iletiSayisi(), 0);
        // Exactly one authentication attempt: a refused password is not retried.
        QCOMPARE(s->olaylar(QStringLiteral("auth_result")).size(), size_t(1));

        // After a failure the window stays open and enabled with everything that was typed, so the
        // user can try again.
        QVERIFY(p->isVisible());
        QCOMPARE(alt<QPlainTextEdit>(p.get(), "Txt_Mesaj")->toPlainText(), QStringLiteral("Uzun bir ileti"));
        QVERIFY(alt<QPlainTextEdit>(p.get(), "Txt_Mesaj")->isEnabled());
        QVERIFY(alt<QPushButton>(p.get(), "Cmd_Send")->isEnabled());
        // The sender-recipient pair is remembered even though the send failed.
        QCOMPARE(sonAlici(yol(), kGonderen), QStringLiteral("il@meb.example.org"));
    }

    // The window lives while the server is slow: the status lines appear and are painted while
    // the server has not said a word, a second click sends nothing, and the message goes once
    // the server answers.
    void gonderirkenPencereCanli()
    {
        const auto s = sunucu();
        QVERIFY(s->kapi() > 0);
        // Sits between the window and the server: the window's connection is accepted and counted,
        // but nothing reaches the server until ac() is called, as the ehlo check below confirms.
        KapiliAktarici aktarici(s->kapi());
        QVERIFY(aktarici.kapi() > 0);
        ayarlariKaydet(ayarlar(aktarici.adres()));
        auto p = postaPenceresi();
        doldur(p.get(), QStringLiteral("il@meb.example.org"), QStringLiteral("Deneme"),
            QStringLiteral("Merhaba"));
        auto *liste = alt<QListWidget>(p.get(), "List1");
        BoyamaSayaci boyama;
        // List items are painted on the viewport, so paint events are counted there.
        liste->viewport()->installEventFilter(&boyama);
        QSignalSpy bitti(p.get(), &FrmEmail::gonderimBitti);
        auto *gonder = alt<QPushButton>(p.get(), "Cmd_Send");
        const int once = boyama.sayi;
        QTest::mouseClick(gonder, Qt::LeftButton);

        // "Sunucuya bağlanıldı." appears once the relay has accepted the connection, while the
        // server itself has not yet been reached.
        QTRY_VERIFY_WITH_TIMEOUT(
            satirlar(p.get()).contains(QStringLiteral("Sunucuya bağlanıldı.")), kGonderimSuresi);
        // More paints after the click show that the event loop kept running during the send.
        QTRY_VERIFY(boyama.sayi > once);
        QVERIFY(p->gonderiyor());
        QVERIFY(alt<QGroupBox>(p.get(), "Fra_Status")->isVisible());
        // Input boxes are disabled while a send is in progress.
        QVERIFY(!alt<QLineEdit>(p.get(), "Txt_Kime")->isEnabled());
        QCOMPARE(bitti.count(), 0);
        QCOMPARE(s->olaylar(QStringLiteral("ehlo")).size(), size_t(0)); // the server has not been reached

        // A second click and Alt+G, the &Gönder mnemonic, during a send must not open a second
        // connection.
        QTest::mouseClick(gonder, Qt::LeftButton);
        QTest::keyClick(p.get(), Qt::Key_G, Qt::AltModifier);
        QCoreApplication::processEvents();
        QCOMPARE(aktarici.baglantiSayisi(), 1);

        aktarici.ac();
        // Once the relay opens, the single held send completes and exactly one message arrives.
        QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), 1, kGonderimSuresi);
        QCOMPARE(s->iletiSayisi(), 1);
        QCOMPARE(aktarici.baglantiSayisi(), 1);
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        QVERIFY(!p->isVisible());
    }

    // "Çı&kış (ESC)" while sending stops it; the window closes when the sending has let go.
    void escGonderimiDurdurur()
    {
        const auto s = sunucu();
        QVERIFY(s->kapi() > 0);
        KapiliAktarici aktarici(s->kapi());
        ayarlariKaydet(ayarlar(aktarici.adres()));
        auto p = postaPenceresi();
        doldur(p.get(), QStringLiteral("il@meb.example.org"), QStringLiteral("Deneme"),
            QStringLiteral("Merhaba"));
        QSignalSpy bitti(p.get(), &FrmEmail::gonderimBitti);
        QTest::mouseClick(alt<QPushButton>(p.get(), "Cmd_Send"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            satirlar(p.get()).contains(QStringLiteral("Sunucuya bağlanıldı.")), kGonderimSuresi);
        // Escape during a send only asks the send to stop; the window stays until the sending
        // thread reports back.
        QTest::keyClick(p.get(), Qt::Key_Escape);
        QVERIFY(p->isVisible()); // until the sending thread has stopped
        QVERIFY(satirlar(p.get()).contains(QStringLiteral("Gönderim durduruluyor...")));
        QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), 1, kGonderimSuresi);
        // The first argument of gonderimBitti carries the outcome, here Durduruldu.
        QVERIFY(bitti.first().first().value<GonderimDurumu>() == GonderimDurumu::Durduruldu);
        QVERIFY(!p->isVisible());
        // The status list ends with the stop line, and no message box is shown for a stopped send.
        QCOMPARE(satirlar(p.get()).last(), QStringLiteral("Gönderim durduruldu."));
        QVERIFY(mesajlar->gosterilenler.isEmpty());
        aktarici.ac(); // nothing is waiting any more
        QCOMPARE(s->iletiSayisi(), 0);
        // The pair is remembered even for a stopped send.
        QCOMPARE(sonAlici(yol(), kGonderen), QStringLiteral("il@meb.example.org"));
    }

    // The window may go with its owner in the middle of a sending: the sending stops with it.
    void gonderirkenKapanirsaDurur()
    {
        const auto s = sunucu();
        QVERIFY(s->kapi() > 0);
        KapiliAktarici aktarici(s->kapi());
        ayarlariKaydet(ayarlar(aktarici.adres()));
        auto p = postaPenceresi();
        doldur(p.get(), QStringLiteral("il@meb.example.org"), QStringLiteral("Deneme"),
            QStringLiteral("Merhaba"));
        QTest::mouseClick(alt<QPushButton>(p.get(), "Cmd_Send"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            satirlar(p.get()).contains(QStringLiteral("Sunucuya bağlanıldı.")), kGonderimSuresi);
        // Destroys the window while the send is held at the relay.
        p.reset();
        // Opening the relay afterwards must deliver nothing: the destroyed window's send was
        // stopped with it.
        aktarici.ac();
        QCoreApplication::processEvents();
        QCOMPARE(s->iletiSayisi(), 0);
        QVERIFY(mesajlar->gosterilenler.isEmpty());
    }

    // A log-in without a stored password: asked for, used once, not stored.
    void sifreSorulur_data()
    {
        QTest::addColumn<bool>("girilir");
        QTest::newRow("girilir") << true;
        QTest::newRow("iptal") << false;
    }
    void sifreSorulur()
    {
        QFETCH(bool, girilir);
        const auto s = sunucu();
        QVERIFY(s->kapi() > 0);
        const EpostaAyarlari a = ayarlar(s->adres());
        // Saved with no password, and any keyring entry for the account is removed, so sending has
        // to ask for one.
        ayarlariKaydet(a, std::nullopt);
        QVERIFY(smtpSifresiniSil(a).tamam());
        auto p = postaPenceresi();
        doldur(p.get(), QStringLiteral("il@meb.example.org"), QStringLiteral("Deneme"),
            QStringLiteral("Merhaba"));
        QString soru, hesap;
        acilinca(QStringLiteral("frm_sifre"), [&](QWidget *w) {
            soru = alt<QLabel>(w, "Lbl_Mesaj")->text();
            hesap = alt<QLabel>(w, "Lbl_Hesap")->text();
            QCOMPARE(alt<QLineEdit>(w, "Txt_Sifre")->echoMode(), QLineEdit::Password);
            alt<QLineEdit>(w, "Txt_Sifre")->setText(kSifre);
            // The password is typed in both rows; in the cancel row it must not be used.
            QTest::mouseClick(alt<QPushButton>(w, girilir ? "Cmd_Ok" : "Cmd_Cancel"), Qt::LeftButton);
        });
        // gonderimBitti comes both when the prompt is cancelled and when the message is sent.
        gonderVeBekle(p.get());
        QCOMPARE(soru, QStringLiteral("Şifre saklı değil; gönderebilmek için şifreyi girin."));
        // The prompt shows the account the password is for, in the same form as smtpHesabi.
        QCOMPARE(hesap, smtpHesabi(a));
        QCOMPARE(s->iletiSayisi(), girilir ? 1 : 0);
        // The window hides only after a successful send; after a cancel it stays open.
        QCOMPARE(p->isVisible(), !girilir);
        // A password entered at the prompt is used once and never stored in the keyring.
        QVERIFY(smtpSifresiniOku(a).durum == AnahtarlikDurumu::KayitYok);
        QVERIFY(!dosyaOku(ayarDosyasi()).contains(kSifre.toUtf8()));
    }

    // Server, name or address missing when sending: the settings window opens; left without
    // them, nothing is sent and nothing is said; given them, the message goes.
    void gonderirkenAyarEksik_data()
    {
        QTest::addColumn<bool>("girilir");
        QTest::newRow("iptal") << false;
        QTest::newRow("girilir") << true;
    }
    void gonderirkenAyarEksik()
    {
        QFETCH(bool, girilir);
        // A plain server without log-in, so name and address are the only settings missing.
        const auto s = sunucu(QStringLiteral("plain"), false);
        QVERIFY(s->kapi() > 0);
        // A file with only the SMTP line: the window opens normally, and the missing fields are
        // found only when sending.
        QVERIFY(dosyaYaz(ayarDosyasi(), "[E-Mail Properties]\r\nSMTP=" + s->adres().toLatin1() + "\r\n"));
        auto p = postaPenceresi();
        QVERIFY(p->isVisible());
        doldur(p.get(), QStringLiteral("il@meb.example.org"), QStringLiteral("Deneme"),
            QStringLiteral("Merhaba"));
        // The sender box is filled by hand here, since the file holds no address.
        alt<QComboBox>(p.get(), "Com_AdSoyad")->setEditText(kGonderen);
        int acilis = 0;
        // Counts how often the settings window opens; it must open exactly once per send.
        acilinca(QStringLiteral("Frm_EMailProperties"), [&](QWidget *w) {
            ++acilis;
            if (!girilir) {
                QTest::mouseClick(alt<QPushButton>(w, "Cmd_Cancel"), Qt::LeftButton);
                return;
            }
            alt<QLineEdit>(w, "Txt_AdSoyad")->setText(QStringLiteral("Ali Veli"));
            alt<QLineEdit>(w, "Txt_EMail")->setText(kGonderen);
            QTest::mouseClick(alt<QPushButton>(w, "Cmd_Ok"), Qt::LeftButton);
        });
        gonderVeBekle(p.get());
        // The settings window opened once, whether it was cancelled or filled in.
        QCOMPARE(acilis, 1);
        QCOMPARE(s->iletiSayisi(), girilir ? 1 : 0);
        QCOMPARE(p->isVisible(), !girilir);
        if (!girilir)
            QVERIFY(mesajlar->gosterilenler.isEmpty());
        // The pair is remembered in both rows, even when nothing was sent.
        QCOMPARE(sonAlici(yol(), kGonderen), QStringLiteral("il@meb.example.org"));
    }

    // What the user types cannot add a header or an SMTP command: refused before connecting,
    // or carried as plain text.
    void basliklaraSizilamaz_data()
    {
        QTest::addColumn<QString>("kime");
        QTest::addColumn<QString>("konu");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("gider");
        // A CRLF or a bare LF in the subject, a CRLF with a command in the recipient, and angle
        // brackets in the recipient must all be refused before connecting.
        QTest::newRow("konuda satır sonu")
            << QStringLiteral("il@meb.example.org") << QStringLiteral("Konu\r\nBcc: gizli@example.org")
            << QStringLiteral("x") << false;
        QTest::newRow("konuda LF") << QStringLiteral("il@meb.example.org")
                                   << QStringLiteral("Konu\nBcc: gizli@example.org") << QStringLiteral("x")
                                   << false;
        QTest::newRow("alıcıda komut") << QStringLiteral("il@meb.example.org>\r\nRCPT TO:<gizli@example.org")
                                       << QStringLiteral("Konu") << QStringLiteral("x") << false;
        QTest::newRow("alıcıda açılı ayraç") << QStringLiteral("il@meb.example.org>, <gizli@example.org")
                                             << QStringLiteral("Konu") << QStringLiteral("x") << false;
        // SMTP commands and a lone dot line in the body must arrive as ordinary body text.
        QTest::newRow("metinde SMTP komutları")
            << QStringLiteral("il@meb.example.org") << QStringLiteral("Konu")
            << QStringLiteral(
                   "Merhaba\r\n.\r\nMAIL FROM:<x@example.org>\r\nRCPT TO:<gizli@example.org>\r\nDATA\r\nBcc: "
                   "gizli@example.org\r\n.\r\n")
            << true;
    }
    void basliklaraSizilamaz()
    {
        QFETCH(QString, kime);
        QFETCH(QString, konu);
        QFETCH(QString, metin);
        QFETCH(bool, gider);
        const auto s = sunucu();
        QVERIFY(s->kapi() > 0);
        ayarlariKaydet(ayarlar(s->adres()));
        auto p = postaPenceresi();
        doldur(p.get(), kime, konu, metin);
        gonderVeBekle(p.get());
        // Either a refusal warning or the success message: exactly one message box in each row.
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        if (!gider) {
            QVERIFY(mesajlar->gosterilenler.first().simge == Simge::Uyari);
            QVERIFY(p->isVisible());
            // No EHLO reached the server, so the refusal happened before connecting.
            QCOMPARE(s->olaylar(QStringLiteral("ehlo")).size(), size_t(0));
            QCOMPARE(s->iletiSayisi(), 0);
            return;
        }
        QCOMPARE(s->iletiSayisi(), 1);
        const std::optional<QJsonObject> i = s->ileti(1);
        // Only the typed recipient was used, not the one named inside the body.
        QCOMPARE(i->value(u"rcpt_tos").toArray(), QJsonArray { QStringLiteral("il@meb.example.org") });
        QVERIFY(i->value(u"body").toString().contains(QStringLiteral("RCPT TO:<gizli@example.org>")));
        // The server's parser found no defects in the message, so the body was carried intact.
        QCOMPARE(i->value(u"defects").toArray().size(), 0);
    }

    // A file named for attaching that is gone by the time of sending: nothing is sent without
    // it, and the user hears why.
    void eklenecekDosyaKayboldu()
    {
        const auto s = sunucu();
        QVERIFY(s->kapi() > 0);
        ayarlariKaydet(ayarlar(s->adres()));
        const QString ek = dir->filePath(QStringLiteral("liste.pdf"));
        QVERIFY(dosyaYaz(ek, "%PDF-1.4\n"));
        auto p = postaPenceresi();
        doldur(p.get(), QStringLiteral("il@meb.example.org"), QStringLiteral("Liste"),
            QStringLiteral("Ektedir."));
        alt<QLineEdit>(p.get(), "Txt_Dosya")->setText(ek);
        // Removed after its path is in the box, so it is missing only at the time of sending.
        QVERIFY(QFile::remove(ek));
        // A plain click, not gonderVeBekle: the missing file is reported inside the click, before
        // any send starts.
        QTest::mouseClick(alt<QPushButton>(p.get(), "Cmd_Send"), Qt::LeftButton);
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        QVERIFY2(mesajlar->gosterilenler.first().metin.contains(QStringLiteral("Eklenecek dosya bulunamadı")),
            qPrintable(mesajlar->gosterilenler.first().metin));
        QVERIFY(p->isVisible());
        QVERIFY(!p->gonderiyor());
        // The focus goes to the attachment box, so the user can fix the path there.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
            QStringLiteral("Txt_Dosya"));
        // No EHLO was sent: the check happens before connecting.
        QCOMPARE(s->olaylar(QStringLiteral("ehlo")).size(), size_t(0));
    }

    // Settings the file holds but that cannot work: the sending is refused with the reason.
    void bozukSunucuAdi()
    {
        // A server name with blanks in it and an unknown Guvenlik value, written directly to the
        // file.
        QVERIFY(dosyaYaz(ayarDosyasi(),
            "[E-Mail Properties]\r\nSMTP=smtp bozuk "
            "ad\r\nAdSoyad=Ali\r\nE-Mail=a@b.example.org\r\nGuvenlik=xyz\r\n"));
        auto p = postaPenceresi();
        // Bad stored values still let the window open.
        QVERIFY(p->isVisible());
        doldur(p.get(), QStringLiteral("il@meb.example.org"), QStringLiteral("Deneme"), QStringLiteral("x"));
        gonderVeBekle(p.get());
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        // The refusal message quotes the bad server name.
        QVERIFY2(mesajlar->gosterilenler.first().metin.contains(QStringLiteral("smtp bozuk ad")),
            qPrintable(mesajlar->gosterilenler.first().metin));
        QVERIFY(p->isVisible());
    }
};

// Listed in the order the class comments call for: the class without a keyring before the one that
// starts the private keyring.
BELGEBAS_GUI_TESTI(PostaAnahtarliksizTest)
BELGEBAS_GUI_TESTI(PostaPencereleriTest)

#include "mail_windows_test.moc"
