#pragma once

// Real parts for the mail tests: certificates made by openssl, an SMTP server (aiosmtpd, in
// tests/support/smtp_test_server.py) on a free loopback port, and a private D-Bus session with
// an unlocked gnome-keyring, so that no test ever touches the developer's own keyring.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <csignal>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace belgebas::test {

// Set in the child process of the tests that need a machine without a keyring.
inline constexpr char kAnahtarliksizOrtam[] = "BELGEBAS_TEST_ANAHTARLIKSIZ";

// Processes a test starts die with it, however it ends.
inline void testleBirlikteOlsun(QProcess &p)
{
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

inline QString python3()
{
    // The Debian interpreter, which has python3-aiosmtpd; not one a developer put first in PATH.
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

inline bool calistir(const QString &program, const QStringList &args, QString *cikti = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return false;
    if (cikti)
        *cikti = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct Sertifika {
    QString sertifika; // PEM; also the file to trust, the certificate being self-signed
    QString anahtar;
};

// A self-signed certificate for the names of san ("IP:127.0.0.1,DNS:localhost").
inline Sertifika sertifikaYap(const QString &klasor, const QString &ad, const QString &san)
{
    Sertifika s { QDir(klasor).filePath(ad + QStringLiteral(".pem")),
        QDir(klasor).filePath(ad + QStringLiteral(".key")) };
    QString cikti;
    const bool ok = calistir(QStringLiteral("openssl"),
        { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
            QStringLiteral("-nodes"), QStringLiteral("-keyout"), s.anahtar, QStringLiteral("-out"),
            s.sertifika, QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
            QStringLiteral("/CN=") + ad, QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + san },
        &cikti);
    EXPECT_TRUE(ok) << cikti.toStdString();
    return s;
}

// A port on 127.0.0.1 where nothing listens: bound by the system, then closed again.
inline int kapaliKapi()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    int kapi = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n) == 0)
        kapi = ntohs(a.sin_port);
    ::close(s);
    return kapi;
}

// A server that takes connections and never says a word: the system completes the handshake
// for the listening socket, and nobody ever reads or writes.
class SessizSunucu {
public:
    SessizSunucu()
    {
        soket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(soket_, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(soket_, 8) == 0
            && ::getsockname(soket_, reinterpret_cast<sockaddr *>(&a), &n) == 0)
            kapi_ = ntohs(a.sin_port);
    }
    ~SessizSunucu() { ::close(soket_); }
    SessizSunucu(const SessizSunucu &) = delete;
    SessizSunucu &operator=(const SessizSunucu &) = delete;
    int kapi() const { return kapi_; }

private:
    int soket_ = -1;
    int kapi_ = 0;
};

class TestSmtpSunucusu {
public:
    struct Ayar {
        QString mod = QStringLiteral("starttls"); // starttls, implicit, plain
        Sertifika sertifika;
        QString kullanici; // empty: no log-in
        QString sifre;
        QString mekanizmalar = QStringLiteral("PLAIN,LOGIN");
    };

    explicit TestSmtpSunucusu(const Ayar &ayar)
    {
        if (!klasor_.isValid())
            return;
        QStringList args { QStringLiteral(BELGEBAS_SOURCE_DIR "/tests/support/smtp_test_server.py"),
            QStringLiteral("--mode"), ayar.mod, QStringLiteral("--out"), klasor_.path(),
            QStringLiteral("--mechanisms"), ayar.mekanizmalar };
        if (ayar.mod != u"plain")
            args << QStringLiteral("--cert") << ayar.sertifika.sertifika << QStringLiteral("--key")
                 << ayar.sertifika.anahtar;
        if (!ayar.kullanici.isEmpty())
            args << QStringLiteral("--user") << ayar.kullanici << QStringLiteral("--password") << ayar.sifre;
        testleBirlikteOlsun(surec_);
        surec_.start(python3(), args);
        QByteArray satir;
        while (!satir.contains('\n') && surec_.waitForReadyRead(30000))
            satir += surec_.readAllStandardOutput();
        if (satir.startsWith("PORT "))
            kapi_ = satir.mid(5).trimmed().toInt();
        else
            hata_ = QString::fromUtf8(satir + surec_.readAllStandardError());
    }
    ~TestSmtpSunucusu()
    {
        surec_.kill();
        surec_.waitForFinished(10000);
    }
    TestSmtpSunucusu(const TestSmtpSunucusu &) = delete;
    TestSmtpSunucusu &operator=(const TestSmtpSunucusu &) = delete;

