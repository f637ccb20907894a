#pragma once

#include "workflows/bulk_print.h"

#include <QAbstractTableModel>
#include <QColor>

namespace belgebas {

// The bulk window's two grids as table models over TopluBasim's rows: the window shows them in
// QTableViews and turns the grids' events into TopluBasim calls. The rows stay in TopluBasim
// (its list order is the grid order, which printing follows); a model is told when its list was
// filled again (yenile) or its ticks changed (isaretlerDegisti). Qt columns count from 0, so
// Qt column c is the grid's column c + 1.

// vaSpread3: "Seç" (tick), "Meslek Kodu" (hidden in the window), "Meslek", the trade's ID (hidden).
class TopluMeslekModeli final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Kolon { KolonSec, KolonKod, KolonMeslek, KolonId, KolonSayisi };

    explicit TopluMeslekModeli(TopluBasim &toplu, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A tick cell set through the view (its box pressed, or Space): the tick is set, then
    // kutuyaBasildi tells the window, which lists the students.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void yenile();
    void isaretlerDegisti();
    // Counts the tick boxes pressed, so that a window tells a box press from a plain click.
    quint64 kutuSayaci() const { return m_kutuSayaci; }

signals:
    void kutuyaBasildi(int satir);

private:
    TopluBasim &m_toplu;
    quint64 m_kutuSayaci = 0;
};

// vaSpread4: "Seç" (tick), "Numara", "Belge No", "Adı", "Soyadı", "Meslek", "TC Kimlik No". The
// highlighted row (the current student) has a light yellow background, every other row white.
class TopluOgrenciModeli final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Kolon {
        KolonSec,
        KolonNumara,
        KolonBelgeNo,
        KolonAdi,
        KolonSoyadi,
        KolonMeslek,
        KolonTcKimlikNo,
        KolonSayisi
    };

    static QColor beyaz() { return QColor(255, 255, 255); }
    static QColor acikSari() { return QColor(255, 255, 200); }

    explicit TopluOgrenciModeli(TopluBasim &toplu, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A tick cell set through the view: the tick alone, then kutuyaBasildi (the window writes
    // the totals).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // A title click: the rows by that column, then "Belge No", "Adı" and "Meslek" (Grid_Sirala4).
    // Rows move with their ticks; the current cell, the selection and the highlight follow them.
    // Always ascending, as the grid sorts.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The double click: the tick flips, nothing else.
    void isaretiCevir(int satir);

    // The highlighted row, -1 for none.
    int vurgulu() const { return m_vurgulu; }
    void vurgula(int satir);

    void yenile(); // the highlight goes too
    void isaretlerDegisti();

signals:
    void kutuyaBasildi(int satir);

private:
    TopluBasim &m_toplu;
    int m_vurgulu = -1;
};

} // namespace belgebas
