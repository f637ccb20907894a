/*
 * Tool icons are drawn from SVG resources only when first asked for, by an icon engine that looks
 * first in its own pixmap cache, then in a process-wide image store, and only then renders the SVG
 * itself. The store holds QImages behind one mutex because a worker thread may not make pixmaps;
 * the engine turns them into pixmaps on the GUI thread. aracSimgeleriniHazirla fills the store on
 * a short-lived thread with the names not yet stored at that size. An icon shown before its image
 * arrives is rendered on the spot instead of waiting.
 */
#include "gui/render/toolbar_icons.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QThread>

#include <mutex>

namespace belgebas::gui {
namespace {

QString yol(const QString &ad)
{
    // Resource path of a picture, e.g. "Pdf" gives ":/resimler/Pdf.svg".
    return QStringLiteral(":/resimler/%1.svg").arg(ad);
}

QString anahtar(const QString &ad, const QSize &boyut)
{
    // Key of one picture at one pixel size, e.g. "Pdf@24x24"; the engine appends the icon mode to
    // it for its own cache.
    return QStringLiteral("%1@%2x%3").arg(ad).arg(boyut.width()).arg(boyut.height());
}

// Pictures drawn ahead, by name and size; images, as a worker may not make pixmaps.
std::mutex &hazirKilidi()
{
    // Function-local statics are built once, on first call, and that construction is thread-safe
    // in C++11, so the worker and the GUI thread may reach them in either order.
    static std::mutex kilit;
    return kilit;
}

QHash<QString, QImage> &hazirResimler()
{
    static QHash<QString, QImage> resimler;
    return resimler;
}

QImage ciz(const QString &ad, const QSize &boyut)
{
    // Starts fully transparent at exactly the asked size; KeepAspectRatio keeps a non-square
    // picture undistorted inside it.
    QImage resim(boyut, QImage::Format_ARGB32_Premultiplied);
    resim.fill(Qt::transparent);
    QSvgRenderer cizici(yol(ad));
    QPainter boyaci(&resim);
    boyaci.setRenderHint(QPainter::Antialiasing);
    cizici.setAspectRatioMode(Qt::KeepAspectRatio);
    cizici.render(&boyaci);
    return resim;
}

class SvgSimgesi final : public QIconEngine {
public:
    explicit SvgSimgesi(QString ad) : m_ad(std::move(ad)) { }

    void paint(QPainter *boyaci, const QRect &alan, QIcon::Mode kip, QIcon::State durum) override
    {
        // Asks for device pixels rather than logical ones, so high-DPI screens get a sharp
        // picture: a 16x16 rect at ratio 2 requests 32x32.
        const qreal oran = boyaci->device() ? boyaci->device()->devicePixelRatioF() : 1.0;
        boyaci->drawPixmap(alan, pixmap(alan.size() * oran, kip, durum));
    }

    QPixmap pixmap(const QSize &boyut, QIcon::Mode kip, QIcon::State) override
    {
        // The state is ignored; the mode joins the key because a disabled pixmap differs from a
        // normal one of the same size.
        const QString k = anahtar(m_ad, boyut) + QString::number(int(kip));
        if (const auto it = m_resimler.constFind(k); it != m_resimler.cend())
            return *it;
        QImage resim;
        {
            const std::lock_guard<std::mutex> kilit(hazirKilidi());
            // value() returns a null image when the worker has not stored this size, which sends
            // the code on to render it here.
            resim = hazirResimler().value(anahtar(m_ad, boyut));
        }
        if (resim.isNull())
            resim = ciz(m_ad, boyut);
        if (kip == QIcon::Disabled) {
            // Greyed and faded, as the style greys its own.
            resim = resim.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < resim.height(); ++y) {
                auto *satir = reinterpret_cast<QRgb *>(resim.scanLine(y));
                for (int x = 0; x < resim.width(); ++x) {
                    const int g = qGray(satir[x]);
                    satir[x] = qRgba(g, g, g, qAlpha(satir[x]) / 2);
                }
            }
        }
        const QPixmap p = QPixmap::fromImage(resim);
        // This cache lives as long as the engine and gains one entry per size and mode asked.
        m_resimler.insert(k, p);
        return p;
    }

    QSize actualSize(const QSize &boyut, QIcon::Mode, QIcon::State) override { return boyut; }
    // A copy starts with an empty cache but still finds the shared store.
    QIconEngine *clone() const override { return new SvgSimgesi(m_ad); }

private:
    QString m_ad;
    QHash<QString, QPixmap> m_resimler;
};

} // namespace

QIcon aracSimgesi(const QString &ad)
{
    // QIcon takes ownership of the engine.
    return QIcon(new SvgSimgesi(ad));
}

void aracSimgeleriniHazirla(const QStringList &adlar, const QSize &boyut)
{
    QStringList eksik;
    {
        // Only the names missing at this size go to the worker; when all are stored no thread is
        // started.
        const std::lock_guard<std::mutex> kilit(hazirKilidi());
        for (const QString &ad : adlar)
            if (!hazirResimler().contains(anahtar(ad, boyut)))
                eksik << ad;
    }
    if (eksik.isEmpty())
        return;
    // The names and size are captured by value, so the thread needs nothing from the caller once
    // started.
    QThread *iplik = QThread::create([eksik, boyut] {
        for (const QString &ad : eksik) {
            const QImage resim = ciz(ad, boyut);
            // The lock is held only for the insert; drawing happens outside it, so GUI-thread
            // lookups never wait on rendering.
            const std::lock_guard<std::mutex> kilit(hazirKilidi());
            hazirResimler().insert(anahtar(ad, boyut), resim);
        }
    });
    iplik->setObjectName(QStringLiteral("Araç simgeleri"));
    // The thread object deletes itself after its run finishes.
    QObject::connect(iplik, &QThread::finished, iplik, &QObject::deleteLater);
    iplik->start();
}

} // namespace belgebas::gui
