/*
 * Tests BaskiIsi, the print job a single print makes for record 101 of the sample school. It
 * checks each output target (PDF, a PNG folder, DOCX, XLSX, and printers through an installed
 * opener) and running on a worker thread with progress. It also checks that stopping from another
 * thread or from the progress callback leaves no output, and that a prepared job gives its report
 * and data array for a preview. The fixture opens a session on the sample school before every
 * test, and tekIs builds a fresh job on each call because a stopped job stays stopped.
 */
#include "workflows/print_job.h"

#include "render/pdf_sink.h"
#include "workflow_support.h"
#include "workflows/output_target.h"
#include "workflows/single_print.h"

#include <QDir>
#include <QFile>

#include <future>
#include <thread>

using namespace belgebas;
using namespace belgebas::test;

namespace {

class BaskiIsiTesti : public OturumTesti {
protected:
    void SetUp() override
    {
        OturumTesti::SetUp();
        okulKur(fixtures::ornekOkul());
        ASSERT_TRUE(oturum.ac(veri));
    }

    // Entering 101 in the KutukNo box must be taken as a number before yazdir is called. Each call
    // returns a new job.
    std::unique_ptr<BaskiIsi> tekIs()
    {
        TekliBasim tek(oturum);
        tek.kutuDegistir(KutuKutukNo, s("101"));
        EXPECT_TRUE(tek.numaraGirildi());
        return tek.yazdir();
    }

    BaskiOturumu oturum;
};

} // namespace

// Each target gets its own job, and each written file must be non-empty.
TEST_F(BaskiIsiTesti, EveryOutputTargetOpensAndGetsThePages)
{
    struct Durum {
        CiktiHedefi hedef;
        QString bakilacak;
    } durumlar[] = {
        { CiktiHedefi::pdf(dosya(s("a.pdf"))), dosya(s("a.pdf")) },
        { CiktiHedefi::png(dosya(s("resimler"))), dosya(s("resimler/sayfa-0001.png")) },
        { CiktiHedefi::docx(dosya(s("a.docx"))), dosya(s("a.docx")) },
        { CiktiHedefi::xlsx(dosya(s("a.xlsx"))), dosya(s("a.xlsx")) },
    };
    for (const Durum &d : durumlar) {
        std::unique_ptr<BaskiIsi> is = tekIs();
        const Sonuc sonuc = is->bas(d.hedef);
        ASSERT_TRUE(sonuc) << d.bakilacak.toStdString() << ": " << sonuc.metin.toStdString();
        EXPECT_GT(QFileInfo(d.bakilacak).size(), 0) << d.bakilacak.toStdString();
    }
    EXPECT_TRUE(pdfSayfaMetni(dosya(s("a.pdf")), 1).contains(s("AHMET YILMAZ")));

    // A target that cannot be opened opens nothing.
    const QString yok = dosya(s("olmayan/klasor/b.pdf"));
    const Sonuc sonuc = tekIs()->bas(CiktiHedefi::pdf(yok));
    EXPECT_FALSE(sonuc);
    EXPECT_EQ(sonuc.gosterim, Gosterim::Mesaj);
    EXPECT_FALSE(QFile::exists(yok));
}

TEST_F(BaskiIsiTesti, PrintersGoThroughTheInstalledOpener)
{
    // With no opener installed, a printer target cannot be opened: null is returned and the error
    // text is filled.
    yaziciAciciKur({});
    QString hata;
    EXPECT_EQ(ciktiAc(CiktiHedefi::yazici(s("Ofis")), &hata), nullptr);
    EXPECT_FALSE(hata.isEmpty());

    // An opener that prints into a file stands in for a printer library here.
    QString istenen;
    const QString pdf = dosya(s("yazici.pdf"));
    // The opener gets the printer name and the error pointer, and returns null when its sink fails
    // to open.
    yaziciAciciKur([&](const QString &ad, QString *h) -> std::unique_ptr<PageSink> {
        istenen = ad;
        auto sink = std::make_unique<PdfSink>(pdf);
        if (!sink->open(h))
            return nullptr;
        return sink;
    });
    const Sonuc sonuc = tekIs()->bas(CiktiHedefi::yazici(s("Ofis")));
    // The opener is reset before the ASSERT, so a failing assertion cannot leave it installed for
    // later tests.
    yaziciAciciKur({});
    ASSERT_TRUE(sonuc) << sonuc.metin.toStdString();
    EXPECT_EQ(istenen, s("Ofis"));
    EXPECT_EQ(pdfSayfaSayisi(pdf), 1);
    // yazici() with no name equals a Yazici target with an empty name.
    EXPECT_TRUE(CiktiHedefi::yazici() == (CiktiHedefi { CiktiTuru::Yazici, QString() }));
}

