/*
 * Tests the window that picks the form type and its linked program files, driving it only through
 * its widgets: a 20-row grid of form types, a grid of certificate dates, and the Meslek Kodu and
 * exit buttons. init builds a temporary program folder, writes two sample schools A and B, and
 * prepares the layout database. Helpers then write form-type records straight into that database
 * (turYaz), read them back on a fresh connection (kayitli), open the window (ac) and press keys or
 * click cells as a user would. Each test checks the grid, the labels, the message boxes recorded
 * by KaydedenMesajKutusu, and what leaving wrote to sat.ini, BelgeTarihi.ini and the layout
 * database. cleanup destroys the window before its temporary folder and clears the file chooser
 * hook.
 */
#include "gui/gui_test.h"
#include "gui/window_test_util.h"

#include "common/ini_file.h"
#include "common/sat_ini.h"
#include "gui/app/ana_form.h"
#include "gui/app/entry_windows.h"
#include "gui/common/messages.h"
#include "gui/source/file_dialog.h"
#include "gui/source/frm_ilkislem.h"
#include "source/certificate_date.h"
#include "source/companion_db.h"
#include "source/old_layout_import.h"
#include "store/form_types.h"
#include "store/layout_database.h"
#include "support/school_fixture.h"
#include "support/settings_files.h"
#include "workflows/companion_guidance.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace belgebas;
using namespace belgebas::gui;
using namespace belgebas::test;

namespace {

// Colour the window is expected to use both for path cells whose file is missing and for the
// file-selection note while a file is still missing.
const QColor kKoyuKirmizi(192, 0, 0);
using K = FormTuruTablosu;

// Builds the sample school with its students replaced by one graduate per date, numbered 1, 2, 3…
// in the given order. The date grid's contents then depend only on these dates.
fixtures::OkulFiksturu okulTarihleriyle(const std::vector<QDate> &tarihler)
{
    fixtures::OkulFiksturu okul = fixtures::ornekOkul();
    okul.ogrenciler.clear();
    int no = 1;
    for (const QDate &t : tarihler)
        okul.ogrenciler.push_back(
            fixtures::mezun(QString::number(no++), yazi("ALİ"), yazi("VELİ"), yazi("1234"), 1, t));
    return okul;
}

} // namespace

