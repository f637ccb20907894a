/*
 * Tests KullanimYardimi, the modal window that shows help.rtf from a data folder. A school's own
 * file is displayed read only and left byte for byte as it was. A folder without the file receives
 * the copy shipped with the program. A file that cannot be read, or is not RTF, produces a visible
 * message label in place of the viewer. init gives each test a fresh temporary folder as veri, ac
 * builds and shows the window on it, and cleanup destroys the window before the folder. Further
 * tests cover closing by the Kapat label and Esc, refusal to maximise or minimise, and opening
 * from the main form.
 */
#include "gui/gui_test.h"
#include "gui/window_test_util.h"

#include "gui/app/ana_form.h"
#include "gui/app/entry_windows.h"
#include "gui/app/help_window.h"
#include "gui/common/messages.h"
#include "help/usage_help.h"
#include "support/settings_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace belgebas;
using namespace belgebas::gui;
using namespace belgebas::test;

namespace {

// A school's own help, as WordPad writes Turkish letters.
const QByteArray kOkulunYardimi
    = "{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Okulun kendi "
      "yard\\'fdm metni: \\'d6\\'f0renci se\\'e7imi\\par}";

} // namespace

class KullanimYardimiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> kok;
    // Path of the current test's temporary folder, given to the window as its data folder.
    QString veri;
    std::unique_ptr<KullanimYardimi> pencere;

    // help.rtf inside the data folder: the tests write it before opening the window and read it
    // back afterwards.
    QString dosya() const { return QDir(veri).filePath(yazi("help.rtf")); }

    // Replaces any earlier window, so calling it twice in one test, as kapat does, gives a fresh
    // window the second time.
    void ac()
    {
        pencere = std::make_unique<KullanimYardimi>(veri);
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
    }

