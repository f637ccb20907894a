#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace belgebas::gui {

// What the print dialog gave: the printer, or a PDF file that the printer's file output writes,
// the copies and the pages (from 1; 0 is the first or the last).
struct YaziciSecimi {
    QString yaziciAdi; // empty: the default printer
    QString dosya; // not empty: print into this PDF file
    int kopya = 1;
    int ilkSayfa = 0;
    int sonSayfa = 0;
};

// The system dialogs and the desktop as the preview uses them. Tests put their own in place, as
// KaydedenMesajKutusu does for the message boxes.
class OnizlemeDiyaloglari {
public:
    virtual ~OnizlemeDiyaloglari() = default;
    // The system's print dialog over sahip; nullopt when it was cancelled.
    virtual std::optional<YaziciSecimi> yaziciSec(QWidget *sahip, int sayfaSayisi, int gecerliSayfa) = 0;
    // The save dialog "Rapor Kayıt" with the default file and one filter ("Word (*.docx)|*.docx");
    // the chosen file, or empty when it was cancelled.
    virtual QString kayitYeri(QWidget *sahip, const QString &varsayilanYol, const QString &filtre) = 0;
    // Opens the file with the desktop's default program; nothing happens when there is none.
    virtual void dosyaAc(const QString &yol) = 0;
};

// The one in use: the real dialogs unless another was installed.
OnizlemeDiyaloglari &onizlemeDiyaloglari();
// Installs dialogs for the process and returns the previous ones; nullptr restores the real ones.
OnizlemeDiyaloglari *onizlemeDiyaloglariKur(OnizlemeDiyaloglari *diyaloglar);

} // namespace belgebas::gui
