/*
 * Shows the preview's pages stacked top to bottom in a scroll area and paints each one only when
 * it comes into view, at the current zoom. The layout m_dizilim holds the page count, the scaled
 * page size and the gap. The scroll ranges, the page at the top and each page's rectangle all come
 * from it. The painted parts of pages are cached per page in m_resimler: zoom, correction and scan
 * changes empty the cache, and each paint drops the pages no longer in view. Scrolls the code
 * makes itself set m_kendiKaydirmasi so that scrollContentsBy does not recompute the current page;
 * those callers set m_gecerli and emit the signal themselves.
 */
#include "gui/render/page_view.h"

#include "render/certificate_painter.h"
#include "render/length.h"
#include "render/printer_calibration.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace belgebas::gui {
namespace {

// Gap between pages. It is given both to the layout and to the zoom's fit calculations, so the two
// agree.
constexpr double kBosluk = 12;
// The pictures' own resolution; the painter is scaled on top of it to the zoom in force, so
// the zoom is not rounded to a whole dpi.
constexpr int kResimDpi = 96;

// The device used both for the pictures and for measuring highlights. 96 / 0.0254 rounds to 3780
// dots per meter, which Qt reports back as a logical dpi of 96, so text measured on it falls where
// text painted on it does.
QImage aygitResmi(const QSize &boyut)
{
    QImage resim(boyut, QImage::Format_RGB32);
    resim.setDotsPerMeterX(qRound(kResimDpi / 0.0254));
    resim.setDotsPerMeterY(qRound(kResimDpi / 0.0254));
    return resim;
}

} // namespace

SayfaGorunumu::SayfaGorunumu(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("Sayfalar"));
    setAccessibleName(QStringLiteral("Sayfalar"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Always there, so that fitting the width does not make it come and go.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
    m_dizilim.bosluk = kBosluk;
}

// Everything tied to the old list is reset: the pictures, the highlight and the red mark.
void SayfaGorunumu::setSayfalar(std::shared_ptr<OnizlemeSayfalari> sayfalar)
{
    m_sayfalar = std::move(sayfalar);
    m_resimler.clear();
    m_vurgu = OnizlemeKonumu();
    m_isaretliSayfa = m_isaretliKutu = -1;
    // The paper is cleared so that sayfalarDegisti() reads the new list's size. The count set to 0
    // makes it treat the new list as a first arrival and lay it out in full.
    m_kagit = QSizeF();
    m_dizilim.sayi = 0;
    yerlesimiGuncelle();
    // The current page goes back to 0 without gecerliSayfaDegisti().
    m_gecerli = 0;
    verticalScrollBar()->setValue(0);
    sayfalarDegisti();
    viewport()->update();
}

// Cheap to call often: nothing happens while the count stays the same.
void SayfaGorunumu::sayfalarDegisti()
{
    const int sayi = m_sayfalar ? m_sayfalar->sayi() : 0;
    if (sayi == m_dizilim.sayi)
        return;
    const int onceki = m_dizilim.sayi;
    // The paper size is taken from the list while it is still unknown, since the scale cannot be
    // computed without it.
    if (m_kagit.isEmpty() && m_sayfalar)
        m_kagit = m_sayfalar->kagitTwips();
    // Coming from zero pages, the scale may only now be computable, so the layout is done in full.
    // Later arrivals only lengthen the stack and need new scroll ranges.
    if (onceki == 0) {
        m_dizilim.sayi = sayi;
        yerlesimiGuncelle();
        viewport()->update();
        return;
    }
    m_dizilim.sayi = sayi;
    kaydirmaAraliklari();
    // Repainted only when a new page comes into view.
    const double ust = verticalScrollBar()->value();
    // New pages have indices from onceki on. Example: with 3 pages before, a 4th page (index 3)
    // repaints when pages 2..3 are in view, but not when only 0..1 are.
    if (m_dizilim.gorunenler(ust, ust + viewport()->height()).second >= onceki)
        viewport()->update();
}

// Pixels per twip, from the zoom, the paper, the viewport and the screen's vertical dpi, with the
// same gap as the layout.
double SayfaGorunumu::olcek() const
{
    return m_yakinlastirma.olcek(m_kagit, viewport()->size(), logicalDpiY(), kBosluk);
}

double SayfaGorunumu::etkinYuzde() const
{
    return m_yakinlastirma.etkinYuzde(m_kagit, viewport()->size(), logicalDpiY(), kBosluk);
}

void SayfaGorunumu::setYakinlastirma(const Yakinlastirma &y)
{
    m_yakinlastirma = y;
    yerlesimiGuncelle();
    emit yakinlastirmaDegisti();
}

void SayfaGorunumu::yerlesimiGuncelle()
{
    // The place in the pages stays where it was.
    const double eskiAdim = m_dizilim.adim();
    // Keeps the place: the vertical value divided by the per-page step gives a fractional page
    // index. The horizontal value becomes a fraction of its maximum (0.5, the middle, when there
    // was no horizontal scrolling). Example: a value of 1500 with a step of 1000 is page 1.5;
    // after the step becomes 600, the value is set to 900.
    const double konum = eskiAdim > 0 ? verticalScrollBar()->value() / eskiAdim : 0;
    const double yatayOran = horizontalScrollBar()->maximum() > 0
        ? double(horizontalScrollBar()->value()) / horizontalScrollBar()->maximum()
        : 0.5;
    m_olcek = olcek();
    const QSizeF sayfa(std::round(m_kagit.width() * m_olcek), std::round(m_kagit.height() * m_olcek));
    // Pictures are dropped only when the rounded page size changes; a zoom that rounds to the same
    // size keeps them.
    if (sayfa != m_dizilim.sayfa)
        m_resimler.clear();
    m_dizilim.sayfa = sayfa;
    kaydirmaAraliklari();
    // The values are set after kaydirmaAraliklari(), so the new ranges, not the old ones, limit
    // them. The flag keeps the current page from being recomputed.
    m_kendiKaydirmasi = true;
    verticalScrollBar()->setValue(int(std::lround(konum * m_dizilim.adim())));
    horizontalScrollBar()->setValue(int(std::lround(yatayOran * horizontalScrollBar()->maximum())));
    m_kendiKaydirmasi = false;
    viewport()->update();
}

// Each range's maximum is the content's size minus the viewport's, never below 0; a page step is
// one viewport.
void SayfaGorunumu::kaydirmaAraliklari()
{
    const QSize alan = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(m_dizilim.yukseklik())) - alan.height()));
    verticalScrollBar()->setPageStep(alan.height());
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(m_dizilim.genislik())) - alan.width()));
    horizontalScrollBar()->setPageStep(alan.width());
}

