/*
 * KullanimYardimi shows the program's usage help in a read-only text browser. The constructor
 * builds the browser, a hidden fallback label and an underlined "Kapat" label styled like a link,
 * then sizes the dialog, loads the help, centres it and records where it stands. yukle installs
 * the shipped help file only when the data folder has none and loads the help into the browser; on
 * failure it swaps the browser for the label with the reasons. changeEvent and moveEvent undo
 * maximising, minimising, full screen and user moves through zero timers, and eventFilter makes
 * the label close the dialog.
 */
#include "gui/app/help_window.h"

#include "gui/common/window_helpers.h"
#include "help/usage_help.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace belgebas::gui {

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the window system's
// default buttons.
KullanimYardimi::KullanimYardimi(const QString &programYolu, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("help"));
    setWindowTitle(QStringLiteral("Program kullanımı hakkında"));
    setModal(true);

    viewer_ = new QTextBrowser(this);
    viewer_->setObjectName(QStringLiteral("Rtb_Yardim"));
    viewer_->setAccessibleName(windowTitle());
    viewer_->setReadOnly(true);
    // With link opening off, clicking a link in the help does not replace the shown document.
    viewer_->setOpenLinks(false);
    viewer_->setUndoRedoEnabled(false);

    yok_ = new QLabel(this);
    yok_->setObjectName(QStringLiteral("Lbl_Yardim_Yok"));
    yok_->setWordWrap(true);
    yok_->setAlignment(Qt::AlignCenter);
    yok_->setTextFormat(Qt::PlainText);
    yok_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    yok_->setMargin(24);
    yok_->hide();

    kapat_ = new QLabel(QStringLiteral("Kapat"), this);
    kapat_->setObjectName(QStringLiteral("Lbl_Kapat"));
    kapat_->setAccessibleName(QStringLiteral("Kapat"));
    kapat_->setToolTip(QStringLiteral("Yardımı kapatır (Esc)"));
    QFont f = kapat_->font();
    f.setUnderline(true);
    kapat_->setFont(f);
    QPalette p = kapat_->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Link));
    kapat_->setPalette(p);
    kapat_->setCursor(Qt::PointingHandCursor);
    kapat_->installEventFilter(this);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(viewer_, 1);
    ana->addWidget(yok_, 1);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(kapat_);
    ana->addLayout(alt);

    // Designed to fill the screen; opened in its normal size.
    QSize boyut(760, 560);
    // The size is capped at 90% of the free screen area per side; on a 1024x600 screen the cap is
    // 922x540, so the dialog becomes 760x540.
    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        boyut = boyut.boundedTo(ekran->availableGeometry().size() * 0.9);
    resize(boyut);
    yukle(programYolu);
    Form_Ortala(this);
    // Recorded after centring, so yer_ is the centred position that moveEvent brings the window
    // back to.
    yer_ = pos();
}

void KullanimYardimi::yukle(const QString &programYolu)
{
    // A school's own help.rtf stays; the shipped one is put in place only when there is none.
    const QString gelen = gonderilenYardimDosyasi(QCoreApplication::applicationDirPath());
    // An empty gelen means no shipped help file was found, and installation is skipped.
    const Sonuclu<bool> kurulum = gelen.isEmpty() ? Sonuclu<bool> {} : yardimDosyasiniKur(programYolu, gelen);
    const Sonuc sonuc = yardimDosyasiniYukle(programYolu, viewer_->document());
    yuklendi_ = sonuc.tamam;
    if (yuklendi_) {
        // The reader leaves the cursor after the last paragraph; the help opens at its top.
        viewer_->moveCursor(QTextCursor::Start);
        return;
    }
    QString metin = sonuc.metin;
    // When installation failed as well, its reason is added below the load error, so the label
    // shows both.
    if (!kurulum.sonuc.tamam)
        metin += QStringLiteral("\n\n") + kurulum.sonuc.metin;
    viewer_->clear();
    viewer_->hide();
    yok_->setText(metin);
    yok_->setAccessibleName(metin);
    yok_->show();
}

void KullanimYardimi::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange
        && (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, [this] { showNormal(); });
}

void KullanimYardimi::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // The window stays where it was centred.
    if (isVisible() && event->spontaneous() && pos() != yer_)
        QTimer::singleShot(0, this, [this] { move(yer_); });
}

bool KullanimYardimi::eventFilter(QObject *nesne, QEvent *olay)
{
    // Acts on release of the left button, as a click does, and returns true so the label does not
    // also handle the event.
    if (nesne == kapat_ && olay->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(olay)->button() == Qt::LeftButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(nesne, olay);
}

} // namespace belgebas::gui
