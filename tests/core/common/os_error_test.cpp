/*
 * Tests for the error-text helpers. sistemHatasi maps an errno value to a fixed Turkish phrase,
 * with a separate phrase for some numbers when the operation is DosyaIslemi::Yazma. dosyaHatasi
 * gives the reason for a failed QFileDevice open, or the phrase for a QFileDevice error code.
 * sistemMetni replaces a text with its Turkish phrase only when the text holds the system's own
 * wording for an error; otherwise it returns the fallback. sistemMetniIcerir checks that no
 * untranslated system wording is left in a result.
 */
#include "common/os_error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

using namespace belgebas;

namespace {

// True when the text holds what the system itself says for some error number.
bool sistemMetniIcerir(const QString &metin)
{
    // Scans errno values 1 to 199. System texts of six characters or fewer are skipped, so a very
    // short string cannot match by chance inside a longer Turkish sentence.
    for (int n = 1; n < 200; ++n) {
        const QString sistem = qt_error_string(n);
        if (sistem.size() > 6 && metin.contains(sistem))
            return true;
    }
    return false;
}

} // namespace

TEST(OsError, ErrorNumbersReadInTurkish)
{
    // Each row gives a reading phrase and a writing phrase. Only ENOENT, EACCES and EPERM differ
    // between the two; the rest read the same whichever operation failed.
    struct Case {
        int numara;
        const char *okuma;
        const char *yazma;
    } cases[] = {
        { ENOENT, "dosya ya da klasör bulunamadı", "klasör bulunamadı" },
        { EACCES, "erişim izni yok", "klasöre ya da dosyaya yazma izni yok" },
        { EPERM, "erişim izni yok", "klasöre ya da dosyaya yazma izni yok" },
        { ENOSPC, "diskte yer kalmadı", "diskte yer kalmadı" },
        { EISDIR, "bu bir klasör", "bu bir klasör" },
        { ENOTDIR, "yoldaki bir ad klasör değil", "yoldaki bir ad klasör değil" },
        { EROFS, "disk yalnızca okunabilir", "disk yalnızca okunabilir" },
        { EFBIG, "dosya izin verilen boyutu aşıyor", "dosya izin verilen boyutu aşıyor" },
    };
    for (const Case &c : cases) {
        // The one-argument call is checked against the reading phrase, so leaving out the
        // operation behaves as reading.
        EXPECT_EQ(sistemHatasi(c.numara), QString::fromUtf8(c.okuma)) << c.numara;
        EXPECT_EQ(sistemHatasi(c.numara, DosyaIslemi::Yazma), QString::fromUtf8(c.yazma)) << c.numara;
    }
    // A number without a text of its own still reads as Turkish, with the number.
    EXPECT_EQ(sistemHatasi(4242), QStringLiteral("işletim sistemi hatası 4242"));
}

TEST(OsError, FailedFileCallsGiveTheSystemsReasonInTurkish)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    QFile yok(dir.filePath(QStringLiteral("yok.txt")));
    ASSERT_FALSE(yok.open(QIODevice::ReadOnly));
    EXPECT_EQ(dosyaHatasi(yok), QStringLiteral("dosya ya da klasör bulunamadı"));

    // Writing into a folder that is not there names the folder.
    QSaveFile kayit(dir.filePath(QStringLiteral("eksik/klasor/dosya.txt")));
    // The open fails because the two parent folders do not exist. The exact reason differs by
    // platform, so the test only requires a non-empty text with no system wording left in it.
    ASSERT_FALSE(kayit.open(QIODevice::WriteOnly));
    const QString metin = dosyaHatasi(kayit, DosyaIslemi::Yazma);
    EXPECT_FALSE(metin.isEmpty());
    EXPECT_FALSE(sistemMetniIcerir(metin)) << metin.toStdString();

    // A file under a file: the path itself is wrong.
    QFile dosya(dir.filePath(QStringLiteral("dosya")));
    // A regular file named dosya is created and closed first, so that it can then be used as a
    // path component.
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.close();
    QFile altinda(dir.filePath(QStringLiteral("dosya/alt.txt")));
    ASSERT_FALSE(altinda.open(QIODevice::WriteOnly));
    // The open was for writing but is checked without DosyaIslemi::Yazma; ENOTDIR reads the same
    // both ways, so either call gives this phrase.
    EXPECT_EQ(dosyaHatasi(altinda), QStringLiteral("yoldaki bir ad klasör değil"));
}

TEST(OsError, OnlyTheSystemsOwnTextsAreTranslated)
{
    EXPECT_EQ(
        sistemMetni(qt_error_string(EACCES), QStringLiteral("yedek")), QStringLiteral("erişim izni yok"));
    // The prefix still matches, since sistemMetni looks for the system wording inside the text
    // rather than comparing the whole text.
    EXPECT_EQ(
        sistemMetni(QStringLiteral("Cannot create x: ") + qt_error_string(ENOSPC), QStringLiteral("yedek")),
        QStringLiteral("diskte yer kalmadı"));
    // This text is not matched as system wording, so the fallback comes back unchanged.
    EXPECT_EQ(sistemMetni(QStringLiteral("Filename refers to a directory"), QStringLiteral("yedek")),
        QStringLiteral("yedek"));
    // An empty text also gives the fallback.
    EXPECT_EQ(sistemMetni(QString(), QStringLiteral("yedek")), QStringLiteral("yedek"));
    // The error-code overload has its own phrase for WriteError that does not depend on errno.
    EXPECT_EQ(dosyaHatasi(QFileDevice::WriteError),
        QStringLiteral("yazma hatası (disk dolu ya da yazmaya kapalı olabilir)"));
}
