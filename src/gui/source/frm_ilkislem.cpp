/*
 * A modal setup window where the user ticks one form type in a fixed grid, names it, points each
 * row at its two database files, and marks the document dates to fetch. Two table models sit over
 * one FormTurleriModeli. FormTuruTablosu shows the model's 1-based rows, marks paths that are set
 * but absent in dark red italics, and passes ticks and description edits to the model.
 * TarihTablosu mirrors the model's date list and is reset after each change. The window answers
 * the models' signals by refreshing its labels, dates and note, and closes only through Çıkış
 * after the model's exit checks.
 */
#include "gui/source/frm_ilkislem.h"

#include "common/values.h"
#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"
#include "gui/source/file_dialog.h"
#include "gui/source/frm_meslekler.h"
#include "workflows/companion_guidance.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace belgebas::gui {

namespace {

// Dark red for missing paths, the heading, the warning label and a note about missing files.
const QColor kKoyuKirmizi(192, 0, 0);
// Row height of both grids; the form grid's fixed height is worked out from it so that every row
// shows without scrolling.
constexpr int kSatirYuksekligi = 22;

QString kolonBasligi(int kolon)
{
    switch (kolon) {
    case FormTuruTablosu::S:
        return QStringLiteral("S");
    case FormTuruTablosu::FormTuru:
        return QStringLiteral("Form Türü");
    case FormTuruTablosu::Aciklama:
        return QStringLiteral("Açıklama");
    case FormTuruTablosu::Program:
        return QStringLiteral("PROGRAM");
    case FormTuruTablosu::SabitDosya:
        return QStringLiteral("Sabit.mdb dosyasını seçin");
    case FormTuruTablosu::OgrenciDosya:
        return QStringLiteral("Kalfa.mdb, Usta.mdb veya Ustaogr.mdb Dosyasını seçin");
    default:
        return QString();
    }
}

// Meant for the two path columns only; any other column yields the student file's path.
const QString &yolu(const FormTuruSatiri &s, int kolon)
{
    return kolon == FormTuruTablosu::SabitDosya ? s.sabitDosya : s.ogrenciDosya;
}

KaynakDosyasi dosyaTuru(int kolon)
{
    return kolon == FormTuruTablosu::SabitDosya ? KaynakDosyasi::Sabit : KaynakDosyasi::Ogrenci;
}

// The description is typed in place, at most 15 characters.
class AciklamaTemsilcisi final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(
        QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base delegate's editor is cast before use, so another kind of editor is returned
        // untouched; the length cap comes from the model's constant.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *satir = qobject_cast<QLineEdit *>(editor)) {
            satir->setObjectName(QStringLiteral("Txt_Aciklama"));
            satir->setMaxLength(FormTurleriModeli::kAciklamaUzunlugu);
        }
        return editor;
    }
};

QLabel *etiket(const QString &metin, const QString &ad, QWidget *sahip)
{
    auto *e = new QLabel(metin, sahip);
    e->setObjectName(ad);
    // The accessible name follows the visible text.
    e->setAccessibleName(metin);
    return e;
}

void renkVer(QWidget *w, const QColor &renk)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, renk);
    w->setPalette(p);
}

} // namespace

// ---- vaSpread2 ------------------------------------------------------------------------------

FormTuruTablosu::FormTuruTablosu(FormTurleriModeli &model, QObject *parent)
    : QAbstractTableModel(parent), model_(model)
{
    // Works out the missing-file flags before any view asks for data.
    yenile();
}

int FormTuruTablosu::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : FormTurleriModeli::kSatirSayisi;
}

int FormTuruTablosu::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : KolonSayisi;
}

bool FormTuruTablosu::eksik(int r, int kolon) const
{
    // r is 1-based like the model's rows; an out-of-range row or a non-path column reports "not
    // missing" rather than indexing the flags.
    if (r < 1 || r > FormTurleriModeli::kSatirSayisi || (kolon != SabitDosya && kolon != OgrenciDosya))
        return false;
    return eksik_[static_cast<size_t>(r)][kolon == SabitDosya ? 0 : 1];
}

