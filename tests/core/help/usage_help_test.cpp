/*
 * Tests for installing and loading the program's RTF help. yardimDosyasiniKur copies the shipped
 * help.rtf into a data folder only when nothing by that name is already there, and returns a
 * Sonuclu<bool> whose deger says whether a copy was made. yardimDosyasiniYukle fills a
 * QTextDocument from the data folder's copy, or clears it and explains why it cannot.
 * gonderilenYardimDosyasi looks for the shipped file relative to a program folder. Every fixture
 * test starts with a data folder that does not yet exist and a copy of the shipped help under
 * program/help.rtf.
 */
#include "help/usage_help.h"

#include "core/help/help_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace belgebas;
using namespace belgebas::yardimtest;

namespace {

// Truncates or creates the file and succeeds only if it opened and every byte of the content was
// written.
bool yaz(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(icerik) == icerik.size();
}

// On Unix, an effective user id of 0 means root, and root ignores permission bits. On other
// systems it returns false, so the permission checks always run there.
bool rootMu()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

// Each test gets its own temporary tree. veri is the data folder and is only a path at first, so
// the install code must create it. gelen is the shipped copy that the tests overwrite or remove.
class YardimDosyasi : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        veri = dir.filePath(QStringLiteral("veri"));
        gelen = dir.filePath(QStringLiteral("program/help.rtf"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("program"))));
        // Copies the file named by gonderilenYardim() into place, so that tests can change gelen
        // without touching the real file.
        ASSERT_TRUE(QFile::copy(gonderilenYardim(), gelen));
    }
    QStringList veriDosyalari() const
    {
        // Hidden entries are included so that a leftover hidden file would also show up. Sorting
        // by name keeps the list comparison deterministic.
        return QDir(veri).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    QString veri;
    QString gelen;
};

} // namespace

TEST_F(YardimDosyasi, IsCopiedIntoAnEmptyDataFolderOnce)
{
    // The data folder does not exist yet.
    const Sonuclu<bool> ilk = yardimDosyasiniKur(veri, gelen);
    // The first call has to create the missing folder itself. deger is true because a copy was
    // made.
    ASSERT_TRUE(ilk.sonuc.tamam) << ilk.sonuc.metin.toStdString();
    EXPECT_TRUE(ilk.deger);
    EXPECT_EQ(dosya(QDir(veri).filePath(QStringLiteral("help.rtf"))), dosya(gelen));
    EXPECT_EQ(veriDosyalari(), QStringList { QStringLiteral("help.rtf") });

    // A later program version ships another text; the copy in place stays.
    ASSERT_TRUE(yaz(gelen, "{\\rtf1 yeni s\\'fcr\\'fcm}"));
    const Sonuclu<bool> ikinci = yardimDosyasiniKur(veri, gelen);
    EXPECT_TRUE(ikinci.sonuc.tamam);
    // The second call succeeds but reports no copy, so the file keeps the first version's bytes
    // rather than the new text in gelen.
    EXPECT_FALSE(ikinci.deger);
    EXPECT_EQ(dosya(QDir(veri).filePath(QStringLiteral("help.rtf"))), dosya(gonderilenYardim()));
}

TEST_F(YardimDosyasi, NeverReplacesASchoolsOwnFile)
{
    // Each spelling is tried in a fresh folder. Any case of help.rtf counts as the school's own
    // file, and no second, lower-case copy may appear beside it.
    for (const QString &ad :
        { QStringLiteral("help.rtf"), QStringLiteral("HELP.RTF"), QStringLiteral("Help.Rtf") }) {
        SCOPED_TRACE(ad.toStdString());
        QDir(veri).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(veri));
        const QByteArray okulun = "{\\rtf1 Okulumuzun kendi yard\\'fdm metni}";
        ASSERT_TRUE(yaz(QDir(veri).filePath(ad), okulun));

        const Sonuclu<bool> s = yardimDosyasiniKur(veri, gelen);
        EXPECT_TRUE(s.sonuc.tamam);
        EXPECT_FALSE(s.deger);
        EXPECT_EQ(veriDosyalari(), QStringList { ad });
        EXPECT_EQ(dosya(QDir(veri).filePath(ad)), okulun);

        QTextDocument belge;
        // Loading also finds the school's file under its own spelling and shows that text.
        ASSERT_TRUE(yardimDosyasiniYukle(veri, &belge).tamam);
        EXPECT_EQ(metin(belge), QStringLiteral("Okulumuzun kendi yardım metni"));
    }

    // Not even a folder or a file that is not RTF in its place is touched.
    QDir(veri).removeRecursively();
    // A folder named help.rtf stands where the file would go. The call must report no copy and
    // leave the folder as it was.
    ASSERT_TRUE(QDir().mkpath(QDir(veri).filePath(QStringLiteral("help.rtf"))));
    const Sonuclu<bool> klasor = yardimDosyasiniKur(veri, gelen);
    EXPECT_FALSE(klasor.deger);
    EXPECT_TRUE(QFileInfo(QDir(veri).filePath(QStringLiteral("help.rtf"))).isDir());
}

