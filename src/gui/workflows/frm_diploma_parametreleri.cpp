/*
 * Edits one form type's print layout: paper size, feeds, orientation and the per-field table, all
 * held by the session oturum_, which also keeps the undo history. The constructor opens the
 * session, builds the fixed left-hand controls (kur, then sayfaKur and tablolariKur), then the
 * splitter with the page view, and fills the controls from the session through sayfayiGoster. Each
 * box edit goes into an oturum_ setter and then duzenlemeSonrasi, which records an undo step and
 * redraws the page view; undo and redo go through adimAt, which refills every control. Saving,
 * printing, file exchange and undo first call duzenlemeyiBitir, so that pending cell and header
 * edits are included. Closing asks about unsaved changes and stores the window size in the ini
 * file.
 */
#include "gui/workflows/frm_diploma_parametreleri.h"

#include "common/ini_file.h"
#include "gui/app/help_layout.h"
#include "gui/common/artwork.h"
#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"
#include "gui/render/frm_yazici_ayari.h"
#include "gui/workflows/font_listesi.h"
#include "gui/workflows/print_frm.h"
#include "gui/workflows/secim_dialoglari.h"
#include "gui/workflows/yerlesim_izgarasi.h"
#include "gui/workflows/yerlesim_sayfa_gorunumu.h"
#include "render/layout_printout.h"
#include "store/slot_catalogue.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace belgebas::gui {

namespace {

// Converts a column's pixel width into twips in yazdir: a 100-pixel column is passed on as 1500.
constexpr int kTwipsPiksel = 15;

const QColor kSolukSari(0xff, 0xff, 0xc0);
const QColor kMavi(0, 0, 0xc0);

QString pencereBasligi()
{
    return QStringLiteral("Diploma Parametreleri");
}

QString lorakNotu()
{
    return QStringLiteral(
        "Not : Cinsiyet bölümünde çıkmasını istediğiniz açıklamayı 'Varsa Sabit Değeri' bölümünden "
        "değiştirebilirsiniz. Örnek 'Erkek;Kız' veya 'Bay;Bayan' gibi, burada ';' ayıraç olarak "
        "kullanılmıştır.");
}

// Creates a label as a child of ust at a fixed place; the parent owns it.
QLabel *etiket(const QString &metin, QWidget *ust, const QRect &yer)
{
    auto *e = new QLabel(metin, ust);
    e->setGeometry(yer);
    return e;
}

// The object name lets kur find the button again with findChild. The accessible name drops the
// mnemonic marker, so "K&aydet" becomes "Kaydet". autoDefault is off so that Enter in a box does
// not press the button.
QPushButton *dugme(const QString &ad, const QString &metin, QWidget *ust, const QRect &yer)
{
    auto *d = new QPushButton(metin, ust);
    d->setObjectName(ad);
    d->setGeometry(yer);
    d->setAccessibleName(QString(metin).remove(u'&'));
    d->setAutoDefault(false);
    return d;
}

// Fills the list with 201 entries, -100 to 100, each carrying its own number as item data. It
// starts on 1 (index 101) until sayfayiGoster selects the stored value.
QComboBox *beslemeListesi(const QString &ad, QWidget *ust, const QRect &yer, const QString &baslik)
{
    auto *liste = new QComboBox(ust);
    liste->setObjectName(ad);
    liste->setGeometry(yer);
    liste->setAccessibleName(baslik);
    for (int mm = -100; mm <= 100; ++mm)
        liste->addItem(QString::number(mm), mm);
    liste->setMaxVisibleItems(12);
    liste->setCurrentIndex(liste->findData(1));
    return liste;
}

} // namespace

// The order matters: fontlar_ and the session must exist before kur, because tablolariKur builds
// delegates from fontlar_ and picks its table from oturum_.lorak(). sayfaPaneliKur needs the
// tables that kur creates, and sayfayiGoster fills controls that already exist.
FrmDiplomaParametreleri::FrmDiplomaParametreleri(const QString &programYolu, QWidget *parent)
    : QDialog(parent), programYolu_(programYolu)
{
    setObjectName(QStringLiteral("frm_diploma_parametreleri"));
    setWindowTitle(pencereBasligi());
    setAccessibleName(pencereBasligi());
    // No system-menu box: the window closes through its own buttons. It grows for the page
    // view; the original controls keep their fixed places on the left.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    QFont yazi(QStringLiteral("Arial"));
    yazi.setPointSizeF(8.5);
    setFont(yazi);

    fontlar_ = yazdirilabilirFontlar();
    // A failed load does not stop the window; yukleme_ is kept so that showEvent can report it
    // once the window is visible.
    yukleme_ = oturum_.ac(programYolu_);
    sol_ = new QWidget(this);
    sol_->setObjectName(QStringLiteral("Sol_Bolum"));
    // The fixed size keeps the absolute geometries set in kur valid whatever the window size.
    sol_->setFixedSize(kGenislik, kYukseklik);
    kur();
    sayfaPaneliKur();
    sayfayiGoster();
    // Centring here uses the size just set; showEvent centres again on the first show.
    Form_Ortala(this);
}

