#pragma once

class QWidget;

namespace belgebas::gui {

// The layout help Frm_Yardim on paper size and feeds, modally over the editor.
void yerlesimYardiminiAc(QWidget *sahip);

} // namespace belgebas::gui