void SayfaGorunumu::sayfayaGit(int i)
{
    if (m_dizilim.sayi <= 0)
        return;
    // Out-of-range indices are clamped, so PageDown on the last page stays there.
    i = std::clamp(i, 0, m_dizilim.sayi - 1);
    // The range maximum may stop short of page i's top, and the clamped value could then start on
    // another page. The flag keeps scrollContentsBy from picking that page instead of i.
    m_kendiKaydirmasi = true;
    verticalScrollBar()->setValue(int(std::lround(i * m_dizilim.adim())));
    m_kendiKaydirmasi = false;
    if (i != m_gecerli) {
        m_gecerli = i;
        emit gecerliSayfaDegisti(i);
    }
    viewport()->update();
}

void SayfaGorunumu::gecerliyiGuncelle()
{
    // The current page is the one at the top edge of the view; nothing is emitted while there are
    // no pages.
    const int i = m_dizilim.sayfaAt(verticalScrollBar()->value());
    if (m_dizilim.sayi > 0 && i != m_gecerli) {
        m_gecerli = i;
        emit gecerliSayfaDegisti(i);
    }
}

void SayfaGorunumu::scrollContentsBy(int, int)
{
    // Repaints everything rather than shifting pixels, since paintEvent places pages from the
    // scroll values. Only the user's own scrolls change the current page here.
    viewport()->update();
    if (!m_kendiKaydirmasi)
        gecerliyiGuncelle();
}

void SayfaGorunumu::resizeEvent(QResizeEvent *olay)
{
    QAbstractScrollArea::resizeEvent(olay);
    yerlesimiGuncelle();
    // A fit zoom's percentage follows the viewport's size, so listeners are told; a fixed
    // percentage is unchanged.
    if (m_yakinlastirma.kip() != Yakinlastirma::Kip::Yuzde)
        emit yakinlastirmaDegisti();
}

