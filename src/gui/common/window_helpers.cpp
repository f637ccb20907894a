/*
 * Small helpers shared by the program's windows: fonts, fixed-size setup, centring, and keyboard
 * behaviour. Enter, Return, Down and Up become Tab or Shift+Tab through Tus_Gecis, which either
 * windows call directly or TusGecisi applies as an event filter. MetniSecici selects a box's whole
 * text after it gets focus. KumSaati holds the busy pointer as a scoped object.
 */
#include "gui/common/window_helpers.h"

#include "gui/common/artwork.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace belgebas::gui {

QFont arial(qreal punto, bool kalin)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punto);
    f.setBold(kalin);
    return f;
}

void sabitPencereKur(QWidget *pencere, const QString &ad, const QString &baslik, int genislik, int yukseklik)
{
    pencere->setObjectName(ad);
    pencere->setWindowTitle(baslik);
    pencere->setWindowIcon(programSimgesi());
    pencere->setFixedSize(genislik, yukseklik);
}

void Form_Ortala(QWidget *pencere)
{
    if (!pencere)
        return;
    // Only the maximised and minimised flags are cleared; any other state, such as full screen or
    // active, is kept.
    pencere->setWindowState(pencere->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    QScreen *ekran = pencere->screen();
    if (!ekran)
        ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->availableGeometry();
    // The frame is known only once the window has been shown.
    const QSize boyut = pencere->isVisible() ? pencere->frameGeometry().size() : pencere->size();
    // Example: with an available area of 1920x1040 at (0,0), a 600x480 window moves to (660, 280).
    pencere->move(
        alan.x() + (alan.width() - boyut.width()) / 2, alan.y() + (alan.height() - boyut.height()) / 2);
}

bool Tus_Gecis(QWidget *kaynak, int tus)
{
    if (!kaynak)
        return false;
    bool ileri = false;
    // Return, Enter and Down go forward and Up goes back. Any other key returns false before
    // anything is sent, so the caller's handling goes on.
    switch (tus) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        ileri = true;
        break;
    case Qt::Key_Up:
        break;
    default:
        return false;
    }
    // As the keystroke itself: the window moves the focus from its focus widget.
    QKeyEvent sekme(
        QEvent::KeyPress, ileri ? Qt::Key_Tab : Qt::Key_Backtab, ileri ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(kaynak->window(), &sekme);
    return true;
}

bool TusGecisi::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress && nesne->isWidgetType()) {
        const auto *tus = static_cast<QKeyEvent *>(olay);
        // Only unmodified keys are taken, so Shift+Enter or Ctrl+Down reach the widget as usual.
        // Tus_Gecis returns true, and that consumes the key.
        if (!(tus->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)))
            return Tus_Gecis(static_cast<QWidget *>(nesne), tus->key());
    }
    return QObject::eventFilter(nesne, olay);
}

void tusGecisiKur(QWidget *kutu)
{
    if (!kutu)
        return;
    // A TusGecisi that is already a direct child is reused, so calling this again on the same box
    // creates no second filter object.
    auto *suzgec = kutu->findChild<TusGecisi *>(QString(), Qt::FindDirectChildrenOnly);
    if (!suzgec)
        suzgec = new TusGecisi(kutu);
    kutu->installEventFilter(suzgec);
}

void Metni_Sec(QWidget *kutu)
{
    if (auto *satir = qobject_cast<QLineEdit *>(kutu))
        satir->selectAll();
    else if (auto *sayi = qobject_cast<QAbstractSpinBox *>(kutu))
        sayi->selectAll();
}

namespace {

class MetniSecici final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == QEvent::FocusIn && nesne->isWidgetType()) {
            // A mouse press places the cursor after the focus arrives; select once it has.
            QWidget *kutu = static_cast<QWidget *>(nesne);
            // The box is the timer's context, so the selection is dropped if the box is deleted
            // before the zero-delay call runs.
            QTimer::singleShot(0, kutu, [kutu] { Metni_Sec(kutu); });
        }
        return QObject::eventFilter(nesne, olay);
    }
};

} // namespace

void metniSecKur(QWidget *kutu)
{
    if (!kutu)
        return;
    // The filter is parented to the box, so it is deleted with the box. Each call creates one more
    // filter.
    auto *secici = new MetniSecici(kutu);
    kutu->installEventFilter(secici);
    // A spin box's text is its inner line edit.
    if (auto *sayi = qobject_cast<QAbstractSpinBox *>(kutu)) {
        // Focus in a spin box lands on its inner line edit, so the same filter watches that edit
        // too. Metni_Sec then receives the QLineEdit and selects its text.
        if (auto *satir = sayi->findChild<QLineEdit *>())
            satir->installEventFilter(secici);
    }
}

KumSaati::KumSaati()
{
    // Override cursors stack. Each KumSaati pushes one and its destructor pops one, so nested ones
    // unwind in order.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

KumSaati::~KumSaati()
{
    QApplication::restoreOverrideCursor();
}

} // namespace belgebas::gui
