/*
 * Implements the two grid models by reading every cell straight from TopluBasim's rows on each
 * call instead of copying them. Helpers in the anonymous namespace give both grids the same tick
 * handling: column 0 is checkable, its check state is derived from the row's "1"/"0" text, and
 * only CheckStateRole writes are accepted. A tick write updates TopluBasim first, then emits
 * dataChanged, then kutuyaBasildi, so a connected slot already sees the new rows. The students
 * model also keeps a highlighted row index that follows its row through a sort and is dropped on
 * reset.
 */
#include "workflows/bulk_models.h"

namespace belgebas {

namespace {

// Only the text "1" counts as ticked; "0", empty or any other text is unticked.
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
    // Views send Qt::Checked (2) as an int; any other value, PartiallyChecked included, reads as
    // unticked.
    return deger.toInt() == Qt::Checked;
}

// Both grids keep their tick in Qt column 0.
constexpr int tikKolonu = 0;

// The tick cell's text is its tick, as the grid keeps it; only the box is drawn.
QVariant tikMetni(const QString &sec, int role)
{
    // DisplayRole gets nothing so the view draws just the box; EditRole and the accessibility text
    // get the raw "1" or "0".
    return role == Qt::DisplayRole ? QVariant() : QVariant(sec);
}

// Column titles from a list; a column past the list gets `bos`.
QVariant baslik(const QAbstractTableModel &model, int section, Qt::Orientation orientation, int role,
    const QStringList &basliklar, const QVariant &bos)
{
    // Vertical headers and other roles fall to the base class, which numbers rows.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return model.QAbstractTableModel::headerData(section, orientation, role);
    // The trade grid has three titles for four columns, so its ID column gets `bos`; the student
    // grid has a title for each of its seven.
    if (section >= 0 && section < basliklar.size())
        return basliklar[section];
    return bos;
}

Qt::ItemFlags tikliBayraklar(const QModelIndex &index)
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells are selectable but never editable; only the tick column adds the checkable flag.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == tikKolonu)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// Only a tick cell's check state is written through the view.
bool tikYazilir(const QModelIndex &index, int satirSayisi, int role)
{
    // The row bound keeps an index left over from a longer list from reaching TopluBasim.
    return index.isValid() && index.row() < satirSayisi && index.column() == tikKolonu
        && role == Qt::CheckStateRole;
}

void tikDegisti(QAbstractTableModel &model, const QModelIndex &ilk, const QModelIndex &son)
{
    // Both roles are announced because the tick cell's EditRole text changes along with its check
    // state.
    emit model.dataChanged(ilk, son, { Qt::CheckStateRole, Qt::EditRole });
}

void tumTiklerDegisti(QAbstractTableModel &model)
{
    // Refreshes the whole tick column at once; an empty grid emits nothing, since index(-1, 0)
    // would be invalid.
    const int n = model.rowCount();
    if (n > 0)
        tikDegisti(model, model.index(0, tikKolonu), model.index(n - 1, tikKolonu));
}

} // namespace

// The shared helpers assume the tick is column 0; this ties both enums to it at compile time.
static_assert(TopluMeslekModeli::KolonSec == tikKolonu && TopluOgrenciModeli::KolonSec == tikKolonu);

TopluMeslekModeli::TopluMeslekModeli(TopluBasim &toplu, QObject *parent)
    : QAbstractTableModel(parent), m_toplu(toplu)
{
}

int TopluMeslekModeli::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_toplu.meslekler().size());
}

int TopluMeslekModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : KolonSayisi;
}

QVariant TopluMeslekModeli::data(const QModelIndex &index, int role) const
{
    // Guards against a view asking for a row after TopluBasim's list shrank and before yenile
    // resets the model.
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
            return tikMetni(m.sec, role);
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
    static const QStringList basliklar
        = { QStringLiteral("Seç"), QStringLiteral("Meslek Kodu"), QStringLiteral("Meslek") };
    // The hidden ID column has an empty title.
    return baslik(*this, section, orientation, role, basliklar, QString());
}

Qt::ItemFlags TopluMeslekModeli::flags(const QModelIndex &index) const
{
    return tikliBayraklar(index);
}

