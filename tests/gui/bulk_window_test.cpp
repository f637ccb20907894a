/*
 * Exercises FrmTopluDiploma, the bulk certificate window, against a sample school written to disk.
 * ac writes the school files through okul, and goster builds the window with a fresh
 * OnizlemeKaydi, which records the preview that printing would open. Ticks in the trade grid fill
 * the student grid for the chosen period. Student ticks, sorting and the current row then drive
 * the total labels and the read-only detail boxes. Printing is checked by preparing the recorded
 * job and writing a PDF whose pages are counted and searched. Other tests remove, damage or never
 * create the student file, or omit the certificate date, and check the messages raised.
 */
#include "gui/gui_test.h"
#include "printing_school.h"

#include "common/certificate_record.h"
#include "common/slots.h"
#include "gui/common/messages.h"
#include "gui/workflows/frm_toplu_diploma.h"
#include "workflows/bulk_models.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace belgebas;
using namespace belgebas::gui;
using namespace belgebas::test;

namespace {

// The sample school with more graduates of 05.07.2004 in KAYNAKÇILIK (1234, system 1), one of
// them with a certificate number that sorts first, and one student of that trade and date who
// is in another period.
fixtures::OkulFiksturu topluOkul()
{
    fixtures::OkulFiksturu okul = fixtures::ornekOkul();
    const QDate tarih(2004, 7, 5);
    okul.ogrenciler.push_back(fixtures::mezun(s("105"), s("ZEYNEP"), s("ARSLAN"), s("1234"), 1, tarih));
    // A-9 sorts ahead of the sample's own certificate numbers, which puts 105 first in each
    // KAYNAKÇILIK list.
    okul.ogrenciler.back().Ogr_Gittigi_Belge_Sayisi = s("A-9");
    okul.ogrenciler.push_back(fixtures::mezun(s("106"), s("CEM"), s("ÇELİK"), s("1234"), 1, tarih));
    okul.ogrenciler.push_back(fixtures::mezun(s("107"), s("ŞULE"), s("SARI"), s("1234"), 1, tarih));
    okul.ogrenciler.push_back(fixtures::mezun(s("108"), s("ALİ"), s("DEMİR"), s("1234"), 1, tarih));
    // Same trade and date but a different period, so 108 appears only when the period box is empty
    // or set to 1. DÖNEM.
    okul.ogrenciler.back().Ogr_seviye = s("1. DÖNEM");
    return okul;
}

} // namespace

// pencere, okul, mesajlar and the click helpers come from PencereTesti; onizleme holds what the
// print button hands over.
class TopluBasimPenceresiTest : public QObject, PencereTesti<FrmTopluDiploma> {
    Q_OBJECT
    OnizlemeKaydi onizleme;

    // vaSpread3 is the trade grid and vaSpread4 the student grid.
    QTableView *meslekler() const { return bul<QTableView>(s("vaSpread3")); }
    QTableView *ogrenciler() const { return bul<QTableView>(s("vaSpread4")); }
    // Detail boxes are named by index; box 16, for example, is Txt_Lorak_16.
    QLineEdit *kutu(int i) const { return bul<QLineEdit>(QStringLiteral("Txt_Lorak_%1").arg(i)); }
    QString etiket(const char *ad) const { return bul<QLabel>(s(ad))->text(); }

    // Writes the fixture with the form code and certificate date, fails with the fixture's error
    // text if that does not work, then opens the window. The defaults are topluOkul, L and
    // 05.07.2004.
    void ac(const fixtures::OkulFiksturu &fikstur = topluOkul(), const QString &kod = s("L"),
        const QString &tarih = s("05.07.2004"))
    {
        QString hata;
        QVERIFY2(okul->kur(fikstur, kod, tarih, &hata), qPrintable(hata));
        goster();
    }

    void goster()
    {
        // The window is given okul->veri. The recorder is reset so sayi counts only this window's
        // print requests.
        pencere = std::make_unique<FrmTopluDiploma>(okul->veri);
        onizleme = OnizlemeKaydi();
        pencere->onizlemeAciciKur(onizleme.acici());
        etkinGoster(pencere.get());
    }

