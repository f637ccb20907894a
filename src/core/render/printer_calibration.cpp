/*
 * Turns hand-measured crosshair positions into a printer correction (scale, rotation, offset),
 * builds that correction as a QTransform, and lays out the calibration page the crosshairs are
 * printed on. duzeltmeHesapla fits the model Q = R(phi) diag(kx, ky) P + t to the measurements and
 * inverts it into a YaziciDuzeltmesi. duzeltmeDonusumu applies such a correction in the caller's
 * units. ayarSayfasi draws rulers, the crosshairs from ayarArtilari and the outlines of the
 * report's visible fields. It uses ayarArtilari's positions as the expected points, so
 * measurements taken on that page feed straight back into duzeltmeHesapla.
 */
#include "render/printer_calibration.h"

#include "render/certificate_report.h"
#include "render/font_resolution.h"
#include "render/length.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>

#include <optional>

#include <cmath>
#include <numbers>

namespace belgebas {
namespace {

constexpr double kDerece = std::numbers::pi / 180.0;
constexpr double kEnAzAralikMm = 20; // crosshairs closer than this give no usable scale

// Millimetres to twips through the single kGercekMmTwips factor; all page geometry below is
// written in mm and converted here.
double tw(double mm)
{
    return mm * kGercekMmTwips;
}

// Triangle area as half the absolute cross product of two edges; zero when the three points are
// collinear.
double alan(const QPointF &a, const QPointF &b, const QPointF &c)
{
    return std::abs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2.0;
}

// Turkish number format, with no decimals for whole values and one otherwise, so 25 gives "25" and
// 148.5 gives "148,5".
QString mmMetni(double mm)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(mm, 'f', mm == std::round(mm) ? 0 : 1);
}

} // namespace

// Divides the point by birimX/birimY, rotates by donme, scales by sx/sy percent, shifts by dx/dy,
// then multiplies back, so dx/dy are in the divided units. A nonpositive unit yields the identity.
QTransform duzeltmeDonusumu(const YaziciDuzeltmesi &d, double birimX, double birimY)
{
    if (birimX <= 0 || birimY <= 0)
        return QTransform();
    QTransform doner;
    doner.rotate(d.donme);
    return QTransform::fromScale(1.0 / birimX, 1.0 / birimY) * doner
        * QTransform::fromScale(d.sx / 100.0, d.sy / 100.0) * QTransform::fromTranslate(d.dx, d.dy)
        * QTransform::fromScale(birimX, birimY);
}