TEST_F(BaskiIsiTesti, RunsOnAWorkerThreadWithProgress)
{
    std::unique_ptr<BaskiIsi> is = tekIs();
    const QString pdf = dosya(s("isci.pdf"));
    std::vector<std::pair<int, int>> adimlar;
    Sonuc sonuc;
    // sonuc and adimlar are written on the worker by reference; they are read only after join.
    std::thread isci([&] {
        PdfSink hedef(pdf);
        sonuc = is->bas(hedef, [&](BaskiAsamasi asama, int yapilan, int toplam) {
            EXPECT_EQ(asama, BaskiAsamasi::SayfaUretimi);
            adimlar.emplace_back(yapilan, toplam);
            return true;
        });
    });
    isci.join();
    ASSERT_TRUE(sonuc) << sonuc.metin.toStdString();
    // One page gives exactly one progress call, reported as (1, 1).
    EXPECT_EQ(adimlar, (std::vector<std::pair<int, int>> { { 1, 1 } }));
    EXPECT_TRUE(pdfSayfaMetni(pdf, 1).contains(s("AHMET YILMAZ")));
    // The margins file was written by the report's creation on the worker.
    EXPECT_TRUE(QFile::exists(QDir(veri).filePath(s("RpBosluk.ini"))));
}

// The promises set the order: the worker signals that the page is made, then waits until the main
// thread has called durdur. The callback itself returns true, so the stop comes only from durdur.
TEST_F(BaskiIsiTesti, StopFromAnotherThreadLeavesNoOutput)
{
    // The stop comes after the page is made and before the output is finished.
    std::unique_ptr<BaskiIsi> is = tekIs();
    const QString pdf = dosya(s("durdur.pdf"));
    std::promise<void> sayfaYapildi;
    std::promise<void> durduruldu;
    std::shared_future<void> durdurulduSinyali = durduruldu.get_future().share();
    Sonuc sonuc;
    std::thread isci([&] {
        PdfSink hedef(pdf);
        sonuc = is->bas(hedef, [&](BaskiAsamasi, int, int) {
            sayfaYapildi.set_value();
            durdurulduSinyali.wait();
            return true;
        });
    });
    sayfaYapildi.get_future().wait();
    is->durdur();
    durduruldu.set_value();
    isci.join();
    EXPECT_FALSE(sonuc);
    EXPECT_EQ(sonuc.gosterim, Gosterim::Sessiz);
    EXPECT_TRUE(is->durduruldu());
    EXPECT_EQ(is->basilanSayfa(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
    // Lists the temporary root, hidden entries included, so a leftover partial file whose name
    // contains durdur is caught too.
    const QStringList kalan
        = QDir(kok.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &ad : kalan)
        EXPECT_FALSE(ad.contains(s("durdur"))) << ad.toStdString();

    // A stopped job stays stopped.
    const Sonuc tekrar = is->bas(CiktiHedefi::pdf(pdf));
    EXPECT_FALSE(tekrar);
    EXPECT_EQ(tekrar.gosterim, Gosterim::Sessiz);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(BaskiIsiTesti, ProgressAnsweringFalseStops)
{
    std::unique_ptr<BaskiIsi> is = tekIs();
    const QString pdf = dosya(s("hayir.pdf"));
    // A callback answering false stops silently; the message starts with Basım durduruldu and no
    // file is left.
    const Sonuc sonuc = is->bas(CiktiHedefi::pdf(pdf), [](BaskiAsamasi, int, int) { return false; });
    EXPECT_FALSE(sonuc);
    EXPECT_EQ(sonuc.gosterim, Gosterim::Sessiz);
    EXPECT_TRUE(sonuc.metin.startsWith(s("Basım durduruldu")));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(BaskiIsiTesti, PreparedJobGivesTheReportAndTheArrayForAPreview)
{
    std::unique_ptr<BaskiIsi> is = tekIs();
    // Before hazirla, the job is not ready and has no report.
    EXPECT_FALSE(is->hazir());
    EXPECT_EQ(is->rapor(), nullptr);
    ASSERT_TRUE(is->hazirla());
    ASSERT_TRUE(is->hazir());
    ASSERT_NE(is->rapor(), nullptr);
    // Pages are taken from a copy of the job's report.
    CertificateReport rapor = *is->rapor();
    CertificatePage sayfa;
    ASSERT_TRUE(rapor.sonrakiSayfa(is->dizi(), &sayfa));
    bool adSoyad = false;
    for (const PrintedBox &k : sayfa.boxes)
        adSoyad = adSoyad || (k.visible && k.text == s("AHMET YILMAZ"));
    EXPECT_TRUE(adSoyad);
    // One student gives one page, so a second sonrakiSayfa finds none.
    EXPECT_FALSE(rapor.sonrakiSayfa(is->dizi(), &sayfa));
    EXPECT_EQ(is->veriKlasoru(), veri);
}