bool TopluMeslekModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!tikYazilir(index, rowCount(), role))
        return false;
    m_toplu.meslekIsaretle(index.row(), tikDegeri(value));
    // Incremented before the signals, so a slot on kutuyaBasildi already sees the new count.
    ++m_kutuSayaci;
    tikDegisti(*this, index, index);
    emit kutuyaBasildi(index.row());
    return true;
}

void TopluMeslekModeli::yenile()
{
    // Nothing runs between begin and end because TopluBasim's list was already replaced; the reset
    // makes views drop their indexes and read everything again.
    beginResetModel();
    endResetModel();
}

void TopluMeslekModeli::isaretlerDegisti()
{
    tumTiklerDegisti(*this);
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
        // Every row gets a colour: light yellow for m_vurgulu, white for the rest.
        return index.row() == m_vurgulu ? acikSari() : beyaz();
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case KolonSec:
            return tikMetni(s.sec, role);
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
    static const QStringList basliklar = { QStringLiteral("Seç"), QStringLiteral("Numara"),
        QStringLiteral("Belge No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("Meslek"),
        QStringLiteral("TC Kimlik No") };
    return baslik(*this, section, orientation, role, basliklar, QVariant());
}

Qt::ItemFlags TopluOgrenciModeli::flags(const QModelIndex &index) const
{
    return tikliBayraklar(index);
}

bool TopluOgrenciModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!tikYazilir(index, rowCount(), role))
        return false;
    m_toplu.ogrenciIsaretle(index.row(), tikDegeri(value));
    tikDegisti(*this, index, index);
    emit kutuyaBasildi(index.row());
    return true;
}

void TopluOgrenciModeli::isaretiCevir(int satir)
{
    // Flips through TopluBasim and repaints that one cell; unlike setData it emits no
    // kutuyaBasildi.
    if (satir < 0 || satir >= rowCount())
        return;
    m_toplu.ogrenciIsaretiniCevir(satir);
    const QModelIndex i = index(satir, KolonSec);
    tikDegisti(*this, i, i);
}

void TopluOgrenciModeli::sort(int column, Qt::SortOrder)
{
    // A bad column or an empty list changes nothing and sends no layout signals.
    if (column < 0 || column >= KolonSayisi || rowCount() == 0)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // TopluBasim numbers grid columns from 1, so Qt column c is passed as c + 1; sira[i] is the
    // old row now at position i.
    const std::vector<int> sira = m_toplu.ogrencileriSirala(column + 1);
    // Where each row went: the persistent indexes (current cell, selection) and the highlight
    // follow their rows.
    std::vector<int> yeni(sira.size());
    // Inverts sira into yeni[old] = new: sira {2, 0, 1} gives yeni {1, 2, 0}, so old row 0 is now
    // row 1.
    for (size_t i = 0; i < sira.size(); ++i)
        yeni[static_cast<size_t>(sira[i])] = static_cast<int>(i);
    const QModelIndexList eskiler = persistentIndexList();
    QModelIndexList yeniler;
    yeniler.reserve(eskiler.size());
    for (const QModelIndex &e : eskiler) {
        const bool var = e.row() >= 0 && static_cast<size_t>(e.row()) < yeni.size();
        // A persistent index outside the list becomes invalid instead of pointing at a wrong row.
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
    // Any row outside the list, -1 included, clears the highlight.
    m_vurgulu = satir >= 0 && satir < rowCount() ? satir : -1;
    const auto boya = [this](int r) {
        if (r >= 0 && r < rowCount())
            emit dataChanged(index(r, 0), index(r, KolonSayisi - 1), { Qt::BackgroundRole });
    };
    // Repaints only on a change, both the old and the new row, each one only if it is in range.
    if (onceki != m_vurgulu) {
        boya(onceki);
        boya(m_vurgulu);
    }
}

void TopluOgrenciModeli::yenile()
{
    beginResetModel();
    // Cleared inside the reset, so the new list starts with no highlight.
    m_vurgulu = -1;
    endResetModel();
}

void TopluOgrenciModeli::isaretlerDegisti()
{
    tumTiklerDegisti(*this);
}

} // namespace belgebas
