// The preview's findings of the checks before printing on the demo school with a layout that has
// faults: the side list, the red outline on the screen (and never in an exported PDF), and the one
// question before printing.

#include "gui/gui_test.h"
#include "gui/preview_school.h"

#include "common/ini_file.h"
#include "common/sat_ini.h"
#include "common/slots.h"
#include "gui/common/messages.h"
#include "gui/render/page_production.h"
#include "gui/render/page_view.h"
#include "gui/render/preview_dialogs.h"
#include "gui/render/preview_window.h"
#include "store/form_types.h"
#include "store/layout_io.h"
#include "support/cli_runner.h"
#include "support/ozel_cups.h"
#include "workflows/bulk_print.h"
#include "workflows/printing_session.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <condition_variable>
#include <mutex>

using namespace belgebas;
using namespace belgebas::gui;

namespace {

QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

// Pixels of the outline's red.
int kirmiziSayisi(const QImage &resim)
{
    const QImage r = resim.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const QColor c = r.pixelColor(x, y);
            n += c.red() > 180 && c.green() < 70 && c.blue() < 70 ? 1 : 0;
        }
    return n;
}

int koyuSayisi(const QImage &resim)
{
    int n = 0;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            n += qGray(resim.pixel(x, y)) < 100 ? 1 : 0;
    return n;
}

const QString kSoru = QStringLiteral("%1 uyarı var. Yine de yazdırılsın mı?");

} // namespace

class UyariOnizlemeTest : public QObject, test::OnizlemeTesti {
    Q_OBJECT

    int ogrenciSayisi = 0;

    void topluAc(const std::shared_ptr<test::Tutucu> &tut = nullptr)
    {
        std::vector<TopluOgrenciSatiri> ogrenciler;
        auto is = test::topluIs(veri, &ogrenciler);
        QVERIFY(is);
        ogrenciSayisi = int(ogrenciler.size());
        std::function<void(int)> kanca;
        if (tut)
            kanca = [tut](int sayi) { (*tut)(sayi); };
        pencere = std::make_unique<OnizlemePenceresi>(std::move(is), nullptr, kanca);
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
        if (tut)
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!pencere->uretim()->calisiyor(), 60000);
        QTRY_COMPARE(pencere->gorunum()->sayfaSayisi(), ogrenciSayisi);
    }

    QListWidget *liste() const { return pencere->findChild<QListWidget *>(s("Lst_Uyarilar")); }
    int bulguSayisi() const { return pencere->uretim()->denetim()->sayi(); }
    int soruSayisi() const
    {
        int n = 0;
        for (const Mesaj &m : mesajlar->gosterilenler)
            n += m.metin.endsWith(s("uyarı var. Yine de yazdırılsın mı?")) ? 1 : 0;
        return n;
    }
    QImage ekran() const { return pencere->gorunum()->viewport()->grab().toImage(); }

