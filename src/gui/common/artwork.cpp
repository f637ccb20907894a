/*
 * Renders the program's SVG resources into transparent pixmaps and assembles the window icon from
 * several sizes of the logo.
 */
#include "gui/common/artwork.h"

#include <QPainter>
#include <QSvgRenderer>

namespace belgebas::gui {

QPixmap resim(const QString &ad, const QSize &boyut, qreal pikselOrani)
{
    QSvgRenderer cizici(QStringLiteral(":/resimler/%1.svg").arg(ad));
    // The pixmap has physical size boyut × pikselOrani. Example: 200×200 at ratio 2 gives 400×400
    // pixels, still drawn as 200×200 once the ratio is set.
    QPixmap pixmap(boyut * pikselOrani);
    pixmap.fill(Qt::transparent);
    // An unknown name leaves the pixmap fully transparent at the asked size.
    if (cizici.isValid()) {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        cizici.setAspectRatioMode(Qt::KeepAspectRatio);
        cizici.render(&p);
    }
    pixmap.setDevicePixelRatio(pikselOrani);
    return pixmap;
}

QIcon programSimgesi()
{
    QIcon simge;
    for (const int kenar : { 16, 24, 32, 48, 64, 128, 256 })
        simge.addPixmap(resim(QStringLiteral("logo"), QSize(kenar, kenar)));
    return simge;
}

} // namespace belgebas::gui
