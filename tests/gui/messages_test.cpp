/*
 * Tests the message layer in two ways. The first builds real QMessageBox objects and checks their
 * Turkish buttons, icon, title and text, and one modal box is answered by a timer that clicks a
 * button. The second uses a KaydedenMesajKutusu recorder, which takes the place of the shown box
 * while it lives. It records each message, the thread it was shown on, each warning and bitisKodu,
 * and answers with the reply set through yanitla. The checks cover hataRaporuGoster, sonucGoster,
 * Hata_Raporu from worker and UI threads, and Uyari_Bildir, along with recorders nested one inside
 * another.
 */
#include "gui/gui_test.h"

#include "gui/common/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace belgebas;
using namespace belgebas::gui;

namespace {

// Strips the '&' accelerator markers and sorts, so "&Evet" compares as "Evet" whatever the button
// order.
QStringList dugmeMetinleri(QMessageBox *kutu)
{
    QStringList metinler;
    for (QAbstractButton *d : kutu->buttons())
        metinler << d->text().remove(u'&');
    metinler.sort();
    return metinler;
}

// Runs the work on a thread of its own while this thread's event loop turns, as a window
// waiting for its worker does.
void isParcacigindaCalistir(const std::function<void()> &is)
{
    // QThread::create runs the function on the new thread. The local event loop keeps this thread
    // handling queued calls, such as a box the worker asks the UI thread to show, until finished
    // quits it.
    QThread *iplik = QThread::create(is);
    QEventLoop dongu;
    QObject::connect(iplik, &QThread::finished, &dongu, &QEventLoop::quit);
    iplik->start();
    dongu.exec();
    // finished may arrive before the thread has fully stopped, so it is waited for before
    // deletion.
    iplik->wait();
    delete iplik;
}

// The executable's file name without its last suffix; hataRaporuMetni is given this as the program
// name.
QString programAdiDosyadan()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace

class MesajlarTest : public QObject {
    Q_OBJECT

private slots:
    // The enum values travel as int because the columns are typed int; the expected texts are
    // sorted again in the test.
    void turkceDugmeler_data()
    {
        QTest::addColumn<int>("dugmeler");
        QTest::addColumn<QStringList>("metinler");
        QTest::newRow("Tamam") << int(Dugmeler::Tamam) << QStringList { QStringLiteral("Tamam") };
        QTest::newRow("Tamam İptal") << int(Dugmeler::TamamIptal)
                                     << QStringList { QStringLiteral("Tamam"), QStringLiteral("İptal") };
        QTest::newRow("Evet Hayır") << int(Dugmeler::EvetHayir)
                                    << QStringList { QStringLiteral("Evet"), QStringLiteral("Hayır") };
        QTest::newRow("Evet Hayır İptal")
            << int(Dugmeler::EvetHayirIptal)
            << QStringList { QStringLiteral("Evet"), QStringLiteral("Hayır"), QStringLiteral("İptal") };
    }

    void turkceDugmeler()
    {
        QFETCH(int, dugmeler);
        QFETCH(QStringList, metinler);
        std::unique_ptr<QMessageBox> kutu(mesajKutusuOlustur(nullptr,
            Mesaj { QStringLiteral("Satır 1\r\nSatır 2"), QStringLiteral("Dikkat !"), Simge::Soru,
                Dugmeler(dugmeler) }));
        // dugmeMetinleri sorts too, so the comparison ignores button order.
        metinler.sort();
        QCOMPARE(dugmeMetinleri(kutu.get()), metinler);
        QCOMPARE(kutu->windowTitle(), QStringLiteral("Dikkat !"));
        // The "\r\n" given in the message comes out as a bare "\n" in the box.
        QCOMPARE(kutu->text(), QStringLiteral("Satır 1\nSatır 2"));
        QCOMPARE(kutu->icon(), QMessageBox::Question);
    }

    void simgeVeBaslik_data()
    {
        QTest::addColumn<int>("simge");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("bilgi") << int(Simge::Bilgi) << int(QMessageBox::Information);
        QTest::newRow("uyarı") << int(Simge::Uyari) << int(QMessageBox::Warning);
        QTest::newRow("hata") << int(Simge::Hata) << int(QMessageBox::Critical);
        QTest::newRow("soru") << int(Simge::Soru) << int(QMessageBox::Question);
    }

    void simgeVeBaslik()
    {
        QFETCH(int, simge);
        QFETCH(int, beklenen);
        std::unique_ptr<QMessageBox> kutu(mesajKutusuOlustur(
            nullptr, Mesaj { QStringLiteral("x"), QString(), Simge(simge), Dugmeler::Tamam }));
        QCOMPARE(int(kutu->icon()), beklenen);
        // A message without a title of its own carries the program's name.
        QCOMPARE(kutu->windowTitle(), QStringLiteral("Belge Basımı"));
    }

