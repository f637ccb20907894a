/*
 * Helpers for writing an output beside its target and then swapping it in. cPath turns a Qt path
 * into the bytes C libraries take, reserveTempBeside creates an empty hidden file in the target's
 * own folder and leaves it on disk, and replaceFile moves a finished file over the target. Callers
 * reserve a path, write to it, then replace, so the move never crosses folders. Error texts are
 * Turkish and go only to a non-null error pointer.
 */
#include "render/file_replace.h"

#include "common/os_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#endif

namespace belgebas {

QByteArray cPath(const QString &path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path).toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

bool reserveTempBeside(const QString &target, const QString &suffix, QString *tempPath, QString *error)
{
    const QFileInfo info(target);
    // QTemporaryFile swaps XXXXXX for unique characters, and the suffix is kept so the file keeps
    // its type. For example, target /out/belge.docx with suffix ".docx" gives /out/.belgebas-<six
    // characters>.docx.
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.belgebas-XXXXXX") + suffix);
    // Without this the file would be deleted when temp is destroyed at return, and the reserved
    // path would name nothing.
    temp.setAutoRemove(false);
    if (!temp.open()) {
        if (error)
            *error = QStringLiteral("Çıktı klasöründe geçici dosya oluşturulamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(info.absolutePath()),
                             dosyaHatasi(temp, DosyaIslemi::Yazma));
        return false;
    }
    *tempPath = temp.fileName();
    // Closing frees the handle so the caller, possibly a C library, can open the path itself.
    // tempPath must not be null.
    temp.close();
    return true;
}

bool replaceFile(const QString &from, const QString &to, QString *error)
{
    // A device or a pipe at the target would be swapped for an ordinary file.
    const QFileInfo hedef(to);
    // A target that does not exist passes, and the move simply creates it.
    if (hedef.exists() && !hedef.isFile()) {
        if (error)
            *error = QStringLiteral("Dosya yerine konamadı: %1 (yerinde olağan bir dosya değil, %2 var)")
                         .arg(QDir::toNativeSeparators(to),
                             hedef.isDir() ? QStringLiteral("bir klasör")
                                           : QStringLiteral("bir aygıt ya da boru"));
        return false;
    }
#ifdef Q_OS_WIN
    // REPLACE_EXISTING lets the move overwrite the target, and WRITE_THROUGH returns only after
    // the move is flushed.
    const bool ok = MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    const QString detail = ok ? QString() : QStringLiteral("hata kodu %1").arg(GetLastError());
#else
    // std::rename replaces an existing target in one step. errno is read on the next line, before
    // any other call can change it.
    const bool ok = std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    const QString detail = ok ? QString() : sistemHatasi(errno, DosyaIslemi::Yazma);
#endif
    if (!ok && error)
        *error = QStringLiteral("Dosya yerine konamadı: %1 (%2)").arg(QDir::toNativeSeparators(to), detail);
    return ok;
}

} // namespace belgebas