namespace {

// Section and key under which boyutuKaydet writes the window size as "width,height", which
// sayfaPaneliKur reads back.
QString boyutBolumu()
{
    return QStringLiteral("Pencereler");
}

QString boyutAnahtari()
{
    return QStringLiteral("frm_diploma_parametreleri");
}

} // namespace

// Builds the resizable part: the fixed controls on the left, the page view on the right, the saved
// window size, the two-way row selection link and the undo and redo shortcuts.
void FrmDiplomaParametreleri::sayfaPaneliKur()
{
    auto *bolucu = new QSplitter(Qt::Horizontal, this);
    bolucu->setObjectName(QStringLiteral("Bolucu"));
    bolucu->setChildrenCollapsible(false);
    // The original controls at the top left, as they were; the rest of the column stays empty.
    auto *solKap = new QWidget(bolucu);
    auto *solYerlesim = new QVBoxLayout(solKap);
    solYerlesim->setContentsMargins(0, 0, 0, 0);
    solYerlesim->addWidget(sol_);
    solYerlesim->addStretch(1);
    bolucu->addWidget(solKap);
    // The panel gets the same session, so it draws what the table and boxes edit.
    sayfaPaneli_ = new YerlesimSayfaPaneli(programYolu_, oturum_, bolucu);
    sayfaPaneli_->setMinimumWidth(320);
    bolucu->addWidget(sayfaPaneli_);
    // The left column never takes extra width; all growth goes to the page view.
    bolucu->setStretchFactor(0, 0);
    bolucu->setStretchFactor(1, 1);
    auto *yerlesim = new QHBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(bolucu);
    // Leaves 330 pixels beside the 799-pixel controls for the page view, giving a minimum width of
    // 1129.
    setMinimumSize(kGenislik + 330, kYukseklik);

    // A stored "1200,800" is used, grown to the minimum size if it is smaller. "0,800", "abc" or a
    // single number leave the default size.
    QSize boyut = varsayilanBoyut();
    const auto kayitli = iniOku(belgebasIniYolu(programYolu_), boyutBolumu(), boyutAnahtari());
    if (kayitli) {
        const QStringList p = kayitli->split(u',');
        if (p.size() == 2 && p[0].toInt() > 0 && p[1].toInt() > 0)
            boyut = QSize(p[0].toInt(), p[1].toInt()).expandedTo(minimumSize());
    }
    resize(boyut);

    // A row picked in the page view (numbered from 1) selects table row satir-1, keeping the
    // current column or taking KolSoldan - 1 when no cell is current. A table selection goes back
    // to the view as row+1, or 0 when nothing is current.
    QTableView *tablo = gosterilenTablo();
    YerlesimSayfaGorunumu *gorunum = sayfaPaneli_->gorunum();
    connect(gorunum, &YerlesimSayfaGorunumu::satirSecildi, this, [this, tablo](int satir) {
        const QModelIndex gecerli = tablo->currentIndex();
        const int kolon = gecerli.isValid() ? gecerli.column() : KolSoldan - 1;
        tablo->setCurrentIndex(tablo->model()->index(satir - 1, kolon));
        tablo->scrollTo(tablo->currentIndex());
    });
    connect(tablo->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &i) { secimiEsle(i.isValid() ? i.row() + 1 : 0); });
    // Every cell edit is one undo step; a drag holds them until it ends.
    connect(&oturum_.tablo(), &QAbstractItemModel::dataChanged, this, [this] { oturum_.adimKaydet(); });

    // WindowShortcut context makes undo and redo work wherever the focus is in this window. Redo
    // is bound to Ctrl+Y explicitly.
    auto *geri = new QShortcut(QKeySequence::Undo, this);
    geri->setContext(Qt::WindowShortcut);
    connect(geri, &QShortcut::activated, this, &FrmDiplomaParametreleri::geriAl);
    auto *ileri = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this);
    ileri->setContext(Qt::WindowShortcut);
    connect(ileri, &QShortcut::activated, this, &FrmDiplomaParametreleri::yinele);
}

// A row of 0 means that no table row is current.
void FrmDiplomaParametreleri::secimiEsle(int satir)
{
    sayfaPaneli_->gorunum()->setSecili(satir);
}

