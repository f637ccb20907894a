#pragma once

#include "common/result.h"
#include "mail/mail_settings.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

namespace belgebas {

// The mail window's closing lines and message boxes.
inline constexpr char16_t kMailGonderilemedi[] = u"MAİL GÖNDERİLEMEDİ.";
inline constexpr char16_t kBilgileriGonderildi[] = u"BİLGİLERİNİZ GÖNDERİLMİŞTİR.";
// " MAİL GÖNDERİLEMEDİ. ", two line breaks, the explanation.
QString gonderilemediMesaji(const QString &aciklama);
// " BİLGİLERİNİZ GÖNDERİLMİŞTİR. " and one line break.
QString gonderildiMesaji();

// Larger attachments are refused before connecting; most servers refuse them anyway.
inline constexpr qint64 kEnBuyukEk = 25LL * 1024 * 1024;

struct Ileti {
    QString kime; // one or more addresses separated by ";"
    QString konu;
    QString metin;
    QString ekDosya; // path of the file to attach, or empty
};

struct GonderimSecenekleri {
    // The password typed by the user (or read from stdin); without it the keyring's is used.
    std::optional<QString> sifre;
    // Certificates to trust instead of the system's (a school's own authority, the tests).
    QString caDosyasi;
    std::chrono::seconds baglantiSuresi { 15 }; // to reach the server
    std::chrono::seconds yanitSuresi { 30 }; // for each answer of the server, and for a stalled upload
    std::chrono::seconds toplamSure { 30 * 60 }; // for the whole message, a large attachment included
    qint64 enBuyukEk = kEnBuyukEk;
    const std::atomic_bool *durdur = nullptr; // set from another thread to stop
};

enum class GonderimDurumu {
    Gonderildi,
    AyarEksik, // server, name or address missing: the window opens the settings and tries again
    SifreGerekli, // a log-in is set but no password is at hand: the window asks for it
    Reddedildi, // refused before connecting (a header break, a missing attachment, ...)
    Basarisiz, // the connection or the server failed
    Durduruldu,
};

struct GonderimSonucu {
    GonderimDurumu durum = GonderimDurumu::Gonderildi;
    QString aciklama; // Turkish; on a failure the server's own words follow
    QString sunucuYaniti; // the last answer of the server
    long smtpKodu = 0;
    QString curlHatasi;

    bool tamam() const { return durum == GonderimDurumu::Gonderildi; }
};

// Status lines while sending, for the window's status list (called on the sending thread).
using DurumBildirimi = std::function<void(const QString &)>;

// How the connection is made for the settings: URL scheme, port, and TLS.
enum class TlsKullanimi {
    Ortuk, // smtps: TLS from the first byte
    Zorunlu, // STARTTLS, or no sending at all
    Istege, // STARTTLS when offered; only without a log-in
};
struct BaglantiPlani {
    QString sunucu; // host as it goes into the URL (IPv6 in brackets)
    int kapi = 0;
    TlsKullanimi tls = TlsKullanimi::Zorunlu;
    bool oturumAc = false;
    QString url() const;
    QString tanim() const; // "smtp.example.org:587, STARTTLS" for the status lines
};
Sonuclu<BaglantiPlani> baglantiPlani(const EpostaAyarlari &ayarlar);

// Sends one message with everything given; the password is used when the settings have a user
// name. Blocks until the server has answered; runs on any thread.
GonderimSonucu epostaGonder(const EpostaAyarlari &ayarlar, const QString &sifre, const Ileti &ileti,
    const GonderimSecenekleri &secenekler = {}, const DurumBildirimi &durum = {});

// The window's SendEMail: settings from emailsmtp.ini (an old plain-text password moved into
// the keyring first), the password from the options or the keyring, then epostaGonder.
GonderimSonucu SendEMail(const QString &programYolu, const Ileti &ileti,
    const GonderimSecenekleri &secenekler = {}, const DurumBildirimi &durum = {});

} // namespace belgebas