    int kapi() const { return kapi_; }
    QString hata() const { return hata_; }
    QString adres() const { return QStringLiteral("127.0.0.1:%1").arg(kapi_); }

    std::vector<QJsonObject> olaylar() const
    {
        std::vector<QJsonObject> sonuc;
        QFile f(QDir(klasor_.path()).filePath(QStringLiteral("events.jsonl")));
        if (!f.open(QIODevice::ReadOnly))
            return sonuc;
        for (const QByteArray &satir : f.readAll().split('\n')) {
            if (!satir.trimmed().isEmpty())
                sonuc.push_back(QJsonDocument::fromJson(satir).object());
        }
        return sonuc;
    }
    std::vector<QJsonObject> olaylar(const QString &ad) const
    {
        std::vector<QJsonObject> sonuc;
        for (const QJsonObject &o : olaylar()) {
            if (o.value(QStringLiteral("event")).toString() == ad)
                sonuc.push_back(o);
        }
        return sonuc;
    }
    int iletiSayisi() const { return int(olaylar(QStringLiteral("message")).size()); }
    std::optional<QJsonObject> ileti(int n) const
    {
        QFile f(QDir(klasor_.path()).filePath(QStringLiteral("message-%1.json").arg(n)));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    QByteArray hamIleti(int n) const
    {
        QFile f(QDir(klasor_.path()).filePath(QStringLiteral("message-%1.eml").arg(n)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir klasor_;
    QProcess surec_;
    int kapi_ = 0;
    QString hata_;
};

// Runs this test executable again with only the given test, in an environment without a
// keyring; true when it passed there.
inline void anahtarliksizCalistir(const char *testAdi)
{
    QProcess p;
    testleBirlikteOlsun(p);
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QString::fromLatin1(kAnahtarliksizOrtam), QStringLiteral("1"));
    p.setProcessEnvironment(ortam);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=") + QString::fromLatin1(testAdi) });
    ASSERT_TRUE(p.waitForFinished(300000));
    const QString cikti = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << cikti.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << cikti.toStdString();
    EXPECT_TRUE(cikti.contains(QStringLiteral("[  PASSED  ] 1 test"))) << cikti.toStdString();
}

// The private session: a D-Bus daemon of our own and gnome-keyring-daemon with its login
// keyring unlocked by a test password, in a temporary folder. Started once before the first
// test, stopped after the last; should the test die first, they die with it.
class OzelAnahtarlikOturumu : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (!dbus_)
            return;
        // libsecret's GDBus connection ends the process when its bus goes away; told not to.
        // Looked up at run time: the tests do not link GLib themselves.
        using BusGetSync = void *(*)(int, void *, void **);
        using SetExitOnClose = void (*)(void *, int);
        using Unref = void (*)(void *);
        const auto busGetSync = reinterpret_cast<BusGetSync>(::dlsym(RTLD_DEFAULT, "g_bus_get_sync"));
        const auto setExitOnClose
            = reinterpret_cast<SetExitOnClose>(::dlsym(RTLD_DEFAULT, "g_dbus_connection_set_exit_on_close"));
        const auto unref = reinterpret_cast<Unref>(::dlsym(RTLD_DEFAULT, "g_object_unref"));
        if (!busGetSync || !setExitOnClose || !unref)
            return;
        constexpr int kOturumVeriYolu = 2; // G_BUS_TYPE_SESSION
        if (void *baglanti = busGetSync(kOturumVeriYolu, nullptr, nullptr)) {
            setExitOnClose(baglanti, 0);
            unref(baglanti);
        } else {
            return;
        }
        for (QProcess *p : { anahtarlik_, dbus_ }) {
            p->terminate();
            if (!p->waitForFinished(10000)) {
                p->kill();
                p->waitForFinished(10000);
            }
        }
    }

    void SetUp() override
    {
        for (const char *ad : { "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                 "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID" })
            qunsetenv(ad);
        klasor_
            = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/belgebas-posta-XXXXXX"));
        ASSERT_TRUE(klasor_->isValid());
        const QDir kok(klasor_->path());
        if (qEnvironmentVariableIsSet(kAnahtarliksizOrtam)) {
            // A machine without a session bus, as a server or a bare terminal has it.
            qputenv("DBUS_SESSION_BUS_ADDRESS",
                (QStringLiteral("unix:path=") + kok.filePath(QStringLiteral("yok"))).toLocal8Bit());
            return;
        }
        // Until the session is up nothing may reach the developer's own keyring.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
            (QStringLiteral("unix:path=") + kok.filePath(QStringLiteral("yok"))).toLocal8Bit());
        const QString calisma = kok.filePath(QStringLiteral("run"));
        ASSERT_TRUE(kok.mkpath(QStringLiteral("run")) && kok.mkpath(QStringLiteral("veri")));
        QFile::setPermissions(
            calisma, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString yapilandirma = kok.filePath(QStringLiteral("bus.conf"));
        {
            QFile f(yapilandirma);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                    "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>unix:dir="
                + calisma.toUtf8()
                + "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                  "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                  "<allow own=\"*\"/></policy></busconfig>\n");
        }
        dbus_ = new QProcess;
        testleBirlikteOlsun(*dbus_);
        dbus_->start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--config-file=") + yapilandirma, QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1"), QStringLiteral("--nopidfile") });
        QByteArray adres;
        while (!adres.contains('\n') && dbus_->waitForReadyRead(20000))
            adres += dbus_->readAllStandardOutput();
        adres = adres.trimmed();
        ASSERT_TRUE(adres.startsWith("unix:")) << dbus_->readAllStandardError().toStdString();

        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLocal8Bit(adres));
        ortam.insert(QStringLiteral("XDG_RUNTIME_DIR"), calisma);
        ortam.insert(QStringLiteral("XDG_DATA_HOME"), kok.filePath(QStringLiteral("veri")));
        ortam.insert(QStringLiteral("HOME"), kok.path());
        anahtarlik_ = new QProcess;
        testleBirlikteOlsun(*anahtarlik_);
        anahtarlik_->setProcessEnvironment(ortam);
        anahtarlik_->start(QStringLiteral("gnome-keyring-daemon"),
            { QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                QStringLiteral("--components=secrets") });
        ASSERT_TRUE(anahtarlik_->waitForStarted(20000));
        // Written out now: nothing runs an event loop here to flush it later.
        anahtarlik_->write("test-anahtarlik-parolasi");
        ASSERT_TRUE(anahtarlik_->waitForBytesWritten(20000));
        anahtarlik_->closeWriteChannel();

        bool hazir = false;
        QString cikti;
        for (int i = 0; i < 200 && !hazir; ++i) {
            calistir(QStringLiteral("dbus-send"),
                { QStringLiteral("--bus=") + QString::fromLocal8Bit(adres), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                    QStringLiteral("string:org.freedesktop.secrets") },
                &cikti);
            hazir = cikti.contains(QStringLiteral("boolean true"));
            if (!hazir)
                QThread::msleep(100);
        }
        ASSERT_TRUE(hazir) << cikti.toStdString() << anahtarlik_->readAllStandardError().toStdString();
        qputenv("DBUS_SESSION_BUS_ADDRESS", adres);
    }

private:
    std::unique_ptr<QTemporaryDir> klasor_;
    // Never deleted: the environment itself is deleted only after the application object.
    inline static QProcess *dbus_ = nullptr;
    inline static QProcess *anahtarlik_ = nullptr;
};

} // namespace belgebas::test