// Runs after every box edit. sayfaPaneli_ is checked because the box signals are connected in kur,
// before sayfaPaneliKur creates the panel.
void FrmDiplomaParametreleri::duzenlemeSonrasi()
{
    oturum_.adimKaydet();
    if (sayfaPaneli_)
        sayfaPaneli_->gorunum()->yenile();
}

void FrmDiplomaParametreleri::geriAl()
{
    adimAt(&YerlesimEditoru::geriAl);
}

void FrmDiplomaParametreleri::yinele()
{
    adimAt(&YerlesimEditoru::yinele);
}

// Pending edits are committed first, so they become a step of their own before the history moves.
// Only when the step succeeds are the page controls, the header row and the page view refilled
// from the session; a false result changes nothing on screen.
void FrmDiplomaParametreleri::adimAt(bool (YerlesimEditoru::*adim)())
{
    duzenlemeyiBitir();
    if ((oturum_.*adim)()) {
        sayfayiGoster();
        baslik_->goster(oturum_.baslik());
        sayfaPaneli_->gorunum()->yenile();
    }
}

// A maximized or full-screen size is not stored, so the next opening uses the last normal size.
void FrmDiplomaParametreleri::boyutuKaydet()
{
    if (isMaximized() || isFullScreen())
        return;
    iniYaz(belgebasIniYolu(programYolu_), boyutBolumu(), boyutAnahtari(),
        QStringLiteral("%1,%2").arg(width()).arg(height()));
}

FrmDiplomaParametreleri::~FrmDiplomaParametreleri()
{
    // An open cell editor closes while its table is whole.
    if (QWidget *odak = QApplication::focusWidget(); odak && isAncestorOf(odak))
        odak->clearFocus();
    // The children go after this object: their last signals (a header losing its geometry,
    // a list losing its model) must not reach it.
    for (QObject *cocuk : findChildren<QObject *>())
        cocuk->disconnect(this);
}

// Places the original controls on sol_ at fixed pixel positions, wiring each to a session call or
// a dialog.
void FrmDiplomaParametreleri::kur()
{
    auto *diplomaFormu = etiket(QStringLiteral(" Diploma Formu"), sol_, QRect(8, 8, 88, 22));
    diplomaFormu->setFrameShape(QFrame::Panel);
    diplomaFormu->setFrameShadow(QFrame::Sunken);
    lblFormTuru_ = etiket(QString(), sol_, QRect(96, 8, 232, 22));
    lblFormTuru_->setObjectName(QStringLiteral("Lbl_Form_Turu"));
    lblFormTuru_->setFrameShape(QFrame::Panel);
    lblFormTuru_->setFrameShadow(QFrame::Sunken);
    lblFormTuru_->setAutoFillBackground(true);
    QPalette sari = lblFormTuru_->palette();
    sari.setColor(QPalette::Window, kSolukSari);
    lblFormTuru_->setPalette(sari);
    QFont kalin = font();
    kalin.setBold(true);
    lblFormTuru_->setFont(kalin);
    lblFormTuru_->setIndent(6);

    // The page settings are built before the tables, so the D/W table created later is stacked
    // above them.
    sayfaKur(sol_);

    // The printers' calibration for this form type's page (the sheet shows the stored layout).
    auto *yaziciAyari = dugme(
        QStringLiteral("Cmd_Yazici_Ayari"), QStringLiteral("Yazıcı Ayarı..."), sol_, QRect(636, 6, 150, 26));
    // A modal calibration window for the session's current form number.
    connect(yaziciAyari, &QPushButton::clicked, this, [this] {
        FrmYaziciAyari pencere(programYolu_, QString(), oturum_.formNo(), this);
        pencere.exec();
    });

    dugme(QStringLiteral("Cmd_Para_Yaz"), QStringLiteral("&Parametreleri Yazıcıdan Yazdır"), sol_,
        QRect(8, 190, 254, 26));
    dugme(QStringLiteral("Cmd_Dsk_Yaz"), QStringLiteral("&Parametreleri Diskete Yaz"), sol_,
        QRect(270, 190, 254, 26));
    dugme(QStringLiteral("Cmd_Dsk_Oku"), QStringLiteral("&Parametreleri Disketten Oku"), sol_,
        QRect(532, 190, 254, 26));
    // The lookups rely on the object names set by dugme just above; renaming one leaves its button
    // unconnected.
    connect(findChild<QPushButton *>(QStringLiteral("Cmd_Para_Yaz")), &QPushButton::clicked, this,
        &FrmDiplomaParametreleri::yazdir);
    connect(findChild<QPushButton *>(QStringLiteral("Cmd_Dsk_Yaz")), &QPushButton::clicked, this,
        &FrmDiplomaParametreleri::disketeYaz);
    connect(findChild<QPushButton *>(QStringLiteral("Cmd_Dsk_Oku")), &QPushButton::clicked, this,
        &FrmDiplomaParametreleri::diskettenOku);

    // Hidden until a file exchange runs; Bar_Arttir moves it during one.
    bar_ = new QProgressBar(sol_);
    bar_->setObjectName(QStringLiteral("Bar"));
    bar_->setGeometry(8, 220, 778, 12);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->hide();

    // Holds the header row and the L table. The D/W table is placed on sol_ instead.
    anaCerceve_ = new QFrame(sol_);
    anaCerceve_->setGeometry(8, 236, 778, 232);
    anaCerceve_->setFrameShape(QFrame::NoFrame);
    tablolariKur(anaCerceve_);

    auto *varsayilan = dugme(QStringLiteral("Cmd_Parametre"),
        QStringLiteral("Varsayılan LORAK Belge Parametreleri Yükle"), sol_, QRect(8, 472, 300, 26));
    connect(varsayilan, &QPushButton::clicked, this, &FrmDiplomaParametreleri::varsayilanlariYukle);

    auto *aciklama = etiket(yildizNotu(), sol_, QRect(318, 470, 468, 30));
    aciklama->setObjectName(QStringLiteral("Lblaciklama"));
    aciklama->setWordWrap(true);
    QPalette mavi = aciklama->palette();
    mavi.setColor(QPalette::WindowText, kMavi);
    aciklama->setPalette(mavi);

    auto *lorakNot = etiket(lorakNotu(), sol_, QRect(8, 504, 578, 46));
    lorakNot->setObjectName(QStringLiteral("lblLorak"));
    lorakNot->setWordWrap(true);
    lorakNot->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    kaydet_ = dugme(QStringLiteral("Command1"), QStringLiteral("K&aydet"), sol_, QRect(596, 516, 92, 30));
    connect(kaydet_, &QPushButton::clicked, this, &FrmDiplomaParametreleri::Parametreleri_Kaydet);
    auto *cikis = dugme(QStringLiteral("cmd_cikis"), QStringLiteral("Çı&kış"), sol_, QRect(694, 516, 92, 30));
    // close() goes through closeEvent, which asks about unsaved changes.
    connect(cikis, &QPushButton::clicked, this, &QWidget::close);

    // Command1 is the window's cancel button: Esc saves, wherever the focus is.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, kaydet_, &QPushButton::click);
}

