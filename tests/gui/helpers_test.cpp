/*
 * Tests the shared window helpers: moving focus between line edits with Return, Enter, Up and
 * Down; selecting the whole text on focus; centring a window; the wait cursor guard; Turkish-aware
 * table sorting by header click or by several keys; and reading and writing grid cells with
 * GetSprText and SetSprText. ogrenciler gives the sort tests twelve rows in an unsorted order, and
 * sutun reads one column back, usually from the sorting proxy, so an expected order can be
 * compared as a list. The last test sends an out-of-range cell read to the error reporter and
 * checks the report and exit code it records.
 */
#include "gui/gui_test.h"

#include "gui/common/grid.h"
#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace belgebas;
using namespace belgebas::gui;

namespace {

// Reads column kolon of every row as display text, in the model's current row order; on a proxy
// that order is the sorted one.
QStringList sutun(const QAbstractItemModel *model, int kolon)
{
    QStringList metinler;
    for (int r = 0; r < model->rowCount(); ++r)
        metinler << model->index(r, kolon).data().toString();
    return metinler;
}

// Builds a QStringList from UTF-8 literals so expected lists can hold Turkish letters.
QStringList liste(std::initializer_list<const char *> metinler)
{
    QStringList l;
    for (const char *m : metinler)
        l << QString::fromUtf8(m);
    return l;
}

// Surname, name, number, tick: in an order no sort gives.
QStandardItemModel *ogrenciler(QObject *sahip)
{
    // Rows chosen so Turkish letter order matters (C/Ç, I/İ, O/Ö, S/Ş, U/Ü), numbers like 2 and
    // 101 differ as text and as value, and the two Çelik rows need a second key.
    const struct {
        const char *soyad, *ad;
        int numara;
        bool tik;
    } satirlar[] = {
        { "Şen", "Zeki", 10, false },
        { "Işık", "Ali", 2, true },
        { "Çelik", "Can", 33, false },
        { "İnce", "Ece", 7, true },
        { "Cem", "Oya", 101, false },
        { "Öz", "Ümit", 1, true },
        { "Ilgaz", "Gül", 12, false },
        { "Sarı", "Nur", 5, false },
        { "Çelik", "Ayşe", 4, true },
        { "Oral", "Ömer", 20, false },
        { "Ural", "İpek", 3, false },
        { "Üstün", "Irmak", 9, true },
    };
    // Four columns: surname, name, a number stored as an int in DisplayRole so it sorts by value,
    // and a checkable item with no text that holds the tick.
    auto *model = new QStandardItemModel(0, 4, sahip);
    for (const auto &s : satirlar) {
        auto *tik = new QStandardItem;
        tik->setCheckable(true);
        tik->setCheckState(s.tik ? Qt::Checked : Qt::Unchecked);
        auto *numara = new QStandardItem;
        numara->setData(s.numara, Qt::DisplayRole);
        model->appendRow({ new QStandardItem(QString::fromUtf8(s.soyad)),
            new QStandardItem(QString::fromUtf8(s.ad)), numara, tik });
    }
    return model;
}

} // namespace

