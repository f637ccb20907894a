#pragma once

#include "render/certificate_page.h"

#include <QPageLayout>
#include <QPointF>
#include <QSet>

class QPainter;

namespace belgebas {

// Reports a box whose text does not fit, once per box name for as long as it lives (one job).
class TasmaIzleyici {
public:
    void tasti(const PrintedBox &kutu);
    int sayi() const { return static_cast<int>(m_bildirilen.size()); }

private:
    QSet<QString> m_bildirilen;
};

// Draws a page's visible boxes: each a fixed frame holding its text only (no background, no
// border), clipped to the frame, in the box's alignment. The painter is scaled so that one
// unit is one twip at the device's resolution; positions count from kenarTwips, the corner
// of the device's printable area (0,0 for PDF and images).
void paintCertificatePage(QPainter &painter, const CertificatePage &sayfa, QPointF kenarTwips = QPointF(),
    TasmaIzleyici *tasma = nullptr);

// The page's paper and orientation with zero margins.
QPageLayout sayfaDuzeni(const CertificatePage &sayfa);

} // namespace belgebas