// Builds the paper size group, the feed lists and the orientation choice; each change goes to the
// session and becomes one undo step.
void FrmDiplomaParametreleri::sayfaKur(QWidget *ust)
{
    auto *ebatlar = new QGroupBox(QStringLiteral("Diploma Ebatları "), ust);
    ebatlar->setGeometry(8, 36, 516, 146);
    auto *evrak = new QGroupBox(QStringLiteral("Evrak Boyutları"), ebatlar);
    evrak->setGeometry(8, 18, 304, 120);

    etiket(QStringLiteral(" Kağıt Boyutu"), evrak, QRect(8, 24, 96, 22));
    cmbKagit_ = new QComboBox(evrak);
    cmbKagit_->setObjectName(QStringLiteral("Cmb_Kagit"));
    cmbKagit_->setGeometry(104, 24, 190, 22);
    cmbKagit_->setAccessibleName(QStringLiteral("Kağıt Boyutu"));
    // Each entry's data is its paper code. No entry is selected until sayfayiGoster picks the
    // stored code.
    for (const KagitBoyu &k : kagitBoyutlari())
        cmbKagit_->addItem(QString::fromUtf16(k.ad), k.kod);
    cmbKagit_->setCurrentIndex(-1);
    // Index -1, meaning no entry, is ignored, so clearing the list does not change the paper size.
    connect(cmbKagit_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            Sayfa_Boyu_Ayarla(cmbKagit_->itemData(i).toInt());
    });

    // Adds a caption, a text box and its UpDown beside it, handing the new widgets back through
    // the pointer arguments.
    const auto boyutKutusu = [&](const QString &ad, const QString &baslik, int y, QLineEdit **kutu,
                                 UpDown **upDown, const QString &upDownAdi) {
        etiket(baslik, evrak, QRect(8, y, 96, 22));
        *kutu = new QLineEdit(evrak);
        (*kutu)->setObjectName(ad);
        (*kutu)->setGeometry(104, y, 64, 22);
        (*kutu)->setAccessibleName(baslik.trimmed());
        *upDown = new UpDown(*kutu, evrak);
        (*upDown)->setObjectName(upDownAdi);
        (*upDown)->setGeometry(168, y, 16, 22);
    };
    boyutKutusu(QStringLiteral("Txt_Diploma_Yukseklik"), QStringLiteral(" Yükseklik (mm)"), 56,
        &txtYukseklik_, &upDown6_, QStringLiteral("UpDown6"));
    boyutKutusu(QStringLiteral("Txt_Diploma_Genislik"), QStringLiteral(" Genişlik (mm)"), 86, &txtGenislik_,
        &upDown1_, QStringLiteral("UpDown1"));
    // Every text change, each keystroke included, is passed to the session and recorded as an undo
    // step.
    connect(txtYukseklik_, &QLineEdit::textChanged, this, [this](const QString &m) {
        oturum_.setYukseklik(m);
        duzenlemeSonrasi();
    });
    connect(txtGenislik_, &QLineEdit::textChanged, this, [this](const QString &m) {
        oturum_.setGenislik(m);
        duzenlemeSonrasi();
    });

    auto *yardim = new QPushButton(evrak);
    yardim->setObjectName(QStringLiteral("Cmd_Yardim"));
    yardim->setGeometry(232, 56, 52, 52);
    yardim->setIcon(QIcon(resim(QStringLiteral("yardim"), QSize(36, 36), devicePixelRatioF())));
    yardim->setIconSize(QSize(36, 36));
    yardim->setAccessibleName(QStringLiteral("Yardım"));
    yardim->setToolTip(QStringLiteral("Kağıt boyutu ve besleme hakkında yardım"));
    yardim->setAutoDefault(false);
    connect(yardim, &QPushButton::clicked, this, [this] { yerlesimYardiminiAc(this); });

    etiket(QStringLiteral(" Üst Besleme (mm)"), ebatlar, QRect(324, 42, 110, 22));
    cmbUst_ = beslemeListesi(
        QStringLiteral("Cmb_Ust"), ebatlar, QRect(434, 42, 70, 22), QStringLiteral("Üst Besleme"));
    etiket(QStringLiteral(" Sol Besleme (mm)"), ebatlar, QRect(324, 74, 110, 22));
    cmbSol_ = beslemeListesi(
        QStringLiteral("Cmb_Sol"), ebatlar, QRect(434, 74, 70, 22), QStringLiteral("Sol Besleme"));
    connect(cmbUst_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The setter's result decides: only a change the session accepts is recorded and redrawn.
        if (i >= 0 && oturum_.setUst(cmbUst_->itemData(i).toInt()))
            duzenlemeSonrasi();
    });
    connect(cmbSol_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && oturum_.setSol(cmbSol_->itemData(i).toInt()))
            duzenlemeSonrasi();
    });

    auto *yon = new QGroupBox(QStringLiteral("Yazdırma Yönü "), ust);
    yon->setGeometry(532, 36, 254, 146);
    opNormal_ = new QRadioButton(QStringLiteral("Yatay"), yon);
    opNormal_->setObjectName(QStringLiteral("Op_Normal"));
    opNormal_->setGeometry(26, 20, 90, 22);
    opDikey_ = new QRadioButton(QStringLiteral("Dikey"), yon);
    opDikey_->setObjectName(QStringLiteral("Op_Dikey"));
    opDikey_->setGeometry(146, 20, 90, 22);
    // Checked before the connection below is made, so the starting state never reaches the
    // session.
    opDikey_->setChecked(true);
    auto *grup = new QButtonGroup(yon);
    grup->addButton(opNormal_);
    grup->addButton(opDikey_);
    // The picture stands for its radio button: it takes the option's text as its accessible name
    // and the button as its buddy.
    const auto resimEtiketi = [&](const QString &ad, const QString &resimAdi, int x, QRadioButton *secenek) {
        auto *r = new QLabel(yon);
        r->setObjectName(ad);
        r->setGeometry(x, 46, 66, 88);
        r->setPixmap(resim(resimAdi, QSize(66, 88), devicePixelRatioF()));
        r->setAccessibleName(secenek->text());
        r->setBuddy(secenek);
    };
    resimEtiketi(QStringLiteral("Img_Yatay"), QStringLiteral("yatay"), 26, opNormal_);
    resimEtiketi(QStringLiteral("Img_Dikey"), QStringLiteral("dikey"), 146, opDikey_);
    // Only Dikey is connected: toggled fires on both checking and unchecking, so choosing Yatay
    // also arrives here, with false.
    connect(opDikey_, &QRadioButton::toggled, this, [this](bool dikey) {
        oturum_.setDikey(dikey);
        duzenlemeSonrasi();
    });
}