TEST_F(YardimDosyasi, ABadShippedCopyIsNotPutInPlace)
{
    struct Case {
        const char *name;
        bool var;
        QByteArray icerik;
        const char16_t *mesaj;
    } cases[] = {
        { "missing", false, {}, u"Programla gelen yardım dosyası bulunamadı: " },
        { "not RTF", true, "<html>Yardım</html>", u"Programla gelen yardım dosyası RTF biçiminde değil: " },
        { "empty", true, "", u"Programla gelen yardım dosyası RTF biçiminde değil: " },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed first, so the "missing" case has nothing and the other cases write
        // their content fresh.
        QFile::remove(gelen);
        if (c.var) {
            ASSERT_TRUE(yaz(gelen, c.icerik));
        }
        const Sonuclu<bool> s = yardimDosyasiniKur(veri, gelen);
        EXPECT_FALSE(s.sonuc.tamam);
        EXPECT_FALSE(s.deger);
        // The message begins with the case's fixed text and then names the shipped file in the
        // platform's native separators.
        EXPECT_TRUE(s.sonuc.metin.startsWith(QString::fromUtf16(c.mesaj))) << s.sonuc.metin.toStdString();
        EXPECT_TRUE(s.sonuc.metin.contains(QDir::toNativeSeparators(gelen)));
        // A rejected shipped copy leaves nothing behind in the data folder, not even the folder's
        // contents.
        EXPECT_TRUE(veriDosyalari().isEmpty());
    }
}

TEST_F(YardimDosyasi, ADataFolderThatCannotTakeItIsReported)
{
    // A plain file takes the data folder's path, so the folder cannot be created and the install
    // fails with the expected message.
    ASSERT_TRUE(yaz(veri, "bir dosya, klasör değil"));
    const Sonuclu<bool> s = yardimDosyasiniKur(veri, gelen);
    EXPECT_FALSE(s.sonuc.tamam);
    EXPECT_FALSE(s.deger);
    EXPECT_TRUE(s.sonuc.metin.startsWith(QStringLiteral("Yardım dosyası veri klasörüne konamadı.")))
        << s.sonuc.metin.toStdString();

    // As root, the read-only folder would accept the copy, so the second half is skipped.
    if (rootMu())
        GTEST_SKIP() << "root writes into read-only folders";
    QFile::remove(veri);
    ASSERT_TRUE(QDir().mkpath(veri));
    // Read and search permission without write: the folder can be listed but cannot take a new
    // file.
    QFile(veri).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const Sonuclu<bool> salt = yardimDosyasiniKur(veri, gelen);
    // Write permission is given back before the checks, so that QTemporaryDir can remove the tree
    // afterwards.
    QFile(veri).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(salt.sonuc.tamam);
    EXPECT_TRUE(veriDosyalari().isEmpty());
}

TEST_F(YardimDosyasi, LoadsTheDataFoldersCopy)
{
    // The data folder must first receive the shipped copy for there to be something to load.
    ASSERT_TRUE(yardimDosyasiniKur(veri, gelen).deger);
    QTextDocument belge;
    const Sonuc s = yardimDosyasiniYukle(veri, &belge);
    ASSERT_TRUE(s.tamam) << s.metin.toStdString();
    EXPECT_TRUE(metin(belge).startsWith(QStringLiteral("Belge Basımı — Program Kullanımı")));
    // The help path is simply help.rtf inside the given data folder.
    EXPECT_EQ(yardimDosyasiYolu(veri), QDir(veri).filePath(QStringLiteral("help.rtf")));
}

