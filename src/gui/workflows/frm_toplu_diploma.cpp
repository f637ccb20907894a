/*
 * Runs the bulk certificate printing dialog. It opens a printing session for the program path and
 * builds a TopluBasim on it, which holds the rules and the lists, then lays out fixed-position
 * controls over two table models fed from that TopluBasim. Widget signals call into TopluBasim,
 * often under an hourglass. ogrencilerYenilendi, toplamlariYaz and detayGoster then read its state
 * back into the grids, totals, detail boxes and gender options. Results go through sonucuGoster,
 * so the models and controls must exist before any opening result is shown.
 */
#include "gui/workflows/frm_toplu_diploma.h"

#include "gui/common/artwork.h"
#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"
#include "gui/render/preview.h"
#include "source/bulk_lists.h"
#include "workflows/bulk_models.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace belgebas::gui {

namespace {

// Copies the palette, changes one role and sets it back, so the widget's other colour roles are
// kept.
void renkVer(QWidget *w, QPalette::ColorRole rol, const QColor &renk)
{
    QPalette p = w->palette();
    p.setColor(rol, renk);
    w->setPalette(p);
}

// Txt_Lorak 0..23 of the bulk window.
const char *const kBasliklar[kTopluKutuSayisi] = {
    " Kütük No",
    " Kayıt No",
    " Adı",
    " Soyadı",
    " T.C. Kimlik No",
    " Baba Adı",
    " Ana Adı",
    " Doğum Yeri",
    " Doğum Tarihi",
    "",
    " Belgeyi Veren Merkez",
    " İl",
    " İlçe",
    " Ana Meslek Dalı",
    " Sanatı",
    " Belge Tarihi",
    " Belge Numarası",
    " Kanun Maddesi",
    " Veriliş Tarihi",
    " Usta Öğretici",
    " Merkez Müdürü",
    " Birlik/Oda Bşk.",
    " Milli Eğitim Müdürü",
    " Vali",
};

// Places in pixels (15 twips to the pixel).
constexpr int kIzgaraUst = 40;
constexpr int kIzgaraYukseklik = 200;
constexpr int kMeslekGenislik = 262;
constexpr int kOgrenciSol = 278;
// Vertical places worked out: buttons at 40 + 200 + 4 = 244, the status line at 274, the detail
// rows from 308.
constexpr int kDugmeUst = kIzgaraUst + kIzgaraYukseklik + 4;
constexpr int kDurumUst = kDugmeUst + 30;
constexpr int kDetayUst = kDurumUst + 34;
constexpr int kDetaySatir = 20;
constexpr int kDetayKolon = 263;
constexpr int kDetayBaslik = 118;
constexpr int kDetayKutu = 140;

// Shared setup for both grids. No editing and no selection, but the header sections stay clickable
// so the sectionClicked handlers in kur receive header clicks.
void izgaraKur(QTableView *t)
{
    t->setFont(arial(9, false));
    // Rows show their own colours; a title click must not move the current cell either.
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setWordWrap(false);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the 9-point line height plus 5 pixels, fixed so rows cannot be resized by
    // dragging.
    t->verticalHeader()->setDefaultSectionSize(QFontMetrics(t->font()).height() + 5);
    t->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setSectionsClickable(true);
    t->horizontalHeader()->setFont(arial(9, true));
}

} // namespace

