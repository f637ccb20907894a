/*
 * Drives the layout editor window through its page view. The slots cover mouse drags and corner
 * resizes, arrow-key nudges, table edits mirrored in the view, loading and aligning a scanned
 * blank form, the proof PDF, a damaged scan file, and the remembered window size. Each slot opens
 * a fresh window through the EditorTesti fixture: init prepares it, and cleanup saves the session
 * before tearing it down. ac fixes the view's DPI so that at 100 % one layout millimetre is four
 * pixels, which lets pixel moves be turned into exact cell values. Table states are compared as
 * whole cell lists from hucreler, so undo and redo are checked cell for cell.
 */
#include "gui/gui_test.h"
#include "gui/layout_editor_fixture.h"
#include "support/layout_cells.h"

#include "common/ini_file.h"
#include "gui/common/messages.h"
#include "gui/workflows/frm_diploma_parametreleri.h"
#include "gui/workflows/secim_dialoglari.h"
#include "gui/workflows/yerlesim_ekranlari.h"
#include "gui/workflows/yerlesim_sayfa_gorunumu.h"
#include "render/form_scan.h"
#include "render/length.h"
#include "store/layout_database.h"
#include "workflows/layout_exchange.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace belgebas;
using namespace belgebas::gui;

using test::hucreler;
using test::kDortPikselDpi;

class YerlesimSayfasiTest : public QObject, test::EditorTesti {
    Q_OBJECT

    YerlesimSayfaGorunumu *gorunum() const { return pencere->sayfaPaneli()->gorunum(); }
    // The session's live table. The view and the grid both show it, so cell reads see a drag's
    // effect at once.
    LayoutTable &tablo() const { return pencere->oturum().tablo(); }

    void ac()
    {
        // When opening already failed, ac returns before setDpi so nothing touches a missing
        // window.
        pencereyiAc();
        if (QTest::currentTestFailed())
            return;
        // Fixed DPI makes the scale predictable: four pixels per millimetre at 100 %, so a 10 mm
        // shift is 40 pixels.
        gorunum()->setDpi(kDortPikselDpi);
    }

    // The last enabled row: drawn on top of any box it overlaps.
    int ustteKiSatir() const
    {
        // Walks from the last row to row 1 and takes the first row that is enabled ("1" in
        // KolVarYok) with its top at least 10. It returns 0 when no row qualifies, which callers
        // check before using the result.
        for (int r = kLayoutRows; r >= 1; --r)
            if (tablo().cell(r, KolVarYok) == u"1" && satirKutusu(tablo(), r).ust >= 10)
                return r;
        return 0;
    }

    // Sent to the window rather than to the focused view, so Ctrl+Z and Ctrl+Y go through the
    // window's own shortcuts.
    void ctrl(Qt::Key tus) { QTest::keyClick(pencere.get(), tus, Qt::ControlModifier); }

private slots:
    void init() { hazirla(); }

    void cleanup()
    {
        // cleanup also runs after a failed slot, so the window may be missing.
        if (pencere)
            pencere->oturum().kaydet(); // closes without the question
        temizle();
    }

