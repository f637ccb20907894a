#pragma once

#include <QDialog>

namespace belgebas::gui {

// Frm_Yardim, "Yardım": the layout editor's help on the paper size and the two feeds. A
// borderless pale-yellow panel with fixed texts; "Ka&pat" (or Esc) closes it.
class FrmYardim final : public QDialog {
    Q_OBJECT
public:
    explicit FrmYardim(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Shows the layout help modally over sahip, centred, and returns when it is closed.
void yerlesimYardiminiAc(QWidget *sahip);

} // namespace belgebas::gui