// The window is built and centred even when the session fails to open. In that case acildi_ stays
// false, the lists stay unread and exec returns Rejected without showing anything.
FrmTopluDiploma::FrmTopluDiploma(const QString &programYolu, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), programYolu_(programYolu),
      onizleme_(onizlemeGoster)
{
    sabitPencereKur(this, QStringLiteral("frm_toplu_diploma"), QStringLiteral("Toplu Diploma Basımı"),
        kGenislik, kYukseklik);
    // TopluBasim is built on oturum_, so the session is opened first; its result is kept until the
    // controls exist to show it.
    const Sonuc acilis = oturum_.ac(programYolu_);
    toplu_ = std::make_unique<TopluBasim>(oturum_);
    meslekModeli_ = new TopluMeslekModeli(*toplu_, this);
    ogrenciModeli_ = new TopluOgrenciModeli(*toplu_, this);
    kur();
    Form_Ortala(this);
    acildi_ = acilisGoster(this, acilis);
    if (!acildi_)
        return;

    std::vector<Sonuc> sonuclar;
    {
        // The hourglass lives only for the read, so it is gone before any message box appears.
        KumSaati kumSaati;
        sonuclar = toplu_->ac();
    }
    meslekModeli_->yenile();
    // A successful result fills the students list, totals and details without a message; the
    // opening results are shown further down.
    ogrencilerYenilendi(Sonuc::basarili());
    donem_->clear();
    // The period combo is filled only after toplu_->ac(), since the periods come from that read.
    donem_->addItems(toplu_->donemler());
    donem_->setCurrentIndex(toplu_->seciliDonem());
    uyari_->setVisible(toplu_->uyariGorunur());
    acik_->setVisible(toplu_->acikNotuGorunur());
    // The note was created after the grids but is raised explicitly so it stays drawn above them.
    if (toplu_->acikNotuGorunur())
        acik_->raise();
    yazdir_->setEnabled(toplu_->yazdirEtkin());
    // Both lists say that a file is missing; once is enough.
    QString onceki;
    // Skips a Mesaj result whose text equals the previous Mesaj. Any other kind resets the memory,
    // so [Mesaj A, Mesaj A, Mesaj B] shows A then B, while [Mesaj A, Sessiz X, Mesaj A] shows all
    // three.
    for (const Sonuc &s : sonuclar) {
        if (s.gosterim == Gosterim::Mesaj && s.metin == onceki)
            continue;
        onceki = s.gosterim == Gosterim::Mesaj ? s.metin : QString();
        sonucuGoster(s);
    }
}

// The filter is removed and the pointer cleared before the frame goes, so eventFilter no longer
// compares against a viewport being destroyed. Members such as toplu_ are destroyed only after
// this body, so deleting frame_ here happens while TopluBasim still exists.
FrmTopluDiploma::~FrmTopluDiploma()
{
    // The grids read TopluBasim until they go; they go first.
    meslekAlani_->removeEventFilter(this);
    meslekAlani_ = nullptr;
    delete frame_;
}

int FrmTopluDiploma::exec()
{
    // A failed opening never shows the dialog.
    return acildi_ ? QDialog::exec() : QDialog::Rejected;
}