    // The real box, answered by pressing its button.
    void gercekKutuYanitlar_data()
    {
        QTest::addColumn<int>("dugme");
        QTest::addColumn<int>("yanit");
        QTest::newRow("Evet") << int(QMessageBox::Yes) << int(Yanit::Evet);
        QTest::newRow("Hayır") << int(QMessageBox::No) << int(Yanit::Hayir);
    }

    void gercekKutuYanitlar()
    {
        QFETCH(int, dugme);
        QFETCH(int, yanit);
        bool basildi = false;
        QTimer::singleShot(0, qApp, [&] {
            auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(kutu);
            QCOMPARE(kutu->objectName(), QStringLiteral("mesaj_kutusu"));
            kutu->button(QMessageBox::StandardButton(dugme))->click();
            basildi = true;
        });
        QCOMPARE(int(mesajGoster(nullptr, QStringLiteral("Programdan çıkmak istiyor musunuz?"),
                     QStringLiteral("Dikkat !"), Simge::Soru, Dugmeler::EvetHayir)),
            yanit);
        QVERIFY(basildi);
    }

    void hataRaporu_data()
    {
        QTest::addColumn<bool>("devam");
        QTest::addColumn<int>("yanit");
        QTest::addColumn<bool>("gidebilir");
        QTest::addColumn<bool>("biter");
        // With devam true, Tamam returns true and asks no finish, while İptal returns false and
        // finishes. With devam false, either answer returns false and finishes.
        QTest::newRow("devamlı, Tamam") << true << int(Yanit::Tamam) << true << false;
        QTest::newRow("devamlı, İptal") << true << int(Yanit::Iptal) << false << true;
        QTest::newRow("devamsız, Tamam") << false << int(Yanit::Tamam) << false << true;
        QTest::newRow("devamsız, İptal") << false << int(Yanit::Iptal) << false << true;
    }

    void hataRaporu()
    {
        QFETCH(bool, devam);
        QFETCH(int, yanit);
        QFETCH(bool, gidebilir);
        QFETCH(bool, biter);
        // The recorder answers each message with the given reply instead of showing a box.
        KaydedenMesajKutusu mesajlar;
        mesajlar.yanitla(Yanit(yanit));
        const HataRaporu rapor { 3024, QStringLiteral("Dosya bulunamadı"), QStringLiteral("ComboHazirla"),
            devam };
        QCOMPARE(hataRaporuGoster(nullptr, rapor), gidebilir);
        QCOMPARE(mesajlar.gosterilenler.size(), 1);
        const Mesaj &m = mesajlar.gosterilenler.first();
        QCOMPARE(m.metin, hataRaporuMetni(rapor, programAdiDosyadan()));
        // The report text ends its routine-name line with "\r\n".
        QVERIFY(m.metin.contains(QStringLiteral(" Rutin Adi      : ComboHazirla\r\n")));
        QCOMPARE(m.baslik, QStringLiteral("Genel HATA"));
        QCOMPARE(m.simge, Simge::Hata);
        QCOMPARE(m.dugmeler, Dugmeler::TamamIptal);
        // bitisKodu holds 1 when the report ended the program and -1 when it did not.
        QCOMPARE(mesajlar.bitisKodu, biter ? 1 : -1);
    }

    void sonucGosterir()
    {
        KaydedenMesajKutusu mesajlar;
        // A successful Sonuc shows nothing and returns true; a silent one shows nothing and
        // returns false.
        QVERIFY(sonucGoster(nullptr, Sonuc::basarili()));
        QVERIFY(!sonucGoster(nullptr, Sonuc::sessiz(QStringLiteral("görünmez"))));
        QVERIFY(mesajlar.gosterilenler.isEmpty());

        // An error Sonuc is shown with its own text, title and icon and only an OK button.
        QVERIFY(!sonucGoster(nullptr,
            Sonuc::hata(QStringLiteral("Seçili bir belge tarihi bulunamadı."), 0, QStringLiteral("Dikkat"),
                Simge::Hata)));
        QCOMPARE(mesajlar.gosterilenler.size(), 1);
        QCOMPARE(mesajlar.gosterilenler[0].metin, QStringLiteral("Seçili bir belge tarihi bulunamadı."));
        QCOMPARE(mesajlar.gosterilenler[0].baslik, QStringLiteral("Dikkat"));
        QCOMPARE(mesajlar.gosterilenler[0].simge, Simge::Hata);
        QCOMPARE(mesajlar.gosterilenler[0].dugmeler, Dugmeler::Tamam);

        Sonuc rapor = Sonuc::hataRaporu(QStringLiteral("Tablo yok"), 3078);
        // The title set here becomes the routine name inside the report text, while the box itself
        // is titled "Genel HATA".
        rapor.baslik = QStringLiteral("MeslekOdaBilgisi");
        QVERIFY(!sonucGoster(nullptr, rapor));
        QCOMPARE(mesajlar.gosterilenler.size(), 2);
        QCOMPARE(mesajlar.gosterilenler[1].baslik, QStringLiteral("Genel HATA"));
        QCOMPARE(mesajlar.gosterilenler[1].metin,
            hataRaporuMetni(
                HataRaporu { 3078, QStringLiteral("Tablo yok"), QStringLiteral("MeslekOdaBilgisi"), true },
                programAdiDosyadan()));
        // Reported with the continue flag: OK goes on.
        QCOMPARE(mesajlar.bitisKodu, -1);
    }

