#pragma once

// Helpers for the window tests: texts, finding controls by name, and answering a modal window
// that a call opens and waits for.

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace belgebas::test {

inline QString yazi(const char *metin)
{
    return QString::fromUtf8(metin);
}

// The child of that name; a failed QVERIFY in the caller's test when there is none.
template <typename T> T *bul(QWidget *pencere, const char *ad)
{
    T *w = pencere ? pencere->findChild<T *>(QString::fromUtf8(ad)) : nullptr;
    if (!w)
        QTest::qFail(
            qPrintable(QStringLiteral("%1 bulunamadı").arg(QString::fromUtf8(ad))), __FILE__, __LINE__);
    return w;
}

// A double click as the window system delivers it: press, release, double click, release.
// (QTest's own double click on a widget sends the third event alone, which item views take for
// a first press.)
inline void ciftTikla(QWidget *w, QPoint yer)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, yer);
    QTest::mouseDClick(w, Qt::LeftButton, {}, yer);
    QTest::mouseRelease(w, Qt::LeftButton, {}, yer);
}

// Once a modal window of that name is the active one, ne runs on it (once). Call before the
// call that opens the window; gives up after a few seconds, so that a window that never
// comes leaves the test failing rather than hanging.
inline void pencereBekle(const QString &ad, std::function<void(QWidget *)> ne)
{
    auto *zamanlayici = new QTimer(qApp);
    auto deneme = std::make_shared<int>(0);
    zamanlayici->setInterval(20);
    QObject::connect(
        zamanlayici, &QTimer::timeout, zamanlayici, [zamanlayici, ad, ne = std::move(ne), deneme] {
            QWidget *w = QApplication::activeModalWidget();
            if (w && w->objectName() == ad && w->isVisible()) {
                zamanlayici->stop();
                zamanlayici->deleteLater();
                const QPointer<QWidget> pencere(w);
                ne(w);
                // A failed check inside ne returns before the window is answered: close it, so
                // the test ends failing instead of waiting forever.
                if (QTest::currentTestFailed() && pencere && pencere->isVisible())
                    pencere->close();
                return;
            }
            if (++*deneme > 500) {
                zamanlayici->stop();
                zamanlayici->deleteLater();
                // Whatever is modal now is not what was awaited: close it so the test goes on.
                if (w)
                    w->close();
            }
        });
    zamanlayici->start();
}

} // namespace belgebas::test
