/*
 * Builds the student-pick dialog and fills it as soon as it is constructed. kur lays out the
 * table, the four sort options, the start and end boxes and three buttons; the constructor then
 * checks the first option and calls Command1_Click. Command1_Click passes the chosen order and the
 * two range texts to Ogrenci_Listesi_Doldur and hands the returned rows to the model.
 * Command3_Click copies the current row's number into secilen_ and accepts; Command6_Click, and
 * reject through it, clear both and close. Enter on the table, caught by the event filter, and a
 * double-click both lead to Command3_Click.
 */
#include "gui/source/ogrenci_listesi.h"

#include "gui/common/artwork.h"
#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"
#include "workflows/student_list_model.h"

#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace belgebas::gui {

namespace {

// Column widths in characters of the list's font.
constexpr double kKolonGenislikleri[OgrenciListesiModeli::KolonSayisi] = { 8.38, 16, 16, 6.75, 8.37, 5.5 };

// The window's background picture: warm paper.
class ArkaPlan final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Fills the whole widget with a diagonal gradient from the top-left to the bottom-right
    // corner. kur creates this widget first, so the siblings created after it are stacked above
    // it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient zemin(0, 0, width(), height());
        zemin.setColorAt(0, QColor(0xfb, 0xf8, 0xf1));
        zemin.setColorAt(1, QColor(0xe9, 0xdf, 0xca));
        p.fillRect(rect(), zemin);
    }
};

} // namespace

// CustomizeWindowHint together with only WindowTitleHint keeps the title bar and drops the system
// buttons, so closing goes through the dialog's own buttons or Escape.
OgrenciListesiFormu::OgrenciListesiFormu(
    const QString &programYolu, const QString &Ogrenci_Mdb_Yolu, bool numaraMetin, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), programYolu_(programYolu),
      ogrenciYolu_(Ogrenci_Mdb_Yolu)
{
    sabitPencereKur(this, QStringLiteral("Ogrenci_Listesi_Formu_2"), QStringLiteral("Öğrenci Liste Formu"),
        kGenislik, kYukseklik);
    // The model must exist before kur, because kur sets it on the table.
    model_ = new OgrenciListesiModeli(numaraMetin, this);
    kur();
    Form_Ortala(this);
    // The first fill needs a checked option, because secenek() reads the checked index; option 0
    // orders the rows by student number.
    secenekler_[0]->setChecked(true);
    // The list is filled at once with empty range texts.
    Command1_Click();
}

OgrenciListesiFormu::~OgrenciListesiFormu() = default;

