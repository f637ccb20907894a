#pragma once

#include <QCollator>
#include <QList>
#include <QSortFilterProxyModel>
#include <QVariant>

class QAbstractItemModel;
class QTableView;

namespace belgebas::gui {

// The grids are QTableViews over the core's table models. Rows and columns here are Qt's,
// counted from 0.

// Sorts rows as a Turkish reader expects: texts by the Turkish collation (Ç after C, I before
// İ, numbers inside texts by value), numbers by value, tick cells by their state; rows that
// compare equal keep their order. One or more key columns, in priority order.
class TurkceSiralayici final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TurkceSiralayici(QObject *parent = nullptr);

    // Sorts by the key columns, every key in the same order (Grid_Sirala4).
    void siralamaKolonlari(const QList<int> &kolonlar, Qt::SortOrder sira = Qt::AscendingOrder);
    // Sorting through the view (a title click) sorts by that one column.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // -1 before, 0 equal, 1 after.
    int karsilastir(const QVariant &sol, const QVariant &sag) const;

protected:
    bool lessThan(const QModelIndex &sol, const QModelIndex &sag) const override;

private:
    QCollator harmanlayici_;
    QList<int> kolonlar_;
};

// Puts a Turkish sorter between the view and the model, and sorts by a title click. The
// current cell stays on its row as the rows move, and stays in sight.
TurkceSiralayici *tabloSiralamaKur(QTableView *tablo, QAbstractItemModel *model);

// Grid_Sirala and Grid_Sirala4: sort the view's rows by one or several key columns. The view's
// model must be the sorter tabloSiralamaKur put in; false otherwise.
bool Grid_Sirala(QTableView *tablo, int kolon, Qt::SortOrder sira = Qt::AscendingOrder);
bool Grid_Sirala4(QTableView *tablo, const QList<int> &kolonlar, Qt::SortOrder sira = Qt::AscendingOrder);

// GetSprText: the cell's text, or with degerOlarak its value ("0" when empty); kirp trims it,
// virgulNokta turns every comma into a point. A cell outside the grid goes to the error report
// (routine "GetSprText", the program ends).
QString GetSprText(const QAbstractItemModel *model, int satir, int kolon, bool kirp = false,
    bool virgulNokta = false, bool degerOlarak = false);

// SetSprText: sets the cell's text (a null value as the empty text); row -1 sets every row of
// the column. A tick column takes "1"/"0" as its state. False when the model refused.
bool SetSprText(QAbstractItemModel *model, int satir, int kolon, const QVariant &deger);

} // namespace belgebas::gui
