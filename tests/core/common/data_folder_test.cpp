/*
 * Tests the data folder helpers. Program_Yolu chooses the data folder from a given path first,
 * then BELGEBAS_HOME, then the per-user application data location. It returns an empty path with
 * an error text when the variable is empty or blank. dosyaYazilabilir decides whether a path can
 * be written as a file and explains why not, while klasorOlustur and veriKlasoruHazirla name
 * whatever blocks a folder from being made. OrtamDegiskeni scopes each case's change to
 * BELGEBAS_HOME so cases do not leak into one another.
 */
#include "common/data_folder.h"

#include "support/settings_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

using namespace belgebas;
using namespace belgebas::test;

namespace {

// Sets BELGEBAS_HOME (nullopt: unset) for its lifetime; what was there comes back.
class OrtamDegiskeni {
public:
    // Whether the variable was set, and its old value, are read before anything is changed so the
    // destructor can restore them.
    explicit OrtamDegiskeni(const std::optional<QByteArray> &deger)
        : vardi_(qEnvironmentVariableIsSet(kAd)), onceki_(qgetenv(kAd))
    {
        if (deger)
            qputenv(kAd, *deger);
        else
            qunsetenv(kAd);
    }
    // The set-or-unset flag is kept separately because qgetenv returns an empty array both for an
    // unset variable and for one set to empty.
    ~OrtamDegiskeni()
    {
        if (vardi_)
            qputenv(kAd, onceki_);
        else
            qunsetenv(kAd);
    }
    OrtamDegiskeni(const OrtamDegiskeni &) = delete;
    OrtamDegiskeni &operator=(const OrtamDegiskeni &) = delete;

private:
    static constexpr const char *kAd = "BELGEBAS_HOME";
    bool vardi_;
    QByteArray onceki_;
};

// Makes a path absolute and removes "." and ".." parts. For example, "dir/a/../verilen" becomes
// "dir/verilen", so paths written differently compare equal.
QString temiz(const QString &yol)
{
    return QDir::cleanPath(QDir(yol).absolutePath());
}

} // namespace

TEST(DataFolder, GivenFolderThenEnvironmentThenPerUserFolder)
{
    QTemporaryDir dir;
    // The ".." in the given path checks that Program_Yolu returns the path in clean, absolute
    // form.
    const QString verilen = dir.filePath(QStringLiteral("a/../verilen"));
    const QString ortam = dir.filePath(QStringLiteral("ortam"));
    const QString kullanici = temiz(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    ASSERT_FALSE(kullanici.isEmpty());
    struct Case {
        const char *ad;
        QString verilen;
        std::optional<QByteArray> ortam;
        QString beklenen;
    } cases[] = {
        { "given wins", verilen, ortam.toLocal8Bit(), temiz(dir.filePath(QStringLiteral("verilen"))) },
        { "environment", QString(), ortam.toLocal8Bit(), temiz(ortam) },
        { "per-user folder when unset", QString(), std::nullopt, kullanici },
        { "given wins over an empty variable", verilen, QByteArray(),
            temiz(dir.filePath(QStringLiteral("verilen"))) },
    };
    for (const Case &c : cases) {
        const OrtamDegiskeni degisken(c.ortam);
        QString hata;
        EXPECT_EQ(Program_Yolu(c.verilen, &hata), c.beklenen) << c.ad;
        // Success must leave the error text untouched and empty.
        EXPECT_TRUE(hata.isEmpty()) << c.ad << ": " << hata.toStdString();
    }
}

TEST(DataFolder, EmptyEnvironmentVariableIsRefused)
{
    // Both an empty value and a value of spaces only are refused. Each must give an empty path and
    // an error that names the variable.
    for (const QByteArray &deger : { QByteArray(), QByteArray("   ") }) {
        const OrtamDegiskeni degisken(deger);
        QString hata;
        EXPECT_EQ(Program_Yolu(QString(), &hata), QString()) << '"' << deger.constData() << '"';
        EXPECT_TRUE(hata.contains(QStringLiteral("BELGEBAS_HOME"))) << hata.toStdString();
    }
}

TEST(DataFolder, WhetherAFileCanBeWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir d(dir.path());
    ASSERT_TRUE(d.mkdir(QStringLiteral("klasor")));
    ASSERT_TRUE(dosyaYaz(d.filePath(QStringLiteral("dosya")), "x"));
    // A named pipe (boru) is a path that exists but is not a regular file. mkfifo returns 0 on
    // success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("boru"))).constData(), 0600), 0);
    // kopuk is a link whose target does not exist, and bag, below, is a link to a regular file and
    // so counts as writable.
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("yok/hedef")), d.filePath(QStringLiteral("kopuk"))));
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("dosya")), d.filePath(QStringLiteral("bag"))));

    struct Case {
        const char *ad;
        bool yazilir;
        const char *mesajda;
    } cases[] = {
        { "yeni.ini", true, "" },
        { "dosya", true, "" },
        { "bag", true, "" },
        { "klasor", false, "bir klasör" },
        { "boru", false, "olağan bir dosya değil" },
        { "kopuk", false, "hedefi olmayan bir bağlantı" },
        { "eksik/yeni.ini", false, "bulunamadı" },
        { "dosya/yeni.ini", false, "bulunamadı" },
    };
    for (const Case &c : cases) {
        QString hata;
        EXPECT_EQ(dosyaYazilabilir(d.filePath(QString::fromUtf8(c.ad)), &hata), c.yazilir) << c.ad;
        EXPECT_TRUE(hata.contains(QString::fromUtf8(c.mesajda))) << c.ad << ": " << hata.toStdString();
        // The error text must be set exactly when the path is not writable, never for a writable
        // path.
        EXPECT_EQ(hata.isEmpty(), c.yazilir) << c.ad;
    }
}

TEST(DataFolder, AFolderThatCannotBeMadeSaysWhatIsInTheWay)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    ASSERT_TRUE(dosyaYaz(d.filePath(QStringLiteral("dosya")), "x"));
    QString hata;
    // A regular file in the middle of the path blocks the whole chain. The message must name that
    // file by its native path.
    EXPECT_FALSE(klasorOlustur(d.filePath(QStringLiteral("dosya/alt/klasor")), &hata));
    EXPECT_TRUE(hata.contains(
        QDir::toNativeSeparators(d.filePath(QStringLiteral("dosya"))) + QStringLiteral(" bir klasör değil")))
        << hata.toStdString();
    hata.clear();
    EXPECT_FALSE(klasorOlustur(d.filePath(QStringLiteral("dosya")), &hata));
    // A file already at the target path gives a different message than a file further up the path.
    EXPECT_TRUE(hata.contains(QStringLiteral("klasör olmayan bir öğe"))) << hata.toStdString();
    hata.clear();
    EXPECT_FALSE(veriKlasoruHazirla(d.filePath(QStringLiteral("dosya/veri")), &hata));
    EXPECT_TRUE(hata.contains(QStringLiteral("bir klasör değil"))) << hata.toStdString();

    EXPECT_TRUE(klasorOlustur(d.filePath(QStringLiteral("yeni/alt")), &hata));
    EXPECT_TRUE(QFileInfo(d.filePath(QStringLiteral("yeni/alt"))).isDir());
    // Calling it again on a folder that already exists must still succeed.
    EXPECT_TRUE(klasorOlustur(d.filePath(QStringLiteral("yeni/alt")), &hata)) << "an existing folder is fine";
}