bool duzeltmeHesapla(const std::vector<ArtiOlcumu> &olcumler, DuzeltmeHesabi *sonuc, QString *hata)
{
    const auto red = [&](const QString &m) {
        if (hata)
            *hata = m;
        return false;
    };
    const size_t n = olcumler.size();
    // Fewer than two crosshairs cannot give a scale on both axes.
    if (n < 2)
        return red(QStringLiteral("En az iki artının ölçüsü gerekli."));
    for (const ArtiOlcumu &o : olcumler) {
        for (const double v : { o.beklenen.x(), o.beklenen.y(), o.olculen.x(), o.olculen.y() })
            if (!std::isfinite(v))
                return red(QStringLiteral("Ölçülerden biri sayı değil."));
        // Measurements are distances from the paper's left and top edges, so zero or negative
        // means a misread value.
        if (o.olculen.x() <= 0 || o.olculen.y() <= 0)
            return red(QStringLiteral(
                "Ölçüler kağıdın sol ve üst kenarından uzaklıklardır; sıfırdan büyük olmalı."));
    }
    // Any two expected points closer than 20 mm mean a duplicated crosshair or one too close to
    // give a usable scale.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (QLineF(olcumler[i].beklenen, olcumler[j].beklenen).length() < kEnAzAralikMm)
                return red(QStringLiteral("Aynı artı iki kez ölçülmüş ya da artılar birbirine çok yakın."));

    // The printer's model: Q = R(phi) diag(kx, ky) P + t.
    double kx = 1, ky = 1, phi = 0;
    QPointF t;
    // With two points there is no rotation: each axis gets its own scale and the offset is
    // averaged over both points.
    if (n == 2) {
        const QPointF dp = olcumler[1].beklenen - olcumler[0].beklenen;
        const QPointF dq = olcumler[1].olculen - olcumler[0].olculen;
        if (std::abs(dp.x()) < kEnAzAralikMm || std::abs(dp.y()) < kEnAzAralikMm)
            return red(
                QStringLiteral("İki artı hem yatayda hem dikeyde birbirinden uzak olmalı (örneğin sol üst ve "
                               "sağ alt)."));
        // Example: expected (25,25) and (185,272), measured (27,24) and (188,270): dp=(160,247),
        // dq=(161,246), so kx=1.00625 and ky≈0.99595.
        kx = dq.x() / dp.x();
        ky = dq.y() / dp.y();
        // Each point gives t = Q - k P on its own; averaging halves the error of either. In the
        // example t.x = ((27-25.156)+(188-186.156))/2 ≈ 1.844.
        t = QPointF((olcumler[0].olculen.x() - kx * olcumler[0].beklenen.x() + olcumler[1].olculen.x()
                        - kx * olcumler[1].beklenen.x())
                / 2,
            (olcumler[0].olculen.y() - ky * olcumler[0].beklenen.y() + olcumler[1].olculen.y()
                - ky * olcumler[1].beklenen.y())
                / 2);
    } else {
        double enBuyukAlan = 0;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j)
                for (size_t k = j + 1; k < n; ++k)
                    enBuyukAlan = std::max(
                        enBuyukAlan, alan(olcumler[i].beklenen, olcumler[j].beklenen, olcumler[k].beklenen));
        // The largest triangle of expected points must cover at least 400 mm², or the points are
        // too close to a line to fix a rotation.
        if (enBuyukAlan < kEnAzAralikMm * kEnAzAralikMm)
            return red(QStringLiteral(
                "Artılar bir doğru üzerinde: dönmeyi bulmak için üç köşedeki artıları ölçün."));
        // Least squares affine fit about the centre of the crosshairs.
        QPointF pOrta, qOrta;
        // Both point sets are centred so the fit needs no translation term; t is recovered from
        // the centres afterwards.
        for (const ArtiOlcumu &o : olcumler) {
            pOrta += o.beklenen / static_cast<double>(n);
            qOrta += o.olculen / static_cast<double>(n);
        }
        double sxx = 0, sxy = 0, syy = 0, xqx = 0, yqx = 0, xqy = 0, yqy = 0;
        for (const ArtiOlcumu &o : olcumler) {
            const QPointF p = o.beklenen - pOrta;
            const QPointF q = o.olculen - qOrta;
            sxx += p.x() * p.x();
            sxy += p.x() * p.y();
            syy += p.y() * p.y();
            xqx += p.x() * q.x();
            yqx += p.y() * q.x();
            xqy += p.x() * q.y();
            yqy += p.y() * q.y();
        }
        // Determinant of the 2x2 normal equations; near zero again means collinear points.
        const double det = sxx * syy - sxy * sxy;
        if (std::abs(det) < 1e-9)
            return red(QStringLiteral(
                "Artılar bir doğru üzerinde: dönmeyi bulmak için üç köşedeki artıları ölçün."));
        // x' = a x + b y, y' = c x + e y
        const double a = (syy * xqx - sxy * yqx) / det;
        const double b = (sxx * yqx - sxy * xqx) / det;
        const double c = (syy * xqy - sxy * yqy) / det;
        const double e = (sxx * yqy - sxy * xqy) / det;
        // The model's matrix is [[cos·kx, -sin·ky], [sin·kx, cos·ky]], so each column's length is
        // that axis's scale.
        kx = std::hypot(a, c);
        ky = std::hypot(b, e);
        // Both columns give an angle (atan2(c,a) and atan2(-b,e)); averaging them drops any shear
        // the model cannot hold.
        phi = (std::atan2(c, a) + std::atan2(-b, e)) / 2;
        const double cs = std::cos(phi), sn = std::sin(phi);
        // t from the centres, through the model as decomposed (no shear).
        t = qOrta
            - QPointF(cs * kx * pOrta.x() - sn * ky * pOrta.y(), sn * kx * pOrta.x() + cs * ky * pOrta.y());
    }
    // Written as !(x > 0) so NaN is rejected too. A negative two-point scale means the measured
    // order is reversed.
    if (!(kx > 0) || !(ky > 0))
        return red(
            QStringLiteral("Ölçüler artıların sırasını tersine çeviriyor; artıların adlarını denetleyin."));

    YaziciDuzeltmesi d;
    // The correction inverts the model: scale by 1/k as a percentage (kx=1.00625 gives sx≈99.38)
    // and rotate by -phi in degrees.
    d.sx = 100.0 / kx;
    d.sy = 100.0 / ky;
    d.donme = -phi / kDerece;
    // d = -diag(s) R(-phi) t
    const double cs = std::cos(-phi), sn = std::sin(-phi);
    // With the order used by duzeltmeDonusumu (rotate, scale, shift), the shift that cancels t is
    // -diag(1/k) R(-phi) t.
    d.dx = -(cs * t.x() - sn * t.y()) / kx;
    d.dy = -(sn * t.x() + cs * t.y()) / ky;
    // duzeltmeDenetle returns a non-empty reason when the correction is implausible; the whole fit
    // is then refused.
    const QString sorun = duzeltmeDenetle(d);
    if (!sorun.isEmpty())
        return red(QStringLiteral("Ölçülerden çıkan düzeltme akla yatkın değil (%1) Ölçüleri denetleyin.")
                       .arg(sorun));

    // Largest distance between where the fitted, unrounded model puts each crosshair and where it
    // was measured. It is zero with two points, and it shows how well three or more agree.
    double kalan = 0;
    const double pc = std::cos(phi), ps = std::sin(phi);
    for (const ArtiOlcumu &o : olcumler) {
        const QPointF p = o.beklenen;
        const QPointF model(
            pc * kx * p.x() - ps * ky * p.y() + t.x(), ps * kx * p.x() + pc * ky * p.y() + t.y());
        kalan = std::max(kalan, QLineF(model, o.olculen).length());
    }
    if (sonuc) {
        sonuc->duzeltme = yuvarla(d);
        sonuc->enBuyukKalanMm = kalan;
    }
    return true;
}