    // The core reports from a worker thread: the box is shown on the user-interface thread and
    // the worker gets the user's answer.
    void isParcacigindanRapor_data()
    {
        QTest::addColumn<int>("yanit");
        QTest::addColumn<bool>("gidebilir");
        QTest::newRow("Tamam") << int(Yanit::Tamam) << true;
        QTest::newRow("İptal") << int(Yanit::Iptal) << false;
    }

    void isParcacigindanRapor()
    {
        QFETCH(int, yanit);
        QFETCH(bool, gidebilir);
        KaydedenMesajKutusu mesajlar;
        mesajlar.yanitla(Yanit(yanit));
        // Installs the window reporter for this scope so that Hata_Raporu reaches the message
        // boxes.
        PencereRaporlayiciKurulumu kurulum;
        // Starts opposite to the expected value, so the check below fails if the worker never
        // assigns it.
        bool sonuc = !gidebilir;
        QThread *isci = nullptr;
        isParcacigindaCalistir([&] {
            isci = QThread::currentThread();
            sonuc = Hata_Raporu(70, QStringLiteral("İzin verilmedi"), QStringLiteral("Ini_Islem"), true);
        });
        QCOMPARE(sonuc, gidebilir);
        QCOMPARE(mesajlar.gosterilenler.size(), 1);
        QCOMPARE(mesajlar.gosterilenler.first().baslik, QStringLiteral("Genel HATA"));
        QVERIFY(mesajlar.gosterilenler.first().metin.contains(QStringLiteral("Ini_Islem")));
        // iplikler records the thread each box was shown on: the UI thread, although Hata_Raporu
        // ran on the worker.
        QCOMPARE(mesajlar.iplikler.first(), qApp->thread());
        QVERIFY(isci && isci != qApp->thread());
        // Here Tamam leaves bitisKodu at -1 and İptal sets it to 1.
        QCOMPARE(mesajlar.bitisKodu, gidebilir ? -1 : 1);
    }

    void ayniIpliktenRapor()
    {
        KaydedenMesajKutusu mesajlar;
        PencereRaporlayiciKurulumu kurulum;
        // Called on the UI thread itself: no reply is set, the report still returns true, and the
        // box stays on that thread.
        QVERIFY(Hata_Raporu(5, QStringLiteral("Geçersiz"), QStringLiteral("Web_Ac"), true));
        QCOMPARE(mesajlar.gosterilenler.size(), 1);
        QCOMPARE(mesajlar.iplikler.first(), qApp->thread());
    }

    void uyarilarAkar()
    {
        KaydedenMesajKutusu mesajlar;
        PencereRaporlayiciKurulumu kurulum;
        Uyari_Bildir(QStringLiteral("\"Arial Tur\" yazı tipi bulunamadı"));
        isParcacigindaCalistir([] { Uyari_Bildir(QStringLiteral("Alanın yazısı kutusuna sığmıyor")); });
        // Delivers events still pending, so a warning passed across from the worker arrives before
        // the comparison.
        QCoreApplication::processEvents();
        QCOMPARE(mesajlar.uyarilar,
            (QList<QString> { QStringLiteral("\"Arial Tur\" yazı tipi bulunamadı"),
                QStringLiteral("Alanın yazısı kutusuna sığmıyor") }));
        QVERIFY(mesajlar.gosterilenler.isEmpty());
    }

    // While the inner recorder lives it takes the messages. Once it is gone the outer one gets
    // them again, and once both are gone mesajKutusu() is no longer a recorder.
    void kaydediciGeriKurar()
    {
        {
            KaydedenMesajKutusu dis;
            {
                KaydedenMesajKutusu ic;
                mesajGoster(nullptr, QStringLiteral("iç"));
                QCOMPARE(ic.gosterilenler.size(), 1);
            }
            mesajGoster(nullptr, QStringLiteral("dış"));
            QCOMPARE(dis.gosterilenler.size(), 1);
            QCOMPARE(dis.gosterilenler.first().metin, QStringLiteral("dış"));
        }
        QVERIFY(!dynamic_cast<KaydedenMesajKutusu *>(&mesajKutusu()));
    }
};

BELGEBAS_GUI_TESTI(MesajlarTest)

#include "messages_test.moc"
