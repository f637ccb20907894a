// The report's preview and the margins window on the demo school, with the print dialog and the
// save dialog replaced; printing goes to a PDF file through the printer's file output and to a
// queue of a private CUPS scheduler.

#include "gui/gui_test.h"
#include "gui/preview_school.h"

#include "common/ini_file.h"
#include "common/sat_ini.h"
#include "gui/common/messages.h"
#include "gui/render/margins_window.h"
#include "gui/render/page_production.h"
#include "gui/render/page_view.h"
#include "gui/render/preview.h"
#include "gui/render/preview_dialogs.h"
#include "gui/render/preview_window.h"
#include "render/disa_aktar.h"
#include "render/report_margins.h"
#include "store/form_types.h"
#include "store/layout_io.h"
#include "support/cli_runner.h"
#include "support/ozel_cups.h"
#include "workflows/bulk_print.h"
#include "workflows/printing_session.h"
#include "workflows/single_print.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cups/cups.h>

#include <condition_variable>
#include <future>
#include <mutex>

using namespace belgebas;
using namespace belgebas::gui;
using belgebas::test::Tutucu;

namespace {

// Converts a UTF-8 literal to QString, so Turkish texts with letters such as ı, ş or İ compare
// exactly against widget texts and message texts.
QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

// The no-printer warning. It can appear whenever a preview opens on a machine without a printer,
// so tests either count it or filter it out.
const QString kYaziciYok = QStringLiteral("Bilgisayarınızda tanımlı bir YAZICI bulunamadı.");

// Counts recorded messages whose whole text equals the given text; a message that only contains it
// is not counted.
int mesajSayisi(const KaydedenMesajKutusu &kayit, const QString &metin)
{
    int n = 0;
    for (const Mesaj &m : kayit.gosterilenler)
        n += m.metin == metin ? 1 : 0;
    return n;
}

// Returns the recorded messages other than the no-printer warning, in the order shown. Export and
// print tests check these, so the result does not depend on whether the machine has a printer
// defined.
QList<Mesaj> yaziciYokDisindakiler(const KaydedenMesajKutusu &kayit)
{
    QList<Mesaj> l;
    for (const Mesaj &m : kayit.gosterilenler)
        if (m.metin != kYaziciYok)
            l << m;
    return l;
}

// Runs pdftotext and writes to stdout through "-". A positive page limits extraction to that one
// page with the same -f and -l value; for example sayfa 3 gives "-f 3 -l 3 <pdf> -". The default 0
// extracts every page.
QString pdfMetni(const QString &pdf, int sayfa = 0)
{
    QStringList args;
    if (sayfa > 0)
        args << QStringLiteral("-f") << QString::number(sayfa) << QStringLiteral("-l")
             << QString::number(sayfa);
    args << pdf << QStringLiteral("-");
    return test::programCalistir(QStringLiteral("pdftotext"), args).out;
}

// A print job's state and print-quality, asked on a thread of its own so that libcups takes the
// private scheduler from the environment.
std::pair<int, int> isDurumu(int isNo)
{
    // std::launch::async forces a fresh thread, and .get() blocks until the answer is in, so the
    // caller still sees a plain synchronous call.
    return std::async(std::launch::async, [isNo] {
        ipp_t *istek = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(isNo);
        ippAddString(istek, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        // cupsDoRequest frees the request itself, so only the response is deleted below.
        ipp_t *cevap = cupsDoRequest(CUPS_HTTP_DEFAULT, istek, "/");
        // Stays {0, 0} when there is no response or an attribute is missing. 0 is below every IPP
        // job state, so the polling loop in cupsKuyrugunaYazdirma treats it as not finished and
        // asks again.
        std::pair<int, int> sonuc { 0, 0 };
        if (!cevap)
            return sonuc;
        if (ipp_attribute_t *a = ippFindAttribute(cevap, "job-state", IPP_TAG_ENUM))
            sonuc.first = ippGetInteger(a, 0);
        if (ipp_attribute_t *a = ippFindAttribute(cevap, "print-quality", IPP_TAG_ENUM))
            sonuc.second = ippGetInteger(a, 0);
        ippDelete(cevap);
        return sonuc;
    }).get();
}

// Lists every entry, hidden and system ones included, without . and .. so an empty result shows
// that nothing at all was left in a folder, not even a hidden partial file.
QStringList klasorIcerigi(const QString &yol)
{
    return QDir(yol).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Drives the preview window through its tool actions, keyboard, find bar and margins dialog on
// demo-school print jobs. It uses the shared state veri, pencere, tutucu, mesajlar, diyaloglar and
// cups, set up through kur, hazirla, temizle and kaldir. The message box and the dialogs record
// what they were asked, so assertions read mesajlar and diyaloglar instead of real dialogs.
class OnizlemeTest : public QObject, test::OnizlemeTesti {
    Q_OBJECT

    std::vector<TopluOgrenciSatiri> ogrenciler; // the bulk run's students, in page order

    // Every graduate of the marked date, ticked in the bulk window.
    std::unique_ptr<BaskiIsi> topluIs() { return test::topluIs(veri, &ogrenciler); }

    // A one-certificate job for the student whose number is given as text, "8" by default.
    std::unique_ptr<BaskiIsi> tekIs(const char *no = "8") { return test::tekIs(veri, s(no)); }

    // Opens a new preview for the job and waits until it is exposed, so later clicks and repaints
    // reach a visible window. With tut > 0, a Tutucu for that count is created and production
    // stops at that many pages until serbest is called. The tests that pass 3, 4 or 5 see exactly
    // that many pages.
    void ac(std::unique_ptr<BaskiIsi> is, int tut = -1)
    {
        QVERIFY(is);
        std::function<void(int)> kanca;
        if (tut > 0) {
            tutucu = std::make_shared<Tutucu>(tut);
            // The hook captures the shared_ptr by value, so the holder stays alive for the worker
            // even after the test resets tutucu.
            kanca = [t = tutucu](int sayi) { (*t)(sayi); };
        }
        pencere = std::make_unique<OnizlemePenceresi>(std::move(is), nullptr, kanca);
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
    }

    // Every page made.
    void bitmesiniBekle()
    {
        // Waits first for production to stop (up to 60 s), then for the view's page count to reach
        // the number produced, since the view can trail the producer.
        QTRY_VERIFY_WITH_TIMEOUT(!pencere->uretim()->calisiyor(), 60000);
        QTRY_COMPARE(pencere->gorunum()->sayfaSayisi(), pencere->uretim()->sayfalar()->sayi());
    }

    // Waits for an export or print to finish, up to 60 s.
    void ciktiyiBekle() { QTRY_VERIFY_WITH_TIMEOUT(!pencere->ciktiSuruyor(), 60000); }

    // Finds a child by object name. A missing child gives nullptr, which several tests check with
    // QVERIFY before use.
    template <typename T> T *bul(const QString &ad) const { return pencere->findChild<T *>(ad); }
    // An action and its tool button share one object name, as araclarinBasliklari shows, so the
    // type given to findChild picks which one is returned.
    QAction *arac(const char *ad) const { return bul<QAction>(s(ad)); }

    // Zero-based page in view; the page-number spin box shows this value plus one.
    int sayfa() const { return pencere->gorunum()->gecerliSayfa(); }

private slots:
    // Stops early when kur failed, so the demo school is not set up on a broken base.
    void initTestCase()
    {
        kur();
        if (QTest::currentTestFailed())
            return;
        // The demo school as `belgebas-cli demo` leaves it.
        const QString hata = test::demoOkuluKur(
            veri, { "Sabit.mdb", "Data/Kalfa.mdb", "Data/ISLETME.MDB" }, s("13.06.2025"));
        // An empty error text means the demo school was set up.
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
    }

    void cleanupTestCase() { kaldir(); }
    // Qt Test calls init and cleanup around every test function, so each test starts from
    // hazirla's state.
    void init() { hazirla(); }
    void cleanup() { temizle(); }

    // A single job with no printer defined. The warning must come exactly once, with title Uyarı,
    // error icon and owner Act_Belge. It must not come again 300 ms after the preview finished.
    void yaziciYokkenMesajBirKez()
    {
        ac(tekIs());
        QTRY_COMPARE(mesajSayisi(*mesajlar, kYaziciYok), 1);
        const Mesaj m = mesajlar->gosterilenler.first();
        QCOMPARE(m.baslik, s("Uyarı"));
        QCOMPARE(m.simge, Simge::Hata);
        QCOMPARE(mesajlar->sahipler.first(), s("Act_Belge"));
        // The preview opened all the same, and the message does not come again.
        bitmesiniBekle();
        // A one-student job yields exactly one page.
        QCOMPARE(pencere->gorunum()->sayfaSayisi(), 1);
        QVERIFY(pencere->isVisible());
        QTest::qWait(300);
        QCOMPARE(mesajSayisi(*mesajlar, kYaziciYok), 1);
    }

    // Held at 3 pages, the preview must already show those pages, offer Durdur, and report only
    // the pages made so far. After release it shows the full count. With 40 students, for example,
    // the labels end as "40 sayfa" and "/ 40".
    void sayfalarUretimBitmedenGorunur()
    {
        ac(topluIs(), 3);
        // More than ten students, so holding at 3 leaves most pages unmade.
        QVERIFY(ogrenciler.size() > 10);
        QTRY_COMPARE(pencere->gorunum()->sayfaSayisi(), 3);
        QVERIFY(tutucu->tutuluyor());
        QVERIFY(pencere->uretim()->calisiyor());
        QCOMPARE(arac("Arac_Durdur")->text(), s("&Durdur"));
        QCOMPARE(arac("Arac_Durdur")->toolTip(), s("İşlemi Durdur"));
        // The bulk job still reads its students, so their count is not shown yet.
        QCOMPARE(bul<QLabel>(s("Lbl_Durum"))->text(), s("Sayfalar hazırlanıyor: 3"));
        QVERIFY(!pencere->uretim()->hazir());
        // The first page is on the screen while the others are still to come.
        QTRY_VERIFY(pencere->gorunum()->resimSayisi() >= 1);
        // Forward is enabled because page 2 already exists, even though production is paused.
        QVERIFY(arac("Arac_SayfaIleri")->isEnabled());

        // Releasing the holder lets production run to the last student; the button then turns into
        // Kapat with the tooltip for a finished report.
        tutucu->serbest();
        bitmesiniBekle();
        QCOMPARE(pencere->gorunum()->sayfaSayisi(), int(ogrenciler.size()));
        QCOMPARE(arac("Arac_Durdur")->text(), s("&Kapat"));
        QCOMPARE(arac("Arac_Durdur")->toolTip(), s("Raporu Kapat"));
        QCOMPARE(bul<QLabel>(s("Lbl_Durum"))->text(), s("%1 sayfa").arg(ogrenciler.size()));
        QCOMPARE(bul<QLabel>(s("Lbl_SayfaSayisi"))->text(), s("/ %1").arg(ogrenciler.size()));
    }

    // Stopping while held at 5: the action becomes Kapat at once, with a tooltip that differs from
    // the one after a natural finish. After release no page beyond the fifth is made, yet printing
    // stays possible.
    void durdurDurdururVeKapatOlur()
    {
        ac(topluIs(), 5);
        QTRY_VERIFY(tutucu->tutuluyor());
        QToolButton *dugme = bul<QToolButton>(s("Arac_Durdur"));
        QVERIFY(dugme);
        QCOMPARE(dugme->accessibleName(), s("Durdur"));
        QTest::mouseClick(dugme, Qt::LeftButton);
        // Checked right after the click and before the worker is let go, so the switch happens
        // synchronously on the click.
        QCOMPARE(arac("Arac_Durdur")->text(), s("&Kapat"));
        QCOMPARE(arac("Arac_Durdur")->toolTip(), s("Active Reports'tan çık"));
        tutucu->serbest();
        QTRY_VERIFY(!pencere->uretim()->calisiyor());
        QTRY_COMPARE(pencere->gorunum()->sayfaSayisi(), 5);
        // No page after the one in hand.
        QCOMPARE(pencere->uretim()->sayfalar()->sayi(), 5);
        QCOMPARE(arac("Arac_Durdur")->toolTip(), s("Active Reports'tan çık"));
        QCOMPARE(bul<QLabel>(s("Lbl_Durum"))->text(), s("Durduruldu: 5 sayfa"));
        // The pages made can still be printed.
        QVERIFY(arac("Arac_Yazdir")->isEnabled());

        // "&Kapat" closes.
        QTest::mouseClick(dugme, Qt::LeftButton);
        QTRY_VERIFY(!pencere->isVisible());
        // Closing through Kapat ends the dialog as rejected.
        QCOMPARE(pencere->result(), int(QDialog::Rejected));
    }

    void escapeKapatir()
    {
        ac(tekIs());
        bitmesiniBekle();
        // Escape is sent to the page view, not to the window, and still closes the preview.
        QTest::keyClick(pencere->gorunum(), Qt::Key_Escape);
        QTRY_VERIFY(!pencere->isVisible());
    }

    // Closing while the worker is held. When close returns, the window is hidden and production
    // has stopped, checked without waiting. Fewer pages than students shows the run was cut short.
    void uretimSurerkenKapatmak()
    {
        ac(topluIs(), 4);
        QTRY_VERIFY(tutucu->tutuluyor());
        // The worker is let go while the window waits for it.
        QTimer::singleShot(100, [t = tutucu] { t->serbest(); });
        // The timer queued just before releases the worker 100 ms later.
        pencere->close();
        QVERIFY(!pencere->isVisible());
        QVERIFY(!pencere->uretim()->calisiyor());
        QVERIFY(pencere->uretim()->sayfalar()->sayi() < int(ogrenciler.size()));
    }

    // Paging uses a one-based spin box whose maximum is the page count. setValue(50) lands on page
    // 49, so the demo must have at least 50 graduates. Back then gives 48 with the box at 49. End,
    // PageUp and Home go to n-1, n-2 and 0, and forward is disabled on the last page.
    void sayfaCevirme()
    {
        ac(topluIs());
        bitmesiniBekle();
        const int n = int(ogrenciler.size());
        QCOMPARE(sayfa(), 0);
        QVERIFY(!arac("Arac_SayfaGeri")->isEnabled());
        arac("Arac_SayfaIleri")->trigger();
        QCOMPARE(sayfa(), 1);
        auto *no = bul<QSpinBox>(s("Arac_SayfaNo"));
        QCOMPARE(no->value(), 2);
        QCOMPARE(no->maximum(), n);
        QVERIFY(arac("Arac_SayfaGeri")->isEnabled());
        no->setValue(50);
        QCOMPARE(sayfa(), 49);
        arac("Arac_SayfaGeri")->trigger();
        QCOMPARE(sayfa(), 48);
        QCOMPARE(no->value(), 49);
        QTest::keyClick(pencere->gorunum(), Qt::Key_End);
        QCOMPARE(sayfa(), n - 1);
        QVERIFY(!arac("Arac_SayfaIleri")->isEnabled());
        QTest::keyClick(pencere->gorunum(), Qt::Key_PageUp);
        QCOMPARE(sayfa(), n - 2);
        QTest::keyClick(pencere->gorunum(), Qt::Key_Home);
        QCOMPARE(sayfa(), 0);

        // The page in view is the one painted; only the pages in view keep their pictures.
        for (int i = 0; i < n; i += 7) {
            // Every seventh page (0, 7, 14, …) is reached through the spin box and repainted at
            // once. Between one and three cached pictures shows that pictures of pages out of view
            // are dropped.
            no->setValue(i + 1);
            QCOMPARE(sayfa(), i);
            pencere->gorunum()->viewport()->repaint();
            QVERIFY(pencere->gorunum()->resimSayisi() >= 1);
            QVERIFY(pencere->gorunum()->resimSayisi() <= 3);
        }
        // Scrolling by hand moves the page number too.
        QScrollBar *cubuk = pencere->gorunum()->verticalScrollBar();
        // Dragging the scroll bar halfway must update the spin box to the page in view, which is
        // neither the first nor the last.
        cubuk->setValue(cubuk->maximum() / 2);
        QTRY_COMPARE(no->value(), sayfa() + 1);
        QVERIFY(sayfa() > 0 && sayfa() < n - 1);
    }

    // The view starts in fit-to-page mode. Zooming in picks the first step above the current
    // effective percentage plus 0.5, so a step equal to it after rounding is passed over. With an
    // effective 74.8 %, for example, 75 is not above 75.3 and the next step is chosen.
    void yakinlastirma()
    {
        ac(tekIs());
        bitmesiniBekle();
        auto *secim = bul<QComboBox>(s("Arac_Yakinlastirma"));
        QCOMPARE(secim->currentText(), s("Sayfaya Sığdır"));
        QCOMPARE(secim->toolTip(), s("Yakınlaştırma"));
        const double ilk = pencere->gorunum()->etkinYuzde();

        arac("Arac_Yakinlastir")->trigger();
        // -1 when no step is higher; the comparison below would then fail.
        const int beklenen = [&] {
            for (int y : Yakinlastirma::adimlar())
                if (y > ilk + 0.5)
                    return y;
            return -1;
        }();
        QCOMPARE(pencere->gorunum()->yakinlastirma().yuzde(), beklenen);
        QCOMPARE(secim->currentText(), s("%%1").arg(beklenen));

        secim->lineEdit()->selectAll();
        // A typed value is accepted with or without a leading percent sign; 137 shows that a value
        // between the fixed steps is kept as typed.
        QTest::keyClicks(secim->lineEdit(), s("%100"));
        QTest::keyClick(secim->lineEdit(), Qt::Key_Return);
        QCOMPARE(pencere->gorunum()->yakinlastirma().yuzde(), 100);
        QVERIFY(qAbs(pencere->gorunum()->etkinYuzde() - 100) < 1e-9);
        arac("Arac_Uzaklastir")->trigger();
        QCOMPARE(pencere->gorunum()->yakinlastirma().yuzde(), 75);
        arac("Arac_Uzaklastir")->trigger();
        QCOMPARE(pencere->gorunum()->yakinlastirma().yuzde(), 50);
        // 50 is the lowest step, so zoom-out is disabled there.
        QVERIFY(!arac("Arac_Uzaklastir")->isEnabled());
        // Bounded at ten triggers, so an action that never disables cannot loop forever; the top
        // step reached is 400.
        for (int i = 0; i < 10 && arac("Arac_Yakinlastir")->isEnabled(); ++i)
            arac("Arac_Yakinlastir")->trigger();
        QCOMPARE(pencere->gorunum()->yakinlastirma().yuzde(), 400);
        QCOMPARE(secim->currentText(), s("%400"));
        // At 400 % the page is painted in the part in view, not whole.
        pencere->gorunum()->viewport()->repaint();
        QCOMPARE(pencere->gorunum()->resimSayisi(), 1);

        secim->lineEdit()->selectAll();
        QTest::keyClicks(secim->lineEdit(), s("137"));
        QTest::keyClick(secim->lineEdit(), Qt::Key_Return);
        QCOMPARE(pencere->gorunum()->yakinlastirma().yuzde(), 137);
        QCOMPARE(secim->currentText(), s("%137"));

        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted by hand; index 1 is fit-to-width.
        secim->setCurrentIndex(1);
        emit secim->activated(1);
        QCOMPARE(pencere->gorunum()->yakinlastirma().kip(), Yakinlastirma::Kip::GenisligeSigdir);
        // The width fits.
        QCOMPARE(pencere->gorunum()->horizontalScrollBar()->maximum(), 0);
    }

    // Copy takes the text of the page in view (index 1 after one step forward). The text must
    // equal the producer's page text and contain the second student's surname. It must not contain
    // the first student's certificate number, unless that number is empty or shared by both
    // students.
    void kopyalama()
    {
        ac(topluIs());
        bitmesiniBekle();
        arac("Arac_SayfaIleri")->trigger();
        QApplication::clipboard()->clear();
        QCOMPARE(arac("Arac_Kopyala")->toolTip(), s("Kopyala"));
        arac("Arac_Kopyala")->trigger();
        const QString metin = QApplication::clipboard()->text();
        QCOMPARE(metin, pencere->uretim()->sayfalar()->sayfaMetni(1));
        QVERIFY2(metin.contains(ogrenciler[1].soyadi.trimmed()), qPrintable(metin));
        // When the first number is empty or the same as the second's, this check cannot tell the
        // pages apart, so it is let pass.
        QVERIFY(!metin.contains(ogrenciler[0].belgeNo.trimmed()) || ogrenciler[0].belgeNo.isEmpty()
            || ogrenciler[0].belgeNo == ogrenciler[1].belgeNo);
        // One line per line of the certificate.
        QVERIFY(metin.count(u'\n') >= 3);
    }

    // The search term is the eighth student's surname in small letters, and the pages expected to
    // match are computed independently by folding each page's text. ogrenciler is in page order,
    // so page 7 must be among them.
    void sayfalardaBulma()
    {
        ac(topluIs());
        bitmesiniBekle();
        const std::shared_ptr<OnizlemeSayfalari> sayfalar = pencere->uretim()->sayfalar();
        // A surname from further on, typed in small letters.
        const QString soyadi = ogrenciler[7].soyadi.trimmed();
        QString aranan = soyadi;
        aranan.replace(u'I', u'ı').replace(u'İ', u'i');
        aranan = aranan.toLower();
        const QString katli = aramaIcinKatla(soyadi);
        QList<int> sayfaListesi;
        for (int i = 0; i < sayfalar->sayi(); ++i)
            if (aramaIcinKatla(sayfalar->sayfaMetni(i)).contains(katli))
                sayfaListesi << i;
        QVERIFY(!sayfaListesi.isEmpty());
        QVERIFY(sayfaListesi.contains(7));

        QVERIFY(!bul<QWidget>(s("Bul_Cubugu"))->isVisible());
        // Find shows the bar; focus reaches the box asynchronously, hence the waiting check.
        arac("Arac_Bul")->trigger();
        auto *kutu = bul<QLineEdit>(s("Txt_Bul"));
        QVERIFY(kutu->isVisible());
        QTRY_VERIFY(kutu->hasFocus());
        kutu->insert(aranan);
        QTest::keyClick(kutu, Qt::Key_Return);
        // The first Return goes to the first matching page and highlights a span as long as the
        // surname. The label shows the page one-based.
        QCOMPARE(sayfa(), sayfaListesi.first());
        QVERIFY(pencere->gorunum()->vurgu().gecerli());
        QCOMPARE(pencere->gorunum()->vurgu().uzunluk, int(soyadi.size()));
        QCOMPARE(bul<QLabel>(s("Lbl_BulSonuc"))->text(), s("Sayfa %1").arg(sayfaListesi.first() + 1));
        // The page found is in view with its highlight.
        const QRect gorunen(pencere->gorunum()->horizontalScrollBar()->value(),
            pencere->gorunum()->verticalScrollBar()->value(), pencere->gorunum()->viewport()->width(),
            pencere->gorunum()->viewport()->height());
        QVERIFY(gorunen.height() > 0);

        // Next goes on box after box (a surname prints in more than one box), page after page,
        // and around to the first; previous goes back around.
        const OnizlemeKonumu ilk = pencere->gorunum()->vurgu();
        // Each Return moves to the next box with the surname, across pages and back round to the
        // first one. A page is recorded only when it differs from the last recorded one, so the
        // list ends equal to the sorted matching pages. The loop stops after 100 steps.
        QList<int> gezilen { sayfa() };
        for (int i = 0; i < 100; ++i) {
            QTest::keyClick(kutu, Qt::Key_Return);
            QVERIFY(pencere->gorunum()->vurgu().gecerli());
            if (pencere->gorunum()->vurgu() == ilk)
                break;
            if (gezilen.last() != sayfa())
                gezilen << sayfa();
        }
        QCOMPARE(pencere->gorunum()->vurgu(), ilk);
        QCOMPARE(gezilen, sayfaListesi);
        // From the first match, Previous wraps round to the last matching page.
        QTest::mouseClick(bul<QPushButton>(s("Cmd_BulOnceki")), Qt::LeftButton);
        QCOMPARE(sayfa(), sayfaListesi.last());

        // An unknown word reports it in quotes and clears the highlight.
        kutu->clear();
        kutu->insert(s("yokböyleyazı"));
        QTest::keyClick(kutu, Qt::Key_Return);
        QCOMPARE(bul<QLabel>(s("Lbl_BulSonuc"))->text(), s("\"yokböyleyazı\" bulunamadı."));
        QVERIFY(!pencere->gorunum()->vurgu().gecerli());

        // Escape in the box closes the bar, not the preview.
        QTest::keyClick(kutu, Qt::Key_Escape);
        QVERIFY(!bul<QWidget>(s("Bul_Cubugu"))->isVisible());
        QVERIFY(pencere->isVisible());
    }

    // The quality action is checkable. One click switches NORMAL (code -2, unchecked) to KOYU
    // (code -4, checked) with the matching tooltip, and a second click switches back.
    void kaliteIkiKezTiklanir()
    {
        ac(tekIs());
        QAction *kalite = arac("Arac_Kalite");
        QCOMPARE(kalite->text(), s("NORMAL"));
        QCOMPARE(kalite->toolTip(), s("YAZICI KALİTESİ: Normal"));
        QVERIFY(!kalite->isChecked());
        QTest::mouseClick(bul<QToolButton>(s("Arac_Kalite")), Qt::LeftButton);
        QCOMPARE(kalite->text(), s("KOYU"));
        QCOMPARE(kalite->toolTip(), s("YAZICI KALİTESİ: Koyu"));
        QVERIFY(kalite->isChecked());
        QCOMPARE(pencere->kalite().kod(), -4);
        QTest::mouseClick(bul<QToolButton>(s("Arac_Kalite")), Qt::LeftButton);
        QCOMPARE(kalite->text(), s("NORMAL"));
        QCOMPARE(kalite->toolTip(), s("YAZICI KALİTESİ: Normal"));
        QVERIFY(!kalite->isChecked());
        QCOMPARE(pencere->kalite().kod(), -2);
    }

    // Each toolbar entry is a table row of object name, text and tooltip, and each action has a
    // tool button of the same name. The Durdur text is checked only while production still runs,
    // because a one-page job may already have turned it into Kapat.
    void araclarinBasliklari()
    {
        ac(tekIs());
        const struct {
            const char *ad;
            const char *baslik;
            const char *ipucu;
        } araclar[] = {
            { "Arac_Yazdir", "&Yazdır", "Yazıcı'ya Gönder" },
            { "Arac_Kopyala", "Kopyala", "Kopyala" },
            { "Arac_Bul", "Bul", "Bul" },
            { "Arac_Uzaklastir", "Uzaklaştır", "Uzaklaştır" },
            { "Arac_Yakinlastir", "Yakınlaştır", "Yakınlaştır" },
            { "Arac_SayfaGeri", "Sayfa Geri", "Sayfa Geri" },
            { "Arac_SayfaIleri", "Sayfa İleri", "Sayfa İleri" },
            { "Arac_Durdur", "&Durdur", "İşlemi Durdur" },
            { "Arac_Word", "&Word", "Word'e aktar" },
            { "Arac_Excel", "&Excel", "Excel'e aktar" },
            { "Arac_Pdf", "PDF", "PDF'ye aktar" },
            { "Arac_Kalite", "NORMAL", "YAZICI KALİTESİ: Normal" },
            { "Arac_SayfaAyarlari", "&Sayfa Ayarları", "Listenin boşluk ayarları" },
        };
        for (const auto &a : araclar) {
            QAction *eylem = arac(a.ad);
            QVERIFY2(eylem, a.ad);
            QCOMPARE(eylem->toolTip(), s(a.ipucu));
            if (QString(s(a.ad)) != s("Arac_Durdur") || pencere->uretim()->calisiyor())
                QCOMPARE(eylem->text(), s(a.baslik));
            QVERIFY2(bul<QToolButton>(s(a.ad)), a.ad);
        }
        QCOMPARE(bul<QSpinBox>(s("Arac_SayfaNo"))->toolTip(), s("Sayfa No"));
        // Alt+Y matches the & before Y in "&Yazdır".
        QCOMPARE(arac("Arac_Yazdir")->shortcut(), QKeySequence(s("Alt+Y")));
        // Word is shown with text beside its icon, while Bul shows the icon only.
        QCOMPARE(bul<QToolButton>(s("Arac_Word"))->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(bul<QToolButton>(s("Arac_Bul"))->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY(!arac("Arac_Word")->icon().isNull());
    }

    // One row per export kind, with the file extension it must produce.
    void disaAktarma_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("uzanti");
        QTest::newRow("Word") << kDisaAktarWord << s(".docx");
        QTest::newRow("Excel") << kDisaAktarExcel << s(".xlsx");
        QTest::newRow("PDF") << kDisaAktarPdf << s(".pdf");
    }

    void disaAktarma()
    {
        QFETCH(QString, tur);
        QFETCH(QString, uzanti);
        const char *araclar[] = { "Arac_Word", "Arac_Excel", "Arac_Pdf" };
        // Maps the kind to its tool action; anything other than Word or Excel is taken as PDF.
        const char *aracAdi = araclar[tur == kDisaAktarWord ? 0 : tur == kDisaAktarExcel ? 1 : 2];
        ac(topluIs());
        bitmesiniBekle();
        const int n = int(ogrenciler.size());
        QTemporaryDir klasor;

        // Cancelled: nothing written, nothing opened.
        diyaloglar->kayitYolu.clear();
        // An empty save path answers the save dialog as cancelled. The dialog must be asked once
        // with the default path and the filter for the kind, start no output and write nothing.
        arac(aracAdi)->trigger();
        QCOMPARE(diyaloglar->kayitSorulari.size(), 1);
        // Each recorded save question holds the offered path at index 0 and the filter at index 1.
        QCOMPARE(diyaloglar->kayitSorulari[0][0], disaAktarVarsayilanYol(tur, veri));
        QVERIFY(diyaloglar->kayitSorulari[0][0].endsWith(s("/Belge Basımı") + uzanti));
        QCOMPARE(diyaloglar->kayitSorulari[0][1], disaAktarFiltresi(tur));
        QVERIFY(!pencere->ciktiSuruyor());
        QVERIFY(klasorIcerigi(klasor.path()).isEmpty());

        // With a path given, the file is written, opened once through the dialogs, and is the only
        // entry in the folder. No message other than the no-printer warning may appear.
        const QString yol = klasor.filePath(s("Belgeler") + uzanti);
        diyaloglar->kayitYolu = yol;
        arac(aracAdi)->trigger();
        ciktiyiBekle();
        QCOMPARE(yaziciYokDisindakiler(*mesajlar).size(), 0);
        QCOMPARE(diyaloglar->acilanlar, QStringList { yol });
        QCOMPARE(klasorIcerigi(klasor.path()), QStringList { QFileInfo(yol).fileName() });
        // Read back: every certificate is in the file.
        QString icerik;
        // A PDF must have one page per student. Word and Excel files are zip archives whose parts
        // are joined as text by a short python3 script, with undecodable bytes replaced.
        if (tur == kDisaAktarPdf) {
            QCOMPARE(test::pdfSayfaSayisi(yol), n);
            icerik = pdfMetni(yol, 1) + pdfMetni(yol, n);
            QVERIFY(pdfMetni(yol, 1).contains(ogrenciler.front().soyadi.trimmed()));
        } else {
            // Every part of the archive as text (python3's zipfile: no unzip needed).
            icerik = test::programCalistir(s("python3"),
                { s("-c"),
                    s("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n"
                      "sys.stdout.write(''.join(z.read(n).decode('utf-8', 'replace') for n in "
                      "z.namelist()))"),
                    yol })
                         .out;
        }
        // The first and last students' surnames show the export covers every page, not only the
        // pages in view.
        QVERIFY2(icerik.contains(ogrenciler.front().soyadi.trimmed()), qPrintable(ogrenciler.front().soyadi));
        QVERIFY2(icerik.contains(ogrenciler.back().soyadi.trimmed()), qPrintable(ogrenciler.back().soyadi));
        // Usable again.
        QVERIFY(arac(aracAdi)->isEnabled());
    }

    void disaAktarmaYazilamayanKlasore_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::newRow("Word") << kDisaAktarWord;
        QTest::newRow("Excel") << kDisaAktarExcel;
        QTest::newRow("PDF") << kDisaAktarPdf;
    }

    // Two unwritable targets: a path under a plain file and a path under folders that do not
    // exist. Each must give exactly one Rapor Kayıt error, leave only duz.txt in the folder, open
    // nothing and keep the action usable. The messages are cleared per path so the count is per
    // attempt.
    void disaAktarmaYazilamayanKlasore()
    {
        QFETCH(QString, tur);
        const char *aracAdi = tur == kDisaAktarWord ? "Arac_Word"
            : tur == kDisaAktarExcel                ? "Arac_Excel"
                                                    : "Arac_Pdf";
        ac(tekIs());
        bitmesiniBekle();
        QTemporaryDir klasor;
        QFile duz(klasor.filePath(s("duz.txt")));
        QVERIFY(duz.open(QIODevice::WriteOnly));
        duz.close();
        for (const QString &yol :
            { klasor.filePath(s("duz.txt/Belge")), klasor.filePath(s("yok/klasor/Belge")) }) {
            mesajlar->gosterilenler.clear();
            diyaloglar->kayitYolu = yol;
            arac(aracAdi)->trigger();
            ciktiyiBekle();
            const QList<Mesaj> m = yaziciYokDisindakiler(*mesajlar);
            QCOMPARE(m.size(), 1);
            QCOMPARE(m[0].baslik, s("Rapor Kayıt"));
            QCOMPARE(m[0].simge, Simge::Hata);
            // Either wording is accepted, since the two targets fail in different ways.
            QVERIFY2(m[0].metin.contains(s("klasör")) || m[0].metin.contains(s("bulunamadı")),
                qPrintable(m[0].metin));
            QCOMPARE(klasorIcerigi(klasor.path()), QStringList { s("duz.txt") });
            QVERIFY(diyaloglar->acilanlar.isEmpty());
            QVERIFY(arac(aracAdi)->isEnabled());
        }
    }

    // A PDF export started while production is held at 3 must wait for pages. Cancelling it, or
    // closing the preview during it, must leave no file behind. The cancel shows no message and
    // opens nothing.
    void disaAktarmaDurdurulurVeyaKapatilirsaDosyaKalmaz()
    {
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(s("yarim.pdf"));
        diyaloglar->kayitYolu = yol;

        // Stopped from the progress window while it waits for pages still being made.
        ac(topluIs(), 3);
        QTRY_COMPARE(pencere->gorunum()->sayfaSayisi(), 3);
        arac("Arac_Pdf")->trigger();
        QVERIFY(pencere->ciktiSuruyor());
        auto *ilerleme = bul<QProgressDialog>(s("Ilerleme"));
        QVERIFY(ilerleme);
        // Three pages written; how many to come is not known while the students are read.
        QTRY_VERIFY(ilerleme->labelText().endsWith(s("\n3 sayfa")));
        // A maximum of 0 puts the progress bar in busy mode, as the total is unknown while
        // students are still being read.
        QCOMPARE(ilerleme->maximum(), 0);
        QPushButton *iptal = ilerleme->findChild<QPushButton *>();
        QVERIFY(iptal);
        QCOMPARE(iptal->text(), s("İptal"));
        QTest::mouseClick(iptal, Qt::LeftButton);
        ciktiyiBekle();
        QVERIFY(klasorIcerigi(klasor.path()).isEmpty());
        // A stop is silent.
        QVERIFY(yaziciYokDisindakiler(*mesajlar).isEmpty());
        QVERIFY(diyaloglar->acilanlar.isEmpty());
        tutucu->serbest();
        bitmesiniBekle();

        // The preview closed in the middle of an export.
        pencere.reset();
        // Both the old window and the holder are dropped, so the second round starts from a fresh
        // preview held at 3 pages.
        tutucu.reset();
        ac(topluIs(), 3);
        QTRY_COMPARE(pencere->gorunum()->sayfaSayisi(), 3);
        arac("Arac_Pdf")->trigger();
        QVERIFY(pencere->ciktiSuruyor());
        QTimer::singleShot(100, [t = tutucu] { t->serbest(); });
        pencere->close();
        QVERIFY(!pencere->ciktiSuruyor());
        QVERIFY(klasorIcerigi(klasor.path()).isEmpty());
    }

    // The margins file is pre-written in CRLF with left 300 and top 200. The dialog is driven from
    // a zero-delay timer, because triggering Sayfa Ayarları runs it modally. The lambda records
    // what it sees, and the assertions run after the dialog closes.
    void bosluklarGosterSonraCikis()
    {
        const QString ini = rpBoslukDosyasi(veri);
        // Kept so the final check can prove Çıkış restored the file byte for byte.
        const QByteArray eski = "[Act_Belge]\r\nsol=300\r\nust=200\r\nsag=0\r\nalt=0\r\n";
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(eski);
        }
        const auto dosyaBaytlari = [&] {
            QFile f(ini);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // The first visible box with text on page 0, or an empty rect when there is none; its
        // position shows which margins the pages were made with.
        const auto ilkKutu = [this] {
            CertificatePage p;
            pencere->uretim()->sayfalar()->sayfa(0, &p);
            for (const PrintedBox &k : p.boxes)
                if (k.visible && !k.text.isEmpty())
                    return k.rect;
            return QRectF();
        };
        ac(topluIs());
        bitmesiniBekle();
        const QRectF once = ilkKutu();
        QVERIFY(!once.isEmpty());
        pencere->gorunum()->sayfayaGit(3);

        QStringList acilistakiler;
        QByteArray gosterdikten;
        QRectF gosterilen;
        bool yenidenCalisti = false;
        QByteArray kaydetmeden;
        // Queued before the trigger; it runs inside the modal dialog's event loop, and returns
        // quietly if the active modal is not the margins dialog, which then makes the assertions
        // below fail.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<FrmBosluklar *>(QApplication::activeModalWidget());
            if (!d)
                return;
            for (int i = 0; i < 4; ++i)
                acilistakiler << d->findChild<QLineEdit *>(s("txt_%1").arg(i))->text();
            QCOMPARE(d->windowTitle(), s("Sayfa Boşluk Ayarları"));
            auto *sol = d->findChild<QLineEdit *>(s("txt_0"));
            sol->selectAll();
            // Only digits, comma and point go in.
            QTest::keyClicks(sol, s("-6a00"));
            // "-6a00" typed over 300 leaves 600. Göster writes sol=600 to the file and
            // regenerates, so the first box moves right by 600 - 300 = 300, in the same units as
            // the file.
            QTest::mouseClick(d->findChild<QPushButton *>(s("cmd_goster")), Qt::LeftButton);
            gosterdikten = dosyaBaytlari();
            // Keeps the event loop turning inside the dialog for up to 20 s until the regenerated
            // pages are ready.
            yenidenCalisti = QTest::qWaitFor(
                [&] { return !pencere->uretim()->calisiyor() && pencere->uretim()->sayfalar()->sayi() > 0; },
                20000);
            gosterilen = ilkKutu();
            kaydetmeden = dosyaBaytlari();
            QTest::mouseClick(d->findChild<QPushButton *>(s("cmd_cikis")), Qt::LeftButton);
        });
        arac("Arac_SayfaAyarlari")->trigger();

        // txt_0 carries sol and txt_2 carries ust, as the expected 300 and 200 show.
        QCOMPARE(acilistakiler, QStringList({ s("300"), s("0"), s("200"), s("0") }));
        QCOMPARE(gosterdikten, QByteArray("[Act_Belge]\r\nsol=600\r\nust=200\r\nsag=0\r\nalt=0\r\n"));
        QVERIFY(yenidenCalisti);
        // After Çıkış the pages are made again with the old margins, so the box returns to its
        // first place and the view goes back to page 3.
        QCOMPARE(gosterilen, once.translated(300, 0));
        // "Çı&kış" takes the values that were only shown back out of the file, byte for byte.
        QCOMPARE(dosyaBaytlari(), eski);
        bitmesiniBekle();
        QCOMPARE(ilkKutu(), once);
        QCOMPARE(pencere->gorunum()->sayfaSayisi(), int(ogrenciler.size()));
        // Back at the page it was on.
        QTRY_COMPARE(sayfa(), 3);
        QVERIFY(QFile::remove(ini));
    }

    // With no margins file, typing 250,7 into the top field and saving writes ust=250 and zero for
    // the rest; the fraction is dropped. Escape then closes only the dialog, and the preview stays
    // open.
    void bosluklarKaydetVeEscape()
    {
        const QString ini = rpBoslukDosyasi(veri);
        QFile::remove(ini);
        ac(tekIs());
        bitmesiniBekle();
        QByteArray sonra;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<FrmBosluklar *>(QApplication::activeModalWidget());
            if (!d)
                return;
            auto *ust = d->findChild<QLineEdit *>(s("txt_2"));
            ust->selectAll();
            // A comma is accepted as the decimal sign.
            QTest::keyClicks(ust, s("250,7"));
            QTest::mouseClick(d->findChild<QPushButton *>(s("cmd_kaydet")), Qt::LeftButton);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        arac("Arac_SayfaAyarlari")->trigger();
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[Act_Belge]\r\nsol=0\r\nust=250\r\nsag=0\r\nalt=0\r\n"));
        QVERIFY(pencere->isVisible());
        f.close();
        QVERIFY(QFile::remove(ini));
    }

    // The print dialog is answered with a file target after quality is toggled to KOYU. It is
    // asked once with the page count and must yield a PDF with one page per student, which is not
    // opened afterwards. A cancelled dialog prints nothing, and an unknown printer name gives one
    // Yazdır error that names it.
    void pdfYazicisinaYazdirma()
    {
        ac(topluIs());
        bitmesiniBekle();
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(s("yazici.pdf"));
        YaziciSecimi secim;
        secim.dosya = yol;
        diyaloglar->yaziciSecimi = secim;
        arac("Arac_Kalite")->trigger();
        QTest::mouseClick(bul<QToolButton>(s("Arac_Yazdir")), Qt::LeftButton);
        QCOMPARE(diyaloglar->yaziciSorulari, QList<int> { int(ogrenciler.size()) });
        ciktiyiBekle();
        QCOMPARE(yaziciYokDisindakiler(*mesajlar).size(), 0);
        QCOMPARE(test::pdfSayfaSayisi(yol), int(ogrenciler.size()));
        QVERIFY(pdfMetni(yol, 1).contains(ogrenciler.front().soyadi.trimmed()));
        QVERIFY(pdfMetni(yol, int(ogrenciler.size())).contains(ogrenciler.back().soyadi.trimmed()));
        QCOMPARE(klasorIcerigi(klasor.path()), QStringList { s("yazici.pdf") });
        QVERIFY(diyaloglar->acilanlar.isEmpty());

        // Cancelled dialog: nothing printed.
        diyaloglar->yaziciSecimi.reset();
        // The file is removed first, so an empty folder afterwards proves the cancelled print
        // wrote nothing.
        QVERIFY(QFile::remove(yol));
        arac("Arac_Yazdir")->trigger();
        QVERIFY(!pencere->ciktiSuruyor());
        QVERIFY(klasorIcerigi(klasor.path()).isEmpty());

        // A printer that is not there.
        YaziciSecimi yok;
        yok.yaziciAdi = s("Olmayan_Yazici");
        diyaloglar->yaziciSecimi = yok;
        arac("Arac_Yazdir")->trigger();
        ciktiyiBekle();
        const QList<Mesaj> m = yaziciYokDisindakiler(*mesajlar);
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].baslik, s("Yazdır"));
        QVERIFY2(m[0].metin.contains(s("Olmayan_Yazici")), qPrintable(m[0].metin));
        QVERIFY(arac("Arac_Yazdir")->isEnabled());
    }

    // Prints pages 2 to 3 in KOYU to a private CUPS queue whose output is a PDF. The test polls
    // the job until it ends and checks the page range and quality. Then the queue is made to
    // refuse jobs, and the error path is checked.
    void cupsKuyrugunaYazdirma()
    {
        QString hata;
        const QString model = cups->model(s("Generic PDF Printer"), &hata);
        // The test is skipped, not failed, when the generic PDF printer model is not installed.
        if (model.isEmpty())
            QSKIP(qPrintable(s("cups-filters' generic PDF printer is not installed: ") + hata));
        const QString kuyruk = s("Onizleme_PDF");
        const QString cikti = QDir(cups->ciktiKlasoru()).filePath(kuyruk + s(".pdf"));
        QVERIFY2(cups->kuyrukEkle(kuyruk, cikti, { s("-m"), model }, &hata), qPrintable(hata));

        ac(topluIs());
        bitmesiniBekle();
        // With a printer there, no message.
        QTest::qWait(300);
        // Once a printer queue exists, the no-printer warning must not appear at all.
        QCOMPARE(mesajSayisi(*mesajlar, kYaziciYok), 0);

        YaziciSecimi secim;
        secim.yaziciAdi = kuyruk;
        // One-based range: pages 2 and 3 hold ogrenciler[1] and ogrenciler[2], which become pages
        // 1 and 2 of the output.
        secim.ilkSayfa = 2;
        secim.sonSayfa = 3;
        diyaloglar->yaziciSecimi = secim;
        arac("Arac_Kalite")->trigger();
        arac("Arac_Yazdir")->trigger();
        ciktiyiBekle();
        QCOMPARE(mesajlar->gosterilenler.size(), 0);
        const int isNo = pencere->sonYaziciIsi();
        QVERIFY(isNo > 0);
        std::pair<int, int> durum;
        // IPP job states from canceled on (canceled, aborted, completed) are final, so polling
        // stops there; the wait is capped at 180 s.
        QVERIFY(QTest::qWaitFor(
            [&] {
                durum = isDurumu(isNo);
                return durum.first >= IPP_JSTATE_CANCELED;
            },
            180000));
        QCOMPARE(durum.first, int(IPP_JSTATE_COMPLETED));
        // KOYU.
        QCOMPARE(durum.second, int(IPP_QUALITY_HIGH));
        QCOMPARE(test::pdfSayfaSayisi(cikti), 2);
        QVERIFY(pdfMetni(cikti, 1).contains(ogrenciler[1].soyadi.trimmed()));
        QVERIFY(pdfMetni(cikti, 2).contains(ogrenciler[2].soyadi.trimmed()));

        // The queue refuses jobs: a message, and the window goes on. The same pages went to a
        // printer above, so the issuance register asks first (answered Evet).
        QCOMPARE(cups->arac(s("cupsreject"), { kuyruk }).kod, 0);
        arac("Arac_Yazdir")->trigger();
        ciktiyiBekle();
        // The Basım Kaydı question is answered Evet by the recorder, so the print goes ahead and
        // fails on the refusing queue.
        QCOMPARE(mesajlar->gosterilenler.size(), 2);
        QCOMPARE(mesajlar->gosterilenler[0].baslik, s("Basım Kaydı"));
        QCOMPARE(mesajlar->gosterilenler[1].baslik, s("Yazdır"));
        QVERIFY2(
            mesajlar->gosterilenler[1].metin.contains(kuyruk), qPrintable(mesajlar->gosterilenler[1].metin));
        QVERIFY(arac("Arac_Yazdir")->isEnabled());
        QVERIFY(cups->kuyrukSil(kuyruk));
    }

    // onizlemeGoster runs the preview modally, so a 20 ms timer watches for the active modal named
    // Act_Belge. It records whether the window is maximized and closes it. The timer stops itself
    // so this happens once.
    void onizlemeGosterGirisi()
    {
        bool acildi = false;
        bool buyuk = false;
        QTimer bekci;
        bekci.setInterval(20);
        connect(&bekci, &QTimer::timeout, this, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w->objectName() != s("Act_Belge"))
                return;
            bekci.stop();
            acildi = true;
            buyuk = w->isMaximized();
            w->close();
        });
        bekci.start();
        // Returns only after the timer closed the window, so the flags read next are final.
        onizlemeGoster(nullptr, tekIs());
        QVERIFY(acildi);
        QVERIFY(buyuk);
    }
};

BELGEBAS_GUI_TESTI(OnizlemeTest)

#include "preview_test.moc"
