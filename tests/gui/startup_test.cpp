/*
 * Checks what `programiAc` does with a data folder. A fresh nested folder path is created along
 * with its layout database, and the start-up window is shown and hidden before the main window
 * appears. A table of bad inputs covers a folder path that is a file or not writable, a damaged or
 * foreign database, a broken legacy MDB and odd sat.ini contents. Fatal cases must end with
 * exactly one error message, no main window and a nonzero exit code. Non-fatal cases still open
 * the main window, with at most one message owned by it. Each case compares the bytes of a watched
 * file before and after start-up, so start-up must leave them unchanged.
 */
#include "gui/gui_test.h"

#include "gui/app/startup.h"
#include "gui/common/messages.h"
#include "store/layout_database.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace belgebas;
using namespace belgebas::gui;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty file read
// the same. That is why `kotuGirdi` also records `isFile` separately.
QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates first and succeeds only if every byte is written. For an empty array, write returns 0,
// which equals the size, so an empty file counts as written.
bool yaz(const QString &yol, const QByteArray &baytlar)
{
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(baytlar) == baytlar.size();
}

// Which windows were shown, in order, and whether the layout database was there at that moment.
class GosterimIzleyici final : public QObject {
public:
    // Installed on `qApp`, so it sees the events of every object in the application. The
    // destructor removes it again, so it must be destroyed before the application.
    explicit GosterimIzleyici(QString veritabani) : veritabani_(std::move(veritabani))
    {
        qApp->installEventFilter(this);
    }
    ~GosterimIzleyici() override { qApp->removeEventFilter(this); }

    QStringList gosterilenler;
    QList<bool> veritabaniVardi;
    QStringList gizlenenler;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        // The `static_cast` is sound only because `isWidgetType` was checked first; objects that
        // are not top-level windows are ignored.
        if (nesne->isWidgetType() && static_cast<QWidget *>(nesne)->isWindow()) {
            if (olay->type() == QEvent::Show) {
                gosterilenler << nesne->objectName();
                // Grows in step with `gosterilenler`, so the same index gives the window's name
                // and whether the database file existed when that window showed.
                veritabaniVardi << QFile::exists(veritabani_);
            } else if (olay->type() == QEvent::Hide) {
                gizlenenler << nesne->objectName();
            }
        }
        // Returning false lets every event reach its object unchanged; the filter only watches.
        return false;
    }

private:
    QString veritabani_;
};

// One value per bad input in `kotuGirdi`. The value travels through the data table as an int and
// is cast back in the switch.
enum Durum {
    KlasorBirDosya,
    KlasorDosyaninAltinda,
    KlasorYazilamaz,
    VeritabaniCop,
    VeritabaniYarim,
    VeritabaniBosDosya,
    VeritabaniBaskaTablolar,
    VeritabaniKlasor,
    EskiMdbBozuk,
    SatIniCop,
    SatIniAralikDisi,
    SatIniBos,
    SatIniKlasor,
    SatIniYok,
    SatIniGecerli,
    SatIniBir,
};

} // namespace

class BaslangicTest : public QObject {
    Q_OBJECT

private slots:
    // The folder "yeni/okul" does not exist yet, two levels deep, so start-up has to create both
    // levels as well as the database.
    void ilkAcilisVeritabaniniOlusturur()
    {
        QTemporaryDir gecici;
        const QString klasor = QDir(gecici.path()).filePath(QStringLiteral("yeni/okul"));
        const QString veritabani = QDir(klasor).filePath(QStringLiteral("DIPLOMA2.sqlite"));
        KaydedenMesajKutusu mesajlar;
        GosterimIzleyici izleyici(veritabani);

        Acilis acilis = programiAc(klasor, GirisKaydi());
        QVERIFY(acilis.anaForm);
        QCOMPARE(acilis.cikisKodu, 0);
        QVERIFY(acilis.anaForm->isVisible());
        QCOMPARE(izleyici.gosterilenler,
            (QStringList { QStringLiteral("frm_acilis"), QStringLiteral("AnaForm") }));
        // The start-up window is gone before the main window shows, and the database is there.
        QCOMPARE(izleyici.gizlenenler, QStringList { QStringLiteral("frm_acilis") });
        // `last()` is the entry for the main window's show, so the database already existed when
        // the main window appeared.
        QCOMPARE(izleyici.veritabaniVardi.last(), true);
        QVERIFY(mesajlar.gosterilenler.isEmpty());

        SqliteDatabase db;
        // Opened read-only so the check cannot change the file. The 20 rows are the form types
        // that a new database is expected to hold.
        QVERIFY(db.open(veritabani, SqliteDatabase::Kip::SaltOku));
        SqliteStatement sayim;
        QVERIFY(sayim.prepare(db, QStringLiteral("SELECT count(*) FROM Form_Turleri")));
        QCOMPARE(sayim.step(), SqliteStatement::Adim::Satir);
        QCOMPARE(sayim.value(0).toLongLong(), 20);
    }