void FrmTopluDiploma::kur()
{
    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("Frame_Lorak"));
    // Frame height is 308 + 9 × 20 + 6 = 494: eight detail rows plus the gender row. The controls
    // below the frame are placed from its bottom.
    frame_->setGeometry(0, 0, kGenislik, kDetayUst + 9 * kDetaySatir + 6);

    auto *donemEtiketi = new QLabel(QStringLiteral("Dönem :"), frame_);
    donemEtiketi->setObjectName(QStringLiteral("Lbl_Donem"));
    donemEtiketi->setFont(arial(9, true));
    donemEtiketi->setGeometry(10, 8, 60, 26);
    donem_ = new QComboBox(frame_);
    donem_->setObjectName(QStringLiteral("Cmb_Donem"));
    donem_->setAccessibleName(QStringLiteral("Dönem"));
    donem_->setFont(arial(9, true));
    // Width 262 − 64 = 198, so the combo ends at x 270, the right edge of the trades grid (8 +
    // 262).
    donem_->setGeometry(72, 8, kMeslekGenislik - 64, 26);
    donemEtiketi->setBuddy(donem_);
    // activated fires only on a user's choice, not on the setCurrentIndex in the constructor, so
    // loading does not reread the students.
    connect(donem_, &QComboBox::activated, this, [this](int i) {
        Sonuc s;
        {
            KumSaati kumSaati;
            s = toplu_->donemSec(i);
        }
        ogrencilerYenilendi(s);
    });

    meslekler_ = new QTableView(frame_);
    meslekler_->setObjectName(QStringLiteral("vaSpread3"));
    meslekler_->setAccessibleName(QStringLiteral("Meslekler"));
    izgaraKur(meslekler_);
    meslekler_->setModel(meslekModeli_);
    meslekler_->setGeometry(8, kIzgaraUst, kMeslekGenislik, kIzgaraYukseklik);
    // The code and id columns stay in the model for TopluBasim's use but are not shown.
    meslekler_->setColumnHidden(TopluMeslekModeli::KolonKod, true);
    meslekler_->setColumnHidden(TopluMeslekModeli::KolonId, true);
    meslekler_->setColumnWidth(TopluMeslekModeli::KolonSec, 38);
    meslekler_->horizontalHeader()->setStretchLastSection(false);
    meslekler_->horizontalHeader()->setSectionResizeMode(
        TopluMeslekModeli::KolonMeslek, QHeaderView::Stretch);
    // Mouse presses on cells arrive at the viewport, not the view, so the filter is installed
    // there.
    meslekAlani_ = meslekler_->viewport();
    meslekAlani_->installEventFilter(this);
    // Only the tick column's header acts. It changes the ticks through TopluBasim, then the model
    // repaints them.
    connect(meslekler_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int kolon) {
        if (kolon != TopluMeslekModeli::KolonSec)
            return;
        toplu_->meslekBasliginaTiklandi();
        meslekModeli_->isaretlerDegisti();
    });
    connect(meslekler_, &QTableView::clicked, this, &FrmTopluDiploma::meslekTiklandi);
    // A press on a trade's tick box relists the students of the ticked trades.
    connect(meslekModeli_, &TopluMeslekModeli::kutuyaBasildi, this, [this](int) {
        Sonuc s;
        {
            KumSaati kumSaati;
            s = toplu_->LORAK_Ogrencileri_Goster();
        }
        ogrencilerYenilendi(s);
    });

    tumMeslekler_ = new QPushButton(toplu_->tumMeslekDugmesiBasligi(), frame_);
    tumMeslekler_->setObjectName(QStringLiteral("Command3"));
    tumMeslekler_->setGeometry(8, kDugmeUst, kMeslekGenislik, 28);
    connect(tumMeslekler_, &QPushButton::clicked, this, [this] {
        Sonuc s;
        {
            KumSaati kumSaati;
            s = toplu_->tumMeslekDugmesi();
        }
        tumMeslekler_->setText(toplu_->tumMeslekDugmesiBasligi());
        tumMeslekler_->setAccessibleName(tumMeslekler_->text());
        meslekModeli_->isaretlerDegisti();
        // With no trades there is no list to refresh, and the result s is not shown.
        if (!toplu_->meslekler().empty())
            ogrencilerYenilendi(s);
    });

    ogrenciler_ = new QTableView(frame_);
    ogrenciler_->setObjectName(QStringLiteral("vaSpread4"));
    ogrenciler_->setAccessibleName(QStringLiteral("Öğrenciler"));
    izgaraKur(ogrenciler_);
    ogrenciler_->setModel(ogrenciModeli_);
    // Spans x 278 to 795 and y 8 to 240, so its bottom lines up with the trades grid (40 + 200).
    ogrenciler_->setGeometry(kOgrenciSol, 8, kGenislik - kOgrenciSol - 8, kIzgaraUst + kIzgaraYukseklik - 8);
    // One width per column by index, so KolonSayisi must not exceed seven.
    const int genislikler[] = { 38, 72, 104, 96, 96, 150, 104 };
    for (int k = 0; k < TopluOgrenciModeli::KolonSayisi; ++k)
        ogrenciler_->setColumnWidth(k, genislikler[k]);
    // Each header click sorts ascending on that column. The current row is scrolled back into view
    // because sorting moves it.
    connect(ogrenciler_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int kolon) {
        KumSaati kumSaati;
        ogrenciModeli_->sort(kolon);
        ogrenciler_->horizontalHeader()->setSortIndicatorShown(true);
        ogrenciler_->horizontalHeader()->setSortIndicator(kolon, Qt::AscendingOrder);
        if (ogrenciler_->currentIndex().isValid())
            ogrenciler_->scrollTo(ogrenciler_->currentIndex());
    });
    // Handles keyboard moves and clicks onto a new row. A click on the same row does not emit
    // currentChanged, hence the clicked handler below.
    connect(ogrenciler_->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &gecerli) {
            if (gecerli.isValid())
                ogrenciSecildi(gecerli.row());
        });
    connect(ogrenciler_, &QTableView::clicked, this, [this](const QModelIndex &hucre) {
        // A click on the row already current reads it again, as the grid's click does.
        if (hucre.isValid() && hucre.row() == ogrenciModeli_->vurgulu())
            ogrenciSecildi(hucre.row());
    });
    // A double click toggles the student's tick in the model.
    connect(ogrenciler_, &QTableView::doubleClicked, this, [this](const QModelIndex &hucre) {
        if (hucre.isValid())
            ogrenciModeli_->isaretiCevir(hucre.row());
    });
    // Ticking a student changes only the totals, not the details.
    connect(ogrenciModeli_, &TopluOgrenciModeli::kutuyaBasildi, this, [this](int) { toplamlariYaz(); });

    tumOgrenciler_ = new QPushButton(toplu_->tumOgrenciDugmesiBasligi(), frame_);
    tumOgrenciler_->setObjectName(QStringLiteral("Command1"));
    tumOgrenciler_->setGeometry(kOgrenciSol, kDugmeUst, 150, 28);
    connect(tumOgrenciler_, &QPushButton::clicked, this, [this] {
        toplu_->tumOgrenciDugmesi();
        tumOgrenciler_->setText(toplu_->tumOgrenciDugmesiBasligi());
        tumOgrenciler_->setAccessibleName(tumOgrenciler_->text());
        ogrenciModeli_->isaretlerDegisti();
        toplamlariYaz();
    });
    // With autoDefault off, Enter in the dialog does not press a focused button.
    for (QPushButton *d : { tumMeslekler_, tumOgrenciler_ }) {
        d->setAccessibleName(d->text());
        d->setFont(arial(9, true));
        d->setAutoDefault(false);
    }

    toplam_ = new QLabel(frame_);
    toplam_->setObjectName(QStringLiteral("Label3"));
    toplam_->setGeometry(kOgrenciSol + 160, kDugmeUst, 170, 28);
    isaretli_ = new QLabel(frame_);
    isaretli_->setObjectName(QStringLiteral("Label4"));
    // Width 803 − 278 − 342 = 183, so the label runs from x 612 to 795, matching the students
    // grid's right edge.
    isaretli_->setGeometry(kOgrenciSol + 334, kDugmeUst, kGenislik - kOgrenciSol - 342, 28);
    for (QLabel *l : { toplam_, isaretli_ }) {
        l->setFont(arial(9, true));
        l->setFrameShape(QFrame::StyledPanel);
    }

    durum_ = new QLabel(frame_);
    durum_->setObjectName(QStringLiteral("Lbl_Durum"));
    durum_->setFont(arial(8.25, true));
    durum_->setWordWrap(true);
    durum_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    durum_->setGeometry(8, kDurumUst, kGenislik - 16, 32);
    // Dark red text; the label stays hidden until durumYaz receives non-empty text.
    renkVer(durum_, QPalette::WindowText, QColor(192, 0, 0));
    durum_->hide();

    // The details: three columns of eight, the gender options under the first.
    const int sira[3][8] = {
        { 0, 1, 2, 3, 4, 5, 6, 7 },
        { 8, 10, -1, 11, 12, 13, 14, 15 },
        { 16, 17, 18, 19, 20, 21, 22, 23 },
    };
    // Numbers 25 and 26 name captions that have no box of their own.
    const auto baslikYap = [this](int no, const QString &metin, const QRect &yer) {
        auto *etiket = new QLabel(metin, frame_);
        etiket->setObjectName(QStringLiteral("Label1_%1").arg(no));
        etiket->setAccessibleName(metin.trimmed());
        etiket->setFont(arial(8.25, false));
        etiket->setGeometry(yer);
        return etiket;
    };
    // All 24 boxes are created hidden and only those placed by the table are shown. Box 9, absent
    // from the table, stays hidden but is still filled by detayGoster.
    for (int i = 0; i < kTopluKutuSayisi; ++i) {
        auto *kutu = new QLineEdit(frame_);
        kutu->setObjectName(QStringLiteral("Txt_Lorak_%1").arg(i));
        kutu->setAccessibleName(QString::fromUtf8(kBasliklar[i]).trimmed());
        kutu->setReadOnly(true);
        kutu->setFont(arial(8.25, true));
        renkVer(kutu, QPalette::Base, pembe());
        kutu->hide();
        kutular_[static_cast<size_t>(i)] = kutu;
    }
    // x = 8 + k × 263 and y = 308 + r × 20. For example, k 1, r 3 puts caption 11 at (271, 368)
    // and its box at x 389.
    for (int k = 0; k < 3; ++k) {
        for (int r = 0; r < 8; ++r) {
            const int x = 8 + k * kDetayKolon;
            const int y = kDetayUst + r * kDetaySatir;
            const int no = sira[k][r];
            // The −1 slot gets one caption as wide as a caption plus a box, and no box.
            if (no < 0) {
                baslikYap(25, QStringLiteral(" Merkezin Bulunduğu İl,İlçe"),
                    QRect(x, y, kDetayBaslik + kDetayKutu, 20));
                continue;
            }
            baslikYap(no, QString::fromUtf8(kBasliklar[no]), QRect(x, y, kDetayBaslik - 2, 20));
            QLineEdit *kutu = kutular_[static_cast<size_t>(no)];
            kutu->setGeometry(x + kDetayBaslik, y, kDetayKutu, 20);
            kutu->show();
        }
    }
    auto *cinsiyetCercevesi = new QFrame(frame_);
    cinsiyetCercevesi->setObjectName(QStringLiteral("Frame_Cinsiyet"));
    cinsiyetCercevesi->setFrameShape(QFrame::StyledPanel);
    // Sits in the ninth row (308 + 160 = 468) under the first column. It is disabled, so the
    // options only display toplu_->kiz().
    cinsiyetCercevesi->setGeometry(8 + kDetayBaslik, kDetayUst + 8 * kDetaySatir, kDetayKutu, 22);
    cinsiyetCercevesi->setEnabled(false);
    baslikYap(
        26, QStringLiteral(" Cinsiyeti"), QRect(8, kDetayUst + 8 * kDetaySatir + 1, kDetayBaslik - 2, 20));
    kiz_ = new QRadioButton(QStringLiteral("Kız"), cinsiyetCercevesi);
    kiz_->setObjectName(QStringLiteral("opMkiz"));
    kiz_->setGeometry(6, 1, 56, 20);
    erkek_ = new QRadioButton(QStringLiteral("Erkek"), cinsiyetCercevesi);
    erkek_->setObjectName(QStringLiteral("opMerk"));
    erkek_->setGeometry(66, 1, 70, 20);
    for (QRadioButton *o : { kiz_, erkek_ }) {
        o->setAccessibleName(o->text());
        o->setFont(arial(8.25, true));
    }

    // geometry().bottom() is the last pixel row, 493, so the row below starts at 499.
    const int altSatir = frame_->geometry().bottom() + 6;
    harf_ = new QCheckBox(QStringLiteral("İsimler İlk Harf Hariç Küçük Harflere Çevrilsin."), this);
    harf_->setObjectName(QStringLiteral("Check1_1"));
    harf_->setGeometry(10, altSatir, 330, 22);
    cinsiyet_ = new QCheckBox(QStringLiteral("Cinsiyeti Kadın Olarak Bas."), this);
    cinsiyet_->setObjectName(QStringLiteral("ChCinsiyet"));
    cinsiyet_->setGeometry(10, altSatir + 24, 330, 22);
    for (QCheckBox *k : { harf_, cinsiyet_ }) {
        k->setAccessibleName(k->text());
        k->setFont(arial(9, true));
    }
    // clicked fires only on a user's action and redraws the details because the name case changes.
    // The gender box uses toggled, which also reports programmatic changes.
    connect(harf_, &QCheckBox::clicked, this, [this](bool acik) {
        toplu_->harfSecenegiTiklandi(acik);
        detayGoster();
    });
    connect(cinsiyet_, &QCheckBox::toggled, this, [this](bool acik) { toplu_->setKadin(acik); });

    uyari_ = new QLabel(QStringLiteral("UYARI : Kırmızı Renkli Alanlarda Değişiklik Yapılamaz!"), this);
    uyari_->setObjectName(QStringLiteral("Lbl_Uyari"));
    uyari_->setAccessibleName(uyari_->text());
    uyari_->setFont(arial(9, true));
    uyari_->setWordWrap(true);
    uyari_->setAlignment(Qt::AlignCenter);
    renkVer(uyari_, QPalette::WindowText, QColor(255, 0, 0));
    uyari_->setGeometry(346, altSatir, 226, 46);

    yazdir_ = new QPushButton(QStringLiteral("&Yazdır"), this);
    yazdir_->setObjectName(QStringLiteral("Command2"));
    yazdir_->setAccessibleName(QStringLiteral("Yazdır"));
    yazdir_->setGeometry(582, altSatir + 4, 102, 36);
    connect(yazdir_, &QPushButton::clicked, this, &FrmTopluDiploma::Command2_Click);
    cikis_ = new QPushButton(QStringLiteral("Çı&kış"), this);
    cikis_->setObjectName(QStringLiteral("cmd_cikis"));
    cikis_->setAccessibleName(QStringLiteral("Çıkış"));
    cikis_->setGeometry(692, altSatir + 4, 102, 36);
    connect(cikis_, &QPushButton::clicked, this, &QDialog::accept);
    for (QPushButton *d : { yazdir_, cikis_ }) {
        d->setFont(arial(9, true));
        d->setAutoDefault(false);
    }

    // Shown over the lists when the form type is not the companion program's.
    acik_ = new QLabel(QStringLiteral("Toplu Basımı Sadece Windows Bilgileri İle Yapabilirsiniz."), this);
    acik_->setObjectName(QStringLiteral("Lbl_Acik"));
    acik_->setAccessibleName(acik_->text());
    acik_->setFont(arial(12, true));
    acik_->setWordWrap(true);
    acik_->setAlignment(Qt::AlignCenter);
    acik_->setAutoFillBackground(true);
    acik_->setFrameShape(QFrame::Box);
    renkVer(acik_, QPalette::Window, QColor(255, 255, 225));
    renkVer(acik_, QPalette::WindowText, QColor(128, 0, 0));
    acik_->setGeometry(133, 67, 400, 60); // left 2000, top 1000, width 6000 twips
    acik_->hide();

    setTabOrder(donem_, meslekler_);
    setTabOrder(meslekler_, tumMeslekler_);
    setTabOrder(tumMeslekler_, ogrenciler_);
    setTabOrder(ogrenciler_, tumOgrenciler_);
    setTabOrder(tumOgrenciler_, harf_);
    setTabOrder(harf_, cinsiyet_);
    setTabOrder(cinsiyet_, yazdir_);
    setTabOrder(yazdir_, cikis_);
}