private slots:
    void init()
    {
        kok = std::make_unique<QTemporaryDir>();
        QVERIFY(kok->isValid());
        veri = kok->path();
    }

    void cleanup()
    {
        // Reset in this order so the window is gone before its data folder is removed.
        pencere.reset();
        kok.reset();
    }

    // The school's own file is shown, read only, and never replaced by the shipped one.
    void okulunDosyasi()
    {
        QVERIFY(dosyaYaz(dosya(), kOkulunYardimi));
        ac();
        QCOMPARE(pencere->objectName(), yazi("help"));
        QCOMPARE(pencere->windowTitle(), yazi("Program kullanımı hakkında"));
        QVERIFY(pencere->isModal());
        QVERIFY(pencere->yuklendi());
        auto *viewer = bul<QTextBrowser>(pencere.get(), "Rtb_Yardim");
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->isReadOnly());
        QVERIFY2(viewer->toPlainText().contains(yazi("Okulun kendi yardım metni: Öğrenci seçimi")),
            qPrintable(viewer->toPlainText()));
        QVERIFY(!bul<QLabel>(pencere.get(), "Lbl_Yardim_Yok")->isVisible());
        // Comparing the bytes after the window has opened proves it neither rewrote nor replaced
        // the school's file.
        QCOMPARE(dosyaBaytlari(dosya()), kOkulunYardimi);
        // No close box, no maximise or minimise; centred in its normal size.
        const Qt::WindowFlags f = pencere->windowFlags();
        QVERIFY(
            !(f & (Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QCOMPARE(pencere->windowState(), Qt::WindowNoState);
        const QRect ekran = pencere->screen()->availableGeometry();
        // Both axes must lie within 2 pixels of the available area's centre, and the width must
        // stay below the screen's, so the window did not open full size.
        QVERIFY(qAbs(pencere->frameGeometry().center().x() - ekran.center().x()) <= 2);
        QVERIFY(qAbs(pencere->frameGeometry().center().y() - ekran.center().y()) <= 2);
        QVERIFY(pencere->width() < ekran.width());
    }

    // "Kapat" at the bottom right closes, and so does Esc.
    void kapat()
    {
        QVERIFY(dosyaYaz(dosya(), kOkulunYardimi));
        ac();
        auto *kapat = bul<QLabel>(pencere.get(), "Lbl_Kapat");
        QCOMPARE(kapat->text(), yazi("Kapat"));
        QVERIFY(kapat->font().underline());
        // The label must sit in the bottom right quarter. For a 400 by 300 window, its right edge
        // must be past x 300 and its top past y 225.
        QVERIFY(kapat->geometry().right() > pencere->width() * 3 / 4);
        QVERIFY(kapat->geometry().top() > pencere->height() * 3 / 4);
        QTest::mouseClick(kapat, Qt::LeftButton);
        QVERIFY(!pencere->isVisible());
        // A click on the label closes the window with Accepted.
        QCOMPARE(pencere->result(), int(QDialog::Accepted));

        // A second window from ac replaces the closed one, so Esc is tested on its own.
        ac();
        QTest::keyClick(pencere.get(), Qt::Key_Escape);
        QVERIFY(!pencere->isVisible());
    }

    void buyutulemez()
    {
        QVERIFY(dosyaYaz(dosya(), kOkulunYardimi));
        ac();
        const QSize boyut = pencere->size();
        pencere->showMaximized();
        // QTRY_COMPARE waits, because a state change may take effect later; the window must fall
        // back to no state both times and keep its size.
        QTRY_COMPARE(pencere->windowState(), Qt::WindowNoState);
        pencere->showMinimized();
        QTRY_COMPARE(pencere->windowState(), Qt::WindowNoState);
        QCOMPARE(pencere->size(), boyut);
    }

    // A data folder without help.rtf gets the one that ships with the program.
    void gonderilenKurulur()
    {
        // The shipped file is looked up from the test executable's folder; an empty path fails the
        // test before the window opens.
        const QString gelen = gonderilenYardimDosyasi(QCoreApplication::applicationDirPath());
        QVERIFY2(!gelen.isEmpty(), "the shipped help.rtf is found from the build folder");
        // The folder holds no help.rtf at this point, so opening the window must copy the shipped
        // file in, byte for byte.
        ac();
        QVERIFY(pencere->yuklendi());
        QCOMPARE(dosyaBaytlari(dosya()), dosyaBaytlari(gelen));
        auto *viewer = bul<QTextBrowser>(pencere.get(), "Rtb_Yardim");
        QVERIFY(viewer->toPlainText().size() > 200);
        // It opens at its top.
        QVERIFY(viewer->verticalScrollBar()->maximum() > 0);
        QCOMPARE(viewer->verticalScrollBar()->value(), 0);
        QCOMPARE(viewer->textCursor().position(), 0);
    }

    // A help.rtf that cannot be read, or is no RTF: the window says so instead of an empty page.
    void okunamaz_data()
    {
        // Two rows: a folder named help.rtf, which cannot be read as a file, and a plain text
        // file, which reads but is not RTF; each row gives the wording the label must contain.
        QTest::addColumn<bool>("klasor");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("klasör") << true << yazi("okunamadı");
        QTest::newRow("RTF değil") << false << yazi("RTF biçiminde değil");
    }

    void okunamaz()
    {
        QFETCH(bool, klasor);
        QFETCH(QString, beklenen);
        if (klasor)
            QVERIFY(QDir().mkpath(dosya()));
        else
            QVERIFY(dosyaYaz(dosya(), "Bu bir düz metin dosyasıdır.\r\n"));
        // Records message boxes, so the test can check that none popped up and that the problem
        // appears only in the window's label.
        KaydedenMesajKutusu mesajlar;
        ac();
        QVERIFY(!pencere->yuklendi());
        QVERIFY(!bul<QTextBrowser>(pencere.get(), "Rtb_Yardim")->isVisible());
        auto *yok = bul<QLabel>(pencere.get(), "Lbl_Yardim_Yok");
        QVERIFY(yok->isVisible());
        QVERIFY2(yok->text().contains(beklenen), qPrintable(yok->text()));
        // The message must name the file with native separators, for example backslashes on
        // Windows.
        QVERIFY2(yok->text().contains(QDir::toNativeSeparators(dosya())), qPrintable(yok->text()));
        QVERIFY(bul<QLabel>(pencere.get(), "Lbl_Kapat")->isVisible());
        QVERIFY(mesajlar.gosterilenler.isEmpty());
        // The plain text file must be left exactly as written, not overwritten with the shipped
        // help.
        if (!klasor)
            QCOMPARE(dosyaBaytlari(dosya()), QByteArray("Bu bir düz metin dosyasıdır.\r\n"));
    }

    // The main menu's "Program Kullanımı" opens it modally over the main window.
    void anaMenudenAcilir()
    {
        QVERIFY(dosyaYaz(dosya(), kOkulunYardimi));
        // The main form on the same data folder, built with the program's entry windows.
        AnaForm form(veri, programinGirisleri());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        bool acildi = false;
        // The callback checks that the help window's parent is the main form, then closes it with
        // its Kapat label.
        pencereBekle(yazi("help"), [&](QWidget *w) {
            acildi = true;
            QCOMPARE(w->parentWidget(), &form);
            QTest::mouseClick(bul<QLabel>(w, "Lbl_Kapat"), Qt::LeftButton);
        });
        // A double click on Label2_0 is what opens the help from the main menu.
        QTest::mouseDClick(bul<QLabel>(&form, "Label2_0"), Qt::LeftButton);
        QVERIFY(acildi);
        QVERIFY(form.isVisible());
    }
};

// Places a static GuiTestKaydi at start-up, which adds this class's factory to guiTestleri().
BELGEBAS_GUI_TESTI(KullanimYardimiTest)

#include "help_window_test.moc"