void OgrenciListesiFormu::kur()
{
    auto *arka = new ArkaPlan(this);
    arka->setObjectName(QStringLiteral("arka_plan"));
    // rect() already has the fixed size set by sabitPencereKur, so the background covers the whole
    // window.
    arka->setGeometry(rect());

    tablo_ = new QTableView(this);
    tablo_->setObjectName(QStringLiteral("vaSpread1"));
    tablo_->setAccessibleName(QStringLiteral("Öğrenci listesi"));
    tablo_->setFont(arial(9, false));
    tablo_->setModel(model_);
    tablo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo_->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo_->setAlternatingRowColors(true);
    tablo_->setWordWrap(false);
    tablo_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font's line height plus 6 px of padding.
    tablo_->verticalHeader()->setDefaultSectionSize(QFontMetrics(tablo_->font()).height() + 6);
    tablo_->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tablo_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tablo_->horizontalHeader()->setHighlightSections(false);
    tablo_->horizontalHeader()->setSectionsClickable(true);
    // Leaves an 8 px margin on each side: 555 - 16 = 539 px wide.
    tablo_->setGeometry(8, 8, kGenislik - 16, 360);
    // A title click on columns 1..4 sorts; the titles of columns 5 and 6 do not.
    connect(tablo_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int kolon) {
        // Titles that cannot be sorted return before the indicator is touched, so the previous
        // indicator stays as it was.
        if (!OgrenciListesiModeli::siralanir(kolon))
            return;
        // The order is always ascending: a second click on the same title sorts the same way
        // again.
        model_->sort(kolon, Qt::AscendingOrder);
        tablo_->horizontalHeader()->setSortIndicatorShown(true);
        tablo_->horizontalHeader()->setSortIndicator(kolon, Qt::AscendingOrder);
        // Sorting moves the current row, so the view is scrolled to wherever it landed.
        if (tablo_->currentIndex().isValid())
            tablo_->scrollTo(tablo_->currentIndex());
    });
    connect(tablo_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            Command3_Click();
    });
    // Lets eventFilter take Enter on the table before the table handles it.
    tablo_->installEventFilter(this);
    // Must run after setGeometry, because the widths are stretched to the table's width.
    kolonGenislikleri();

    auto *cerceve = new QGroupBox(QStringLiteral("Sıralama"), this);
    cerceve->setObjectName(QStringLiteral("Frame_Siralama"));
    cerceve->setAccessibleName(cerceve->title());
    cerceve->setFont(arial(9, true));
    cerceve->setGeometry(8, 376, 366, 142);
    const char *basliklar[] = { "Öğrenci Numarası", "Adına Göre", "Soyadına Göre", "Mesleğe Göre" };
    for (int i = 0; i < 4; ++i) {
        auto *op = new QRadioButton(QString::fromUtf8(basliklar[i]), cerceve);
        op->setObjectName(QStringLiteral("Op_%1").arg(i));
        op->setAccessibleName(op->text());
        op->setFont(arial(9, false));
        // Two options per row: i = 0 at (12,22), 1 at (188,22), 2 at (12,48), 3 at (188,48).
        op->setGeometry(12 + (i % 2) * 176, 22 + (i / 2) * 26, 170, 24);
        // The array's order is the order of SiralamaSecenegi, because secenek() casts the checked
        // index to that enum.
        secenekler_[static_cast<size_t>(i)] = op;
    }
    // Builds one caption and box pair at height ust; the box's accessible name is the caption with
    // its leading space trimmed.
    const auto aralik = [cerceve](const char *ad, const char *baslik, int ust) {
        auto *etiket = new QLabel(QString::fromUtf8(baslik), cerceve);
        etiket->setObjectName(QStringLiteral("Lbl_%1").arg(QString::fromLatin1(ad)));
        etiket->setFont(arial(9, false));
        etiket->setGeometry(12, ust, 96, 24);
        auto *kutu = new QLineEdit(cerceve);
        kutu->setObjectName(QString::fromLatin1(ad));
        kutu->setAccessibleName(etiket->text().trimmed());
        kutu->setFont(arial(9, true));
        kutu->setGeometry(110, ust, 240, 24);
        metniSecKur(kutu);
        return kutu;
    };
    // The two pairs sit 28 px apart, at 80 and 108.
    baslangic_ = aralik("Baslangic", " Başlangıç", 80);
    bitis_ = aralik("Bitis", " Bitiş", 108);

    const struct {
        const char *ad;
        const char *baslik;
        const char *erisim;
        void (OgrenciListesiFormu::*islev)();
    } dugmeler[] = {
        { "Command1", "&Göster", "Göster", &OgrenciListesiFormu::Command1_Click },
        { "Command3", "&Tamam", "Tamam", &OgrenciListesiFormu::Command3_Click },
        { "Command6", "İ&ptal", "İptal", &OgrenciListesiFormu::Command6_Click },
    };
    // The buttons are stacked 46 px apart: 382, 428 and 474.
    int ust = 382;
    for (const auto &d : dugmeler) {
        auto *dugme = new QPushButton(QString::fromUtf8(d.baslik), this);
        dugme->setObjectName(QString::fromLatin1(d.ad));
        dugme->setAccessibleName(QString::fromUtf8(d.erisim));
        dugme->setFont(arial(9, true));
        // Without auto-default, a focused button does not become the default, so Enter on the
        // table reaches eventFilter.
        dugme->setAutoDefault(false);
        dugme->setGeometry(390, ust, 157, 38);
        // Each row's member-function pointer connects its button straight to its Click method.
        connect(dugme, &QPushButton::clicked, this, d.islev);
        ust += 46;
    }

    // Tab runs from the table through the four options to Başlangıç and then Bitiş.
    setTabOrder(tablo_, secenekler_[0]);
    for (size_t i = 0; i + 1 < secenekler_.size(); ++i)
        setTabOrder(secenekler_[i], secenekler_[i + 1]);
    setTabOrder(secenekler_[3], baslangic_);
    setTabOrder(baslangic_, bitis_);
}

// Each column gets width×char+8 px, and every column is scaled by one factor when there is room to
// spare. For example, with a 7 px '0' the six widths add up to 61 chars, giving 61×7 + 6×8 = 475
// px; if 500 px are free, the factor is 500/475 ≈ 1.053, and the 16-char column becomes
// (112+8)×1.053 ≈ 126 px.
void OgrenciListesiFormu::kolonGenislikleri()
{
    // The widths' proportions, stretched to fill the list.
    const int karakter = QFontMetrics(tablo_->font()).horizontalAdvance(QLatin1Char('0'));
    double toplam = 0;
    for (const double g : kKolonGenislikleri)
        toplam += g * karakter + 8;
    // Free width is the table's width minus the row header, both frame edges, a vertical scroll
    // bar's width and 2 px.
    const int bos = tablo_->width() - tablo_->verticalHeader()->sizeHint().width() - 2 * tablo_->frameWidth()
        - tablo_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
    // The columns are only ever stretched, never shrunk: if the space is too small, or the total
    // is zero, the factor stays 1.
    const double olcek = toplam > 0 && bos > toplam ? bos / toplam : 1.0;
    for (int k = 0; k < OgrenciListesiModeli::KolonSayisi; ++k)
        tablo_->setColumnWidth(k, static_cast<int>((kKolonGenislikleri[k] * karakter + 8) * olcek));
}