// The event is always passed on, so the grid still gets the press.
bool FrmTopluDiploma::eventFilter(QObject *nesne, QEvent *olay)
{
    // Remembers the tick boxes pressed so far, so that the click that follows tells a box press
    // (the students are listed) from a click elsewhere on the row (the tick alone).
    if (nesne == meslekAlani_ && olay->type() == QEvent::MouseButtonPress)
        basildigindaKutuSayaci_ = meslekModeli_->kutuSayaci();
    return QDialog::eventFilter(nesne, olay);
}

// If the model's counter moved between press and click, the press hit a tick box and the model
// already handled it. For example, a press stores 5, the box makes it 6, and this sees 6 ≠ 5 and
// returns; an unchanged counter means a row click toggled through TopluBasim.
void FrmTopluDiploma::meslekTiklandi(const QModelIndex &hucre)
{
    if (!hucre.isValid() || meslekModeli_->kutuSayaci() != basildigindaKutuSayaci_)
        return;
    toplu_->meslekSatirinaTiklandi(hucre.row());
    meslekModeli_->isaretlerDegisti();
}

void FrmTopluDiploma::sonucuGoster(const Sonuc &sonuc)
{
    // Successful results show nothing. Sessiz results go only to the status line; the rest go to a
    // message box.
    if (sonuc.tamam)
        return;
    if (sonuc.gosterim == Gosterim::Sessiz) {
        durumYaz(sonuc.metin);
        return;
    }
    Sonuc gosterilen = sonuc;
    // Only the exact missing-file text for the student context gets the suggestion added and is
    // also kept on the status line.
    if (gosterilen.metin == dosyaEksikMesaji(oturum_.ogrenciBaglami(false))) {
        // The lists stay empty until the files are chosen: the note stays in sight too.
        gosterilen.metin = onerili(gosterilen.metin);
        durumYaz(gosterilen.metin);
    }
    sonucGoster(this, gosterilen);
}

