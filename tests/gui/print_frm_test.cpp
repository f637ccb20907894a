/*
 * Tests the print setup window for the layout grid: its opening state, how the print type enables
 * the range boxes, how its controls map to a TabloYazdirmaSecenekleri, and what its two buttons
 * do. Every test gets a fresh default layout table, a recorder for the selection dialogs, a
 * recorder for the message boxes, and a shown PrintFrm made from that table's grid and the print
 * header. cleanup destroys these in reverse order. Real printing goes into a PDF whose path the
 * dialog recorder supplies, and pdftotext reads it back. An empty path stands for a cancelled
 * print dialog.
 */
#include "gui/gui_test.h"

#include "gui/common/messages.h"
#include "gui/workflows/print_frm.h"
#include "gui/workflows/secim_dialoglari.h"
#include "store/layout_table.h"
#include "support/cli_runner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace belgebas;
using namespace belgebas::gui;

namespace {

QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

// Returns the PDF's text as pdftotext writes it to standard output ("-"), or an empty string if
// the tool has not finished within 60 seconds. yazdirir splits this text into pages on the form
// feed that pdftotext puts between pages.
QString pdfMetni(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class PrintFrmTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LayoutTable> tablo;
    std::unique_ptr<PrintFrm> frm;
    std::unique_ptr<KaydedenSecimDialoglari> dialoglar;
    std::unique_ptr<KaydedenMesajKutusu> mesajlar;

    // Finds controls by objectName and returns null when none matches, so callers wrap the first
    // use in QVERIFY2 with the name to report which one is missing.
    QLineEdit *kutu(const char *ad) const { return frm->findChild<QLineEdit *>(QString::fromLatin1(ad)); }
    QCheckBox *tik(const char *ad) const { return frm->findChild<QCheckBox *>(QString::fromLatin1(ad)); }
    QComboBox *liste(const char *ad) const { return frm->findChild<QComboBox *>(QString::fromLatin1(ad)); }

private slots:
    void init()
    {
        // Parametre_Yukle fills the table with the default layout rows, which yazdirir later
        // expects to find in the printed text.
        tablo = std::make_unique<LayoutTable>();
        tablo->Parametre_Yukle();
        dialoglar = std::make_unique<KaydedenSecimDialoglari>();
        mesajlar = std::make_unique<KaydedenMesajKutusu>();
        frm = std::make_unique<PrintFrm>(yerlesimIzgarasi(*tablo), yerlesimBaskiBasligi());
        frm->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    }

    void cleanup()
    {
        // The window goes first, before the recorders and before the table whose grid it was
        // given.
        frm.reset();
        mesajlar.reset();
        dialoglar.reset();
        tablo.reset();
    }

    void acilis()
    {
        QCOMPARE(frm->objectName(), QStringLiteral("PrintFrm"));
        QCOMPARE(frm->windowTitle(), QStringLiteral("Print Setup"));
        // The window offers no close button, so the two push buttons are the only way out.
        QVERIFY(!(frm->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(
            kutu("Header")->text(), s(" TARVİ Diploma Basımı Parametreleri (Lise ve Dengi Okullar için)"));
        for (const char *ad : { "JobName", "Footer", "AbortMsg", "LMargin", "RMargin", "TMargin", "BMargin",
                 "ColToBreak", "RowToBreak" }) {
            QVERIFY2(kutu(ad), ad);
            QVERIFY2(kutu(ad)->text().isEmpty(), ad);
            QVERIFY2(kutu(ad)->isEnabled(), ad);
        }
        // These range boxes are disabled while the print type is "All".
        for (const char *ad : { "Col", "Col2", "Row", "Row2", "PageStart", "PageEnd" }) {
            QVERIFY2(kutu(ad), ad);
            QVERIFY2(!kutu(ad)->isEnabled(), ad);
        }
        QCOMPARE(liste("pType")->currentText(), QStringLiteral("All"));
        QCOMPARE(liste("pType")->count(), 4);
        QCOMPARE(liste("Orientation")->currentText(), QStringLiteral("Default"));
        // Index 2 is the value secenekler expects back as PrintOrientation 2.
        QCOMPARE(liste("Orientation")->itemText(2), QStringLiteral("Landscape"));
        struct Tik {
            const char *ad;
            const char *metin;
            bool isaretli;
        };
        const Tik tikler[] = {
            { "UseDataMax", "Sadece Bilgileri Olan Satırları Yazdır.", false },
            { "ColHdrs", "Kolon Başlıkları", true },
            { "RowHdrs", "Satır Başlıkları", true },
            { "Gridlines", "Gridlines", true },
            { "border", "Sınırlar", true },
            { "shadows", "Gölgeler", true },
            { "pcolor", "Renk", false },
            { "colbreak", "Kolon Kesmesi", false },
            { "rowbreak", "Satır Kesmesi", false },
        };
        for (const Tik &t : tikler) {
            QVERIFY2(tik(t.ad), t.ad);
            QCOMPARE(tik(t.ad)->text(), s(t.metin));
            QCOMPARE(tik(t.ad)->isChecked(), t.isaretli);
        }
        QCOMPARE(frm->findChild<QPushButton *>(QStringLiteral("PrintBtn"))->text(), s("&Yazdır"));
        QCOMPARE(frm->findChild<QPushButton *>(QStringLiteral("Command1"))->text(), s("İ&ptal"));
    }

    // Each row gives a print type name, whether the four cell range boxes should be enabled, and
    // whether the two page boxes should be enabled. "All again" checks that leaving a range type
    // disables both groups.
    void dokumTuru_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("hucre");
        QTest::addColumn<bool>("sayfa");
        QTest::newRow("Cell range") << s("Cell range") << true << false;
        QTest::newRow("Page range") << s("Page range") << false << true;
        QTest::newRow("Current page") << s("Current page") << false << false;
        QTest::newRow("All again") << s("All") << false << false;
    }

    void dokumTuru()
    {
        QFETCH(QString, tur);
        QFETCH(bool, hucre);
        QFETCH(bool, sayfa);
        // From the other extreme first, so that every change is seen.
        liste("pType")->setCurrentIndex(hucre ? 3 : 1);
        // findText resolves the name to its index, so the test does not depend on where each type
        // sits in the list.
        liste("pType")->setCurrentIndex(liste("pType")->findText(tur));
        for (const char *ad : { "Col", "Col2", "Row", "Row2" })
            QCOMPARE(kutu(ad)->isEnabled(), hucre);
        QCOMPARE(kutu("PageStart")->isEnabled(), sayfa);
        QCOMPARE(kutu("PageEnd")->isEnabled(), sayfa);
    }

    void secenekler()
    {
        kutu("JobName")->setText(s("Döküm"));
        kutu("Footer")->setText(s("Son"));
        kutu("AbortMsg")->setText(s("Durdur"));
        kutu("LMargin")->setText(QStringLiteral("720"));
        kutu("TMargin")->setText(QStringLiteral("360,5"));
        liste("Orientation")->setCurrentIndex(2);
        liste("pType")->setCurrentIndex(1);
        kutu("Col")->setText(QStringLiteral("2"));
        kutu("Col2")->setText(QStringLiteral("5"));
        kutu("Row")->setText(QStringLiteral("3"));
        kutu("Row2")->setText(QStringLiteral("x"));
        tik("UseDataMax")->setChecked(true);
        tik("shadows")->setChecked(false);
        // Greyed counts as ticked.
        tik("pcolor")->setTristate(true);
        tik("pcolor")->setCheckState(Qt::PartiallyChecked);
        kutu("ColToBreak")->setText(QStringLiteral("4"));
        kutu("RowToBreak")->setText(QStringLiteral("9"));
        tik("rowbreak")->setChecked(true);

        const TabloYazdirmaSecenekleri o = frm->secenekler();
        QCOMPARE(o.PrintJobName, s("Döküm"));
        QCOMPARE(o.PrintFooter, s("Son"));
        QCOMPARE(o.PrintAbortMsg, s("Durdur"));
        // The header comes from the value given to the constructor, not from the Header box's
        // text.
        QCOMPARE(o.PrintHeader, yerlesimBaskiBasligi());
        QCOMPARE(o.PrintMarginLeft, 720.0);
        // "360,5" yields 360.0: the part after the comma does not reach the option.
        QCOMPARE(o.PrintMarginTop, 360.0);
        // A margin box left empty yields 0.0.
        QCOMPARE(o.PrintMarginRight, 0.0);
        QCOMPARE(o.PrintOrientation, 2);
        QCOMPARE(o.PrintType, 1);
        QCOMPARE(o.Col, 2);
        QCOMPARE(o.Col2, 5);
        QCOMPARE(o.Row, 3);
        // The unreadable "x" in Row2 yields 0, while the other three range boxes keep their
        // numbers.
        QCOMPARE(o.Row2, 0);
        QVERIFY(o.PrintUseDataMax);
        QVERIFY(!o.PrintShadows);
        QVERIFY(o.PrintColor);
        QVERIFY(o.PrintGrid && o.PrintBorder && o.PrintRowHeaders && o.PrintColHeaders);
        QCOMPARE(o.ColPageBreak, 0); // not ticked
        // RowToBreak's 9 passes through because rowbreak is ticked, unlike ColToBreak's 4 above.
        QCOMPARE(o.RowPageBreak, 9);
    }

    void iptalYazdirmaz()
    {
        // Command1 is the cancel button. It hides the window, and the empty list of job names
        // shows that no print was started.
        QTest::mouseClick(frm->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(!frm->isVisible());
        QVERIFY(dialoglar->isAdlari.isEmpty());
    }

    void yazdirir()
    {
        QTemporaryDir klasor;
        // Setting this path makes the recorded print dialog accept, so the job is written into
        // this PDF.
        dialoglar->yaziciPdfYolu = klasor.filePath(QStringLiteral("dokum.pdf"));
        kutu("JobName")->setText(s("Belge düzeni"));
        kutu("Footer")->setText(s("Okul müdürlüğü"));
        liste("Orientation")->setCurrentIndex(2);
        tik("rowbreak")->setChecked(true);
        kutu("RowToBreak")->setText(QStringLiteral("25"));
        QTest::mouseClick(frm->findChild<QPushButton *>(QStringLiteral("PrintBtn")), Qt::LeftButton);
        QVERIFY(!frm->isVisible());
        QCOMPARE(dialoglar->isAdlari, QStringList { s("Belge düzeni") });
        QVERIFY(QFile::exists(dialoglar->yaziciPdfYolu));
        const QString metin = pdfMetni(dialoglar->yaziciPdfYolu);
        const int sayfa = test::pdfSayfaSayisi(dialoglar->yaziciPdfYolu);
        // At least two pages are needed, so that the per-page counts below show the header and
        // footer repeat on every page.
        QVERIFY(sayfa >= 2);
        QCOMPARE(metin.count(s("TARVİ Diploma Basımı Parametreleri")), sayfa);
        QCOMPARE(metin.count(s("Okul müdürlüğü")), sayfa);
        // Each default layout row's field name (KolAlanAdi), from 1 to kLayoutRows, must appear
        // somewhere in the printed text.
        for (int r = 1; r <= kLayoutRows; ++r)
            QVERIFY2(metin.contains(tablo->cell(r, KolAlanAdi).trimmed()), qPrintable(QString::number(r)));
        // The break before row 25: no page holds both row 24 and row 25.
        const QStringList sayfalar = metin.split(u'\f');
        bool yirmiBes = false;
        for (const QString &p : sayfalar) {
            // These two texts are the field names of rows 24 and 25.
            QVERIFY(
                !(p.contains(s("Kız ise 'oğlu' çizilecek")) && p.contains(s("Erkek ise 'kızı' çizilecek"))));
            // Records that row 25's text appeared at all, so the check above cannot pass merely
            // because the text is missing.
            yirmiBes = yirmiBes || p.contains(s("Erkek ise 'kızı' çizilecek"));
        }
        QVERIFY(yirmiBes);
    }

    void kapaliYaziciDialogu()
    {
        // The print dialog cancelled: nothing printed, the window closes as the button says.
        QTest::mouseClick(frm->findChild<QPushButton *>(QStringLiteral("PrintBtn")), Qt::LeftButton);
        // The job name is recorded even though the dialog was cancelled, and no message box is
        // shown for the cancellation.
        QCOMPARE(dialoglar->isAdlari.size(), 1);
        QVERIFY(!frm->isVisible());
        QVERIFY(mesajlar->gosterilenler.isEmpty());
    }
};

BELGEBAS_GUI_TESTI(PrintFrmTest)

#include "print_frm_test.moc"
