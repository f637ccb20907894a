#include "gui/render/preview.h"

#include "gui/common/messages.h"
#include "gui/render/preview_window.h"

namespace belgebas::gui {

void onizlemeGoster(QWidget *sahip, std::unique_ptr<BaskiIsi> is)
{
    if (!is)
        return;
    OnizlemePenceresi pencere(std::move(is), sahip);
    // A job refused at once (no student found) is a message over the printing window, not an
    // empty preview; the preview opens with its first page, or when the preparation takes long,
    // and goes on making pages, where it can be stopped.
    const std::optional<Sonuc> hazirlik = pencere.hazirlikBekle(150);
    if (hazirlik && !hazirlik->tamam) {
        sonucGoster(sahip, *hazirlik);
        return;
    }
    pencere.setWindowState(pencere.windowState() | Qt::WindowMaximized);
    pencere.exec();
}

} // namespace belgebas::gui