void SayfaGorunumu::wheelEvent(QWheelEvent *olay)
{
    // Ctrl with the wheel steps the zoom from the effective percentage, so a fit zoom moves on
    // from what it shows. The event is accepted even when the zoom stays the same, so it never
    // scrolls as well.
    if (olay->modifiers() & Qt::ControlModifier) {
        Yakinlastirma y = m_yakinlastirma;
        const bool degisti
            = olay->angleDelta().y() > 0 ? y.yakinlastir(etkinYuzde()) : y.uzaklastir(etkinYuzde());
        if (degisti)
            setYakinlastirma(y);
        olay->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(olay);
}

void SayfaGorunumu::keyPressEvent(QKeyEvent *olay)
{
    // Page keys move whole pages through sayfayaGit(), which does nothing when there are no pages;
    // other keys scroll as usual.
    switch (olay->key()) {
    case Qt::Key_PageDown:
        sayfayaGit(m_gecerli + 1);
        return;
    case Qt::Key_PageUp:
        sayfayaGit(m_gecerli - 1);
        return;
    case Qt::Key_Home:
        sayfayaGit(0);
        return;
    case Qt::Key_End:
        sayfayaGit(m_dizilim.sayi - 1);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(olay);
    }
}

QImage SayfaGorunumu::ciz(int i, const QRect &alan) const
{
    CertificatePage sayfa;
    // A page not yet in the list, or an empty area, gives a null picture, which paintEvent shows
    // as plain white.
    if (!m_sayfalar || !m_sayfalar->sayfa(i, &sayfa) || alan.isEmpty())
        return QImage();
    const qreal oran = devicePixelRatioF();
    QImage resim
        = aygitResmi(QSize(int(std::ceil(alan.width() * oran)), int(std::ceil(alan.height() * oran))));
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::white);
    QPainter boyaci(&resim);
    boyaci.setRenderHint(QPainter::Antialiasing);
    boyaci.setRenderHint(QPainter::TextAntialiasing);
    // Shifting by the area's corner lets the page be painted in its own coordinates, with only the
    // wanted part landing in the picture.
    boyaci.translate(-alan.topLeft());
    // The scan is the paper itself: a printer's correction moves the print, not the form.
    if (!m_tarama.isNull()) {
        boyaci.save();
        boyaci.scale(m_olcek, m_olcek);
        boyaci.setOpacity(m_taramaOpaklik);
        boyaci.drawImage(m_taramaYeri, m_tarama);
        boyaci.restore();
    }
    // The correction's transform is built at the picture's scale (m_olcek times kGercekMmTwips on
    // both axes). It is combined with the shift already set, so it moves only what is painted
    // after it.
    if (m_duzeltme && !m_duzeltme->etkisiz()) {
        const double pikselMm = m_olcek * kGercekMmTwips;
        boyaci.setWorldTransform(duzeltmeDonusumu(*m_duzeltme, pikselMm, pikselMm), true);
    }
    // The page is painted at the picture's 96 dpi; this factor brings it to the zoom. Example: 0.1
    // pixels per twip times 1440 twips per inch is 144 pixels per inch, and 144 / 96 gives a
    // factor of 1.5.
    const double ek = m_olcek * Length::kTwipsPerInch / resim.logicalDpiY();
    boyaci.scale(ek, ek);
    paintCertificatePage(boyaci, sayfa);
    return resim;
}

void SayfaGorunumu::setDuzeltme(const std::optional<YaziciDuzeltmesi> &d)
{
    // An equal correction keeps the pictures; any other change repaints every page.
    if (d == m_duzeltme)
        return;
    m_duzeltme = d;
    m_resimler.clear();
    viewport()->update();
}

void SayfaGorunumu::setTarama(const QImage &resim, const QRectF &twips, double opaklik)
{
    m_tarama = resim;
    m_taramaYeri = twips;
    m_taramaOpaklik = opaklik;
    // Every call drops the pictures, since the scan is painted into them.
    m_resimler.clear();
    viewport()->update();
}

