#pragma once

#include <QStringList>

namespace belgebas::gui {

// The fonts a layout can print with, for the editor's font lists: on Windows the default
// printer's fonts in the order the printer reports them (none without a printer); elsewhere the
// installed font families, which every printer driver there takes.
QStringList yazdirilabilirFontlar();

} // namespace belgebas::gui
