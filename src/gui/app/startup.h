#pragma once

#include "gui/app/ana_form.h"
#include "gui/app/entry_windows.h"

#include <functional>
#include <memory>

namespace belgebas::gui {

struct Acilis {
    std::unique_ptr<AnaForm> anaForm; // null when the program is to end with cikisKodu
    int cikisKodu = 0;
};

// Start-up: the start-up window is shown while the data folder and the layout database are
// made ready (baslangicHazirla), then closed; the main window is shown, with start-up's
// findings over it. When nothing usable was found, its message is shown and no main window
// is made. gosterilmeden runs on the main window before it is first shown.
Acilis programiAc(const QString &programYolu, GirisKaydi girisler,
    const std::function<void(AnaForm &)> &gosterilmeden = {});

} // namespace belgebas::gui
