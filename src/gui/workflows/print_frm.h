#pragma once

#include "render/layout_printout.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace belgebas::gui {

// "Print Setup": the options of the layout printout. PrintBtn prints the grid the editor gave
// (Tablo_Yazdir) through the print dialog and closes; Command1 closes without printing.
class PrintFrm final : public QDialog {
    Q_OBJECT
public:
    PrintFrm(const Izgara &izgara, const QString &baslik, QWidget *parent = nullptr);

    // The options as the controls give them, in the print facility's names.
    TabloYazdirmaSecenekleri secenekler() const;

    // Tablo_Yazdir: the options on the grid, then the print. True when it printed.
    bool Tablo_Yazdir();

private:
    QLineEdit *kutu(const QString &ad) const;
    QCheckBox *tik(const QString &ad) const;
    void turDegisti(int tur);

    Izgara izgara_;
    QComboBox *pType_ = nullptr;
    QComboBox *orientation_ = nullptr;
};

} // namespace belgebas::gui