// Every failure must clear the document, which starts out holding earlier text, and must return
// one exact message naming the native path.
TEST_F(YardimDosyasi, SaysWhyItCannotBeShown)
{
    const QString yol = QDir(veri).filePath(QStringLiteral("help.rtf"));
    const QString gorunen = QDir::toNativeSeparators(yol);
    ASSERT_TRUE(QDir().mkpath(veri));

    struct Case {
        const char *name;
        std::function<bool()> hazirla;
        QString mesaj;
    } cases[] = {
        { "missing", [] { return true; }, QStringLiteral("Yardım dosyası bulunamadı: %1").arg(gorunen) },
        { "a folder", [&] { return QDir().mkpath(yol); },
            QStringLiteral("Yardım dosyası okunamadı: %1 bir dosya değil.").arg(gorunen) },
        { "not RTF", [&] { return yaz(yol, "Düz metin, RTF değil"); },
            QStringLiteral("Yardım dosyası RTF biçiminde değil: %1").arg(gorunen) },
        { "empty", [&] { return yaz(yol, ""); },
            QStringLiteral("Yardım dosyası RTF biçiminde değil: %1").arg(gorunen) },
        { "too large",
            [&] {
                QFile f(yol);
                // Seven bytes of RTF header make the file look like RTF. Resizing to 64 MiB plus
                // one byte then makes the size limit, not the format check, the reason for
                // refusal.
                return f.open(QIODevice::WriteOnly) && f.write("{\\rtf1 ") == 7
                    && f.resize(64LL * 1024 * 1024 + 1);
            },
            QStringLiteral("Yardım dosyası okunamadı: %1 çok büyük (en çok 64 MB).").arg(gorunen) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The file and any folder of the same name are both removed, so each case starts from
        // nothing at that path.
        QFile::remove(yol);
        QDir(yol).removeRecursively();
        ASSERT_TRUE(c.hazirla());
        QTextDocument belge;
        belge.setPlainText(QStringLiteral("önceki yardım"));
        const Sonuc s = yardimDosyasiniYukle(veri, &belge);
        EXPECT_FALSE(s.tamam);
        EXPECT_EQ(s.metin, c.mesaj);
        EXPECT_TRUE(belge.isEmpty());
    }

    if (rootMu())
        GTEST_SKIP() << "root reads unreadable files";
    QDir(yol).removeRecursively();
    ASSERT_TRUE(yaz(yol, "{\\rtf1 gizli}"));
    // With write permission only, the file exists but cannot be opened for reading.
    QFile(yol).setPermissions(QFileDevice::WriteOwner);
    QTextDocument belge;
    const Sonuc s = yardimDosyasiniYukle(veri, &belge);
    EXPECT_FALSE(s.tamam);
    EXPECT_EQ(s.metin, QStringLiteral("Yardım dosyası okunamadı: %1 (erişim izni yok).").arg(gorunen));
}

TEST(GonderilenYardim, IsFoundBesideTheProgramInstalledOrInTheSourceTree)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir kok(dir.path());
    ASSERT_TRUE(
        kok.mkpath(QStringLiteral("kurulu/bin")) && kok.mkpath(QStringLiteral("kurulu/share/belgebas")));
    ASSERT_TRUE(
        kok.mkpath(QStringLiteral("kaynak/data")) && kok.mkpath(QStringLiteral("kaynak/build/test/src/app")));
    ASSERT_TRUE(kok.mkpath(QStringLiteral("yanyana")) && kok.mkpath(QStringLiteral("bos/bin")));
    for (const char *yol : { "kurulu/share/belgebas/help.rtf", "kaynak/data/help.rtf", "yanyana/help.rtf" })
        ASSERT_TRUE(yaz(kok.filePath(QString::fromUtf8(yol)), "{\\rtf1 x}"));

    EXPECT_EQ(gonderilenYardimDosyasi(kok.filePath(QStringLiteral("kurulu/bin"))),
        kok.filePath(QStringLiteral("kurulu/share/belgebas/help.rtf")));
    EXPECT_EQ(gonderilenYardimDosyasi(kok.filePath(QStringLiteral("kaynak/build/test/src/app"))),
        kok.filePath(QStringLiteral("kaynak/data/help.rtf")));
    EXPECT_EQ(gonderilenYardimDosyasi(kok.filePath(QStringLiteral("yanyana"))),
        kok.filePath(QStringLiteral("yanyana/help.rtf")));
    EXPECT_EQ(gonderilenYardimDosyasi(kok.filePath(QStringLiteral("bos/bin"))), QString());
}
