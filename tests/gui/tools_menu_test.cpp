/*
 * Drives the main window's tool menus by triggering actions found by object name.
 * `KaydedenProgramBaslatici` records the programs, arguments and folders that would be started,
 * and `KaydedenMesajKutusu` records the messages shown and supplies queued answers. Each test gets
 * a fresh `AnaForm` on a new temporary data folder, shown and exposed before any action fires. The
 * update entries ask first; on "Evet" they launch `update` from the program folder only when the
 * recorder lists it as installed, and `bitisKodu` then becomes 0. The other entries either launch
 * a tool or show a not-found message, and `aracBaglami` is checked for the folders, version and
 * platform it reports.
 */
#include "gui/gui_test.h"
#include "gui/window_test_util.h"

#include "gui/app/ana_form.h"
#include "gui/app/tools_menu.h"
#include "gui/common/messages.h"
#include "workflows/tools_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace belgebas;
using namespace belgebas::gui;
using namespace belgebas::test;

// The menus "&Tarvi" and "Özel İş&lemler" of the main window, with a stand-in that records what
// would have been started.
class AracMenusuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> kok;
    std::unique_ptr<AnaForm> form;

    // Looks the action up by object name and returns null when no action has that name.
    QAction *eylem(const char *ad) const { return form->findChild<QAction *>(yazi(ad)); }
    QString programKlasoru() const { return QCoreApplication::applicationDirPath(); }

