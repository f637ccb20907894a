#pragma once

// GoogleTest's side of the mail tests' real parts (support/mail_servers.h): its assertions on
// them, the keyring session as a test environment, and the sockets of the network failure tests.

#include "support/mail_servers.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace belgebas::test {

// Set in the child process of the tests that need a machine without a keyring.
inline constexpr char kAnahtarliksizOrtam[] = "BELGEBAS_TEST_ANAHTARLIKSIZ";

using posta::calistir;
using posta::python3;
using posta::Sertifika;
using posta::testleBirlikteOlsun;
using posta::TestSmtpSunucusu;

// A self-signed certificate for the names of san ("IP:127.0.0.1,DNS:localhost").
inline Sertifika sertifikaYap(const QString &klasor, const QString &ad, const QString &san)
{
    Sertifika s = posta::sertifikaYap(klasor, ad, san);
    EXPECT_TRUE(s.hata.isEmpty()) << s.hata.toStdString();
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
            if (!p)
                continue;
            p->terminate();
            if (!p->waitForFinished(10000)) {
                p->kill();
                p->waitForFinished(10000);
            }
        }
    }

    void SetUp() override
    {
        klasor_
            = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/belgebas-posta-XXXXXX"));
        ASSERT_TRUE(klasor_->isValid());
        if (qEnvironmentVariableIsSet(kAnahtarliksizOrtam)) {
            posta::anahtarliksizOrtam(klasor_->path());
            return;
        }
        posta::AnahtarlikSurecleri surecler;
        const QString hata = posta::ozelAnahtarlikKur(klasor_->path(), surecler);
        dbus_ = surecler.dbus;
        anahtarlik_ = surecler.anahtarlik;
        ASSERT_TRUE(hata.isEmpty()) << hata.toStdString();
    }

private:
    std::unique_ptr<QTemporaryDir> klasor_;
    // Never deleted: the environment itself is deleted only after the application object.
    inline static QProcess *dbus_ = nullptr;
    inline static QProcess *anahtarlik_ = nullptr;
};

} // namespace belgebas::test