    // Finds a trade by code and system id, such as ("1234", 1) for KAYNAKÇILIK of system 1, and
    // returns -1 when absent. The list index is used directly as the grid row.
    int meslekSatiri(const char *kod, long id) const
    {
        const auto &m = pencere->toplu().meslekler();
        for (size_t i = 0; i < m.size(); ++i)
            if (m[i].kod == s(kod) && m[i].id == id)
                return static_cast<int>(i);
        return -1;
    }

    int ogrenciSatiri(const char *numara) const
    {
        // Student list indexes are taken as grid rows, including after a header sort, which
        // siralamaIsaretleriKorur relies on.
        const auto &o = pencere->toplu().ogrenciler();
        for (size_t i = 0; i < o.size(); ++i)
            if (o[i].numara == s(numara))
                return static_cast<int>(i);
        return -1;
    }

    // Reads the Numara column in display order, so sorting and refilling show up directly.
    QStringList numaralar() const
    {
        QStringList n;
        for (int r = 0; r < ogrenciler()->model()->rowCount(); ++r)
            n << ogrenciler()->model()->index(r, TopluOgrenciModeli::KolonNumara).data().toString();
        return n;
    }

    QStringList isaretliNumaralar() const
    {
        QStringList n;
        // Ticks are read from column 0 under CheckStateRole, and only Checked rows count.
        const QAbstractItemModel *m = ogrenciler()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                n << m->index(r, TopluOgrenciModeli::KolonNumara).data().toString();
        return n;
    }

