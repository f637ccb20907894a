/*
 * Puts a Turkish-aware sorting proxy between grid views and the core's models and offers cell
 * read/write helpers by row and column. tabloSiralamaKur must install the proxy before Grid_Sirala
 * or Grid_Sirala4 can sort a view. GetSprText and SetSprText work on whatever model they are
 * given.
 */
#include "gui/common/grid.h"

#include "common/error_report.h"
#include "common/values.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QTableView>

namespace belgebas::gui {

namespace {

// Only these stored types count as numbers; a number held as text is compared as text by the
// collator.
bool sayiMi(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

TurkceSiralayici::TurkceSiralayici(QObject *parent)
    : QSortFilterProxyModel(parent), harmanlayici_(QLocale(QLocale::Turkish, QLocale::Turkey))
{
    // Numeric mode puts "a2" before "a10"; case is ignored.
    harmanlayici_.setNumericMode(true);
    harmanlayici_.setCaseSensitivity(Qt::CaseInsensitive);
    // Rows are not re-sorted when data changes; the order holds until the next sort call.
    setDynamicSortFilter(false);
}

int TurkceSiralayici::karsilastir(const QVariant &sol, const QVariant &sag) const
{
    // Both numbers compare as doubles; a number against text falls back to comparing both as
    // strings.
    if (sayiMi(sol) && sayiMi(sag)) {
        const double a = sol.toDouble(), b = sag.toDouble();
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    const int k = harmanlayici_.compare(sol.toString(), sag.toString());
    return k < 0 ? -1 : (k > 0 ? 1 : 0);
}

bool TurkceSiralayici::lessThan(const QModelIndex &sol, const QModelIndex &sag) const
{
    const QAbstractItemModel *kaynak = sourceModel();
    // With no key columns, as after a title click, the column being sorted is the only key.
    const QList<int> kolonlar = kolonlar_.isEmpty() ? QList<int> { sol.column() } : kolonlar_;
    for (const int kolon : kolonlar) {
        const QModelIndex a = kaynak->index(sol.row(), kolon, sol.parent());
        const QModelIndex b = kaynak->index(sag.row(), kolon, sag.parent());
        // Tick states decide first when both cells have one; equal states fall back to the display
        // text.
        const QVariant tikA = a.data(Qt::CheckStateRole), tikB = b.data(Qt::CheckStateRole);
        int k = 0;
        if (tikA.isValid() && tikB.isValid())
            k = karsilastir(tikA.toInt(), tikB.toInt());
        if (k == 0)
            k = karsilastir(a.data(Qt::DisplayRole), b.data(Qt::DisplayRole));
        // The first key column that differs decides; later keys only break ties.
        if (k != 0)
            return k < 0;
    }
    return false;
}

void TurkceSiralayici::siralamaKolonlari(const QList<int> &kolonlar, Qt::SortOrder sira)
{
    kolonlar_ = kolonlar;
    // The base class needs a single sort column; lessThan still uses every key in kolonlar_.
    QSortFilterProxyModel::sort(kolonlar.isEmpty() ? -1 : kolonlar.first(), sira);
}

void TurkceSiralayici::sort(int column, Qt::SortOrder order)
{
    // Clearing the keys makes a title click sort by its column alone, dropping any earlier
    // multi-key sort.
    kolonlar_.clear();
    QSortFilterProxyModel::sort(column, order);
}

TurkceSiralayici *tabloSiralamaKur(QTableView *tablo, QAbstractItemModel *model)
{
    // Parented to the view, so it is destroyed with it.
    auto *siralayici = new TurkceSiralayici(tablo);
    siralayici->setSourceModel(model);
    tablo->setModel(siralayici);
    tablo->setSortingEnabled(true);
    // Nothing sorted until the user asks: the rows come as the model has them.
    tablo->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // A sort emits layoutChanged; the current cell is scrolled back into view after its row moved.
    QObject::connect(siralayici, &QAbstractItemModel::layoutChanged, tablo, [tablo] {
        const QModelIndex gecerli = tablo->currentIndex();
        if (gecerli.isValid())
            tablo->scrollTo(gecerli);
    });
    return siralayici;
}

bool Grid_Sirala4(QTableView *tablo, const QList<int> &kolonlar, Qt::SortOrder sira)
{
    // qobject_cast gives null when the view's model is not the sorter, and so does a null view.
    auto *siralayici = tablo ? qobject_cast<TurkceSiralayici *>(tablo->model()) : nullptr;
    if (!siralayici || kolonlar.isEmpty())
        return false;
    siralayici->siralamaKolonlari(kolonlar, sira);
    return true;
}

bool Grid_Sirala(QTableView *tablo, int kolon, Qt::SortOrder sira)
{
    return Grid_Sirala4(tablo, { kolon }, sira);
}

QString GetSprText(
    const QAbstractItemModel *model, int satir, int kolon, bool kirp, bool virgulNokta, bool degerOlarak)
{
    // A null model also yields an invalid index and goes to the error report.
    const QModelIndex hucre = model ? model->index(satir, kolon) : QModelIndex();
    if (!hucre.isValid()) {
        Hata_Raporu(9, QStringLiteral("Hücre tablonun dışında: satır %1, sütun %2").arg(satir).arg(kolon),
            QStringLiteral("GetSprText"));
        return QString();
    }
    QString metin;
    if (degerOlarak) {
        const QVariant deger = hucre.data(Qt::EditRole);
        // Example: an empty or null cell read with degerOlarak gives "0"; "12,5" with virgulNokta
        // gives "12.5".
        metin = deger.isNull() || deger.toString().isEmpty() ? QStringLiteral("0") : deger.toString();
    } else {
        metin = hucre.data(Qt::DisplayRole).toString();
    }
    if (kirp)
        metin = Bos_Deger(metin);
    if (virgulNokta)
        metin = Metin_Degistir(metin, QStringLiteral(","), QStringLiteral("."));
    return metin;
}

bool SetSprText(QAbstractItemModel *model, int satir, int kolon, const QVariant &deger)
{
    if (!model)
        return false;
    auto yaz = [&](int r) {
        const QModelIndex hucre = model->index(r, kolon);
        if (!hucre.isValid())
            return false;
        const QString metin = deger.isNull() ? QString() : deger.toString();
        if (hucre.flags() & Qt::ItemIsUserCheckable)
            return model->setData(hucre, metin == u"1" ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        return model->setData(hucre, metin, Qt::EditRole);
    };
    if (satir != -1)
        return yaz(satir);
    bool tamam = true;
    // yaz runs before the &&, so every row is tried even after a refusal. The result is false if
    // any row refused, and true on a model with no rows.
    for (int r = 0; r < model->rowCount(); ++r)
        tamam = yaz(r) && tamam;
    return tamam;
}

} // namespace belgebas::gui