    void dragMovesByWholeMillimetresAndUndoRestores()
    {
        ac();
        const QStringList once = hucreler(tablo());
        const int satir = ustteKiSatir();
        QVERIFY(satir > 0);
        const KutuMm bas = satirKutusu(tablo(), satir);

        const struct {
            double yuzde;
            QPoint surukle;
        } durumlar[] = { { 100, { 41, -22 } }, { 200, { 41, -22 } }, { 50, { -30, 18 } } };
        for (const auto &d : durumlar) {
            gorunum()->setYuzde(d.yuzde);
            // The selection is cleared so that the press itself must select the box, as checked
            // just after.
            gorunum()->setSecili(0);
            // Lets the new zoom take effect before the box's pixel area is read.
            QCoreApplication::processEvents();
            const KutuMm k0 = satirKutusu(tablo(), satir);
            const QRect alan = gorunum()->kutuAlani(satir);
            QVERIFY(!alan.isEmpty());
            const QPoint orta = alan.center();
            QWidget *vp = gorunum()->viewport();
            QTest::mousePress(vp, Qt::LeftButton, {}, orta);
            QCOMPARE(gorunum()->secili(), satir);
            // The table's current row follows the box.
            QCOMPARE(pencere->gosterilenTablo()->currentIndex().row(), satir - 1);
            // A half-way move first, so the drag arrives in more than one step, as a real mouse
            // would send it.
            QTest::mouseMove(vp, orta + d.surukle / 2);
            QTest::mouseMove(vp, orta + d.surukle);
            // Live: the cells already hold the new place before the button is let go.
            const double ppm = 4 * d.yuzde / 100;
            const int dx = int(std::lround(d.surukle.x() / ppm));
            const int dy = int(std::lround(d.surukle.y() / ppm));
            QCOMPARE(tablo().cell(satir, KolSoldan), QString::number(k0.sol + dx));
            QCOMPARE(tablo().cell(satir, KolUstten), QString::number(k0.ust + dy));
            QTest::mouseRelease(vp, Qt::LeftButton, {}, orta + d.surukle);
            // A body drag only moves the box; its width must stay as it was at the start.
            QCOMPARE(satirKutusu(tablo(), satir).genislik, bas.genislik);
        }
        // Each drag is one step: three undos bring the table back exactly, redo forward again.
        const QStringList sonra = hucreler(tablo());
        // Three undos for three drags: each drag, with all its moves, counts as a single undo
        // step.
        ctrl(Qt::Key_Z);
        ctrl(Qt::Key_Z);
        ctrl(Qt::Key_Z);
        QCOMPARE(hucreler(tablo()), once);
        // After the three undos nothing is left to undo, so no extra steps were recorded.
        QVERIFY(!pencere->oturum().geriAlinabilir());
        ctrl(Qt::Key_Y);
        ctrl(Qt::Key_Y);
        ctrl(Qt::Key_Y);
        QCOMPARE(hucreler(tablo()), sonra);
    }

    void handleSizesAndArrowsMove()
    {
        ac();
        const int satir = ustteKiSatir();
        gorunum()->setYuzde(100);
        gorunum()->setSecili(satir);
        QCoreApplication::processEvents();
        const KutuMm k0 = satirKutusu(tablo(), satir);
        QWidget *vp = gorunum()->viewport();
        // A press on the bottom-right corner grabs the resize handle instead of the body.
        const QPoint kose = gorunum()->kutuAlani(satir).bottomRight();
        QTest::mousePress(vp, Qt::LeftButton, {}, kose);
        // At 4 px/mm, (20, 8) px adds 5 mm of width and 2 mm of height, while left and top stay
        // put.
        QTest::mouseMove(vp, kose + QPoint(20, 8));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, kose + QPoint(20, 8));
        const KutuMm k1 = satirKutusu(tablo(), satir);
        QCOMPARE(k1.sol, k0.sol);
        QCOMPARE(k1.ust, k0.ust);
        QCOMPARE(k1.genislik, k0.genislik + 5);
        QCOMPARE(k1.yukseklik, k0.yukseklik + 2);

