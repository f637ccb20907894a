/*
 * Drives the main window through its widgets. init builds an AnaForm with a GirisKaydi in which
 * every entry only appends its index to acilanlar, so the tests count openings without opening
 * real windows. The tests then press keys on whichever widget has focus, or click captions found
 * by object name. They check the highlight bar, the red caption, the focus box and the key picture
 * through vurguSinanir and acikAnahtar. Some tests replace form after init with one built from
 * another registry, such as a real modal dialog or programinGirisleri; cleanup destroys whichever
 * form is current.
 */
#include "gui/gui_test.h"

#include "gui/app/ana_form.h"
#include "gui/common/messages.h"
#include "workflows/tools_menu.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using namespace belgebas;
using namespace belgebas::gui;

namespace {

// vurguSinanir expects this colour on the highlighted caption and black on every other one; the
// version label carries it too.
const QColor kKoyuKirmizi(192, 0, 0);

// Expected caption of entry i, taken from girisBasligi, so the checks follow that table instead of
// repeating its text.
QString baslik(int i)
{
    return girisBasligi(i);
}

// Converts UTF-8 literals into a QStringList so the expected object names and Turkish captions can
// be written inline.
QStringList liste(std::initializer_list<const char *> metinler)
{
    QStringList l;
    for (const char *m : metinler)
        l << QString::fromUtf8(m);
    return l;
}

} // namespace

class AnaFormTest : public QObject {
    Q_OBJECT

    // Each entry records its opening instead of showing a window.
    QList<int> acilanlar;
    // Rebuilt in init and by the tests that need another registry; reset in cleanup so each test
    // starts from a fresh window.
    std::unique_ptr<AnaForm> form;

    // Registers every index from 0 to kGirisSayisi-1 with a callback that ignores its owner widget
    // and text and only records the index.
    GirisKaydi kaydedenGirisler()
    {
        GirisKaydi kayit;
        for (int i = 0; i < AnaMenu::kGirisSayisi; ++i)
            kayit.kaydet(i, [this, i](QWidget *, const QString &) { acilanlar << i; });
        return kayit;
    }

    // Looks up a child of the form by object name and returns null when none matches;
    // acilistakiDurum checks for that null on every entry.
    template <typename T> T *bul(const QString &ad) const { return form->findChild<T *>(ad); }
    // Entries are found by numbered names: for example, entry 3 is the caption Label2_3 and its
    // focus box is Text1_3.
    QLabel *giris(int i) const { return bul<QLabel>(QStringLiteral("Label2_%1").arg(i)); }
    QWidget *kutu(int i) const { return bul<QWidget>(QStringLiteral("Text1_%1").arg(i)); }
    QWidget *anahtar() const { return bul<QWidget>(QStringLiteral("anahtar")); }

    // The key picture counts as shown only while its widget is visible; tests use this to tell
    // whether the last Enter opened an entry or only hid the picture.
    bool acikAnahtar() const { return anahtar()->isVisible(); }

    // The highlight bar, the red caption and the focus box all on entry i.
    void vurguSinanir(int i)
    {
        // The bar must sit 3 pixels above the caption, so a caption at y 120 puts the bar at 117.
        // The key picture shares the bar's y.
        QWidget *shp = bul<QWidget>(QStringLiteral("Shp"));
        QCOMPARE(shp->y(), giris(i)->y() - 3);
        QCOMPARE(anahtar()->y(), shp->y());
        for (int j = 0; j < AnaMenu::kGirisSayisi; ++j)
            QCOMPARE(
                giris(j)->palette().color(QPalette::WindowText), j == i ? kKoyuKirmizi : QColor(Qt::black));
        // Focus must be in the entry's box rather than on its caption, because tus sends later
        // keys to the focused widget.
        QCOMPARE(form->focusWidget(), kutu(i));
        QCOMPARE(form->menu().gecerli(), i);
    }

