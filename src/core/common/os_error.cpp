/*
 * Turns the operating system's error reports into short Turkish texts. sistemHatasi maps an errno
 * value to a fixed phrase, and dosyaHatasi(FileError) maps a QFileDevice failure kind to one.
 * sistemMetni and dosyaHatasi(device) take a text Qt has already produced: hataNumarasi works out
 * which errno that text came from, and the errno's phrase is used. When no errno matches, the
 * caller's fallback is used instead. The DosyaIslemi argument only changes the wording for
 * permission and not-found errors.
 */
#include "common/os_error.h"

#include <cerrno>

namespace belgebas {
namespace {

// The errno whose text Qt gave; 0 when there is none.
int hataNumarasi(const QString &metin)
{
#ifdef Q_OS_WIN
    // qt_error_string numbers Windows errors there, not errno values.
    Q_UNUSED(metin);
    // On Windows no errno is ever recognised, so sistemMetni always returns its fallback there.
    return 0;
#else
    // An empty text would match no errno anyway; returning here saves the 199 lookups.
    if (metin.isEmpty())
        return 0;
    // Each errno from 1 to 199 is tried in turn, and the first whose text matches wins; numbers Qt
    // has no text for are skipped.
    for (int n = 1; n < 200; ++n) {
        const QString sistem = qt_error_string(n);
        if (sistem.isEmpty())
            continue;
        // Qt sometimes puts what it was doing in front: "Cannot open x: Permission denied".
        if (metin == sistem || metin.endsWith(QStringLiteral(": ") + sistem))
            return n;
    }
    // Nothing matched, so the text did not come from the system's errno table and the caller's
    // fallback applies.
    return 0;
#endif
}

} // namespace

QString sistemHatasi(int hataNo, DosyaIslemi islem)
{
    // Only EACCES/EPERM and ENOENT read differently for writes: a new file fails on the folder, so
    // the folder is named.
    const bool yazma = islem == DosyaIslemi::Yazma;
    switch (hataNo) {
    case EACCES:
    case EPERM:
        return yazma ? QStringLiteral("klasöre ya da dosyaya yazma izni yok")
                     : QStringLiteral("erişim izni yok");
    case ENOENT:
        // For a write, the file itself is usually what is being created, so only a missing folder
        // can cause ENOENT.
        return yazma ? QStringLiteral("klasör bulunamadı") : QStringLiteral("dosya ya da klasör bulunamadı");
    case ENOTDIR:
        return QStringLiteral("yoldaki bir ad klasör değil");
    case EISDIR:
        return QStringLiteral("bu bir klasör");
    case EEXIST:
        return QStringLiteral("bu adla bir dosya zaten var");
    case ENOTEMPTY:
        return QStringLiteral("klasör boş değil");
    case EROFS:
        return QStringLiteral("disk yalnızca okunabilir");
    case ENOSPC:
        return QStringLiteral("diskte yer kalmadı");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("disk kotası doldu");
#endif
    case EFBIG:
        return QStringLiteral("dosya izin verilen boyutu aşıyor");
    case ENAMETOOLONG:
        return QStringLiteral("dosya adı çok uzun");
#ifdef ELOOP
    case ELOOP:
        return QStringLiteral("bağlantılar bir döngü oluşturuyor");
#endif
    case EMFILE:
    case ENFILE:
        return QStringLiteral("açık dosya sayısı sınırda");
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return QStringLiteral("dosya kullanımda");
    case EXDEV:
        return QStringLiteral("dosya başka bir diske taşınamaz");
    case EIO:
        return QStringLiteral("disk okunurken ya da yazılırken hata oluştu");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("aygıt bulunamadı");
    case ENOMEM:
        return QStringLiteral("bellek yetersiz");
    case EINVAL:
        return QStringLiteral("geçersiz ad ya da işlem");
    case EINTR:
        return QStringLiteral("işlem kesildi");
    default:
        // Any errno not listed still gives a Turkish sentence, with the raw number appended for
        // lookup.
        return QStringLiteral("işletim sistemi hatası %1").arg(hataNo);
    }
}

// Used as the fallback when the system gave no reason; NoError gives the empty text.
QString dosyaHatasi(QFileDevice::FileError hata)
{
    switch (hata) {
    case QFileDevice::NoError:
        return QString();
    case QFileDevice::ReadError:
        return QStringLiteral("okuma hatası");
    case QFileDevice::WriteError:
        return QStringLiteral("yazma hatası (disk dolu ya da yazmaya kapalı olabilir)");
    case QFileDevice::FatalError:
        return QStringLiteral("onarılamaz dosya hatası");
    case QFileDevice::ResourceError:
        return QStringLiteral("disk ya da bellek yetersiz");
    case QFileDevice::OpenError:
        return QStringLiteral("dosya açılamadı");
    case QFileDevice::AbortError:
        return QStringLiteral("işlem yarıda kesildi");
    case QFileDevice::TimeOutError:
        return QStringLiteral("zaman aşımı");
    case QFileDevice::RemoveError:
        return QStringLiteral("dosya silinemedi");
    case QFileDevice::RenameError:
        return QStringLiteral("dosya yerine konamadı");
    case QFileDevice::PositionError:
        return QStringLiteral("dosyada konumlanılamadı");
    case QFileDevice::ResizeError:
        return QStringLiteral("dosyanın boyu değiştirilemedi");
    case QFileDevice::PermissionsError:
        return QStringLiteral("erişim izni yok");
    case QFileDevice::CopyError:
        return QStringLiteral("dosya kopyalanamadı");
    // UnspecifiedError, and any value outside the listed ones, falls out of the switch to the
    // generic text.
    case QFileDevice::UnspecifiedError:
        break;
    }
    return QStringLiteral("dosya hatası");
}

QString dosyaHatasi(const QFileDevice &dosya, DosyaIslemi islem)
{
    // A device that reports NoError is treated as UnspecifiedError, so the fallback is never the
    // empty text.
    const QFileDevice::FileError hata = dosya.error();
    return sistemMetni(dosya.errorString(),
        dosyaHatasi(hata == QFileDevice::NoError ? QFileDevice::UnspecifiedError : hata), islem);
}

QString sistemMetni(const QString &metin, const QString &yedek, DosyaIslemi islem)
{
    // A nonzero n means the text is the system's, possibly with Qt's prefix, for example "Cannot
    // open x: Permission denied" gives EACCES.
    const int n = hataNumarasi(metin);
    return n ? sistemHatasi(n, islem) : yedek;
}

} // namespace belgebas