// Five crosshairs 25 mm in from each edge plus the centre, rounded to whole millimetres. On A4
// (210×297) they sit at x 25/185, y 25/272 and centre (105,149).
std::vector<AyarArtisi> ayarArtilari(const QSizeF &kagitMm)
{
    const double kenar = 25;
    const double sag = std::round(kagitMm.width() - kenar);
    const double alt = std::round(kagitMm.height() - kenar);
    return {
        { QStringLiteral("Sol Üst"), QPointF(kenar, kenar) },
        { QStringLiteral("Sağ Üst"), QPointF(sag, kenar) },
        { QStringLiteral("Sol Alt"), QPointF(kenar, alt) },
        { QStringLiteral("Sağ Alt"), QPointF(sag, alt) },
        { QStringLiteral("Orta"),
            QPointF(std::round(kagitMm.width() / 2), std::round(kagitMm.height() / 2)) },
    };
}

CertificatePage ayarSayfasi(const CertificateReport &rapor, const QString &baslik)
{
    CertificatePage sayfa;
    rapor.sayfaDoldur(&sayfa);
    const std::vector<PrintedBox> alanlar = std::move(sayfa.boxes);
    // A moved-from vector is only valid, not certainly empty, so it is cleared before the
    // calibration boxes are added.
    sayfa.boxes.clear();
    const QSizeF kagitMm = sayfa.paperTwips / kGercekMmTwips;
    const QString aile = fontCoz(QStringLiteral("Arial")).aile;
    // Captions are measured on a device of one dot per twip, where the painter draws them.
    std::optional<QFontMetricsF> olcer;
    QImage twipAygiti(1, 1, QImage::Format_RGB32);
    // Font metrics need a GUI application; without one (for example a console run) captions are
    // left unshortened.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // One dot per twip: 1440 twips to the inch over 0.0254 m gives about 56693 dots per metre.
        twipAygiti.setDotsPerMeterX(qRound(Length::kTwipsPerInch / 0.0254));
        twipAygiti.setDotsPerMeterY(qRound(Length::kTwipsPerInch / 0.0254));
        QFont f(aile);
        f.setPointSizeF(6);
        olcer.emplace(f, &twipAygiti);
    }

    // Ruler and crosshair lines, and the text boxes from yazi (kagittan set), are placed from the
    // paper edge; the field outlines further down pass false and keep the certificate's origin.
    const auto cizgi = [&](double x1, double y1, double x2, double y2, double kalinlikMm = 0.15) {
        sayfa.cizgiler.push_back({ QLineF(tw(x1), tw(y1), tw(x2), tw(y2)), tw(kalinlikMm), true });
    };
    const auto yazi
        = [&](const QRectF &mm, const QString &metin, double punto, Qt::Alignment hiza, bool kalin = false) {
              PrintedBox k;
              k.name = QStringLiteral("Ayar");
              k.rect = QRectF(tw(mm.x()), tw(mm.y()), tw(mm.width()), tw(mm.height()));
              k.fontFamily = aile;
              k.fontBaseFamily = QStringLiteral("Arial");
              k.fontPoints = punto;
              k.bold = kalin;
              k.alignment = hiza;
              k.text = metin;
              k.kagittan = true;
              sayfa.boxes.push_back(k);
          };

    // Rulers 10 mm in from the top and left edges, where every printer still prints.
    const double cetvel = 10;
    cizgi(cetvel, cetvel, kagitMm.width() - 5, cetvel);
    cizgi(cetvel, cetvel, cetvel, kagitMm.height() - 5);
    // Ticks run from 10 mm to 5 mm short of the far edge; on A4 they run 10 to 205 and are
    // numbered 20 to 200.
    for (int mm = static_cast<int>(cetvel); mm <= kagitMm.width() - 5; ++mm) {
        // Tick length marks the step: 4 mm every 10 mm, 2.5 mm every 5 mm, otherwise 1.5 mm.
        const double boy = mm % 10 == 0 ? 4 : (mm % 5 == 0 ? 2.5 : 1.5);
        cizgi(mm, cetvel, mm, cetvel + boy, 0.1);
        if (mm % 10 == 0 && mm > cetvel)
            yazi(QRectF(mm - 5, cetvel + 4.2, 10, 3.5), QString::number(mm), 6,
                Qt::AlignHCenter | Qt::AlignTop);
    }
    for (int mm = static_cast<int>(cetvel); mm <= kagitMm.height() - 5; ++mm) {
        const double boy = mm % 10 == 0 ? 4 : (mm % 5 == 0 ? 2.5 : 1.5);
        cizgi(cetvel, mm, cetvel + boy, mm, 0.1);
        if (mm % 10 == 0 && mm > cetvel)
            yazi(QRectF(cetvel + 4.5, mm - 1.75, 10, 3.5), QString::number(mm), 6,
                Qt::AlignLeft | Qt::AlignVCenter);
    }

    for (const AyarArtisi &a : ayarArtilari(kagitMm)) {
        const QPointF p = a.yer;
        cizgi(p.x() - 6, p.y(), p.x() + 6, p.y());
        cizgi(p.x(), p.y() - 6, p.x(), p.y() + 6);
        const QString etiket = QStringLiteral("%1: %2 ; %3 mm").arg(a.ad, mmMetni(p.x()), mmMetni(p.y()));
        // Crosshairs right of centre (by more than 1 mm) get their label right-aligned on their
        // left, so it stays on the paper. The centre one on A4 (105 ≤ 106) is labelled to the
        // right.
        const bool sagda = p.x() > kagitMm.width() / 2 + 1;
        if (sagda)
            yazi(QRectF(p.x() - 61.5, p.y() + 1.5, 60, 4), etiket, 7, Qt::AlignRight | Qt::AlignTop);
        else
            yazi(QRectF(p.x() + 1.5, p.y() + 1.5, 60, 4), etiket, 7, Qt::AlignLeft | Qt::AlignTop);
    }

    const double orta = kagitMm.width() / 2;
    yazi(QRectF(orta - 90, 17, 180, 5),
        baslik.isEmpty() ? QStringLiteral("Yazıcı Ayar Sayfası")
                         : QStringLiteral("Yazıcı Ayar Sayfası: %1").arg(baslik),
        9, Qt::AlignHCenter | Qt::AlignTop, true);
    yazi(QRectF(orta - 90, 22.5, 180, 4),
        QStringLiteral("Artıların ortasının kağıdın sol ve üst kenarına uzaklığını mm olarak ölçün."), 7,
        Qt::AlignHCenter | Qt::AlignTop);

    // The enabled fields where the certificate puts them (from the printable corner, like the
    // certificate itself), with their captions.
    for (const PrintedBox &k : alanlar) {
        // A field is skipped only when hidden or when both its width and height are nonpositive; a
        // line-thin box is still outlined.
        if (!k.visible || (k.rect.width() <= 0 && k.rect.height() <= 0))
            continue;
        const QRectF r = k.rect;
        const double kal = tw(0.1);
        sayfa.cizgiler.push_back({ QLineF(r.topLeft(), r.topRight()), kal, false });
        sayfa.cizgiler.push_back({ QLineF(r.bottomLeft(), r.bottomRight()), kal, false });
        sayfa.cizgiler.push_back({ QLineF(r.topLeft(), r.bottomLeft()), kal, false });
        sayfa.cizgiler.push_back({ QLineF(r.topRight(), r.bottomRight()), kal, false });
        PrintedBox ad;
        ad.name = k.name;
        ad.slot = k.slot;
        ad.caption = k.caption;
        const QString baslik = (k.caption.isEmpty() ? k.name : k.caption).trimmed();
        // Inside its own box, shortened where the box is narrow, so neighbours stay readable.
        const double en = std::max(r.width() - tw(1), tw(6));
        ad.text = olcer ? olcer->elidedText(baslik, Qt::ElideRight, en * 0.92) : baslik;
        ad.rect = QRectF(r.x() + tw(0.5), r.y() + tw(0.3), en, std::max(r.height() - tw(0.3), tw(4)));
        ad.fontFamily = aile;
        ad.fontBaseFamily = QStringLiteral("Arial");
        ad.fontPoints = 6;
        ad.color = QColor(0x40, 0x40, 0x40);
        sayfa.boxes.push_back(ad);
    }
    return sayfa;
}

} // namespace belgebas