    // Sends the key to whichever widget holds application focus, so the form's own key routing is
    // exercised. Fails the test if nothing has focus.
    void tus(int k)
    {
        QWidget *odak = QApplication::focusWidget();
        QVERIFY(odak);
        QTest::keyClick(odak, Qt::Key(k));
    }

private slots:
    void init()
    {
        acilanlar.clear();
        // A fresh form per test, shown and activated. Both waits are needed because keyClick and
        // focusWidget only work on an exposed, active window.
        form = std::make_unique<AnaForm>(QStringLiteral("/olmayan/klasor"), kaydedenGirisler());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() { form.reset(); }

    void acilistakiDurum()
    {
        QCOMPARE(form->objectName(), QStringLiteral("AnaForm"));
        QCOMPARE(form->windowTitle(), QStringLiteral("LORAK BELGE BASIMI   ver. : ") + programSurumu());
        QCOMPARE(bul<QLabel>(QStringLiteral("Lbl_Versiyon"))->text(), programSurumu());
        QCOMPARE(
            bul<QLabel>(QStringLiteral("Lbl_Versiyon"))->palette().color(QPalette::WindowText), kKoyuKirmizi);
        // Fixed size: the minimum equals the maximum and there is no maximise button.
        QCOMPARE(form->size(), QSize(804, 562));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        for (int i = 0; i < AnaMenu::kGirisSayisi; ++i) {
            QVERIFY(giris(i));
            QCOMPARE(giris(i)->text(), baslik(i));
            QCOMPARE(giris(i)->toolTip(), QStringLiteral("Programa girmek için Çift Tıklayınız."));
            QCOMPARE(giris(i)->accessibleName(), baslik(i));
            QVERIFY(kutu(i));
        }
        // Stacked top to bottom in the order of the table.
        for (int i = 1; i < AnaMenu::kGirisSayisi; ++i)
            QVERIFY(giris(i)->y() > giris(i - 1)->y());
        // At start no key picture is shown, and entry 0 is highlighted and focused.
        QVERIFY(!acikAnahtar());
        vurguSinanir(0);
        QCOMPARE(bul<QLabel>(QStringLiteral("Cmd_Cikis"))->text(), QStringLiteral("ÇIKIŞ"));
        QVERIFY(bul<QLabel>(QStringLiteral("Img_Exit"))->isVisible());
    }

    void okTuslari_data()
    {
        QTest::addColumn<int>("baslangic");
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("beklenen");
        // Arrows move one entry and wrap at both ends, 4 down to 0 and 0 up to 4. Tab acts as Down
        // and Backtab as Up.
        QTest::newRow("asagi 0") << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("asagi 3") << 3 << int(Qt::Key_Down) << 4;
        QTest::newRow("asagi 4 basa doner") << 4 << int(Qt::Key_Down) << 0;
        QTest::newRow("yukari 0 sona doner") << 0 << int(Qt::Key_Up) << 4;
        QTest::newRow("yukari 2") << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("sekme asagi gibi") << 4 << int(Qt::Key_Tab) << 0;
        QTest::newRow("ters sekme yukari gibi") << 0 << int(Qt::Key_Backtab) << 4;
    }

    void okTuslari()
    {
        QFETCH(int, baslangic);
        QFETCH(int, tus);
        QFETCH(int, beklenen);
        // A single click selects the starting entry without opening it, as the final empty
        // acilanlar check confirms.
        QTest::mouseClick(giris(baslangic), Qt::LeftButton);
        vurguSinanir(baslangic);
        this->tus(tus);
        vurguSinanir(beklenen);
        QVERIFY(acilanlar.isEmpty());
    }

    void tamTur()
    {
        // Ten Downs go round the entries twice, so step n is entry n % 5. The Up run then starts
        // from entry 0 again and gives (10 - n) % 5: 4, 3, 2, 1, 0 and so on.
        for (int adim = 1; adim <= 10; ++adim) {
            tus(Qt::Key_Down);
            vurguSinanir(adim % 5);
        }
        for (int adim = 1; adim <= 10; ++adim) {
            tus(Qt::Key_Up);
            vurguSinanir((10 - adim) % 5);
        }
    }

    void enterAcar()
    {
        // Two Downs reach entry 2, and Return opens it, recording index 2 and showing the key
        // picture.
        tus(Qt::Key_Down);
        tus(Qt::Key_Down);
        tus(Qt::Key_Return);
        QCOMPARE(acilanlar, QList<int> { 2 });
        QVERIFY(acikAnahtar());
        vurguSinanir(2);
        // Keypad Enter does the same: the first only hides the key picture.
        tus(Qt::Key_Enter);
        QCOMPARE(acilanlar, QList<int> { 2 });
        QVERIFY(!acikAnahtar());
    }

    // A real modal window over the main window: after it closes the key picture is still
    // shown, the first Enter hides it, the second opens the entry again.
    void donustenSonraIkiEnter()
    {
        // Counts real openings; entry 1 runs a modal dialog through exec, and that call returns
        // only after the timer accepts the dialog.
        int acilis = 0;
        GirisKaydi kayit;
        kayit.kaydet(1, [&acilis](QWidget *sahip, const QString &) {
            QDialog pencere(sahip);
            pencere.setObjectName(QStringLiteral("giris_penceresi"));
            // A zero-delay timer fires inside exec's event loop, so the dialog is already shown.
            // The dialog as context object ties the timer to the dialog's lifetime.
            QTimer::singleShot(0, &pencere, [&pencere] {
                QVERIFY(pencere.isModal() && pencere.isVisible());
                pencere.accept();
            });
            pencere.exec();
            ++acilis;
        });
        // Replaces the init form with one whose only registered entry is 1.
        form = std::make_unique<AnaForm>(QStringLiteral("/olmayan/klasor"), kayit);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        tus(Qt::Key_Down);
        tus(Qt::Key_Return);
        QCOMPARE(acilis, 1);
        // The main window is active again, with the focus on the entry.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), kutu(1));
        QVERIFY(acikAnahtar());
        vurguSinanir(1);
        // While the picture is shown, Return only hides it, and the count stays at 1 until the
        // next Return.
        tus(Qt::Key_Return);
        QCOMPARE(acilis, 1);
        QVERIFY(!acikAnahtar());
        tus(Qt::Key_Return);
        QCOMPARE(acilis, 2);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(acikAnahtar());
    }

    void anahtarVarkenOklarYok()
    {
        // After entry 1 opens, Down, Up and Tab neither move the highlight nor hide the picture,
        // and nothing more opens.
        tus(Qt::Key_Down);
        tus(Qt::Key_Return);
        QVERIFY(acikAnahtar());
        for (const int k : { int(Qt::Key_Down), int(Qt::Key_Up), int(Qt::Key_Tab), int(Qt::Key_Up) }) {
            tus(k);
            vurguSinanir(1);
            QVERIFY(acikAnahtar());
        }
        QCOMPARE(acilanlar, QList<int> { 1 });
    }

    void tiklamaAnahtariGizler()
    {
        // Return opens the starting entry 0. Clicking another caption then hides the picture and
        // moves the highlight without opening anything.
        tus(Qt::Key_Return);
        QVERIFY(acikAnahtar());
        QTest::mouseClick(giris(3), Qt::LeftButton);
        QVERIFY(!acikAnahtar());
        vurguSinanir(3);
        QCOMPARE(acilanlar, QList<int> { 0 });
    }

    void ciftTiklamaAcar()
    {
        // A double click opens at once, even while the picture from the previous opening is still
        // shown, as the second double click on entry 1 proves.
        QTest::mouseDClick(giris(4), Qt::LeftButton);
        QCOMPARE(acilanlar, QList<int> { 4 });
        QVERIFY(acikAnahtar());
        vurguSinanir(4);
        QTest::mouseDClick(giris(1), Qt::LeftButton);
        QCOMPARE(acilanlar, (QList<int> { 4, 1 }));
        vurguSinanir(1);
    }

    void hazirOlmayanGiris()
    {
        // Uses the program's real registry and double-clicks each entry it reports as not ready.
        // Each click must raise one message, in order, titled with that entry's caption and owned
        // by AnaForm.
        KaydedenMesajKutusu mesajlar;
        const GirisKaydi girisler = programinGirisleri();
        QList<int> hazirOlmayanlar;
        for (int i = 0; i < AnaMenu::kGirisSayisi; ++i)
            if (!girisler.hazir(i))
                hazirOlmayanlar << i;
        // Entries 0 and 1 must be ready, so neither is among the clicked ones.
        QVERIFY(girisler.hazir(0));
        QVERIFY(girisler.hazir(1));
        form = std::make_unique<AnaForm>(QStringLiteral("/olmayan/klasor"), girisler);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        for (const int i : hazirOlmayanlar)
            QTest::mouseDClick(giris(i), Qt::LeftButton);
        QCOMPARE(mesajlar.gosterilenler.size(), hazirOlmayanlar.size());
        for (qsizetype j = 0; j < hazirOlmayanlar.size(); ++j) {
            QCOMPARE(mesajlar.gosterilenler[j].metin, QStringLiteral("Bu bölüm henüz hazır değil."));
            QCOMPARE(mesajlar.gosterilenler[j].baslik, baslik(hazirOlmayanlar[j]));
            QCOMPARE(mesajlar.sahipler[j], QStringLiteral("AnaForm"));
        }
        QVERIFY(form->isVisible());
    }

    void cikis_data()
    {
        QTest::addColumn<QString>("denetim");
        QTest::addColumn<bool>("evet");
        QTest::newRow("ÇIKIŞ, Hayır") << QStringLiteral("Cmd_Cikis") << false;
        QTest::newRow("ÇIKIŞ, Evet") << QStringLiteral("Cmd_Cikis") << true;
        QTest::newRow("kapı, Hayır") << QStringLiteral("Img_Exit") << false;
        QTest::newRow("kapı, Evet") << QStringLiteral("Img_Exit") << true;
    }

    void cikis()
    {
        QFETCH(QString, denetim);
        QFETCH(bool, evet);
        KaydedenMesajKutusu mesajlar;
        // The recorded box answers the coming question, and the window stays visible only on
        // Hayir. Both the ÇIKIŞ label and the door picture ask the same Evet/Hayir question.
        mesajlar.yanitla(evet ? Yanit::Evet : Yanit::Hayir);
        QTest::mouseClick(bul<QWidget>(denetim), Qt::LeftButton);
        QCOMPARE(mesajlar.gosterilenler.size(), 1);
        const Mesaj &soru = mesajlar.gosterilenler.first();
        QCOMPARE(soru.metin, QStringLiteral("Programdan çıkmak istiyor musunuz?"));
        QCOMPARE(soru.baslik, QStringLiteral("Dikkat !"));
        QCOMPARE(soru.simge, Simge::Soru);
        QCOMPARE(soru.dugmeler, Dugmeler::EvetHayir);
        QCOMPARE(form->isVisible(), !evet);
        QVERIFY(acilanlar.isEmpty());
    }

    void kapatmaKutusuSormaz()
    {
        KaydedenMesajKutusu mesajlar;
        // Closing through the window itself hides it without any question, unlike the two exit
        // controls.
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        QVERIFY(mesajlar.gosterilenler.isEmpty());
    }

    void menuler()
    {
        QAction *tarvi = bul<QAction>(QStringLiteral("cmdtarvi"));
        QVERIFY(tarvi);
        QCOMPARE(tarvi->text(), QStringLiteral("&Tarvi"));
        QMenu *islemler = bul<QMenu>(QStringLiteral("mnu_islemler"));
        QVERIFY(islemler);
        QCOMPARE(islemler->title(), QStringLiteral("Özel İş&lemler"));
        QStringList adlar, basliklar;
        for (QAction *a : islemler->actions()) {
            adlar << a->objectName();
            basliklar << a->text();
        }
        QCOMPARE(adlar,
            liste({ "mnu_ver_guncelle_int", "mnu_cdden_guncelle", "mnu_gezgin", "mnu_word", "mnu_excel",
                "mnu_email", "mnu_basim_kaydi", "mnu_dos", "mnu_yazici", "mnu_tarih", "mnu_bolgesel",
                "mnu_www", "mnu_agizle" }));
        // Only the first eleven captions and the last one are compared; the caption of mnu_www is
        // not checked.
        QCOMPARE(basliklar.mid(0, 11),
            liste({ "Versiyon Güncelle (İnternet'ten)", "Versiyon Güncelle (Cd'den)", "Windows Gezgini",
                "Ms Word", "Excel", "E-Mail", "Basım Kaydı", "Ms-Dos Komut Sistemi", "Yazıcı Ekle",
                "Tarih ve Saat", "Bölgesel Ayarlar" }));
        QCOMPARE(basliklar.last(), QStringLiteral("Ağ İzleyicisi"));
        QVERIFY(bul<QAction>(QStringLiteral("mnu_email"))->isEnabled());

        KaydedenMesajKutusu mesajlar;
        KaydedenProgramBaslatici baslatici;
        // With messages and launches recorded, the printer item raises one message titled with its
        // caption, and cmdtarvi adds none.
        bul<QAction>(QStringLiteral("mnu_yazici"))->trigger();
        QCOMPARE(mesajlar.gosterilenler.size(), 1);
        QCOMPARE(mesajlar.gosterilenler.first().baslik, QStringLiteral("Yazıcı Ekle"));
        tarvi->trigger();
        QCOMPARE(mesajlar.gosterilenler.size(), 1);
    }

    void cagirDisaridakiGirisi()
    {
        // Indexes outside the table, 5 and -1, record nothing. Index 3 is recorded like any other
        // opening.
        form->Cagir(5);
        form->Cagir(-1);
        QVERIFY(acilanlar.isEmpty());
        form->Cagir(3);
        QCOMPARE(acilanlar, QList<int> { 3 });
    }
};

BELGEBAS_GUI_TESTI(AnaFormTest)

#include "ana_form_test.moc"