private slots:
    // Showing and waiting for exposure first means the actions fire on a live window that can own
    // messages.
    void init()
    {
        kok = std::make_unique<QTemporaryDir>();
        QVERIFY(kok->isValid());
        form = std::make_unique<AnaForm>(kok->path(), GirisKaydi());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // The form is destroyed before the temporary folder it uses is removed.
    void cleanup()
    {
        form.reset();
        kok.reset();
    }

    // The internet update passes "trv2000" and "11". The CD update passes "tarvicd", "11" and the
    // program version.
    void guncelleme_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<bool>("kurulu");
        QTest::addColumn<QStringList>("argumanlar");
        const QStringList internet { yazi("trv2000"), yazi("11") };
        const QStringList cd { yazi("tarvicd"), yazi("11"), programSurumu() };
        QTest::newRow("internet, Hayır") << yazi("mnu_ver_guncelle_int") << false << true << internet;
        QTest::newRow("internet, Evet") << yazi("mnu_ver_guncelle_int") << true << true << internet;
        QTest::newRow("internet, Evet, güncelleyici yok")
            << yazi("mnu_ver_guncelle_int") << true << false << internet;
        QTest::newRow("cd, Hayır") << yazi("mnu_cdden_guncelle") << false << true << cd;
        QTest::newRow("cd, Evet") << yazi("mnu_cdden_guncelle") << true << true << cd;
        QTest::newRow("cd, Evet, güncelleyici yok") << yazi("mnu_cdden_guncelle") << true << false << cd;
    }

    // No changes nothing; Yes with the updater in the program folder starts it and ends the
    // program; Yes without it says so and the program goes on.
    void guncelleme()
    {
        QFETCH(QString, ad);
        QFETCH(bool, evet);
        QFETCH(bool, kurulu);
        QFETCH(QStringList, argumanlar);
        // `kurulu` lists the paths the recorder reports as present; the update program is listed
        // only in the installed rows.
        KaydedenProgramBaslatici baslatici;
        const QString update = QDir(programKlasoru()).filePath(yazi("update"));
        if (kurulu)
            baslatici.kurulu << update;
        KaydedenMesajKutusu mesajlar;
        // The answer is queued before the trigger, so the update question receives it.
        mesajlar.yanitla(evet ? Yanit::Evet : Yanit::Hayir);
        form->findChild<QAction *>(ad)->trigger();

        QVERIFY(!mesajlar.gosterilenler.isEmpty());
        const Mesaj &soru = mesajlar.gosterilenler.first();
        // The question comes first in every row, whatever the answer and whether the updater
        // exists.
        QVERIFY(soru.metin.startsWith(yazi("Programınızı GÜNCELLEMEK istiyor musunuz?\r\n(Bu programı")));
        QCOMPARE(soru.baslik, yazi("TARVİ"));
        QCOMPARE(soru.simge, Simge::Soru);
        QCOMPARE(soru.dugmeler, Dugmeler::EvetHayir);
        QCOMPARE(mesajlar.sahipler.first(), yazi("AnaForm"));
        if (!evet) {
            QCOMPARE(mesajlar.gosterilenler.size(), 1);
            QVERIFY(baslatici.baslatilanlar.isEmpty());
            QCOMPARE(mesajlar.bitisKodu, -1);
            return;
        }
        // With the updater present there is only the question and one launch of `update` in the
        // program folder. `bitisKodu` becomes 0.
        if (kurulu) {
            QCOMPARE(mesajlar.gosterilenler.size(), 1);
            QCOMPARE(baslatici.baslatilanlar.size(), 1);
            QCOMPARE(baslatici.baslatilanlar[0].program, update);
            QCOMPARE(baslatici.baslatilanlar[0].argumanlar, argumanlar);
            QCOMPARE(baslatici.baslatilanlar[0].klasor, programKlasoru());
            QCOMPARE(mesajlar.bitisKodu, 0);
            return;
        }
        // Without the updater a second, error message follows, nothing starts and `bitisKodu`
        // stays -1.
        QCOMPARE(mesajlar.gosterilenler.size(), 2);
        const Mesaj &yok = mesajlar.gosterilenler[1];
        QCOMPARE(yok.metin, yazi("Güncelleme programınız bulunamadı."));
        QCOMPARE(yok.baslik, yazi("TARVİ"));
        QCOMPARE(yok.simge, Simge::Hata);
        QVERIFY(baslatici.baslatilanlar.isEmpty());
        QCOMPARE(mesajlar.bitisKodu, -1);
    }

    // An empty program means nothing may start, and an empty message means nothing may be shown.
    // The "Tarvi yok" and "Word yok" rows expect silence, while the date and network-monitor rows
    // expect a not-found message.
    void digerGirisler_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QStringList>("kurulu");
        QTest::addColumn<QString>("program"); // empty: nothing starts
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<QString>("mesaj"); // empty: nothing shown
        const QString tarvi = QDir(QCoreApplication::applicationDirPath()).filePath(yazi("tarvi"));
        QTest::newRow("Tarvi") << yazi("cmdtarvi") << QStringList { tarvi } << tarvi << QStringList()
                               << QString();
        QTest::newRow("Tarvi yok") << yazi("cmdtarvi") << QStringList() << QString() << QStringList()
                                   << QString();
        QTest::newRow("gezgin") << yazi("mnu_gezgin") << QStringList { yazi("xdg-open") } << yazi("xdg-open")
                                << QStringList { yazi("VERI") } << QString();
        QTest::newRow("Word yok, sessiz")
            << yazi("mnu_word") << QStringList() << QString() << QStringList() << QString();
        QTest::newRow("Excel") << yazi("mnu_excel") << QStringList { yazi("libreoffice") }
                               << yazi("libreoffice") << QStringList { yazi("--calc") } << QString();
        QTest::newRow("uçbirim") << yazi("mnu_dos") << QStringList { yazi("xterm") } << yazi("xterm")
                                 << QStringList() << QString();
        QTest::newRow("yazıcı, CUPS sayfası")
            << yazi("mnu_yazici") << QStringList { yazi("xdg-open") } << yazi("xdg-open")
            << QStringList { yazi("http://localhost:631/admin") } << QString();
        QTest::newRow("tarih yok") << yazi("mnu_tarih") << QStringList() << QString() << QStringList()
                                   << yazi("Tarih ve saat ayarları için bir ayar programı bulunamadı.");
        QTest::newRow("ağ izleyici yok") << yazi("mnu_agizle") << QStringList() << QString() << QStringList()
                                         << yazi(" Bilgisayarinizda Kurulu Ağ İzleyici Bulunamadı. ");
    }

    void digerGirisler()
    {
        QFETCH(QString, ad);
        QFETCH(QStringList, kurulu);
        QFETCH(QString, program);
        QFETCH(QStringList, argumanlar);
        QFETCH(QString, mesaj);
        // Each "VERI" in the arguments becomes the temporary data folder's path, so the "gezgin"
        // row expects xdg-open on the data folder.
        for (QString &a : argumanlar)
            a.replace(yazi("VERI"), kok->path());
        KaydedenProgramBaslatici baslatici;
        baslatici.kurulu = kurulu;
        KaydedenMesajKutusu mesajlar;
        form->findChild<QAction *>(ad)->trigger();
        if (program.isEmpty()) {
            QVERIFY(baslatici.baslatilanlar.isEmpty());
        } else {
            QCOMPARE(baslatici.baslatilanlar.size(), 1);
            QCOMPARE(baslatici.baslatilanlar[0].program, program);
            QCOMPARE(baslatici.baslatilanlar[0].argumanlar, argumanlar);
        }
        if (mesaj.isEmpty()) {
            QVERIFY(mesajlar.gosterilenler.isEmpty());
        } else {
            QCOMPARE(mesajlar.gosterilenler.size(), 1);
            QVERIFY2(mesajlar.gosterilenler[0].metin.startsWith(mesaj),
                qPrintable(mesajlar.gosterilenler[0].metin));
            QCOMPARE(mesajlar.sahipler[0], yazi("AnaForm"));
        }
        // None of these entries ends the program, and the main window stays visible.
        QCOMPARE(mesajlar.bitisKodu, -1);
        QVERIFY(form->isVisible());
    }

    void araclarSistemiBaslaticidanSorar()
    {
        KaydedenProgramBaslatici baslatici;
        // The mail and register entries open our own windows (tested with them), not programs.
        QVERIFY(eylem("mnu_email")->isEnabled());
        QVERIFY(eylem("mnu_basim_kaydi")->isEnabled());
        // Every other enabled entry asks the stand-in, never the system.
        KaydedenMesajKutusu mesajlar;
        // Two "Hayır" answers are queued so that any questions raised while the entries run are
        // declined.
        mesajlar.yanitla(Yanit::Hayir);
        mesajlar.yanitla(Yanit::Hayir);
        for (QAction *a : form->findChild<QMenu *>(yazi("mnu_islemler"))->actions())
            if (a->isEnabled() && a->objectName() != yazi("mnu_email") && a->objectName() != yazi("mnu_basim_kaydi"))
                a->trigger();
        // Nothing was launched, yet the recorder was asked about programs, so each entry checks
        // through the recorder before starting anything.
        QVERIFY(baslatici.baslatilanlar.isEmpty());
        QVERIFY(!baslatici.sorulanlar.isEmpty());
    }

    void baglamProgramKlasorundenVeVeriKlasorunden()
    {
        // Only the path string is used, and no folder needs to exist at "/veri".
        const AracBaglami b = aracBaglami(yazi("/veri"));
        QCOMPARE(b.programKlasoru, QCoreApplication::applicationDirPath());
        QCOMPARE(b.veriKlasoru, yazi("/veri"));
        QCOMPARE(b.surum, programSurumu());
        QCOMPARE(b.platform, calisilanPlatform());
    }
};

BELGEBAS_GUI_TESTI(AracMenusuTest)

#include "tools_menu_test.moc"
