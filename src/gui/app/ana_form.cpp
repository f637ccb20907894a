/*
 * Builds the program's fixed-size main window: a menu bar, a painted background card holding the
 * AnaMenu entries as labels, a focus box per entry, a highlight bar behind the current entry, a
 * key picture and an exit control. Which entry is current, and whether the key shows, lives in
 * menu_; every mouse or key event on the labels and boxes passes through eventFilter to menu_,
 * after which bul redraws the bar, colours, key and focus from menu_'s state. Cagir opens an entry
 * through girisler_ and calls bul again. Tool actions reach aracGirisiniCalistir by matching their
 * object names against aracGirisiAdi.
 */
#include "gui/app/ana_form.h"

#include "gui/app/tools_menu.h"
#include "gui/common/artwork.h"
#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"
#include "gui/mail/frm_email.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace belgebas::gui {

namespace {

const QColor kKoyuKirmizi(192, 0, 0); // &H0000C0
const QColor kSiyah(0, 0, 0);

// Places, in pixels of the window's inner area (15 twips to the pixel).
constexpr int kGirisSol = 84;
// Entry i's top is 62 + 62*i, so entry 2 starts at 186.
constexpr int kGirisUst = 62;
constexpr int kGirisAralik = 62;
constexpr int kGirisGenislik = 240;
constexpr int kGirisYukseklik = 34;
// The focus box is a 10-pixel square at x 56, left of the labels.
constexpr int kKutuSol = 56;
constexpr int kKutuKenar = 10;
// The bar spans x 40 to 370.
constexpr int kCubukSol = 40;
constexpr int kCubukGenislik = 330;
constexpr int kCubukPayi = 3; // 40 twips above the entry
constexpr int kAnahtarKenar = 40;
// The card, the divider and the right-hand area are all placed from this width.
constexpr int kSolPanelGenislik = 390;

void renkVer(QLabel *etiket, const QColor &renk)
{
    QPalette p = etiket->palette();
    // WindowText is the role a QLabel draws its text with.
    p.setColor(QPalette::WindowText, renk);
    etiket->setPalette(p);
}

// The window's background: warm paper, with the entries on a card of their own.
class ArkaPlan final : public QWidget {
public:
    using QWidget::QWidget;
    // Called at the end of every paint; AnaForm uses it to emit ilkBoyama once.
    std::function<void()> boyandi;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient zemin(0, 0, 0, height());
        zemin.setColorAt(0, QColor(0xfb, 0xf8, 0xf1));
        zemin.setColorAt(1, QColor(0xec, 0xe3, 0xd0));
        p.fillRect(rect(), zemin);

        // The .5 offsets centre the 1-pixel pen on pixels for a sharp edge; the card is 370 wide
        // and leaves 18.5 pixels at top and bottom.
        const QRectF kart(20.5, 18.5, kSolPanelGenislik - 20, height() - 37);
        p.setPen(QPen(QColor(0xd3, 0xc6, 0xa8), 1));
        p.setBrush(QColor(0xff, 0xfe, 0xfa));
        p.drawRoundedRect(kart, 12, 12);
        p.setPen(QPen(QColor(0xe4, 0xda, 0xc4), 1));
        // A divider 100.5 pixels above the bottom sets the exit controls apart from the entries.
        const qreal cizgi = height() - 100.5;
        p.drawLine(QPointF(kart.left() + 16, cizgi), QPointF(kart.right() - 16, cizgi));
        if (boyandi)
            boyandi();
    }
};

} // namespace

// Text1(i): carries the keyboard focus for its entry; black while it has it.
class OdakKutusu final : public QWidget {
public:
    // TabFocus only: a click does not focus the box, so mouse selection goes through the labels
    // and menu_.
    explicit OdakKutusu(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::TabFocus); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Without focus nothing is painted, so only the current entry's box shows.
        if (hasFocus())
            QPainter(this).fillRect(rect(), Qt::black);
    }
    // Each focus change repaints so the box appears or vanishes at once.
    void focusInEvent(QFocusEvent *) override { update(); }
    void focusOutEvent(QFocusEvent *) override { update(); }
};

// Shp: the filled bar with a dark red border behind the current entry.
class VurguCubugu final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient dolgu(0, 0, 0, height());
        dolgu.setColorAt(0, QColor(0xff, 0xf3, 0xd6));
        dolgu.setColorAt(1, QColor(0xfb, 0xe2, 0xaa));
        p.setBrush(dolgu);
        p.setPen(QPen(kKoyuKirmizi, 1.5));
        // The rectangle is inset by half the 1.5 pen width so the border stays inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
    }
};