void FormTuruTablosu::yenile()
{
    for (int r = 1; r <= FormTurleriModeli::kSatirSayisi; ++r) {
        const FormTuruSatiri &s = model_.satir(r);
        for (const int kolon : { SabitDosya, OgrenciDosya }) {
            const QString yol = yolu(s, kolon).trimmed();
            // An empty path is not counted as missing (it gets its own tooltip); only a set path
            // that Dosya_Var does not find is, and the flag sits at index 0 for the constant file
            // and 1 for the student file.
            eksik_[static_cast<size_t>(r)][kolon == SabitDosya ? 0 : 1] = !yol.isEmpty() && !Dosya_Var(yol);
        }
    }
    // The whole table is signalled, since any row's colour, font or check may have changed.
    emit dataChanged(index(0, 0), index(rowCount() - 1, KolonSayisi - 1));
}

QVariant FormTuruTablosu::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // View rows are 0-based and the model's 1-based: view row 0 is model row 1.
    const int r = index.row() + 1;
    const int kolon = index.column();
    const FormTuruSatiri &s = model_.satir(r);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (kolon) {
        case FormTuru:
            // The form type column shows the row's own number.
            return r;
        case Aciklama:
            return s.aciklama;
        case Program:
            return s.program;
        case SabitDosya:
        case OgrenciDosya:
            return yolu(s, kolon);
        default:
            return {};
        }
    case Qt::CheckStateRole:
        if (kolon == S)
            return s.secili == u"1" ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (kolon == S || kolon == FormTuru)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Missing paths show in dark red here and in italics below.
        if (eksik(r, kolon))
            return kKoyuKirmizi;
        return {};
    case Qt::FontRole:
        if (eksik(r, kolon)) {
            QFont f;
            f.setItalic(true);
            return f;
        }
        return {};
    case Qt::ToolTipRole:
        switch (kolon) {
        case S:
            return QStringLiteral("Kullanacağınız form türünü işaretleyiniz.");
        case Aciklama:
            return QStringLiteral("Açıklama en çok %1 karakter olabilir.")
                .arg(FormTurleriModeli::kAciklamaUzunlugu);
        case SabitDosya:
        case OgrenciDosya: {
            const QString yol = yolu(s, kolon).trimmed();
            // The missing-file tooltip comes before the empty and set cases; an empty path asks
            // for a double-click.
            if (eksik(r, kolon))
                return eksikDosyaIpucu(dosyaTuru(kolon), yol);
            if (yol.isEmpty())
                return QStringLiteral("Dosya seçmek için çift tıklayınız.");
            return QDir::toNativeSeparators(yol) + QStringLiteral("\nDeğiştirmek için çift tıklayınız.");
        }
        default:
            return {};
        }
    default:
        return {};
    }
}

QVariant FormTuruTablosu::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return kolonBasligi(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags FormTuruTablosu::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only S takes a check and only the description can be edited; the path cells change only
    // through the file chooser.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == S)
        f |= Qt::ItemIsUserCheckable;
    else if (index.column() == Aciklama)
        f |= Qt::ItemIsEditable;
    return f;
}

bool FormTuruTablosu::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const int r = index.row() + 1;
    // The model may refuse a tick; the table is refreshed either way so the boxes show the model's
    // state, and the refusal travels as the signal's message. True is returned in both cases.
    if (index.column() == S && role == Qt::CheckStateRole) {
        QString hata;
        const bool isaretli = value.toInt() == Qt::Checked;
        const bool tamam = model_.secimDegisti(r, isaretli, &hata);
        yenile();
        emit secimDegisti(r, tamam ? QString() : hata);
        return true;
    }
    if (index.column() == Aciklama && role == Qt::EditRole) {
        // After the model stores the text, the cell is redrawn and the window updates the heading
        // from it.
        model_.aciklamaDegisti(r, value.toString());
        emit dataChanged(index, index);
        emit aciklamaDegisti(r);
        return true;
    }
    return false;
}

// ---- SprTarih -------------------------------------------------------------------------------

TarihTablosu::TarihTablosu(FormTurleriModeli &model, QObject *parent)
    : QAbstractTableModel(parent), model_(model)
{
}

int TarihTablosu::rowCount(const QModelIndex &parent) const
{
    // One row per date in the model's list.
    return parent.isValid() ? 0 : static_cast<int>(model_.tarihler().size());
}

int TarihTablosu::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TarihTablosu::data(const QModelIndex &index, int role) const
{
    // Also guards a row past the end of the list.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TarihSatiri &t = model_.tarihler()[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QVariant(t.tarih) : QVariant();
    case Qt::CheckStateRole:
        // Only the second column carries the tick, read from the text "1".
        return index.column() == 1 ? QVariant(t.sec == u"1" ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ToolTipRole:
        return QStringLiteral("Basılacak belgelerin tarihini işaretlemek ya da işareti kaldırmak için çift "
                              "tıklayınız.");
    default:
        return {};
    }
}

