#pragma once

#include <QFileDevice>
#include <QString>

namespace belgebas {

// What the operating system reports, in Turkish: its own texts (strerror, QFile::errorString)
// are English or in the system's language and would stand inside Turkish sentences.

// What the failed call was doing: making or writing a file names the folder's permission
// rather than the file's.
enum class DosyaIslemi { Okuma, Yazma };

// The text of an errno value.
QString sistemHatasi(int hataNo, DosyaIslemi islem = DosyaIslemi::Okuma);

// The kind of a QFileDevice failure, for when the system gave no reason.
QString dosyaHatasi(QFileDevice::FileError hata);

// Why a QFile, QSaveFile or QTemporaryFile call failed: the system's reason behind its
// errorString() when there is one, else the kind of failure.
QString dosyaHatasi(const QFileDevice &dosya, DosyaIslemi islem = DosyaIslemi::Okuma);

// A text Qt took from the system (QTemporaryDir::errorString(), ...), in Turkish; yedek when
// the text is none of the system's.
QString sistemMetni(const QString &metin, const QString &yedek, DosyaIslemi islem = DosyaIslemi::Okuma);

} // namespace belgebas
