/*
 * Keeps one form type's 49-row by 13-column layout as text in an array indexed from 1, and exposes
 * it to Qt views as a table model whose row and column numbers are each one less. reset fills the
 * column titles, row names, slot numbers for the chosen numbering, the grey colour and the gender
 * constant. Parametre_Yukle then overwrites columns 1 to 12 with the default layout. Every write
 * to column 13 through setCell or setData refreshes a parallel array of numbers, and slot and
 * Grid_Satir_Bul read that array. Colours are stored as Windows RGB integers and turned into
 * QColor only to draw them or to take a picked colour.
 */
#include "store/layout_table.h"

#include "common/values.h"
#include "store/slot_catalogue.h"

#include <QColor>

#include <limits>

namespace belgebas {

namespace {

// Clamps a 64-bit value into T's range so that narrowing cannot wrap. For example,
// sinirla<qint16>(40000) gives 32767 and sinirla<qint16>(-40000) gives -32768.
template <typename T> T sinirla(qint64 deger)
{
    if (deger < std::numeric_limits<T>::min())
        return std::numeric_limits<T>::min();
    if (deger > std::numeric_limits<T>::max())
        return std::numeric_limits<T>::max();
    return static_cast<T>(deger);
}

// Columns 1, 9 and 10 hold "1"/"0" flags. data and flags treat them as check boxes, not as text.
bool onayKutusu(int kolon)
{
    return kolon == KolVarYok || kolon == KolKoyu || kolon == KolItalik;
}

// Columns 3 to 6 (the mm offsets and sizes) and column 8 (font size) are numeric. setData requires
// digits in them and data right-aligns them.
bool sayiKolonu(int kolon)
{
    return (kolon >= KolSoldan && kolon <= KolYukseklik) || kolon == KolFontBoyu;
}

bool metinKolonu(int kolon)
{
    // The font name and the fixed value are free text, which setData limits to kMetinUzunlugu
    // characters.
    return kolon == KolFontAdi || kolon == KolSabitDeger;
}

// What the grid's number cells take: digits only, 0 to 9999, or nothing.
bool gecerliSayiMetni(const QString &metin)
{
    // Empty is accepted so that a number cell can be cleared.
    if (metin.isEmpty())
        return true;
    // Five or more characters cannot be within 0..9999, so "10000" fails here. Signs and decimal
    // points fail the digit loop, so "-3" and "12.5" are refused.
    if (metin.size() > 4)
        return false;
    for (QChar c : metin)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// setData refuses longer text in the two text columns rather than cutting it.
constexpr qsizetype kMetinUzunlugu = 60;

// Unpacks a Windows RGB integer: the low byte is red, the next is green, the third is blue, and
// the top byte is ignored. The cast to unsigned keeps negative values from sign-extending on the
// shift. Example: 33023 = 255 + 256 * 128 gives red 255, green 128, blue 0.
QColor windowsRengi(qint32 renk)
{
    const auto deger = static_cast<quint32>(renk);
    return QColor(int(deger & 0xFF), int((deger >> 8) & 0xFF), int((deger >> 16) & 0xFF));
}

// Packs a colour the inverse way and drops alpha. With components of 0..255 the result is at most
// 16777215, so it fits qint32.
qint32 windowsDegeri(const QColor &renk)
{
    return renk.red() + 256 * renk.green() + 65536 * renk.blue();
}

} // namespace

// The height box's text as a whole number, clamped into qint16 so that an oversized entry
// saturates instead of wrapping.
qint16 SayfaAyarlari::yukseklikMm() const
{
    return sinirla<qint16>(Tam_Deger(yukseklik));
}

qint16 SayfaAyarlari::genislikMm() const
{
    return sinirla<qint16>(Tam_Deger(genislik));
}

// The numbering is set before reset runs, because reset picks each row's slot number by it.
LayoutTable::LayoutTable(Numaralama numaralama, QObject *parent)
    : QAbstractTableModel(parent), m_numaralama(numaralama)
{
    reset();
}

// Only 1..13 have titles; column 0 and anything else give an empty string.
QString LayoutTable::columnTitle(int column)
{
    switch (column) {
    case KolVarYok:
        return QStringLiteral("Var Yok");
    case KolAlanAdi:
        return QStringLiteral("Alan Adı");
    case KolSoldan:
        return QStringLiteral("Soldan Boşluk (mm)");
    case KolUstten:
        return QStringLiteral("Üstten Boşluk (mm)");
    case KolGenislik:
        return QStringLiteral("Alan Genişliği (mm)");
    case KolYukseklik:
        return QStringLiteral("Alan Yüksekliği (mm)");
    case KolFontAdi:
        return QStringLiteral("Font Adı");
    case KolFontBoyu:
        return QStringLiteral("Font Boyu");
    case KolKoyu:
        return QStringLiteral("Koyu Yazı");
    case KolItalik:
        return QStringLiteral("İtalik Yazı");
    case KolRenk:
        return QStringLiteral("R e n k");
    case KolSabitDeger:
        return QStringLiteral("Varsa Sabit Değeri");
    case KolSiraNo:
        return QStringLiteral("SıraNo");
    default:
        return QString();
    }
}

// Clears every cell, including row 0 and column 0, before refilling, so nothing from an earlier
// layout survives. Begin/endResetModel bracket the work because every cell may change.
void LayoutTable::reset()
{
    beginResetModel();
    for (auto &satir : m_cells)
        for (auto &hucre : satir)
            hucre.clear();
    // Row 0 is not a model row, so these titles are reachable only through cell(0, k), not through
    // data.
    for (int kolon = 1; kolon <= kLayoutColumns; ++kolon)
        m_cells[0][kolon] = columnTitle(kolon);
    const auto &katalog = slotKatalogu();
    const QString gri = QString::number(kLightGrey);
    for (int satir = 1; satir <= kLayoutRows; ++satir) {
        const SlotSatiri &s = katalog[satir - 1];
        m_cells[satir][KolAlanAdi] = QString::fromUtf16(s.baslik);
        // Each row's slot depends on the numbering. For example, the "Cinsiyeti" row gets 26 in L
        // and 48 in D/W.
        const int slotNo = m_numaralama == Numaralama::L ? s.lSlot : s.dwSlot;
        // Row 37 of the D/W numbering has an empty slot cell, which reads as 0.
        if (slotNo != 0)
            m_cells[satir][KolSiraNo] = QString::number(slotNo);
        m_cells[satir][KolRenk] = gri;
    }
    // Set after the loop, so the gender row is the only one whose column 12 is filled after a
    // reset.
    m_cells[kCinsiyetSatiri][KolSabitDeger] = cinsiyetSabitDegeri();
    // The cells above were written directly, not through setCell, so the cached numbers must be
    // recomputed here for every row.
    for (int satir = 1; satir <= kLayoutRows; ++satir)
        slotGuncelle(satir);
    endResetModel();
}

// Keeps m_slotDegeri[row] in step with the text of column 13. Any direct write to that column must
// be followed by this call, or slot and Grid_Satir_Bul would see stale numbers.
void LayoutTable::slotGuncelle(int row)
{
    m_slotDegeri[row] = N_TVAL(m_cells[row][KolSiraNo]);
}

// Unlike setCell, this accepts row 0 and column 0, so the titles in row 0 can be read. Outside the
// table it gives an empty string, not an error.
QString LayoutTable::cell(int row, int column) const
{
    if (row < 0 || row > kLayoutRows || column < 0 || column > kLayoutColumns)
        return QString();
    return m_cells[row][column];
}

// Row 0 and column 0 cannot be written here. Unchanged text returns early, so no dataChanged is
// emitted. Table cell (3, 5) is model index (2, 4).
void LayoutTable::setCell(int row, int column, const QString &text)
{
    if (row < 1 || row > kLayoutRows || column < 1 || column > kLayoutColumns)
        return;
    if (m_cells[row][column] == text)
        return;
    m_cells[row][column] = text;
    if (column == KolSiraNo)
        slotGuncelle(row);
    const QModelIndex i = index(row - 1, column - 1);
    emit dataChanged(i, i);
}

qint32 LayoutTable::renk(int row) const
{
    // A value outside qint32 gives 0, which windowsRengi draws as black, instead of a truncated
    // colour.
    const qint64 deger = Tam_Sayi(N_TVAL(cell(row, KolRenk)));
    if (deger < std::numeric_limits<qint32>::min() || deger > std::numeric_limits<qint32>::max())
        return 0;
    return static_cast<qint32>(deger);
}

void LayoutTable::setRenk(int row, qint32 renk)
{
    setCell(row, KolRenk, QString::number(renk));
}

int LayoutTable::slot(int row) const
{
    // A row outside 1..49 reads as 0.
    if (row < 1 || row > kLayoutRows)
        return 0;
    return sinirla<int>(Tam_Sayi(m_slotDegeri[row]));
}

// Compares the cached doubles exactly, scanning in row order, so when two rows hold the same
// number the lower row wins. The result 0 cannot be confused with a real row, since rows start at
// 1.
int LayoutTable::Grid_Satir_Bul(long slot) const
{
    for (int satir = 1; satir <= kLayoutRows; ++satir)
        if (m_slotDegeri[satir] == static_cast<double>(slot))
            return satir;
    return 0;
}

// Writes cells directly and leaves column 13 and m_slotDegeri alone, so the numbering chosen by
// reset survives. Row names come from varsayilanBaslik, which differs from reset's names in rows
// 37 and 49. The colour becomes 0 (black) rather than reset's grey.
void LayoutTable::Parametre_Yukle()
{
    const auto &varsayilan = varsayilanYerlesim();
    const QString bir = QStringLiteral("1");
    const QString sifir = QStringLiteral("0");
    const QString font = varsayilanFontAdi();
    for (int satir = 1; satir <= kLayoutRows; ++satir) {
        const VarsayilanSatir &v = varsayilan[satir - 1];
        auto &h = m_cells[satir];
        h[KolVarYok] = v.varYok ? bir : sifir;
        h[KolAlanAdi] = varsayilanBaslik(satir);
        h[KolSoldan] = QString::number(v.soldan);
        h[KolUstten] = QString::number(v.ustten);
        h[KolGenislik] = QString::number(v.genislik);
        h[KolYukseklik] = QString::number(v.yukseklik);
        h[KolFontAdi] = font;
        h[KolFontBoyu] = QString::number(v.fontBoyu);
        h[KolKoyu] = v.koyu ? bir : sifir;
        h[KolItalik] = v.italik ? bir : sifir;
        h[KolRenk] = sifir;
        h[KolSabitDeger] = v.sabitDeger ? QString::fromUtf16(v.sabitDeger) : QString();
    }
    // One signal covers model columns 0 to KolSabitDeger - 1, which are table columns 1 to 12,
    // matching what was written.
    emit dataChanged(index(0, 0), index(kLayoutRows - 1, KolSabitDeger - 1));
}

int LayoutTable::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children, as Qt expects of table models.
    return parent.isValid() ? 0 : kLayoutRows;
}

int LayoutTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kLayoutColumns;
}