QVariant TarihTablosu::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("Belge Tarihleri") : QStringLiteral("Seç");
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TarihTablosu::flags(const QModelIndex &index) const
{
    // Nothing here is editable; dates are toggled by double-click, Enter or Space, handled by the
    // window.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TarihTablosu::yenile()
{
    // An empty reset: the rows come straight from the model's list, whose length may have changed,
    // so views must re-read the count and every cell.
    beginResetModel();
    endResetModel();
}

// ---- The window -----------------------------------------------------------------------------

FrmIlkislem::FrmIlkislem(const QString &programYolu, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      programYolu_(programYolu), model_(programYolu)
{
    setObjectName(QStringLiteral("frm_ilkislem"));
    setWindowTitle(QStringLiteral("Form Tipi ve Bağlantılı Program Seçimi"));
    setModal(true);
    {
        // The KumSaati object is held only for the length of the load.
        KumSaati kum;
        // A failure without a message gets a general one; it is shown once the window appears, in
        // showEvent.
        if (!model_.yukle(&yuklemeHatasi_) && yuklemeHatasi_.isEmpty())
            yuklemeHatasi_ = QStringLiteral("Form türleri okunamadı.");
    }
    kur();
    etiketleriGoster();
    tarihleriGoster();
    notuGoster();
    // The size is fixed from the layout's hint once the texts are in, so the window cannot be
    // resized.
    setFixedSize(sizeHint());
    Form_Ortala(this);
}

FrmIlkislem::~FrmIlkislem()
{
    // An editor still open commits as the window goes; nothing here may hear it any more.
    formTablosu_->disconnect(this);
}

void FrmIlkislem::kur()
{
    // Both models are parented to the window and read the same model_.
    formTablosu_ = new FormTuruTablosu(model_, this);
    tarihTablosu_ = new TarihTablosu(model_, this);

    Lbl_Diploma_Turu_ = etiket(QString(), QStringLiteral("Lbl_Diploma_Turu"), this);
    QFont baslikYazisi = Lbl_Diploma_Turu_->font();
    // The heading is bold and 1.3 times the normal point size.
    baslikYazisi.setPointSizeF(baslikYazisi.pointSizeF() * 1.3);
    baslikYazisi.setBold(true);
    Lbl_Diploma_Turu_->setFont(baslikYazisi);
    renkVer(Lbl_Diploma_Turu_, kKoyuKirmizi);
    Lbl_Form_Turu_ = etiket(QString(), QStringLiteral("Lbl_Form_Turu"), this);
    // Kept hidden, though it gets the same text as the heading.
    Lbl_Form_Turu_->hide();

    vaSpread2_ = new QTableView(this);
    vaSpread2_->setObjectName(QStringLiteral("vaSpread2"));
    vaSpread2_->setAccessibleName(QStringLiteral("Form türleri"));
    vaSpread2_->setModel(formTablosu_);
    vaSpread2_->setItemDelegateForColumn(FormTuruTablosu::Aciklama, new AciklamaTemsilcisi(vaSpread2_));
    vaSpread2_->setSelectionMode(QAbstractItemView::SingleSelection);
    vaSpread2_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key opens the editor only where a cell is editable (the description); Enter and F4 in
    // path cells are taken by the event filter first.
    vaSpread2_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    vaSpread2_->setTextElideMode(Qt::ElideMiddle);
    vaSpread2_->setWordWrap(false);
    vaSpread2_->verticalHeader()->hide();
    vaSpread2_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vaSpread2_->verticalHeader()->setDefaultSectionSize(kSatirYuksekligi);
    QHeaderView *baslik = vaSpread2_->horizontalHeader();
    baslik->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    // Room for two lines of header text, since the long headers wrap.
    baslik->setFixedHeight(2 * baslik->fontMetrics().height() + 10);
    baslik->setSectionResizeMode(QHeaderView::Fixed);
    baslik->setStretchLastSection(true);
    baslik->setSectionsClickable(false);
    vaSpread2_->setColumnWidth(FormTuruTablosu::S, 28);
    vaSpread2_->setColumnWidth(FormTuruTablosu::FormTuru, 62);
    vaSpread2_->setColumnWidth(FormTuruTablosu::Aciklama, 136);
    vaSpread2_->setColumnWidth(FormTuruTablosu::SabitDosya, 250);
    vaSpread2_->setColumnWidth(FormTuruTablosu::OgrenciDosya, 300);
    // The program column stays in the model but is never shown.
    vaSpread2_->setColumnHidden(FormTuruTablosu::Program, true);
    vaSpread2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vaSpread2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int cerceve = 2 * vaSpread2_->frameWidth();
    // Width is the sum of the visible column widths, 28+62+136+250+300 = 776, plus both frame
    // edges; height is the header plus every row at 22 pixels plus both edges.
    vaSpread2_->setFixedSize(28 + 62 + 136 + 250 + 300 + cerceve,
        baslik->height() + FormTurleriModeli::kSatirSayisi * kSatirYuksekligi + cerceve);
    // The filter sees keys before the view, so Enter, F4 and Space can be turned into actions.
    vaSpread2_->installEventFilter(this);
    connect(vaSpread2_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == FormTuruTablosu::SabitDosya || i.column() == FormTuruTablosu::OgrenciDosya)
            dosyaSec(i.row() + 1, i.column());
    });
    // After a tick: labels, dates and note are refreshed, the current cell moves to that row's
    // description, and a refusal is shown as a warning.
    connect(formTablosu_, &FormTuruTablosu::secimDegisti, this, [this](int r, const QString &hata) {
        etiketleriGoster();
        tarihleriGoster();
        notuGoster();
        vaSpread2_->setCurrentIndex(formTablosu_->index(r - 1, FormTuruTablosu::Aciklama));
        if (!hata.isEmpty())
            mesajGoster(this, hata, windowTitle(), Simge::Uyari);
    });
    connect(formTablosu_, &FormTuruTablosu::aciklamaDegisti, this, [this] { etiketleriGoster(); });

    SprTarih_ = new QTableView(this);
    SprTarih_->setObjectName(QStringLiteral("SprTarih"));
    SprTarih_->setAccessibleName(QStringLiteral("Belge Tarihleri"));
    SprTarih_->setModel(tarihTablosu_);
    SprTarih_->setSelectionMode(QAbstractItemView::SingleSelection);
    SprTarih_->setSelectionBehavior(QAbstractItemView::SelectRows);
    SprTarih_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SprTarih_->verticalHeader()->hide();
    SprTarih_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SprTarih_->verticalHeader()->setDefaultSectionSize(kSatirYuksekligi);
    SprTarih_->horizontalHeader()->setSectionsClickable(false);
    SprTarih_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    SprTarih_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    SprTarih_->setColumnWidth(1, 48);
    // Matches the width of the warning text below it.
    SprTarih_->setFixedWidth(250);
    SprTarih_->installEventFilter(this);
    connect(
        SprTarih_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { tarihSec(i.row() + 1); });

    auto *dikkat = etiket(QStringLiteral("DİKKAT !!!"), QStringLiteral("Lbl_Dikkat"), this);
    QFont dikkatYazisi = dikkat->font();
    dikkatYazisi.setBold(true);
    dikkat->setFont(dikkatYazisi);
    renkVer(dikkat, kKoyuKirmizi);
    auto *aciklama
        = etiket(QStringLiteral("LORAK programında farklı tarihlerde kesilmiş olan belgelerden sizin "
                                "istedğiniz bir tarihe ait olanların getirilebilmesi için bu bölümde "
                                "ilgili tarihi işaretlemeniz gerekmektedir."),
            QStringLiteral("Lbl_Dikkat_Metni"), this);
    aciklama->setWordWrap(true);
    aciklama->setFixedWidth(250);

    // The note spans the form grid's width.
    Lbl_Not_ = etiket(QString(), QStringLiteral("Lbl_Not"), this);
    Lbl_Not_->setWordWrap(true);
    Lbl_Not_->setFixedWidth(vaSpread2_->width());
    // At least three lines are reserved, since the fixed window size is taken from the layout only
    // once.
    Lbl_Not_->setMinimumHeight(3 * Lbl_Not_->fontMetrics().lineSpacing());
    Lbl_Not_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Cmd_Meslek_ = new QPushButton(QStringLiteral("Meslek Kodu"), this);
    Cmd_Meslek_->setObjectName(QStringLiteral("Cmd_Meslek"));
    Cmd_Meslek_->setAccessibleName(QStringLiteral("Meslek Kodu"));
    Cmd_Meslek_->setToolTip(QStringLiteral("Özel belge unvanlarının meslek kodları (Esc)"));
    Cmd_Cikis_ = new QPushButton(QStringLiteral("Çı&kış"), this);
    Cmd_Cikis_->setObjectName(QStringLiteral("Cmd_Cikis"));
    Cmd_Cikis_->setAccessibleName(QStringLiteral("Çıkış"));
    for (QPushButton *d : { Cmd_Meslek_, Cmd_Cikis_ }) {
        // Enter belongs to the grids, never to a button.
        d->setAutoDefault(false);
        d->setDefault(false);
        d->setMinimumHeight(32);
    }
    connect(Cmd_Meslek_, &QPushButton::clicked, this, &FrmIlkislem::meslekKodlari);
    connect(Cmd_Cikis_, &QPushButton::clicked, this, &FrmIlkislem::cikis);

    auto *sag = new QVBoxLayout;
    sag->setContentsMargins(0, 0, 0, 0);
    sag->addWidget(SprTarih_, 1);
    sag->addSpacing(10);
    sag->addWidget(dikkat);
    sag->addWidget(aciklama);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(8);
    dugmeler->addWidget(Cmd_Meslek_);
    dugmeler->addWidget(Cmd_Cikis_);

    // The two grids start on one line; the note and the buttons share the bottom row.
    auto *ana = new QGridLayout(this);
    ana->setHorizontalSpacing(14);
    ana->addWidget(Lbl_Diploma_Turu_, 0, 0, 1, 2);
    ana->addWidget(vaSpread2_, 1, 0);
    ana->addLayout(sag, 1, 1);
    ana->addWidget(Lbl_Not_, 2, 0);
    ana->addLayout(dugmeler, 2, 1, Qt::AlignBottom);
    ana->addWidget(Lbl_Form_Turu_, 3, 0);
    vaSpread2_->setFocus();
    // Starts on the description cell of the model's chosen form; Secili_Form_No is 1-based, hence
    // the minus one.
    vaSpread2_->setCurrentIndex(formTablosu_->index(model_.Secili_Form_No() - 1, FormTuruTablosu::Aciklama));
}

