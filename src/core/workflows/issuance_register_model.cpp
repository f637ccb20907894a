/*
 * Serves the register records to a Qt view as a flat table. setKayitlar swaps the whole list
 * inside a model reset. data() and headerData() take each cell's text and the column titles from
 * kayitHucresi and kayitBasliklari, so the list shows the same text as the export. Rows are plain
 * indexes into m_kayitlar, and kayit() is the bounds-checked way in that data() uses too.
 */
#include "workflows/issuance_register_model.h"

#include <QColor>

namespace belgebas {

void BasimKaydiModeli::setKayitlar(std::vector<BasimKaydi> kayitlar)
{
    beginResetModel();
    m_kayitlar = std::move(kayitlar);
    endResetModel();
}

const BasimKaydi *BasimKaydiModeli::kayit(int satir) const
{
    // A negative or past-the-end row gives null instead of indexing the vector, so data() can pass
    // any index it gets.
    if (satir < 0 || satir >= rowCount())
        return nullptr;
    return &m_kayitlar[static_cast<size_t>(satir)];
}

int BasimKaydiModeli::satirBul(qint64 id) const
{
    // Linear search that returns the first row holding the id.
    for (size_t i = 0; i < m_kayitlar.size(); ++i)
        if (m_kayitlar[i].id == id)
            return static_cast<int>(i);
    return -1;
}

int BasimKaydiModeli::rowCount(const QModelIndex &parent) const
{
    // Flat table: only the invalid root index has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_kayitlar.size());
}

int BasimKaydiModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kayitBasliklari().size());
}

QVariant BasimKaydiModeli::data(const QModelIndex &index, int role) const
{
    const BasimKaydi *k = index.isValid() ? kayit(index.row()) : nullptr;
    if (!k)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return kayitHucresi(*k, index.column());
    case Qt::ToolTipRole:
        // Columns 8, 9 and 11 repeat their own text as the tooltip; any other column of a spoiled
        // record shows its reason.
        if (index.column() == 11 || index.column() == 8 || index.column() == 9)
            return kayitHucresi(*k, index.column());
        if (k->bozuk)
            return QStringLiteral("Bozuk basım: %1").arg(k->bozukNedeni);
        return QVariant();
    case Qt::ForegroundRole:
        // Spoiled is checked first, so a spoiled reprint shows grey, not dark red.
        if (k->bozuk)
            return QColor(Qt::darkGray);
        if (k->yenidenBasim)
            return QColor(Qt::darkRed);
        return QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == 0 || index.column() == 2)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant BasimKaydiModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A section past the titles gets an empty string from QStringList::value.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return kayitBasliklari().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace belgebas
