#pragma once

// Real parts for the mail windows' tests, as the core's mail tests have them
// (tests/core/mail/mail_test_support.h, which is written for GoogleTest): the same SMTP server
// (tests/support/smtp_test_server.py) on a free loopback port, certificates made by openssl, a
// private D-Bus session with an unlocked gnome-keyring so that no test touches the developer's
// own keyring, and a relay that holds a connection until the test lets it through.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace belgebas::test::posta {

// Processes a test starts die with it, however it ends.
inline void testleBirlikteOlsun(QProcess &p)
{
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

inline QString python3()
{
    // The Debian interpreter, which has python3-aiosmtpd.
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

inline QString sunucuBetigi()
{
    return QDir::cleanPath(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath()
        + QStringLiteral("/../support/smtp_test_server.py"));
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
    QString hata;
};

inline Sertifika sertifikaYap(const QString &klasor, const QString &ad, const QString &san)
{
    Sertifika s { QDir(klasor).filePath(ad + QStringLiteral(".pem")),
        QDir(klasor).filePath(ad + QStringLiteral(".key")), QString() };
    QString cikti;
    if (!calistir(QStringLiteral("openssl"),
            { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                QStringLiteral("-nodes"), QStringLiteral("-keyout"), s.anahtar, QStringLiteral("-out"),
                s.sertifika, QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                QStringLiteral("/CN=") + ad, QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=") + san },
            &cikti))
        s.hata = cikti.isEmpty() ? QStringLiteral("openssl çalışmadı") : cikti;
    return s;
}

class TestSmtpSunucusu {
public:
    struct Ayar {
        QString mod = QStringLiteral("starttls"); // starttls, implicit, plain
        Sertifika sertifika;
        QString kullanici; // empty: no log-in
        QString sifre;
    };

    explicit TestSmtpSunucusu(const Ayar &ayar)
    {
        if (!klasor_.isValid())
            return;
        QStringList args { sunucuBetigi(), QStringLiteral("--mode"), ayar.mod, QStringLiteral("--out"),
            klasor_.path() };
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

    std::vector<QJsonObject> olaylar(const QString &ad) const
    {
        std::vector<QJsonObject> sonuc;
        QFile f(QDir(klasor_.path()).filePath(QStringLiteral("events.jsonl")));
        if (!f.open(QIODevice::ReadOnly))
            return sonuc;
        for (const QByteArray &satir : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(satir).object();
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
    QByteArray ekBaytlari(int n, int ek) const
    {
        QFile f(QDir(klasor_.path()).filePath(QStringLiteral("message-%1-ek-%2.bin").arg(n).arg(ek)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir klasor_;
    QProcess surec_;
    int kapi_ = 0;
    QString hata_;
};

// A TCP relay on loopback in front of a server: it takes the client's connection at once (the
// client sees itself connected) and reaches the server only when ac() is called, so the server
// stays silent until then. One connection at a time, any number in a row.
class KapiliAktarici {
public:
    explicit KapiliAktarici(int hedefKapi) : hedef_(hedefKapi)
    {
        dinleyen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::pipe(uyandir_) != 0 || ::bind(dinleyen_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
            || ::listen(dinleyen_, 4) != 0
            || ::getsockname(dinleyen_, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            return;
        kapi_ = ntohs(a.sin_port);
        ip_ = std::thread([this] { calis(); });
    }
    ~KapiliAktarici()
    {
        bitir_ = true;
        uyar();
        if (ip_.joinable())
            ip_.join();
        ::close(dinleyen_);
        ::close(uyandir_[0]);
        ::close(uyandir_[1]);
    }
    KapiliAktarici(const KapiliAktarici &) = delete;
    KapiliAktarici &operator=(const KapiliAktarici &) = delete;

    int kapi() const { return kapi_; }
    QString adres() const { return QStringLiteral("127.0.0.1:%1").arg(kapi_); }
    int baglantiSayisi() const { return baglanti_; }
    void ac()
    {
        acik_ = true;
        uyar();
    }

private:
    void uyar()
    {
        const char c = 1;
        [[maybe_unused]] const auto n = ::write(uyandir_[1], &c, 1);
    }

    void calis()
    {
        int istemci = -1;
        int sunucu = -1;
        std::string bekleyen; // what the client sent before the server was reached
        char tampon[16384];
        const auto kapat = [&] {
            if (istemci >= 0)
                ::close(istemci);
            if (sunucu >= 0)
                ::close(sunucu);
            istemci = sunucu = -1;
            bekleyen.clear();
        };
        const auto yaz = [](int fd, const char *veri, size_t n) {
            for (size_t yazilan = 0; yazilan < n;) {
                const ssize_t w = ::write(fd, veri + yazilan, n - yazilan);
                if (w <= 0)
                    return false;
                yazilan += size_t(w);
            }
            return true;
        };
        while (!bitir_) {
            if (istemci >= 0 && sunucu < 0 && acik_) {
                sunucu = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in a {};
                a.sin_family = AF_INET;
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                a.sin_port = htons(uint16_t(hedef_));
                if (::connect(sunucu, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
                    || !yaz(sunucu, bekleyen.data(), bekleyen.size())) {
                    kapat();
                    continue;
                }
                bekleyen.clear();
            }
            pollfd p[3] = { { uyandir_[0], POLLIN, 0 }, { istemci < 0 ? dinleyen_ : istemci, POLLIN, 0 },
                { sunucu, POLLIN, 0 } };
            if (::poll(p, 3, -1) < 0)
                break;
            if (p[0].revents & POLLIN) {
                char c[64];
                [[maybe_unused]] const auto n = ::read(uyandir_[0], c, sizeof c);
            }
            if (istemci < 0) {
                if (p[1].revents & POLLIN) {
                    istemci = ::accept(dinleyen_, nullptr, nullptr);
                    ++baglanti_;
                }
                continue;
            }
            if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::read(istemci, tampon, sizeof tampon);
                if (n <= 0 || (sunucu >= 0 && !yaz(sunucu, tampon, size_t(n)))) {
                    kapat();
                    continue;
                }
                if (sunucu < 0)
                    bekleyen.append(tampon, size_t(n));
            }
            if (sunucu >= 0 && (p[2].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::read(sunucu, tampon, sizeof tampon);
                if (n <= 0 || !yaz(istemci, tampon, size_t(n)))
                    kapat();
            }
        }
        kapat();
    }

    int hedef_;
    int dinleyen_ = -1;
    int uyandir_[2] = { -1, -1 };
    int kapi_ = 0;
    std::atomic_bool acik_ { false };
    std::atomic_bool bitir_ { false };
    std::atomic_int baglanti_ { 0 };
    std::thread ip_;
};

// The private keyring session of the whole test executable: a D-Bus daemon of our own and
// gnome-keyring-daemon with an unlocked login keyring, in a temporary folder; started once,
// before the first keyring call of the process (the keyring library keeps its first
// connection). The daemons die with the process. Empty on success, else what went wrong.
struct OzelAnahtarlik {
    // Never deleted: the daemons keep their sockets in the folder until the process ends.
    inline static QTemporaryDir *klasor = nullptr;
    inline static QProcess *dbus = nullptr;
    inline static QProcess *anahtarlik = nullptr;
};

inline QString ozelAnahtarlikBaslat()
{
    static const QString sonuc = [] {
        for (const char *ad : { "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                 "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID" })
            qunsetenv(ad);
        OzelAnahtarlik::klasor
            = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/belgebas-posta-XXXXXX"));
        QTemporaryDir *klasor = OzelAnahtarlik::klasor;
        if (!klasor->isValid())
            return QStringLiteral("geçici klasör yok");
        const QDir kok(klasor->path());
        // Until the session is up nothing may reach the developer's own keyring.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
            (QStringLiteral("unix:path=") + kok.filePath(QStringLiteral("yok"))).toLocal8Bit());
        const QString calisma = kok.filePath(QStringLiteral("run"));
        if (!kok.mkpath(QStringLiteral("run")) || !kok.mkpath(QStringLiteral("veri")))
            return QStringLiteral("klasör oluşturulamadı");
        QFile::setPermissions(
            calisma, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString yapilandirma = kok.filePath(QStringLiteral("bus.conf"));
        {
            QFile f(yapilandirma);
            if (!f.open(QIODevice::WriteOnly))
                return QStringLiteral("bus.conf yazılamadı");
            f.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                    "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>unix:dir="
                + calisma.toUtf8()
                + "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                  "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                  "<allow own=\"*\"/></policy></busconfig>\n");
        }
        QProcess *dbus = OzelAnahtarlik::dbus = new QProcess;
        testleBirlikteOlsun(*dbus);
        dbus->start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--config-file=") + yapilandirma, QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1"), QStringLiteral("--nopidfile") });
        QByteArray adres;
        while (!adres.contains('\n') && dbus->waitForReadyRead(20000))
            adres += dbus->readAllStandardOutput();
        adres = adres.trimmed();
        if (!adres.startsWith("unix:"))
            return QStringLiteral("dbus-daemon: ") + QString::fromLocal8Bit(dbus->readAllStandardError());

        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLocal8Bit(adres));
        ortam.insert(QStringLiteral("XDG_RUNTIME_DIR"), calisma);
        ortam.insert(QStringLiteral("XDG_DATA_HOME"), kok.filePath(QStringLiteral("veri")));
        ortam.insert(QStringLiteral("HOME"), kok.path());
        QProcess *anahtarlik = OzelAnahtarlik::anahtarlik = new QProcess;
        testleBirlikteOlsun(*anahtarlik);
        anahtarlik->setProcessEnvironment(ortam);
        anahtarlik->start(QStringLiteral("gnome-keyring-daemon"),
            { QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                QStringLiteral("--components=secrets") });
        if (!anahtarlik->waitForStarted(20000))
            return QStringLiteral("gnome-keyring-daemon başlamadı");
        anahtarlik->write("test-anahtarlik-parolasi");
        anahtarlik->waitForBytesWritten(20000);
        anahtarlik->closeWriteChannel();

        QString cikti;
        for (int i = 0; i < 200; ++i) {
            calistir(QStringLiteral("dbus-send"),
                { QStringLiteral("--bus=") + QString::fromLocal8Bit(adres), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                    QStringLiteral("string:org.freedesktop.secrets") },
                &cikti);
            if (cikti.contains(QStringLiteral("boolean true"))) {
                qputenv("DBUS_SESSION_BUS_ADDRESS", adres);
                return QString();
            }
            QThread::msleep(100);
        }
        return QStringLiteral("anahtarlık hazır olmadı: ") + cikti;
    }();
    return sonuc;
}

} // namespace belgebas::test::posta
