#include "gui/render/toolbar_icons.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace belgebas::gui {
namespace {

class SvgSimgesi final : public QIconEngine {
public:
    explicit SvgSimgesi(QString yol) : m_yol(std::move(yol)) { }

    void paint(QPainter *boyaci, const QRect &alan, QIcon::Mode kip, QIcon::State durum) override
    {
        const qreal oran = boyaci->device() ? boyaci->device()->devicePixelRatioF() : 1.0;
        const QPixmap resim = pixmap(alan.size() * oran, kip, durum);
        boyaci->drawPixmap(alan, resim);
    }

    QPixmap pixmap(const QSize &boyut, QIcon::Mode kip, QIcon::State durum) override
    {
        const QString anahtar
            = QStringLiteral("%1x%2-%3").arg(boyut.width()).arg(boyut.height()).arg(int(kip));
        if (const auto it = m_resimler.constFind(anahtar); it != m_resimler.cend())
            return *it;
        QPixmap resim(boyut);
        resim.fill(Qt::transparent);
        {
            QSvgRenderer cizici(m_yol);
            QPainter boyaci(&resim);
            boyaci.setRenderHint(QPainter::Antialiasing);
            cizici.setAspectRatioMode(Qt::KeepAspectRatio);
            cizici.render(&boyaci);
        }
        if (kip == QIcon::Disabled) {
            // Greyed and faded, as the style greys its own.
            QImage gri = resim.toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < gri.height(); ++y) {
                auto *satir = reinterpret_cast<QRgb *>(gri.scanLine(y));
                for (int x = 0; x < gri.width(); ++x) {
                    const int g = qGray(satir[x]);
                    satir[x] = qRgba(g, g, g, qAlpha(satir[x]) / 2);
                }
            }
            resim = QPixmap::fromImage(gri);
        }
        Q_UNUSED(durum);
        m_resimler.insert(anahtar, resim);
        return resim;
    }

    QSize actualSize(const QSize &boyut, QIcon::Mode, QIcon::State) override { return boyut; }
    QIconEngine *clone() const override { return new SvgSimgesi(m_yol); }

private:
    QString m_yol;
    QHash<QString, QPixmap> m_resimler;
};

} // namespace

QIcon aracSimgesi(const QString &ad)
{
    return QIcon(new SvgSimgesi(QStringLiteral(":/resimler/%1.svg").arg(ad)));
}

} // namespace belgebas::gui
