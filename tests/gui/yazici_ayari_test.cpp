// The printer calibration window, from the preview and the layout editor, on the demo school.

#include "gui/gui_test.h"
#include "gui/window_test_util.h"

#include "gui/common/messages.h"
#include "gui/render/frm_yazici_ayari.h"
#include "gui/render/page_view.h"
#include "gui/render/preview_window.h"
#include "gui/workflows/frm_diploma_parametreleri.h"
#include "store/printer_settings.h"
#include "support/cli_runner.h"
#include "workflows/printing_session.h"
#include "workflows/single_print.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <numbers>

using namespace belgebas;
using namespace belgebas::gui;
using belgebas::test::bul;
using belgebas::test::yazi;

namespace {

// Where a printer that turns by phi degrees, scales by kx, ky and moves by t puts a point (mm).
QPointF yaziciBasar(const QPointF &p, double kx, double ky, double phi, const QPointF &t)
{
    // Degrees to radians. Each axis is scaled first, then the point is turned, then the offset is
    // added. With phi 0, kx 0.99, ky 1 and t (-1.5, 0.6), the point (100, 50) lands at (97.5,
    // 50.6).
    const double a = phi * std::numbers::pi / 180;
    return QPointF(std::cos(a) * kx * p.x() - std::sin(a) * ky * p.y() + t.x(),
        std::sin(a) * kx * p.x() + std::cos(a) * ky * p.y() + t.y());
}

QString mmMetni(double v)
{
    // Two decimals with a comma as the decimal separator, the form the measurement boxes take when
    // typed into, so 97.5 becomes "97,50".
    return QString::number(v, 'f', 2).replace(u'.', u',');
}

// Turns an optional correction into one string so that QCOMPARE can show and compare all five
// fields at once: "yok" when there is none, otherwise dx dy sx sy donme with 17 significant
// digits, so two values are equal as text only when every field matches in full double precision.
// For example, dx 1.5 and dy -2 with the other fields at 100, 100 and 0 give "1.5 -2 100 100 0".
QString metin(const std::optional<YaziciDuzeltmesi> &d)
{
    if (!d)
        return QStringLiteral("yok");
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(d->dx, 0, 'g', 17)
        .arg(d->dy, 0, 'g', 17)
        .arg(d->sx, 0, 'g', 17)
        .arg(d->sy, 0, 'g', 17)
        .arg(d->donme, 0, 'g', 17);
}

} // namespace

// Every slot builds its own windows on the one demo data folder that initTestCase fills.
// Corrections stored by one slot stay in that folder for the slots after it.
class YaziciAyariTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> kok;
    // The data folder inside the temporary root, filled by the command-line "demo" run; each
    // window and store call below reads and writes here.
    QString veri;
    // Created only after the demo data exists, and reset before the root folder in
    // cleanupTestCase.
    std::unique_ptr<KaydedenMesajKutusu> mesajlar;

