/*
 * Checks the frameless pale yellow help window about paper size and top and left offsets: each
 * label's text, colour, font style and top to bottom order, its Kapat button, and that
 * yerlesimYardiminiAc opens it modally over an owner, centred. The kMetinler table drives
 * metinlerSinanir, which both slots call: once on a window shown directly, and once from the
 * callback pencereBekle runs while the window is open. The class registers itself through
 * BELGEBAS_GUI_TESTI so the shared runner builds and runs it.
 */
#include "gui/gui_test.h"
#include "gui/window_test_util.h"

#include "gui/app/help_layout.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace belgebas;
using namespace belgebas::gui;
using namespace belgebas::test;

namespace {

// One expected label: the object name it is found by, its exact text, and the colour, bold and
// italic state it must have.
struct Metin {
    const char *ad;
    const char *yazi;
    QColor renk;
    bool kalin;
    bool egik;
};

// The labels' WindowText colours must equal these exactly: blue for headings, red for the closing
// note, black for explanations.
const QColor kMavi(0, 0, 192);
const QColor kKirmizi(192, 0, 0);
const QColor kSiyah(0, 0, 0);

// Kept in on-screen order from top to bottom, because metinlerSinanir checks each label's y
// against the one before it.
const Metin kMetinler[] = {
    { "Lbl_Kagit", "Kağıt Boyutu :", kMavi, true, false },
    { "Lbl_Kagit_Aciklama",
        "   Belgeyi yazdıracağınız kağıt boyutunu buradan seçebilirsiniz. Kağıt boyutunu  'Özel Kullanıcı "
        "Tanımı' "
        "olarak seçerseniz kağıt yüksekliğini ve genişliğini girebilirsiniz.\n     NOT: Yazıcınız (Mürekkep "
        "püstürtmeli veya Lazer) 'Özel Kullanıcı Tanımı' nı desteklemeyebilir bu gibi durumlarda "
        "tasarımlarınızı "
        "A4 / A3 boyutunda yapınız.",
        kSiyah, false, false },
    { "Lbl_Ust", "Üst Besleme :", kMavi, true, false },
    { "Lbl_Ust_Aciklama",
        "   -100 ile +100 mm arasında değer alır. Negatif değer girerseniz tasarımınızı yukarıya, pozitif "
        "değer "
        "girerseniz tasarımınızı aşağıya kaydırabilirsiniz.",
        kSiyah, false, false },
    { "Lbl_Sol", "Sol Besleme :", kMavi, true, false },
    { "Lbl_Sol_Aciklama",
        "   -100 ile +100 mm arasında değer alır. Negatif değer girerseniz tasarımınızı sola, pozitif değer "
        "girerseniz tasarımınızı sağa kaydırabilirsiniz.",
        kSiyah, false, false },
    { "Lbl_Not",
        "NOT : Mürekkep püskürtmeli yazıcılarda yazım kalitesini düşürerek, belgeye yazılan yazının fazla "
        "mürekkepten dolayı dağılmasını engelleyebilirsiniz.",
        kKirmizi, true, true },
};

} // namespace

class FrmYardimTest : public QObject {
    Q_OBJECT

    void metinlerSinanir(QWidget *w)
    {
        // Starts below any real position, so the first label passes the order check even at y 0,
        // since 0 > -1.
        int onceki = -1;
        for (const Metin &m : kMetinler) {
            auto *e = bul<QLabel>(w, m.ad);
            QVERIFY(e);
            // Compared exactly, including the leading spaces and the line break inside the paper
            // size text.
            QCOMPARE(e->text(), yazi(m.yazi));
            QCOMPARE(e->palette().color(QPalette::WindowText), m.renk);
            QCOMPARE(e->font().bold(), m.kalin);
            QCOMPARE(e->font().italic(), m.egik);
            QVERIFY(e->isVisible());
            // Top to bottom in this order.
            QVERIFY2(e->y() > onceki, m.ad);
            onceki = e->y();
        }
    }

private slots:
    // Shows the window on its own and checks its name, title, frameless flag and background before
    // the labels; clicking Kapat must then hide it.
    void metinler()
    {
        FrmYardim pencere;
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QCOMPARE(pencere.objectName(), yazi("Frm_Yardim"));
        QCOMPARE(pencere.windowTitle(), yazi("Yardım"));
        QVERIFY(pencere.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(pencere.palette().color(QPalette::Window), QColor(255, 255, 204));
        metinlerSinanir(&pencere);
        auto *kapat = bul<QPushButton>(&pencere, "Cmd_Kapat");
        // The ampersand makes Alt+P the button's shortcut, which ikiKezAcilir presses to close the
        // window.
        QCOMPARE(kapat->text(), yazi("Ka&pat"));
        QTest::mouseClick(kapat, Qt::LeftButton);
        QVERIFY(!pencere.isVisible());
    }

    // Opened twice in a row over an owner, modally and centred on it, the same texts each time;
    // the owner is left as it was.
    void ikiKezAcilir()
    {
        QWidget sahip;
        sahip.setObjectName(yazi("frm_diploma_parametreleri"));
        sahip.resize(800, 600);
        sahip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sahip));
        // Two rounds show that the window opens again after being closed, with the same labels and
        // placement each time.
        for (int kez = 0; kez < 2; ++kez) {
            bool goruldu = false;
            // The callback has to run while the window is open, because goruldu must be true once
            // yerlesimYardiminiAc returns; the callback ends by closing the window with Alt+P.
            pencereBekle(yazi("Frm_Yardim"), [&](QWidget *w) {
                goruldu = true;
                QVERIFY(w->isModal());
                QCOMPARE(w->parentWidget(), &sahip);
                metinlerSinanir(w);
                const QRect ekran = w->screen()->availableGeometry();
                // Only horizontal centring is checked, with 2 pixels of slack for rounding.
                QVERIFY(qAbs(w->frameGeometry().center().x() - ekran.center().x()) <= 2);
                QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
            });
            yerlesimYardiminiAc(&sahip);
            QVERIFY(goruldu);
        }
        // After both rounds the owner must still be shown at its 800 by 600 size.
        QVERIFY(sahip.isVisible());
        QCOMPARE(sahip.size(), QSize(800, 600));
    }
};

// Places a static GuiTestKaydi at start-up, which adds this class's factory to guiTestleri().
BELGEBAS_GUI_TESTI(FrmYardimTest)

#include "help_layout_test.moc"
