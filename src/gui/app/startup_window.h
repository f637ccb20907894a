#pragma once

#include <QPixmap>
#include <QWidget>

namespace belgebas::gui {

// The borderless start-up window with the logo, shown while the data folder and the layout
// database are made ready.
class AcilisFormu final : public QWidget {
    Q_OBJECT
public:
    explicit AcilisFormu(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QPixmap logo_;
};

} // namespace belgebas::gui
