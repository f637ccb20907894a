#pragma once

#include "workflows/issuance_register.h"

#include <QAbstractTableModel>

#include <vector>

namespace belgebas {

// The register window's list: the records of the last query, one row each, the columns of
// kayitBasliklari(). Spoiled records show grey, reprints dark red.
class BasimKaydiModeli final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setKayitlar(std::vector<BasimKaydi> kayitlar);
    const std::vector<BasimKaydi> &kayitlar() const { return m_kayitlar; }
    const BasimKaydi *kayit(int satir) const;
    // The row of the record with this id; -1 when it is not listed.
    int satirBul(qint64 id) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<BasimKaydi> m_kayitlar;
};

} // namespace belgebas
