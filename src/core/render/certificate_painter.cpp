/*
 * Draws a certificate page onto any QPainter in twips and lets a TasmaIzleyici report text that
 * overflows its box. paintCertificatePage scales twips to device units and makes two passes. The
 * first draws lines and boxes counted from the paper's corner; the second draws those counted from
 * the printable corner, shifted by kenarTwips. sayfaDuzeni builds the matching QPageLayout for the
 * page.
 */
#include "render/certificate_painter.h"

#include "common/error_report.h"
#include "render/certificate_report.h"
#include "render/length.h"

#include <QFont>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace belgebas {

// Each box name is reported once per tracker, under its caption when it has one.
void TasmaIzleyici::tasti(const PrintedBox &kutu)
{
    if (m_bildirilen.contains(kutu.name))
        return;
    m_bildirilen.insert(kutu.name);
    const QString ad = kutu.caption.isEmpty() ? kutu.name : kutu.caption;
    Uyari_Bildir(QStringLiteral("\"%1\" alanının yazısı kutusuna sığmıyor: \"%2\"").arg(ad, kutu.text));
}

void paintCertificatePage(
    QPainter &painter, const CertificatePage &sayfa, QPointF kenarTwips, TasmaIzleyici *tasma)
{
    QPaintDevice *aygit = painter.device();
    if (!aygit)
        return;
    const double dpiX = aygit->logicalDpiX();
    const double dpiY = aygit->logicalDpiY();
    if (dpiX <= 0 || dpiY <= 0)
        return;

    painter.save();
    // At 600 dpi each twip becomes 600/1440 of a device unit.
    painter.scale(dpiX / Length::kTwipsPerInch, dpiY / Length::kTwipsPerInch);
    painter.setBrush(Qt::NoBrush);

    const auto ciz = [&](bool kagittan) {
        painter.save();
        if (!kagittan)
            painter.translate(kenarTwips);
        for (const SayfaCizgisi &c : sayfa.cizgiler) {
            if (c.kagittan != kagittan)
                continue;
            QPen kalem(Qt::black);
            kalem.setWidthF(c.kalinlikTwips);
            painter.setPen(kalem);
            painter.drawLine(c.cizgi);
        }
        for (const PrintedBox &kutu : sayfa.boxes) {
            // Hidden, empty or zero-sized boxes are skipped.
            if (kutu.kagittan != kagittan || !kutu.visible || kutu.text.isEmpty() || kutu.rect.width() <= 0
                || kutu.rect.height() <= 0)
                continue;
            QFont font(kutu.fontFamily);
            // A point size is turned into pixels at the device's resolution; the painter already
            // scales twips to device units, so the size is given in twips' terms.
            font.setPointSizeF(kutu.fontPoints * Length::kTwipsPerInch / dpiY);
            font.setBold(kutu.bold);
            font.setItalic(kutu.italic);
            painter.setFont(font);
            painter.setPen(kutu.color);

            const int bayraklar = static_cast<int>(kutu.alignment) | Qt::TextWordWrap;
            QRectF kaplanan;
            painter.drawText(kutu.rect, bayraklar, kutu.text, &kaplanan);
            // Half a twip of slack so rounding alone does not count as overflow.
            if (tasma
                && (kaplanan.width() > kutu.rect.width() + 0.5
                    || kaplanan.height() > kutu.rect.height() + 0.5))
                tasma->tasti(kutu);
        }
        painter.restore();
    };
    ciz(true);
    ciz(false);
    painter.restore();
}

// QPageSize takes the portrait size, so a landscape size is transposed back. User-sized paper, or
// a code QPageSize does not know, becomes an exact custom size in points.
QPageLayout sayfaDuzeni(const CertificatePage &sayfa)
{
    const QSizeF dikey = sayfa.landscape ? sayfa.paperTwips.transposed() : sayfa.paperTwips;
    QPageSize boyut;
    if (sayfa.paperCode == CertificateReport::kKagitKullanici
        || QPageSize::id(sayfa.paperCode) == QPageSize::Custom)
        boyut = QPageSize(dikey / Length::kTwipsPerPoint, QPageSize::Point, QString(), QPageSize::ExactMatch);
    else
        boyut = QPageSize(QPageSize::id(sayfa.paperCode));
    return QPageLayout(boyut, sayfa.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
        QPageLayout::Point);
}

} // namespace belgebas