QList<QRectF> SayfaGorunumu::vurguAlanlari(int i) const
{
    QList<QRectF> alanlar;
    CertificatePage sayfa;
    // Empty unless the highlight is valid, is on page i, and its box exists on that page.
    if (!m_vurgu.gecerli() || m_vurgu.sayfa != i || !m_sayfalar || !m_sayfalar->sayfa(i, &sayfa)
        || m_vurgu.kutu >= int(sayfa.boxes.size()))
        return alanlar;
    // Measured on a device like the pictures', so the rectangles fall where the text was drawn.
    QImage aygit = aygitResmi(QSize(1, 1));
    for (const QRectF &r :
        metinAlanlari(sayfa.boxes[size_t(m_vurgu.kutu)], m_vurgu.bas, m_vurgu.uzunluk, &aygit))
        alanlar << QRectF(r.topLeft() * m_olcek, r.size() * m_olcek);
    return alanlar;
}

void SayfaGorunumu::vurgula(const OnizlemeKonumu &konum)
{
    m_vurgu = konum;
    // The target is the first highlight rectangle, or the whole page when none is found. It is
    // scrolled to only when it is not wholly in view, and then placed a third of the view from the
    // top or left.
    if (konum.gecerli() && konum.sayfa < m_dizilim.sayi) {
        const QList<QRectF> alanlar = vurguAlanlari(konum.sayfa);
        const QRectF sayfa = m_dizilim.alan(konum.sayfa);
        const QRectF hedef = alanlar.isEmpty() ? sayfa : alanlar.first().translated(sayfa.topLeft());
        const int ust = verticalScrollBar()->value();
        const int boy = viewport()->height();
        m_kendiKaydirmasi = true;
        if (hedef.top() < ust || hedef.bottom() > ust + boy)
            verticalScrollBar()->setValue(int(hedef.top() - boy / 3));
        const int sol = horizontalScrollBar()->value();
        const int en = viewport()->width();
        // x0 is the margin that centres the stack when it is narrower than the view, and 0
        // otherwise.
        const double x0 = std::max(0.0, (en - m_dizilim.genislik()) / 2);
        if (hedef.left() + x0 < sol || hedef.right() + x0 > sol + en)
            horizontalScrollBar()->setValue(int(hedef.left() + x0 - en / 3));
        m_kendiKaydirmasi = false;
        if (konum.sayfa != m_gecerli) {
            m_gecerli = konum.sayfa;
            emit gecerliSayfaDegisti(m_gecerli);
        }
    }
    viewport()->update();
}

QRectF SayfaGorunumu::isaretAlani(int i) const
{
    CertificatePage sayfa;
    // An m_isaretliSayfa of -1 means the box is outlined on every page. A box index past the
    // page's boxes gives an empty rectangle.
    if (m_isaretliKutu < 0 || (m_isaretliSayfa >= 0 && m_isaretliSayfa != i) || !m_sayfalar
        || !m_sayfalar->sayfa(i, &sayfa) || m_isaretliKutu >= int(sayfa.boxes.size()))
        return QRectF();
    const QRectF r = sayfa.boxes[size_t(m_isaretliKutu)].rect;
    return QRectF(r.topLeft() * m_olcek, r.size() * m_olcek);
}

void SayfaGorunumu::kutuIsaretle(int sayfa, int kutu)
{
    m_isaretliSayfa = sayfa;
    m_isaretliKutu = kutu;
    if (kutu >= 0 && m_dizilim.sayi > 0) {
        // With a page of -1, the current page is the target; a page past the list is clamped to
        // the last one. Unlike vurgula(), the box is always centred.
        const int hedefSayfa = sayfa >= 0 ? std::min(sayfa, m_dizilim.sayi - 1) : m_gecerli;
        const QRectF alan = isaretAlani(hedefSayfa).translated(m_dizilim.alan(hedefSayfa).topLeft());
        // When no box is found, the scroll stays where it is, but the current page is still set.
        if (!alan.isNull()) {
            m_kendiKaydirmasi = true;
            const int boy = viewport()->height();
            verticalScrollBar()->setValue(int(alan.center().y() - boy / 2));
            const int en = viewport()->width();
            const double x0 = std::max(0.0, (en - m_dizilim.genislik()) / 2);
            horizontalScrollBar()->setValue(int(alan.center().x() + x0 - en / 2));
            m_kendiKaydirmasi = false;
        }
        if (hedefSayfa != m_gecerli) {
            m_gecerli = hedefSayfa;
            emit gecerliSayfaDegisti(m_gecerli);
        }
    }
    viewport()->update();
}