AnaForm::AnaForm(const QString &programYolu, GirisKaydi girisler, QWidget *parent)
    : QMainWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      programYolu_(programYolu), girisler_(std::move(girisler))
{
    setObjectName(QStringLiteral("AnaForm"));
    // Closing hides the window; the object is not deleted by close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Override cursors stack, so every pending one is popped before the window opens.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setWindowTitle(anaFormBasligi());
    // The menus must exist before kur, which takes the menu bar's height to compute the inner
    // area.
    menuleriKur();
    kur();
    setFixedSize(kGenislik, kYukseklik);
    Form_Ortala(this);
    // Places the bar, colours and focus on menu_'s initial entry.
    bul();
}

void AnaForm::menuleriKur()
{
    QMenuBar *cubuk = menuBar();
    cubuk->setObjectName(QStringLiteral("menu_cubugu"));
    QAction *tarvi = cubuk->addAction(QStringLiteral("&Tarvi"));
    tarvi->setObjectName(QStringLiteral("cmdtarvi"));
    connect(tarvi, &QAction::triggered, this,
        [this] { aracGirisiniCalistir(this, AracGirisi::Tarvi, programYolu_); });

    QMenu *islemler = cubuk->addMenu(QStringLiteral("Özel İş&lemler"));
    islemler->setObjectName(QStringLiteral("mnu_islemler"));
    // The menu and its action share the object name, so a lookup by name finds either.
    islemler->menuAction()->setObjectName(QStringLiteral("mnu_islemler"));
    // An empty build-time address leaves the web entry disabled and unconnected.
    const QString webAdresi = QStringLiteral(BELGEBAS_WEB_ADRESI);
    const struct {
        const char *ad;
        QString baslik;
    } girisler[] = {
        { "mnu_ver_guncelle_int", QStringLiteral("Versiyon Güncelle (İnternet'ten)") },
        { "mnu_cdden_guncelle", QStringLiteral("Versiyon Güncelle (Cd'den)") },
        { "mnu_gezgin", QStringLiteral("Windows Gezgini") },
        { "mnu_word", QStringLiteral("Ms Word") },
        { "mnu_excel", QStringLiteral("Excel") },
        { "mnu_email", QStringLiteral("E-Mail") },
        { "mnu_basim_kaydi", QStringLiteral("Basım Kaydı") },
        { "mnu_dos", QStringLiteral("Ms-Dos Komut Sistemi") },
        { "mnu_yazici", QStringLiteral("Yazıcı Ekle") },
        { "mnu_tarih", QStringLiteral("Tarih ve Saat") },
        { "mnu_bolgesel", QStringLiteral("Bölgesel Ayarlar") },
        { "mnu_www", webAdresi.isEmpty() ? QStringLiteral("Web Sitesi") : webAdresi },
        { "mnu_agizle", QStringLiteral("Ağ İzleyicisi") },
    };
    // E-Mail and Basım Kaydı have their own handlers; every other action connects only if its name
    // equals an aracGirisiAdi value.
    for (const auto &g : girisler) {
        QAction *eylem = islemler->addAction(g.baslik);
        const QString ad = QString::fromLatin1(g.ad);
        eylem->setObjectName(ad);
        if (ad == u"mnu_www" && webAdresi.isEmpty()) {
            eylem->setEnabled(false);
            continue;
        }
        if (ad == u"mnu_basim_kaydi") {
            connect(eylem, &QAction::triggered, this, [this] { basimKaydiniAc(this, programYolu_); });
            continue;
        }
        if (ad == u"mnu_email") {
            connect(eylem, &QAction::triggered, this, [this] { FrmEmail(programYolu_, this).exec(); });
            continue;
        }
        for (const AracGirisi giris : aracGirisleri()) {
            if (aracGirisiAdi(giris) == ad)
                connect(eylem, &QAction::triggered, this,
                    [this, giris] { aracGirisiniCalistir(this, giris, programYolu_); });
        }
    }
}

