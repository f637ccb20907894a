#pragma once

#include "common/result.h"

#include <QList>
#include <QString>

namespace belgebas {

// The main window AnaForm without its widgets: which entry is current, whether the key
// picture shows, and what the mouse and the keys do to them. The window draws this state
// (highlight bar, red caption, key picture, focus box) after every event.
class AnaMenu {
public:
    static constexpr int kGirisSayisi = 5;

    enum class Tus { Enter, Yukari, Asagi, Diger };

    int gecerli() const { return gecerli_; }
    bool anahtarGorunur() const { return anahtar_; }

    // Click on entry i: hides the key picture; i becomes current.
    void tikla(int i);
    // Double-click on entry i (its click has run first): shows the key picture; returns the
    // entry whose window opens now, or -1.
    int ciftTikla(int i);
    // A key on the focus box of entry i; returns the entry whose window opens now, or -1.
    // Enter opens the entry, or only hides the key picture when it shows; while it shows,
    // every other key is ignored. Down and Up move to the next and previous entry, wrapping
    // around at both ends.
    int tus(int i, Tus t);

    static bool gecerliGiris(int i) { return i >= 0 && i < kGirisSayisi; }

private:
    int gecerli_ = 0;
    bool anahtar_ = false;
};

// Captions and tool tip of the five entries, top to bottom.
QString girisBasligi(int i);
QString girisIpucu();

// The program's version as major.minor.revision, and the main window's caption built from it.
QString programSurumu();
QString anaFormBasligi();

// What start-up finds in the data folder (Program_Yolu) and makes of it.
struct Baslangic {
    QString veriKlasoru;
    // False: nothing usable was found; hata says what happened and what to do, and the
    // program ends.
    bool kullanilabilir = false;
    Sonuc hata;
    bool veritabaniOlusturuldu = false;
    bool eskiVeritabaniAktarildi = false;
    // Shown over the main window, in this order.
    QList<Sonuc> uyarilar;
};

// The start-up steps: the data folder must exist (it is created when missing) and be
// writable; the layout database DIPLOMA2.sqlite is created when missing (an old DIPLOMA2.MDB
// in the folder is carried over instead), an existing one is only checked, read only, and
// never changed or replaced here; sat.ini is checked for a form type number.
Baslangic baslangicHazirla(const QString &veriKlasoru);

} // namespace belgebas