void FrmTopluDiploma::durumYaz(const QString &metin)
{
    // CRLF is replaced before lone LF, so "a\r\nb" becomes "a b" rather than "a  b".
    const QString tekSatir
        = QString(metin).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    durum_->setText(tekSatir);
    durum_->setToolTip(tekSatir);
    durum_->setAccessibleName(tekSatir);
    durum_->setVisible(!metin.isEmpty());
}

void FrmTopluDiploma::ogrencilerYenilendi(const Sonuc &sonuc)
{
    ogrenciModeli_->yenile();
    // Newly read rows are unsorted, so the old indicator is hidden.
    ogrenciler_->horizontalHeader()->setSortIndicatorShown(false);
    toplamlariYaz();
    detayGoster();
    // The status line is cleared before the new result, so an old note does not linger over a
    // fresh list.
    durumYaz(QString());
    sonucuGoster(sonuc);
}

void FrmTopluDiploma::toplamlariYaz()
{
    const auto [toplam, isaretli] = toplu_->Lorak_Toplamlari_Yaz();
    toplam_->setText(toplam);
    toplam_->setAccessibleName(toplam.trimmed());
    isaretli_->setText(isaretli);
    isaretli_->setAccessibleName(isaretli.trimmed());
}

void FrmTopluDiploma::detayGoster()
{
    for (int i = 0; i < kTopluKutuSayisi; ++i) {
        QLineEdit *kutu = kutular_[static_cast<size_t>(i)];
        const QString metin = toplu_->kutular().value(i);
        kutu->setText(metin);
        // Cursor at 0 so a long value shows its beginning; the tooltip carries the whole text.
        kutu->setCursorPosition(0);
        kutu->setToolTip(metin);
    }
    // Both options share one parent frame, so checking one unchecks the other.
    if (toplu_->kiz())
        kiz_->setChecked(true);
    else
        erkek_->setChecked(true);
}

void FrmTopluDiploma::ogrenciSecildi(int satir)
{
    // The row is highlighted before the reading, so it stays marked even if the reading fails.
    ogrenciModeli_->vurgula(satir);
    Sonuc s;
    {
        KumSaati kumSaati;
        s = toplu_->ogrenciGoster(satir);
    }
    detayGoster();
    durumYaz(QString());
    sonucuGoster(s);
}

void FrmTopluDiploma::Command2_Click()
{
    // A failed print request shows its result and stops before the file check.
    auto is = toplu_->yazdir();
    if (!is) {
        sonucGoster(this, is.sonuc);
        return;
    }
    // The lists were read a while ago: the file may have gone or been damaged since.
    Sonuc kontrol;
    {
        KumSaati kumSaati;
        kontrol = toplu_->ogrenciDosyasiKontrol();
    }
    if (!kontrol) {
        sonucGoster(this, kontrol);
        return;
    }
    // The opener defaults to onizlemeGoster, set in the constructor, and onizlemeAciciKur can
    // replace it; with no opener the prepared job is dropped.
    if (onizleme_)
        onizleme_(this, std::move(is.deger));
}

} // namespace belgebas::gui