private slots:
    void initTestCase()
    {
        kur();
        if (QTest::currentTestFailed())
            return;
        // The default layout with two faults: the name's box far too narrow for any name (a finding
        // on every page), and the certificate date in a 5000-point font (one for the layout).
        const QString hata = test::demoOkuluKur(veri, { "Sabit.mdb", "Data/Kalfa.mdb", "Data/ISLETME.MDB" },
            s("13.06.2025"), [](EditorYuklemesi &y) {
                y.tablo->setCell(y.tablo->Grid_Satir_Bul(SlotAdiSoyadi), KolGenislik, s("6"));
                y.tablo->setCell(y.tablo->Grid_Satir_Bul(SlotBelgeTarihi), KolFontBoyu, s("5000"));
                // A fixed text near the sheet's bottom edge: on the paper, not within every printer's
                // reach.
                const int sabit = y.tablo->Grid_Satir_Bul(SlotSabit1);
                for (const auto &[kolon, deger] : std::initializer_list<std::pair<int, const char *>> {
                         { KolVarYok, "1" }, { KolSoldan, "20" }, { KolUstten, "195" },
                         { KolGenislik, "100" }, { KolYukseklik, "10" }, { KolFontAdi, "Liberation Sans" },
                         { KolFontBoyu, "10" }, { KolSabitDeger, "YAZICI KENARI" } })
                    y.tablo->setCell(sabit, kolon, s(deger));
                y.sayfa.ust = 0;
                y.sayfa.sol = 0;
            });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
    }

    void cleanupTestCase() { kaldir(); }
    void init() { hazirla(); }
    void cleanup() { temizle(); }

    void uyarilarSayfaVeAlanlaListelenir()
    {
        topluAc();
        QVERIFY(ogrenciSayisi >= 3);
        QListWidget *l = liste();
        QVERIFY(l);
        // The layout's finding, then one per page for the names.
        QCOMPARE(l->count(), bulguSayisi());
        QCOMPARE(l->count(), 1 + ogrenciSayisi);
        QVERIFY2(l->item(0)->text().startsWith(s("Tüm sayfalar: \"Belge Tarihi\"")),
            qPrintable(l->item(0)->text()));
        for (int i = 1; i < l->count(); ++i)
            QVERIFY2(l->item(i)->text().startsWith(QStringLiteral("Sayfa %1: \"Adı Soyadı (1)\"").arg(i)),
                qPrintable(l->item(i)->text()));
        auto *baslik = pencere->findChild<QLabel *>(s("Lbl_Uyarilar"));
        QVERIFY(baslik);
        QCOMPARE(baslik->text(), QStringLiteral("Uyarılar (%1)").arg(l->count()));
    }

    // The pages are checked on the worker as they are made; the list follows while it still runs.
    void uyarilarSayfalarGeldikceDolar()
    {
        tutucu = std::make_shared<test::Tutucu>(2);
        topluAc(tutucu);
        QTRY_COMPARE(pencere->gorunum()->sayfaSayisi(), 2);
        QVERIFY(pencere->uretim()->calisiyor());
        QTRY_COMPARE(liste()->count(), 1 + 2);
        QCOMPARE(liste()->item(2)->text().left(7), s("Sayfa 2"));
        tutucu->serbest();
        QTRY_VERIFY_WITH_TIMEOUT(!pencere->uretim()->calisiyor(), 60000);
        QTRY_COMPARE(liste()->count(), 1 + ogrenciSayisi);
    }

    void uyariSecilinceSayfasinaGiderVeKutuyuKirmiziCizer()
    {
        topluAc();
        QListWidget *l = liste();
        QVERIFY(l && l->count() > 3);
        QCOMPARE(kirmiziSayisi(ekran()), 0);

        // The third page's name.
        l->setCurrentRow(3);
        QCOMPARE(pencere->gorunum()->gecerliSayfa(), 2);
        QVERIFY(pencere->gorunum()->isaretliKutu() >= 0);
        QTRY_VERIFY(kirmiziSayisi(ekran()) > 20);

        // The layout's finding: its box on the page in view.
        pencere->gorunum()->sayfayaGit(1);
        l->setCurrentRow(0);
        QCOMPARE(pencere->gorunum()->gecerliSayfa(), 1);
        QTRY_VERIFY(kirmiziSayisi(ekran()) > 20);

        // The outline is the screen's alone: the PDF export of the same pages has no red in it.
        QTemporaryDir klasor;
        const QString pdf = klasor.filePath(s("uyarili.pdf"));
        diyaloglar->kayitYolu = pdf;
        pencere->findChild<QAction *>(s("Arac_Pdf"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!pencere->ciktiSuruyor(), 60000);
        QCOMPARE(soruSayisi(), 0);
        const QString onek = klasor.filePath(s("sayfa"));
        for (const int sayfa : { 2, 3 }) {
            const auto r = test::programCalistir(s("pdftoppm"),
                { s("-r"), s("60"), s("-png"), s("-singlefile"), s("-f"), QString::number(sayfa), s("-l"),
                    QString::number(sayfa), pdf, onek });
            QCOMPARE(r.kod, 0);
            const QImage resim(onek + s(".png"));
            QVERIFY(!resim.isNull());
            QVERIFY(koyuSayisi(resim) > 50); // the certificate's text is there
            QCOMPARE(kirmiziSayisi(resim), 0);
        }
    }

    void yazdirmadanOnceBirKezSorar()
    {
        topluAc();
        const int n = bulguSayisi();
        QVERIFY(n > 1);
        QTemporaryDir klasor;
        const QString pdf = klasor.filePath(s("yazici.pdf"));
        YaziciSecimi secim;
        secim.dosya = pdf;
        diyaloglar->yaziciSecimi = secim;

        // "Hayır": nothing printed.
        mesajlar->yanitla(Yanit::Hayir);
        QTest::mouseClick(pencere->findChild<QToolButton *>(s("Arac_Yazdir")), Qt::LeftButton);
        QCOMPARE(diyaloglar->yaziciSorulari.size(), 1);
        QCOMPARE(soruSayisi(), 1);
        bool bulundu = false;
        for (const Mesaj &m : mesajlar->gosterilenler)
            if (m.metin == kSoru.arg(n)) {
                bulundu = true;
                QCOMPARE(m.dugmeler, Dugmeler::EvetHayir);
                QCOMPARE(m.simge, Simge::Soru);
            }
        QVERIFY(bulundu);
        QVERIFY(!pencere->ciktiSuruyor());
        QVERIFY(!QFile::exists(pdf));

        // A cancelled print dialog asks nothing.
        diyaloglar->yaziciSecimi.reset();
        pencere->findChild<QAction *>(s("Arac_Yazdir"))->trigger();
        QCOMPARE(soruSayisi(), 1);

        // Pages 2 and 3 only: the layout's finding and those two pages' names.
        secim.ilkSayfa = 2;
        secim.sonSayfa = 3;
        diyaloglar->yaziciSecimi = secim;
        mesajlar->yanitla(Yanit::Hayir);
        pencere->findChild<QAction *>(s("Arac_Yazdir"))->trigger();
        QCOMPARE(soruSayisi(), 2);
        QCOMPARE(mesajlar->gosterilenler.last().metin, kSoru.arg(3));

        // "Evet": asked once for this press, then printed into a PDF through the printer's file
        // output.
        secim.ilkSayfa = secim.sonSayfa = 0;
        diyaloglar->yaziciSecimi = secim;
        mesajlar->yanitla(Yanit::Evet);
        pencere->findChild<QAction *>(s("Arac_Yazdir"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!pencere->ciktiSuruyor(), 60000);
        QCOMPARE(soruSayisi(), 3);
        QCOMPARE(test::pdfSayfaSayisi(pdf), ogrenciSayisi);
    }

    // A printer's unprintable edge: the fixed text near the bottom is on the paper (no finding of
    // the run) but below the generic PDF queue's printable area.
    void yazicininBasamadigiAlanSoruyaKatilir()
    {
        QString hata;
        const QString model = cups->model(s("Generic PDF Printer"), &hata);
        if (model.isEmpty())
            QSKIP(qPrintable(s("cups-filters' generic PDF printer is not installed: ") + hata));
        const QString kuyruk = s("Uyari_PDF");
        QVERIFY2(cups->kuyrukEkle(kuyruk, QDir(cups->ciktiKlasoru()).filePath(kuyruk + s(".pdf")),
                     { s("-m"), model }, &hata),
            qPrintable(hata));
        topluAc();
        const int n = bulguSayisi();
        QCOMPARE(liste()->count(), n);
        YaziciSecimi secim;
        secim.yaziciAdi = kuyruk;
        diyaloglar->yaziciSecimi = secim;
        mesajlar->yanitla(Yanit::Hayir);
        pencere->findChild<QAction *>(s("Arac_Yazdir"))->trigger();
        QCOMPARE(soruSayisi(), 1);
        QCOMPARE(mesajlar->gosterilenler.last().metin, kSoru.arg(n + 1));
        QCOMPARE(liste()->count(), n + 1);
        const QString son = liste()->item(n)->text();
        QVERIFY2(
            son.contains(s("\"Sabit Yazılabilecek Bilgi 1\" alanının yazısı yazıcının basabildiği alanın "
                           "dışına taşıyor")),
            qPrintable(son));
        QVERIFY(!pencere->ciktiSuruyor());

        // Asked again, the printer's line is not added twice.
        mesajlar->yanitla(Yanit::Hayir);
        pencere->findChild<QAction *>(s("Arac_Yazdir"))->trigger();
        QCOMPARE(liste()->count(), n + 1);
        QVERIFY(cups->kuyrukSil(kuyruk));
    }
};

BELGEBAS_GUI_TESTI(UyariOnizlemeTest)

#include "print_checks_preview_test.moc"