// Builds two tables on the same position but on different parents. Only one is shown, chosen by
// oturum_.lorak(); the other gets the spare model gizliTablo_.
void FrmDiplomaParametreleri::tablolariKur(QWidget *ana)
{
    // One delegate per table: a delegate's editors report to every view it serves.
    const auto delegeYap = [this] {
        auto *delege = new YerlesimDelegesi(fontlar_, this);
        connect(delege, &YerlesimDelegesi::renkTiklandi, this, &FrmDiplomaParametreleri::renkSec);
        return delege;
    };

    // The spare model uses the other numbering, so each view always has a model while only the
    // shown one edits the session's table. For an L form, lorak_ gets oturum_.tablo() and dw_ gets
    // a DW-numbered spare.
    gizliTablo_ = std::make_unique<LayoutTable>(oturum_.lorak() ? Numaralama::DW : Numaralama::L);
    LayoutTable *lModeli = oturum_.lorak() ? &oturum_.tablo() : gizliTablo_.get();
    LayoutTable *dwModeli = oturum_.lorak() ? gizliTablo_.get() : &oturum_.tablo();

    baslik_ = new BaslikSatiriGorunumu(fontlar_, ana);
    lorak_ = new QTableView(ana);
    lorak_->setObjectName(QStringLiteral("vaSpread_Lorak"));
    lorak_->setGeometry(0, 24, 778, 208);
    lorak_->setModel(lModeli);
    lorak_->setAccessibleName(QStringLiteral("Belge parametreleri"));
    yerlesimTablosuKur(lorak_, delegeYap());

    // The D/W table has the same size but sits at the window's corner, over the page settings.
    dw_ = new QTableView(sol_);
    dw_->setObjectName(QStringLiteral("vaSpread1"));
    dw_->setGeometry(0, 0, 778, 208);
    dw_->setModel(dwModeli);
    dw_->setAccessibleName(QStringLiteral("Belge parametreleri"));
    yerlesimTablosuKur(dw_, delegeYap());

    // dw_ is raised because it covers the page settings it sits on.
    if (oturum_.lorak()) {
        dw_->hide();
    } else {
        lorak_->hide();
        dw_->raise();
    }

    // The header row is repositioned when a column is resized, the table scrolls, or the
    // row-number column changes width.
    QTableView *tablo = gosterilenTablo();
    connect(tablo->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { basligiYerlestir(); });
    connect(tablo->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { basligiYerlestir(); });
    connect(tablo->verticalHeader(), &QHeaderView::geometriesChanged, this, [this] { basligiYerlestir(); });

    connect(baslik_, &BaslikSatiriGorunumu::fontSecildi, this,
        [this](const QString &ad) { oturum_.basliktanFont(ad); });
    connect(baslik_, &BaslikSatiriGorunumu::fontBoyuGirildi, this,
        [this](const QString &metin) { oturum_.basliktanFontBoyu(metin); });
    connect(baslik_, &BaslikSatiriGorunumu::koyuTiklandi, this,
        [this](bool koyu) { oturum_.basliktanKoyu(koyu); });
    connect(baslik_, &BaslikSatiriGorunumu::italikTiklandi, this,
        [this](bool italik) { oturum_.basliktanItalik(italik); });
    connect(baslik_, &BaslikSatiriGorunumu::renkTiklandi, this, &FrmDiplomaParametreleri::basliktanRenk);
    baslik_->goster(oturum_.baslik());
    basligiYerlestir();
}

