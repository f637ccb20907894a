#include "gui/render/preview.h"

#include "gui/common/messages.h"

namespace belgebas::gui {

void onizlemeGoster(QWidget *sahip, std::unique_ptr<BaskiIsi> is)
{
    const Sonuc sonuc = is->hazirla();
    if (!sonuc.tamam) {
        sonucGoster(sahip, sonuc);
        return;
    }
    mesajGoster(sahip, QStringLiteral("Önizleme henüz hazır değil (%1 belge).").arg(is->belgeSayisi()),
        QStringLiteral("Belge Basımı"), Simge::Bilgi);
}

} // namespace belgebas::gui
