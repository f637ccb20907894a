/*
 * Tests the profession-code window, which offers three code systems as radio buttons (0 modular, 1
 * old, 2 new modular) and four code boxes of at most four characters. Each test gets a new
 * temporary folder as the program path, and ini reads codes back from ymeslekYolu(yol) by section
 * and key. The tests check that the first opening writes default codes, that switching systems
 * reloads the stored codes and drops unsaved edits, and that the button, Esc and the close box all
 * save only the chosen system's boxes.
 */
#include "gui/gui_test.h"
#include "gui/window_test_util.h"

#include "common/ini_file.h"
#include "gui/common/messages.h"
#include "gui/source/frm_meslekler.h"
#include "source/profession_codes.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace belgebas;
using namespace belgebas::gui;
using namespace belgebas::test;

class FrmMesleklerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> kok;
    QString yol;
    std::unique_ptr<FrmMeslekler> pencere;

    // Boxes are numbered 0 to 3 in the object names txtKod_0 to txtKod_3.
    QLineEdit *kutu(int i) const { return pencere->findChild<QLineEdit *>(yazi("txtKod_%1").arg(i)); }
    QRadioButton *secenek(int i) const
    {
        return pencere->findChild<QRadioButton *>(yazi("Option1_%1").arg(i));
    }
    QStringList kutular() const
    {
        QStringList l;
        for (int i = 0; i < 4; ++i)
            l << kutu(i)->text();
        return l;
    }
    QString ini(const char *bolum, const char *anahtar) const
    {
        return Ini_Islem(yazi("GET"), ymeslekYolu(yol), yazi(bolum), yazi(anahtar));
    }

    // Each call builds a new window on the same folder, so kaydet can reopen it and see what the
    // first window saved.
    void ac()
    {
        pencere = std::make_unique<FrmMeslekler>(yol);
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
    }