// The table bound to the session's model; every caller that reads cells or selection must go
// through it.
QTableView *FrmDiplomaParametreleri::gosterilenTablo() const
{
    return oturum_.lorak() ? lorak_ : dw_;
}

void FrmDiplomaParametreleri::basligiYerlestir()
{
    QTableView *tablo = gosterilenTablo();
    // The header row begins where the table's cells do, after its row numbers.
    const int x = lorak_->x() + tablo->frameWidth() + tablo->verticalHeader()->width();
    // 23 pixels high, so it fits above the table, which starts at y = 24.
    baslik_->setGeometry(x, 0, tablo->viewport()->width(), 23);
    baslik_->yerlestir(tablo);
}

// Copies the session's page settings into the controls. The blockers keep this refill from being
// written back into the session as new undo steps.
void FrmDiplomaParametreleri::sayfayiGoster()
{
    const SayfaAyarlari &s = oturum_.sayfa();
    lblFormTuru_->setText(oturum_.formTuruAciklama());
    {
        const QSignalBlocker b1(cmbKagit_), b2(txtYukseklik_), b3(txtGenislik_), b4(cmbUst_), b5(cmbSol_),
            b6(opDikey_), b7(opNormal_);
        // A code not in the list gives -1 and clears the selection.
        cmbKagit_->setCurrentIndex(cmbKagit_->findData(s.sayfaBoyu));
        txtYukseklik_->setText(s.yukseklik);
        txtGenislik_->setText(s.genislik);
        // A value the list does not hold leaves the list as it was.
        const int ust = cmbUst_->findData(s.ust);
        if (ust >= 0)
            cmbUst_->setCurrentIndex(ust);
        const int sol = cmbSol_->findData(s.sol);
        if (sol >= 0)
            cmbSol_->setCurrentIndex(sol);
        opDikey_->setChecked(s.dikey);
        opNormal_->setChecked(!s.dikey);
    }
    // Both boxes are open until a paper size is chosen.
    const bool acik = s.sayfaBoyu == 0 || !s.boyutKilitli;
    txtYukseklik_->setEnabled(acik);
    txtGenislik_->setEnabled(acik);
    upDown6_->setEnabled(acik);
    upDown1_->setEnabled(acik);
}

