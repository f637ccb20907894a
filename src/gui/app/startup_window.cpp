/*
 * Draws the fixed 600×300 start-up window entirely in paintEvent: a vertical gradient, a double
 * frame, the logo on the left and four text lines on the right. The logo is rendered once, in the
 * constructor, at the window's device pixel ratio, and the window is centred at construction.
 */
#include "gui/app/startup_window.h"

#include "gui/common/artwork.h"
#include "gui/common/window_helpers.h"
#include "workflows/main_menu.h"

#include <QLinearGradient>
#include <QPainter>

namespace belgebas::gui {

namespace {

// The logo's side in logical pixels, used both to render it and to centre it vertically.
constexpr int kLogoKenar = 200;

} // namespace

AcilisFormu::AcilisFormu(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frm_acilis"));
    setAccessibleName(QStringLiteral("LORAK BELGE BASIMI"));
    setFixedSize(600, 300);
    // Rendering at the device pixel ratio keeps the logo sharp on high-density screens.
    logo_ = resim(QStringLiteral("logo"), QSize(kLogoKenar, kLogoKenar), devicePixelRatio());
    Form_Ortala(this);
}

void AcilisFormu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient zemin(0, 0, 0, height());
    zemin.setColorAt(0, QColor(0xff, 0xfd, 0xf7));
    zemin.setColorAt(1, QColor(0xee, 0xe4, 0xcf));
    p.fillRect(rect(), zemin);
    p.setPen(QPen(QColor(192, 0, 0), 3));
    p.setBrush(Qt::NoBrush);
    // The 3-pixel pen is centred on its path, so an inset of 1.5 keeps the outer frame inside the
    // window. The 1-pixel inner frame at 7.5 falls on pixel centres.
    p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    p.setPen(QPen(QColor(192, 0, 0), 1));
    p.drawRect(QRectF(rect()).adjusted(7.5, 7.5, -7.5, -7.5));

    // With the 300-pixel height the logo's top is at (300 − 200) / 2 = 50.
    p.drawPixmap(30, (height() - kLogoKenar) / 2, logo_);

    // The text column starts at x 250 and is 600 − 280 = 320 wide, leaving a 30-pixel right
    // margin. Its lines sit at 70, 114 and 154, and the last line is 60 above the bottom.
    const QRect metin(250, 70, width() - 280, height() - 100);
    p.setPen(QColor(0x3a, 0x2e, 0x1c));
    p.setFont(arial(18, true));
    p.drawText(QRect(metin.x(), metin.y(), metin.width(), 40), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("LORAK BELGE BASIMI"));
    p.setPen(QColor(0x6b, 0x5e, 0x48));
    p.setFont(arial(11.5, false));
    p.drawText(QRect(metin.x(), metin.y() + 44, metin.width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Kalfalık ve Ustalık Belgeleri"));
    p.setPen(QColor(192, 0, 0));
    p.setFont(arial(15.75, true));
    p.drawText(QRect(metin.x(), metin.y() + 84, metin.width(), 32), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("ver. %1").arg(programSurumu()));
    p.setPen(QColor(0x6b, 0x5e, 0x48));
    p.setFont(arial(10, false));
    p.drawText(QRect(metin.x(), height() - 60, metin.width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Açılıyor…"));
}

} // namespace belgebas::gui
