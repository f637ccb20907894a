#include "workflows/bulk_models.h"

namespace belgebas {

namespace {

bool isaretli(const QString &sec)
{
    return sec == u"1";
}

QVariant tikDurumu(const QString &sec)
{
    return isaretli(sec) ? Qt::Checked : Qt::Unchecked;
}

bool tikDegeri(const QVariant &deger)
{
    return deger.toInt() == Qt::Checked;
}

} // namespace

TopluMeslekModeli::TopluMeslekModeli(TopluBasim &toplu, QObject *parent)
    : QAbstractTableModel(parent), m_toplu(toplu)
{
}

int TopluMeslekModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_toplu.meslekler().size());
}

int TopluMeslekModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : KolonSayisi;
}

QVariant TopluMeslekModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const TopluMeslekSatiri &m = m_toplu.meslekler()[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::CheckStateRole:
        return index.column() == KolonSec ? tikDurumu(m.sec) : QVariant();
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case KolonSec:
            // The cell's text is its tick, as the grid keeps it; only the box is drawn.
            return role == Qt::DisplayRole ? QVariant() : QVariant(m.sec);
        case KolonKod:
            return m.kod;
        case KolonMeslek:
            return m.aciklama;
        case KolonId:
            return QString::number(m.id);
        }
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant TopluMeslekModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case KolonSec:
        return QStringLiteral("Seç");
    case KolonKod:
        return QStringLiteral("Meslek Kodu");
    case KolonMeslek:
        return QStringLiteral("Meslek");
    }
    return QString();
}

Qt::ItemFlags TopluMeslekModeli::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == KolonSec)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TopluMeslekModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() != KolonSec
        || role != Qt::CheckStateRole)
        return false;
    m_toplu.meslekIsaretle(index.row(), tikDegeri(value));
    ++m_kutuSayaci;
    emit dataChanged(index, index, { Qt::CheckStateRole, Qt::EditRole });
    emit kutuyaBasildi(index.row());
    return true;
}

void TopluMeslekModeli::yenile()
{
    beginResetModel();
    endResetModel();
}

void TopluMeslekModeli::isaretlerDegisti()
{
    if (rowCount() > 0)
        emit dataChanged(
            index(0, KolonSec), index(rowCount() - 1, KolonSec), { Qt::CheckStateRole, Qt::EditRole });
}

TopluOgrenciModeli::TopluOgrenciModeli(TopluBasim &toplu, QObject *parent)
    : QAbstractTableModel(parent), m_toplu(toplu)
{
}

int TopluOgrenciModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_toplu.ogrenciler().size());
}

int TopluOgrenciModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : KolonSayisi;
}

QVariant TopluOgrenciModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const TopluOgrenciSatiri &s = m_toplu.ogrenciler()[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::CheckStateRole:
        return index.column() == KolonSec ? tikDurumu(s.sec) : QVariant();
    case Qt::BackgroundRole:
        return index.row() == m_vurgulu ? acikSari() : beyaz();
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case KolonSec:
            return role == Qt::DisplayRole ? QVariant() : QVariant(s.sec);
        case KolonNumara:
            return s.numara;
        case KolonBelgeNo:
            return s.belgeNo;
        case KolonAdi:
            return s.adi;
        case KolonSoyadi:
            return s.soyadi;
        case KolonMeslek:
            return s.meslek;
        case KolonTcKimlikNo:
            return s.tcKimlikNo;
        }
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant TopluOgrenciModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case KolonSec:
        return QStringLiteral("Seç");
    case KolonNumara:
        return QStringLiteral("Numara");
    case KolonBelgeNo:
        return QStringLiteral("Belge No");
    case KolonAdi:
        return QStringLiteral("Adı");
    case KolonSoyadi:
        return QStringLiteral("Soyadı");
    case KolonMeslek:
        return QStringLiteral("Meslek");
    case KolonTcKimlikNo:
        return QStringLiteral("TC Kimlik No");
    }
    return QVariant();
}

Qt::ItemFlags TopluOgrenciModeli::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == KolonSec)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TopluOgrenciModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() != KolonSec
        || role != Qt::CheckStateRole)
        return false;
    m_toplu.ogrenciIsaretle(index.row(), tikDegeri(value));
    emit dataChanged(index, index, { Qt::CheckStateRole, Qt::EditRole });
    emit kutuyaBasildi(index.row());
    return true;
}

void TopluOgrenciModeli::isaretiCevir(int satir)
{
    if (satir < 0 || satir >= rowCount())
        return;
    m_toplu.ogrenciIsaretiniCevir(satir);
    const QModelIndex i = index(satir, KolonSec);
    emit dataChanged(i, i, { Qt::CheckStateRole, Qt::EditRole });
}

void TopluOgrenciModeli::sort(int column, Qt::SortOrder)
{
    if (column < 0 || column >= KolonSayisi || rowCount() == 0)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> sira = m_toplu.ogrencileriSirala(column + 1);
    // Where each row went: the persistent indexes (current cell, selection) and the highlight
    // follow their rows.
    std::vector<int> yeni(sira.size());
    for (size_t i = 0; i < sira.size(); ++i)
        yeni[static_cast<size_t>(sira[i])] = static_cast<int>(i);
    const QModelIndexList eskiler = persistentIndexList();
    QModelIndexList yeniler;
    yeniler.reserve(eskiler.size());
    for (const QModelIndex &e : eskiler) {
        const bool var = e.row() >= 0 && static_cast<size_t>(e.row()) < yeni.size();
        yeniler << (var ? index(yeni[static_cast<size_t>(e.row())], e.column()) : QModelIndex());
    }
    changePersistentIndexList(eskiler, yeniler);
    if (m_vurgulu >= 0 && static_cast<size_t>(m_vurgulu) < yeni.size())
        m_vurgulu = yeni[static_cast<size_t>(m_vurgulu)];
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TopluOgrenciModeli::vurgula(int satir)
{
    const int onceki = m_vurgulu;
    m_vurgulu = satir >= 0 && satir < rowCount() ? satir : -1;
    const auto boya = [this](int r) {
        if (r >= 0 && r < rowCount())
            emit dataChanged(index(r, 0), index(r, KolonSayisi - 1), { Qt::BackgroundRole });
    };
    if (onceki != m_vurgulu) {
        boya(onceki);
        boya(m_vurgulu);
    }
}

void TopluOgrenciModeli::yenile()
{
    beginResetModel();
    m_vurgulu = -1;
    endResetModel();
}

void TopluOgrenciModeli::isaretlerDegisti()
{
    if (rowCount() > 0)
        emit dataChanged(
            index(0, KolonSec), index(rowCount() - 1, KolonSec), { Qt::CheckStateRole, Qt::EditRole });
}

} // namespace belgebas
