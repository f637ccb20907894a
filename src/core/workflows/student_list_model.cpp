/*
 * Serves the student picker's rows to Qt views as a read-only table of text cells, each row held
 * as a QStringList in m_satirlar. doldur replaces all rows through a model reset; hucre, data and
 * secilenNumara read the same vector and give empty text for rows out of range. sort reorders the
 * vector in place and remaps persistent indexes, so views keep their current cell and selection
 * across a header click. The m_numaraMetin flag, fixed at construction, decides whether the number
 * column is compared and returned as text or as a number.
 */
#include "workflows/student_list_model.h"

#include "common/values.h"

#include <QCollator>

#include <algorithm>

namespace belgebas {

OgrenciListesiModeli::OgrenciListesiModeli(bool numaraMetin, QObject *parent)
    : QAbstractTableModel(parent), m_numaraMetin(numaraMetin)
{
}

int OgrenciListesiModeli::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows; any valid parent gets 0, which keeps the model a flat
    // table.
    return parent.isValid() ? 0 : static_cast<int>(m_satirlar.size());
}

int OgrenciListesiModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : KolonSayisi;
}

QString OgrenciListesiModeli::hucre(int satir, int kolon) const
{
    if (satir < 0 || satir >= rowCount())
        return QString();
    // QStringList::value gives an empty string past the row's end, so a short row shows blank
    // cells instead of failing.
    return m_satirlar[static_cast<size_t>(satir)].value(kolon);
}

QVariant OgrenciListesiModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    // Edit and accessible-text roles get the same text as display; any other role gets nothing, so
    // views use their defaults.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole)
        return QVariant();
    return hucre(index.row(), index.column());
}

QVariant OgrenciListesiModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case KolonNumara:
        return QStringLiteral("Numara");
    case KolonAd:
        return QStringLiteral("Ad");
    case KolonSoyad:
        return QStringLiteral("Soyad");
    case KolonMeslekKodu:
        return QStringLiteral("Meslek Kodu");
    case KolonSeviye:
        return QStringLiteral("Seviye");
    case KolonModuler:
        return QStringLiteral("M / E");
    }
    return QVariant();
}

Qt::ItemFlags OgrenciListesiModeli::flags(const QModelIndex &index) const
{
    // ItemIsEditable is never set: cells can be selected but not edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void OgrenciListesiModeli::sort(int column, Qt::SortOrder)
{
    // Unsortable columns and an empty list return before any layout signal, so views see no change
    // at all.
    if (!siralanir(column) || rowCount() == 0)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const size_t n = m_satirlar.size();
    // Row numbers are sorted instead of rows, so each comparison only looks up keys computed once
    // per row.
    std::vector<int> sira(n);
    for (size_t i = 0; i < n; ++i)
        sira[i] = static_cast<int>(i);
    // By value, "9" sorts before "10", where text order would put "10" first.
    if (column == KolonNumara && !m_numaraMetin) {
        std::vector<double> degerler(n);
        for (size_t i = 0; i < n; ++i)
            degerler[i] = N_TVAL(m_satirlar[i].value(column));
        // A stable sort keeps rows with equal keys in their previous order, so sorting by one
        // column and then another leaves ties ordered by the first.
        std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
            return degerler[static_cast<size_t>(a)] < degerler[static_cast<size_t>(b)];
        });
    } else {
        // Case-insensitive Turkish collation orders letters such as ç, ı, ö, ş by the Turkish
        // alphabet.
        QCollator harmanlayici(QLocale(QLocale::Turkish, QLocale::Turkey));
        harmanlayici.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QCollatorSortKey> tuslar;
        tuslar.reserve(n);
        for (const QStringList &satir : m_satirlar)
            tuslar.push_back(harmanlayici.sortKey(satir.value(column)));
        std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
            return tuslar[static_cast<size_t>(a)].compare(tuslar[static_cast<size_t>(b)]) < 0;
        });
    }
    std::vector<QStringList> sirali;
    sirali.reserve(n);
    // yeni is the inverse of sira: with sira = {2,0,1}, new row 0 is old row 2, and the loop sets
    // yeni[2]=0, yeni[0]=1, yeni[1]=2.
    std::vector<int> yeni(n);
    for (size_t i = 0; i < n; ++i) {
        sirali.push_back(std::move(m_satirlar[static_cast<size_t>(sira[i])]));
        yeni[static_cast<size_t>(sira[i])] = static_cast<int>(i);
    }
    m_satirlar = std::move(sirali);
    // Each persistent index moves from its old row to yeni[old row], keeping its column; this must
    // happen before layoutChanged.
    const QModelIndexList eskiler = persistentIndexList();
    QModelIndexList yeniler;
    yeniler.reserve(eskiler.size());
    for (const QModelIndex &e : eskiler)
        yeniler << index(yeni[static_cast<size_t>(e.row())], e.column());
    changePersistentIndexList(eskiler, yeniler);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void OgrenciListesiModeli::doldur(std::vector<QStringList> satirlar)
{
    // A full reset rather than row signals: views drop every index and the selection.
    beginResetModel();
    m_satirlar = std::move(satirlar);
    endResetModel();
}

QString OgrenciListesiModeli::secilenNumara(int satir) const
{
    if (satir < 0 || satir >= rowCount())
        return QString();
    const QString numara = hucre(satir, KolonNumara).trimmed();
    if (m_numaraMetin)
        return numara;
    // With 'g' and 15 significant digits a whole value such as 1234 is written "1234", with no
    // decimal part.
    return QString::number(N_TVAL(numara), 'g', 15);
}

} // namespace belgebas