void FrmIlkislem::etiketleriGoster()
{
    Lbl_Diploma_Turu_->setText(model_.etiket());
    Lbl_Diploma_Turu_->setAccessibleName(model_.etiket());
    Lbl_Form_Turu_->setText(model_.etiket());
}

void FrmIlkislem::tarihleriGoster()
{
    tarihTablosu_->yenile();
}

void FrmIlkislem::notuGoster()
{
    // The note turns red when the chosen row has an empty path or a path to a missing file,
    // otherwise it takes the placeholder colour.
    const int r = model_.Secili_Form_No();
    const FormTuruSatiri &s = model_.satir(r);
    const bool eksikVar = s.sabitDosya.trimmed().isEmpty() || s.ogrenciDosya.trimmed().isEmpty()
        || formTablosu_->eksik(r, FormTuruTablosu::SabitDosya)
        || formTablosu_->eksik(r, FormTuruTablosu::OgrenciDosya);
    Lbl_Not_->setText(dosyaSecimNotu(eksikVar));
    Lbl_Not_->setAccessibleName(Lbl_Not_->text());
    renkVer(Lbl_Not_, eksikVar ? kKoyuKirmizi : palette().color(QPalette::PlaceholderText));
}

void FrmIlkislem::dosyaSec(int r, int kolon)
{
    // Only real rows and the two path columns open the chooser.
    if (r < 1 || r > FormTurleriModeli::kSatirSayisi
        || (kolon != FormTuruTablosu::SabitDosya && kolon != FormTuruTablosu::OgrenciDosya))
        return;
    // The model supplies the filter and proposed file for this column.
    const DosyaSecimi secim = model_.dosyaSecimi(kolon == FormTuruTablosu::SabitDosya ? 5 : 6);
    DosyaSecimIstegi istek { kolonBasligi(kolon), secim.filtre, secim.onerilenDosya };
    // A school re-choosing starts in the folder of the file it has now.
    const QFileInfo simdiki(yolu(model_.satir(r), kolon).trimmed());
    // Only the folder is taken from the present file: present "/veri/okul/X.mdb" with proposal
    // "/prog/Y.mdb" gives "/veri/okul/Y.mdb".
    if (simdiki.isAbsolute() && simdiki.absoluteDir().exists())
        istek.onerilenDosya = simdiki.absoluteDir().filePath(QFileInfo(secim.onerilenDosya).fileName());
    // Qualified, since this member has the same name as the free chooser.
    const QString secilen = belgebas::gui::dosyaSec(this, istek);
    if (secilen.isEmpty())
        return;
    QString hata;
    bool tamam = true;
    {
        KumSaati kum;
        // The path is stored with the platform's own separators.
        const QString yol = QDir::toNativeSeparators(secilen);
        tamam = kolon == FormTuruTablosu::SabitDosya ? model_.sabitDosyasiSecildi(r, yol, &hata)
                                                     : model_.ogrenciDosyasiSecildi(r, yol, &hata);
        // Grid, labels, dates and note are refreshed even when the model refused the file, so they
        // show what it now holds.
        formTablosu_->yenile();
        etiketleriGoster();
        tarihleriGoster();
        notuGoster();
    }
    // The warning comes after the block, once the KumSaati object is gone.
    if (!tamam)
        mesajGoster(this, hata, windowTitle(), Simge::Uyari);
}