        gorunum()->setFocus();
        // Each arrow key moves the box 1 mm: two Rights add 2 to the left edge, and one Up takes 1
        // off the top.
        QTest::keyClick(gorunum(), Qt::Key_Right);
        QTest::keyClick(gorunum(), Qt::Key_Right);
        QTest::keyClick(gorunum(), Qt::Key_Up);
        const KutuMm k2 = satirKutusu(tablo(), satir);
        QCOMPARE(k2.sol, k1.sol + 2);
        QCOMPARE(k2.ust, k1.ust - 1);
        // One undo reverts only the last arrow (Up), so every key press is its own undo step.
        ctrl(Qt::Key_Z);
        QCOMPARE(satirKutusu(tablo(), satir).sol, k1.sol + 2);
        QCOMPARE(satirKutusu(tablo(), satir).ust, k1.ust);
    }

    void tableEditsShowInTheViewAndSelectTheBox()
    {
        ac();
        gorunum()->setYuzde(100);
        const int satir = ustteKiSatir();
        const QRect once = gorunum()->kutuAlani(satir);
        QTableView *t = pencere->gosterilenTablo();
        // Model indexes are zero-based while table rows and columns start at 1, hence the -1 on
        // both. Adding 10 mm to the left edge must move the box 40 px at 100 %.
        QVERIFY(t->model()->setData(t->model()->index(satir - 1, KolSoldan - 1),
            QString::number(satirKutusu(tablo(), satir).sol + 10)));
        QCOMPARE(gorunum()->kutuAlani(satir).left(), once.left() + 40);
        // Making any cell of the row current selects that row's box in the view.
        t->setCurrentIndex(t->model()->index(satir - 1, KolFontAdi - 1));
        QCOMPARE(gorunum()->secili(), satir);
        // Disabling hides the box; the faint view shows it again.
        QVERIFY(t->model()->setData(
            t->model()->index(satir - 1, KolVarYok - 1), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(gorunum()->kutuAlani(satir).isEmpty());
        pencere->findChild<QCheckBox *>(QStringLiteral("Chk_Pasifler"))->setChecked(true);
        QVERIFY(!gorunum()->kutuAlani(satir).isEmpty());
        // A cell edit, then the header row, then the defaults: each undone exactly.
        const QStringList a = hucreler(tablo());
        // Three snapshots: a is the start, b is after the header checkbox; the defaults button
        // then changes cells again.
        pencere->findChild<QCheckBox *>(QStringLiteral("vaSpreadHeader_10"))->click();
        const QStringList b = hucreler(tablo());
        QVERIFY(a != b);
        // A yes answer is queued before the click, so a question raised by the defaults button is
        // answered without blocking.
        mesajlar->yanitlar << Yanit::Evet;
        pencere->findChild<QPushButton *>(QStringLiteral("Cmd_Parametre"))->click();
        QVERIFY(hucreler(tablo()) != b);
        // Two undos step back through the defaults and then the header click, each restoring its
        // snapshot exactly, including the header checkbox.
        ctrl(Qt::Key_Z);
        QCOMPARE(hucreler(tablo()), b);
        ctrl(Qt::Key_Z);
        QCOMPARE(hucreler(tablo()), a);
        QVERIFY(!pencere->findChild<QCheckBox *>(QStringLiteral("vaSpreadHeader_10"))->isChecked());
    }

    void scanIsTakenInAlignedByTwoMarksAndNotScaledPerPaint()
    {
        ac();
        gorunum()->setYuzde(100);
        // A sample blank form scanned at 5.0 with its corner at (-6, -4) mm. The check on bx below
        // expects 0.2 mm per pixel, the reciprocal of 5.0.
        const OrnekTarama tarama = ornekBosForm(gorunum()->sayfa(), 5.0, QPointF(-6, -4));
        const QString png = klasor->filePath(QStringLiteral("tarama.png"));
        QVERIFY(tarama.resim.save(png));
        // The queued path answers the file dialog that Cmd_Tarama_Yukle opens.
        dialoglar->dosyaYanitlari << png;
        pencere->findChild<QPushButton *>(QStringLiteral("Cmd_Tarama_Yukle"))->click();
        QVERIFY(gorunum()->tarama().varMi());
        // Loading writes the scan settings file for form type 1, which is read back further down.
        QVERIFY(QFile::exists(taramaAyarDosyasi(yol(), 1)));

        // The marks clicked on the scan where the corners rule puts them, their places typed.
        for (int i = 0; i < 2; ++i) {
            // The default alignment (the corners rule) maps each mark's pixel to millimetres. That
            // is where the freshly loaded scan shows the mark, so the click lands on it.
            const auto koseler = TaramaEslemesi::kur(
                TaramaHizalama(), tarama.resim.size(), gorunum()->sayfa().paperTwips / Length::kTwipsPerMm);
            QVERIFY(koseler);
            const QPointF nokta = gorunum()->mmdenNokta(koseler.deger.mm(tarama.isaretPiksel[i]));
            // Each mark takes three steps: arm it with its button, click it on the view, then type
            // its true place in millimetres.
            pencere->findChild<QPushButton *>(QStringLiteral("Cmd_Isaret%1").arg(i + 1))->click();
            QTest::mouseClick(gorunum()->viewport(), Qt::LeftButton, {}, nokta.toPoint());
            const QString no = QString::number(i + 1);
            pencere->findChild<QDoubleSpinBox *>(QStringLiteral("Spn_Isaret%1_X").arg(no))
                ->setValue(tarama.isaretMm[i].x());
            pencere->findChild<QDoubleSpinBox *>(QStringLiteral("Spn_Isaret%1_Y").arg(no))
                ->setValue(tarama.isaretMm[i].y());
        }
        // Aligning by the two marks must store the two-mark alignment type for form type 1.
        pencere->findChild<QPushButton *>(QStringLiteral("Cmd_Hizala_Isaretler"))->click();
        const auto ayar = taramaAyarlariniOku(yol(), 1);
        QVERIFY(ayar.has_value());
        QCOMPARE(int(ayar->hizalama.tur), int(TaramaHizalama::Tur::IkiIsaret));
        // Clicked to the pixel: the scan's corner lands within a pixel's width of (-6, -4) mm.
        const auto e = TaramaEslemesi::kur(ayar->hizalama, tarama.resim.size(), QSizeF(297, 210));
        QVERIFY(e);
        QVERIFY(std::abs(e.deger.mm(QPointF(0, 0)).x() + 6) < 0.5);
        QVERIFY(std::abs(e.deger.mm(QPointF(0, 0)).y() + 4) < 0.5);
        QVERIFY(std::abs(e.deger.bx - 0.2) < 0.005);

        // Sliders are kept; a drag repaints without scaling the scan again.
        pencere->findChild<QSlider *>(QStringLiteral("Sld_Opaklik"))->setValue(55);
        QCOMPARE(taramaAyarlariniOku(yol(), 1)->opaklik, 55);
        gorunum()->repaint();
        // The view counts how many times it rescaled the scan. A drag with five repaints must not
        // add to the count, while a zoom change must add exactly one.
        const int olcekleme = gorunum()->taramaOlceklemeSayisi();
        QVERIFY(olcekleme >= 1);
        const int satir = ustteKiSatir();
        const QPoint orta = gorunum()->kutuAlani(satir).center();
        QTest::mousePress(gorunum()->viewport(), Qt::LeftButton, {}, orta);
        for (int i = 1; i <= 5; ++i) {
            QTest::mouseMove(gorunum()->viewport(), orta + QPoint(4 * i, 0));
            gorunum()->repaint();
        }
        QTest::mouseRelease(gorunum()->viewport(), Qt::LeftButton, {}, orta + QPoint(20, 0));
        QCOMPARE(gorunum()->taramaOlceklemeSayisi(), olcekleme);
        gorunum()->setYuzde(150);
        gorunum()->repaint();
        QCOMPARE(gorunum()->taramaOlceklemeSayisi(), olcekleme + 1);

        // A new window of the form type finds the scan and its alignment.
        pencere->oturum().kaydet();
        pencere.reset();
        ac();
        // Read on a worker while the window opens.
        QTRY_VERIFY(!pencere->sayfaPaneli()->taramaOkunuyor());
        QVERIFY(gorunum()->tarama().varMi());
        QCOMPARE(int(gorunum()->tarama().ayarlar.hizalama.tur), int(TaramaHizalama::Tur::IkiIsaret));
        QCOMPARE(gorunum()->tarama().ayarlar.opaklik, 55);
    }

    void proofFromTheEditorAndTheCornersRule()
    {
        ac();
        const OrnekTarama tarama = ornekBosForm(gorunum()->sayfa(), 3.0, QPointF(-5, -5));
        const QString png = klasor->filePath(QStringLiteral("tarama.png"));
        QVERIFY(tarama.resim.save(png));
        // Loaded directly, without the file dialog; a fresh scan gets the corners rule.
        QVERIFY(pencere->sayfaPaneli()->taramaYukle(png));
        // Taken in with the corners rule; the button puts it back after the marks.
        QCOMPARE(int(gorunum()->tarama().ayarlar.hizalama.tur), int(TaramaHizalama::Tur::Koseler));
        // Any two-mark alignment is set first, so that the button has something to replace with
        // the corners rule again.
        TaramaHizalama h;
        h.tur = TaramaHizalama::Tur::IkiIsaret;
        h.piksel1 = QPointF(10, 10);
        h.piksel2 = QPointF(500, 400);
        h.mm1 = QPointF(5, 5);
        h.mm2 = QPointF(200, 150);
        gorunum()->setHizalama(h);
        pencere->findChild<QPushButton *>(QStringLiteral("Cmd_Hizala_Koseler"))->click();
        QCOMPARE(int(taramaAyarlariniOku(yol(), 1)->hizalama.tur), int(TaramaHizalama::Tur::Koseler));

        const QString pdf = klasor->filePath(QStringLiteral("prova.pdf"));
        dialoglar->dosyaYanitlari << pdf;
        // The file dialog's answer is queued before the proof button is clicked.
        pencere->findChild<QPushButton *>(QStringLiteral("Cmd_Prova"))->click();
        QVERIFY(QFile::exists(pdf));
        // pdfimages -list prints a column row and a dashed row, then one row per image, so three
        // rows mean the proof holds exactly one image.
        QProcess p;
        p.start(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf });
        QVERIFY(p.waitForFinished(60000));
        const QStringList satirlar
            = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(satirlar.size(), 3); // the header and one image
    }

    void damagedScanIsRefusedInTheLabel()
    {
        ac();
        const QString kotu = klasor->filePath(QStringLiteral("kotu.png"));
        QFile f(kotu);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A valid PNG signature followed by junk, so the file looks like a PNG but cannot be
        // decoded.
        f.write("\x89PNG\r\n\x1a\n bozuk");
        f.close();
        QVERIFY(!pencere->sayfaPaneli()->taramaYukle(kotu));
        QVERIFY(!gorunum()->tarama().varMi());
        const QString metin = pencere->findChild<QLabel *>(QStringLiteral("Lbl_Tarama"))->text();
        QVERIFY2(metin.contains(QStringLiteral("okunamadı")), qPrintable(metin));
        // The failure appears only in the label; no message box is shown.
        QVERIFY(mesajlar->gosterilenler.isEmpty());
    }

    void windowSizeIsRemembered()
    {
        ac();
        // The first opening uses the default size.
        QCOMPARE(pencere->size(), FrmDiplomaParametreleri::varsayilanBoyut());
        pencere->resize(1400, 820);
        // close() must return true, meaning it was not refused. The size is written under the
        // "Pencereler" section as "width,height".
        QVERIFY(pencere->close());
        pencere.reset();
        QCOMPARE(iniOku(belgebasIniYolu(yol()), QStringLiteral("Pencereler"),
                     QStringLiteral("frm_diploma_parametreleri")),
            std::optional<QString>(QStringLiteral("1400,820")));
        ac();
        // A new window reopens at the stored size.
        QCOMPARE(pencere->size(), QSize(1400, 820));
    }
};

BELGEBAS_GUI_TESTI(YerlesimSayfasiTest)

#include "yerlesim_sayfa_test.moc"
