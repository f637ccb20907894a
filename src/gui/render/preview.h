#pragma once

#include "workflows/print_job.h"

#include <memory>

class QWidget;

namespace belgebas::gui {

// The report's preview (Act_Belge shown modally over the printing window): takes the job of one
// press of "&Yazdır", produces its pages off the user-interface thread and shows them as they
// come; printing, exports and the margins window are reached from its toolbar. Returns when
// the preview has closed.
void onizlemeGoster(QWidget *sahip, std::unique_ptr<BaskiIsi> is);

} // namespace belgebas::gui
