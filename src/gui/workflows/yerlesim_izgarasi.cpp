/*
 * Supplies the layout table's look and editing behaviour. A delegate chooses an editor for each
 * column and paints tick and colour cells; a setup routine configures a table view; there is also
 * a colour button, an up/down stepper for a line edit, and a header row widget laid over the
 * table's columns. Column numbers are 1-based to match the Kol constants, while the model's
 * columns are 0-based. The header row's cells are placed by yerlestir from the table's current
 * column positions and widths, and their backgrounds and grid lines are drawn by the row's own
 * paintEvent.
 */
#include "gui/workflows/yerlesim_izgarasi.h"

#include "store/layout_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace belgebas::gui {

namespace {

// Widths in pixels of columns 1..13 (15 twips to the pixel); the slot column is hidden.
constexpr std::array<int, kLayoutColumns> kKolonGenislikleri
    = { 46, 190, 78, 78, 84, 90, 124, 60, 60, 66, 56, 170, 0 };
// This is the fixed height in pixels of every table row.
constexpr int kSatirYuksekligi = 20;

// Model column 0 is layout column 1, so every Kol comparison goes through this conversion.
int kolonu(const QModelIndex &index)
{
    return index.column() + 1;
}

bool onayKolonu(int kolon)
{
    return kolon == KolVarYok || kolon == KolKoyu || kolon == KolItalik;
}

bool sayiKolonu(int kolon)
{
    return (kolon >= KolSoldan && kolon <= KolYukseklik) || kolon == KolFontBoyu;
}

QValidator *sayiDogrulayici(QObject *sahip)
{
    // The validator accepts zero to four digits: "12" passes, while "-3", "1.5" and "12345" do
    // not; an empty text is accepted, so a cell can be cleared.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), sahip);
}

// The indicator rectangle of a tick box centred in r.
QRect ortadakiOnay(const QRect &r, const QWidget *widget)
{
    QStyleOptionButton o;
    const QStyle *stil = widget ? widget->style() : QApplication::style();
    const QRect gosterge = stil->subElementRect(QStyle::SE_CheckBoxIndicator, &o, widget);
    QRect sonuc(QPoint(0, 0), gosterge.size());
    // The indicator keeps the style's size and is centred on r whatever r's size is.
    sonuc.moveCenter(r.center());
    return sonuc;
}

void renkDugmesiCiz(QPainter *p, const QRect &r, const QColor &renk, const QWidget *widget, bool basili)
{
    const QStyle *stil = widget ? widget->style() : QApplication::style();
    QStyleOptionButton o;
    o.rect = r;
    o.state = QStyle::State_Enabled | (basili ? QStyle::State_Sunken : QStyle::State_Raised);
    stil->drawControl(QStyle::CE_PushButtonBevel, &o, p, widget);
    // The face is inset 5 px on each side and 4 px top and bottom; a rectangle narrower than 11 px
    // or shorter than 9 px gives an invalid face, and then only the bevel is drawn.
    const QRect yuz = r.adjusted(5, 4, -5, -4);
    if (yuz.isValid()) {
        p->save();
        p->setPen(QColor(0x60, 0x60, 0x60));
        p->setBrush(renk);
        // The rectangle is shrunk by one pixel because drawRect with a pen covers one extra pixel
        // on the right and bottom.
        p->drawRect(yuz.adjusted(0, 0, -1, -1));
        p->restore();
    }
}

} // namespace

YerlesimDelegesi::YerlesimDelegesi(const QStringList &fontlar, QObject *parent)
    : QStyledItemDelegate(parent), fontlar_(fontlar)
{
}

