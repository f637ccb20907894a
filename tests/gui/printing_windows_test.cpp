/*
 * Qt Test GUI tests for the single-certificate printing window (FrmDiplomaBas) and the student
 * picker dialog (OgrenciListesiFormu), driven through real key presses and mouse clicks.
 * TekliBasimPenceresiTest builds on PencereTesti, which provides the school folder `okul`, the
 * message recorder `mesajlar`, the `pencere` window pointer and the `bul` lookup; each test sets
 * up a folder, opens the window, acts on it and checks widgets, the window's `tekli()` data,
 * recorded messages and a preview recorder. Dialogs opened by the window are handled by
 * ModalBekleyici callbacks. OgrenciListesiTest owns its folder, recorder and form itself: `init`
 * creates them and `cleanup` releases them in reverse order. It checks range filters, sorting, the
 * ways of choosing a student, cancelling and the missing-date message.
 */
#include "gui/gui_test.h"
#include "printing_school.h"

#include "common/certificate_record.h"
#include "common/slots.h"
#include "gui/app/ana_form.h"
#include "gui/app/entry_windows.h"
#include "gui/common/messages.h"
#include "gui/source/ogrenci_listesi.h"
#include "gui/workflows/frm_diploma_bas.h"
#include "workflows/student_list_model.h"

#include <QCheckBox>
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

// Graduates of 05.07.2004 for the picker: numbers that sort differently as text and as numbers,
// names and surnames that need the Turkish order; one student of another period and one of
// another date, who are never listed.
fixtures::OkulFiksturu secmeOkulu()
{
    // Starts from the sample school and replaces only its student list, so every other fixture
    // setting stays as the sample has it.
    fixtures::OkulFiksturu okul = fixtures::ornekOkul();
    // This is the date the tests mark with "05.07.2004" in `kur`, so the first seven students are
    // on the marked date and only number 50 is not.
    const QDate tarih(2004, 7, 5);
    okul.ogrenciler = {
        fixtures::mezun(s("10"), s("İPEK"), s("ŞEN"), s("1234"), 1, tarih),
        fixtures::mezun(s("5"), s("CEM"), s("SARI"), s("3401"), 1, tarih),
        fixtures::mezun(s("100"), s("ÇAĞRI"), s("IŞIK"), s("1234"), 2, tarih),
        fixtures::mezun(s("7"), s("IŞIK"), s("ÇELİK"), s("3401"), 2, tarih),
        fixtures::mezun(s("20"), s("SEDA"), s("CAN"), s("1234"), 1, tarih),
        fixtures::mezun(s("30"), s("ŞULE"), s("İNCE"), s("2101"), 1, tarih),
        fixtures::mezun(s("40"), s("ALİ"), s("ASLAN"), s("1234"), 1, tarih),
        fixtures::mezun(s("50"), s("ADA"), s("AKIN"), s("1234"), 1, QDate(2005, 1, 14)),
    };
    // Index 6 is number "40" (ALİ ASLAN); giving it the level "1. DÖNEM" keeps it off every
    // expected picker list, although its date matches.
    okul.ogrenciler[6].Ogr_seviye = s("1. DÖNEM");
    return okul;
}

// Reads the number column row by row in display order, so a filter or sort result can be compared
// as one QStringList.
QStringList numaralar(const OgrenciListesiModeli &liste)
{
    QStringList n;
    for (int r = 0; r < liste.rowCount(); ++r)
        n << liste.hucre(r, OgrenciListesiModeli::KolonNumara);
    return n;
}

} // namespace

// Tests for FrmDiplomaBas; `kutu(i)` looks up the i-th data box by its object name "Txt_Lorak_i",
// and `bul` returns null when no child has the name.
class TekliBasimPenceresiTest : public QObject, PencereTesti<FrmDiplomaBas> {
    Q_OBJECT

    QLineEdit *kutu(int i) const { return bul<QLineEdit>(QStringLiteral("Txt_Lorak_%1").arg(i)); }

    // Builds the folder from the given fixture with "L" and the marked date, then opens the
    // window; if building fails, the error text from `kur` becomes the failure message.
    void ac(const fixtures::OkulFiksturu &fikstur = fixtures::ornekOkul())
    {
        QString hata;
        QVERIFY2(okul->kur(fikstur, s("L"), s("05.07.2004"), &hata), qPrintable(hata));
        goster();
    }

    // Assigning to the unique_ptr destroys any window the test opened earlier, so a test can open
    // the window again.
    void goster()
    {
        pencere = std::make_unique<FrmDiplomaBas>(okul->veri);
        etkinGoster(pencere.get());
    }

    // Selecting all first makes the typed number replace the old one instead of being appended;
    // Return then makes the window read that student.
    void numaraYaz(const QString &numara)
    {
        kutu(0)->setFocus();
        kutu(0)->selectAll();
        QTest::keyClicks(kutu(0), numara);
        QTest::keyClick(kutu(0), Qt::Key_Return);
    }

private slots:
    // Qt Test calls init before and cleanup after each test function, so every test starts from a
    // fresh fixture state.
    void init() { hazirla(); }
    void cleanup() { temizle(); }