private slots:
    void init()
    {
        kok = std::make_unique<QTemporaryDir>();
        QVERIFY(kok->isValid());
        yol = kok->path();
    }

    void cleanup()
    {
        // The window is destroyed before the folder that holds its ini file.
        pencere.reset();
        kok.reset();
    }

    void acilis()
    {
        KaydedenMesajKutusu mesajlar;
        ac();
        QCOMPARE(pencere->objectName(), yazi("frmMeslekler"));
        QCOMPARE(pencere->windowTitle(), yazi("Meslek Kodları Girişi"));
        QCOMPARE(pencere->minimumSize(), pencere->maximumSize());
        // The first opening writes the defaults; the new modular system has none.
        QCOMPARE(ini("Mod-MESLEK KODLARI", "Resepsiyon"), yazi("14xx"));
        QCOMPARE(ini("Esk-MESLEK KODLARI", "Aşçılık"), yazi("2301"));
        QVERIFY(secenek(2)->isChecked());
        QCOMPARE(secenek(2)->text(), yazi("Yeni Modüler Sistem"));
        QCOMPARE(secenek(0)->text(), yazi("Modüler Sistem"));
        QCOMPARE(secenek(1)->text(), yazi("Eski Sistem"));
        // The new modular system is checked on opening and has no default codes, so all four boxes
        // are empty.
        QCOMPARE(kutular(), QStringList({ QString(), QString(), QString(), QString() }));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(kutu(i)->maxLength(), 4);
            QVERIFY(kutu(i)->alignment() & Qt::AlignHCenter);
        }
        QStringList gruplar;
        for (const char *ad : { "Frame_Otelcilik", "Frame_Satis", "Frame_Yiyecek" })
            gruplar << bul<QGroupBox>(pencere.get(), ad)->title();
        QCOMPARE(gruplar,
            QStringList(
                { yazi("OTELCİLİK"), yazi("SATIŞ ELEMANLIĞI"), yazi("YİYECEK HAZIRLAMA ve PİŞİRME") }));
        QCOMPARE(bul<QPushButton>(pencere.get(), "cmdKaydet")->text(), yazi("&Kaydet ve Çık"));
        QVERIFY(mesajlar.gosterilenler.isEmpty());
    }

    // Each row gives an option, the four codes it must show, and the captions of Label1_1 and
    // Label1_4. The two older systems share their captions.
    void sistemler_data()
    {
        QTest::addColumn<int>("secenek");
        QTest::addColumn<QStringList>("kodlar");
        QTest::addColumn<QString>("label1_1");
        QTest::addColumn<QString>("label1_4");
        QTest::newRow("modüler") << 0
                                 << QStringList({ yazi("14xx"), yazi("2704"), yazi("24xx"), yazi("2701") })
                                 << yazi("Resepsiyon") << yazi("14 Satış Elemanlığı Meslek Dalı");
        QTest::newRow("eski") << 1 << QStringList({ yazi("2201"), yazi("2202"), yazi("36xx"), yazi("2301") })
                              << yazi("Resepsiyon") << yazi("14 Satış Elemanlığı Meslek Dalı");
        QTest::newRow("yeni modüler") << 2 << QStringList({ QString(), QString(), QString(), QString() })
                                      << yazi("Ön büro") << yazi("Pazarlama ve perakende");
    }

    // Each option shows its stored codes and captions; unsaved edits of another system are lost.
    void sistemler()
    {
        QFETCH(int, secenek);
        QFETCH(QStringList, kodlar);
        QFETCH(QString, label1_1);
        QFETCH(QString, label1_4);
        ac();
        // Another option is picked, 1 for option 0 and 0 otherwise. Its first box is edited to
        // 9999 before switching to the option under test.
        const int baska = secenek == 0 ? 1 : 0;
        QTest::mouseClick(this->secenek(baska), Qt::LeftButton);
        kutu(0)->setText(yazi("9999"));
        QTest::mouseClick(this->secenek(secenek), Qt::LeftButton);
        QVERIFY(this->secenek(secenek)->isChecked());
        QCOMPARE(kutular(), kodlar);
        QCOMPARE(bul<QLabel>(pencere.get(), "Label1_1")->text(), label1_1);
        QCOMPARE(bul<QLabel>(pencere.get(), "Label1_4")->text(), label1_4);
        // The first box's accessible name follows its caption.
        QCOMPARE(kutu(0)->accessibleName(), label1_1);
        QTest::mouseClick(this->secenek(baska), Qt::LeftButton);
        QVERIFY(!kutular().contains(yazi("9999")));
    }

    // Saving writes the four boxes of the chosen system; an empty box keeps the stored code.
    // Esc and the close box save as the button does.
    void kaydet_data()
    {
        QTest::addColumn<int>("nasil");
        QTest::newRow("düğme") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("kapatma kutusu") << 2;
    }

    void kaydet()
    {
        QFETCH(int, nasil);
        KaydedenMesajKutusu mesajlar;
        ac();
        // Edits the old system. Box 0 is emptied so the stored 2201 is kept. Box 1 is typed full
        // but holds only four characters, 1234. Box 2 keeps 36xx. Box 3 becomes 9901.
        QTest::mouseClick(secenek(1), Qt::LeftButton);
        kutu(0)->clear();
        kutu(1)->selectAll();
        QTest::keyClicks(kutu(1), yazi("123456"));
        QCOMPARE(kutu(1)->text(), yazi("1234"));
        kutu(3)->setText(yazi("9901"));
        switch (nasil) {
        case 0:
            QTest::mouseClick(bul<QPushButton>(pencere.get(), "cmdKaydet"), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(kutu(2), Qt::Key_Escape);
            break;
        default:
            // Unlike the form-type window, this window accepts close(), and closing saves.
            QVERIFY(pencere->close());
            break;
        }
        QVERIFY(!pencere->isVisible());
        QCOMPARE(ini("Esk-MESLEK KODLARI", "Resepsiyon"), yazi("2201"));
        QCOMPARE(ini("Esk-MESLEK KODLARI", "Servis"), yazi("1234"));
        QCOMPARE(ini("Esk-MESLEK KODLARI", "Satış"), yazi("36xx"));
        QCOMPARE(ini("Esk-MESLEK KODLARI", "Aşçılık"), yazi("9901"));
        // The other systems are untouched.
        QCOMPARE(ini("Mod-MESLEK KODLARI", "Servis"), yazi("2704"));
        // The new modular section still has no key, so the read returns an empty string.
        QCOMPARE(ini("Y.Mod-MESLEK KODLARI", "Servis"), QString());
        QVERIFY(mesajlar.gosterilenler.isEmpty());

        // Opened again, it starts on the new modular system and the old system shows the save.
        ac();
        QVERIFY(secenek(2)->isChecked());
        QTest::mouseClick(secenek(1), Qt::LeftButton);
        QCOMPARE(kutular(), QStringList({ yazi("2201"), yazi("1234"), yazi("36xx"), yazi("9901") }));
    }
};

BELGEBAS_GUI_TESTI(FrmMesleklerTest)

#include "frm_meslekler_test.moc"
