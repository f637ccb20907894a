/*
 * Ties the tools menu's entries to the GUI. It gathers their context, asks each entry's questions
 * in Yes/No boxes and shows its result. It ends the program through the message seam once the
 * updater has started.
 */
#include "gui/app/tools_menu.h"

#include "gui/common/messages.h"
#include "gui/workflows/frm_basim_kaydi.h"
#include "workflows/main_menu.h"

#include <QCoreApplication>

namespace belgebas::gui {

AracBaglami aracBaglami(const QString &veriKlasoru)
{
    AracBaglami b;
    b.programKlasoru = QCoreApplication::applicationDirPath();
    b.veriKlasoru = veriKlasoru;
    b.surum = programSurumu();
    b.webAdresi = QStringLiteral(BELGEBAS_WEB_ADRESI);
    // Falls back to windir when SystemRoot is unset, and is empty when neither is set.
    b.windowsKlasoru = qEnvironmentVariable("SystemRoot", qEnvironmentVariable("windir"));
    return b;
}

void aracGirisiniCalistir(QWidget *sahip, AracGirisi giris, const QString &veriKlasoru)
{
    const AracSonucu sonuc
        = aracCalistir(giris, aracBaglami(veriKlasoru), programBaslatici(), [sahip](const AracSorusu &soru) {
              return mesajGoster(sahip, soru.metin, soru.baslik, Simge::Soru, Dugmeler::EvetHayir)
                  == Yanit::Evet;
          });
    if (sonuc.programiBitir) {
        // Under a recording box this only records the code, hence the return.
        mesajKutusu().programiBitir(0);
        return;
    }
    sonucGoster(sahip, sonuc.sonuc);
}

void basimKaydiniAc(QWidget *sahip, const QString &veriKlasoru)
{
    FrmBasimKaydi(veriKlasoru, sahip).exec();
}

} // namespace belgebas::gui