// Returns the index of the first checked option as the enum; if none is checked, it falls back to
// the student number.
SiralamaSecenegi OgrenciListesiFormu::secenek() const
{
    for (size_t i = 0; i < secenekler_.size(); ++i)
        if (secenekler_[i]->isChecked())
            return static_cast<SiralamaSecenegi>(i);
    return SiralamaSecenegi::OgrenciNumarasi;
}

void OgrenciListesiFormu::Command1_Click()
{
    // The old rows and any earlier choice are dropped first, so a failed reading leaves an empty
    // list and no chosen number.
    model_->bosalt();
    secilen_.clear();
    // The new rows arrive in the order of the chosen option, so an earlier title sort's indicator
    // would be wrong.
    tablo_->horizontalHeader()->setSortIndicatorShown(false);
    OgrenciListesi liste;
    {
        // The KumSaati lives only as long as the reading inside this block.
        KumSaati kumSaati;
        liste = Ogrenci_Listesi_Doldur(
            programYolu_, ogrenciYolu_, secenek(), baslangic_->text(), bitis_->text());
    }
    // A date that is not valid shows the message and leaves the list empty.
    if (!liste.tarihGecerli) {
        mesajGoster(this, liste.mesaj, QStringLiteral("Dikkat"), Simge::Hata);
        return;
    }
    // Evaluated before the rows are moved into the model, while liste.satirlar still holds them.
    const bool okunamadi = liste.satirlar.empty() && !liste.mesaj.isEmpty();
    model_->doldur(std::move(liste.satirlar));
    // Making the first row current lets Tamam, without a click, pick row 0.
    if (model_->rowCount() > 0) {
        tablo_->setCurrentIndex(model_->index(0, 0));
        tablo_->scrollTo(model_->index(0, 0));
    }
    // This is checked after the model is filled, so the empty list is already showing when the
    // message appears.
    if (okunamadi) {
        // The file went away or is damaged: say so instead of showing an empty list as if
        // nobody graduated.
        mesajGoster(this,
            QStringLiteral("Öğrenci dosyanız okunamadı.\r\n(%1)\r\n%2")
                .arg(QDir::toNativeSeparators(ogrenciYolu_.trimmed()), liste.mesaj),
            QStringLiteral("UYARI!"), Simge::Hata);
    }
}

// With rows, the current row is taken, or row 0 if there is none. With no rows, secilen_ stays as
// Command1_Click left it, which is empty, and the dialog still accepts, so the caller sees no
// choice.
void OgrenciListesiFormu::Command3_Click()
{
    if (model_->rowCount() > 0) {
        const QModelIndex gecerli = tablo_->currentIndex();
        secilen_ = model_->secilenNumara(gecerli.isValid() ? gecerli.row() : 0);
    }
    accept();
}

void OgrenciListesiFormu::Command6_Click()
{
    // After İptal, Secilen_Ogrenci_No returns empty.
    model_->bosalt();
    secilen_.clear();
    // Calls QDialog::reject directly, because this class's reject calls back into Command6_Click.
    QDialog::reject();
}

void OgrenciListesiFormu::reject()
{
    // Escape and the close request take the same path as İptal.
    Command6_Click();
}

bool OgrenciListesiFormu::event(QEvent *olay)
{
    // Each activation puts the focus back on the table, for example after a message box closes;
    // the event is then passed on as usual.
    if (olay->type() == QEvent::WindowActivate)
        tablo_->setFocus(Qt::ActiveWindowFocusReason);
    return QDialog::event(olay);
}

void OgrenciListesiFormu::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    // Set after the base showEvent, so the table is visible when it takes the focus.
    tablo_->setFocus(Qt::OtherFocusReason);
}

bool OgrenciListesiFormu::eventFilter(QObject *nesne, QEvent *olay)
{
    // Only key presses on the table are handled here; every other event goes to the base filter.
    if (nesne == tablo_ && olay->type() == QEvent::KeyPress) {
        const auto *tus = static_cast<QKeyEvent *>(olay);
        if (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) {
            Command3_Click();
            // Returning true consumes the key, so the table does not also act on Enter.
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

} // namespace belgebas::gui
