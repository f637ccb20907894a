#pragma once

#include "workflows/layout_editor.h"

#include <QPushButton>
#include <QStyledItemDelegate>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;
class QToolButton;

namespace belgebas::gui {

// The cells of the layout tables as the grid shows them: tick boxes centred, the colour as a
// button whose face is the colour, the font as a list of the fonts that can print, numbers
// 0..9999 and the constant text up to 60 characters.
class YerlesimDelegesi final : public QStyledItemDelegate {
    Q_OBJECT
public:
    YerlesimDelegesi(const QStringList &fontlar, QObject *parent = nullptr);

    QWidget *createEditor(
        QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(
        QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    // The colour button of table row satir (1..49) was clicked.
    void renkTiklandi(int satir);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    QStringList fontlar_;
};

// The table's look: fixed rows, the slot column hidden, the editor's column widths.
void yerlesimTablosuKur(QTableView *tablo, YerlesimDelegesi *delege);

// A button whose face shows a colour.
class RenkDugmesi final : public QPushButton {
    Q_OBJECT
public:
    explicit RenkDugmesi(QWidget *parent = nullptr);
    void setRenk(const QColor &renk);
    QColor renk() const { return renk_; }

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QColor renk_;
};

// An up-down control bound to a text box: steps the box's number by 1 within 0..10000.
// Its buttons are "yukari" and "asagi".
class UpDown final : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit *kutu, QWidget *parent = nullptr);
    void adimla(int adim);

private:
    QLineEdit *kutu_;
};

// The header row vaSpreadHeader: one cell per table column 1..11, kept over the shown table's
// columns. Cells are vaSpreadHeader_1 .. vaSpreadHeader_11: 1 to 6 read only in the button-face
// grey, 7 the font list, 8 the font size, 9 and 10 tick boxes, 11 the colour button.
class BaslikSatiriGorunumu final : public QWidget {
    Q_OBJECT
public:
    BaslikSatiriGorunumu(const QStringList &fontlar, QWidget *parent = nullptr);

    // Each cell over its column of the table, as wide and as scrolled as the table's.
    void yerlestir(const QTableView *tablo);
    void goster(const BaslikSatiri &baslik);
    // A size typed and not yet applied is applied now (as leaving the cell does).
    void bekleyeniUygula();

    QComboBox *fontHucresi() const { return font_; }
    QLineEdit *boyHucresi() const { return boy_; }
    QCheckBox *koyuHucresi() const { return koyu_; }
    QCheckBox *italikHucresi() const { return italik_; }
    RenkDugmesi *renkHucresi() const { return renk_; }

signals:
    void fontSecildi(const QString &ad);
    void fontBoyuGirildi(const QString &metin);
    void koyuTiklandi(bool koyu);
    void italikTiklandi(bool italik);
    void renkTiklandi();

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    std::array<QWidget *, kBaslikHucreleri + 1> hucreler_ {};
    std::array<QRect, kBaslikHucreleri + 1> alanlar_ {};
    QComboBox *font_ = nullptr;
    QLineEdit *boy_ = nullptr;
    QCheckBox *koyu_ = nullptr;
    QCheckBox *italik_ = nullptr;
    RenkDugmesi *renk_ = nullptr;
};

} // namespace belgebas::gui
