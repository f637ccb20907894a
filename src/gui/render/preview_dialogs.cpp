/*
 * Implements the preview's dialog interface with the system's print and save dialogs and the
 * desktop, and keeps a process-wide pointer to the implementation in use. onizlemeDiyaloglari()
 * returns whatever onizlemeDiyaloglariKur() last installed: the real dialogs at start, and again
 * after nullptr is installed.
 */
#include "gui/render/preview_dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace belgebas::gui {
namespace {

class GercekDiyaloglar final : public OnizlemeDiyaloglari {
public:
    std::optional<YaziciSecimi> yaziciSec(QWidget *sahip, int sayfaSayisi, int gecerliSayfa) override
    {
        QPrinter yazici(QPrinter::HighResolution);
        yazici.setDocName(QStringLiteral("Belge Basımı"));
        QPrintDialog dialog(&yazici, sahip);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        // The range is at least 1 to 1, so the dialog opens even before any page exists.
        dialog.setMinMax(1, std::max(1, sayfaSayisi));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        YaziciSecimi secim;
        // Printing to a file gives its path and no printer name; otherwise the chosen printer's
        // name is kept.
        if (yazici.outputFormat() == QPrinter::PdfFormat)
            secim.dosya = yazici.outputFileName();
        else
            secim.yaziciAdi = yazici.printerName();
        secim.kopya = std::max(1, yazici.copyCount());
        // Page numbers count from 1. The current page is counted from 0, so 1 is added to it. Any
        // other choice leaves both at 0, which means all pages.
        switch (yazici.printRange()) {
        case QPrinter::PageRange:
            secim.ilkSayfa = yazici.fromPage();
            secim.sonSayfa = yazici.toPage();
            break;
        case QPrinter::CurrentPage:
            secim.ilkSayfa = secim.sonSayfa = gecerliSayfa + 1;
            break;
        default:
            break;
        }
        return secim;
    }

    QString kayitYeri(QWidget *sahip, const QString &varsayilanYol, const QString &filtre) override
    {
        // "Word (*.docx)|*.docx": the description and the pattern, in pairs.
        const QStringList parcalar = filtre.split(u'|');
        QStringList suzgecler;
        // Example: "Word (*.docx)|*.docx" splits into two parts, and only the even ones, here
        // "Word (*.docx)", become the dialog's filters.
        for (qsizetype i = 0; i < parcalar.size(); i += 2)
            suzgecler << parcalar[i];
        QFileDialog dialog(sahip, QStringLiteral("Rapor Kayıt"), varsayilanYol);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(suzgecler);
        // The suffix comes from the default file, so a name typed without one gets it.
        dialog.setDefaultSuffix(QFileInfo(varsayilanYol).suffix());
        dialog.selectFile(varsayilanYol);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    }

    void dosyaAc(const QString &yol) override { QDesktopServices::openUrl(QUrl::fromLocalFile(yol)); }
};

GercekDiyaloglar gercekDiyaloglar;
OnizlemeDiyaloglari *kurulu = &gercekDiyaloglar;

} // namespace

OnizlemeDiyaloglari &onizlemeDiyaloglari()
{
    return *kurulu;
}

OnizlemeDiyaloglari *onizlemeDiyaloglariKur(OnizlemeDiyaloglari *diyaloglar)
{
    // The real dialogs are reported as nullptr, so installing the returned pointer restores what
    // was there before.
    OnizlemeDiyaloglari *onceki = kurulu == &gercekDiyaloglar ? nullptr : kurulu;
    kurulu = diyaloglar ? diyaloglar : &gercekDiyaloglar;
    return onceki;
}

} // namespace belgebas::gui
