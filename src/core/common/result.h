#pragma once

#include <QString>

#include <utility>

namespace belgebas {

// How a window shows a failure: in a message box, not at all (some list fills fail silently),
// or as the general error report ("Genel HATA").
enum class Gosterim { Mesaj, Sessiz, HataRaporu };

// The icon of a message box.
enum class Simge { Bilgi, Uyari, Hata, Soru };

// The outcome of a call a window or the CLI makes. A failure carries its number (0 when it has
// none), its Turkish text, and how the window is to show it; the CLI prints the text whatever
// the window would do.
struct Sonuc {
    bool tamam = true;
    long numara = 0;
    QString metin;
    Gosterim gosterim = Gosterim::Mesaj;
    QString baslik; // the message box's title, where one is given
    Simge simge = Simge::Uyari;

    static Sonuc basarili() { return {}; }
    static Sonuc hata(QString metin, long numara = 0, QString baslik = {}, Simge simge = Simge::Uyari)
    {
        return {false, numara, std::move(metin), Gosterim::Mesaj, std::move(baslik), simge};
    }
    static Sonuc sessiz(QString metin, long numara = 0)
    {
        return {false, numara, std::move(metin), Gosterim::Sessiz, {}, Simge::Uyari};
    }
    static Sonuc hataRaporu(QString metin, long numara)
    {
        return {false, numara, std::move(metin), Gosterim::HataRaporu, {}, Simge::Hata};
    }

    explicit operator bool() const { return tamam; }
};

// A value with the outcome of the call that made it.
template <typename T>
struct Sonuclu {
    T deger{};
    Sonuc sonuc;

    explicit operator bool() const { return sonuc.tamam; }
};

} // namespace belgebas
