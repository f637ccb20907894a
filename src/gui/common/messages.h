#pragma once

#include "common/error_report.h"
#include "common/result.h"

#include <QList>
#include <QString>

class QMessageBox;
class QThread;
class QWidget;

namespace belgebas::gui {

// Every message box of the program goes through MesajKutusu, so that tests can put a
// recorder in place of the real boxes and answer them.

enum class Dugmeler { Tamam, TamamIptal, EvetHayir, EvetHayirIptal };
enum class Yanit { Tamam, Iptal, Evet, Hayir };

struct Mesaj {
    QString metin;
    QString baslik; // empty: the program's name
    Simge simge = Simge::Bilgi;
    Dugmeler dugmeler = Dugmeler::Tamam;
};

class MesajKutusu {
public:
    virtual ~MesajKutusu() = default;
    // Shows the message modally over sahip (nullptr: no owner) and returns the answer.
    virtual Yanit goster(QWidget *sahip, const Mesaj &mesaj) = 0;
    // Ends the program (the error report's Cancel); the caller returns to the event loop.
    virtual void programiBitir(int cikisKodu) = 0;
    // A non-fatal finding of the core (a missing font, an overflowing box).
    virtual void uyari(const QString &metin) = 0;
};

// The one in use: the real message boxes unless another was installed.
MesajKutusu &mesajKutusu();
// Installs a message box for the process; returns the previous one. nullptr restores the real
// boxes. Call from the user-interface thread.
MesajKutusu *mesajKutusuKur(MesajKutusu *kutu);

// The real QMessageBox for a message, not yet shown: title, icon, text, Turkish buttons.
QMessageBox *mesajKutusuOlustur(QWidget *sahip, const Mesaj &mesaj);

// The title a message without its own title shows.
QString programAdi();

// A message box with the text, title, icon and buttons given.
Yanit mesajGoster(QWidget *sahip, const QString &metin, const QString &baslik = QString(),
    Simge simge = Simge::Bilgi, Dugmeler dugmeler = Dugmeler::Tamam);

// The general error report "Genel HATA" (error icon, OK and Cancel). Cancel ends the program,
// and so does OK when the report carries no continue flag. True when the caller may go on.
bool hataRaporuGoster(QWidget *sahip, const HataRaporu &rapor);

// Shows a failed Sonuc as it asks (a message box, nothing, or the error report); a success
// shows nothing. Returns sonuc.tamam. The error report shows sonuc.baslik as the routine name
// and lets the caller go on after OK.
bool sonucGoster(QWidget *sahip, const Sonuc &sonuc);
// A window whose files did not open shows why and stays disabled; true when they opened.
bool acilisGoster(QWidget *pencere, const Sonuc &acilis);

// Records what would have been shown and answers as told: for tests and for rendering windows
// without anyone to answer. Installed for its lifetime.
class KaydedenMesajKutusu final : public MesajKutusu {
public:
    KaydedenMesajKutusu();
    ~KaydedenMesajKutusu() override;
    KaydedenMesajKutusu(const KaydedenMesajKutusu &) = delete;
    KaydedenMesajKutusu &operator=(const KaydedenMesajKutusu &) = delete;

    // The answers to give, in order; when they run out, the first button of the box is the
    // answer (Tamam, or Evet).
    void yanitla(Yanit yanit) { yanitlar.append(yanit); }

    Yanit goster(QWidget *sahip, const Mesaj &mesaj) override;
    void programiBitir(int cikisKodu) override;
    void uyari(const QString &metin) override;

    QList<Mesaj> gosterilenler;
    QList<QString> sahipler; // objectName of each message's owner
    QList<QThread *> iplikler; // the thread that showed each message
    QList<Yanit> yanitlar;
    QList<QString> uyarilar;
    int bitisKodu = -1; // -1 while the program was not ended

private:
    MesajKutusu *onceki_;
};

// The error reporter of the windowed program: the core's Hata_Raporu and Uyari_Bildir come here,
// from any thread, and are shown on the user-interface thread through mesajKutusu(); a worker
// waits for the answer. The user-interface thread must not wait for that worker meanwhile.
class PencereRaporlayici final : public Raporlayici {
public:
    bool hataRaporu(const HataRaporu &rapor) override;
    void uyari(const QString &metin) override;
};

// Installs the reporter for the process while it lives.
class PencereRaporlayiciKurulumu {
public:
    PencereRaporlayiciKurulumu();
    ~PencereRaporlayiciKurulumu();
    PencereRaporlayiciKurulumu(const PencereRaporlayiciKurulumu &) = delete;
    PencereRaporlayiciKurulumu &operator=(const PencereRaporlayiciKurulumu &) = delete;

private:
    PencereRaporlayici raporlayici_;
    Raporlayici *onceki_;
};

} // namespace belgebas::gui