QVariant LayoutTable::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and any index with a parent before indexing m_cells.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int satir = index.row() + 1;
    const int kolon = index.column() + 1;
    const QString &metin = m_cells[satir][kolon];

    if (onayKutusu(kolon)) {
        // Anything but "1" is off, as every consumer of the flag reads it.
        if (role == Qt::CheckStateRole)
            return metin == u"1" ? Qt::Checked : Qt::Unchecked;
        // A check-box cell shows no text. Its raw text is offered only for editing.
        if (role == Qt::EditRole)
            return metin;
        return QVariant();
    }
    // The colour column is drawn as a swatch. Decoration and background both come from the stored
    // integer, and there is no display text.
    if (kolon == KolRenk) {
        if (role == Qt::DecorationRole || role == Qt::BackgroundRole)
            return windowsRengi(renk(satir));
        if (role == Qt::EditRole)
            return metin;
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return metin;
    case Qt::TextAlignmentRole:
        if (sayiKolonu(kolon))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

// Returns false for a bad index, a read-only column, the wrong role or an unparsable value, and
// then the cell is unchanged. It returns true when the value is stored, and also when it equals
// the current text.
bool LayoutTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const int satir = index.row() + 1;
    const int kolon = index.column() + 1;
    // Row names and slot numbers are set by reset only. flags makes the same two columns
    // non-editable.
    if (kolon == KolAlanAdi || kolon == KolSiraNo)
        return false;

    QString yeni;
    if (onayKutusu(kolon)) {
        if (role == Qt::CheckStateRole) {
            // Any check state other than Checked, including PartiallyChecked, stores "0".
            yeni = value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
        } else if (role == Qt::EditRole) {
            yeni = value.toString();
            // An empty text is stored as is, and data shows it as unchecked.
            if (!yeni.isEmpty() && yeni != u"0" && yeni != u"1")
                return false;
        } else {
            return false;
        }
    } else if (role != Qt::EditRole) {
        return false;
    } else if (kolon == KolRenk) {
        // A QColor from a picker is packed by windowsDegeri. Anything else must parse as a 32-bit
        // integer, so " 33023 " is accepted and "red" is refused.
        if (value.typeId() == QMetaType::QColor) {
            const QColor renk = value.value<QColor>();
            if (!renk.isValid())
                return false;
            yeni = QString::number(windowsDegeri(renk));
        } else {
            bool tamam = false;
            const qint32 renk = value.toString().trimmed().toInt(&tamam);
            if (!tamam)
                return false;
            yeni = QString::number(renk);
        }
    } else if (sayiKolonu(kolon)) {
        // Trimmed before the check, so " 120 " is stored as "120".
        yeni = value.toString().trimmed();
        if (!gecerliSayiMetni(yeni))
            return false;
    } else {
        // The font name and fixed value are stored untrimmed. Other columns reaching here have no
        // length limit.
        yeni = value.toString();
        if (metinKolonu(kolon) && yeni.size() > kMetinUzunlugu)
            return false;
    }
    if (m_cells[satir][kolon] != yeni) {
        m_cells[satir][kolon] = yeni;
        if (kolon == KolSiraNo)
            slotGuncelle(satir);
        emit dataChanged(index, index);
    }
    return true;
}

// Columns are titled by columnTitle and rows are numbered 1..49 as in the table, so the header
// matches cell numbering.
QVariant LayoutTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < kLayoutColumns ? QVariant(columnTitle(section + 1)) : QVariant();
    return section >= 0 && section < kLayoutRows ? QVariant(section + 1) : QVariant();
}

// Mirrors setData: row names and slots are only selectable, flag columns are checkable, and every
// other column is editable.
Qt::ItemFlags LayoutTable::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    const int kolon = index.column() + 1;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (kolon == KolAlanAdi || kolon == KolSiraNo)
        return f;
    if (onayKutusu(kolon))
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

QColor LayoutTable::renkRengi(qint32 renk)
{
    return windowsRengi(renk);
}

qint32 LayoutTable::rengiRenk(const QColor &renk)
{
    return windowsDegeri(renk);
}

} // namespace belgebas
