#pragma once

#include <QString>

#include <chrono>

namespace belgebas {

// The system keyring (Secret Service on Linux, Credential Manager on Windows, Keychain on
// macOS), reached through QtKeychain. Nothing is ever kept in a plain-text file instead.

enum class AnahtarlikDurumu {
    Tamam,
    KayitYok, // the keyring answered: there is no such entry
    Ulasilamadi, // no keyring, a locked one, access refused, or no answer in time
};

struct AnahtarlikSonucu {
    AnahtarlikDurumu durum = AnahtarlikDurumu::Tamam;
    QString sifre; // what was read
    QString mesaj; // Turkish, when durum is not Tamam

    bool tamam() const { return durum == AnahtarlikDurumu::Tamam; }
};

// How long a call waits for the keyring; an unlock prompt of the desktop counts in it.
inline constexpr std::chrono::milliseconds kAnahtarlikSuresi { std::chrono::seconds(120) };

// The calls block until the keyring answers. They may be made from any thread: the keyring's
// jobs run on a thread of their own, so a worker or the CLI's main thread need no event loop.
// The windows still call them off the user-interface thread, since an answer may take a while.
AnahtarlikSonucu anahtarliktanOku(
    const QString &servis, const QString &hesap, std::chrono::milliseconds sure = kAnahtarlikSuresi);
AnahtarlikSonucu anahtarligaYaz(const QString &servis, const QString &hesap, const QString &sifre,
    std::chrono::milliseconds sure = kAnahtarlikSuresi);
// Removing an entry that is not there is no failure.
AnahtarlikSonucu anahtarliktanSil(
    const QString &servis, const QString &hesap, std::chrono::milliseconds sure = kAnahtarlikSuresi);

} // namespace belgebas
