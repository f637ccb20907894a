#pragma once

#include <QDialog>

class QLabel;
class QTextBrowser;

namespace belgebas::gui {

// help, "Program kullanımı hakkında": the usage help help.rtf of the data folder in a read-only
// viewer. The help that ships with the program is put there first when the folder has none.
// Centred, in its normal size, without a close box; "Kapat" at the bottom right (or Esc) closes.
class KullanimYardimi final : public QDialog {
    Q_OBJECT
public:
    explicit KullanimYardimi(const QString &programYolu, QWidget *parent = nullptr);

    // False when help.rtf could not be shown; the window then says why instead.
    bool yuklendi() const { return yuklendi_; }

protected:
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void yukle(const QString &programYolu);

    QTextBrowser *viewer_ = nullptr;
    QLabel *yok_ = nullptr;
    QLabel *kapat_ = nullptr;
    QPoint yer_;
    bool yuklendi_ = false;
};

} // namespace belgebas::gui