class YardimcilarTest : public QObject {
    Q_OBJECT

private slots:
    void tusGecisi()
    {
        QDialog pencere;
        auto *duzen = new QVBoxLayout(&pencere);
        QList<QLineEdit *> kutular;
        for (int i = 0; i < 3; ++i) {
            auto *k = new QLineEdit(&pencere);
            k->setObjectName(QStringLiteral("Txt_%1").arg(i));
            duzen->addWidget(k);
            tusGecisiKur(k);
            kutular << k;
        }
        auto *tamam = new QPushButton(QStringLiteral("Tamam"), &pencere);
        // A default button, which in a dialog would normally take Return or Enter; basildi must
        // stay 0, showing the helper took those keys.
        tamam->setDefault(true);
        int basildi = 0;
        connect(tamam, &QPushButton::clicked, this, [&basildi] { ++basildi; });
        duzen->addWidget(tamam);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        kutular[0]->setFocus();

        // Return, Enter and Down move focus forward and Up moves it back; after each key the test
        // names the box that must hold focus.
        QTest::keyClick(kutular[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), kutular[1]);
        QTest::keyClick(kutular[1], Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), kutular[2]);
        QTest::keyClick(kutular[2], Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), kutular[1]);
        QTest::keyClick(kutular[1], Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), kutular[2]);
        // Other keys type as usual and leave the focus where it is.
        QTest::keyClicks(kutular[2], QStringLiteral("ab"));
        QCOMPARE(kutular[2]->text(), QStringLiteral("ab"));
        QCOMPARE(QApplication::focusWidget(), kutular[2]);
        // Enter moved the focus and pressed no default button.
        QCOMPARE(basildi, 0);
        QVERIFY(pencere.isVisible());
    }

    void metniSec()
    {
        QDialog pencere;
        auto *duzen = new QVBoxLayout(&pencere);
        auto *ilk = new QLineEdit(QStringLiteral("ilk"), &pencere);
        auto *metin = new QLineEdit(QStringLiteral("Ayşe Kaya"), &pencere);
        auto *sayi = new QSpinBox(&pencere);
        sayi->setRange(-100, 100);
        sayi->setValue(-9);
        duzen->addWidget(ilk);
        duzen->addWidget(metin);
        duzen->addWidget(sayi);
        // Only metin and sayi get the helper; ilk is just the place the focus leaves from.
        metniSecKur(metin);
        metniSecKur(sayi);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        ilk->setFocus();
        QTest::keyClick(ilk, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), metin);
        // Events are processed before the check, because the selection may be applied after the
        // focus change rather than during it.
        QCoreApplication::processEvents();
        QCOMPARE(metin->selectedText(), QStringLiteral("Ayşe Kaya"));
        // By mouse too: the click places the cursor, the whole text is selected after it.
        ilk->setFocus();
        // A click near the left edge places the cursor, yet the whole text must end up selected
        // afterwards.
        QTest::mouseClick(metin, Qt::LeftButton, {}, QPoint(4, metin->height() / 2));
        QCoreApplication::processEvents();
        QCOMPARE(metin->selectedText(), QStringLiteral("Ayşe Kaya"));
        QTest::keyClick(metin, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // The spin box is checked through its inner line edit, and the minus sign must be part of
        // the selection.
        QCOMPARE(sayi->findChild<QLineEdit *>()->selectedText(), QStringLiteral("-9"));

        metin->deselect();
        // Selects the whole text directly, without any change of focus.
        Metni_Sec(metin);
        QCOMPARE(metin->selectedText(), metin->text());
    }

    void formOrtala()
    {
        QWidget pencere;
        pencere.resize(300, 200);
        pencere.move(0, 0);
        // Maximised on purpose: Form_Ortala must clear the maximised and minimised states before
        // centring.
        pencere.setWindowState(Qt::WindowMaximized);
        Form_Ortala(&pencere);
        QVERIFY(!(pencere.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)));
        const QRect alan = pencere.screen()->availableGeometry();
        // For a 1920 by 1040 available area at 0,0, a 300 by 200 window must land at x 810 and y
        // 420.
        QCOMPARE(pencere.x(), alan.x() + (alan.width() - 300) / 2);
        QCOMPARE(pencere.y(), alan.y() + (alan.height() - 200) / 2);
    }

    void kumSaati()
    {
        // No override cursor before the block, a wait cursor while KumSaati exists, and none once
        // it leaves scope.
        QVERIFY(!QApplication::overrideCursor());
        {
            KumSaati bekle;
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void basliktanTurkceSiralama()
    {
        QTableView tablo;
        // A TurkceSiralayici is placed between the view and the model; sutun reads the proxy, so
        // it sees the sorted order.
        TurkceSiralayici *siralayici = tabloSiralamaKur(&tablo, ogrenciler(&tablo));
        tablo.resize(600, 400);
        tablo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tablo));
        // The rows come as the model has them until a title is clicked.
        QCOMPARE(sutun(siralayici, 0).first(), QStringLiteral("Şen"));

        // Row 1 of the still unsorted proxy is Işık, Ali; selecting its name cell lets the test
        // check that the current index follows the row through the sort.
        tablo.setCurrentIndex(siralayici->index(1, 1)); // Işık, Ali
        QHeaderView *baslik = tablo.horizontalHeader();
        QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {},
            QPoint(baslik->sectionViewportPosition(0) + 5, baslik->height() / 2));
        QCOMPARE(sutun(siralayici, 0),
            liste({ "Cem", "Çelik", "Çelik", "Ilgaz", "Işık", "İnce", "Oral", "Öz", "Sarı", "Şen", "Ural",
                "Üstün" }));
        // The current cell stays on its row.
        QCOMPARE(tablo.currentIndex().data().toString(), QStringLiteral("Ali"));
        // Işık comes fifth, at row 4, after Cem, the two Çelik rows and Ilgaz; Ilgaz goes first
        // because l comes before ş.
        QCOMPARE(tablo.currentIndex().row(), 4);
        QCOMPARE(tablo.currentIndex().column(), 1);

        // Numbers by value, not as text.
        QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {},
            QPoint(baslik->sectionViewportPosition(2) + 5, baslik->height() / 2));
        // As text, 101 would sort before 2; by value the first four are 1 to 4 and 101 comes last.
        QStringList numaralar = sutun(siralayici, 2);
        QCOMPARE(numaralar.mid(0, 4), liste({ "1", "2", "3", "4" }));
        QCOMPARE(numaralar.last(), QStringLiteral("101"));
        QCOMPARE(tablo.currentIndex().data().toString(), QStringLiteral("Ali"));
    }

    void cokAnahtarliSiralama()
    {
        QTableView tablo;
        TurkceSiralayici *siralayici = tabloSiralamaKur(&tablo, ogrenciler(&tablo));
        // Surname, then name: Cem, Oya comes first, followed by the two Çelik rows with Ayşe
        // before Can.
        QVERIFY(Grid_Sirala4(&tablo, { 0, 1 }));
        QCOMPARE(sutun(siralayici, 1).mid(0, 3), liste({ "Oya", "Ayşe", "Can" }));
        // Ticked rows after unticked ones, names in order within each.
        QVERIFY(Grid_Sirala4(&tablo, { 3, 1 }));
        QCOMPARE(sutun(siralayici, 1),
            liste({ "Can", "Gül", "İpek", "Nur", "Oya", "Ömer", "Zeki", "Ali", "Ayşe", "Ece", "Irmak",
                "Ümit" }));
        // A single key, descending, on the name column puts Zeki first.
        QVERIFY(Grid_Sirala(&tablo, 1, Qt::DescendingOrder));
        QCOMPARE(sutun(siralayici, 1).first(), QStringLiteral("Zeki"));
        QTableView yalin;
        yalin.setModel(siralayici->sourceModel());
        // A view on the plain model, with no TurkceSiralayici in between, cannot be sorted, so
        // Grid_Sirala returns false.
        QVERIFY(!Grid_Sirala(&yalin, 0));
    }

    void hucreOkuYaz()
    {
        QStandardItemModel model(2, 3);
        model.setData(model.index(0, 0), QStringLiteral("  12,5  "));
        model.setData(model.index(1, 0), QString());
        // The extra flags, in order, trim the text, turn the decimal comma into a dot, and return
        // 0 for an empty cell, as the expected values show.
        QCOMPARE(GetSprText(&model, 0, 0), QStringLiteral("  12,5  "));
        QCOMPARE(GetSprText(&model, 0, 0, true), QStringLiteral("12,5"));
        QCOMPARE(GetSprText(&model, 0, 0, true, true), QStringLiteral("12.5"));
        QCOMPARE(GetSprText(&model, 1, 0, false, false, true), QStringLiteral("0"));

        for (int r = 0; r < 2; ++r) {
            auto *tik = new QStandardItem;
            tik->setCheckable(true);
            model.setItem(r, 2, tik);
        }
        // Row -1 writes every row, so the text 1 ticks both cells; writing 0 to one row then
        // unticks only that row.
        QVERIFY(SetSprText(&model, -1, 2, QStringLiteral("1")));
        QCOMPARE(model.index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model.index(1, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(SetSprText(&model, 1, 2, QStringLiteral("0")));
        QCOMPARE(model.index(1, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // An empty QVariant leaves the cell with no text.
        QVERIFY(SetSprText(&model, 1, 1, QVariant()));
        QCOMPARE(model.index(1, 1).data().toString(), QString());
        // Row 5 lies outside the two-row model, so the write is refused.
        QVERIFY(!SetSprText(&model, 5, 1, QStringLiteral("x")));
    }

    // A cell outside the grid is the error report "GetSprText" without the continue flag:
    // the program ends even after OK.
    void hucreDisaridaHataRaporu()
    {
        // Both recorders live for this scope, so the report is captured instead of shown, and the
        // ending is captured as bitisKodu.
        KaydedenMesajKutusu mesajlar;
        PencereRaporlayiciKurulumu kurulum;
        QStandardItemModel model(2, 2);
        // Row 7 of a two-row model: the read returns an empty string and produces exactly one
        // report.
        QCOMPARE(GetSprText(&model, 7, 0), QString());
        QCOMPARE(mesajlar.gosterilenler.size(), 1);
        QCOMPARE(mesajlar.gosterilenler.first().baslik, QStringLiteral("Genel HATA"));
        QVERIFY(mesajlar.gosterilenler.first().metin.contains(
            QStringLiteral(" Rutin Adi      : GetSprText\r\n")));
        // Exit code 1 records that the program would end after the report, even though the box was
        // confirmed.
        QCOMPARE(mesajlar.bitisKodu, 1);
    }
};

// Places a static GuiTestKaydi at start-up, which adds this class's factory to guiTestleri().
BELGEBAS_GUI_TESTI(YardimcilarTest)

#include "helpers_test.moc"
