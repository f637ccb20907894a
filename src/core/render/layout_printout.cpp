/*
 * Lays out a grid of text cells as printed pages and paints them onto a paged device, measuring
 * everything in twips. yerlesimIzgarasi builds the grid from the layout table. basilacakSayfalar
 * picks the rows and columns to print (secimYap), splits them into column and row bands that fit
 * the printable area (bantlar, sayfala), and narrows the pages by PrintType. izgarayiYazdir scales
 * the painter from twips to device dots and passes each page to sayfaCiz. izgarayiPdfYaz runs the
 * same printout through a PDF writer over a QSaveFile, which it commits only when every page was
 * printed.
 */
#include "render/layout_printout.h"

#include "render/length.h"
#include "render/output_path.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <memory>

namespace belgebas {

namespace {

constexpr double kBaslikAlani = 520; // the title line and the gap under it
// Height reserved for the footer at the bottom of the page; sayfaCiz draws the text in the lower
// part of it, 80 below its top.
constexpr double kAltYaziAlani = 320;
// Inner padding left and right of header and cell text, so text does not touch the grid lines.
constexpr double kHucreIcBosluk = 45;
constexpr double kPdfKenari = 360; // a quarter inch, as a printer's unprintable edge
constexpr double kIzgaraYaziPuntosu = 8;
constexpr double kBaslikPuntosu = 10;

const QColor kGolge(0xd8, 0xd8, 0xd8);
const QColor kRenkliGolge(0xd4, 0xd0, 0xc8); // button face
const QColor kCizgi(0x80, 0x80, 0x80);

// Reads the text as a decimal integer whose low byte is red, the next byte green and the next
// blue, so 255 gives pure red and 65280 pure green. Text that does not parse prints white.
QColor windowsRengi(const QString &metin)
{
    bool tamam = false;
    const qint64 deger = metin.trimmed().toLongLong(&tamam);
    if (!tamam)
        return QColor(Qt::white);
    const auto d = static_cast<quint32>(deger);
    return QColor(int(d & 0xFF), int((d >> 8) & 0xFF), int((d >> 16) & 0xFF));
}

// In grey mode each colour becomes its qGray luminance on all three channels, so different colour
// cells still print as different shades.
QColor basilanRenk(const QColor &renk, bool renkli)
{
    if (renkli)
        return renk;
    const int gri = qGray(renk.rgb());
    return QColor(gri, gri, gri);
}

struct Secim {
    QList<int> satirlar;
    QList<int> kolonlar;
};

// Rows and columns are 1-based. A row shorter than kolon reads as empty through value(), but the
// row itself must exist in hucreler.
bool bosDegil(const Izgara &g, int satir, int kolon)
{
    return !g.hucreler.at(satir - 1).value(kolon - 1).isEmpty();
}

// The rows and columns of a range that can print: hidden columns never, and with
// PrintUseDataMax only those holding data.
Secim secimYap(const Izgara &g, const TabloYazdirmaSecenekleri &s, int s1, int s2, int k1, int k2)
{
    Secim secim;
    for (int k = k1; k <= k2; ++k)
        if (g.kolonGenislikleri.value(k - 1) > 0)
            secim.kolonlar << k;
    for (int r = s1; r <= s2; ++r)
        secim.satirlar << r;
    if (!s.PrintUseDataMax)
        return secim;
    // Columns are filtered first, each tested against every row in the range. Rows are then tested
    // only against the kept columns, so a row whose only data lies in a hidden column is dropped
    // as well.
    QList<int> kolonlar;
    for (int k : std::as_const(secim.kolonlar))
        if (std::any_of(
                secim.satirlar.begin(), secim.satirlar.end(), [&](int r) { return bosDegil(g, r, k); }))
            kolonlar << k;
    QList<int> satirlar;
    for (int r : std::as_const(secim.satirlar))
        if (std::any_of(kolonlar.begin(), kolonlar.end(), [&](int k) { return bosDegil(g, r, k); }))
            satirlar << r;
    secim.kolonlar = kolonlar;
    secim.satirlar = satirlar;
    return secim;
}

Secim tumu(const Izgara &g, const TabloYazdirmaSecenekleri &s)
{
    return secimYap(g, s, 1, g.satirSayisi(), 1, g.kolonSayisi());
}

Secim hucreAraligi(const Izgara &g, const TabloYazdirmaSecenekleri &s)
{
    // Clamps a 1-based pair to 1..enCok: a start below 1 becomes 1, an end below 1 means up to the
    // last, and reversed ends are swapped. With Row=5, Row2=0 and 49 rows this gives 5..49.
    const auto aralik = [](int bas, int son, int enCok) {
        int a = bas < 1 ? 1 : std::min(bas, enCok);
        int b = son < 1 ? enCok : std::min(son, enCok);
        if (a > b)
            std::swap(a, b);
        return std::pair { a, b };
    };
    const auto [s1, s2] = aralik(s.Row, s.Row2, g.satirSayisi());
    const auto [k1, k2] = aralik(s.Col, s.Col2, g.kolonSayisi());
    return secimYap(g, s, s1, s2, k1, k2);
}

// Splits items into bands that fit the length; a forced break before kesme.
QList<QList<int>> bantlar(
    const QList<int> &ogeler, const std::function<double(int)> &uzunluk, double alan, int kesme)
{
    QList<QList<int>> sonuc;
    QList<int> bant;
    double toplam = 0;
    for (int oge : ogeler) {
        const double u = uzunluk(oge);
        // An item starts a new band when it would overflow or is the break item, but never leaves
        // an empty band behind. So an item wider than alan gets a band of its own, and kesme on
        // the first item adds no break. With alan 4000 and widths 700, 2900, 1200: 700+2900=3600
        // fits, 4800 does not, giving [700,2900] and [1200].
        if (!bant.isEmpty() && (toplam + u > alan || oge == kesme)) {
            sonuc << bant;
            bant.clear();
            toplam = 0;
        }
        bant << oge;
        toplam += u;
    }
    if (!bant.isEmpty())
        sonuc << bant;
    return sonuc;
}

struct Olcu {
    double baslik = 0; // title area
    double altYazi = 0;
    double kolonBasligi = 0;
    double satirBasligi = 0;
};

Olcu olculer(const TabloYazdirmaSecenekleri &s)
{
    // Each area counts only when its text or header is switched on. The same sizes feed both the
    // paging and the drawing, so the two agree on the space left for cells.
    Olcu o;
    o.baslik = s.PrintHeader.trimmed().isEmpty() ? 0 : kBaslikAlani;
    o.altYazi = s.PrintFooter.trimmed().isEmpty() ? 0 : kAltYaziAlani;
    o.kolonBasligi = s.PrintColHeaders ? kIzgaraBaslikYuksekligi : 0;
    o.satirBasligi = s.PrintRowHeaders ? kIzgaraSatirBasligiGenisligi : 0;
    return o;
}

std::vector<IzgaraSayfasi> sayfala(
    const Izgara &g, const TabloYazdirmaSecenekleri &s, const QSizeF &alan, const Secim &secim)
{
    std::vector<IzgaraSayfasi> sayfalar;
    // An empty selection yields no pages, which izgarayiYazdir reports as nothing to print.
    if (secim.satirlar.isEmpty() || secim.kolonlar.isEmpty())
        return sayfalar;
    const Olcu o = olculer(s);
    // Cells get what remains after the margins and header areas. Column widths are summed against
    // genislik, and each row counts kIzgaraSatirYuksekligi against yukseklik.
    const double genislik = alan.width() - s.PrintMarginLeft - s.PrintMarginRight - o.satirBasligi;
    const double yukseklik
        = alan.height() - s.PrintMarginTop - s.PrintMarginBottom - o.baslik - o.altYazi - o.kolonBasligi;
    const auto kolonlar = bantlar(
        secim.kolonlar, [&](int k) { return g.kolonGenislikleri.value(k - 1); }, genislik, s.ColPageBreak);
    const auto satirlar = bantlar(
        secim.satirlar, [](int) { return kIzgaraSatirYuksekligi; }, yukseklik, s.RowPageBreak);
    // Column bands are the outer loop and row bands the inner one. With 2 column bands and 3 row
    // bands, pages 1–3 cover the first columns down all rows and pages 4–6 the remaining columns.
    int no = 0;
    for (const QList<int> &k : kolonlar)
        for (const QList<int> &r : satirlar)
            sayfalar.push_back({ ++no, r, k });
    return sayfalar;
}

// The size punto*1440/dpiY cancels the painter's dpiY/1440 scale. At 600 dpi an 8-point font is
// set as 19.2, so it still prints at 8 points.
QFont izgaraFontu(double punto, double dpiY, bool kalin = false)
{
    QFont f(QStringLiteral("Arial"));
    // The painter is scaled to twips; the size is given in those terms.
    f.setPointSizeF(punto * Length::kTwipsPerInch / dpiY);
    f.setBold(kalin);
    return f;
}

void onayCiz(QPainter &p, const QRectF &hucre, bool isaretli)
{
    // The box is at most 150 twips a side and 40 less than the cell's shorter side; in a 255-high
    // row that leaves 150. A cell too small for a positive side draws nothing.
    const double kenar = std::min(150.0, std::min(hucre.width(), hucre.height()) - 40);
    if (kenar <= 0)
        return;
    const QRectF kutu(hucre.center().x() - kenar / 2, hucre.center().y() - kenar / 2, kenar, kenar);
    p.setPen(QPen(Qt::black, 10));
    p.setBrush(Qt::white);
    p.drawRect(kutu);
    // Only the exact text "1" ticks the box; any other text leaves it empty.
    if (isaretli) {
        QPainterPath tik;
        tik.moveTo(kutu.left() + kenar * 0.2, kutu.top() + kenar * 0.55);
        tik.lineTo(kutu.left() + kenar * 0.42, kutu.top() + kenar * 0.78);
        tik.lineTo(kutu.left() + kenar * 0.82, kutu.top() + kenar * 0.22);
        p.setPen(QPen(Qt::black, 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tik);
    }
}

void sayfaCiz(QPainter &p, const Izgara &g, const TabloYazdirmaSecenekleri &s, const IzgaraSayfasi &sayfa,
    const QSizeF &alan, double dpiY)
{
    const Olcu o = olculer(s);
    const double sol = s.PrintMarginLeft;
    const double sag = alan.width() - s.PrintMarginRight;
    double y = s.PrintMarginTop;

    // The title is centred in the top part of the title area, kBaslikAlani less 120, which leaves
    // 120 above the cells. y then moves down by the full title area.
    if (o.baslik > 0) {
        p.setFont(izgaraFontu(kBaslikPuntosu, dpiY, true));
        p.setPen(Qt::black);
        p.drawText(QRectF(sol, y, sag - sol, kBaslikAlani - 120), Qt::AlignHCenter | Qt::AlignVCenter,
            s.PrintHeader);
        y += o.baslik;
    }
    // The footer is placed upward from the bottom margin and does not move y; sayfala has already
    // kept its height out of the cell area.
    if (o.altYazi > 0) {
        p.setFont(izgaraFontu(kIzgaraYaziPuntosu, dpiY));
        p.setPen(Qt::black);
        const double alt = alan.height() - s.PrintMarginBottom;
        p.drawText(QRectF(sol, alt - kAltYaziAlani + 80, sag - sol, kAltYaziAlani - 80),
            Qt::AlignHCenter | Qt::AlignVCenter, s.PrintFooter);
    }

    // Without shadows the header background is still filled, but in white.
    const QColor golge = s.PrintShadows ? (s.PrintColor ? kRenkliGolge : kGolge) : QColor(Qt::white);
    // x holds each printed column's left edge, starting right of the row header; gx ends at the
    // right edge of the last column.
    QList<double> x;
    double gx = sol + o.satirBasligi;
    for (int k : sayfa.kolonlar) {
        x << gx;
        gx += g.kolonGenislikleri.value(k - 1);
    }
    const double ustKenar = y;
    const double ilkSatir = y + o.kolonBasligi;
    const double altKenar = ilkSatir + sayfa.satirlar.size() * kIzgaraSatirYuksekligi;
    const double sagKenar = gx;

    const QFont yazi = izgaraFontu(kIzgaraYaziPuntosu, dpiY);
    const QFont kalin = izgaraFontu(kIzgaraYaziPuntosu, dpiY, true);
    // Shaded headers first, the lines over them.
    p.setPen(Qt::NoPen);
    p.setBrush(golge);
    if (o.kolonBasligi > 0)
        p.drawRect(QRectF(sol, ustKenar, sagKenar - sol, o.kolonBasligi));
    if (o.satirBasligi > 0)
        p.drawRect(QRectF(sol, ustKenar, o.satirBasligi, altKenar - ustKenar));

    p.setFont(kalin);
    p.setPen(Qt::black);
    if (o.kolonBasligi > 0) {
        for (int i = 0; i < sayfa.kolonlar.size(); ++i) {
            const int k = sayfa.kolonlar.at(i);
            const QRectF r(x.at(i), ustKenar, g.kolonGenislikleri.value(k - 1), o.kolonBasligi);
            p.drawText(r.adjusted(kHucreIcBosluk, 0, -kHucreIcBosluk, 0), Qt::AlignCenter | Qt::TextWordWrap,
                g.kolonBasliklari.value(k - 1).trimmed());
        }
    }
    if (o.satirBasligi > 0) {
        for (int i = 0; i < sayfa.satirlar.size(); ++i) {
            const QRectF r(
                sol, ilkSatir + i * kIzgaraSatirYuksekligi, o.satirBasligi, kIzgaraSatirYuksekligi);
            // Row headers show the grid's own row numbers, so a selection that skips rows shows
            // the gaps in its numbering.
            p.drawText(r, Qt::AlignCenter, QString::number(sayfa.satirlar.at(i)));
        }
    }

    p.setFont(yazi);
    for (int j = 0; j < sayfa.satirlar.size(); ++j) {
        const int r = sayfa.satirlar.at(j);
        const QStringList &satir = g.hucreler.at(r - 1);
        const double ry = ilkSatir + j * kIzgaraSatirYuksekligi;
        for (int i = 0; i < sayfa.kolonlar.size(); ++i) {
            const int k = sayfa.kolonlar.at(i);
            const QRectF hucre(x.at(i), ry, g.kolonGenislikleri.value(k - 1), kIzgaraSatirYuksekligi);
            const QString metin = satir.value(k - 1);
            switch (g.kolonTurleri.value(k - 1)) {
            case Izgara::Tur::Onay:
                onayCiz(p, hucre, metin == u"1");
                break;
            case Izgara::Tur::Renk:
                if (!metin.isEmpty()) {
                    p.setPen(QPen(Qt::black, 10));
                    p.setBrush(basilanRenk(windowsRengi(metin), s.PrintColor));
                    // The colour sample is inset 60 twips from each side and 50 from top and
                    // bottom.
                    p.drawRect(hucre.adjusted(60, 50, -60, -50));
                }
                break;
            case Izgara::Tur::Sayi:
            case Izgara::Tur::Metin: {
                p.setPen(Qt::black);
                const Qt::Alignment hiza = g.kolonTurleri.value(k - 1) == Izgara::Tur::Sayi
                    ? Qt::AlignRight | Qt::AlignVCenter
                    : Qt::AlignLeft | Qt::AlignVCenter;
                const QRectF ic = hucre.adjusted(kHucreIcBosluk, 0, -kHucreIcBosluk, 0);
                // The clip is saved and restored so long text is cut at its own cell without the
                // clip carrying over to later cells or the grid lines.
                p.save();
                p.setClipRect(hucre);
                p.drawText(ic, int(hiza) | Qt::TextSingleLine, metin);
                p.restore();
                break;
            }
            }
        }
    }

    // Lines are drawn after every fill and text so nothing covers them.
    p.setBrush(Qt::NoBrush);
    if (s.PrintGrid) {
        p.setPen(QPen(kCizgi, 8));
        // j runs one past the last row so the bottom edge is drawn; j = 0 is the line under the
        // column headers.
        for (int j = 0; j <= sayfa.satirlar.size(); ++j) {
            const double ly = ilkSatir + j * kIzgaraSatirYuksekligi;
            p.drawLine(QPointF(sol, ly), QPointF(sagKenar, ly));
        }
        for (double lx : std::as_const(x))
            p.drawLine(QPointF(lx, ustKenar), QPointF(lx, altKenar));
        // The top and left edges need lines of their own only when headers occupy them. Without
        // headers those edges coincide with the first row line and the first column line.
        if (o.kolonBasligi > 0)
            p.drawLine(QPointF(sol, ustKenar), QPointF(sagKenar, ustKenar));
        if (o.satirBasligi > 0)
            p.drawLine(QPointF(sol, ustKenar), QPointF(sol, altKenar));
        p.drawLine(QPointF(sagKenar, ustKenar), QPointF(sagKenar, altKenar));
    }
    if (s.PrintBorder) {
        p.setPen(QPen(Qt::black, 20));
        p.drawRect(QRectF(sol, ustKenar, sagKenar - sol, altKenar - ustKenar));
    }
}

// paintRect in points is the printable area inside the page margins; multiplying by 20 gives
// twips, the unit all paging uses.
QSizeF alanTwips(const QPagedPaintDevice &aygit)
{
    const QRectF nokta = aygit.pageLayout().paintRect(QPageLayout::Point);
    return nokta.size() * Length::kTwipsPerPoint;
}

} // namespace

QString yerlesimBaskiBasligi()
{
    return QStringLiteral(" TARVİ Diploma Basımı Parametreleri (Lise ve Dengi Okullar için)");
}

// Thirteen widths, one per column. The final 0 keeps column 13 out of every selection, since
// secimYap drops columns of width 0 or less.
QList<double> varsayilanKolonGenislikleri()
{
    return { 700, 2900, 1200, 1200, 1200, 1200, 1700, 800, 800, 850, 700, 2200, 0 };
}

Izgara yerlesimIzgarasi(const LayoutTable &tablo, const QList<double> &kolonGenislikleri)
{
    Izgara g;
    const QList<double> varsayilan = varsayilanKolonGenislikleri();
    for (int k = 1; k <= kLayoutColumns; ++k) {
        g.kolonBasliklari << LayoutTable::columnTitle(k);
        // Missing entries come back as -1, so only a missing or negative width takes the default;
        // an explicit 0 hides that column.
        const double w = kolonGenislikleri.value(k - 1, -1);
        // The slot column stays hidden whatever the window gives.
        g.kolonGenislikleri << (k == KolSiraNo ? 0.0 : (w < 0 ? varsayilan.at(k - 1) : w));
        Izgara::Tur tur = Izgara::Tur::Metin;
        if (k == KolVarYok || k == KolKoyu || k == KolItalik)
            tur = Izgara::Tur::Onay;
        else if (k == KolRenk)
            tur = Izgara::Tur::Renk;
        else if ((k >= KolSoldan && k <= KolYukseklik) || k == KolFontBoyu)
            tur = Izgara::Tur::Sayi;
        g.kolonTurleri << tur;
    }
    for (int r = 1; r <= kLayoutRows; ++r) {
        QStringList satir;
        for (int k = 1; k <= kLayoutColumns; ++k)
            satir << tablo.cell(r, k);
        g.hucreler << satir;
    }
    return g;
}

std::vector<IzgaraSayfasi> izgaraSayfalari(
    const Izgara &izgara, const TabloYazdirmaSecenekleri &secenek, const QSizeF &alan)
{
    return sayfala(izgara, secenek, alan, tumu(izgara, secenek));
}

std::vector<IzgaraSayfasi> basilacakSayfalar(
    const Izgara &izgara, const TabloYazdirmaSecenekleri &secenek, const QSizeF &alan)
{
    switch (secenek.PrintType) {
    case 1:
        return sayfala(izgara, secenek, alan, hucreAraligi(izgara, secenek));
    case 2: {
        // The current cell's page is searched among all pages, so a current cell outside the grid
        // also falls through to the first page.
        std::vector<IzgaraSayfasi> hepsi = izgaraSayfalari(izgara, secenek, alan);
        for (const IzgaraSayfasi &s : hepsi)
            if (s.satirlar.contains(izgara.gecerliSatir) && s.kolonlar.contains(izgara.gecerliKolon))
                return { s };
        // The current cell is not printed (a hidden column): the first page.
        if (!hepsi.empty())
            return { hepsi.front() };
        return hepsi;
    }
    case 3: {
        std::vector<IzgaraSayfasi> hepsi = izgaraSayfalari(izgara, secenek, alan);
        const int toplam = static_cast<int>(hepsi.size());
        // Page numbers are 1-based and clamped to the pages that exist. An end below 1 means the
        // last page, and a start past the end gives no pages. With 5 pages, start 0 and end 9
        // select pages 1 to 5.
        const int bas = std::max(1, secenek.PrintPageStart);
        const int son = secenek.PrintPageEnd < 1 ? toplam : std::min(secenek.PrintPageEnd, toplam);
        std::vector<IzgaraSayfasi> secilen;
        for (int i = bas; i <= son; ++i)
            secilen.push_back(hepsi.at(static_cast<size_t>(i - 1)));
        return secilen;
    }
    default:
        return izgaraSayfalari(izgara, secenek, alan);
    }
}

IzgaraBaskisi izgarayiYazdir(QPagedPaintDevice &aygit, const Izgara &izgara,
    const TabloYazdirmaSecenekleri &secenek, const IzgaraDevam &devam)
{
    IzgaraBaskisi sonuc;
    // The orientation is set before alanTwips reads the layout, because the printable area depends
    // on it; 0 leaves the device's own orientation.
    if (secenek.PrintOrientation == 1)
        aygit.setPageOrientation(QPageLayout::Portrait);
    else if (secenek.PrintOrientation == 2)
        aygit.setPageOrientation(QPageLayout::Landscape);

    const QSizeF alan = alanTwips(aygit);
    const std::vector<IzgaraSayfasi> sayfalar = basilacakSayfalar(izgara, secenek, alan);
    if (sayfalar.empty()) {
        sonuc.hata = QStringLiteral("Yazdırılacak sayfa yok.");
        return sonuc;
    }
    const int toplam = static_cast<int>(sayfalar.size());
    // The callback is asked about page 1 before the painter begins, so stopping there starts no
    // painting on the device.
    if (devam && !devam(1, toplam)) {
        sonuc.durduruldu = true;
        sonuc.hata = QStringLiteral("Yazdırma durduruldu.");
        return sonuc;
    }

    QPainter p;
    if (!p.begin(&aygit)) {
        sonuc.hata = QStringLiteral("Yazdırma başlatılamadı.");
        return sonuc;
    }
    const double dpiX = aygit.logicalDpiX();
    const double dpiY = aygit.logicalDpiY();
    p.setRenderHint(QPainter::Antialiasing);
    // From here on all drawing is in twips: one twip becomes dpi/1440 device dots on each axis.
    p.scale(dpiX / Length::kTwipsPerInch, dpiY / Length::kTwipsPerInch);
    for (int i = 0; i < toplam; ++i) {
        // newPage is called only between pages, because the first page is already open when
        // painting begins.
        if (i > 0) {
            if (devam && !devam(i + 1, toplam)) {
                sonuc.durduruldu = true;
                // Stopping keeps the pages already drawn. The painter is still ended below, and
                // the result carries the page count and the stop message.
                break;
            }
            if (!aygit.newPage()) {
                sonuc.hata = QStringLiteral("Yeni sayfa açılamadı.");
                p.end();
                return sonuc;
            }
        }
        sayfaCiz(p, izgara, secenek, sayfalar.at(static_cast<size_t>(i)), alan, dpiY);
        ++sonuc.sayfa;
    }
    if (!p.end()) {
        sonuc.hata = QStringLiteral("Yazdırma tamamlanamadı.");
        return sonuc;
    }
    // tamam is set only after a clean end without a stop; izgarayiPdfYaz uses it to decide whether
    // to commit.
    sonuc.tamam = !sonuc.durduruldu;
    if (sonuc.durduruldu)
        sonuc.hata = QStringLiteral("Yazdırma durduruldu.");
    return sonuc;
}

IzgaraBaskisi izgarayiPdfYaz(
    const QString &yol, const Izgara &izgara, const TabloYazdirmaSecenekleri &secenek)
{
    IzgaraBaskisi sonuc;
    if (!ciktiYoluUygun(yol, &sonuc.hata))
        return sonuc;
    QSaveFile dosya(yol);
    // Without the direct-write fallback the target file is never written in place; if no temporary
    // file can be made, open fails instead.
    dosya.setDirectWriteFallback(false);
    if (!dosya.open(QIODevice::WriteOnly)) {
        sonuc.hata = QStringLiteral("PDF dosyası oluşturulamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(yol), dosya.errorString());
        return sonuc;
    }
    {
        QPdfWriter yazici(&dosya);
        // A blank job name falls back to the trimmed header as the PDF title.
        const QString ad
            = secenek.PrintJobName.trimmed().isEmpty() ? secenek.PrintHeader.trimmed() : secenek.PrintJobName;
        yazici.setTitle(ad);
        yazici.setCreator(QStringLiteral("Belge Basımı"));
        // 360 twips is 18 points, the margin on every side of the A4 page; izgarayiYazdir may
        // still turn the page to landscape.
        const double kenar = kPdfKenari / Length::kTwipsPerPoint;
        yazici.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(kenar, kenar, kenar, kenar), QPageLayout::Point));
        sonuc = izgarayiYazdir(yazici, izgara, secenek);
    }
    // A stopped or failed printout discards the temporary file, so nothing is left at yol.
    if (!sonuc.tamam) {
        dosya.cancelWriting();
        return sonuc;
    }
    if (!dosya.commit()) {
        sonuc.tamam = false;
        sonuc.hata = QStringLiteral("PDF dosyası yazılamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(yol), dosya.errorString());
    }
    return sonuc;
}

} // namespace belgebas
