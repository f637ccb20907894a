/*
 * GirisKaydi keeps one opener per main-menu entry in a fixed array indexed by the entry number:
 * kaydet fills a slot, hazir asks whether it is filled, and ac runs it. Every index passes
 * AnaMenu::gecerliGiris first, and a failing index is silently ignored. programinGirisleri
 * registers the five windows, each as a lambda that builds its dialog on the stack and runs
 * exec(), so ac returns only after that window has closed.
 */
#include "gui/app/entry_windows.h"

#include "gui/app/help_window.h"
#include "gui/common/messages.h"
#include "gui/source/frm_ilkislem.h"
#include "gui/workflows/frm_diploma_parametreleri.h"
#include "gui/workflows/frm_diploma_bas.h"
#include "gui/workflows/frm_toplu_diploma.h"
#include "workflows/main_menu.h"

namespace belgebas::gui {

void GirisKaydi::kaydet(int giris, GirisAcici acici)
{
    // An invalid index is dropped without a word, and a second call for the same index replaces
    // the earlier opener.
    if (AnaMenu::gecerliGiris(giris))
        acicilar_[static_cast<size_t>(giris)] = std::move(acici);
}

bool GirisKaydi::hazir(int giris) const
{
    // An empty std::function in the slot counts as not ready.
    return AnaMenu::gecerliGiris(giris) && acicilar_[static_cast<size_t>(giris)];
}

void GirisKaydi::ac(int giris, QWidget *sahip, const QString &programYolu) const
{
    if (!AnaMenu::gecerliGiris(giris))
        return;
    if (const GirisAcici &acici = acicilar_[static_cast<size_t>(giris)]) {
        acici(sahip, programYolu);
        return;
    }
    // The message is titled with the entry's own heading, so the user sees which entry is missing.
    mesajGoster(sahip, hazirDegilMetni(), girisBasligi(giris), Simge::Bilgi);
}

QString hazirDegilMetni()
{
    return QStringLiteral("Bu bölüm henüz hazır değil.");
}

GirisKaydi programinGirisleri()
{
    GirisKaydi kayit;
    // 0 "Program Kullanımı"      help
    // 1 "Sabit Bilgiler"         frm_ilkislem
    // 2 "Belge Parametreleri"    frm_diploma_parametreleri
    // 3 "Belge Basımı"           frm_diploma_bas
    // 4 "Toplu Belge Basımı"     frm_toplu_diploma
    kayit.kaydet(0, [](QWidget *sahip, const QString &yol) { KullanimYardimi(yol, sahip).exec(); });
    kayit.kaydet(1, [](QWidget *sahip, const QString &yol) { FrmIlkislem(yol, sahip).exec(); });
    kayit.kaydet(2, [](QWidget *sahip, const QString &yol) { FrmDiplomaParametreleri(yol, sahip).exec(); });
    kayit.kaydet(3, [](QWidget *sahip, const QString &yol) { FrmDiplomaBas(yol, sahip).exec(); });
    kayit.kaydet(4, [](QWidget *sahip, const QString &yol) { FrmTopluDiploma(yol, sahip).exec(); });
    return kayit;
}

} // namespace belgebas::gui