// The session applies the paper's code, the boxes are refilled with the resulting height and width
// while blocked, and the change is recorded as one undo step.
void FrmDiplomaParametreleri::Sayfa_Boyu_Ayarla(int kod)
{
    oturum_.kagitSec(kod);
    sayfayiGoster();
    duzenlemeSonrasi();
}

// Moves 3 steps at a time up to 100, then starts again at 0: 96, 99, 100, 0, 3. A negative value
// counts as 0.
void FrmDiplomaParametreleri::Bar_Arttir()
{
    const int deger = std::max(bar_->value(), 0);
    bar_->setValue(deger < 100 ? std::min(deger + 3, 100) : 0);
}

void FrmDiplomaParametreleri::duzenlemeyiBitir()
{
    // An open cell editor and a header size typed but not left yet count as entered.
    QTableView *tablo = gosterilenTablo();
    if (QWidget *editor = tablo->indexWidget(tablo->currentIndex()))
        QMetaObject::invokeMethod(tablo, "commitData", Q_ARG(QWidget *, editor));
    baslik_->bekleyeniUygula();
}

// Returns true when saved. On failure the user may end the program with exit code 1; otherwise
// false comes back, so closeEvent keeps the window open.
bool FrmDiplomaParametreleri::Parametreleri_Kaydet()
{
    duzenlemeyiBitir();
    VeritabaniHatasi hata;
    if (oturum_.kaydet(&hata))
        return true;
    const Yanit y = mesajGoster(
        this, kaydetmeHatasiMetni(hata), kaydetmeHatasiBasligi(), Simge::Hata, Dugmeler::EvetHayir);
    if (y == Yanit::Evet)
        mesajKutusu().programiBitir(1);
    return false;
}

// The colour dialog starts from the session's remembered colour. A cancelled or invalid choice
// changes nothing; otherwise the value is remembered for the next dialog and written into row
// satir.
void FrmDiplomaParametreleri::renkSec(int satir)
{
    const std::optional<QColor> renk
        = secimDialoglari().renk(this, LayoutTable::renkRengi(oturum_.renkDialogBaslangici()));
    if (!renk || !renk->isValid())
        return;
    const qint32 deger = LayoutTable::rengiRenk(*renk);
    oturum_.renkSecildi(deger);
    oturum_.tablo().setRenk(satir, deger);
}

// Same as renkSec, but for the header row: the session applies the colour from the header, and the
// header's colour cell is updated directly, since it is not tied to a table model.
void FrmDiplomaParametreleri::basliktanRenk()
{
    const std::optional<QColor> renk
        = secimDialoglari().renk(this, LayoutTable::renkRengi(oturum_.renkDialogBaslangici()));
    if (!renk || !renk->isValid())
        return;
    const qint32 deger = LayoutTable::rengiRenk(*renk);
    oturum_.renkSecildi(deger);
    oturum_.basliktanRenk(deger);
    baslik_->renkHucresi()->setRenk(LayoutTable::renkRengi(deger));
}

void FrmDiplomaParametreleri::varsayilanlariYukle()
{
    // Defaults exist only for L form types; any other type gets an information box giving its
    // code.
    if (!oturum_.lorak()) {
        mesajGoster(this,
            QStringLiteral("Varsayılan belge parametreleri yalnızca LORAK (L) form türleri için vardır; bu "
                           "form türünün kodu \"%1\".")
                .arg(oturum_.formTuruKodu()),
            pencereBasligi(), Simge::Bilgi);
        return;
    }
    const Yanit y
        = mesajGoster(this, QStringLiteral("Varsayılan belge parametrelerini yüklemek istiyor musunuz?"),
            pencereBasligi(), Simge::Bilgi, Dugmeler::EvetHayir);
    if (y == Yanit::Hayir)
        return;
    oturum_.Parametre_Yukle();
}

