/*
 * Shows the start-up window while the data folder is prepared, then either reports the failure and
 * returns exit code 1 or builds, shows and returns the main window.
 */
#include "gui/app/startup.h"

#include "gui/app/startup_window.h"
#include "gui/common/messages.h"
#include "workflows/main_menu.h"

#include <QCoreApplication>

namespace belgebas::gui {

Acilis programiAc(
    const QString &programYolu, GirisKaydi girisler, const std::function<void(AnaForm &)> &gosterilmeden)
{
    Baslangic baslangic;
    {
        AcilisFormu acilis;
        acilis.show();
        // Painted before the work starts, not after.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        acilis.repaint();
        baslangic = baslangicHazirla(programYolu);
        acilis.close();
    }

    Acilis sonuc;
    if (!baslangic.kullanilabilir) {
        sonucGoster(nullptr, baslangic.hata);
        sonuc.cikisKodu = 1;
        return sonuc;
    }
    // The main window works over the folder baslangicHazirla chose, not over programYolu.
    sonuc.anaForm = std::make_unique<AnaForm>(baslangic.veriKlasoru, std::move(girisler));
    if (gosterilmeden)
        gosterilmeden(*sonuc.anaForm);
    sonuc.anaForm->show();
    sonuc.anaForm->activateWindow();
    // Start-up warnings appear only after the main window is shown, with it as their owner.
    for (const Sonuc &uyari : std::as_const(baslangic.uyarilar))
        sonucGoster(sonuc.anaForm.get(), uyari);
    return sonuc;
}

} // namespace belgebas::gui