void SayfaGorunumu::paintEvent(QPaintEvent *)
{
    QPainter boyaci(viewport());
    const QRect gorunum = viewport()->rect();
    boyaci.fillRect(gorunum, QColor(0x80, 0x80, 0x80));
    if (!m_sayfalar || m_dizilim.sayi == 0 || m_dizilim.sayfa.isEmpty())
        return;

    const int ust = verticalScrollBar()->value();
    const double x0
        = std::max(0.0, (gorunum.width() - m_dizilim.genislik()) / 2) - horizontalScrollBar()->value();
    // Only the pages from ilk to son are painted, each with a shadow 3 pixels down and to the
    // right.
    const auto [ilk, son] = m_dizilim.gorunenler(ust, ust + gorunum.height());
    const QRect tumSayfa(QPoint(0, 0), m_dizilim.sayfa.toSize());
    for (int i = ilk; i <= son; ++i) {
        const QRect alan = m_dizilim.alan(i).translated(x0, -ust).toRect();
        boyaci.fillRect(alan.translated(3, 3), QColor(0, 0, 0, 70));
        // gorunen is the visible part of the page, in page coordinates.
        const QRect gorunen = alan.intersected(gorunum).translated(-alan.topLeft());
        if (gorunen.isEmpty())
            continue;
        // operator[] makes an empty entry for a page seen for the first time; the check below then
        // fills it.
        Resim &resim = m_resimler[i];
        if (!m_ilkBoyamaBitti) {
            // The window's first paint is long enough without a page in it: the page comes
            // on the next turn of the event loop.
            boyaci.fillRect(alan, Qt::white);
            QTimer::singleShot(0, viewport(), qOverload<>(&QWidget::update));
            continue;
        }
        // A picture is reused while it covers the visible part. Example: an 800×600 view at a
        // page's top-left caches up to 1600×1200 from that corner, clipped to the page, so
        // scrolling less than 800 across and 600 down paints nothing new.
        if (resim.resim.isNull() || !resim.alan.contains(gorunen)) {
            // What is in view and a view's worth around it, so that scrolling reuses it.
            resim.alan
                = gorunen.adjusted(-gorunum.width(), -gorunum.height(), gorunum.width(), gorunum.height())
                      .intersected(tumSayfa);
            resim.resim = ciz(i, resim.alan);
        }
        if (resim.resim.isNull()) {
            boyaci.fillRect(alan, Qt::white);
            continue;
        }
        boyaci.drawImage(alan.topLeft() + resim.alan.topLeft(), resim.resim);
        // The highlight and the red mark are drawn over the picture in view coordinates, so the
        // cache never holds them.
        if (m_vurgu.sayfa == i) {
            boyaci.save();
            boyaci.setRenderHint(QPainter::Antialiasing);
            boyaci.setPen(QPen(QColor(0xE0, 0x8A, 0x00), 1.5));
            boyaci.setBrush(QColor(0xFF, 0xD4, 0x00, 110));
            for (const QRectF &r : vurguAlanlari(i))
                boyaci.drawRect(r.translated(alan.topLeft()).adjusted(-1, -1, 1, 1));
            boyaci.restore();
        }
        // A finding's box: drawn over the picture, never into a page, so no output carries it.
        if (m_isaretliKutu >= 0 && (m_isaretliSayfa < 0 || m_isaretliSayfa == i)) {
            const QRectF r = isaretAlani(i);
            boyaci.save();
            boyaci.setPen(QPen(QColor(0xE0, 0x00, 0x00), 2));
            boyaci.setBrush(Qt::NoBrush);
            boyaci.drawRect(r.translated(alan.topLeft()).adjusted(-2, -2, 2, 2));
            boyaci.restore();
        }
    }
    // The placeholder paint neither prunes the pictures nor reports a drawn page. The flag is set
    // only after a paint that reached the page loop.
    if (!m_ilkBoyamaBitti) {
        m_ilkBoyamaBitti = true;
        return;
    }
    // Only the pages in view keep their pictures.
    for (auto it = m_resimler.begin(); it != m_resimler.end();)
        it = it.key() < ilk || it.key() > son ? m_resimler.erase(it) : std::next(it);
    // ilk is greater than son when no page is in view, and then nothing is reported.
    if (ilk <= son)
        emit sayfaCizildi();
}

} // namespace belgebas::gui
