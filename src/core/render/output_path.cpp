/*
 * Checks, before anything is written, that a path can take an output file or an output folder,
 * filling *hata (when given) with a Turkish message that names the path. Both public checks reject
 * a blank name first and end in klasorYazilabilir, which requires the folder to exist, be a folder
 * and be writable, in that order.
 */
#include "render/output_path.h"

#include <QDir>
#include <QFileInfo>

namespace belgebas {
namespace {

// The first failing test sets the message, so a missing folder is never reported as unwritable;
// the name is shown absolute, with the platform's separators.
bool klasorYazilabilir(const QFileInfo &klasor, QString *hata)
{
    const QString ad = QDir::toNativeSeparators(klasor.absoluteFilePath());
    if (!klasor.exists()) {
        if (hata)
            *hata = QStringLiteral("Çıktı klasörü bulunamadı: %1").arg(ad);
        return false;
    }
    if (!klasor.isDir()) {
        if (hata)
            *hata = QStringLiteral("Çıktı yolu bir klasör değil; üzerine yazılmaz: %1").arg(ad);
        return false;
    }
    if (!klasor.isWritable()) {
        if (hata)
            *hata = QStringLiteral("Çıktı klasörüne yazılamıyor: %1").arg(ad);
        return false;
    }
    return true;
}

} // namespace

bool ciktiYoluUygun(const QString &yol, QString *hata)
{
    // A name of only blanks, such as "  ", counts as no name.
    if (yol.trimmed().isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Çıktı dosyasının adı verilmedi.");
        return false;
    }
    const QFileInfo dosya(yol);
    if (dosya.exists() && dosya.isDir()) {
        if (hata)
            *hata = QStringLiteral("Çıktı dosyasının yerinde bir klasör var: %1")
                        .arg(QDir::toNativeSeparators(dosya.absoluteFilePath()));
        return false;
    }
    // A device or a named pipe would be replaced by an ordinary file (or written into).
    if (dosya.exists() && !dosya.isFile()) {
        if (hata)
            *hata = QStringLiteral(
                "Çıktı dosyasının yerinde olağan bir dosya değil, bir aygıt ya da adlandırılmış "
                "boru var; üzerine yazılmaz: %1")
                        .arg(QDir::toNativeSeparators(dosya.absoluteFilePath()));
        return false;
    }
    // The file need not exist yet; what counts is its folder.
    return klasorYazilabilir(QFileInfo(dosya.absolutePath()), hata);
}

bool ciktiKlasoruUygun(const QString &yol, QString *hata)
{
    if (yol.trimmed().isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Çıktı klasörünün adı verilmedi.");
        return false;
    }
    const QFileInfo klasor(yol);
    if (klasor.exists())
        return klasorYazilabilir(klasor, hata);
    // A folder yet to be made needs an existing, writable parent: for a/b/c with neither a nor b
    // there, the check fails because a/b is not found.
    return klasorYazilabilir(QFileInfo(klasor.absolutePath()), hata);
}

} // namespace belgebas
