#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace belgebas {

// A Windows INI file held as its bytes (code page 1254). Sections and keys are found without
// regard to case; values come back trimmed, with one pair of surrounding quotes removed, as
// GetPrivateProfileString gives them. Setting a key rewrites only that key's line (or adds
// one); every other byte of the file stays as it was.
class IniMetni {
public:
    IniMetni() = default;
    explicit IniMetni(const QByteArray &bytes);

    // nullopt when the section or the key is missing.
    std::optional<QString> deger(const QString &bolum, const QString &anahtar) const;

    // What Ini_Islem "GET" gives for the key: at most 254 characters, the empty text when the
    // key is missing or its value begins with "Failed".
    QString getDegeri(const QString &bolum, const QString &anahtar) const;

    // Replaces the key's line, adds the key at the end of its section, or adds the section at
    // the end of the file. Refuses names and values that would break the file's lines.
    bool yaz(const QString &bolum, const QString &anahtar, const QString &deger, QString *hata = nullptr);

    QByteArray baytlar() const;

private:
    enum class Tur { Diger, Bolum, Anahtar };
    struct Satir {
        QByteArray ham; // without its line end
        QByteArray son; // "\r\n", "\n", "\r" or nothing on a last line
        Tur tur = Tur::Diger;
        QString ad;
        QString deger;
    };
    static Satir satirCoz(QByteArray ham, QByteArray son);
    qsizetype bolumBul(const QString &bolum) const;
    qsizetype anahtarBul(qsizetype bolumSatiri, const QString &anahtar) const;

    std::vector<Satir> satirlar_;
};

// The path as given when something exists there; otherwise the file in the same folder whose
// name matches without regard to case (an old installation may hold "YMESLEK.INI"), if any.
QString dosyaYolunuCoz(const QString &yol);

// Reads a whole settings file. A missing file reads as empty (exists false). Fails, with a
// message, only for something that is there but cannot be read: a folder, an unreadable or
// an absurdly large file.
bool ayarDosyasiOku(const QString &yol, QByteArray *bytes, bool *exists = nullptr, QString *hata = nullptr);

// Replaces the file in one step: a failed write leaves the old file as it was.
bool ayarDosyasiYaz(const QString &yol, const QByteArray &bytes, QString *hata = nullptr);

// One key of an INI file; nullopt when the file, section or key is missing or the file cannot
// be read (then hata says why).
std::optional<QString> iniOku(
    const QString &dosya, const QString &bolum, const QString &anahtar, QString *hata = nullptr);

// Sets one key of an INI file, creating the file or section as needed. False with a message
// when the file cannot be read or written; the file is then left as it was.
bool iniYaz(const QString &dosya, const QString &bolum, const QString &anahtar, const QString &deger,
    QString *hata = nullptr);

// The program's INI access. mode "WRITE" or "GET" in any letter case; results:
// "Mode Hatası", "Secname Hatası", "Keyname Hatası" for an empty argument; "ERROR KeyValue"
// for a write without a value (nothing is written); the empty text after a write or for any
// other mode; the value (see IniMetni::getDegeri) for a read.
// A file that cannot be read or written goes to Hata_Raporu (routine "Ini_Islem", continue
// flag given) unless hata is given, which then receives the message; a failed write returns
// the message.
QString Ini_Islem(const QString &mode, const QString &dosya, const QString &bolum, const QString &anahtar,
    const std::optional<QString> &deger = std::nullopt, QString *hata = nullptr);

} // namespace belgebas