    // Checks names, fixed size (equal minimum and maximum sizes), flags without minimise, maximise
    // or system menu, captions, layout, fonts, defaults and initial focus.
    void denetimlerVeYerleri()
    {
        ac();
        QCOMPARE(pencere->objectName(), s("frm_diploma_bas"));
        QCOMPARE(pencere->windowTitle(), s("Belge Basımı"));
        QCOMPARE(pencere->size(), QSize(799, 530));
        QCOMPARE(pencere->minimumSize(), pencere->maximumSize());
        QVERIFY(!(pencere->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QVERIFY(!(pencere->windowFlags() & Qt::WindowSystemMenuHint));
        QVERIFY(bul<QWidget>(s("Frame_Lorak"))->isVisible());
        // Every box from 0 to kKutuSayisi-1 must exist; only KutuGizli and KutuBelgeUnvani are
        // hidden.
        for (int i = 0; i < kKutuSayisi; ++i) {
            QVERIFY(kutu(i));
            QCOMPARE(kutu(i)->isVisible(), i != KutuGizli && i != KutuBelgeUnvani);
        }
        // Caption label "Label1_n" belongs to box n. The leading space is part of the expected
        // label text, while the box's accessible name is the trimmed caption; box 21's caption has
        // no leading space.
        const struct {
            int kutu;
            const char *baslik;
        } basliklar[] = { { 0, " Kütük No" }, { 4, " T.C. Kimlik No" }, { 8, " Doğum Tarihi" },
            { 10, " Belgeyi Veren Merkez" }, { 13, " Ana Meslek Dalı" }, { 16, " Belge Numarası" },
            { 21, "Oda Başkanı / Ünvan" }, { 22, " Milli Eğitim Müdürü" }, { 23, " Vali" } };
        for (const auto &b : basliklar) {
            QLabel *etiket = bul<QLabel>(QStringLiteral("Label1_%1").arg(b.kutu));
            QCOMPARE(etiket->text(), s(b.baslik));
            // Each caption stands left of its box, on its line.
            QVERIFY(etiket->geometry().right() < kutu(b.kutu)->geometry().left());
            QCOMPARE(etiket->y(), kutu(b.kutu)->y());
            QCOMPARE(kutu(b.kutu)->accessibleName(), s(b.baslik).trimmed());
        }
        QCOMPARE(bul<QLabel>(s("Label1_25"))->text(), s(" Merkezin Bulunduğu İl,İlçe"));
        QCOMPARE(bul<QLabel>(s("Label1_26"))->text(), s(" Cinsiyeti"));
        // Boxes 0..8 in a left column, 13..23 in a right one; 10..12 lower left; the picker
        // button right of box 0; the gender options under box 8.
        for (int i = 1; i <= 8; ++i) {
            QCOMPARE(kutu(i)->x(), kutu(0)->x());
            QVERIFY(kutu(i)->y() > kutu(i - 1)->y());
        }
        for (int i = 14; i <= 23; ++i) {
            QCOMPARE(kutu(i)->x(), kutu(13)->x());
            QVERIFY(kutu(i)->y() > kutu(i - 1)->y());
        }
        // The right column starts past the right edge of box 1, so the two columns never overlap.
        QVERIFY(kutu(13)->x() > kutu(1)->geometry().right());
        for (int i : { 10, 11, 12 })
            QVERIFY(kutu(i)->y() > kutu(8)->y() && kutu(i)->x() < kutu(13)->x());
        QVERIFY(kutu(11)->y() > bul<QLabel>(s("Label1_25"))->y());
        auto *dugme = bul<QPushButton>(s("Cmd_LorakGoster"));
        QCOMPARE(dugme->text(), s("Öğrenci (F10)"));
        QVERIFY(dugme->x() > kutu(0)->geometry().right());
        // Button and box 0 count as one line when their vertical centres differ by at most 2
        // pixels.
        QVERIFY(qAbs(dugme->geometry().center().y() - kutu(0)->geometry().center().y()) <= 2);
        // The option's position is mapped into window coordinates before it is compared with the
        // bottom of box 8.
        QVERIFY(bul<QRadioButton>(s("opMkiz"))->mapTo(pencere.get(), QPoint()).y()
            > kutu(8)->geometry().bottom());
        QCOMPARE(bul<QRadioButton>(s("opMkiz"))->text(), s("Kız"));
        QCOMPARE(bul<QRadioButton>(s("opMerk"))->text(), s("Erkek"));
        // The bottom row.
        const int alt = bul<QWidget>(s("Frame_Lorak"))->geometry().bottom();
        // Each bottom-row control starts below the bottom edge of Frame_Lorak.
        for (const char *ad : { "Chk_Harf", "ChCinsiyet", "Cmd_Yazdir", "cmd_cikis" })
            QVERIFY(bul<QWidget>(s(ad))->y() > alt);
        QCOMPARE(
            bul<QCheckBox>(s("Chk_Harf"))->text(), s("İsimler İlk Harf Hariç Küçük Harflere Çevrilsin."));
        QCOMPARE(bul<QCheckBox>(s("ChCinsiyet"))->text(), s("Cinsiyeti Kadın Olarak Bas."));
        QVERIFY(!bul<QCheckBox>(s("Chk_Harf"))->isChecked());
        QVERIFY(!bul<QCheckBox>(s("ChCinsiyet"))->isChecked());
        QCOMPARE(bul<QPushButton>(s("Cmd_Yazdir"))->text(), s("&Yazdır"));
        QCOMPARE(bul<QPushButton>(s("cmd_cikis"))->text(), s("Çı&kış"));
        // Fonts: data boxes Arial 10.5 bold, signatories 9.75, box 21 8.25, captions Arial 9.
        QCOMPARE(kutu(2)->font().pointSizeF(), 10.5);
        QVERIFY(kutu(2)->font().bold());
        QCOMPARE(kutu(20)->font().pointSizeF(), 9.75);
        QCOMPARE(kutu(21)->font().pointSizeF(), 8.25);
        QCOMPARE(bul<QLabel>(s("Label1_2"))->font().pointSizeF(), 9.0);
        QCOMPARE(bul<QLabel>(s("Label1_2"))->font().family(), s("Arial"));
        // On opening, box 0 has the focus, no message was shown and the status label stays hidden
        // because the data files are there.
        QCOMPARE(QApplication::focusWidget(), kutu(0));
        QVERIFY(mesajlar->gosterilenler.isEmpty());
        QVERIFY(!bul<QLabel>(s("Lbl_Durum"))->isVisible());
    }

    // One row per box with its expected length limit: -1 gives box 9 no row, and 0 marks box 21 as
    // taking the whole 120-character input; for example box 0 keeps 8 of the 120 characters and
    // box 16 keeps 26.
    void girisUzunluklari_data()
    {
        QTest::addColumn<int>("no");
        QTest::addColumn<int>("uzunluk");
        const int uzunluklar[] = { 8, 30, 20, 20, 20, 20, 20, 20, 10, -1, 100, 50, 50, 100, 100, 10, 26, 20,
            10, 30, 30, 0, 30, 30 };
        for (int i = 0; i < 24; ++i)
            if (uzunluklar[i] >= 0)
                QTest::newRow(qPrintable(QStringLiteral("Txt_Lorak_%1").arg(i))) << i << uzunluklar[i];
    }

    // What a box takes from the keyboard.
    void girisUzunluklari()
    {
        QFETCH(int, no);
        QFETCH(int, uzunluk);
        ac();
        // At 120 characters the input is longer than every limit in the table (the largest is
        // 100), so each limit actually cuts.
        const QString uzun(120, QLatin1Char('7'));
        kutu(no)->setFocus();
        QTest::keyClicks(kutu(no), uzun);
        QCOMPARE(kutu(no)->text().size(), uzunluk == 0 ? uzun.size() : uzunluk);
        // The window's data (`tekli()`) must hold exactly what the box shows after truncation.
        QCOMPARE(pencere->tekli().kutu(no), kutu(no)->text());
    }

    // Enter in box 0 reads the student, selects box 0 and moves on; any change of box 0 then
    // empties boxes 1..24 at the first keystroke, the gender staying as it was.
    void enterOkurDegisiklikBosaltir()
    {
        ac();
        // Reading "102" fills name, surname, centre, province, birth date and document date, and
        // checks the Kız option.
        numaraYaz(s("102"));
        QCOMPARE(kutu(KutuAdi)->text(), s("AYŞE"));
        QCOMPARE(kutu(KutuSoyadi)->text(), s("KAYA"));
        QCOMPARE(kutu(KutuMerkez)->text(), s("ÇIRAKLIK EĞİTİM MERKEZİ"));
        QCOMPARE(kutu(KutuIl)->text(), s("İZMİR"));
        QCOMPARE(kutu(KutuDogumTarihi)->text(), s("14.02.1988"));
        QCOMPARE(kutu(KutuBelgeTarihi)->text(), s("05.07.2004"));
        QVERIFY(bul<QRadioButton>(s("opMkiz"))->isChecked());
        // After the read, focus moves to KutuKayitNo with all of its text selected, so typing
        // there overwrites it.
        QCOMPARE(QApplication::focusWidget(), kutu(KutuKayitNo));
        QCOMPARE(kutu(KutuKayitNo)->selectedText(), kutu(KutuKayitNo)->text());
        QVERIFY(!bul<QLabel>(s("Lbl_Durum"))->isVisible());

        kutu(0)->setFocus();
        // Moving the cursor to the end without selecting makes the key press append, giving "1023"
        // rather than replacing the number.
        kutu(0)->end(false);
        QTest::keyClick(kutu(0), Qt::Key_3);
        QCOMPARE(kutu(0)->text(), s("1023"));
        // Both the widgets and the window's data must be empty for every box except 0; the gender
        // option is not reset.
        for (int i = 1; i < kKutuSayisi; ++i) {
            QVERIFY2(kutu(i)->text().isEmpty(), qPrintable(QStringLiteral("Txt_Lorak_%1").arg(i)));
            QVERIFY(pencere->tekli().kutu(i).isEmpty());
        }
        QVERIFY(bul<QRadioButton>(s("opMkiz"))->isChecked());

        // A number nobody has: the school's items come back, no message box, the reason below.
        QTest::keyClick(kutu(0), Qt::Key_Return);
        QCOMPARE(kutu(KutuMerkez)->text(), s("ÇIRAKLIK EĞİTİM MERKEZİ"));
        QVERIFY(kutu(KutuAdi)->text().isEmpty());
        QVERIFY(mesajlar->gosterilenler.isEmpty());
        QVERIFY(bul<QLabel>(s("Lbl_Durum"))->text().contains(s("1023")));
        // Enter in an empty box 0 reads nothing.
        kutu(0)->setFocus();
        // Enter on an empty box 0 reads nothing, not even the school's items, so the centre box
        // stays empty.
        kutu(0)->clear();
        QTest::keyClick(kutu(0), Qt::Key_Return);
        QVERIFY(kutu(KutuMerkez)->text().isEmpty());
    }

    // Return and Down move forward and Up moves back; from box 8 focus goes to the opMkiz gender
    // option, and from box 12 Down crosses to box 13 in the right column.
    void tusGecisi_data()
    {
        QTest::addColumn<int>("baslangic");
        QTest::addColumn<int>("tus");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("Enter ileri") << 3 << int(Qt::Key_Return) << s("Txt_Lorak_4");
        QTest::newRow("Aşağı ileri") << 13 << int(Qt::Key_Down) << s("Txt_Lorak_14");
        QTest::newRow("Yukarı geri") << 5 << int(Qt::Key_Up) << s("Txt_Lorak_4");
        QTest::newRow("8'den cinsiyete") << 8 << int(Qt::Key_Return) << s("opMkiz");
        QTest::newRow("12'den 13'e") << 12 << int(Qt::Key_Down) << s("Txt_Lorak_13");
    }

    void tusGecisi()
    {
        QFETCH(int, baslangic);
        QFETCH(int, tus);
        QFETCH(QString, beklenen);
        ac();
        kutu(baslangic)->setFocus();
        // The key is stored in the data column as an int and is cast back to Qt::Key here.
        QTest::keyClick(kutu(baslangic), Qt::Key(tus));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), beklenen);
    }

