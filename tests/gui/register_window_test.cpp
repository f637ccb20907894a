// The issuance register's window (frm_basim_kaydi) and the preview's reprint question, on a
// school written by the fixture writer; the preview prints into a PDF file with the register's
// file setting on, so no printer is needed.

#include "gui/gui_test.h"
#include "gui/printing_school.h"
#include "gui/window_test_util.h"

#include "gui/common/messages.h"
#include "gui/render/preview_dialogs.h"
#include "gui/render/preview_window.h"
#include "gui/workflows/frm_basim_kaydi.h"
#include "workflows/bulk_print.h"
#include "workflows/single_print.h"
#include "workflows/issuance_register.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace belgebas;
using namespace belgebas::gui;
using belgebas::test::bul;
using belgebas::test::s;

namespace {

// Replaces the preview's dialogs for its own lifetime. The printer choice returns `secim`, the
// save-location question records its default and filter in `sorulan` and answers `yol`, and
// opening a file does nothing.
class KayitDiyaloglari final : public OnizlemeDiyaloglari {
public:
    // Installs itself and keeps the dialogs installed before it; the destructor puts them back.
    // Instances must therefore be destroyed in reverse order of creation, which local variables
    // guarantee.
    KayitDiyaloglari() : onceki_(onizlemeDiyaloglariKur(this)) { }
    ~KayitDiyaloglari() override { onizlemeDiyaloglariKur(onceki_); }
    std::optional<YaziciSecimi> yaziciSec(QWidget *, int, int) override { return secim; }
    QString kayitYeri(QWidget *, const QString &varsayilan, const QString &filtre) override
    {
        // `sorulan` becomes [default, filter], so `value(1)` is the filter string the Excel check
        // compares.
        sorulan = { varsayilan, filtre };
        return yol;
    }
    void dosyaAc(const QString &) override { }

    std::optional<YaziciSecimi> secim;
    QString yol;
    QStringList sorulan;

private:
    OnizlemeDiyaloglari *onceki_;
};

// Opens the register again on each call, so it sees whatever the window or a print job has
// written. A register that cannot be opened gives an empty vector, which fails the size
// comparisons.
std::vector<BasimKaydi> kayitlar(const QString &veri)
{
    SqliteDatabase db;
    if (!kayitDefteriAc(veri, db))
        return {};
    return kayitlariOku(db).deger;
}

} // namespace

class BasimKaydiPencereTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::OkulKlasoru> okul;
    // Records every message in `gosterilenler` and answers questions with the replies queued
    // through `yanitla`.
    std::unique_ptr<KaydedenMesajKutusu> mesajlar;

    // The register's questions and the print failures; the preview's own note that the machine
    // has no printer is not looked at.
    QList<Mesaj> sorular() const
    {
        // Only messages titled "Basım Kaydı" or "Yazdır" count, so the two questions in the
        // preview test are seen as entries 0 and 1.
        QList<Mesaj> l;
        for (const Mesaj &m : mesajlar->gosterilenler)
            if (m.baslik == s("Basım Kaydı") || m.baslik == s("Yazdır"))
                l << m;
        return l;
    }

    // Opens a session on the school's data, selects every profession and every student, and
    // returns the bulk job. It returns null when the session fails to open or `yazdir` yields no
    // job.
    std::unique_ptr<BaskiIsi> topluIs()
    {
        BaskiOturumu oturum;
        if (!oturum.ac(okul->veri))
            return nullptr;
        TopluBasim toplu(oturum);
        toplu.ac();
        toplu.tumMeslekDugmesi();
        toplu.tumOgrenciDugmesi();
        auto is = toplu.yazdir();
        return is ? std::move(is.deger) : nullptr;
    }

    // Three students printed into a file that is recorded, then the second one again.
    void kayitlariYap()
    {
        // The bulk job covers the fixture's three students and writes three records into a.pdf.
        std::unique_ptr<BaskiIsi> is = topluIs();
        QVERIFY(is);
        // Turns recording on for this job so that printing to a PDF file writes to the register;
        // the preview test turns on the register's setting instead.
        is->setDosyaKaydi(true);
        QVERIFY(is->bas(CiktiHedefi::pdf(QDir(okul->kok.path()).filePath(s("a.pdf")))));
        BaskiOturumu oturum;
        QVERIFY(oturum.ac(okul->veri));
        TekliBasim tek(oturum);
        // Typing kütük number 102 and then signalling that the number was entered selects that
        // student for a single print.
        tek.kutuDegistir(KutuKutukNo, s("102"));
        tek.numaraGirildi();
        std::unique_ptr<BaskiIsi> yeniden = tek.yazdir();
        yeniden->setDosyaKaydi(true);
        QVERIFY(yeniden->bas(CiktiHedefi::pdf(QDir(okul->kok.path()).filePath(s("b.pdf")))));
        // Three bulk records plus one reprint of student 102 make four.
        QCOMPARE(kayitlar(okul->veri).size(), size_t(4));
    }