void FrmDiplomaParametreleri::disketeYaz()
{
    degisimDosyasiIsle(false);
}

void FrmDiplomaParametreleri::diskettenOku()
{
    degisimDosyasiIsle(true);
}

// Shared by both exchange buttons: confirm, pick a file (starting from degisimDosyasiOnerisi),
// commit pending edits, run with the progress bar, then report. The controls are refilled after
// any read, whether it succeeded or not. Warnings are shown, and the folder is remembered, only on
// success.
void FrmDiplomaParametreleri::degisimDosyasiIsle(bool okuma)
{
    if (mesajGoster(this, okuma ? degisimOkumaSorusu() : degisimYazmaSorusu(), degisimSoruBasligi(),
            Simge::Bilgi, Dugmeler::EvetHayir)
        != Yanit::Evet)
        return;
    const QString oneri = degisimDosyasiOnerisi(programYolu_);
    const QString yol = okuma
        ? secimDialoglari().acmaDosyasi(this, QStringLiteral("Parametreleri Disketten Oku"), oneri)
        : secimDialoglari().kaydetmeDosyasi(this, QStringLiteral("Parametreleri Diskete Yaz"), oneri);
    if (yol.isEmpty())
        return;
    duzenlemeyiBitir();
    bar_->setValue(0);
    bar_->show();
    // Both counts are ignored; each report just advances the bar by one Bar_Arttir step.
    const DegisimIlerlemesi ilerleme = [this](int, int) { Bar_Arttir(); };
    const DegisimSonucu sonuc = okuma ? oturum_.degisimOku(yol, ilerleme) : oturum_.degisimYaz(yol, ilerleme);
    bar_->hide();
    if (okuma)
        sayfayiGoster();
    if (!sonuc) {
        sonucGoster(this, sonuc.sonuc);
        return;
    }
    for (const QString &u : sonuc.uyarilar)
        mesajKutusu().uyari(u);
    sonDegisimKlasorunuKaydet(programYolu_, yol);
}

// Sends the session table to the print window using the widths shown on screen in twips, 0 for
// hidden columns. A current cell at row 0, column 2 is passed as 1 and 3.
void FrmDiplomaParametreleri::yazdir()
{
    duzenlemeyiBitir();
    QTableView *tablo = gosterilenTablo();
    QList<double> genislikler;
    for (int k = 0; k < kLayoutColumns; ++k)
        genislikler << (tablo->isColumnHidden(k) ? 0.0 : double(tablo->columnWidth(k) * kTwipsPiksel));
    Izgara izgara = yerlesimIzgarasi(oturum_.tablo(), genislikler);
    const QModelIndex gecerli = tablo->currentIndex();
    if (gecerli.isValid()) {
        izgara.gecerliSatir = gecerli.row() + 1;
        izgara.gecerliKolon = gecerli.column() + 1;
    }
    PrintFrm pencere(izgara, yerlesimBaskiBasligi(), this);
    pencere.exec();
}

// The header is placed on every show, once the widths are final. Centring and the load warning
// happen only on the first show; the warning waits for the event loop, so it appears over the
// visible window.
void FrmDiplomaParametreleri::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    basligiYerlestir();
    if (!ilkGosterim_)
        return;
    ilkGosterim_ = false;
    Form_Ortala(this);
    if (!yukleme_) {
        // The table shows what could be read; saving would store that.
        QTimer::singleShot(0, this, [this] {
            mesajGoster(this,
                yukleme_.metin
                    + QStringLiteral(
                        "\n\nKaydederseniz kayıtlı parametrelerin yerine pencerede görünenler yazılır."),
                pencereBasligi(), Simge::Uyari);
        });
    }
}

// Yes closes only if saving succeeds, No closes without saving, and Cancel or a failed save keeps
// the window open. The window size is stored only when the close is accepted.
void FrmDiplomaParametreleri::closeEvent(QCloseEvent *olay)
{
    duzenlemeyiBitir();
    if (!oturum_.degisti()) {
        boyutuKaydet();
        olay->accept();
        return;
    }
    const Yanit y = mesajGoster(this, QStringLiteral("Değişiklikler kaydedilmedi. Kaydedilsin mi?"),
        pencereBasligi(), Simge::Soru, Dugmeler::EvetHayirIptal);
    if (y == Yanit::Hayir || (y == Yanit::Evet && Parametreleri_Kaydet())) {
        boyutuKaydet();
        olay->accept();
    } else
        olay->ignore();
}

// QDialog::reject would hide the dialog without a close event, skipping the question.
void FrmDiplomaParametreleri::reject()
{
    // Closing goes through the unsaved-edits question.
    close();
}

} // namespace belgebas::gui