    bool meslekIsaretli(int satir) const
    {
        return meslekler()->model()->index(satir, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }

    // KAYNAKÇILIK of system 1 ticked through its box: 105, 101, 106, 107 by certificate number.
    void kaynakcilik()
    {
        tikKutusunaTikla(meslekler(), meslekSatiri("1234", 1));
        QCOMPARE(numaralar(), QStringList({ s("105"), s("101"), s("106"), s("107") }));
    }

private slots:
    void init() { hazirla(); }
    void cleanup() { temizle(); }

    void acilis()
    {
        // Opens the default school with source L, on which every later check in this test depends.
        ac();
        QCOMPARE(pencere->objectName(), s("frm_toplu_diploma"));
        QCOMPARE(pencere->windowTitle(), s("Toplu Diploma Basımı"));
        QCOMPARE(pencere->size(), QSize(803, 556));
        QCOMPARE(pencere->minimumSize(), pencere->maximumSize());
        QVERIFY(!(pencere->windowFlags() & Qt::WindowSystemMenuHint));
        QVERIFY(mesajlar->gosterilenler.isEmpty());
        auto *donem = bul<QComboBox>(s("Cmb_Donem"));
        QStringList donemler;
        for (int i = 0; i < donem->count(); ++i)
            donemler << donem->itemText(i);
        // The period box holds an empty first item followed by the two periods, and starts on
        // MEZUN.
        QCOMPARE(donemler, QStringList({ QString(), s("1. DÖNEM"), s("MEZUN") }));
        QCOMPARE(donem->currentText(), s("MEZUN"));
        QCOMPARE(meslekler()->model()->rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            QVERIFY(!meslekIsaretli(r));
        // The code and id columns stay hidden, so only the tick and the trade name show, under the
        // headers Seç and Meslek.
        QVERIFY(meslekler()->isColumnHidden(TopluMeslekModeli::KolonKod));
        QVERIFY(meslekler()->isColumnHidden(TopluMeslekModeli::KolonId));
        QVERIFY(!meslekler()->isColumnHidden(TopluMeslekModeli::KolonMeslek));
        QCOMPARE(meslekler()->model()->headerData(0, Qt::Horizontal).toString(), s("Seç"));
        QCOMPARE(meslekler()->model()->headerData(2, Qt::Horizontal).toString(), s("Meslek"));
        const char *basliklar[] = { "Seç", "Numara", "Belge No", "Adı", "Soyadı", "Meslek", "TC Kimlik No" };
        for (int k = 0; k < 7; ++k)
            QCOMPARE(ogrenciler()->model()->headerData(k, Qt::Horizontal).toString(), s(basliklar[k]));
        QCOMPARE(ogrenciler()->model()->rowCount(), 0);
        QCOMPARE(etiket("Label3"), s(" Toplam Öğrenci : 0"));
        QCOMPARE(etiket("Label4"), s(" İşaretli Öğrenci : 0"));
        QCOMPARE(bul<QPushButton>(s("Command3"))->text(), s("Tümü İşaretli"));
        QCOMPARE(bul<QPushButton>(s("Command1"))->text(), s("Tümü İşaretli"));
        QCOMPARE(bul<QPushButton>(s("Command2"))->text(), s("&Yazdır"));
        QVERIFY(bul<QPushButton>(s("Command2"))->isEnabled());
        QCOMPARE(bul<QPushButton>(s("cmd_cikis"))->text(), s("Çı&kış"));
        auto *uyari = bul<QLabel>(s("Lbl_Uyari"));
        QVERIFY(uyari->isVisible());
        QCOMPARE(uyari->text(), s("UYARI : Kırmızı Renkli Alanlarda Değişiklik Yapılamaz!"));
        QCOMPARE(uyari->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // Lbl_Acik is hidden for source L, and both gender options are disabled.
        QVERIFY(!bul<QLabel>(s("Lbl_Acik"))->isVisible());
        QCOMPARE(
            bul<QCheckBox>(s("Check1_1"))->text(), s("İsimler İlk Harf Hariç Küçük Harflere Çevrilsin."));
        QCOMPARE(bul<QCheckBox>(s("ChCinsiyet"))->text(), s("Cinsiyeti Kadın Olarak Bas."));
        QVERIFY(!bul<QRadioButton>(s("opMkiz"))->isEnabled());
        QVERIFY(!bul<QRadioButton>(s("opMerk"))->isEnabled());
        const struct {
            int no;
            const char *baslik;
        } detaylar[] = { { 0, " Kütük No" }, { 11, " İl" }, { 16, " Belge Numarası" },
            { 21, " Birlik/Oda Bşk." }, { 23, " Vali" } };
        for (const auto &d : detaylar)
            QCOMPARE(bul<QLabel>(QStringLiteral("Label1_%1").arg(d.no))->text(), s(d.baslik));
        QCOMPARE(bul<QLabel>(s("Label1_25"))->text(), s(" Merkezin Bulunduğu İl,İlçe"));
        // Each detail box is read-only and pink, and only KutuGizli is hidden. No box numbered 24
        // exists.
        for (int i = 0; i < kTopluKutuSayisi; ++i) {
            QVERIFY(kutu(i)->isReadOnly());
            QCOMPARE(kutu(i)->isVisible(), i != KutuGizli);
            QCOMPARE(kutu(i)->palette().color(QPalette::Base), FrmTopluDiploma::pembe());
        }
        QVERIFY(!pencere->findChild<QLineEdit *>(s("Txt_Lorak_24")));
    }

    // A tick box lists the students; a click elsewhere on a trade's row flips its tick alone.
    void meslekIsaretleri()
    {
        ac();
        kaynakcilik();
        QCOMPARE(etiket("Label3"), s(" Toplam Öğrenci : 4"));
        QCOMPARE(etiket("Label4"), s(" İşaretli Öğrenci : 0"));
        const int elektrik = meslekSatiri("3401", 1);
        // A click on the name cell of ELEKTRİK ticks it but leaves the four listed students
        // untouched.
        hucreyeTikla(meslekler(), elektrik, TopluMeslekModeli::KolonMeslek);
        QVERIFY(meslekIsaretli(elektrik));
        QCOMPARE(numaralar().size(), 4);
        // The box of KAYNAKÇILIK again: it is unticked and the list now follows ELEKTRİK alone.
        tikKutusunaTikla(meslekler(), meslekSatiri("1234", 1));
        QVERIFY(!meslekIsaretli(meslekSatiri("1234", 1)));
        QCOMPARE(numaralar(), QStringList({ s("103") }));
        // Space on a tick cell is its box too.
        meslekler()->setFocus();
        meslekler()->setCurrentIndex(meslekler()->model()->index(meslekSatiri("1234", 2), 0));
        // Space on the current tick cell acts as a box click: ticking KAYNAKÇILIK of system 2 adds
        // 102 ahead of 103.
        QTest::keyClick(meslekler(), Qt::Key_Space);
        QCOMPARE(numaralar(), QStringList({ s("102"), s("103") }));
        QVERIFY(mesajlar->gosterilenler.isEmpty());
    }

    // The title of the tick column ticks or unticks every trade and lists nobody anew.
    void meslekBasligi()
    {
        ac();
        // Header 0 ticks all three trades but lists no student. A click on header 2 changes no
        // tick, and header 0 again unticks all three.
        basligaTikla(meslekler(), 0);
        for (int r = 0; r < 3; ++r)
            QVERIFY(meslekIsaretli(r));
        QCOMPARE(ogrenciler()->model()->rowCount(), 0);
        basligaTikla(meslekler(), 2);
        for (int r = 0; r < 3; ++r)
            QVERIFY(meslekIsaretli(r));
        basligaTikla(meslekler(), 0);
        for (int r = 0; r < 3; ++r)
            QVERIFY(!meslekIsaretli(r));
    }

    void tumMeslekler()
    {
        ac();
        auto *dugme = bul<QPushButton>(s("Command3"));
        // Command3 ticks every trade and lists all six graduates, 105 first, and its caption flips
        // to Tümü İşaretsiz. A second click unticks everything and empties the grid.
        QTest::mouseClick(dugme, Qt::LeftButton);
        QCOMPARE(dugme->text(), s("Tümü İşaretsiz"));
        for (int r = 0; r < 3; ++r)
            QVERIFY(meslekIsaretli(r));
        QCOMPARE(numaralar(), QStringList({ s("105"), s("101"), s("102"), s("103"), s("106"), s("107") }));
        QCOMPARE(etiket("Label3"), s(" Toplam Öğrenci : 6"));
        QTest::mouseClick(dugme, Qt::LeftButton);
        QCOMPARE(dugme->text(), s("Tümü İşaretli"));
        for (int r = 0; r < 3; ++r)
            QVERIFY(!meslekIsaretli(r));
        QCOMPARE(ogrenciler()->model()->rowCount(), 0);
    }

    // The empty period lists every period's students; "MEZUN" the graduates alone.
    void donemSecimi()
    {
        ac();
        kaynakcilik();
        auto *donem = bul<QComboBox>(s("Cmb_Donem"));
        donem->setFocus();
        // Home selects the empty first period, which adds 108 from 1. DÖNEM. Down then moves to 1.
        // DÖNEM, leaving only 108.
        QTest::keyClick(donem, Qt::Key_Home);
        QCOMPARE(donem->currentText(), QString());
        QCOMPARE(numaralar(), QStringList({ s("105"), s("101"), s("106"), s("107"), s("108") }));
        QTest::keyClick(donem, Qt::Key_Down);
        QCOMPARE(donem->currentText(), s("1. DÖNEM"));
        QCOMPARE(numaralar(), QStringList({ s("108") }));
    }

    // A student's tick box writes the totals; a double click flips the tick and leaves them.
    void ogrenciIsaretleri()
    {
        ac();
        kaynakcilik();
        // The box click sets Label4 to 1. The double click on 101 ticks it as well, yet Label4
        // still says 1 while isaretliSayisi is 2. The next box click brings the label to 3.
        tikKutusunaTikla(ogrenciler(), ogrenciSatiri("106"));
        QCOMPARE(isaretliNumaralar(), QStringList({ s("106") }));
        QCOMPARE(etiket("Label4"), s(" İşaretli Öğrenci : 1"));
        hucreyeCiftTikla(ogrenciler(), ogrenciSatiri("101"), TopluOgrenciModeli::KolonAdi);
        QCOMPARE(isaretliNumaralar(), QStringList({ s("101"), s("106") }));
        QCOMPARE(etiket("Label4"), s(" İşaretli Öğrenci : 1"));
        QCOMPARE(pencere->toplu().isaretliSayisi(), 2);
        tikKutusunaTikla(ogrenciler(), ogrenciSatiri("107"));
        QCOMPARE(etiket("Label4"), s(" İşaretli Öğrenci : 3"));

        auto *tumu = bul<QPushButton>(s("Command1"));
        // Command1 ticks all four listed students and then unticks them, rewriting Label4 and its
        // own caption each time.
        QTest::mouseClick(tumu, Qt::LeftButton);
        QCOMPARE(tumu->text(), s("Tümü İşaretsiz"));
        QCOMPARE(isaretliNumaralar().size(), 4);
        QCOMPARE(etiket("Label4"), s(" İşaretli Öğrenci : 4"));
        QTest::mouseClick(tumu, Qt::LeftButton);
        QCOMPARE(tumu->text(), s("Tümü İşaretli"));
        QVERIFY(isaretliNumaralar().isEmpty());
        QCOMPARE(etiket("Label4"), s(" İşaretli Öğrenci : 0"));
    }

    // The current student: light yellow, the others white, its details in the pink boxes.
    void gecerliOgrenci()
    {
        ac();
        // System 2 is ticked first, then system 1, and the merged list places 102 between 101 and
        // 106.
        tikKutusunaTikla(meslekler(), meslekSatiri("1234", 2));
        tikKutusunaTikla(meslekler(), meslekSatiri("1234", 1));
        QCOMPARE(numaralar(), QStringList({ s("105"), s("101"), s("102"), s("106"), s("107") }));
        const int ayse = ogrenciSatiri("102");
        hucreyeTikla(ogrenciler(), ayse, TopluOgrenciModeli::KolonSoyadi);
        const QAbstractItemModel *m = ogrenciler()->model();
        // Only the current row is light yellow. Column 3 is checked here, and column 1 after the
        // move below.
        for (int r = 0; r < m->rowCount(); ++r)
            QCOMPARE(m->index(r, 3).data(Qt::BackgroundRole).value<QColor>(),
                r == ayse ? QColor(255, 255, 200) : QColor(255, 255, 255));
        QCOMPARE(kutu(KutuKutukNo)->text(), s("102"));
        QCOMPARE(kutu(KutuAdi)->text(), s("AYŞE"));
        QCOMPARE(kutu(KutuMerkez)->text(), s("ÇIRAKLIK EĞİTİM MERKEZİ"));
        QCOMPARE(kutu(KutuBelgeNo)->text(), s("B-102"));
        QVERIFY(bul<QRadioButton>(s("opMkiz"))->isChecked());
        // The boxes take no typing.
        kutu(KutuAdi)->setFocus();
        // Typing into a read-only box leaves AYŞE unchanged.
        QTest::keyClicks(kutu(KutuAdi), s("X"));
        QCOMPARE(kutu(KutuAdi)->text(), s("AYŞE"));
        // The keyboard moves the current cell, and the highlight and details with it.
        ogrenciler()->setFocus();
        // Down moves the current row by one; 102 is not the last row, so a row below exists.
        QTest::keyClick(ogrenciler(), Qt::Key_Down);
        const int sonraki = ayse + 1;
        QCOMPARE(m->index(sonraki, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 200));
        QCOMPARE(m->index(ayse, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
        QCOMPARE(kutu(KutuKutukNo)->text(), m->index(sonraki, 1).data().toString());
        QVERIFY(bul<QRadioButton>(s("opMerk"))->isChecked());

        // The case option converts the details.
        auto *harf = bul<QCheckBox>(s("Check1_1"));
        // The click lands at x 8, half the widget's height. With kucukHarf on, the director box
        // shows Ümit ŞAHİN.
        QTest::mouseClick(harf, Qt::LeftButton, {}, QPoint(8, harf->height() / 2));
        QVERIFY(pencere->toplu().kucukHarf());
        QCOMPARE(kutu(KutuMerkezMuduru)->text(), s("Ümit ŞAHİN"));
    }

    void siralamaIsaretleriKorur_data()
    {
        QTest::addColumn<int>("kolon");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("Adı") << int(TopluOgrenciModeli::KolonAdi)
                             << QStringList({ s("101"), s("106"), s("107"), s("105") });
        QTest::newRow("Soyadı") << int(TopluOgrenciModeli::KolonSoyadi)
                                << QStringList({ s("105"), s("106"), s("107"), s("101") });
        QTest::newRow("Numara") << int(TopluOgrenciModeli::KolonNumara)
                                << QStringList({ s("101"), s("105"), s("106"), s("107") });
        QTest::newRow("Seç: işaretsizler önce")
            << int(TopluOgrenciModeli::KolonSec) << QStringList({ s("105"), s("107"), s("101"), s("106") });
    }

    // A title click sorts; the ticks, the current cell and its highlight stay with their rows.
    void siralamaIsaretleriKorur()
    {
        QFETCH(int, kolon);
        QFETCH(QStringList, beklenen);
        ac();
        kaynakcilik();
        tikKutusunaTikla(ogrenciler(), ogrenciSatiri("106"));
        tikKutusunaTikla(ogrenciler(), ogrenciSatiri("101"));
        // A click on 107's trade cell makes it current. After sorting, its new row must still be
        // current, highlighted and shown in the boxes.
        hucreyeTikla(ogrenciler(), ogrenciSatiri("107"), TopluOgrenciModeli::KolonMeslek);
        basligaTikla(ogrenciler(), kolon);
        QCOMPARE(numaralar(), beklenen);
        QCOMPARE(isaretliNumaralar().size(), 2);
        QVERIFY(isaretliNumaralar().contains(s("101")) && isaretliNumaralar().contains(s("106")));
        const int satir = ogrenciSatiri("107");
        QCOMPARE(ogrenciler()->currentIndex().row(), satir);
        QCOMPARE(pencere->ogrenciModeli().vurgulu(), satir);
        QCOMPARE(kutu(KutuKutukNo)->text(), s("107"));
        QCOMPARE(etiket("Label4"), s(" İşaretli Öğrenci : 2"));
    }

    // Three ticked students make three certificates, in the grid's order.
    void ucOgrenciUcSayfa()
    {
        ac();
        kaynakcilik();
        // Sorting by surname first makes the print order differ from the tick order: ticks go 101,
        // 105, 107 but the pages come out 105, 107, 101.
        basligaTikla(ogrenciler(), TopluOgrenciModeli::KolonSoyadi);
        QCOMPARE(numaralar(), QStringList({ s("105"), s("106"), s("107"), s("101") }));
        for (const char *n : { "101", "105", "107" })
            tikKutusunaTikla(ogrenciler(), ogrenciSatiri(n));
        QTest::mouseClick(bul<QPushButton>(s("Command2")), Qt::LeftButton);
        QCOMPARE(onizleme.sayi, 1);
        QCOMPARE(onizleme.sahip, s("frm_toplu_diploma"));
        QVERIFY(mesajlar->gosterilenler.isEmpty());
        // The test itself prepares the recorded job. Rows 1 to 3 of satirlar hold the three
        // students in grid order.
        const Sonuc hazirlik = onizleme.is->hazirla();
        QVERIFY2(hazirlik.tamam, qPrintable(hazirlik.metin));
        QCOMPARE(onizleme.is->belgeSayisi(), 3);
        const auto &satirlar = onizleme.is->dizi().satirlar;
        QCOMPARE(satirlar[1][Kutuk_No], s("105"));
        QCOMPARE(satirlar[2][Kutuk_No], s("107"));
        QCOMPARE(satirlar[3][Kutuk_No], s("101"));
        QCOMPARE(satirlar[2][Soyadi], s("SARI"));
        // Prints to a PDF in the fixture folder, one page per certificate, each page carrying its
        // student's surname.
        const QString pdf = QDir(okul->kok.path()).filePath(s("toplu.pdf"));
        const Sonuc basim = onizleme.is->bas(CiktiHedefi::pdf(pdf));
        QVERIFY2(basim.tamam, qPrintable(basim.metin));
        QCOMPARE(pdfSayfaSayisi(pdf), 3);
        QVERIFY(pdfSayfaMetni(pdf, 1).contains(s("ARSLAN")));
        QVERIFY(pdfSayfaMetni(pdf, 2).contains(s("SARI")));
        QVERIFY(pdfSayfaMetni(pdf, 3).contains(s("YILMAZ")));
        // The grids and ticks are as they were.
        QCOMPARE(numaralar(), QStringList({ s("105"), s("106"), s("107"), s("101") }));
        QCOMPARE(isaretliNumaralar(), QStringList({ s("105"), s("107"), s("101") }));
    }

    void isaretsizYazdir()
    {
        ac();
        kaynakcilik();
        QTest::mouseClick(bul<QPushButton>(s("Command2")), Qt::LeftButton);
        // With nobody ticked, no preview is recorded, and one warning is raised with the window as
        // owner.
        QCOMPARE(onizleme.sayi, 0);
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        const Mesaj &m = mesajlar->gosterilenler.first();
        QCOMPARE(m.metin, s("Lütfen En Az Bir Adet Öğrenci İşaretleyiniz."));
        QCOMPARE(m.baslik, s("Uyarı"));
        QCOMPARE(m.simge, Simge::Uyari);
        QCOMPARE(mesajlar->sahipler.first(), s("frm_toplu_diploma"));
    }

    void lOlmayanFormTuru_data()
    {
        QTest::addColumn<QString>("sabitAdi");
        QTest::addColumn<bool>("windows");
        // Source W with STARTUP.MDB as the constants file still allows printing. With any other
        // name, Lbl_Acik replaces the red warning and Command2 is disabled. In both cases no trade
        // or period is listed and no message is shown.
        QTest::newRow("Windows programının dosyaları") << s("STARTUP.MDB") << true;
        QTest::newRow("başka dosyalar") << s("Sabit.mdb") << false;
    }

    void lOlmayanFormTuru()
    {
        QFETCH(QString, sabitAdi);
        QFETCH(bool, windows);
        fixtures::OkulFiksturu fikstur = topluOkul();
        fikstur.sabitDosyaAdi = sabitAdi;
        ac(fikstur, s("W"));
        QVERIFY(mesajlar->gosterilenler.isEmpty());
        QCOMPARE(meslekler()->model()->rowCount(), 0);
        QCOMPARE(bul<QComboBox>(s("Cmb_Donem"))->count(), 0);
        auto *acik = bul<QLabel>(s("Lbl_Acik"));
        QCOMPARE(acik->isVisible(), !windows);
        QCOMPARE(bul<QLabel>(s("Lbl_Uyari"))->isVisible(), windows);
        QCOMPARE(bul<QPushButton>(s("Command2"))->isEnabled(), windows);
        QCOMPARE(acik->text(), s("Toplu Basımı Sadece Windows Bilgileri İle Yapabilirsiniz."));
        // Lbl_Acik is placed at x 133, y 67 with a width of 400, keeping its own height.
        QCOMPARE(acik->geometry(), QRect(133, 67, 400, acik->height()));
    }

    // A new school: the message once, with what to do.
    void yeniOkul()
    {
        // Only the data folder exists, so the window still opens. It raises one error naming a
        // file path and the "Sabit Bilgiler" hint, and Lbl_Durum repeats it.
        QVERIFY(QDir().mkpath(okul->veri));
        goster();
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        const Mesaj &m = mesajlar->gosterilenler.first();
        QVERIFY(m.metin.startsWith(
            s("Öğrenci dosyanız bulunamadı.\r\n(C:\\Program Files\\tarvi\\LORAK\\Data\\Kalfa.mdb)\r\n")));
        QVERIFY(m.metin.contains(s("\"Sabit Bilgiler\"")));
        QCOMPARE(m.baslik, s("UYARI!"));
        QCOMPARE(m.simge, Simge::Hata);
        QCOMPARE(meslekler()->model()->rowCount(), 0);
        QVERIFY(pencere->isVisible());
        auto *durum = bul<QLabel>(s("Lbl_Durum"));
        QVERIFY(durum->isVisible());
        QVERIFY(durum->text().startsWith(s("Öğrenci dosyanız bulunamadı.")));
        QVERIFY(durum->text().contains(s("\"Sabit Bilgiler\"")));
    }

    void belgeTarihiYok()
    {
        // Without a certificate date, one Dikkat message is raised at opening and another when a
        // trade is ticked, which lists nobody.
        ac(topluOkul(), s("L"), QString());
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        QCOMPARE(mesajlar->gosterilenler.first().baslik, s("Dikkat"));
        QVERIFY(mesajlar->gosterilenler.first().metin.startsWith(s("Basılmasını istediğiniz belgelerin")));
        tikKutusunaTikla(meslekler(), meslekSatiri("1234", 1));
        QCOMPARE(mesajlar->gosterilenler.size(), 2);
        QCOMPARE(ogrenciler()->model()->rowCount(), 0);
    }

    // The student database goes away or is damaged after the lists were read: printing says so,
    // nothing crashes, and the window keeps working; with the file back, printing goes on.
    void ogrenciDosyasiGiderse()
    {
        ac();
        kaynakcilik();
        tikKutusunaTikla(ogrenciler(), ogrenciSatiri("101"));
        const QString yol = okul->yollar.ogrenci;
        const QString yedek = yol + s(".yedek");
        // The backup copy lets the student file be restored at the end.
        QVERIFY(QFile::copy(yol, yedek));
        QVERIFY(QFile::remove(yol));
        // With the file missing, printing records no preview and raises the not-found message.
        QTest::mouseClick(bul<QPushButton>(s("Command2")), Qt::LeftButton);
        QCOMPARE(onizleme.sayi, 0);
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        QVERIFY(mesajlar->gosterilenler.last().metin.startsWith(s("Öğrenci dosyanız bulunamadı.")));
        QVERIFY(mesajlar->gosterilenler.last().metin.contains(s("\"Sabit Bilgiler\"")));

        // Overwrites the file with 8192 copies of one byte, so it exists but cannot be read, and
        // printing raises the unreadable message instead.
        QFile bozuk(yol);
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write(QByteArray(8192, '\x5a'));
        bozuk.close();
        QTest::mouseClick(bul<QPushButton>(s("Command2")), Qt::LeftButton);
        QCOMPARE(onizleme.sayi, 0);
        QCOMPARE(mesajlar->gosterilenler.size(), 2);
        QVERIFY(mesajlar->gosterilenler.last().metin.startsWith(s("Öğrenci dosyanız okunamadı.")));

        // Still usable: a click on a student says why nothing was read, ticks still work.
        hucreyeTikla(ogrenciler(), ogrenciSatiri("106"), TopluOgrenciModeli::KolonAdi);
        QVERIFY(bul<QLabel>(s("Lbl_Durum"))->isVisible());
        tikKutusunaTikla(ogrenciler(), ogrenciSatiri("106"));
        QCOMPARE(etiket("Label4"), s(" İşaretli Öğrenci : 2"));

        // With the backup restored, the same window prints again, with two certificates for the
        // two ticked students.
        QVERIFY(QFile::remove(yol));
        QVERIFY(QFile::copy(yedek, yol));
        QTest::mouseClick(bul<QPushButton>(s("Command2")), Qt::LeftButton);
        QCOMPARE(onizleme.sayi, 1);
        QVERIFY(onizleme.is->hazirla());
        QCOMPARE(onizleme.is->belgeSayisi(), 2);
    }
};
BELGEBAS_GUI_TESTI(TopluBasimPenceresiTest)

#include "bulk_window_test.moc"