void FrmIlkislem::tarihSec(int r)
{
    model_.tarihCiftTiklandi(r);
    // A reset drops the current cell, so it is saved and restored; with none, the toggled row's
    // date cell becomes current.
    const QModelIndex simdiki = SprTarih_->currentIndex();
    tarihTablosu_->yenile();
    SprTarih_->setCurrentIndex(simdiki.isValid() ? tarihTablosu_->index(simdiki.row(), simdiki.column())
                                                 : tarihTablosu_->index(r - 1, 0));
}

void FrmIlkislem::meslekKodlari()
{
    // Opened modally over this window.
    FrmMeslekler(programYolu_, this).exec();
}

void FrmIlkislem::cikis()
{
    // An open description editor gives its text to the grid first.
    Cmd_Cikis_->setFocus(Qt::OtherFocusReason);
    // The model checks the choices; its warning is shown in any case, and an error leaves the
    // window open unless the user answers yes.
    const FormTurleriModeli::Cikis c = model_.cikis();
    if (!c.uyari.isEmpty())
        mesajGoster(this, c.uyari, QStringLiteral("Dikkat!!!"), Simge::Hata);
    if (!c.tamam
        && mesajGoster(this, c.hata + QStringLiteral("\r\n\r\nPencereyi yine de kapatmak istiyor musunuz?"),
               windowTitle(), Simge::Hata, Dugmeler::EvetHayir)
            != Yanit::Evet)
        return;
    // Lets closeEvent pass the close through.
    cikildi_ = true;
    accept();
}

