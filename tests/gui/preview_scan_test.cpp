// The preview's "Tarama" tool: the blank form's scan under the pages on screen, and nowhere in
// what the preview writes.

#include "gui/gui_test.h"
#include "gui/preview_school.h"

#include "common/sat_ini.h"
#include "gui/common/messages.h"
#include "gui/render/page_production.h"
#include "gui/render/page_view.h"
#include "gui/render/preview_dialogs.h"
#include "gui/render/preview_window.h"
#include "render/form_scan.h"
#include "store/form_types.h"
#include "store/layout_io.h"
#include "support/cli_runner.h"
#include "support/ozel_cups.h"
#include "workflows/printing_session.h"
#include "workflows/single_print.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace belgebas;
using namespace belgebas::gui;

namespace {

// Turns a UTF-8 literal into a QString.
QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

} // namespace

// Privately takes the temporary folder, private CUPS scheduler and school folder from
// OnizlemeOkulu.
class OnizlemeTaramaTest : public QObject, test::OnizlemeOkulu {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failed QVERIFY inside kur returns only from kur, so the failure is checked here before
        // the school is built.
        kur();
        if (QTest::currentTestFailed())
            return;
        // Copies only Sabit.mdb and Data/Kalfa.mdb into the demo school.
        const QString hata = test::demoOkuluKur(veri, { "Sabit.mdb", "Data/Kalfa.mdb" });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
    }

    void cleanupTestCase() { kaldir(); }

    void scanOnScreenOnlyWhenAskedAndNeverInThePdf()
    {
        KaydedenMesajKutusu mesajlar;
        test::SinamaDiyaloglari diyaloglar;
        // An all-black scan at full strength: wherever it is drawn the page turns black.
        QImage siyah(300, 210, QImage::Format_RGB32);
        siyah.fill(Qt::black);
        const QString png = kok->filePath(s("siyah.png"));
        QVERIFY(siyah.save(png));
        // The black image is imported as form type 1's scan; brightness 0 and opacity 100 let it
        // cover the page fully.
        auto ayar = taramaIceAl(veri, 1, png);
        QVERIFY(ayar);
        ayar.deger.parlaklik = 0;
        ayar.deger.opaklik = 100;
        QVERIFY(taramaAyarlariniYaz(veri, 1, ayar.deger));

        // A single job for register number "8". The checks below wait up to 60 s for page
        // production to end and for exactly one page.
        auto is = test::tekIs(veri, s("8"));
        QVERIFY(is);
        auto pencere = std::make_unique<OnizlemePenceresi>(std::move(is));
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!pencere->uretim()->calisiyor(), 60000);
        QTRY_COMPARE(pencere->gorunum()->sayfaSayisi(), 1);

        auto *tarama = pencere->findChild<QAction *>(s("Arac_Tarama"));
        QVERIFY(tarama);
        QVERIFY(tarama->isEnabled());
        QVERIFY(!tarama->isChecked());
        QWidget *vp = pencere->gorunum()->viewport();
        // Samples every fourth pixel in each direction and counts those with gray below 20. An
        // 800×600 viewport gives 200×150 = 30000 samples.
        const auto siyahOrani = [vp] {
            const QImage r = vp->grab().toImage();
            int siyahlar = 0;
            for (int y = 0; y < r.height(); y += 4)
                for (int x = 0; x < r.width(); x += 4)
                    siyahlar += qGray(r.pixel(x, y)) < 20 ? 1 : 0;
            return double(siyahlar) / ((r.width() / 4) * (r.height() / 4));
        };
        const double once = siyahOrani();
        tarama->trigger();
        QVERIFY(pencere->gorunum()->taramaVar());
        const double acik = siyahOrani();
        // Showing the scan must raise the black share by more than 0.3.
        QVERIFY2(acik > once + 0.3, qPrintable(QStringLiteral("%1 -> %2").arg(once).arg(acik)));

        // The PDF written from the preview while the scan shows: no picture in it.
        const QString pdf = kok->filePath(s("onizleme.pdf"));
        diyaloglar.kayitYolu = pdf;
        pencere->findChild<QAction *>(s("Arac_Pdf"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!pencere->ciktiSuruyor(), 60000);
        QVERIFY(QFile::exists(pdf));
        const auto liste = test::programCalistir(s("pdfimages"), { s("-list"), pdf });
        QCOMPARE(liste.kod, 0);
        // pdfimages -list prints two header lines and then one line per image, so two non-empty
        // lines mean the PDF holds no picture.
        QCOMPARE(liste.out.split(u'\n', Qt::SkipEmptyParts).size(), 2); // the header only

        tarama->trigger();
        QVERIFY(!pencere->gorunum()->taramaVar());
        // Turning the scan off must bring the black share back to within 0.01 of where it started.
        QVERIFY(std::abs(siyahOrani() - once) < 0.01);
        pencere.reset();
    }
};

BELGEBAS_GUI_TESTI(OnizlemeTaramaTest)

#include "preview_scan_test.moc"