// Per-test state: the temporary root, the program folder, the paths of the two schools written in
// init, and the window under test.
class FrmIlkislemTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> kok;
    // Folder inside the temporary root that is passed to the window, to layoutDatabasePath and to
    // the ini helpers, so every file the window writes lands here.
    QString programYolu;
    fixtures::OkulYollari okulA; // dates 14.01.2005 and 05.07.2004
    fixtures::OkulYollari okulB; // 16.06.2023, 17.06.2022, 18.06.2021
    std::unique_ptr<FrmIlkislem> pencere;

    QTableView *izgara() const { return bul<QTableView>(pencere.get(), "vaSpread2"); }
    QTableView *tarihler() const { return bul<QTableView>(pencere.get(), "SprTarih"); }
    // Rows are counted from 1 as the window shows them and mapped to model row r - 1. For example,
    // hucre(5, K::S) is model row 4, which is why isaretlemeSecimiTasir expects
    // currentIndex().row() to be 4 after form 5 is ticked.
    QModelIndex hucre(int r, int kolon) const { return izgara()->model()->index(r - 1, kolon); }
    QString metin(int r, int kolon) const { return hucre(r, kolon).data().toString(); }
    // Only the S column carries the tick, read through the check-state role.
    bool isaretli(int r) const { return hucre(r, K::S).data(Qt::CheckStateRole).toInt() == Qt::Checked; }
    QString etiket() const { return bul<QLabel>(pencere.get(), "Lbl_Diploma_Turu")->text(); }

    // Texts of the date grid's first column, in the order the grid shows them.
    QStringList tarihMetinleri() const
    {
        QStringList l;
        for (int i = 0; i < tarihler()->model()->rowCount(); ++i)
            l << tarihler()->model()->index(i, 0).data().toString();
        return l;
    }
    // The marked rows of the date grid, from 1.
    QList<int> isaretliTarihler() const
    {
        QList<int> l;
        for (int i = 0; i < tarihler()->model()->rowCount(); ++i)
            if (tarihler()->model()->index(i, 1).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                l << i + 1;
        return l;
    }
    // Counts ticks across all 20 form rows, so tests can assert that exactly one row is selected.
    int isaretliSayisi() const
    {
        int n = 0;
        for (int r = 1; r <= 20; ++r)
            n += isaretli(r);
        return n;
    }

    // Writes one form-type record into the layout database before the window opens. secili "1"
    // marks the selected row. An empty OkulYollari leaves both paths blank. kod is always "L", and
    // cikisKaydeder checks that leaving keeps it.
    void turYaz(int no, const QString &secili, const QString &aciklama, const fixtures::OkulYollari &yollar)
    {
        SqliteDatabase db;
        QVERIFY(db.open(layoutDatabasePath(programYolu)));
        FormTuru t;
        t.no = no;
        t.secili = secili;
        t.aciklama = aciklama;
        t.sabitDosya = yollar.sabit;
        t.ogrenciDosya = yollar.ogrenci;
        t.kod = yazi("L");
        QString hata;
        QVERIFY2(formTuruYaz(db, t, &hata), qPrintable(hata));
    }

    // Opens its own connection on each call, so it sees what the window has stored so far. It
    // returns a default FormTuru when the database will not open or has no record for that number.
    FormTuru kayitli(int no)
    {
        SqliteDatabase db;
        if (!db.open(layoutDatabasePath(programYolu)))
            return {};
        return formTuruOku(db, no).value_or(FormTuru());
    }

    // Waits until the window is exposed so the clicks and visual rectangles used later match real
    // on-screen geometry.
    void ac()
    {
        pencere = std::make_unique<FrmIlkislem>(programYolu);
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
    }

    // Puts focus and the current index on the row's S cell, then presses Space, so the tick
    // changes through the same path a user takes.
    void tikla(int r)
    {
        izgara()->setFocus();
        izgara()->setCurrentIndex(hucre(r, K::S));
        QTest::keyClick(izgara(), Qt::Key_Space);
    }

    void aciklamaYaz(int r, const QString &yeni)
    {
        izgara()->setCurrentIndex(hucre(r, K::Aciklama));
        // Double-clicking the description cell opens the editor named Txt_Aciklama, which the next
        // lines fill in.
        ciftTikla(izgara()->viewport(), izgara()->visualRect(hucre(r, K::Aciklama)).center());
        auto *kutu = pencere->findChild<QLineEdit *>(QStringLiteral("Txt_Aciklama"));
        QVERIFY(kutu);
        // Typed as the keyboard would insert it (QTest types ASCII only).
        kutu->selectAll();
        kutu->insert(yeni);
        QTest::keyClick(kutu, Qt::Key_Return);
        // The delegate commits Enter once the editor has seen it.
        QTRY_VERIFY(!pencere->findChild<QLineEdit *>(QStringLiteral("Txt_Aciklama")));
    }

    void tarihCiftTikla(int r)
    {
        const QModelIndex i = tarihler()->model()->index(r - 1, 0);
        // Row r is counted from 1, like the form grid.
        ciftTikla(tarihler()->viewport(), tarihler()->visualRect(i).center());
    }

    void yolCiftTikla(int r, int kolon)
    {
        // Scrolls the path column into view first. A cell scrolled out of sight has no visual
        // rectangle on the viewport to double-click.
        izgara()->scrollTo(hucre(r, kolon));
        ciftTikla(izgara()->viewport(), izgara()->visualRect(hucre(r, kolon)).center());
    }

    void cikis() { QTest::mouseClick(bul<QPushButton>(pencere.get(), "Cmd_Cikis"), Qt::LeftButton); }

private slots:
    // Each test starts from a new temporary root holding the program folder, school A from the
    // sample data, school B with three dates, and a prepared layout database. Only Hazirlik::Hata
    // is treated as failure.
    void init()
    {
        kaynakOnbelleginiBosalt();
        kok = std::make_unique<QTemporaryDir>();
        QVERIFY(kok->isValid());
        programYolu = QDir(kok->path()).filePath(yazi("program"));
        QVERIFY(QDir().mkpath(programYolu));
        QString hata;
        QVERIFY2(
            fixtures::okulYaz(QDir(kok->path()).filePath(yazi("A")), fixtures::ornekOkul(), &okulA, &hata),
            qPrintable(hata));
        // School B's dates are written in the order 2021, 2023, 2022, yet the tests expect 2023,
        // 2022, 2021. The newest-first order shown in the grid therefore comes from the window,
        // not from the file.
        QVERIFY2(fixtures::okulYaz(QDir(kok->path()).filePath(yazi("B")),
                     okulTarihleriyle({ QDate(2021, 6, 18), QDate(2023, 6, 16), QDate(2022, 6, 17) }), &okulB,
                     &hata),
            qPrintable(hata));
        QVERIFY(layoutDatabaseHazirla(programYolu, &hata) != Hazirlik::Hata);
    }

    void cleanup()
    {
        // The window goes first, since it uses files under the temporary root that kok.reset()
        // deletes. Resetting the chooser keeps one test's fake dialog from answering in the next.
        pencere.reset();
        dosyaSeciciKur({});
        kok.reset();
    }

    // With an empty layout database the window shows its defaults: 20 rows numbered 1 to 20, each
    // described "Form N" with program LORAK, and only row 1 ticked. The window is modal with a
    // fixed size, shows no close box, and no dialog appears.
    void yeniOkul()
    {
        KaydedenMesajKutusu mesajlar;
        ac();
        QCOMPARE(pencere->objectName(), yazi("frm_ilkislem"));
        QCOMPARE(pencere->windowTitle(), yazi("Form Tipi ve Bağlantılı Program Seçimi"));
        QVERIFY(pencere->isModal());
        // No close box, no resizing.
        QVERIFY(!(pencere->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(pencere->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QCOMPARE(pencere->minimumSize(), pencere->maximumSize());

        QAbstractItemModel *m = izgara()->model();
        QCOMPARE(m->rowCount(), 20);
        const QStringList basliklar { yazi("S"), yazi("Form Türü"), yazi("Açıklama"), yazi("PROGRAM"),
            yazi("Sabit.mdb dosyasını seçin"), yazi("Kalfa.mdb, Usta.mdb veya Ustaogr.mdb Dosyasını seçin") };
        for (int k = 0; k < basliklar.size(); ++k)
            QCOMPARE(m->headerData(k, Qt::Horizontal).toString(), basliklar[k]);
        // The PROGRAM column holds LORAK on every row but stays hidden.
        QVERIFY(izgara()->isColumnHidden(K::Program));
        for (int r = 1; r <= 20; ++r) {
            QCOMPARE(metin(r, K::FormTuru).toInt(), r);
            QCOMPARE(metin(r, K::Aciklama), yazi("Form %1").arg(r));
            QCOMPARE(metin(r, K::Program), yazi("LORAK"));
            QCOMPARE(isaretli(r), r == 1);
        }
        // The label text keeps its leading space, and the expected strings elsewhere rely on it.
        QCOMPARE(etiket(), yazi(" Seçmiş Olduğunuz Diploma Türü : Form 1"));
        // Lbl_Form_Turu is a hidden copy of the visible label and must stay in step with it.
        auto *gizli = bul<QLabel>(pencere.get(), "Lbl_Form_Turu");
        QVERIFY(!gizli->isVisible());
        QCOMPARE(gizli->text(), etiket());
        QCOMPARE(bul<QLabel>(pencere.get(), "Lbl_Dikkat")->text(), yazi("DİKKAT !!!"));
        QCOMPARE(bul<QLabel>(pencere.get(), "Lbl_Dikkat_Metni")->text(),
            yazi("LORAK programında farklı tarihlerde kesilmiş olan belgelerden sizin istedğiniz bir tarihe "
                 "ait "
                 "olanların getirilebilmesi için bu bölümde ilgili tarihi işaretlemeniz gerekmektedir."));
        QCOMPARE(tarihler()->model()->headerData(0, Qt::Horizontal).toString(), yazi("Belge Tarihleri"));
        QCOMPARE(tarihler()->model()->headerData(1, Qt::Horizontal).toString(), yazi("Seç"));
        QCOMPARE(bul<QPushButton>(pencere.get(), "Cmd_Meslek")->text(), yazi("Meslek Kodu"));
        QCOMPARE(bul<QPushButton>(pencere.get(), "Cmd_Cikis")->text(), yazi("Çı&kış"));

        // The built-in Windows paths of a new school: shown as missing, and the note says which
        // files to choose.
        QVERIFY(metin(1, K::OgrenciDosya).endsWith(yazi("Kalfa.mdb")));
        // Only row 1 carries the default paths. Both of its path cells are painted dark red, with
        // a tooltip that starts with the missing-file text and mentions Windows.
        for (const int kolon : { int(K::SabitDosya), int(K::OgrenciDosya) }) {
            QCOMPARE(hucre(1, kolon).data(Qt::ForegroundRole).value<QColor>(), kKoyuKirmizi);
            const QString ipucu = hucre(1, kolon).data(Qt::ToolTipRole).toString();
            QVERIFY2(ipucu.startsWith(yazi("Bu dosya bulunamadı:")), qPrintable(ipucu));
            QVERIFY2(ipucu.contains(yazi("Windows")), qPrintable(ipucu));
        }
        // Row 2 has no paths and so no foreground colour at all.
        QVERIFY(!hucre(2, K::OgrenciDosya).data(Qt::ForegroundRole).isValid());
        auto *not_ = bul<QLabel>(pencere.get(), "Lbl_Not");
        QCOMPARE(not_->text(), dosyaSecimNotu(true));
        QCOMPARE(not_->palette().color(QPalette::WindowText), kKoyuKirmizi);
        // No student file can be read, so the date grid has no rows.
        QCOMPARE(tarihler()->model()->rowCount(), 0);
        QVERIFY(mesajlar.gosterilenler.isEmpty());
    }

    // Ticking row 5 while row 2 is selected stores row 2 (its description typed just before
    // included, not selected), clears its tick, shows row 5 and refills the dates from it.
    void isaretlemeSecimiTasir()
    {
        // Row 2 is stored as selected and points to school A; row 5 points to school B but is not
        // selected.
        turYaz(1, yazi("0"), yazi("Form 1"), {});
        turYaz(2, yazi("1"), yazi("Kalfa A"), okulA);
        turYaz(5, yazi("0"), yazi("Usta B"), okulB);
        KaydedenMesajKutusu mesajlar;
        ToplayanRaporlayici raporlar;
        ac();
        // On opening, the date grid is filled from the selected row, which is school A here.
        QVERIFY(isaretli(2));
        QCOMPARE(tarihMetinleri(), QStringList({ yazi("14.01.2005"), yazi("05.07.2004") }));
        aciklamaYaz(2, yazi("Kalfa Yeni"));
        QCOMPARE(metin(2, K::Aciklama), yazi("Kalfa Yeni"));
        QCOMPARE(etiket(), yazi(" Seçmiş Olduğunuz Diploma Türü : Kalfa Yeni"));
        // Not stored while typing.
        QCOMPARE(kayitli(2).aciklama, yazi("Kalfa A"));

        // The window stores row 2 first, so the description typed above reaches the database even
        // though it was never committed by leaving.
        tikla(5);
        QVERIFY(isaretli(5));
        QVERIFY(!isaretli(2));
        QCOMPARE(isaretliSayisi(), 1);
        const FormTuru iki = kayitli(2);
        QCOMPARE(iki.secili, yazi("0"));
        QCOMPARE(iki.aciklama, yazi("Kalfa Yeni"));
        QCOMPARE(iki.ogrenciDosya, okulA.ogrenci);
        QCOMPARE(iki.sabitDosya, okulA.sabit);
        QCOMPARE(etiket(), yazi(" Seçmiş Olduğunuz Diploma Türü : Usta B"));
        QCOMPARE(bul<QLabel>(pencere.get(), "Lbl_Form_Turu")->text(), etiket());
        QCOMPARE(
            tarihMetinleri(), QStringList({ yazi("16.06.2023"), yazi("17.06.2022"), yazi("18.06.2021") }));
        QCOMPARE(isaretliTarihler(), QList<int> { 1 });
        // Model row 4 is form 5.
        QCOMPARE(izgara()->currentIndex().row(), 4);
        QCOMPARE(pencere->model().Secili_Form_No(), 5);

        // Clearing the tick of the selected row puts it back at once.
        tikla(5);
        QVERIFY(isaretli(5));
        QCOMPARE(isaretliSayisi(), 1);
        QCOMPARE(pencere->model().Secili_Form_No(), 5);
        QVERIFY(mesajlar.gosterilenler.isEmpty());
        QVERIFY(raporlar.raporlar.empty());
    }

    // Descriptions are cut to 15 characters. The 27-character text keeps "ÇOK UZUN BİR AÇ", and
    // because row 1 is the selected row the label follows it.
    void aciklamaEnCok15()
    {
        KaydedenMesajKutusu mesajlar;
        ac();
        aciklamaYaz(1, yazi("ÇOK UZUN BİR AÇIKLAMA METNİ"));
        QCOMPARE(metin(1, K::Aciklama), yazi("ÇOK UZUN BİR AÇ"));
        QCOMPARE(etiket(), yazi(" Seçmiş Olduğunuz Diploma Türü : ÇOK UZUN BİR AÇ"));
        // Another row's text does not touch the label.
        aciklamaYaz(3, yazi("Üçüncü"));
        QCOMPARE(etiket(), yazi(" Seçmiş Olduğunuz Diploma Türü : ÇOK UZUN BİR AÇ"));
    }

    // Leaving: sat.ini gets the selected number, rows with a path are stored, a row whose two
    // paths are blank is not, however its description changed.
    void cikisKaydeder()
    {
        // Row 4 is selected and points to school A. Row 7 has no record and no paths, so its
        // edited description must not be stored.
        turYaz(1, yazi("0"), yazi("Form 1"), {});
        turYaz(4, yazi("1"), yazi("Dört"), okulA);
        KaydedenMesajKutusu mesajlar;
        ac();
        aciklamaYaz(4, yazi("Dört Yeni"));
        aciklamaYaz(7, yazi("Yedi Yeni"));
        // School A's dates show as 14.01.2005 then 05.07.2004, and the newest starts marked.
        // Double-clicking row 2 moves the mark, so 05.07.2004 is the stored date.
        tarihCiftTikla(2);
        cikis();
        QVERIFY(mesajlar.gosterilenler.isEmpty());
        QVERIFY(!pencere->isVisible());
        QCOMPARE(pencere->result(), int(QDialog::Accepted));
        // The exact bytes of sat.ini: the number between spaces, followed by CR LF.
        QCOMPARE(dosyaBaytlari(QDir(programYolu).filePath(yazi("sat.ini"))), QByteArray(" 4 \r\n"));
        const FormTuru dort = kayitli(4);
        QCOMPARE(dort.secili, yazi("1"));
        QCOMPARE(dort.aciklama, yazi("Dört Yeni"));
        QCOMPARE(dort.kod, yazi("L"));
        // Form 7 was never stored, so reading it back gives the default description instead of
        // "Yedi Yeni".
        QCOMPARE(kayitli(7).aciklama, yazi("Form 7"));
        QCOMPARE(Belge_Tarihi_Oku(programYolu), yazi("05.07.2004"));
    }

    // Leaving with no marked date: the warning, BelgeTarihi.ini removed, sat.ini written anyway.
    void tarihsizCikis_data()
    {
        // First case: a row without paths, so there are no dates. Second case: school B's dates,
        // with the mark removed by hand.
        QTest::addColumn<bool>("okulVar");
        QTest::newRow("tarih listesi boş") << false;
        QTest::newRow("işaret kaldırılmış") << true;
    }

    void tarihsizCikis()
    {
        QFETCH(bool, okulVar);
        turYaz(1, yazi("0"), yazi("Form 1"), {});
        turYaz(3, yazi("1"), yazi("Üç"), okulVar ? okulB : fixtures::OkulYollari {});
        // A stored date of 17.06.2022 is the second of school B's dates in newest-first order.
        // That is why the marked list is {2} on opening.
        Ini_Islem(yazi("WRITE"), QDir(programYolu).filePath(yazi("BelgeTarihi.ini")), yazi("BELGE"),
            yazi("TARIHI"), yazi("17.06.2022"));
        KaydedenMesajKutusu mesajlar;
        ac();
        if (okulVar) {
            // The stored date is marked again.
            QCOMPARE(isaretliTarihler(), QList<int> { 2 });
            // Double-clicking the marked row clears its mark, leaving no date marked.
            tarihCiftTikla(2);
            QVERIFY(isaretliTarihler().isEmpty());
        } else {
            QCOMPARE(tarihler()->model()->rowCount(), 0);
        }
        cikis();
        // Exactly one box: the missing-date warning. Leaving still closes the window and writes
        // sat.ini.
        QCOMPARE(mesajlar.gosterilenler.size(), 1);
        const Mesaj &m = mesajlar.gosterilenler.first();
        QCOMPARE(m.metin, yazi("Seçili bir belge tarihi bulunamadı."));
        QCOMPARE(m.baslik, yazi("Dikkat!!!"));
        QCOMPARE(m.simge, Simge::Hata);
        QCOMPARE(mesajlar.sahipler.first(), yazi("frm_ilkislem"));
        // With no marked date, the earlier BelgeTarihi.ini is removed rather than left holding
        // 17.06.2022.
        QVERIFY(!QFileInfo::exists(QDir(programYolu).filePath(yazi("BelgeTarihi.ini"))));
        QCOMPARE(dosyaBaytlari(QDir(programYolu).filePath(yazi("sat.ini"))), QByteArray(" 3 \r\n"));
        QCOMPARE(kayitli(3).secili, yazi("1"));
        QVERIFY(!pencere->isVisible());
    }

    void tarihIsaretleme()
    {
        // Only row 1 is stored, pointing to school B, and BelgeTarihi.ini does not exist.
        turYaz(1, yazi("1"), yazi("B"), okulB);
        KaydedenMesajKutusu mesajlar;
        ac();
        // No stored date: the newest.
        QCOMPARE(isaretliTarihler(), QList<int> { 1 });
        // At most one date is marked. Double-clicking an unmarked row moves the mark there, and
        // double-clicking the marked row clears it.
        tarihCiftTikla(2);
        QCOMPARE(isaretliTarihler(), QList<int> { 2 });
        tarihCiftTikla(2);
        QVERIFY(isaretliTarihler().isEmpty());
        tarihCiftTikla(3);
        QCOMPARE(isaretliTarihler(), QList<int> { 3 });
        // The keyboard does the same on the current row.
        tarihler()->setFocus();
        tarihler()->setCurrentIndex(tarihler()->model()->index(0, 0));
        QTest::keyClick(tarihler(), Qt::Key_Space);
        QCOMPARE(isaretliTarihler(), QList<int> { 1 });
        // Row 3 of school B is 18.06.2021, which is what leaving stores.
        tarihCiftTikla(3);
        cikis();
        QVERIFY(mesajlar.gosterilenler.isEmpty());
        QCOMPARE(Belge_Tarihi_Oku(programYolu), yazi("18.06.2021"));
    }

    // The open-file dialog, replaced by a chooser that returns a path: choosing a student
    // database stores the row, selects it and fills the date grid at once; Cancel changes nothing.
    void dosyaSecimi()
    {
        KaydedenMesajKutusu mesajlar;
        ToplayanRaporlayici raporlar;
        QList<DosyaSecimIstegi> istekler;
        QString yanit;
        // The hook records each request and returns the current yanit; an empty string acts as
        // Cancel. The QCOMPARE sits in its own void lambda because on failure it expands to a bare
        // return, which the outer lambda returning a QString cannot take.
        dosyaSeciciKur([&](QWidget *sahip, const DosyaSecimIstegi &istek) {
            [&] { QCOMPARE(sahip->objectName(), yazi("frm_ilkislem")); }();
            istekler << istek;
            return yanit;
        });
        ac();

        // Cancel on row 3 changes nothing. The cell stays blank and row 1 keeps the tick.
        yanit.clear();
        yolCiftTikla(3, K::OgrenciDosya);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].filtre, yazi("LORAK Mdb Dosyaları (*.Mdb)"));
        QCOMPARE(istekler[0].baslik, yazi("Kalfa.mdb, Usta.mdb veya Ustaogr.mdb Dosyasını seçin"));
        // With no path on the row yet, the suggested file lies in the program folder.
        QCOMPARE(
            QFileInfo(istekler[0].onerilenDosya).absolutePath(), QFileInfo(programYolu).absoluteFilePath());
        QCOMPARE(metin(3, K::OgrenciDosya), QString());
        QVERIFY(isaretli(1));

        yanit = okulB.ogrenci;
        yolCiftTikla(3, K::OgrenciDosya);
        QCOMPARE(istekler.size(), 2);
        // Paths are stored and shown with native separators.
        QCOMPARE(metin(3, K::OgrenciDosya), QDir::toNativeSeparators(okulB.ogrenci));
        QVERIFY(isaretli(3));
        QCOMPARE(isaretliSayisi(), 1);
        QCOMPARE(
            tarihMetinleri(), QStringList({ yazi("16.06.2023"), yazi("17.06.2022"), yazi("18.06.2021") }));
        QCOMPARE(kayitli(3).ogrenciDosya, QDir::toNativeSeparators(okulB.ogrenci));
        // Choosing a file selects the row but leaves its description, so the label reads Form 3.
        QCOMPARE(etiket(), yazi(" Seçmiş Olduğunuz Diploma Türü : Form 3"));
        // The constants file is still missing: the note says so.
        QCOMPARE(bul<QLabel>(pencere.get(), "Lbl_Not")->text(), dosyaSecimNotu(true));

        // The constants column, by the keyboard; the dialog starts where the file is now.
        yanit = okulB.sabit;
        izgara()->setFocus();
        izgara()->setCurrentIndex(hucre(3, K::SabitDosya));
        // Return on a path cell opens the chooser just as a double-click does.
        QTest::keyClick(izgara(), Qt::Key_Return);
        QCOMPARE(istekler.size(), 3);
        QCOMPARE(istekler[2].filtre, yazi("Sabit Mdb Dosyaları (Sabit.Mdb)"));
        QCOMPARE(istekler[2].baslik, yazi("Sabit.mdb dosyasını seçin"));
        // The suggested file for the constants column is named Sabit.Mdb.
        QCOMPARE(QFileInfo(istekler[2].onerilenDosya).fileName(), yazi("Sabit.Mdb"));
        QCOMPARE(metin(3, K::SabitDosya), QDir::toNativeSeparators(okulB.sabit));
        QVERIFY(!hucre(3, K::SabitDosya).data(Qt::ForegroundRole).isValid());
        // Once both files of the selected row exist, the note switches to the text for nothing
        // missing, and the cell loses its red colour.
        QCOMPARE(bul<QLabel>(pencere.get(), "Lbl_Not")->text(), dosyaSecimNotu(false));

        // Re-choosing starts in the folder of the file chosen before.
        yanit.clear();
        yolCiftTikla(3, K::OgrenciDosya);
        QCOMPARE(
            QFileInfo(istekler.last().onerilenDosya).absolutePath(), QFileInfo(okulB.ogrenci).absolutePath());
        // Cancel keeps the path chosen before.
        QCOMPARE(metin(3, K::OgrenciDosya), QDir::toNativeSeparators(okulB.ogrenci));

        // Other columns open nothing.
        yolCiftTikla(3, K::FormTuru);
        QCOMPARE(istekler.size(), 4);

        // Leaving writes the selected row 3 to sat.ini and stores row 1 as no longer selected.
        cikis();
        QCOMPARE(dosyaBaytlari(QDir(programYolu).filePath(yazi("sat.ini"))), QByteArray(" 3 \r\n"));
        QCOMPARE(kayitli(3).secili, yazi("1"));
        QCOMPARE(kayitli(1).secili, yazi("0"));
        QVERIFY(mesajlar.gosterilenler.isEmpty());
        QVERIFY(raporlar.raporlar.empty());
    }

    // Each row gives a filter and the names its rewritten pattern must and must not match. The
    // sabit row shows the name must match as a whole: xSabit.mdb is rejected.
    void harfDuyarsizFiltreler_data()
    {
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QStringList>("uyanlar");
        QTest::addColumn<QStringList>("uymayanlar");
        QTest::newRow("öğrenci") << yazi("LORAK Mdb Dosyaları (*.Mdb)")
                                 << QStringList { yazi("Kalfa.mdb"), yazi("USTA.MDB"), yazi("ustaogr.Mdb") }
                                 << QStringList { yazi("Kalfa.mdb.txt"), yazi("notlar.txt"),
                                        yazi("Kalfa.accdb") };
        QTest::newRow("sabit") << yazi("Sabit Mdb Dosyaları (Sabit.Mdb)")
                               << QStringList { yazi("Sabit.mdb"), yazi("SABIT.MDB"), yazi("sabit.mdb") }
                               << QStringList { yazi("Kalfa.mdb"), yazi("xSabit.mdb") };
    }

    // Checks only the rewritten filter's text. The label before "(" is kept, and the pattern
    // inside the parentheses, read as a wildcard, matches names whatever their letter case.
    void harfDuyarsizFiltreler()
    {
        QFETCH(QString, filtre);
        QFETCH(QStringList, uyanlar);
        QFETCH(QStringList, uymayanlar);
        const QString yeni = harfDuyarsizFiltre(filtre);
        QVERIFY(yeni.startsWith(filtre.left(filtre.indexOf(u'('))));
        // Takes the text after the first "(" and drops the last character, the closing ")".
        const QString desen = yeni.mid(yeni.indexOf(u'(') + 1).chopped(1);
        // wildcardToRegularExpression anchors the whole name, so Kalfa.mdb.txt cannot match on its
        // .mdb part.
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(desen));
        for (const QString &ad : uyanlar)
            QVERIFY2(re.match(ad).hasMatch(), qPrintable(ad));
        for (const QString &ad : uymayanlar)
            QVERIFY2(!re.match(ad).hasMatch(), qPrintable(ad));
    }

    // The real dialog lists .mdb files whatever their letter case, and hides the others.
    void gercekDialog()
    {
        QTemporaryDir klasor;
        QVERIFY(klasor.isValid());
        for (const char *ad : { "Kalfa.mdb", "USTA.MDB", "notlar.txt" })
            QVERIFY(dosyaYaz(QDir(klasor.path()).filePath(yazi(ad)), "x"));
        QStringList gorulen;
        bool bitti = false;
        pencereBekle(yazi("dosya_secimi"), [&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            auto *liste = dialog->findChild<QListView *>(yazi("listView"));
            QVERIFY(liste);
            // QTRY_COMPARE is used because the dialog's file list is filled asynchronously and is
            // empty at first.
            QTRY_COMPARE(liste->model()->rowCount(liste->rootIndex()), 2);
            for (int i = 0; i < liste->model()->rowCount(liste->rootIndex()); ++i)
                gorulen << liste->model()->index(i, 0, liste->rootIndex()).data().toString();
            dialog->selectFile(QDir(klasor.path()).filePath(yazi("USTA.MDB")));
            QMetaObject::invokeMethod(dialog, "accept");
            bitti = true;
        });
        // The request passes the title, the filter and a suggested file in the temporary folder,
        // with no owner window.
        const QString secilen = dosyaSec(nullptr,
            { yazi("Kalfa.mdb, Usta.mdb veya Ustaogr.mdb Dosyasını seçin"),
                yazi("LORAK Mdb Dosyaları (*.Mdb)"), QDir(klasor.path()).filePath(yazi("*.Mdb")) });
        // Confirms the hook ran; a failed QVERIFY inside the lambda only leaves the lambda.
        QVERIFY(bitti);
        // Sorted because the list view's order is not part of what is checked.
        gorulen.sort();
        QCOMPARE(gorulen, QStringList({ yazi("Kalfa.mdb"), yazi("USTA.MDB") }));
        QCOMPARE(QFileInfo(secilen).fileName(), yazi("USTA.MDB"));
    }

    // "Meslek Kodu" is the cancel button: Esc opens the profession codes, the window stays.
    void meslekKodu_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("düğme") << false;
        QTest::newRow("Esc") << true;
    }

    // Both the button and Esc on the grid must open frmMeslekler as a modal child of this window.
    // Clicking its save button there writes ymeslek.ini while this window stays open.
    void meslekKodu()
    {
        QFETCH(bool, esc);
        KaydedenMesajKutusu mesajlar;
        ac();
        bool acildi = false;
        pencereBekle(yazi("frmMeslekler"), [&](QWidget *w) {
            acildi = true;
            QVERIFY(w->isModal());
            QCOMPARE(w->parentWidget(), pencere.get());
            QTest::mouseClick(bul<QPushButton>(w, "cmdKaydet"), Qt::LeftButton);
        });
        if (esc)
            QTest::keyClick(izgara(), Qt::Key_Escape);
        else
            QTest::mouseClick(bul<QPushButton>(pencere.get(), "Cmd_Meslek"), Qt::LeftButton);
        QVERIFY(acildi);
        QVERIFY(pencere->isVisible());
        QVERIFY(QFileInfo::exists(QDir(programYolu).filePath(yazi("ymeslek.ini"))));
    }

    // A layout database that is no database: the window says so, shows what it can, and when
    // leaving cannot store the form types it asks before the changes are given up.
    void bozukVeritabani_data()
    {
        QTest::addColumn<bool>("kapat");
        QTest::newRow("Hayır: pencere kalır") << false;
        QTest::newRow("Evet: kapanır") << true;
    }

    void bozukVeritabani()
    {
        QFETCH(bool, kapat);
        // Overwrites the layout database file with repeated text, so opening it fails.
        const QString yol = layoutDatabasePath(programYolu);
        const QByteArray bozuk("bu bir veritabanı değil", 24);
        QVERIFY(dosyaYaz(yol, bozuk.repeated(400)));
        KaydedenMesajKutusu mesajlar;
        ac();
        // Waits for the single error box, titled like the window. The grid still shows its 20
        // default rows with form 1 selected.
        QTRY_COMPARE(mesajlar.gosterilenler.size(), 1);
        QCOMPARE(mesajlar.gosterilenler[0].baslik, pencere->windowTitle());
        QCOMPARE(mesajlar.gosterilenler[0].simge, Simge::Hata);
        QVERIFY(!mesajlar.gosterilenler[0].metin.isEmpty());
        QCOMPARE(izgara()->model()->rowCount(), 20);
        QCOMPARE(pencere->model().Secili_Form_No(), 1);

        // Answers are queued in the order the boxes come: OK for the missing-date warning, then
        // Yes or No for the question about giving up the unsaved form types.
        mesajlar.yanitla(Yanit::Tamam);
        mesajlar.yanitla(kapat ? Yanit::Evet : Yanit::Hayir);
        cikis();
        // Three boxes in all: the opening error, the date warning and the Yes/No question. The
        // window closes only on Yes.
        QCOMPARE(mesajlar.gosterilenler.size(), 3);
        QCOMPARE(mesajlar.gosterilenler[1].metin, yazi("Seçili bir belge tarihi bulunamadı."));
        const Mesaj &soru = mesajlar.gosterilenler[2];
        QVERIFY2(soru.metin.contains(yazi("Form türleri kaydedilemedi")), qPrintable(soru.metin));
        QVERIFY(soru.metin.endsWith(yazi("Pencereyi yine de kapatmak istiyor musunuz?")));
        QCOMPARE(soru.dugmeler, Dugmeler::EvetHayir);
        QCOMPARE(pencere->isVisible(), !kapat);
        // What was there stays as it was.
        QCOMPARE(dosyaBaytlari(yol), bozuk.repeated(400));
    }

    // The main menu's "Sabit Bilgiler" opens the window modally over the main window.
    void anaMenudenAcilir()
    {
        // Double-clicking the main window's Label2_1 opens this window as a child of the main
        // form. The hook leaves it at once through Cmd_Cikis.
        KaydedenMesajKutusu mesajlar;
        AnaForm form(programYolu, programinGirisleri());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        bool acildi = false;
        pencereBekle(yazi("frm_ilkislem"), [&](QWidget *w) {
            acildi = true;
            QCOMPARE(w->parentWidget(), &form);
            QTest::mouseClick(bul<QPushButton>(w, "Cmd_Cikis"), Qt::LeftButton);
        });
        QTest::mouseDClick(bul<QLabel>(&form, "Label2_1"), Qt::LeftButton);
        QVERIFY(acildi);
        QVERIFY(form.isVisible());
        // A new school keeps form 1 selected, so sat.ini gets 1.
        QCOMPARE(dosyaBaytlari(QDir(programYolu).filePath(yazi("sat.ini"))), QByteArray(" 1 \r\n"));
        // A new school's date list is empty: leaving said so.
        QCOMPARE(mesajlar.gosterilenler.size(), 1);
        QCOMPARE(mesajlar.gosterilenler[0].metin, yazi("Seçili bir belge tarihi bulunamadı."));
    }

    // close() is refused and the window stays visible. A request to maximize is undone, leaving
    // the size as it was.
    void kapanmazBuyumez()
    {
        KaydedenMesajKutusu mesajlar;
        ac();
        QVERIFY(!pencere->close());
        QVERIFY(pencere->isVisible());
        const QSize boyut = pencere->size();
        pencere->showMaximized();
        QTRY_VERIFY(!(pencere->windowState() & Qt::WindowMaximized));
        QCOMPARE(pencere->size(), boyut);
        QVERIFY(mesajlar.gosterilenler.isEmpty());
    }
};

BELGEBAS_GUI_TESTI(FrmIlkislemTest)

#include "frm_ilkislem_test.moc"
