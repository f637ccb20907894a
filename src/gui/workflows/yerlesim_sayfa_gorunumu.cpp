/*
 * Shows the printed page of the layout being edited and lets the user move and size its boxes with
 * the mouse and the arrow keys. The view rebuilds its page from the editor's table on every
 * dataChanged or modelReset, so every drag or key step takes the path: write the row's box into
 * the table, the table signals, yenile rebuilds the page, and the next paint shows it. Behind the
 * texts it draws an optional form scan, scaled once per zoom and brightness and laid at its set
 * opacity. The panel around the view loads that scan on a background thread, keeps its brightness,
 * opacity and alignment written back to disk, and aligns it either by its corners or by two marks
 * clicked on the scan plus their typed millimetres.
 */
#include "gui/workflows/yerlesim_sayfa_gorunumu.h"

#include "gui/workflows/secim_dialoglari.h"
#include "render/certificate_painter.h"
#include "render/length.h"
#include "workflows/layout_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cmath>

namespace belgebas::gui {

namespace {

// Counted on both sides of the page, which is why the scroll ranges, the page corner and the fit
// width all take 2 * kKenar.
constexpr int kKenar = 12; // grey round the page, pixels
// Also the hit tolerance: the selected box is hit within a full kTutamak outside it, any other box
// within half of it.
constexpr int kTutamak = 6; // handle squares, pixels
const QColor kKutuRengi(0x20, 0x60, 0xd0);
// Besides drawing passive outlines, a box whose own colour equals this grey is itself drawn as
// passive.
const QColor kPasifRengi(0xa0, 0xa0, 0xa0);
const QColor kSeciliRengi(0xe0, 0x40, 0x10);

// Maps the handle under the mouse to the cursor shape that shows the drag it would start; Yok
// gives the plain arrow.
Qt::CursorShape imlec(Tutamak t)
{
    switch (t) {
    case Tutamak::Govde:
        return Qt::SizeAllCursor;
    case Tutamak::Sol:
    case Tutamak::Sag:
        return Qt::SizeHorCursor;
    case Tutamak::Ust:
    case Tutamak::Alt:
        return Qt::SizeVerCursor;
    case Tutamak::SolUst:
    case Tutamak::SagAlt:
        return Qt::SizeFDiagCursor;
    case Tutamak::SagUst:
    case Tutamak::SolAlt:
        return Qt::SizeBDiagCursor;
    case Tutamak::Yok:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

// Strong focus lets the arrow keys reach keyPressEvent, mouse tracking makes mouseMoveEvent fire
// with no button held so the cursor follows the handles, and the opaque attribute holds because
// paintEvent fills the whole viewport.
YerlesimSayfaGorunumu::YerlesimSayfaGorunumu(YerlesimEditoru &editor, QWidget *parent)
    : QAbstractScrollArea(parent), editor_(editor)
{
    setObjectName(QStringLiteral("Sayfa_Gorunumu"));
    setAccessibleName(QStringLiteral("Sayfa görünümü"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    const auto tabloDegisti = [this] { yenile(); };
    connect(&editor_.tablo(), &QAbstractItemModel::dataChanged, this, tabloDegisti);
    connect(&editor_.tablo(), &QAbstractItemModel::modelReset, this, tabloDegisti);
    yenile();
}

// Pixels per twip: the zoom fraction times the resolution over the 1440 twips of an inch; a dpi_
// of zero or less falls back to the viewport's own. At 100% and 96 dpi this is 96 / 1440, about
// 0.0667 pixels per twip.
double YerlesimSayfaGorunumu::olcek() const
{
    const double dpi = dpi_ > 0 ? dpi_ : viewport()->logicalDpiX();
    return yuzde_ / 100.0 * dpi / Length::kTwipsPerInch;
}

// The scroll ranges depend on the scale, so they are recomputed before the repaint.
void YerlesimSayfaGorunumu::setDpi(double dpi)
{
    dpi_ = dpi;
    kaydirmaAraliklari();
    viewport()->update();
}

// Rebuilds the page from the table and page settings, with the sample texts when one is set and
// the passive boxes when they are to be shown; the page size may have changed, hence the new
// scroll ranges.
void YerlesimSayfaGorunumu::yenile()
{
    sayfa_ = yerlesimSayfasi(editor_.tablo(), editor_.sayfa(), ornek_ ? &*ornek_ : nullptr, pasifler_);
    kaydirmaAraliklari();
    viewport()->update();
}

void YerlesimSayfaGorunumu::setOrnek(std::optional<OrnekMetinler> ornek)
{
    ornek_ = std::move(ornek);
    yenile();
}

void YerlesimSayfaGorunumu::setPasiflerGorunur(bool gorunur)
{
    pasifler_ = gorunur;
    yenile();
}

// Clearing the cached image and zeroing its scale forces olcekliTarama to rescale the new scan at
// the next paint.
void YerlesimSayfaGorunumu::setTarama(const FormTaramasi &tarama)
{
    tarama_ = tarama;
    olcekli_ = QImage();
    olcekliOlcek_ = 0;
    viewport()->update();
}

// No cache reset is needed: olcekliTarama compares the cached brightness and redoes the image when
// it differs.
void YerlesimSayfaGorunumu::setParlaklik(int parlaklik)
{
    tarama_.ayarlar.parlaklik = parlaklik;
    viewport()->update();
}

// Opacity is applied when painting, so the cached image stays valid.
void YerlesimSayfaGorunumu::setOpaklik(int opaklik)
{
    tarama_.ayarlar.opaklik = opaklik;
    viewport()->update();
}

void YerlesimSayfaGorunumu::setHizalama(const TaramaHizalama &h)
{
    tarama_.ayarlar.hizalama = h;
    olcekliOlcek_ = 0; // the picture's size on the page may change
    viewport()->update();
}

// Any explicit zoom counts as the fit already done, so a later first resize will not override it.
// The value is clamped to 25..400, and an unchanged zoom returns without repainting or emitting
// yuzdeDegisti.
void YerlesimSayfaGorunumu::setYuzde(double yuzde)
{
    sigdirildi_ = true;
    yuzde = std::clamp(yuzde, 25.0, 400.0);
    if (std::abs(yuzde - yuzde_) < 1e-9)
        return;
    yuzde_ = yuzde;
    kaydirmaAraliklari();
    viewport()->update();
    emit yuzdeDegisti(yuzde_);
}

// yuzdeBasina is the paper width in pixels per one percent of zoom. For an A4 width of 11906 twips
// at 96 dpi it is 0.01 * 96 / 1440 * 11906, about 7.94; a viewport 824 wide leaves 800, and
// floor(800 / 7.94) gives 100%. The floor keeps the page inside the viewport; setYuzde then clamps
// it.
void YerlesimSayfaGorunumu::genisligeSigdir()
{
    const double yuzdeBasina = olcek() / yuzde_ * sayfa_.paperTwips.width();
    const int bos = viewport()->width() - 2 * kKenar;
    if (yuzdeBasina > 0 && bos > 0)
        setYuzde(std::floor(bos / yuzdeBasina));
}

// Emits nothing; mousePressEvent emits satirSecildi itself when the user picks a row.
void YerlesimSayfaGorunumu::setSecili(int satir)
{
    if (satir == secili_)
        return;
    secili_ = satir;
    viewport()->update();
}

// Rounded up so the page's pixel size covers every partial pixel of the paper.
QSize YerlesimSayfaGorunumu::sayfaPikseli() const
{
    const double o = olcek();
    return QSize(
        int(std::ceil(sayfa_.paperTwips.width() * o)), int(std::ceil(sayfa_.paperTwips.height() * o)));
}

// The page's top-left in viewport pixels: centred across when the viewport is wider than page plus
// margins, otherwise shifted by the horizontal scroll; vertically always margin minus scroll. With
// viewport 1000 and page 800, bosX is 176 and x is 12 + 88 = 100.
QPointF YerlesimSayfaGorunumu::sayfaKosesi() const
{
    const QSize s = sayfaPikseli();
    const int bosX = viewport()->width() - s.width() - 2 * kKenar;
    const double x = bosX > 0 ? kKenar + bosX / 2 : kKenar - horizontalScrollBar()->value();
    return QPointF(x, kKenar - verticalScrollBar()->value());
}

// The content is the page plus both margins; each bar's maximum is how far that content exceeds
// the viewport, zero when it fits.
void YerlesimSayfaGorunumu::kaydirmaAraliklari()
{
    const QSize s = sayfaPikseli();
    horizontalScrollBar()->setRange(0, std::max(0, s.width() + 2 * kKenar - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, s.height() + 2 * kKenar - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

// Page millimetres to viewport pixels; noktadanMm below is its inverse.
QPointF YerlesimSayfaGorunumu::mmdenNokta(QPointF mm) const
{
    return sayfaKosesi() + mm * Length::kTwipsPerMm * olcek();
}

QPointF YerlesimSayfaGorunumu::noktadanMm(QPointF nokta) const
{
    return (nokta - sayfaKosesi()) / (olcek() * Length::kTwipsPerMm);
}

// Row numbers are 1-based; a row out of range or not visible gives a null rect, which callers
// test, so a secili_ of 0 shows no selection.
QRect YerlesimSayfaGorunumu::kutuAlani(int satir) const
{
    if (satir < 1 || satir > int(sayfa_.boxes.size()) || !sayfa_.boxes[size_t(satir - 1)].visible)
        return QRect();
    const QRectF t = sayfa_.boxes[size_t(satir - 1)].rect;
    const double o = olcek();
    const QPointF k = sayfaKosesi();
    return QRectF(k + t.topLeft() * o, t.size() * o).toAlignedRect();
}

// The mapping between scan pixels and paper millimetres for the current alignment; none when there
// is no scan or the mapping cannot be built.
std::optional<TaramaEslemesi> YerlesimSayfaGorunumu::esleme() const
{
    if (!tarama_.varMi())
        return std::nullopt;
    const QSizeF kagitMm = sayfa_.paperTwips / Length::kTwipsPerMm;
    const auto e = TaramaEslemesi::kur(tarama_.ayarlar.hizalama, tarama_.resim.size(), kagitMm);
    if (!e)
        return std::nullopt;
    return e.deger;
}

// Returns a reference to the member cache, reused while the scale and brightness match; it is a
// null image when there is no mapping or the scaled size comes out empty. olceklemeSayisi_ counts
// the actual rescales.
const QImage &YerlesimSayfaGorunumu::olcekliTarama()
{
    const double o = olcek();
    if (!olcekli_.isNull() && std::abs(olcekliOlcek_ - o) < 1e-12
        && olcekliParlaklik_ == tarama_.ayarlar.parlaklik)
        return olcekli_;
    // Cleared and re-keyed first, so the early returns below give a null image rather than one
    // from an older zoom, and do not retry until the scale or brightness changes.
    olcekli_ = QImage();
    olcekliOlcek_ = o;
    olcekliParlaklik_ = tarama_.ayarlar.parlaklik;
    const auto e = esleme();
    if (!e)
        return olcekli_;
    const QRectF mm = e->kagittakiYeri(tarama_.resim.size());
    // The scan's place on the paper, in millimetres, converted to pixels at the current scale.
    const QSize boy(int(std::lround(mm.width() * Length::kTwipsPerMm * o)),
        int(std::lround(mm.height() * Length::kTwipsPerMm * o)));
    if (boy.isEmpty())
        return olcekli_;
    // Once per zoom (and brightness): a paint only copies it.
    olcekli_ = taramayiSoldur(tarama_.resim.scaled(boy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        tarama_.ayarlar.parlaklik);
    ++olceklemeSayisi_;
    return olcekli_;
}

// Paint order: grey surround, white paper, then clipped to the paper the scan and the page texts,
// then the box outlines, and last the selected box with its handles so it stays on top.
void YerlesimSayfaGorunumu::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    const QPointF k = sayfaKosesi();
    const double o = olcek();
    const QRectF kagit(k, QSizeF(sayfa_.paperTwips * o));
    p.fillRect(kagit, Qt::white);
    // This save pairs with the restore at the end, undoing the clip after the boxes are drawn.
    p.save();
    p.setClipRect(kagit);
    if (const auto e = esleme()) {
        const QImage &resim = olcekliTarama();
        if (!resim.isNull()) {
            // The scan's top-left on the paper in millimetres, turned into a pixel offset from the
            // page corner.
            const QPointF yer = e->kagittakiYeri(tarama_.resim.size()).topLeft() * Length::kTwipsPerMm * o;
            p.setOpacity(tarama_.ayarlar.opaklik / 100.0);
            p.drawImage(k + yer, resim);
            p.setOpacity(1);
        }
    }
    // The one painter draws the texts; it scales twips by the device's resolution itself.
    p.save();
    p.translate(k);
    // paintCertificatePage already scales twips by the device resolution, so the painter is scaled
    // by o over that factor to make the total o. At 200% on a 96 dpi viewport with no dpi_ set, o
    // is 2 * 96 / 1440 and the factor here is 96 / 1440, so the scale is 2.
    const double aygitOlcegi = viewport()->logicalDpiX() / Length::kTwipsPerInch;
    p.scale(o / aygitOlcegi, o / aygitOlcegi);
    paintCertificatePage(p, sayfa_);
    p.restore();

    // Without antialiasing the 1-pixel outlines fall on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < int(sayfa_.boxes.size()); ++i) {
        const PrintedBox &b = sayfa_.boxes[size_t(i)];
        // The selected box is skipped here and drawn after the loop.
        if (!b.visible || i + 1 == secili_)
            continue;
        // A box is passive when its colour is the passive grey or its KolVarYok cell is anything
        // but "1".
        const bool pasif = b.color == kPasifRengi || editor_.tablo().cell(i + 1, KolVarYok) != u"1";
        p.setPen(QPen(pasif ? kPasifRengi : kKutuRengi, 1, pasif ? Qt::DotLine : Qt::SolidLine));
        p.setBrush(Qt::NoBrush);
        // Shrunk by one pixel because an outlined QRect is drawn one pixel wider and taller than
        // its size.
        p.drawRect(kutuAlani(i + 1).adjusted(0, 0, -1, -1));
    }
    const QRect s = kutuAlani(secili_);
    if (!s.isNull()) {
        p.setPen(QPen(kSeciliRengi, 2));
        p.setBrush(QColor(0xe0, 0x40, 0x10, 0x18));
        p.drawRect(s.adjusted(0, 0, -1, -1));
        p.setPen(QPen(kSeciliRengi, 1));
        p.setBrush(Qt::white);
        // Eight handle squares, centred on the four corners and the four edge midpoints.
        const int h = kTutamak / 2;
        for (const QPoint n : { s.topLeft(), s.topRight(), s.bottomLeft(), s.bottomRight(),
                 QPoint(s.center().x(), s.top()), QPoint(s.center().x(), s.bottom()),
                 QPoint(s.left(), s.center().y()), QPoint(s.right(), s.center().y()) })
            p.drawRect(QRect(n.x() - h, n.y() - h, kTutamak, kTutamak));
    }
    p.restore();
}

// On the first resize while visible with more than four margins of width the page is fitted to the
// width once; any zoom choice sets sigdirildi_ too. The scroll ranges follow every resize.
void YerlesimSayfaGorunumu::resizeEvent(QResizeEvent *olay)
{
    QAbstractScrollArea::resizeEvent(olay);
    if (!sigdirildi_ && isVisible() && viewport()->width() > 4 * kKenar) {
        sigdirildi_ = true;
        genisligeSigdir();
    }
    kaydirmaAraliklari();
}

// Nothing is scrolled pixel-wise: paintEvent reads the scroll values through sayfaKosesi, so a
// repaint is enough.
void YerlesimSayfaGorunumu::scrollContentsBy(int, int)
{
    viewport()->update();
}

// A non-zero number makes the next left click a mark of that number and shows a cross; 0 cancels
// and restores the arrow.
void YerlesimSayfaGorunumu::isaretBekle(int no)
{
    isaretNo_ = no;
    viewport()->setCursor(no ? Qt::CrossCursor : Qt::ArrowCursor);
}

// While a mark is pending the click only places it: the pending state is cleared first, and
// isaretKonuldu is emitted only when a scan mapping exists, so a click without one just cancels.
void YerlesimSayfaGorunumu::mousePressEvent(QMouseEvent *olay)
{
    if (olay->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPointF n = olay->position();
    if (isaretNo_ != 0) {
        const int no = isaretNo_;
        isaretBekle(0);
        if (const auto e = esleme())
            emit isaretKonuldu(no, e->piksel(noktadanMm(n)));
        return;
    }
    const double o = olcek();
    Tutamak t = Tutamak::Yok;
    // The selected box's handles come first, even where another box lies over them.
    const QRect s = kutuAlani(secili_);
    int satir = 0;
    // The selected box is tested alone, on a page holding only it, with the wider tolerance;
    // kutuBul returning 1 means that lone box was hit.
    if (!s.isNull() && s.adjusted(-kTutamak, -kTutamak, kTutamak, kTutamak).contains(n.toPoint())) {
        CertificatePage tek;
        tek.boxes.push_back(sayfa_.boxes[size_t(secili_ - 1)]);
        if (kutuBul(tek, (n - sayfaKosesi()) / o, kTutamak / o, &t) == 1)
            satir = secili_;
    }
    // Otherwise the whole page is searched with half the tolerance; 0 means empty paper and
    // nothing starts.
    if (satir == 0)
        satir = kutuBul(sayfa_, (n - sayfaKosesi()) / o, kTutamak / 2.0 / o, &t);
    if (satir == 0)
        return;
    if (satir != secili_) {
        setSecili(satir);
        emit satirSecildi(satir);
    }
    // The start point and the row's box at press time are kept so every move is computed from the
    // start rather than added up step by step. grupBaslat pairs with grupBitir on release.
    tutamak_ = t;
    basNokta_ = n;
    basKutu_ = satirKutusu(editor_.tablo(), satir);
    suruklem_ = true;
    editor_.grupBaslat();
}

// Without a drag only the cursor follows the handle under the mouse. During a drag the pixel
// offset from the press point is turned into millimetres and applied to the box as it was at press
// time.
void YerlesimSayfaGorunumu::mouseMoveEvent(QMouseEvent *olay)
{
    const QPointF n = olay->position();
    if (!suruklem_) {
        imlecGuncelle(n);
        return;
    }
    const double ppm = olcek() * Length::kTwipsPerMm;
    const KutuMm yeni = tutamakUygula(
        basKutu_, tutamak_, pikseldenMm(n.x() - basNokta_.x(), ppm), pikseldenMm(n.y() - basNokta_.y(), ppm));
    // Written only when it differs, since each write makes the table signal and the page rebuild.
    if (yeni != satirKutusu(editor_.tablo(), secili_))
        satirKutusunuYaz(editor_.tablo(), secili_, yeni);
}

// Ends the editor's group only for a drag that this view started.
void YerlesimSayfaGorunumu::mouseReleaseEvent(QMouseEvent *olay)
{
    if (olay->button() != Qt::LeftButton || !suruklem_)
        return;
    suruklem_ = false;
    tutamak_ = Tutamak::Yok;
    editor_.grupBitir();
}

// While a mark is pending the cross cursor is left as it is.
void YerlesimSayfaGorunumu::imlecGuncelle(QPointF n)
{
    if (isaretNo_ != 0)
        return;
    Tutamak t = Tutamak::Yok;
    const double o = olcek();
    kutuBul(sayfa_, (n - sayfaKosesi()) / o, kTutamak / 2.0 / o, &t);
    viewport()->setCursor(imlec(t));
}

// Non-arrow keys, and arrows with no valid selected row, go to the scroll area, which scrolls.
// Each arrow press is one 1 mm step saved through adimKaydet.
void YerlesimSayfaGorunumu::keyPressEvent(QKeyEvent *olay)
{
    int dx = 0, dy = 0;
    switch (olay->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(olay);
        return;
    }
    if (secili_ < 1 || secili_ > kLayoutRows) {
        QAbstractScrollArea::keyPressEvent(olay);
        return;
    }
    // Arrows move the box by 1 mm; with Shift they size it from its bottom-right corner.
    const Tutamak t = olay->modifiers() & Qt::ShiftModifier ? Tutamak::SagAlt : Tutamak::Govde;
    satirKutusunuYaz(
        editor_.tablo(), secili_, tutamakUygula(satirKutusu(editor_.tablo(), secili_), t, dx, dy));
    editor_.adimKaydet();
    olay->accept();
}

// Ctrl with the wheel zooms by 1.25 or 0.8, so one notch in then out returns to the start: 100 to
// 125 and back to 100. A zero or negative vertical delta counts as out.
void YerlesimSayfaGorunumu::wheelEvent(QWheelEvent *olay)
{
    if (olay->modifiers() & Qt::ControlModifier) {
        setYuzde(yuzde_ * (olay->angleDelta().y() > 0 ? 1.25 : 0.8));
        olay->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(olay);
}

// ---------------------------------------------------------------------------------------------

YerlesimSayfaPaneli::YerlesimSayfaPaneli(const QString &programYolu, YerlesimEditoru &editor, QWidget *parent)
    : QWidget(parent), programYolu_(programYolu), editor_(editor)
{
    setObjectName(QStringLiteral("Sayfa_Paneli"));
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(4, 4, 4, 4);
    dikey->setSpacing(4);

    // The accessible name drops the & mnemonic marker; autoDefault is off so Enter in a field does
    // not press the button.
    const auto dugme = [this](const QString &ad, const QString &metin, const QString &ipucu) {
        auto *d = new QPushButton(metin, this);
        d->setObjectName(ad);
        d->setAccessibleName(QString(metin).remove(u'&'));
        d->setToolTip(ipucu);
        d->setAutoDefault(false);
        return d;
    };

    auto *ust = new QHBoxLayout;
    auto *yukle = dugme(QStringLiteral("Cmd_Tarama_Yukle"), QStringLiteral("&Tarama Yükle..."),
        QStringLiteral(
            "Boş formun taramasını (PNG, JPEG, TIFF ya da PDF) yükler; yalnız ekranda görünür, basılmaz."));
    kaldir_ = dugme(QStringLiteral("Cmd_Tarama_Kaldir"), QStringLiteral("Taramayı Kaldır"),
        QStringLiteral("Bu form türünün taramasını siler."));
    yakinlastirma_ = new QComboBox(this);
    yakinlastirma_->setObjectName(QStringLiteral("Cmb_Sayfa_Yakinlastirma"));
    yakinlastirma_->setAccessibleName(QStringLiteral("Yakınlaştırma"));
    // Data 0 marks the fit entry, which the activated handler tells apart from a percentage.
    yakinlastirma_->addItem(QStringLiteral("Sığdır"), 0);
    for (const int y : { 50, 75, 100, 125, 150, 200, 300, 400 })
        yakinlastirma_->addItem(QStringLiteral("%%1").arg(y), y);
    pasifler_ = new QCheckBox(QStringLiteral("Pasif alanlar"), this);
    pasifler_->setObjectName(QStringLiteral("Chk_Pasifler"));
    pasifler_->setToolTip(QStringLiteral("Kullanılmayan alanları soluk gösterir."));
    auto *prova = dugme(QStringLiteral("Cmd_Prova"), QStringLiteral("Prova &PDF..."),
        QStringLiteral("Yerleşimi taramanın üstünde bir PDF dosyasına yazar (kontrol için)."));
    ust->addWidget(yukle);
    ust->addWidget(kaldir_);
    ust->addWidget(yakinlastirma_);
    ust->addWidget(pasifler_);
    ust->addStretch(1);
    ust->addWidget(prova);
    dikey->addLayout(ust);

    gorunum_ = new YerlesimSayfaGorunumu(editor_, this);
    dikey->addWidget(gorunum_, 1);

    auto *alt = new QGridLayout;
    alt->setHorizontalSpacing(6);
    alt->setVerticalSpacing(2);
    const auto kaydirici = [this](const QString &ad, const QString &baslik) {
        auto *k = new QSlider(Qt::Horizontal, this);
        k->setObjectName(ad);
        k->setAccessibleName(baslik);
        // Both sliders run 0..100, the range the view's brightness and opacity are set in.
        k->setRange(0, 100);
        return k;
    };
    parlaklik_ = kaydirici(QStringLiteral("Sld_Parlaklik"), QStringLiteral("Parlaklık"));
    opaklik_ = kaydirici(QStringLiteral("Sld_Opaklik"), QStringLiteral("Opaklık"));
    alt->addWidget(new QLabel(QStringLiteral("Parlaklık"), this), 0, 0);
    alt->addWidget(parlaklik_, 0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Opaklık"), this), 0, 2);
    alt->addWidget(opaklik_, 0, 3);
    alt->addWidget(new QLabel(QStringLiteral("Örnek öğrenci no"), this), 0, 4);
    ornek_ = new QLineEdit(this);
    ornek_->setObjectName(QStringLiteral("Txt_Ornek_Ogrenci"));
    ornek_->setAccessibleName(QStringLiteral("Örnek öğrenci numarası"));
    ornek_->setToolTip(
        QStringLiteral("Alanlar bu öğrencinin bilgileriyle gösterilir; boşsa alan adlarıyla."));
    ornek_->setMaximumWidth(90);
    alt->addWidget(ornek_, 0, 5);
    dikey->addLayout(alt);

    auto *hiza = new QGroupBox(QStringLiteral("Taramayı Hizala"), this);
    hiza->setObjectName(QStringLiteral("Grp_Hizalama"));
    auto *h = new QGridLayout(hiza);
    h->setContentsMargins(6, 4, 6, 4);
    h->setVerticalSpacing(2);
    // Two mark rows: each button arms the view for mark i + 1, the label shows the clicked scan
    // pixel and the spin boxes take that mark's X and Y on the paper in millimetres.
    for (int i = 0; i < 2; ++i) {
        auto *isaret
            = dugme(QStringLiteral("Cmd_Isaret%1").arg(i + 1), QStringLiteral("%1. işareti tıkla").arg(i + 1),
                QStringLiteral("Taramada, kağıt formdaki yerini ölçtüğünüz bir işarete tıklayın."));
        connect(isaret, &QPushButton::clicked, this, [this, i] {
            gorunum_->isaretBekle(i + 1);
            durumYaz(QStringLiteral("%1. işaretin taramadaki yerine tıklayın.").arg(i + 1));
        });
        h->addWidget(isaret, i, 0);
        isaretPiksel_[i] = new QLabel(this);
        isaretPiksel_[i]->setObjectName(QStringLiteral("Lbl_Isaret%1").arg(i + 1));
        isaretPiksel_[i]->setMinimumWidth(110);
        h->addWidget(isaretPiksel_[i], i, 1);
        for (int e = 0; e < 2; ++e) {
            auto *kutu = new QDoubleSpinBox(this);
            kutu->setObjectName(QStringLiteral("Spn_Isaret%1_%2")
                                    .arg(i + 1)
                                    .arg(e == 0 ? QStringLiteral("X") : QStringLiteral("Y")));
            kutu->setAccessibleName(QStringLiteral("%1. işaret, %2 (mm)")
                                        .arg(i + 1)
                                        .arg(e == 0 ? QStringLiteral("soldan") : QStringLiteral("üstten")));
            kutu->setRange(-100, 2000);
            kutu->setDecimals(1);
            kutu->setSuffix(QStringLiteral(" mm"));
            h->addWidget(
                new QLabel(e == 0 ? QStringLiteral("soldan") : QStringLiteral("üstten"), this), i, 2 + 2 * e);
            h->addWidget(kutu, i, 3 + 2 * e);
            isaretMm_[i][e] = kutu;
        }
    }
    auto *isaretle = dugme(QStringLiteral("Cmd_Hizala_Isaretler"), QStringLiteral("İşaretlerle Hizala"),
        QStringLiteral("Taramayı iki işaretin yazılan milimetrelerine göre yerleştirir."));
    auto *koseler = dugme(QStringLiteral("Cmd_Hizala_Koseler"), QStringLiteral("Köşeler = Kağıt"),
        QStringLiteral("Taramanın köşelerini kağıdın köşeleri sayar."));
    h->addWidget(isaretle, 0, 6);
    h->addWidget(koseler, 1, 6);
    dikey->addWidget(hiza);

    durum_ = new QLabel(this);
    durum_->setObjectName(QStringLiteral("Lbl_Tarama"));
    durum_->setWordWrap(true);
    dikey->addWidget(durum_);

    connect(yukle, &QPushButton::clicked, this, [this] {
        const QString yol = secimDialoglari().acmaDosyasi(this, QStringLiteral("Boş Formun Taraması"),
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        if (!yol.isEmpty())
            taramaYukle(yol);
    });
    // On failure the error is shown and the view keeps its scan; on success the view gets an empty
    // scan and the controls are disabled.
    connect(kaldir_, &QPushButton::clicked, this, [this] {
        QString hata;
        if (!taramaKaldir(programYolu_, editor_.formNo(), &hata)) {
            durumYaz(hata, true);
            return;
        }
        gorunum_->setTarama(FormTaramasi());
        isaretleriGoster();
        durumYaz(QStringLiteral("Tarama kaldırıldı."));
    });
    // activated fires only on a user choice, not on setCurrentIndex, so the index changes made
    // below do not re-zoom.
    connect(yakinlastirma_, &QComboBox::activated, this, [this](int i) {
        const double y = yakinlastirma_->itemData(i).toDouble();
        if (y > 0)
            gorunum_->setYuzde(y);
        else
            gorunum_->genisligeSigdir();
    });
    connect(gorunum_, &YerlesimSayfaGorunumu::yuzdeDegisti, this, [this](double y) {
        // A zoom not in the list (a fit, the wheel) shows on the first entry.
        const int i = yakinlastirma_->findData(int(std::lround(y)));
        yakinlastirma_->setItemText(
            0, i > 0 ? QStringLiteral("Sığdır") : QStringLiteral("%%1").arg(std::lround(y)));
        yakinlastirma_->setCurrentIndex(i > 0 ? i : 0);
    });
    connect(pasifler_, &QCheckBox::toggled, gorunum_, &YerlesimSayfaGorunumu::setPasiflerGorunur);
    // Every slider move saves the settings; isaretleriGoster sets the sliders under signal
    // blockers, so loading a scan does not write its own settings back.
    connect(parlaklik_, &QSlider::valueChanged, this, [this](int v) {
        gorunum_->setParlaklik(v);
        ayarlariYaz();
    });
    connect(opaklik_, &QSlider::valueChanged, this, [this](int v) {
        gorunum_->setOpaklik(v);
        ayarlariYaz();
    });
    connect(ornek_, &QLineEdit::editingFinished, this, [this] { ornekOgrenciYukle(ornek_->text()); });
    connect(isaretle, &QPushButton::clicked, this, &YerlesimSayfaPaneli::isaretlerleHizala);
    connect(koseler, &QPushButton::clicked, this, &YerlesimSayfaPaneli::koselerleHizala);
    connect(gorunum_, &YerlesimSayfaGorunumu::isaretKonuldu, this, [this](int no, QPointF piksel) {
        // Marks are numbered 1 and 2 but stored at index 0 and 1.
        isaretler_[no - 1] = piksel;
        isaretVar_[no - 1] = true;
        isaretleriGoster();
        durumYaz(QStringLiteral("%1. işaret konuldu; kağıttaki yerini milimetre olarak yazın.").arg(no));
    });
    connect(prova, &QPushButton::clicked, this, [this] {
        const QString oneri = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("yerlesim_provasi_%1.pdf").arg(editor_.formNo()));
        const QString yol
            = secimDialoglari().kaydetmeDosyasi(this, QStringLiteral("Yerleşim Provası"), oneri);
        if (!yol.isEmpty())
            provaYaz(yol);
    });

    // The scan is read in the background, so the panel appears at once with the status empty until
    // the read finishes.
    yakinlastirma_->setCurrentIndex(0);
    isaretleriGoster();
    taramayiArkadaOku();
}

YerlesimSayfaPaneli::~YerlesimSayfaPaneli()
{
    // iplik_ is cleared by the finished handler, so only a thread still running or whose finish
    // was not yet handled is waited for and deleted here.
    if (iplik_) {
        iplik_->wait();
        delete iplik_.data();
    }
}

void YerlesimSayfaPaneli::taramayiArkadaOku()
{
    // Each read takes a new generation; a later read or taramayiOku raises nesil_ so this result,
    // when it comes, is dropped.
    const int nesil = ++nesil_;
    auto sonuc = std::make_shared<Sonuclu<FormTaramasi>>();
    // The thread captures only copies of the path and form number plus the shared result, never
    // the panel itself.
    QThread *iplik = QThread::create(
        [sonuc, yol = programYolu_, no = editor_.formNo()] { *sonuc = formTaramasiniOku(yol, no); });
    iplik->setObjectName(QStringLiteral("Tarama okuma"));
    iplik_ = iplik;
    // Runs on the panel's thread because the panel is the context object; the thread is released
    // with deleteLater and the result shown only if no newer read started.
    connect(iplik, &QThread::finished, this, [this, iplik, sonuc, nesil] {
        iplik->deleteLater();
        if (iplik_ == iplik)
            iplik_ = nullptr;
        if (nesil == nesil_)
            taramaGoster(*sonuc);
    });
    iplik->start();
}

QString YerlesimSayfaPaneli::durum() const
{
    return durum_->text();
}

// An error shows in dark red; otherwise the label takes the panel's own text colour, clearing any
// earlier red.
void YerlesimSayfaPaneli::durumYaz(const QString &metin, bool hata)
{
    durum_->setText(metin);
    QPalette p = durum_->palette();
    p.setColor(QPalette::WindowText, hata ? QColor(0xc0, 0, 0) : palette().color(QPalette::WindowText));
    durum_->setPalette(p);
}

// Brings the controls in line with the view's scan: Remove and the sliders are enabled only when a
// scan exists, and each mark label shows its pixel or "(konulmadı)".
void YerlesimSayfaPaneli::isaretleriGoster()
{
    const FormTaramasi &t = gorunum_->tarama();
    const bool var = t.varMi();
    kaldir_->setEnabled(var);
    for (int i = 0; i < 2; ++i)
        isaretPiksel_[i]->setText(isaretVar_[i] ? QStringLiteral("piksel %1, %2")
                                                      .arg(std::lround(isaretler_[i].x()))
                                                      .arg(std::lround(isaretler_[i].y()))
                                                : QStringLiteral("(konulmadı)"));
    const QSignalBlocker b1(parlaklik_), b2(opaklik_);
    parlaklik_->setValue(t.ayarlar.parlaklik);
    opaklik_->setValue(t.ayarlar.opaklik);
    parlaklik_->setEnabled(var);
    opaklik_->setEnabled(var);
}

// Reads synchronously; raising nesil_ drops any background read still pending.
void YerlesimSayfaPaneli::taramayiOku()
{
    ++nesil_;
    taramaGoster(formTaramasiniOku(programYolu_, editor_.formNo()));
}

// Marks and their millimetres are restored only from a two-mark alignment; for any other alignment
// the marks already in the panel stay. The status then tells apart a failed read, a scan shown and
// no scan.
void YerlesimSayfaPaneli::taramaGoster(const Sonuclu<FormTaramasi> &t)
{
    gorunum_->setTarama(t.deger);
    const TaramaHizalama &h = t.deger.ayarlar.hizalama;
    if (t.deger.varMi() && h.tur == TaramaHizalama::Tur::IkiIsaret) {
        isaretler_[0] = h.piksel1;
        isaretler_[1] = h.piksel2;
        isaretVar_[0] = isaretVar_[1] = true;
        isaretMm_[0][0]->setValue(h.mm1.x());
        isaretMm_[0][1]->setValue(h.mm1.y());
        isaretMm_[1][0]->setValue(h.mm2.x());
        isaretMm_[1][1]->setValue(h.mm2.y());
    }
    isaretleriGoster();
    if (!t)
        durumYaz(QStringLiteral("Tarama okunamadı: %1").arg(t.sonuc.metin), true);
    else if (t.deger.varMi())
        durumYaz(QStringLiteral("Tarama ekranda gösterilir; basılmaz."));
    else
        durumYaz(QStringLiteral("Bu form türünün taraması yok."));
}

bool YerlesimSayfaPaneli::taramaYukle(const QString &yol)
{
    const Sonuclu<TaramaAyarlari> s = taramaIceAl(programYolu_, editor_.formNo(), yol);
    if (!s) {
        durumYaz(s.sonuc.metin, true);
        return false;
    }
    // Old marks refer to the previous scan's pixels, so they are forgotten before the new scan is
    // read back.
    isaretVar_[0] = isaretVar_[1] = false;
    taramayiOku();
    return true;
}

// Writes the view's current scan settings for this form; with no scan nothing is written.
void YerlesimSayfaPaneli::ayarlariYaz()
{
    FormTaramasi t = gorunum_->tarama();
    if (!t.varMi())
        return;
    QString hata;
    if (!taramaAyarlariniYaz(programYolu_, editor_.formNo(), t.ayarlar, &hata))
        durumYaz(QStringLiteral("Tarama ayarları yazılamadı: %1").arg(hata), true);
}

bool YerlesimSayfaPaneli::isaretlerleHizala()
{
    const FormTaramasi &t = gorunum_->tarama();
    if (!t.varMi()) {
        durumYaz(QStringLiteral("Önce bir tarama yükleyin."), true);
        return false;
    }
    if (!isaretVar_[0] || !isaretVar_[1]) {
        durumYaz(QStringLiteral("Önce iki işareti taramada tıklayın."), true);
        return false;
    }
    TaramaHizalama h;
    h.tur = TaramaHizalama::Tur::IkiIsaret;
    h.piksel1 = isaretler_[0];
    h.piksel2 = isaretler_[1];
    h.mm1 = QPointF(isaretMm_[0][0]->value(), isaretMm_[0][1]->value());
    h.mm2 = QPointF(isaretMm_[1][0]->value(), isaretMm_[1][1]->value());
    // The mapping is built first only as a check, so a pair of marks it rejects shows its message
    // and leaves the current alignment unchanged.
    const auto e = TaramaEslemesi::kur(h, t.resim.size(), gorunum_->sayfa().paperTwips / Length::kTwipsPerMm);
    if (!e) {
        durumYaz(e.sonuc.metin, true);
        return false;
    }
    gorunum_->setHizalama(h);
    ayarlariYaz();
    durumYaz(QStringLiteral("Tarama iki işarete göre hizalandı."));
    return true;
}

void YerlesimSayfaPaneli::koselerleHizala()
{
    if (!gorunum_->tarama().varMi())
        return;
    // A default alignment is the corners one: the scan's corners are taken as the paper's.
    gorunum_->setHizalama(TaramaHizalama());
    ayarlariYaz();
    durumYaz(QStringLiteral("Taramanın köşeleri kağıdın köşeleri sayıldı."));
}

bool YerlesimSayfaPaneli::ornekOgrenciYukle(const QString &numara)
{
    // A blank number goes back to showing the field names.
    if (numara.trimmed().isEmpty()) {
        gorunum_->setOrnek(std::nullopt);
        return true;
    }
    const Sonuclu<Ogrenci_Veri_Dizisi> d = ornekOgrenciOku(programYolu_, editor_.formNo(), numara.trimmed());
    if (!d) {
        durumYaz(d.sonuc.metin, true);
        return false;
    }
    // The box is updated when the call came with a different text than the box holds, such as from
    // code.
    if (ornek_->text() != numara)
        ornek_->setText(numara);
    gorunum_->setOrnek(ornekMetinleri(editor_.tablo(), editor_.sayfa(), d.deger));
    durumYaz(
        QStringLiteral("Alanlar %1 numaralı öğrencinin bilgileriyle gösteriliyor.").arg(numara.trimmed()));
    return true;
}

bool YerlesimSayfaPaneli::provaYaz(const QString &pdfYolu)
{
    const FormTaramasi &t = gorunum_->tarama();
    // The scan goes into the proof only when one is loaded; the title carries the form type's
    // description.
    const Sonuc s = yerlesimProvasiYaz(pdfYolu, gorunum_->sayfa(), t.varMi() ? &t : nullptr,
        QStringLiteral("Yerleşim provası: %1").arg(editor_.formTuruAciklama()));
    if (!s) {
        durumYaz(s.metin, true);
        return false;
    }
    durumYaz(QStringLiteral("Yerleşim provası yazıldı: %1").arg(pdfYolu));
    return true;
}

} // namespace belgebas::gui