void AnaForm::kur()
{
    auto *arka = new ArkaPlan(this);
    arka->setObjectName(QStringLiteral("arka_plan"));
    // boyandi_ makes ilkBoyama fire on the first paint only.
    arka->boyandi = [this] {
        if (boyandi_)
            return;
        boyandi_ = true;
        emit ilkBoyama();
    };
    setCentralWidget(arka);
    // The inner height is the window height minus the menu bar's hint; the exit controls are
    // placed up from its bottom.
    const int icYukseklik = kYukseklik - menuBar()->sizeHint().height();

    shp_ = new VurguCubugu(arka);
    shp_->setObjectName(QStringLiteral("Shp"));
    // Starts at y 0; bul moves it to the current entry.
    shp_->setGeometry(kCubukSol, 0, kCubukGenislik, kGirisYukseklik + 2 * kCubukPayi);

    for (int i = 0; i < AnaMenu::kGirisSayisi; ++i) {
        const int ust = kGirisUst + i * kGirisAralik;
        auto *etiket = new QLabel(girisBasligi(i), arka);
        etiket->setObjectName(QStringLiteral("Label2_%1").arg(i));
        etiket->setFont(arial(14, true));
        etiket->setToolTip(girisIpucu());
        etiket->setAccessibleName(girisBasligi(i));
        etiket->setCursor(Qt::PointingHandCursor);
        etiket->setGeometry(kGirisSol, ust, kGirisGenislik, kGirisYukseklik);
        etiket->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        etiket->installEventFilter(this);
        // Index i here is entry i of menu_; girisIndeksi depends on that pairing.
        girisler2_[static_cast<size_t>(i)] = etiket;

        auto *kutu = new OdakKutusu(arka);
        kutu->setObjectName(QStringLiteral("Text1_%1").arg(i));
        kutu->setAccessibleName(girisBasligi(i));
        // The box is centred on its label: top + (34 - 10) / 2, so 12 pixels down.
        kutu->setGeometry(kKutuSol, ust + (kGirisYukseklik - kKutuKenar) / 2, kKutuKenar, kKutuKenar);
        kutu->installEventFilter(this);
        kutular_[static_cast<size_t>(i)] = kutu;
    }
    // Chains the boxes 0 to the last in tab order, though the filter consumes Tab keys on them.
    for (int i = 0; i + 1 < AnaMenu::kGirisSayisi; ++i)
        setTabOrder(kutular_[static_cast<size_t>(i)], kutular_[static_cast<size_t>(i + 1)]);

    anahtar_ = new QLabel(arka);
    anahtar_->setObjectName(QStringLiteral("anahtar"));
    anahtar_->setAccessibleName(QStringLiteral("Anahtar"));
    anahtar_->setPixmap(
        resim(QStringLiteral("anahtar"), QSize(kAnahtarKenar, kAnahtarKenar), devicePixelRatio()));
    // The key sits at the bar's right end, x = 40 + 330 - 40 - 6 = 324; bul sets its y.
    anahtar_->setGeometry(kCubukSol + kCubukGenislik - kAnahtarKenar - 6, 0, kAnahtarKenar, kAnahtarKenar);
    // Hidden until menu_ says the key is visible.
    anahtar_->hide();

    cikisResmi_ = new QLabel(arka);
    cikisResmi_->setObjectName(QStringLiteral("Img_Exit"));
    cikisResmi_->setAccessibleName(QStringLiteral("Çıkış"));
    cikisResmi_->setToolTip(QStringLiteral("Programdan çıkış"));
    cikisResmi_->setPixmap(resim(QStringLiteral("cikis"), QSize(48, 48), devicePixelRatio()));
    cikisResmi_->setGeometry(kKutuSol - 8, icYukseklik - 88, 48, 48);
    cikisResmi_->setCursor(Qt::PointingHandCursor);
    cikisResmi_->installEventFilter(this);

    cikis_ = new QLabel(QStringLiteral("ÇIKIŞ"), arka);
    cikis_->setObjectName(QStringLiteral("Cmd_Cikis"));
    cikis_->setAccessibleName(cikis_->text());
    cikis_->setToolTip(QStringLiteral("Programdan çıkış"));
    cikis_->setFont(arial(14, true));
    cikis_->setGeometry(kGirisSol + 22, icYukseklik - 80, 120, 32);
    cikis_->setCursor(Qt::PointingHandCursor);
    cikis_->installEventFilter(this);

    // The right side: the logo, the program's name and its version.
    const int sagSol = kSolPanelGenislik + 10;
    const int sagGenislik = kGenislik - sagSol - 20;
    auto *logo = new QLabel(arka);
    logo->setObjectName(QStringLiteral("Img_Logo"));
    logo->setPixmap(resim(QStringLiteral("logo"), QSize(230, 230), devicePixelRatio()));
    logo->setAlignment(Qt::AlignCenter);
    logo->setGeometry(sagSol, 34, sagGenislik, 240);

    auto *ad = new QLabel(QStringLiteral("LORAK BELGE BASIMI"), arka);
    ad->setObjectName(QStringLiteral("Lbl_Baslik"));
    ad->setFont(arial(19, true));
    ad->setAlignment(Qt::AlignCenter);
    renkVer(ad, QColor(0x3a, 0x2e, 0x1c));
    ad->setGeometry(sagSol, 292, sagGenislik, 36);

    auto *alt = new QLabel(QStringLiteral("Kalfalık ve Ustalık Belgeleri"), arka);
    alt->setObjectName(QStringLiteral("Lbl_AltBaslik"));
    alt->setFont(arial(12, false));
    alt->setAlignment(Qt::AlignCenter);
    renkVer(alt, QColor(0x6b, 0x5e, 0x48));
    alt->setGeometry(sagSol, 330, sagGenislik, 24);

    versiyon_ = new QLabel(programSurumu(), arka);
    versiyon_->setObjectName(QStringLiteral("Lbl_Versiyon"));
    versiyon_->setFont(arial(15.75, true));
    versiyon_->setAlignment(Qt::AlignCenter);
    renkVer(versiyon_, kKoyuKirmizi);
    versiyon_->setGeometry(sagSol, 368, sagGenislik, 32);
}

