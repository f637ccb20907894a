#pragma once

#include "common/result.h"
#include "mail/keyring.h"

#include <QString>

#include <optional>

namespace belgebas {

// emailsmtp.ini in the data folder, section "E-Mail Properties".
inline constexpr char16_t kEpostaAyarDosyasi[] = u"emailsmtp.ini";
inline constexpr char16_t kEpostaAyarBolumu[] = u"E-Mail Properties";

// The connection security of the key "Guvenlik" ("auto", "tls", "starttls"); a file without
// the key, or with another value, is Otomatik.
enum class SmtpGuvenligi {
    Otomatik, // by port: 465 implicit TLS, any other STARTTLS
    Tls, // implicit TLS (smtps), 465 unless the server names a port
    Starttls, // STARTTLS required, 587 unless the server names a port
};

QString guvenlikAdi(SmtpGuvenligi g); // "auto", "tls", "starttls"
std::optional<SmtpGuvenligi> guvenlikCoz(const QString &ad);

struct EpostaAyarlari {
    QString sunucu; // "SMTP": host name, optionally with ":port"
    QString adSoyad; // "AdSoyad": the sender's display name
    QString adres; // "E-Mail": the sender's address
    QString kullaniciAdi; // "UserName": empty when the server needs no log-in
    SmtpGuvenligi guvenlik = SmtpGuvenligi::Otomatik; // "Guvenlik"
    // "SertifikaDenetimi": "0" only when the user chose to accept a server certificate that
    // does not verify; missing or anything else means verified.
    bool sertifikaDenetimi = true;
};

// The host and port of the "SMTP" value: "smtp.example.org", "smtp.example.org:587",
// "[2001:db8::1]:465". kapi is 0 when no port is given.
struct SmtpSunucusu {
    QString ad;
    int kapi = 0;
};
Sonuclu<SmtpSunucusu> sunucuyuCoz(const QString &metin);

QString epostaAyarYolu(const QString &programYolu);

// Reads the settings (values trimmed, as the INI reader gives them). A missing file gives empty
// settings; an unreadable one a failure with its message.
Sonuclu<EpostaAyarlari> epostaAyarlariniOku(const QString &programYolu);

// The checks of the settings window's "&TAMAM", in its order, on the trimmed texts; then the
// checks that keep a broken value out of the file (a server name or an address that cannot
// work). Each message is shown with the title kEpostaAyarBasligi and the information icon,
// and the focus goes to the box of alan.
inline constexpr char16_t kEpostaAyarBasligi[] = u"Tarvi";
enum class EpostaAyarAlani { Sunucu, AdSoyad, Adres, KullaniciAdi };
struct EpostaAyarEksigi {
    EpostaAyarAlani alan;
    QString mesaj;
};
std::optional<EpostaAyarEksigi> epostaAyarEksigi(const EpostaAyarlari &ayarlar);

// The keyring entry of the log-in: service kSmtpAnahtarlikServisi, account "user@host"
// (the host in lower case, without its port).
inline constexpr char16_t kSmtpAnahtarlikServisi[] = u"Belge Basımı e-posta (SMTP)";
QString smtpHesabi(const EpostaAyarlari &ayarlar);

// What became of the password when the settings were saved.
struct EpostaAyarKaydi {
    Sonuc sonuc; // the file
    bool sifreVerildi = false;
    AnahtarlikDurumu sifreDurumu = AnahtarlikDurumu::Tamam;
    QString sifreMesaji; // Turkish, when a password could not be kept in the keyring
};

// Writes "SMTP", "AdSoyad", "E-Mail", "UserName" followed by one blank, "UserPass" as one
// blank, "Guvenlik" and "SertifikaDenetimi", in one replacement of the file. The password,
// when given (not empty, and with a user name), goes into the keyring under the account of the
// new settings; otherwise the stored one stays, and moves with the account when the user name
// or the host changed. A plain-text "UserPass" of an old file is moved into the keyring
// first, and stays in the file only when no keyring can be reached (it is never lost).
EpostaAyarKaydi epostaAyarlariniKaydet(
    const QString &programYolu, const EpostaAyarlari &ayarlar, const std::optional<QString> &sifre);

// An old file holds the password in plain text under "UserPass": move it into the keyring and
// blank the key (one blank, as the file always had for an empty password). Nothing to do when
// the key is empty. When the keyring cannot be reached the file is left as it is and the
// result says why.
struct SifreTasimaSonucu {
    bool tasindi = false;
    Sonuc sonuc;
    AnahtarlikDurumu anahtarlik = AnahtarlikDurumu::Tamam;
};
SifreTasimaSonucu eskiSifreyiTasi(const QString &programYolu);

// The stored log-in password of these settings; removing it ("forget the password").
AnahtarlikSonucu smtpSifresiniOku(const EpostaAyarlari &ayarlar);
AnahtarlikSonucu smtpSifresiniSil(const EpostaAyarlari &ayarlar);

} // namespace belgebas