    // F10 opens the picker as the button does; the chosen student is read into the boxes.
    void f10SeciciyiAcar()
    {
        // secmeOkulu gives the picker students whose text order and numeric order differ.
        ac(secmeOkulu());
        QStringList listelenen;
        // The callback is handed the modal dialog the key opens; it records the listed numbers,
        // moves to the row of number "7" and accepts it with Return. `adi` is later compared with
        // the dialog's object name.
        ModalBekleyici bekleyici([&](QWidget *modal) {
            auto *tablo = modal->findChild<QTableView *>(s("vaSpread1"));
            const auto &liste = static_cast<OgrenciListesiFormu *>(modal)->liste();
            listelenen = numaralar(liste);
            // The row is looked up by number because its position depends on the sort order: in
            // text order "7" is last.
            const int satir = static_cast<int>(listelenen.indexOf(s("7")));
            tablo->setCurrentIndex(tablo->model()->index(satir, 1));
            QTest::keyClick(tablo, Qt::Key_Return);
        });
        // F10 is pressed in the surname box, not in box 0, so the shortcut is not tied to the
        // number box.
        QTest::keyClick(kutu(KutuSoyadi), Qt::Key_F10);
        QCOMPARE(bekleyici.adi, s("Ogrenci_Listesi_Formu_2"));
        // Text order puts "10" < "100" < "20" < "30" < "5" < "7"; "40" is missing because of its
        // level and "50" because of its date.
        QCOMPARE(listelenen, QStringList({ s("10"), s("100"), s("20"), s("30"), s("5"), s("7") }));
        QCOMPARE(kutu(0)->text(), s("7"));
        QCOMPARE(kutu(KutuAdi)->text(), s("IŞIK"));
        QCOMPARE(kutu(KutuSoyadi)->text(), s("ÇELİK"));
        // Once the picker has closed, no other modal dialog than the window itself may remain.
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == pencere.get());

