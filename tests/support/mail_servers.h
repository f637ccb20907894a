#pragma once

// Real parts for the mail tests of the core, the CLI and the windows, free of any test
// framework (a failure is a return value or an error text; each framework asserts on it):
// certificates made by openssl, the SMTP server of tests/support/smtp_test_server.py (aiosmtpd)
// on a free loopback port, and a private D-Bus session with an unlocked gnome-keyring, so that
// no test ever touches the developer's own keyring.

#include "support/settings_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <optional>
#include <vector>

#include <csignal>
#include <sys/prctl.h>

namespace belgebas::test::posta {

inline QString u16(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The account the tests send with.
inline const QString kKullanici = QStringLiteral("okul.mudur");
inline const QString kSifre = u16(u"Gizli Şifre 123ğ");
inline const QString kGonderen = QStringLiteral("mudur@okul.example.org");

using test::dosyaYaz;

inline QByteArray dosyaOku(const QString &yol)
{
    return dosyaBaytlari(yol);
}

inline QByteArray rastgeleBaytlar(qsizetype n, quint32 tohum)
{
    QByteArray b;
    QRandomGenerator r(tohum);
    while (b.size() < n)
        b.append(char(r.bounded(256)));
    return b;
}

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
    QString hata; // empty when openssl made it
};

// A self-signed certificate for the names of san ("IP:127.0.0.1,DNS:localhost").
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
        QFile f(dosya(QStringLiteral("events.jsonl")));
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
        QFile f(dosya(QStringLiteral("message-%1.json").arg(n)));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    QByteArray hamIleti(int n) const { return dosyaOku(dosya(QStringLiteral("message-%1.eml").arg(n))); }
    QByteArray ekBaytlari(int n, int ek) const
    {
        return dosyaOku(dosya(QStringLiteral("message-%1-ek-%2.bin").arg(n).arg(ek)));
    }

private:
    QString dosya(const QString &ad) const { return QDir(klasor_.path()).filePath(ad); }

    QTemporaryDir klasor_;
    QProcess surec_;
    int kapi_ = 0;
    QString hata_;
};

// A machine without a session bus, as a server or a bare terminal has it: the bus address
// points at nothing in klasor, and no desktop is named.
inline void anahtarliksizOrtam(const QString &klasor)
{
    for (const char *ad : { "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
             "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID" })
        qunsetenv(ad);
    qputenv("DBUS_SESSION_BUS_ADDRESS",
        (QStringLiteral("unix:path=") + QDir(klasor).filePath(QStringLiteral("yok"))).toLocal8Bit());
}

struct AnahtarlikSurecleri {
    QProcess *dbus = nullptr;
    QProcess *anahtarlik = nullptr;
};

// The private session in klasor: a D-Bus daemon of our own and gnome-keyring-daemon with its
// login keyring unlocked by a test password; on success this process's session bus is that
// daemon. The processes are made with new and left to the caller (they die with the test
// process). Empty on success, else what went wrong.
inline QString ozelAnahtarlikKur(const QString &klasor, AnahtarlikSurecleri &surecler)
{
    // Until the session is up nothing may reach the developer's own keyring.
    anahtarliksizOrtam(klasor);
    const QDir kok(klasor);
    const QString calisma = kok.filePath(QStringLiteral("run"));
    if (!kok.mkpath(QStringLiteral("run")) || !kok.mkpath(QStringLiteral("veri")))
        return QStringLiteral("klasör oluşturulamadı");
    QFile::setPermissions(calisma, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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
    QProcess *dbus = surecler.dbus = new QProcess;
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
    QProcess *anahtarlik = surecler.anahtarlik = new QProcess;
    testleBirlikteOlsun(*anahtarlik);
    anahtarlik->setProcessEnvironment(ortam);
    anahtarlik->start(QStringLiteral("gnome-keyring-daemon"),
        { QStringLiteral("--foreground"), QStringLiteral("--unlock"),
            QStringLiteral("--components=secrets") });
    if (!anahtarlik->waitForStarted(20000))
        return QStringLiteral("gnome-keyring-daemon başlamadı");
    // Written out now: nothing may run an event loop here to flush it later.
    anahtarlik->write("test-anahtarlik-parolasi");
    if (!anahtarlik->waitForBytesWritten(20000))
        return QStringLiteral("gnome-keyring-daemon parolayı almadı");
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
    return QStringLiteral("anahtarlık hazır olmadı: ") + cikti
        + QString::fromLocal8Bit(anahtarlik->readAllStandardError());
}

} // namespace belgebas::test::posta