private slots:
    void initTestCase()
    {
        kok = std::make_unique<QTemporaryDir>();
        QVERIFY(kok->isValid());
        veri = kok->filePath(QStringLiteral("veri"));
        // The demo command must end with exit code 0; otherwise its error output becomes the
        // failure text and the slots run on an empty folder.
        const auto demo = test::cliCalistir({ QStringLiteral("--data-dir"), veri, QStringLiteral("demo") });
        QVERIFY2(demo.kod == 0, qPrintable(demo.err));
        mesajlar = std::make_unique<KaydedenMesajKutusu>();
    }

    void measuredCrosshairsAreComputedAndStored()
    {
        // Opened for one printer by name; the combo box must then preselect that printer, as
        // checked below.
        FrmYaziciAyari pencere(veri, yazi("Oda 3 Lazer"));
        std::vector<std::pair<QString, int>> basilan;
        // Replaces real printing with a recorder. Each sheet's target printer and its line count
        // are collected, and returning true reports the sheet as sent.
        pencere.setSayfaBasici([&](const CertificatePage &sayfa, const QString &yazici, QString *) {
            basilan.emplace_back(yazici, int(sayfa.cizgiler.size()));
            return true;
        });
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QCOMPARE(bul<QComboBox>(&pencere, "Cmb_Yazici")->currentText(), yazi("Oda 3 Lazer"));

        // The sheet goes to the chosen printer.
        QTest::mouseClick(bul<QPushButton>(&pencere, "Cmd_SayfaBas"), Qt::LeftButton);
        // One click sends exactly one sheet.
        QCOMPARE(basilan.size(), size_t(1));
        QCOMPARE(basilan[0].first, yazi("Oda 3 Lazer"));
        // The count only needs to be large, since the sheet holds many drawn lines.
        QVERIFY(basilan[0].second > 100); // rulers, crosshairs, outlines

        // Three crosshairs as a printer 0.4 degree askew, 1 % small across, 1.5 mm left put them.
        const auto &artilar = pencere.form().artilar();
        // The form lays out five crosshairs. Only the first three get measurements here; the
        // fourth (index 3) is used below for the half-filled case.
        QCOMPARE(int(artilar.size()), 5);
        for (int i = 0; i < 3; ++i) {
            // For each crosshair the simulated printed place is typed, X then Y, as a user reading
            // a ruler would.
            const QPointF q = yaziciBasar(artilar[size_t(i)].yer, 0.99, 1.0, 0.4, QPointF(-1.5, 0.6));
            QLineEdit *x = bul<QLineEdit>(&pencere, qPrintable(QStringLiteral("Txt_OlcuX_%1").arg(i)));
            QLineEdit *y = bul<QLineEdit>(&pencere, qPrintable(QStringLiteral("Txt_OlcuY_%1").arg(i)));
            x->setFocus();
            QTest::keyClicks(x, mmMetni(q.x()));
            QTest::keyClick(x, Qt::Key_Return); // on to the next box, as the other windows do
            // Return in an X box must move focus to the matching Y box; otherwise the Y text would
            // go into the wrong field.
            QCOMPARE(QApplication::focusWidget(), y);
            QTest::keyClicks(y, mmMetni(q.y()));
        }
        QTest::mouseClick(bul<QPushButton>(&pencere, "Cmd_Hesapla"), Qt::LeftButton);
        const YaziciDuzeltmesi d = pencere.girilen();
        // The computed correction must undo the simulated printer. A 0.99 scale across is answered
        // by sx = 100/0.99, about 101.01. sy stays 100, and the 0.4 degree turn is answered by
        // donme of about -0.4, each within 0.02; the offset is not checked here.
        QVERIFY2(std::abs(d.sx - 100 / 0.99) < 0.02, qPrintable(QString::number(d.sx)));
        QVERIFY2(std::abs(d.sy - 100) < 0.02, qPrintable(QString::number(d.sy)));
        QVERIFY2(std::abs(d.donme + 0.4) < 0.02, qPrintable(QString::number(d.donme)));
        QVERIFY(bul<QLabel>(&pencere, "Lbl_Durum")->text().contains(yazi("Hesaplandı")));

        // Nothing is stored before "Kaydet".
        QVERIFY(!kayitliDuzeltme(veri, yazi("Oda 3 Lazer"), nullptr).has_value());
        QTest::mouseClick(bul<QPushButton>(&pencere, "Cmd_Kaydet"), Qt::LeftButton);
        // After Kaydet the stored row equals the computed correction once passed through yuvarla.
        // Comparing through metin makes every field count.
        QCOMPARE(metin(kayitliDuzeltme(veri, yazi("Oda 3 Lazer"), nullptr)), metin(yuvarla(d)));

        // A half-filled crosshair is said, and the values stay.
        bul<QLineEdit>(&pencere, "Txt_OlcuX_3")->setText(yazi("270"));
        // Only X of crosshair index 3 is filled. Hesapla must then name that crosshair ("Sağ Alt")
        // in the status and keep the last good result.
        QTest::mouseClick(bul<QPushButton>(&pencere, "Cmd_Hesapla"), Qt::LeftButton);
        QVERIFY(bul<QLabel>(&pencere, "Lbl_Durum")->text().contains(yazi("Sağ Alt")));
        QCOMPARE(metin(pencere.girilen()), metin(yuvarla(d)));

        // Esc closes the window.
        QTest::keyClick(&pencere, Qt::Key_Escape);
        // Escape alone must hide the window, with no other button pressed.
        QVERIFY(!pencere.isVisible());
    }

    void typedValuesAreStoredAndShownAgain()
    {
        {
            // As the preview and the editor open it: modal, on its own event loop.
            FrmYaziciAyari pencere(veri, yazi("Oda 5"));
            QString girilen;
            // The watcher must be armed before exec(), because exec() blocks in its own event loop
            // until the window closes. The lambda runs inside that loop once the modal window is
            // active.
            test::pencereBekle(yazi("frm_yazici_ayari"), [&](QWidget *w) {
                QDoubleSpinBox *dx = bul<QDoubleSpinBox>(w, "Txt_Dx");
                dx->setFocus();
                // Selecting all first makes the typed text replace the spin box's value instead of
                // being inserted into it.
                dx->selectAll();
                QTest::keyClicks(dx, yazi("1,5"));
                QDoubleSpinBox *dy = bul<QDoubleSpinBox>(w, "Txt_Dy");
                dy->setFocus();
                dy->selectAll();
                QTest::keyClicks(dy, yazi("-2"));
                // Read before saving, so the comparison after exec() checks what the spin boxes
                // hold, independent of storage.
                girilen = metin(pencere.girilen());
                // Alt+K reaches Kaydet through its mnemonic. The status check then retries until
                // the label reports the save.
                QTest::keyClick(dy, Qt::Key_K, Qt::AltModifier); // &Kaydet, pressed a moment later
                QTRY_VERIFY(bul<QLabel>(w, "Lbl_Durum")->text().contains(yazi("kaydedildi")));
                // Escape ends exec(), which lets the outer comparison run.
                QTest::keyClick(dy, Qt::Key_Escape);
            });
            pencere.exec();
            QCOMPARE(girilen, yazi("1.5 -2 100 100 0"));
        }
        // Only the offsets are set; the other fields keep their default values, which must match
        // what the window stored.
        YaziciDuzeltmesi beklenen;
        beklenen.dx = 1.5;
        beklenen.dy = -2.0;
        QCOMPARE(metin(kayitliDuzeltme(veri, yazi("Oda 5"), nullptr)), metin(beklenen));

        // A fresh window on the same printer must load the stored correction back into its fields.
        FrmYaziciAyari yeniden(veri, yazi("Oda 5"));
        QCOMPARE(metin(yeniden.girilen()), metin(beklenen));
        // Cleared and stored: the printer prints as it did before.
        QTest::mouseClick(bul<QPushButton>(&yeniden, "Cmd_Sifirla"), Qt::LeftButton);
        QTest::mouseClick(bul<QPushButton>(&yeniden, "Cmd_Kaydet"), Qt::LeftButton);
        // After reset and save the printer has no stored row at all, not a zeroed one.
        QVERIFY(!kayitliDuzeltme(veri, yazi("Oda 5"), nullptr).has_value());
    }

    void previewShowsAPrintersCorrectionOnRequest()
    {
        {
            // The correction for "Kaydirilan" is written straight into the database in its own
            // scope, so that handle is gone before the print session opens the same data.
            SqliteDatabase db;
            QVERIFY(belgeVeritabaniAc(veri, db));
            YaziciDuzeltmesi d;
            d.dx = 12;
            d.dy = -8;
            QVERIFY(yaziciAyariYaz(db, yazi("Kaydirilan"), d));
        }
        BaskiOturumu oturum;
        QVERIFY(oturum.ac(veri));
        TekliBasim tek(oturum);
        tek.kutuDegistir(KutuKutukNo, yazi("8"));
        tek.numaraGirildi();
        OnizlemePenceresi pencere(tek.yazdir());
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // Waits up to 60 seconds for page generation before the page count is polled.
        pencere.uretimiBekle(60000);
        QTRY_VERIFY(pencere.gorunum()->sayfaSayisi() == 1);
        // The preview starts with no correction applied.
        QVERIFY(!pencere.gorunum()->duzeltme().has_value());
        // A short wait processes pending events so the grab shows the finished paint.
        QTest::qWait(50);
        const QImage once = pencere.gorunum()->viewport()->grab().toImage();

        auto *menu = bul<QMenu>(&pencere, "Menu_YaziciDuzeltmesi");
        // aboutToShow is emitted by hand so the menu builds its actions without being shown; the
        // test then finds the printer's action by object name.
        emit menu->aboutToShow();
        QAction *secim = menu->findChild<QAction *>(yazi("Duzeltme_Kaydirilan"));
        QVERIFY(secim);
        secim->trigger();
        QVERIFY(pencere.gorunum()->duzeltme().has_value());
        QCOMPARE(pencere.gorunum()->duzeltme()->dx, 12.0);
        QTest::qWait(50);
        const QImage sonra = pencere.gorunum()->viewport()->grab().toImage();
        // A 12 mm by -8 mm shift must change the rendered pixels.
        QVERIFY(once != sonra);

        // Back to none: the page as before.
        emit menu->aboutToShow();
        menu->findChild<QAction *>(yazi("Duzeltme_Yok"))->trigger();
        QVERIFY(!pencere.gorunum()->duzeltme().has_value());
        QTest::qWait(50);
        // Choosing "none" must give back the first image pixel for pixel.
        QCOMPARE(pencere.gorunum()->viewport()->grab().toImage(), once);

        // The tool opens the window, for the printer shown.
        emit menu->aboutToShow();
        // The shifted printer is chosen again, so the calibration tool has a shown printer to open
        // for.
        menu->findChild<QAction *>(yazi("Duzeltme_Kaydirilan"))->trigger();
        QString acilanYazici;
        test::pencereBekle(yazi("frm_yazici_ayari"), [&](QWidget *w) {
            acilanYazici = bul<QComboBox>(w, "Cmb_Yazici")->currentText();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // Triggering blocks in the modal window's loop. The watcher records the preselected
        // printer and closes the window with Escape, so the comparison runs afterwards.
        bul<QAction>(&pencere, "Arac_YaziciAyari")->trigger();
        QCOMPARE(acilanYazici, yazi("Kaydirilan"));
        pencere.close();
    }

    void layoutEditorOpensTheWindow()
    {
        // The layout editor's button must open the same window, recognised by its object name and
        // checked by its title.
        FrmDiplomaParametreleri editor(veri);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        bool acildi = false;
        test::pencereBekle(yazi("frm_yazici_ayari"), [&](QWidget *w) {
            acildi = w->windowTitle() == yazi("Yazıcı Ayarı");
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QTest::mouseClick(bul<QPushButton>(&editor, "Cmd_Yazici_Ayari"), Qt::LeftButton);
        QVERIFY(acildi);
        editor.close();
    }

    void cleanupTestCase()
    {
        // The message recorder is released before the temporary root, reversing the order in which
        // initTestCase made them.
        mesajlar.reset();
        kok.reset();
    }
};

BELGEBAS_GUI_TESTI(YaziciAyariTest)
#include "yazici_ayari_test.moc"
