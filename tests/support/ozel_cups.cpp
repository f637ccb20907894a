/*
 * Runs a private CUPS scheduler for printing tests, with everything kept inside a fresh /tmp
 * folder and reached only through a Unix socket. baslat writes the configuration through
 * yapilandir, points CUPS_SERVER and CUPS_SERVERROOT at that folder, starts cupsd and polls it
 * with lpstat until it answers. After that, kuyrukEkle, kuyrukSil and model drive the scheduler
 * through CUPS's command-line tools, which arac runs in the C locale. durdur, which the destructor
 * also calls, stops cupsd, restores the two variables and deletes the folder.
 */
#include "support/ozel_cups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

#ifdef Q_OS_UNIX // the scheduler is a Unix program

namespace belgebas::test {

namespace {

// CUPS's programs live in sbin folders that a user's PATH may lack.
QString program(const QString &ad)
{
    // PATH is searched first, then the usual sbin folders; an empty result means the program was
    // not found anywhere.
    QString yol = QStandardPaths::findExecutable(ad);
    if (yol.isEmpty())
        yol = QStandardPaths::findExecutable(
            ad, { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/local/sbin") });
    return yol;
}

bool yaz(const QString &yol, const QString &metin, QString *hata)
{
    QFile f(yol);
    // Truncate makes a rewritten file keep none of its old content, and a negative write count
    // counts as failure.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(metin.toUtf8()) < 0) {
        if (hata)
            *hata = QStringLiteral("%1 yazılamadı: %2").arg(yol, f.errorString());
        return false;
    }
    return true;
}

// getpwuid gives null for a uid with no entry; the resulting empty name makes yapilandir stop with
// an error.
QString kullaniciAdi(uid_t uid)
{
    const passwd *p = getpwuid(uid);
    return p ? QString::fromLocal8Bit(p->pw_name) : QString();
}

QString grupAdi(gid_t gid)
{
    const group *g = getgrgid(gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString();
}

} // namespace

OzelCups::~OzelCups()
{
    durdur();
}

QString OzelCups::soket() const
{
    return QDir(klasor()).filePath(QStringLiteral("cups.sock"));
}

QString OzelCups::ciktiKlasoru() const
{
    return QDir(klasor()).filePath(QStringLiteral("cikti"));
}

QString OzelCups::ppdYolu(const QString &kuyruk) const
{
    return QDir(klasor()).filePath(QStringLiteral("etc/ppd/%1.ppd").arg(kuyruk));
}

// Assigning a new QTemporaryDir destroys the previous one, which removes its folder, so each call
// starts from an empty tree.
bool OzelCups::yapilandir(QString *hata)
{
    // A short folder: the socket's path must fit a sockaddr_un.
    m_klasor = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/belgebas-cups-XXXXXX"));
    if (!m_klasor->isValid()) {
        if (hata)
            *hata = QStringLiteral("Geçici klasör açılamadı: %1").arg(m_klasor->errorString());
        return false;
    }
    const QDir k(m_klasor->path());
    // Filters run as lp when the scheduler runs as root; they must reach the spool.
    QFile::setPermissions(k.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // cikti is the folder ciktiKlasoru returns; the others are the server root, spool, state,
    // cache and log folders named in cups-files.conf.
    for (const char *alt : { "etc", "etc/ppd", "spool", "spool/temp", "state", "cache", "log", "cikti" }) {
        if (!k.mkpath(QString::fromLatin1(alt))) {
            if (hata)
                *hata = QStringLiteral("Klasör oluşturulamadı: %1").arg(k.filePath(QString::fromLatin1(alt)));
            return false;
        }
    }

    // Under root the scheduler drops to lp:lp with root as the system group; otherwise it runs as
    // the current user and group, and that group is also the system group.
    const bool kok = geteuid() == 0;
    const QString kullanici = kok ? QStringLiteral("lp") : kullaniciAdi(geteuid());
    const QString grup = kok ? QStringLiteral("lp") : grupAdi(getegid());
    const QString sistemGrubu = kok ? QStringLiteral("root") : grup;
    if (kullanici.isEmpty() || grup.isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Kullanıcı ya da grup adı bulunamadı.");
        return false;
    }

    const QString dosyalar = QStringLiteral("FileDevice Yes\n"
                                            "Printcap %1/printcap\n"
                                            "User %2\n"
                                            "Group %3\n"
                                            "SystemGroup %4\n"
                                            "ServerRoot %1/etc\n"
                                            "StateDir %1/state\n"
                                            "CacheDir %1/cache\n"
                                            "RequestRoot %1/spool\n"
                                            "TempDir %1/spool/temp\n"
                                            "AccessLog %1/log/access_log\n"
                                            "ErrorLog %1/log/error_log\n"
                                            "PageLog %1/log/page_log\n")
                                 .arg(k.path(), kullanici, grup, sistemGrubu);
    // Only the socket; no network port, no browsing, no sharing, no authentication.
    const QString sunucu = QStringLiteral("Listen %1\n"
                                          "Browsing No\n"
                                          "BrowseLocalProtocols none\n"
                                          "DefaultShared No\n"
                                          "WebInterface No\n"
                                          "LogLevel info\n"
                                          "MaxLogSize 0\n"
                                          "<Location />\n"
                                          "  Order deny,allow\n"
                                          "</Location>\n"
                                          "<Policy default>\n"
                                          "  <Limit All>\n"
                                          "    Order deny,allow\n"
                                          "  </Limit>\n"
                                          "</Policy>\n")
                               .arg(soket());
    // The && stops before cupsd.conf when cups-files.conf cannot be written, so hata holds the
    // first error.
    return yaz(k.filePath(QStringLiteral("etc/cups-files.conf")), dosyalar, hata)
        && yaz(k.filePath(QStringLiteral("etc/cupsd.conf")), sunucu, hata);
}

// The socket check avoids running lpstat before cupsd has created it; lpstat reaches this
// scheduler through CUPS_SERVER, and arac's C locale keeps the compared text in English.
bool OzelCups::cevapVeriyor()
{
    if (!QFileInfo::exists(soket()))
        return false;
    const CliSonucu s = arac(QStringLiteral("lpstat"), { QStringLiteral("-r") });
    return s.kod == 0 && s.out.trimmed() == QStringLiteral("scheduler is running");
}

// A second call while cupsd is held does nothing and reports success.
bool OzelCups::baslat(QString *hata)
{
    if (m_cupsd)
        return true;
    const QString cupsd = program(QStringLiteral("cupsd"));
    if (cupsd.isEmpty()) {
        if (hata)
            *hata = QStringLiteral("cupsd bulunamadı (cups paketi kurulu mu?)");
        return false;
    }
    if (!yapilandir(hata))
        return false;

    // Both whether each variable was set and its value are saved, so durdur can tell an unset
    // variable from an empty one.
    m_eskiSunucuVar = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_eskiSunucu = qgetenv("CUPS_SERVER");
    m_eskiKokVar = qEnvironmentVariableIsSet("CUPS_SERVERROOT");
    m_eskiKok = qgetenv("CUPS_SERVERROOT");
    qputenv("CUPS_SERVER", QFile::encodeName(soket()));
    // libcups looks for a local queue's PPD under the server root; keep it to ours.
    qputenv("CUPS_SERVERROOT", QFile::encodeName(QDir(klasor()).filePath(QStringLiteral("etc"))));
    // Without these, a default printer chosen in the user's environment could be used by the
    // tools.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");

    const QDir k(klasor());
    m_cupsd = std::make_unique<QProcess>();
    m_cupsd->setProgram(cupsd);
    // -f keeps cupsd in the foreground so QProcess follows it; -c and -s name the two files
    // yapilandir wrote.
    m_cupsd->setArguments(
        { QStringLiteral("-f"), QStringLiteral("-c"), k.filePath(QStringLiteral("etc/cupsd.conf")),
            QStringLiteral("-s"), k.filePath(QStringLiteral("etc/cups-files.conf")) });
    m_cupsd->setWorkingDirectory(k.path());
    // Both streams go to one file: standard output truncates it, and standard error then appends
    // to it.
    m_cupsd->setStandardOutputFile(k.filePath(QStringLiteral("log/cupsd.out")));
    m_cupsd->setStandardErrorFile(k.filePath(QStringLiteral("log/cupsd.out")), QIODevice::Append);
#ifdef Q_OS_LINUX
    // Goes with the test process, even when that one crashes.
    m_cupsd->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    m_cupsd->start();
    // durdur here also restores the environment variables and removes the folder.
    if (!m_cupsd->waitForStarted()) {
        if (hata)
            *hata = QStringLiteral("cupsd başlatılamadı: %1").arg(m_cupsd->errorString());
        durdur();
        return false;
    }
    // Its start-up takes a moment; it answers or it ends.
    QDeadlineTimer sinir(60000);
    // Polls every 50 ms for up to 60 seconds. If cupsd exits or the time runs out, error_log and
    // cupsd.out are copied into hata before everything is torn down.
    while (!cevapVeriyor()) {
        if (m_cupsd->state() == QProcess::NotRunning || sinir.hasExpired()) {
            QFile gunluk(k.filePath(QStringLiteral("log/error_log")));
            QFile cikti(k.filePath(QStringLiteral("log/cupsd.out")));
            QString metin;
            if (gunluk.open(QIODevice::ReadOnly))
                metin += QString::fromUtf8(gunluk.readAll());
            if (cikti.open(QIODevice::ReadOnly))
                metin += QString::fromUtf8(cikti.readAll());
            if (hata)
                *hata = QStringLiteral("cupsd cevap vermedi:\n%1").arg(metin);
            durdur();
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

// The environment is restored only when a scheduler object exists, because baslat changes it only
// just before creating one; a second call finds nothing left to do.
void OzelCups::durdur()
{
    if (m_cupsd) {
        // SIGTERM first, so cupsd can shut down; it is killed only if it has not ended within 30
        // seconds.
        if (m_cupsd->state() != QProcess::NotRunning) {
            m_cupsd->terminate();
            if (!m_cupsd->waitForFinished(30000)) {
                m_cupsd->kill();
                m_cupsd->waitForFinished();
            }
        }
        m_cupsd.reset();
        if (m_eskiSunucuVar)
            qputenv("CUPS_SERVER", m_eskiSunucu);
        else
            qunsetenv("CUPS_SERVER");
        if (m_eskiKokVar)
            qputenv("CUPS_SERVERROOT", m_eskiKok);
        else
            qunsetenv("CUPS_SERVERROOT");
    }
    // Releasing the QTemporaryDir deletes the folder, including the spool, logs and printed
    // output.
    m_klasor.reset();
}

// kod stays -1 when the tool is missing, does not start or times out, and the reason is in err.
CliSonucu OzelCups::arac(const QString &ad, const QStringList &argumanlar)
{
    CliSonucu s;
    const QString yol = program(ad);
    if (yol.isEmpty()) {
        s.err = QStringLiteral("%1 bulunamadı").arg(ad);
        return s;
    }
    QProcess p;
    // Answers in English whatever the user's language; the server is ours through CUPS_SERVER.
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    ortam.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    p.setProcessEnvironment(ortam);
    p.start(yol, argumanlar);
    if (!p.waitForStarted()) {
        s.err = p.errorString();
        return s;
    }
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        s.err = QStringLiteral("zaman aşımı");
        return s;
    }
    // -2 marks a crash, distinct from the -1 of a tool that never ran.
    s.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// Each lpinfo -m line is a model name, a space and a description. For a line "x.ppd Some Printer"
// and aciklama "Some Printer", the result is "x.ppd". A line that begins with a space is skipped.
QString OzelCups::model(const QString &aciklama, QString *hata)
{
    const CliSonucu s = arac(QStringLiteral("lpinfo"), { QStringLiteral("-m") });
    const QStringList satirlar = s.out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &satir : satirlar) {
        const qsizetype bosluk = satir.indexOf(u' ');
        if (bosluk > 0 && satir.mid(bosluk + 1).trimmed() == aciklama)
            return satir.left(bosluk);
    }
    // An empty result with the lpinfo exit code and stderr in hata means no description matched.
    if (hata)
        *hata = QStringLiteral("\"%1\" sürücüsü bulunamadı (lpinfo -m, kod %2): %3")
                    .arg(aciklama)
                    .arg(s.kod)
                    .arg(s.err);
    return QString();
}

// -E enables the queue and lets it accept jobs; the caller's driver arguments are appended after
// the device URI.
bool OzelCups::kuyrukEkle(const QString &ad, const QString &dosya, const QStringList &surucu, QString *hata)
{
    // The path is made absolute on the test's side, since cupsd's working directory is the
    // temporary folder.
    const QString aygit = QStringLiteral("file://") + QFileInfo(dosya).absoluteFilePath();
    const CliSonucu s = arac(QStringLiteral("lpadmin"),
        QStringList { QStringLiteral("-p"), ad, QStringLiteral("-E"), QStringLiteral("-v"), aygit } + surucu);
    if (s.kod != 0 && hata)
        *hata = QStringLiteral("lpadmin -p %1 (kod %2): %3").arg(ad).arg(s.kod).arg(s.err);
    return s.kod == 0;
}

// Deletes the queue; a failure's exit code and stderr go into hata.
bool OzelCups::kuyrukSil(const QString &ad, QString *hata)
{
    const CliSonucu s = arac(QStringLiteral("lpadmin"), { QStringLiteral("-x"), ad });
    if (s.kod != 0 && hata)
        *hata = QStringLiteral("lpadmin -x %1 (kod %2): %3").arg(ad).arg(s.kod).arg(s.err);
    return s.kod == 0;
}

} // namespace belgebas::test

#endif
