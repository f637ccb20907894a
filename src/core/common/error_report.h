#pragma once

#include <QString>

namespace belgebas {

// The general error report. The windows show it as the "Genel HATA" message box, the CLI
// prints it to stderr, tests collect it. Whether the program ends stays with the caller.
struct HataRaporu {
    long numara = 0;
    QString aciklama;
    QString rutin;
    bool devam = false; // the caller passed the continue flag
};

// Reports may come from a worker thread: an implementation that shows windows must hand the
// call over to the user-interface thread itself (and wait for the answer of hataRaporu).
class Raporlayici {
public:
    virtual ~Raporlayici() = default;
    // True when the user chose to go on (OK), false to end the program (Cancel).
    virtual bool hataRaporu(const HataRaporu &rapor) = 0;
    // Non-fatal findings: a missing font, a field that overflows its box, ...
    virtual void uyari(const QString &metin) = 0;
};

// The message text of the error report, lines ended by CR LF.
QString hataRaporuMetni(const HataRaporu &rapor, const QString &programAdi = QStringLiteral("belgebas"));

// Reports through the installed reporter (stderr when none is installed). Returns true when
// the caller may go on: always when the continue flag is given and the user pressed OK.
bool Hata_Raporu(long numara, const QString &aciklama, const QString &rutin, bool devam = false);
void Uyari_Bildir(const QString &metin);

// Installs a reporter for the process (safe from any thread); returns the previous one.
// nullptr restores stderr.
Raporlayici *raporlayiciKur(Raporlayici *raporlayici);

} // namespace belgebas