void FrmIlkislem::reject()
{
    // Esc calls reject; here it opens the profession codes instead of closing, as the button's
    // tooltip says.
    meslekKodlari();
}

void FrmIlkislem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!yuklemeHatasi_.isEmpty()) {
        // Cleared before it is shown, so a later show does not repeat it; the zero-time timer lets
        // the window appear before the message.
        const QString hata = std::exchange(yuklemeHatasi_, QString());
        QTimer::singleShot(0, this, [this, hata] { mesajGoster(this, hata, windowTitle(), Simge::Hata); });
    }
}

void FrmIlkislem::closeEvent(QCloseEvent *event)
{
    // No close box: only "Çı&kış" leaves.
    if (!cikildi_) {
        // Any close that did not come through cikis is ignored.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FrmIlkislem::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The window may not be maximised, minimised or full screen; it goes back to normal on the
    // next turn of the event loop.
    if (event->type() == QEvent::WindowStateChange
        && (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, [this] { showNormal(); });
}

bool FrmIlkislem::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress) {
        const auto *tus = static_cast<QKeyEvent *>(olay);
        const bool secimTusu = tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter;
        // While a description is typed the keys go to its editor, not here.
        if (nesne == vaSpread2_ && (secimTusu || tus->key() == Qt::Key_F4)) {
            const QModelIndex i = vaSpread2_->currentIndex();
            if (i.column() == FormTuruTablosu::SabitDosya || i.column() == FormTuruTablosu::OgrenciDosya) {
                dosyaSec(i.row() + 1, i.column());
                // Enter and F4 are taken only in path cells; elsewhere they go on to the view.
                return true;
            }
        }
        if (nesne == SprTarih_ && (secimTusu || tus->key() == Qt::Key_Space)) {
            const QModelIndex i = SprTarih_->currentIndex();
            if (i.isValid())
                tarihSec(i.row() + 1);
            // Enter and Space on the date grid are always consumed, even with no current cell.
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

} // namespace belgebas::gui