void AnaForm::bul()
{
    // menu_ is relied on to give an index from 0 to kGirisSayisi - 1.
    const int i = menu_.gecerli();
    QLabel *gecerli = girisler2_[static_cast<size_t>(i)];
    // The bar's top goes 3 pixels above the label, so the 40-pixel bar covers the 34-pixel label
    // evenly.
    shp_->move(shp_->x(), gecerli->y() - kCubukPayi);
    // Lowered so the labels and boxes paint over the bar.
    shp_->lower();
    anahtar_->move(anahtar_->x(), shp_->y());
    // Every label is reset to black first, so only the current one ends dark red.
    for (QLabel *etiket : girisler2_)
        renkVer(etiket, kSiyah);
    renkVer(gecerli, kKoyuKirmizi);
    if (menu_.anahtarGorunur()) {
        anahtar_->show();
        // Raised so the key paints above the bar.
        anahtar_->raise();
    } else {
        anahtar_->hide();
    }
    // Focus follows the current entry, so its box keeps receiving the keys the filter handles.
    kutular_[static_cast<size_t>(i)]->setFocus(Qt::OtherFocusReason);
}

void AnaForm::Cagir(int giris)
{
    // Numbers AnaMenu::gecerliGiris rejects open nothing; this is how clicks and keys that only
    // move the selection end.
    if (!AnaMenu::gecerliGiris(giris))
        return;
    girisler_.ac(giris, this, programYolu_);
    // The key picture stays; the window and the current entry get the focus back.
    if (isVisible())
        activateWindow();
    bul();
}

void AnaForm::cikisSor()
{
    // The window closes only on Evet.
    if (mesajGoster(this, QStringLiteral("Programdan çıkmak istiyor musunuz?"), QStringLiteral("Dikkat !"),
            Simge::Soru, Dugmeler::EvetHayir)
        == Yanit::Evet)
        close();
}

int AnaForm::girisIndeksi(const QObject *nesne) const
{
    // Returns -1 for anything that is not an entry label, so the filter falls through to the base
    // class.
    for (int i = 0; i < AnaMenu::kGirisSayisi; ++i)
        if (girisler2_[static_cast<size_t>(i)] == nesne)
            return i;
    return -1;
}

int AnaForm::kutuIndeksi(const QObject *nesne) const
{
    for (int i = 0; i < AnaMenu::kGirisSayisi; ++i)
        if (kutular_[static_cast<size_t>(i)] == nesne)
            return i;
    return -1;
}

bool AnaForm::eventFilter(QObject *nesne, QEvent *olay)
{
    switch (olay->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Other buttons are not consumed.
        if (static_cast<QMouseEvent *>(olay)->button() != Qt::LeftButton)
            break;
        if (nesne == cikis_ || nesne == cikisResmi_) {
            // Only the press asks; the double-click that follows a press is swallowed, so a double
            // click asks once.
            if (olay->type() == QEvent::MouseButtonPress)
                cikisSor();
            return true;
        }
        const int i = girisIndeksi(nesne);
        if (i < 0)
            break;
        // A single press selects the entry; a double-click opens whatever ciftTikla returns.
        if (olay->type() == QEvent::MouseButtonPress) {
            menu_.tikla(i);
            bul();
        } else {
            const int ac = menu_.ciftTikla(i);
            bul();
            Cagir(ac);
        }
        return true;
    }
    case QEvent::KeyPress: {
        const int i = kutuIndeksi(nesne);
        if (i < 0)
            break;
        const auto *tus = static_cast<QKeyEvent *>(olay);
        AnaMenu::Tus t = AnaMenu::Tus::Diger;
        // Tab and Backtab become down and up, and consuming them keeps Qt's own focus chain from
        // moving.
        switch (tus->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            t = AnaMenu::Tus::Enter;
            break;
        case Qt::Key_Down:
        case Qt::Key_Tab:
            t = AnaMenu::Tus::Asagi;
            break;
        case Qt::Key_Up:
        case Qt::Key_Backtab:
            t = AnaMenu::Tus::Yukari;
            break;
        default:
            // Other keys are not consumed and reach the box.
            return false;
        }
        const int ac = menu_.tus(i, t);
        bul();
        // Every handled key goes through Cagir, which ignores numbers that open nothing.
        Cagir(ac);
        return true;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(nesne, olay);
}

} // namespace belgebas::gui