        // Cancelled, the boxes stay.
        ModalBekleyici iptal([](QWidget *modal) {
            // Command6 is the picker's "İ&ptal" button; after cancelling, the boxes keep student
            // 7's data.
            QTest::mouseClick(modal->findChild<QPushButton *>(s("Command6")), Qt::LeftButton);
        });
        QTest::mouseClick(bul<QPushButton>(s("Cmd_LorakGoster")), Qt::LeftButton);
        QCOMPARE(iptal.adi, s("Ogrenci_Listesi_Formu_2"));
        QCOMPARE(kutu(KutuAdi)->text(), s("IŞIK"));
    }

    // With Chk_Harf checked, names become initial capital followed by lower case ("AHMET" →
    // "Ahmet", "Mehmet Ali"). Surnames stay upper case, as YILMAZ and the ŞAHİN of "Ümit ŞAHİN"
    // show. The choice is written to Harf.Txt in the data folder, and unchecking brings back the
    // upper-case text.
    void harfSecenegi()
    {
        ac();
        numaraYaz(s("101"));
        QCOMPARE(kutu(KutuAdi)->text(), s("AHMET"));
        QCOMPARE(kutu(KutuMerkezMuduru)->text(), s("ÜMİT ŞAHİN"));
        auto *harf = bul<QCheckBox>(s("Chk_Harf"));
        // The click lands 8 pixels from the left edge at half height, on the check indicator
        // rather than the middle of the long label.
        QTest::mouseClick(harf, Qt::LeftButton, {}, QPoint(8, harf->height() / 2));
        QVERIFY(harf->isChecked());
        QCOMPARE(kutu(KutuAdi)->text(), s("Ahmet"));
        QCOMPARE(kutu(KutuBabaAdi)->text(), s("Mehmet Ali"));
        QCOMPARE(kutu(KutuMerkezMuduru)->text(), s("Ümit ŞAHİN"));
        QCOMPARE(kutu(KutuSoyadi)->text(), s("YILMAZ"));
        QVERIFY(QFile::exists(QDir(okul->veri).filePath(s("Harf.Txt"))));
        QTest::mouseClick(harf, Qt::LeftButton, {}, QPoint(8, harf->height() / 2));
        QCOMPARE(kutu(KutuAdi)->text(), s("AHMET"));
    }

    // "&Yazdır" hands the preview the boxes as they stand, corrections included.
    void yazdirOnizlemeyeVerir()
    {
        // The folder is built and its layout changed before `goster`, so the window opens with the
        // gender row already set to print.
        QString hata;
        QVERIFY2(okul->kur(fixtures::ornekOkul(), s("L"), s("05.07.2004"), &hata), qPrintable(hata));
        // The gender word's row printed.
        QVERIFY(okul->yerlesimDegistir(SlotCinsiyet, KolVarYok, s("1")));
        goster();
        OnizlemeKaydi onizleme;
        // The preview recorder counts openings in `sayi`, keeps the owner's name in `sahip` and
        // keeps the last print job in `is`.
        pencere->onizlemeAciciKur(onizleme.acici());
        numaraYaz(s("101"));
        // A value typed into KutuVali by hand must reach the print job, not only the values read
        // from the file.
        kutu(KutuVali)->setFocus();
        QTest::keyClicks(kutu(KutuVali), s("Ali Veli"));
        QTest::mouseClick(bul<QRadioButton>(s("opMkiz")), Qt::LeftButton);
        QTest::mouseClick(bul<QPushButton>(s("Cmd_Yazdir")), Qt::LeftButton);
        QCOMPARE(onizleme.sayi, 1);
        QCOMPARE(onizleme.sahip, s("frm_diploma_bas"));
        QVERIFY(onizleme.is);
        QVERIFY(onizleme.is->hazirla());
        QCOMPARE(onizleme.is->belgeSayisi(), 1);
        // The printed values are taken from row 1 of the job's array after `hazirla`.
        const Ogrenci_Verisi &satir = onizleme.is->dizi().satirlar[1];
        QCOMPARE(satir[Adi], s("AHMET"));
        QCOMPARE(satir[Kutuk_No], s("101"));
        QCOMPARE(satir[Vali], s("Ali Veli"));
        // The Kız option reaches the job as "K".
        QCOMPARE(satir[Cinsiyet], s("K"));
        QVERIFY(onizleme.is->rapor());

        // "Kız" with "Cinsiyeti Kadın Olarak Bas." prints the female word "Kadın".
        const QString pdf = QDir(okul->kok.path()).filePath(s("tek.pdf"));
        // Printed to a PDF in the folder root; with ChCinsiyet unchecked the page shows "Kız" and
        // not "Kadın".
        QVERIFY(onizleme.is->bas(CiktiHedefi::pdf(pdf)));
        QCOMPARE(pdfSayfaSayisi(pdf), 1);
        QVERIFY(pdfSayfaMetni(pdf, 1).contains(s("AHMET")));
        QVERIFY(pdfSayfaMetni(pdf, 1).contains(s("Kız")));
        QVERIFY(!pdfSayfaMetni(pdf, 1).contains(s("Kadın")));
        // Checking ChCinsiyet sets `kadin()` on the window's data; the second Yazdır must open the
        // preview again (count 2), and that job prints "Kadın".
        QTest::mouseClick(bul<QCheckBox>(s("ChCinsiyet")), Qt::LeftButton, {}, QPoint(8, 10));
        QVERIFY(pencere->tekli().kadin());
        QTest::mouseClick(bul<QPushButton>(s("Cmd_Yazdir")), Qt::LeftButton);
        QCOMPARE(onizleme.sayi, 2);
        const QString kadin = QDir(okul->kok.path()).filePath(s("kadin.pdf"));
        QVERIFY(onizleme.is->bas(CiktiHedefi::pdf(kadin)));
        QVERIFY(pdfSayfaMetni(kadin, 1).contains(s("Kadın")));
    }

    // A new school: the built-in paths of the layout database name files that are not here.
    // The window says so and what to do; the picker button says it too instead of nothing.
    void yeniOkulNeYapilacaginiSoyler()
    {
        // Only an empty data folder is created, without `kur`, so the student and layout files the
        // window looks for are missing.
        QVERIFY(QDir().mkpath(okul->veri));
        goster();
        auto *durum = bul<QLabel>(s("Lbl_Durum"));
        QVERIFY(durum->isVisible());
        QVERIFY(durum->text().startsWith(s("Öğrenci dosyanız bulunamadı.")));
        QVERIFY(durum->text().contains(s("Kalfa.mdb")));
        QVERIFY(durum->text().contains(s("\"Sabit Bilgiler\"")));
        QVERIFY(mesajlar->gosterilenler.isEmpty());
        // With the files missing, F10 shows a message instead of opening the picker. The text
        // begins with the built-in database path and uses CRLF line breaks, the title is "UYARI!"
        // and the owner is frm_diploma_bas.
        QTest::keyClick(kutu(0), Qt::Key_F10);
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        const Mesaj &m = mesajlar->gosterilenler.first();
        QVERIFY(m.metin.startsWith(
            s("Öğrenci dosyanız bulunamadı.\r\n(C:\\Program Files\\tarvi\\LORAK\\Data\\Kalfa.mdb)\r\n")));
        QVERIFY(m.metin.contains(s("\"Sabit Bilgiler\"")));
        QCOMPARE(m.baslik, s("UYARI!"));
        QCOMPARE(mesajlar->sahipler.first(), s("frm_diploma_bas"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The student database goes away, or is damaged, while the window is open: the reading
    // says why below the boxes, nothing crashes, and the window goes on working.
    void ogrenciDosyasiGiderse()
    {
        // After a good read of 101, the student file is deleted. The next read puts the not-found
        // reason in Lbl_Durum and still fills the centre from the school's items.
        ac();
        OnizlemeKaydi onizleme;
        pencere->onizlemeAciciKur(onizleme.acici());
        numaraYaz(s("101"));
        QCOMPARE(kutu(KutuAdi)->text(), s("AHMET"));
        QVERIFY(QFile::remove(okul->yollar.ogrenci));
        numaraYaz(s("102"));
        auto *durum = bul<QLabel>(s("Lbl_Durum"));
        QVERIFY(durum->isVisible());
        QVERIFY(durum->text().startsWith(s("Öğrenci dosyanız bulunamadı.")));
        QVERIFY(durum->text().contains(s("\"Sabit Bilgiler\"")));
        QCOMPARE(kutu(KutuMerkez)->text(), s("ÇIRAKLIK EĞİTİM MERKEZİ"));

        // 4096 'x' bytes leave a file that exists but cannot be read as the student database;
        // reading 103 then leaves the name empty and fills the status label.
        QFile bozuk(okul->yollar.ogrenci);
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write(QByteArray(4096, 'x'));
        bozuk.close();
        numaraYaz(s("103"));
        QVERIFY(durum->isVisible());
        QVERIFY(!durum->text().isEmpty());
        QVERIFY(kutu(KutuAdi)->text().isEmpty());

        // The picker's list says the file could not be read, rather than showing nobody.
        ModalBekleyici bekleyici([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        QTest::keyClick(kutu(0), Qt::Key_F10);
        QCOMPARE(bekleyici.adi, s("Ogrenci_Listesi_Formu_2"));
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        QVERIFY(mesajlar->gosterilenler.first().metin.startsWith(s("Öğrenci dosyanız okunamadı.")));

        // Printing still reaches the preview once after these failures, and the window stays open.
        QTest::mouseClick(bul<QPushButton>(s("Cmd_Yazdir")), Qt::LeftButton);
        QCOMPARE(onizleme.sayi, 1);
        QVERIFY(pencere->isVisible());
    }

    // Main-menu entry 3 must open frm_diploma_bas and entry 4 must open frm_toplu_diploma.
    void anaMenuGirisleri_data()
    {
        QTest::addColumn<int>("giris");
        QTest::addColumn<QString>("pencere");
        QTest::newRow("Belge Basımı") << 3 << s("frm_diploma_bas");
        QTest::newRow("Toplu Belge Basımı") << 4 << s("frm_toplu_diploma");
    }

    // The main menu's entries open the windows modally over it, on its data folder.
    void anaMenuGirisleri()
    {
        QFETCH(int, giris);
        QFETCH(QString, pencere);
        QString hata;
        QVERIFY2(okul->kur(fixtures::ornekOkul(), s("L"), s("05.07.2004"), &hata), qPrintable(hata));
        // AnaForm is given the data folder and the program's menu entries; `Cagir` opens the
        // chosen window modally.
        AnaForm ana(okul->veri, programinGirisleri());
        ana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ana));
        QString sahip;
        // The callback records the object name of the modal's parent (empty when it has none),
        // then closes the window with its cmd_cikis button.
        ModalBekleyici bekleyici([&](QWidget *modal) {
            sahip = modal->parentWidget() ? modal->parentWidget()->objectName() : QString();
            QTest::mouseClick(modal->findChild<QPushButton *>(s("cmd_cikis")), Qt::LeftButton);
        });
        ana.Cagir(giris);
        QCOMPARE(bekleyici.adi, pencere);
        QCOMPARE(sahip, s("AnaForm"));
        QVERIFY(mesajlar->gosterilenler.isEmpty());
    }

    // A data folder where no layout database can be made: the message, and no window.
    void acilamazsa()
    {
        // An empty file is created at the data folder's path, so nothing can be created inside
        // that folder.
        QFile dosya(okul->veri);
        QVERIFY(dosya.open(QIODevice::WriteOnly));
        dosya.close();
        // The window is built on the stack without being shown; `acildi` reports the failure,
        // `exec` returns Rejected at once, and exactly one message owned by frm_diploma_bas is
        // recorded.
        FrmDiplomaBas bas(okul->veri);
        QVERIFY(!bas.acildi());
        QCOMPARE(bas.exec(), int(QDialog::Rejected));
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        QCOMPARE(mesajlar->sahipler.first(), s("frm_diploma_bas"));
    }
};
// Registers the class with the GUI test runner.
BELGEBAS_GUI_TESTI(TekliBasimPenceresiTest)

class OgrenciListesiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<OkulKlasoru> okul;
    // Records message boxes instead of showing them; `gosterilenler` and `sahipler` are read by
    // the tests.
    std::unique_ptr<KaydedenMesajKutusu> mesajlar;
    // The picker under test, built again by each `ac` call.
    std::unique_ptr<OgrenciListesiFormu> liste;

    // Searches only the picker's children, so `ac` must run first.
    template <typename T> T *bul(const QString &ad) const { return liste->findChild<T *>(ad); }
    QTableView *tablo() const { return bul<QTableView>(s("vaSpread1")); }

    // `numaraMetin` true compares and returns student numbers as text; `sayiNumaralar` passes
    // false to sort them by value.
    void ac(bool numaraMetin = true)
    {
        liste = std::make_unique<OgrenciListesiFormu>(okul->veri, okul->yollar.ogrenci, numaraMetin);
        etkinGoster(liste.get());
    }

private slots:
    // Each test gets a new folder built from secmeOkulu with the date 05.07.2004 marked.
    void init()
    {
        okul = std::make_unique<OkulKlasoru>();
        mesajlar = std::make_unique<KaydedenMesajKutusu>();
        QString hata;
        QVERIFY2(okul->kur(secmeOkulu(), s("L"), s("05.07.2004"), &hata), qPrintable(hata));
    }

    // The form is released first, because it was built on the recorder and the folder, which go
    // after it.
    void cleanup()
    {
        liste.reset();
        mesajlar.reset();
        okul.reset();
    }

    // Checks names, size, flags, the default sort option Op_0, button and column captions, empty
    // range boxes, the initial list, focus, and that nothing is chosen yet.
    void acilis()
    {
        ac();
        QCOMPARE(liste->objectName(), s("Ogrenci_Listesi_Formu_2"));
        QCOMPARE(liste->windowTitle(), s("Öğrenci Liste Formu"));
        QCOMPARE(liste->size(), QSize(555, 526));
        QVERIFY(!(liste->windowFlags() & Qt::WindowSystemMenuHint));
        QVERIFY(bul<QRadioButton>(s("Op_0"))->isChecked());
        const char *secenekler[] = { "Öğrenci Numarası", "Adına Göre", "Soyadına Göre", "Mesleğe Göre" };
        for (int i = 0; i < 4; ++i)
            QCOMPARE(bul<QRadioButton>(QStringLiteral("Op_%1").arg(i))->text(), s(secenekler[i]));
        QCOMPARE(bul<QPushButton>(s("Command1"))->text(), s("&Göster"));
        QCOMPARE(bul<QPushButton>(s("Command3"))->text(), s("&Tamam"));
        QCOMPARE(bul<QPushButton>(s("Command6"))->text(), s("İ&ptal"));
        QVERIFY(bul<QLineEdit>(s("Baslangic"))->text().isEmpty());
        QVERIFY(bul<QLineEdit>(s("Bitis"))->text().isEmpty());
        const char *basliklar[] = { "Numara", "Ad", "Soyad", "Meslek Kodu", "Seviye", "M / E" };
        for (int k = 0; k < 6; ++k)
            QCOMPARE(tablo()->model()->headerData(k, Qt::Horizontal).toString(), s(basliklar[k]));
        // Only the graduates of the marked date, numbers in text order; the list has the focus
        // and its first row is current.
        QCOMPARE(
            numaralar(liste->liste()), QStringList({ s("10"), s("100"), s("20"), s("30"), s("5"), s("7") }));
        QCOMPARE(QApplication::focusWidget(), tablo());
        QCOMPARE(tablo()->currentIndex().row(), 0);
        // In this fixture, number "100" (fifth mezun value 2) shows "M" and number "10" (value 1)
        // shows "E".
        QCOMPARE(liste->liste().hucre(1, OgrenciListesiModeli::KolonModuler), s("M"));
        QCOMPARE(liste->liste().hucre(0, OgrenciListesiModeli::KolonModuler), s("E"));
        QCOMPARE(liste->liste().hucre(0, OgrenciListesiModeli::KolonSeviye), s("MEZUN"));
        QVERIFY(liste->Secilen_Ogrenci_No().isEmpty());
        QVERIFY(mesajlar->gosterilenler.isEmpty());
    }

    // Range bounds are compared in the chosen key's order. As text, "5" sorts after "10", so 5..10
    // matches nobody. Names follow Turkish order, where Ç..İZ takes ÇAĞRI, IŞIK and İPEK but not
    // CEM. Profession orders by the fifth mezun value first and then by code; 2000 onward drops
    // the 1234 codes. Spaces around the bounds are trimmed.
    void aralikVeSiralama_data()
    {
        QTest::addColumn<int>("secenek");
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("numara 5..10: metin olarak kimse") << 0 << s("5") << s("10") << QStringList();
        QTest::newRow("numara 100'den")
            << 0 << s("100") << QString() << QStringList({ s("100"), s("20"), s("30"), s("5"), s("7") });
        QTest::newRow("numara 20'ye kadar")
            << 0 << QString() << s("20") << QStringList({ s("10"), s("100"), s("20") });
        QTest::newRow("ad Ç..İZ") << 1 << s("Ç") << s("İZ") << QStringList({ s("100"), s("7"), s("10") });
        QTest::newRow("soyad S'den") << 2 << s("S") << QString() << QStringList({ s("5"), s("10") });
        QTest::newRow("meslek: sistem, sonra kod")
            << 3 << QString() << QString()
            << QStringList({ s("10"), s("20"), s("30"), s("5"), s("100"), s("7") });
        QTest::newRow("meslek 2000'den")
            << 3 << s("2000") << QString() << QStringList({ s("30"), s("5"), s("7") });
        QTest::newRow("boşluklu aralık kırpılır")
            << 0 << s(" 100 ") << s(" 30") << QStringList({ s("100"), s("20"), s("30") });
    }

    void aralikVeSiralama()
    {
        QFETCH(int, secenek);
        QFETCH(QString, baslangic);
        QFETCH(QString, bitis);
        QFETCH(QStringList, beklenen);
        ac();
        QTest::mouseClick(bul<QRadioButton>(QStringLiteral("Op_%1").arg(secenek)), Qt::LeftButton);
        bul<QLineEdit>(s("Baslangic"))->setText(baslangic);
        bul<QLineEdit>(s("Bitis"))->setText(bitis);
        // Nothing changes until "&Göster".
        QCOMPARE(liste->liste().rowCount(), 6);
        QTest::mouseClick(bul<QPushButton>(s("Command1")), Qt::LeftButton);
        QCOMPARE(numaralar(liste->liste()), beklenen);
        // An empty result leaves no current row (-1); any other result makes row 0 current.
        QCOMPARE(tablo()->currentIndex().row(), beklenen.isEmpty() ? -1 : 0);
        QVERIFY(mesajlar->gosterilenler.isEmpty());
    }

    // Starting from surname order 20, 7, 100, 30, 5, 10. Number sorts as text and name in Turkish
    // order. Profession sorts by code alone and keeps equal codes in their previous order (20,
    // 100, 10 for 1234). Seviye and M / E leave the order unchanged.
    void baslikTiklamasi_data()
    {
        QTest::addColumn<int>("kolon");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("Numara, metin")
            << 0 << QStringList({ s("10"), s("100"), s("20"), s("30"), s("5"), s("7") });
        QTest::newRow("Ad, Türkçe sıra")
            << 1 << QStringList({ s("5"), s("100"), s("7"), s("10"), s("20"), s("30") });
        QTest::newRow("Soyad, Türkçe sıra")
            << 2 << QStringList({ s("20"), s("7"), s("100"), s("30"), s("5"), s("10") });
        QTest::newRow("Meslek Kodu, eşitler yerinde")
            << 3 << QStringList({ s("20"), s("100"), s("10"), s("30"), s("7"), s("5") });
        QTest::newRow("Seviye sıralamaz")
            << 4 << QStringList({ s("20"), s("7"), s("100"), s("30"), s("5"), s("10") });
        QTest::newRow("M / E sıralamaz")
            << 5 << QStringList({ s("20"), s("7"), s("100"), s("30"), s("5"), s("10") });
    }

    // From the list in surname order, a title click; the current cell stays with its student.
    void baslikTiklamasi()
    {
        QFETCH(int, kolon);
        QFETCH(QStringList, beklenen);
        ac();
        QTest::mouseClick(bul<QRadioButton>(s("Op_2")), Qt::LeftButton);
        QTest::mouseClick(bul<QPushButton>(s("Command1")), Qt::LeftButton);
        QCOMPARE(
            numaralar(liste->liste()), QStringList({ s("20"), s("7"), s("100"), s("30"), s("5"), s("10") }));
        // Row 1 is number "7"; after the header click the current index must still be on "7",
        // wherever it moved.
        tablo()->setCurrentIndex(tablo()->model()->index(1, 0));
        basligaTikla(tablo(), kolon);
        QCOMPARE(numaralar(liste->liste()), beklenen);
        QCOMPARE(liste->liste().hucre(tablo()->currentIndex().row(), 0), s("7"));
    }

    // Three ways to choose a student: the Command3 ("&Tamam") button, a double click on a cell, or
    // Return in the table.
    void secim_data()
    {
        QTest::addColumn<int>("yol");
        QTest::newRow("Tamam") << 0;
        QTest::newRow("çift tıklama") << 1;
        QTest::newRow("Enter") << 2;
    }

    void secim()
    {
        QFETCH(int, yol);
        ac();
        // The row is looked up by number and column 2 is made current, so a choice from a
        // non-number column still returns the number.
        const int satir = static_cast<int>(numaralar(liste->liste()).indexOf(s("30")));
        tablo()->setCurrentIndex(tablo()->model()->index(satir, 2));
        if (yol == 0)
            QTest::mouseClick(bul<QPushButton>(s("Command3")), Qt::LeftButton);
        else if (yol == 1)
            hucreyeCiftTikla(tablo(), satir, 2);
        else
            QTest::keyClick(tablo(), Qt::Key_Return);
        QCOMPARE(liste->Secilen_Ogrenci_No(), s("30"));
        QCOMPARE(liste->result(), int(QDialog::Accepted));
        QVERIFY(!liste->isVisible());
    }

    // A double click on header section 1 must not accept the dialog, unlike a double click on a
    // cell.
    void baslikCiftTiklamasiSecmez()
    {
        ac();
        QHeaderView *baslik = tablo()->horizontalHeader();
        QTest::mouseDClick(
            baslik->viewport(), Qt::LeftButton, {}, QPoint(baslik->sectionViewportPosition(1) + 5, 5));
        QVERIFY(liste->isVisible());
        QVERIFY(liste->Secilen_Ogrenci_No().isEmpty());
    }

    // Cancelling rejects the dialog, chooses nothing and empties the list.
    void iptal()
    {
        ac();
        QTest::mouseClick(bul<QPushButton>(s("Command6")), Qt::LeftButton);
        QVERIFY(liste->Secilen_Ogrenci_No().isEmpty());
        QCOMPARE(liste->liste().rowCount(), 0);
        QCOMPARE(liste->result(), int(QDialog::Rejected));
    }

    void tarihYoksaMesaj()
    {
        // Clearing the marked date makes the picker unable to list anyone; it shows one error
        // message titled "Dikkat" and stays open with an empty list.
        QVERIFY(okul->tarihYaz(QString()));
        ac();
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        const Mesaj &m = mesajlar->gosterilenler.first();
        QCOMPARE(m.metin,
            s("Basılmasını istediğiniz belgelerin sabit bilgilerde ait oldukları tanımlanmış bir tarih "
              "bulunamadı.\r\nLütfen sabit bilgilerden belge tarihi seçiniz."));
        QCOMPARE(m.baslik, s("Dikkat"));
        QCOMPARE(m.simge, Simge::Hata);
        QCOMPARE(liste->liste().rowCount(), 0);
        QVERIFY(liste->isVisible());
        // Tamam on the empty list closes the picker with no number chosen.
        QTest::mouseClick(bul<QPushButton>(s("Command3")), Qt::LeftButton);
        QVERIFY(liste->Secilen_Ogrenci_No().isEmpty());
        QVERIFY(!liste->isVisible());
    }

    // Another program's form type: numbers sort by value and are given as their value.
    void sayiNumaralar()
    {
        ac(false);
        // With `numaraMetin` false, a click on the number header sorts by value, so "100" moves to
        // the last row, where row 5 then returns "100".
        basligaTikla(tablo(), 0);
        QCOMPARE(
            numaralar(liste->liste()), QStringList({ s("5"), s("7"), s("10"), s("20"), s("30"), s("100") }));
        tablo()->setCurrentIndex(tablo()->model()->index(5, 0));
        QTest::keyClick(tablo(), Qt::Key_Return);
        QCOMPARE(liste->Secilen_Ogrenci_No(), s("100"));
    }
};
// Registers the class with the GUI test runner.
BELGEBAS_GUI_TESTI(OgrenciListesiTest)

#include "printing_windows_test.moc"