QWidget *YerlesimDelegesi::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int kolon = kolonu(index);
    // Returning nullptr gives these cells no editor; tick and colour cells are handled in
    // editorEvent instead.
    if (onayKolonu(kolon) || kolon == KolRenk || kolon == KolAlanAdi || kolon == KolSiraNo)
        return nullptr;
    if (kolon == KolFontAdi) {
        auto *liste = new QComboBox(parent);
        liste->setObjectName(QStringLiteral("font_listesi"));
        liste->addItems(fontlar_);
        liste->setMaxVisibleItems(16);
        // A choice is taken at once, as the grid's own list does.
        connect(liste, &QComboBox::activated, this,
            [this, liste] { emit const_cast<YerlesimDelegesi *>(this)->commitData(liste); });
        return liste;
    }
    auto *kutu = new QLineEdit(parent);
    kutu->setFrame(false);
    if (sayiKolonu(kolon)) {
        kutu->setValidator(sayiDogrulayici(kutu));
        kutu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        // Text cells take at most 60 characters; number cells are limited by the validator
        // instead.
        kutu->setMaxLength(60);
    }
    Q_UNUSED(option);
    return kutu;
}

void YerlesimDelegesi::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString metin = index.data(Qt::EditRole).toString();
    if (auto *liste = qobject_cast<QComboBox *>(editor)) {
        // A name the list does not hold (a layout made elsewhere) stays as it is.
        int i = liste->findText(metin, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (i < 0) {
            // The unknown name is added only to this editor's own list, at the top, so the cell
            // keeps its value when committed.
            liste->insertItem(0, metin);
            i = 0;
        }
        liste->setCurrentIndex(i);
        return;
    }
    if (auto *kutu = qobject_cast<QLineEdit *>(editor)) {
        kutu->setText(metin);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void YerlesimDelegesi::setModelData(
    QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *liste = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, liste->currentText(), Qt::EditRole);
        return;
    }
    if (auto *kutu = qobject_cast<QLineEdit *>(editor)) {
        model->setData(index, kutu->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void YerlesimDelegesi::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int kolon = kolonu(index);
    const QWidget *widget = option.widget;
    const QStyle *stil = widget ? widget->style() : QApplication::style();
    if (onayKolonu(kolon)) {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        // The check indicator and text are stripped so that only the item background is drawn, and
        // the centred indicator is then drawn on top; a partly checked state is drawn as off.
        o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        o.text.clear();
        stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, painter, widget);
        QStyleOptionButton onay;
        onay.rect = ortadakiOnay(option.rect, widget);
        onay.state = QStyle::State_Enabled
            | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        stil->drawPrimitive(QStyle::PE_IndicatorCheckBox, &onay, painter, widget);
        return;
    }
    if (kolon == KolRenk) {
        // The colour comes from the cell's BackgroundRole and is drawn 1 px inside the cell.
        renkDugmesiCiz(painter, option.rect.adjusted(1, 1, -1, -1),
            index.data(Qt::BackgroundRole).value<QColor>(), widget, false);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

bool YerlesimDelegesi::editorEvent(
    QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const int kolon = kolonu(index);
    if (!onayKolonu(kolon) && kolon != KolRenk)
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A left press or double-click is taken here, so the view does not react to it; the cell
        // acts only on the release.
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        const auto *fare = static_cast<QMouseEvent *>(event);
        // A release outside the cell, for example after dragging away, does nothing.
        if (fare->button() != Qt::LeftButton || !option.rect.contains(fare->position().toPoint()))
            return false;
        break;
    }
    case QEvent::KeyPress: {
        const int tus = static_cast<QKeyEvent *>(event)->key();
        if (tus != Qt::Key_Space && tus != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    if (kolon == KolRenk) {
        // The row is sent 1-based; the delegate does not change the model for a colour cell, which
        // leaves that to the signal's receiver.
        emit renkTiklandi(index.row() + 1);
        return true;
    }
    const bool isaretli = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The tick is flipped, and the result of setData is returned as whether the event was handled.
    return model->setData(index, isaretli ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool YerlesimDelegesi::eventFilter(QObject *editor, QEvent *event)
{
    // Esc is the window's save, even while a cell is being edited: the edit is not thrown away
    // but taken, and the key goes on to the window.
    if (event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        if (auto *w = qobject_cast<QWidget *>(editor))
            emit commitData(w);
        // Returning false lets the key continue on to the window after the edit has been written
        // to the model.
        return false;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

void yerlesimTablosuKur(QTableView *tablo, YerlesimDelegesi *delege)
{
    tablo->setItemDelegate(delege);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setSelectionBehavior(QAbstractItemView::SelectItems);
    tablo->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    tablo->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tablo->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    tablo->setWordWrap(false);
    QHeaderView *satirlar = tablo->verticalHeader();
    satirlar->setSectionResizeMode(QHeaderView::Fixed);
    satirlar->setDefaultSectionSize(kSatirYuksekligi);
    satirlar->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView *kolonlar = tablo->horizontalHeader();
    kolonlar->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    kolonlar->setMinimumHeight(34);
    kolonlar->setHighlightSections(false);
    for (int k = 0; k < kLayoutColumns; ++k) {
        // A width of 0 in the width table hides that column instead of sizing it.
        if (kKolonGenislikleri[static_cast<size_t>(k)] == 0)
            tablo->setColumnHidden(k, true);
        else
            tablo->setColumnWidth(k, kKolonGenislikleri[static_cast<size_t>(k)]);
    }
}

// A new button starts in the colour of kLightGrey until setRenk is called.
RenkDugmesi::RenkDugmesi(QWidget *parent) : QPushButton(parent), renk_(LayoutTable::renkRengi(kLightGrey)) { }

void RenkDugmesi::setRenk(const QColor &renk)
{
    renk_ = renk;
    update();
}

void RenkDugmesi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    renkDugmesiCiz(&p, rect(), renk_, this, isDown());
}

UpDown::UpDown(QLineEdit *kutu, QWidget *parent) : QWidget(parent), kutu_(kutu)
{
    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->setSpacing(0);
    for (const bool yukari : { true, false }) {
        auto *dugme = new QToolButton(this);
        dugme->setObjectName(yukari ? QStringLiteral("yukari") : QStringLiteral("asagi"));
        dugme->setArrowType(yukari ? Qt::UpArrow : Qt::DownArrow);
        // Holding a button down repeats the step, and NoFocus keeps keyboard focus in the line
        // edit.
        dugme->setAutoRepeat(true);
        dugme->setFocusPolicy(Qt::NoFocus);
        dugme->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        dugme->setAccessibleName(yukari ? QStringLiteral("Artır") : QStringLiteral("Azalt"));
        connect(dugme, &QToolButton::clicked, this, [this, yukari] { adimla(yukari ? 1 : -1); });
        yerlesim->addWidget(dugme);
    }
}

void UpDown::adimla(int adim)
{
    // Replacing the text from code emits textChanged but not textEdited.
    kutu_->setText(upDownAdimi(kutu_->text(), adim));
}

BaslikSatiriGorunumu::BaslikSatiriGorunumu(const QStringList &fontlar, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vaSpreadHeader"));
    setAccessibleName(QStringLiteral("Başlık satırı"));
    // Cells 1 to 6 are drawn by the row itself (paintEvent): read only, in the button-face grey.
    for (int c = 1; c <= 6; ++c)
        hucreler_[static_cast<size_t>(c)] = new QWidget(this);

    font_ = new QComboBox(this);
    font_->addItems(fontlar);
    // Nothing is selected until goster shows a header.
    font_->setCurrentIndex(-1);
    font_->setMaxVisibleItems(16);
    font_->setAccessibleName(LayoutTable::columnTitle(KolFontAdi));
    hucreler_[KolFontAdi] = font_;
    // activated is emitted only for a user's choice, so goster's setCurrentIndex does not emit
    // fontSecildi.
    connect(font_, &QComboBox::activated, this, [this](int i) { emit fontSecildi(font_->itemText(i)); });

    boy_ = new QLineEdit(this);
    boy_->setValidator(sayiDogrulayici(boy_));
    boy_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    boy_->setAccessibleName(LayoutTable::columnTitle(KolFontBoyu));
    hucreler_[KolFontBoyu] = boy_;
    // editingFinished comes on Enter and on focus loss; bekleyeniUygula decides whether it counts.
    connect(boy_, &QLineEdit::editingFinished, this, &BaslikSatiriGorunumu::bekleyeniUygula);

    auto onayHucresi = [this](int kolon, QCheckBox **kutu) {
        auto *hucre = new QWidget(this);
        auto *yerlesim = new QHBoxLayout(hucre);
        yerlesim->setContentsMargins(0, 0, 0, 0);
        *kutu = new QCheckBox(hucre);
        (*kutu)->setAccessibleName(LayoutTable::columnTitle(kolon));
        yerlesim->addWidget(*kutu, 0, Qt::AlignCenter);
        hucreler_[static_cast<size_t>(kolon)] = hucre;
    };
    onayHucresi(KolKoyu, &koyu_);
    onayHucresi(KolItalik, &italik_);
    // clicked is used rather than toggled, so setChecked in goster does not emit these signals.
    connect(koyu_, &QCheckBox::clicked, this, &BaslikSatiriGorunumu::koyuTiklandi);
    connect(italik_, &QCheckBox::clicked, this, &BaslikSatiriGorunumu::italikTiklandi);

    renk_ = new RenkDugmesi(this);
    renk_->setAccessibleName(QStringLiteral("Renk"));
    renk_->setFocusPolicy(Qt::TabFocus);
    hucreler_[KolRenk] = renk_;
    connect(renk_, &QPushButton::clicked, this, &BaslikSatiriGorunumu::renkTiklandi);

    // The cells that take a value carry the names, the tick boxes themselves included.
    for (int c = 1; c <= kBaslikHucreleri; ++c) {
        QWidget *ad = hucreler_[static_cast<size_t>(c)];
        // For the tick cells the name goes on the checkbox rather than on its container, so
        // "vaSpreadHeader_9" finds the checkbox itself.
        if (c == KolKoyu)
            ad = koyu_;
        else if (c == KolItalik)
            ad = italik_;
        ad->setObjectName(QStringLiteral("vaSpreadHeader_%1").arg(c));
    }
}

void BaslikSatiriGorunumu::yerlestir(const QTableView *tablo)
{
    for (int c = 1; c <= kBaslikHucreleri; ++c) {
        QWidget *hucre = hucreler_[static_cast<size_t>(c)];
        // Header cell c follows table column c - 1, so its position and width track the table's
        // scrolling and resizing.
        const int x = tablo->columnViewportPosition(c - 1);
        const int w = tablo->columnWidth(c - 1);
        // A null rectangle marks a hidden or zero-width column, and paintEvent skips it.
        if (tablo->isColumnHidden(c - 1) || w <= 0) {
            alanlar_[static_cast<size_t>(c)] = QRect();
            hucre->hide();
            continue;
        }
        alanlar_[static_cast<size_t>(c)] = QRect(x, 0, w, height());
        // Inside the cell's grid lines.
        hucre->setGeometry(x + 1, 1, w - 2, height() - 2);
        hucre->show();
    }
    update();
}

void BaslikSatiriGorunumu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor cizgi = palette().color(QPalette::Mid);
    for (int c = 1; c <= kBaslikHucreleri; ++c) {
        const QRect &r = alanlar_[static_cast<size_t>(c)];
        if (r.isNull())
            continue;
        // Cells 1 to 6 get the button-face colour, and the editable cells get the base colour.
        p.fillRect(r, c <= 6 ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
        p.setPen(cizgi);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void BaslikSatiriGorunumu::goster(const BaslikSatiri &baslik)
{
    // A font name that is not in the list gives index -1, which clears the selection.
    font_->setCurrentIndex(font_->findText(baslik.fontAdi, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    boy_->setText(baslik.fontBoyu);
    // Clearing the modified flag makes a size shown from a header count as untouched.
    boy_->setModified(false);
    koyu_->setChecked(baslik.koyu);
    italik_->setChecked(baslik.italik);
    renk_->setRenk(LayoutTable::renkRengi(baslik.renk));
}

void BaslikSatiriGorunumu::bekleyeniUygula()
{
    // Only a size the user typed: leaving the cell untouched must not overwrite the rows.
    if (!boy_->isModified())
        return;
    // The flag is cleared before emitting, so a second editingFinished (focus loss after Enter)
    // does not emit the same size again.
    boy_->setModified(false);
    emit fontBoyuGirildi(boy_->text());
}

} // namespace belgebas::gui