private slots:
    void init()
    {
        // Every test starts from a freshly built sample school. `hata` carries the builder's error
        // text into the failure message.
        okul = std::make_unique<test::OkulKlasoru>();
        QString hata;
        QVERIFY2(okul->kur(fixtures::ornekOkul(), s("L"), s("05.07.2004"), &hata), qPrintable(hata));
        mesajlar = std::make_unique<KaydedenMesajKutusu>();
    }
    void cleanup()
    {
        // Torn down in reverse order of creation.
        mesajlar.reset();
        okul.reset();
    }

    void listeVeSuzgecler()
    {
        kayitlariYap();
        FrmBasimKaydi pencere(okul->veri);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QCOMPARE(pencere.objectName(), s("frm_basim_kaydi"));
        QCOMPARE(pencere.windowTitle(), s("Basım Kaydı"));
        auto *liste = bul<QTableView>(&pencere, "Grd_Kayitlar");
        auto *durum = bul<QLabel>(&pencere, "Lbl_Durum");
        // The status line counts four records: one reprint, which is the second print of student
        // 102, and no broken prints yet.
        QCOMPARE(liste->model()->rowCount(), 4);
        QCOMPARE(durum->text(), s("4 kayıt (1 yeniden basım, 0 bozuk basım)"));
        QCOMPARE(liste->model()->headerData(3, Qt::Horizontal).toString(), s("Öğrenci No"));

        // Each case sets the student text, the profession text and the reprint-only box, then
        // expects a row count. "ayşe" finds 2 rows but only 1 with reprint-only, which is the same
        // split that "102" alone gives.
        const struct {
            const char *ogrenci;
            const char *meslek;
            bool yeniden;
            int satir;
        } durumlar[] = {
            { "ayşe", "", false, 2 }, // Turkish letters match in any case
            { "102", "", false, 2 },
            { "İSMAİL öztürk", "", false, 1 },
            { "", "elektrik", false, 1 },
            { "", "", true, 1 },
            { "ayşe", "", true, 1 },
            { "yok", "", false, 0 },
        };
        for (const auto &d : durumlar) {
            // QTest types ASCII only.
            bul<QLineEdit>(&pencere, "Txt_Ogrenci")->setText(s(d.ogrenci));
            bul<QLineEdit>(&pencere, "Txt_Meslek")->setText(s(d.meslek));
            bul<QCheckBox>(&pencere, "Chk_Yeniden")->setChecked(d.yeniden);
            // Typing reads the list again once the keys pause.
            QTRY_VERIFY2(liste->model()->rowCount() == d.satir, d.ogrenci);
            // All three filters are cleared and the full four rows awaited, so each case starts
            // from an unfiltered list.
            bul<QLineEdit>(&pencere, "Txt_Ogrenci")->clear();
            bul<QLineEdit>(&pencere, "Txt_Meslek")->clear();
            bul<QCheckBox>(&pencere, "Chk_Yeniden")->setChecked(false);
            QTRY_COMPARE(liste->model()->rowCount(), 4);
        }
        QCOMPARE(liste->model()->rowCount(), 4);

        // The date range: records are of today.
        auto *tarih = bul<QCheckBox>(&pencere, "Chk_Tarih");
        auto *bas = bul<QDateEdit>(&pencere, "Dtp_Baslangic");
        auto *son = bul<QDateEdit>(&pencere, "Dtp_Bitis");
        // The date pickers stay disabled until the date box is checked.
        QVERIFY(!bas->isEnabled());
        tarih->setChecked(true);
        QVERIFY(bas->isEnabled());
        const QDate bugun = QDate::currentDate();
        // A range from three days ago to yesterday excludes records made today. These comparisons
        // are immediate rather than retried, so date changes filter the list at once, unlike
        // typing.
        bas->setDate(bugun.addDays(-3));
        son->setDate(bugun.addDays(-1));
        QCOMPARE(liste->model()->rowCount(), 0);
        // Moving the end to today brings all four back, so the end date is inclusive.
        son->setDate(bugun);
        QCOMPARE(liste->model()->rowCount(), 4);
        bas->setDate(bugun.addDays(1));
        son->setDate(bugun.addDays(2));
        QCOMPARE(liste->model()->rowCount(), 0);
        // Unchecking the box drops the date filter, whatever dates are still set.
        tarih->setChecked(false);
        QCOMPARE(liste->model()->rowCount(), 4);

        // Esc closes.
        QTest::keyClick(liste, Qt::Key_Escape);
        QVERIFY(!pencere.isVisible());
    }

    void bozukBasimVeExcel()
    {
        kayitlariYap();
        FrmBasimKaydi pencere(okul->veri);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        auto *liste = bul<QTableView>(&pencere, "Grd_Kayitlar");
        auto *neden = bul<QLineEdit>(&pencere, "Txt_BozukNedeni");
        auto *bozuk = bul<QPushButton>(&pencere, "Cmd_Bozuk");
        // The broken-print button needs both a selected row and a non-empty reason.
        QVERIFY(!bozuk->isEnabled());
        liste->setFocus();
        liste->selectRow(1);
        QVERIFY(!bozuk->isEnabled()); // no reason yet
        neden->setText(s("Yazıcı kağıdı kaydırdı"));
        QVERIFY(bozuk->isEnabled());
        // The record id is captured before marking, so the database can be checked by id
        // afterwards.
        const qint64 id = pencere.model().kayit(1)->id;
        // Return in the reason field acts like the button and then empties the field.
        QTest::keyClick(neden, Qt::Key_Return);
        QVERIFY(neden->text().isEmpty());
        QCOMPARE(bul<QLabel>(&pencere, "Lbl_Durum")->text(), s("4 kayıt (1 yeniden basım, 1 bozuk basım)"));
        const std::vector<BasimKaydi> k = kayitlar(okul->veri);
        // Only the chosen record is marked broken and carries the reason; every other record keeps
        // an empty reason.
        for (const BasimKaydi &r : k) {
            QCOMPARE(r.bozuk, r.id == id);
            QCOMPARE(r.bozukNedeni, r.id == id ? s("Yazıcı kağıdı kaydırdı") : QString());
        }
        // Column 13 of the list shows the broken-print reason.
        QCOMPARE(liste->model()->data(liste->model()->index(1, 13)).toString(), s("Yazıcı kağıdı kaydırdı"));

        // The dialogs are installed before the Excel button is clicked, so the save question is
        // answered with the xlsx path.
        KayitDiyaloglari diyaloglar;
        const QString xlsx = QDir(okul->kok.path()).filePath(s("liste.xlsx"));
        diyaloglar.yol = xlsx;
        // With reprint-only on, the export should hold only what the list shows.
        bul<QCheckBox>(&pencere, "Chk_Yeniden")->setChecked(true);
        QTest::mouseClick(bul<QPushButton>(&pencere, "Cmd_Excel"), Qt::LeftButton);
        QCOMPARE(diyaloglar.sorulan.value(1), s("Excel (*.xlsx)|*.xlsx"));
        QVERIFY(QFileInfo::exists(xlsx));
        // python3 prints the shared strings and the first sheet from the xlsx zip, so the test
        // needs python3 installed.
        const auto oku = test::programCalistir(s("python3"),
            { s("-c"),
                s("import sys,zipfile;z=zipfile.ZipFile(sys.argv[1]);"
                  "print(z.read('xl/sharedStrings.xml').decode());print(z.read('xl/worksheets/sheet1.xml').decode())"),
                xlsx });
        QCOMPARE(oku.kod, 0);
        // Only what the list shows: the one reprint.
        QCOMPARE(oku.out.count(s("<row ")), 2);
        QVERIFY(oku.out.contains(s("KAYA")));
        QVERIFY(!oku.out.contains(s("ÖZTÜRK")));

        // The file setting.
        auto *dosyalar = bul<QCheckBox>(&pencere, "Chk_DosyalariKaydet");
        // The fixture starts with file recording off. Each toggle is written to the register at
        // once, which `dosyalarKaydedilir` reads back.
        QVERIFY(!dosyalar->isChecked());
        dosyalar->setChecked(true);
        QVERIFY(dosyalarKaydedilir(okul->veri));
        dosyalar->setChecked(false);
        QVERIFY(!dosyalarKaydedilir(okul->veri));
        // No message was shown anywhere in this test, including while marking and exporting.
        QVERIFY(mesajlar->gosterilenler.isEmpty());
    }

    void onizlemeYenidenBasimiSorar()
    {
        // Turns on the register's file setting for the whole data folder, so the preview's PDF
        // output is recorded.
        QVERIFY(dosyalarKaydedilsin(okul->veri, true));
        KayitDiyaloglari diyaloglar;
        const QString pdf = QDir(okul->kok.path()).filePath(s("onizleme.pdf"));
        // A printer choice holding a file path sends the print run into that PDF.
        YaziciSecimi secim;
        secim.dosya = pdf;
        diyaloglar.secim = secim;
        OnizlemePenceresi pencere(topluIs());
        pencere.show();
        // Waits up to 60 seconds for the preview to finish producing its pages before printing.
        pencere.uretimiBekle(60000);
        QAction *yazdir = pencere.findChild<QAction *>(s("Arac_Yazdir"));
        QVERIFY(yazdir);

        // First time: no question, three records in page order.
        yazdir->trigger();
        // Printing runs in the background, so the test waits for it to end before reading results.
        QTRY_VERIFY_WITH_TIMEOUT(!pencere.ciktiSuruyor(), 60000);
        QVERIFY(sorular().isEmpty());
        std::vector<BasimKaydi> k = kayitlar(okul->veri);
        QCOMPARE(k.size(), size_t(3));
        // Page i+1 must contain record i's surname, so records are written in page order. This
        // check needs pdftotext installed.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(test::programCalistir(s("pdftotext"),
                { s("-f"), QString::number(i + 1), s("-l"), QString::number(i + 1), pdf, s("-") })
                    .out.contains(k[size_t(i)].soyadi));
            QVERIFY(!k[size_t(i)].yenidenBasim);
            QCOMPARE(k[size_t(i)].cikti, s("PDF"));
        }

        // Again, the whole run: asked once for the three, "Hayır" prints and records nothing.
        QVERIFY(QFile::remove(pdf));
        mesajlar->yanitla(Yanit::Hayir);
        yazdir->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!pencere.ciktiSuruyor(), 60000);
        QCOMPARE(sorular().size(), 1);
        QCOMPARE(sorular()[0].baslik, s("Basım Kaydı"));
        QCOMPARE(sorular()[0].simge, Simge::Soru);
        // The single question covers all three documents, "3 of 3".
        QVERIFY2(sorular()[0].metin.startsWith(s("Basılacak 3 belgeden 3 tanesi")), qPrintable(sorular()[0].metin));
        QVERIFY(!QFileInfo::exists(pdf));
        QCOMPARE(kayitlar(okul->veri).size(), size_t(3));

        // Page 2 alone, "Evet": the one student's message, recorded as a reprint.
        secim.ilkSayfa = 2;
        secim.sonSayfa = 2;
        diyaloglar.secim = secim;
        mesajlar->yanitla(Yanit::Evet);
        yazdir->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!pencere.ciktiSuruyor(), 60000);
        // One earlier question plus this one makes two.
        QCOMPARE(sorular().size(), 2);
        const QString beklenen = s("%1 %2 (%3) için bu belge %4'te basıldı.")
                                     .arg(k[1].adi, k[1].soyadi, k[1].ogrenciNo, kayitZamaniMetni(k[1].zaman));
        QVERIFY2(sorular()[1].metin.startsWith(beklenen), qPrintable(sorular()[1].metin));
        k = kayitlar(okul->veri);
        QCOMPARE(k.size(), size_t(4));
        // The new fourth record is for the same student and is flagged as a reprint.
        QCOMPARE(k[3].ogrenciNo, k[1].ogrenciNo);
        QVERIFY(k[3].yenidenBasim);
    }
};

BELGEBAS_GUI_TESTI(BasimKaydiPencereTest)

#include "register_window_test.moc"