    // Columns are the case, whether it is fatal, text the one message must contain, and the
    // expected icon as an int. An empty text with icon 0 means no message at all. For example,
    // "sat.ini 25" is out of range and gives a warning, while a missing sat.ini only gives an
    // information icon.
    void kotuGirdi_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<bool>("olumcul");
        QTest::addColumn<QString>("metinde");
        QTest::addColumn<int>("simge");
        const QString klasor = QStringLiteral("Veri klasörü");
        const QString katman = QStringLiteral("Katman veritabanı okunamıyor");
        const QString satIni = QStringLiteral("sat.ini");
        QTest::newRow("klasör bir dosya") << int(KlasorBirDosya) << true << klasor << int(Simge::Hata);
        QTest::newRow("klasör bir dosyanın altında")
            << int(KlasorDosyaninAltinda) << true << klasor << int(Simge::Hata);
        QTest::newRow("klasöre yazılamıyor")
            << int(KlasorYazilamaz) << true << QStringLiteral("yazılamıyor") << int(Simge::Hata);
        QTest::newRow("veritabanı çöp") << int(VeritabaniCop) << true << katman << int(Simge::Hata);
        QTest::newRow("veritabanı yarım") << int(VeritabaniYarim) << true << katman << int(Simge::Hata);
        QTest::newRow("veritabanı boş dosya")
            << int(VeritabaniBosDosya) << true << katman << int(Simge::Hata);
        QTest::newRow("veritabanı başka tablolar")
            << int(VeritabaniBaskaTablolar) << true << katman << int(Simge::Hata);
        QTest::newRow("veritabanı bir klasör") << int(VeritabaniKlasor) << true << katman << int(Simge::Hata);
        QTest::newRow("eski DIPLOMA2.MDB bozuk")
            << int(EskiMdbBozuk) << true << QStringLiteral("DIPLOMA2.MDB") << int(Simge::Hata);
        QTest::newRow("sat.ini çöp") << int(SatIniCop) << false << satIni << int(Simge::Uyari);
        QTest::newRow("sat.ini 25") << int(SatIniAralikDisi) << false << satIni << int(Simge::Uyari);
        QTest::newRow("sat.ini boş") << int(SatIniBos) << false << satIni << int(Simge::Uyari);
        QTest::newRow("sat.ini bir klasör") << int(SatIniKlasor) << false << satIni << int(Simge::Uyari);
        QTest::newRow("sat.ini yok") << int(SatIniYok) << false << satIni << int(Simge::Bilgi);
        QTest::newRow("sat.ini 3") << int(SatIniGecerli) << false << QString() << 0;
        QTest::newRow("sat.ini 1") << int(SatIniBir) << false << QString() << 0;
    }

    void kotuGirdi()
    {
        QFETCH(int, durum);
        QFETCH(bool, olumcul);
        QFETCH(QString, metinde);
        QFETCH(int, simge);

        // Each row gets its own temporary folder, so no case sees files left by another.
        QTemporaryDir gecici;
        QString klasor = QDir(gecici.path()).filePath(QStringLiteral("okul"));
        QVERIFY(QDir().mkpath(klasor));
        const QString veritabani = QDir(klasor).filePath(QStringLiteral("DIPLOMA2.sqlite"));
        const QString satIni = QDir(klasor).filePath(QStringLiteral("sat.ini"));
        QString izlenen; // a file that must come through unchanged
        // Builds a working database for the cases where only sat.ini is wrong, so those failures
        // come from sat.ini alone.
        auto saglamVeritabani = [&] { QVERIFY(Veritabani_Olustur(veritabani)); };

        switch (Durum(durum)) {
        case KlasorBirDosya:
            // The folder path itself is a regular file. It is watched so that start-up is seen not
            // to overwrite it.
            klasor = QDir(gecici.path()).filePath(QStringLiteral("dosya"));
            QVERIFY(yaz(klasor, "bir dosya"));
            izlenen = klasor;
            break;
        case KlasorDosyaninAltinda:
            QVERIFY(yaz(QDir(gecici.path()).filePath(QStringLiteral("dosya")), "bir dosya"));
            // The parent of the folder is a regular file, so the folder can never be created.
            klasor = QDir(gecici.path()).filePath(QStringLiteral("dosya/okul"));
            break;
        case KlasorYazilamaz:
            // Not even root may create files here.
            klasor = QStringLiteral("/proc/self");
            break;
        case VeritabaniCop:
            // Text repeated 200 times gives a file of several kilobytes that is not SQLite.
            QVERIFY(yaz(veritabani, QByteArray("Bu bir veritabanı değil.\r\n").repeated(200)));
            izlenen = veritabani;
            break;
        case VeritabaniYarim: {
            saglamVeritabani();
            const QByteArray tam = oku(veritabani);
            // Requiring more than 8192 bytes means the halved file is a cut-off but non-empty
            // database rather than an empty one.
            QVERIFY(tam.size() > 8192);
            QVERIFY(yaz(veritabani, tam.left(tam.size() / 2)));
            izlenen = veritabani;
            break;
        }
        case VeritabaniBosDosya:
            QVERIFY(yaz(veritabani, QByteArray()));
            izlenen = veritabani;
            break;
        case VeritabaniBaskaTablolar: {
            SqliteDatabase db;
            QVERIFY(db.create(veritabani));
            // A valid SQLite file whose only table is unrelated, so the layout tables are missing.
            QVERIFY(db.exec(
                QStringLiteral("CREATE TABLE notlar (metin TEXT); INSERT INTO notlar VALUES ('x');")));
            db.close();
            izlenen = veritabani;
            break;
        }
        case VeritabaniKlasor:
            // A directory sits where the database file should be.
            QVERIFY(QDir().mkpath(veritabani));
            break;
        case EskiMdbBozuk:
            // 4096 bytes of one repeated byte stand where the legacy DIPLOMA2.MDB file belongs.
            QVERIFY(yaz(QDir(klasor).filePath(QStringLiteral("DIPLOMA2.MDB")), QByteArray(4096, '\x5a')));
            izlenen = QDir(klasor).filePath(QStringLiteral("DIPLOMA2.MDB"));
            break;
        case SatIniCop:
            saglamVeritabani();
            QVERIFY(yaz(satIni, "abc\r\n"));
            break;
        case SatIniAralikDisi:
            saglamVeritabani();
            // Padded with spaces like the valid " 3 " case, so only the value 25 makes this one
            // out of range.
            QVERIFY(yaz(satIni, " 25 \r\n"));
            break;
        case SatIniBos:
            saglamVeritabani();
            QVERIFY(yaz(satIni, ""));
            break;
        case SatIniKlasor:
            saglamVeritabani();
            QVERIFY(QDir().mkpath(satIni));
            break;
        case SatIniYok:
            saglamVeritabani();
            break;
        case SatIniGecerli:
            saglamVeritabani();
            QVERIFY(yaz(satIni, " 3 \r\n"));
            break;
        case SatIniBir:
            saglamVeritabani();
            QVERIFY(yaz(satIni, "1\r\n"));
            break;
        }
        // In non-fatal cases the watched file is sat.ini when it is a regular file, and otherwise
        // the database.
        if (!olumcul) {
            // Start-up only reads what is there.
            izlenen = QFile::exists(satIni) && QFileInfo(satIni).isFile() ? satIni : veritabani;
        }
        // Snapshots are taken right before start-up, after the case has prepared its files.
        const QByteArray once = izlenen.isEmpty() ? QByteArray() : oku(izlenen);
        const QByteArray veritabaniOnce = oku(veritabani);
        // Records whether the database was a regular file, since `oku` cannot tell a missing file
        // from an empty one.
        const bool veritabaniVardi = QFileInfo(veritabani).isFile();

        KaydedenMesajKutusu mesajlar;
        Acilis acilis = programiAc(klasor, GirisKaydi());

        if (!izlenen.isEmpty())
            QCOMPARE(oku(izlenen), once);
        QCOMPARE(oku(veritabani), veritabaniOnce);
        if (durum != KlasorYazilamaz)
            QCOMPARE(QFileInfo(veritabani).isFile(), veritabaniVardi);
        // `bitisKodu` stays -1, the value seen in the menu tests whenever nothing ends the
        // program.
        QCOMPARE(mesajlar.bitisKodu, -1);
        if (olumcul) {
            QVERIFY(!acilis.anaForm);
            QVERIFY(acilis.cikisKodu != 0);
            QCOMPARE(mesajlar.gosterilenler.size(), 1);
            const Mesaj &m = mesajlar.gosterilenler.first();
            QVERIFY2(m.metin.contains(metinde), qPrintable(m.metin));
            QCOMPARE(int(m.simge), simge);
            QCOMPARE(m.dugmeler, Dugmeler::Tamam);
            // Every such message says what to do next.
            QVERIFY2(m.metin.contains(QStringLiteral("--data-dir"))
                    || m.metin.contains(QStringLiteral("taşıyın"))
                    || m.metin.contains(QStringLiteral("yer açın")),
                qPrintable(m.metin));
            // Checks that no top-level window is left visible, which includes the start-up window.
            QVERIFY(QApplication::topLevelWidgets().isEmpty()
                || std::none_of(QApplication::topLevelWidgets().cbegin(),
                    QApplication::topLevelWidgets().cend(), [](QWidget *w) { return w->isVisible(); }));
            return;
        }
        QVERIFY(acilis.anaForm);
        QCOMPARE(acilis.cikisKodu, 0);
        QVERIFY(acilis.anaForm->isVisible());
        if (metinde.isEmpty()) {
            QVERIFY(mesajlar.gosterilenler.isEmpty());
            return;
        }
        QCOMPARE(mesajlar.gosterilenler.size(), 1);
        const Mesaj &m = mesajlar.gosterilenler.first();
        QVERIFY2(m.metin.contains(metinde), qPrintable(m.metin));
        QCOMPARE(int(m.simge), simge);
        // The message must be owned by the main window, so it is shown after that window exists.
        QCOMPARE(mesajlar.sahipler.first(), QStringLiteral("AnaForm"));
    }
};

BELGEBAS_GUI_TESTI(BaslangicTest)

#include "startup_test.moc"
