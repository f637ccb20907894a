/*
 * Qt Test cases drive the FrmDiplomaParametreleri window through its named child widgets, its
 * shown table model and its session, and then check what the layout database stores. Before a test
 * clicks anything, it queues answers on mesajlar and dialoglar. Afterwards it checks the messages,
 * dialog starts and suggestions that those objects recorded. The helpers in the anonymous
 * namespace read the database directly with SqliteDatabase, so a test can compare snapshots taken
 * before and after an action. init and cleanup run hazirla and temizle around every test slot, so
 * each test starts from the state hazirla builds.
 */
#include "gui/gui_test.h"
#include "gui/layout_editor_fixture.h"
#include "gui/window_test_util.h"

#include "common/sat_ini.h"
#include "gui/app/entry_windows.h"
#include "gui/common/messages.h"
#include "gui/workflows/font_listesi.h"
#include "gui/workflows/frm_diploma_parametreleri.h"
#include "gui/workflows/secim_dialoglari.h"
#include "store/layout_database.h"
#include "store/slot_catalogue.h"
#include "workflows/layout_exchange.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace belgebas;
using namespace belgebas::gui;

namespace {

// Builds a QString from UTF-8 bytes. The tests use it for literals that contain Turkish letters.
QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

// Both stored tables of the layout database, row by row.
QStringList kayitlar(const QString &klasor)
{
    // The database is opened read-only so a snapshot cannot change it. A failed open returns a
    // one-element marker list, so a comparison with an earlier snapshot fails visibly instead of
    // crashing.
    SqliteDatabase db;
    if (!db.open(layoutDatabasePath(klasor), SqliteDatabase::Kip::SaltOku))
        return { QStringLiteral("<açılamadı>") };
    QStringList satirlar;
    // Both tables are read in a fixed order, each sorted by rowid. Two snapshots match only if no
    // row in either table was changed, added, removed or reordered.
    for (const char *tablo : { "Form_Bilgileri", "Diploma_Bilgileri" }) {
        SqliteStatement st;
        if (!st.prepare(
                db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(tablo))))
            return { QStringLiteral("<okunamadı>") };
        while (st.step() == SqliteStatement::Adim::Satir) {
            QStringList d;
            for (int i = 0; i < st.columnCount(); ++i)
                d << (st.value(i).isNull() ? QStringLiteral("NULL") : st.value(i).toString());
            satirlar << d.join(u'|');
        }
    }
    return satirlar;
}

// Reads one column from the first Diploma_Bilgileri row of form 1 at the given slot. Because kolon
// is pasted into the SQL text by arg, it must be a column name. A missing row gives "<yok>".
QString kayitliDeger(const QString &klasor, int slot, const QString &kolon)
{
    SqliteDatabase db;
    if (!db.open(layoutDatabasePath(klasor), SqliteDatabase::Kip::SaltOku))
        return QStringLiteral("<açılamadı>");
    SqliteStatement st;
    if (!st.prepare(db,
            QStringLiteral(
                "SELECT %1 FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = 1 AND Diploma_Sira_No = ?1 "
                "ORDER BY rowid LIMIT 1")
                .arg(kolon)))
        return QStringLiteral("<okunamadı>");
    // Parameter 1 is the ?1 placeholder in the query, so the slot is bound, not pasted into the
    // text.
    st.bind(1, slot);
    if (st.step() != SqliteStatement::Adim::Satir)
        return QStringLiteral("<yok>");
    return st.value(0).toString();
}

// The database is opened with the default mode so the statement can write. A failing QVERIFY here
// records the failure and returns only from this helper; the calling test goes on.
void sqlCalistir(const QString &klasor, const QString &sql)
{
    SqliteDatabase db;
    QVERIFY(db.open(layoutDatabasePath(klasor)));
    QVERIFY(db.exec(sql));
}

QString pdfMetni(const QString &pdf)
{
    QProcess p;
    // Runs the external pdftotext tool with "-" as its output, so the extracted text comes back on
    // standard output.
    p.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    // If the tool does not finish within 60000 ms, or does not start, the result is an empty
    // string, so later contains checks fail.
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// pencere, mesajlar, dialoglar, yol() and pencereyiAc() are not declared here; the tests reach
// them through the fixture base.
class FrmDiplomaParametreleriTest : public QObject, test::EditorTesti {
    Q_OBJECT

    template <typename T> T *bul(const QString &ad) const
    {
        // findChild searches all descendants by object name. A missing name logs a warning, so a
        // later null-pointer failure can be traced back to the name.
        T *w = pencere->findChild<T *>(ad);
        if (!w)
            qWarning("bulunamadı: %s", qPrintable(ad));
        return w;
    }
    // The char overload converts with Latin-1, so it is meant for ASCII object names only.
    template <typename T> T *bul(const char *ad) const { return bul<T>(QString::fromLatin1(ad)); }

    void ac() { pencereyiAc(); }

    // Returns whichever table the window currently shows (vaSpread_Lorak or vaSpread1), so every
    // helper below works for both numberings.
    QTableView *tablo() const { return pencere->gosterilenTablo(); }
    QAbstractItemModel *model() const { return tablo()->model(); }
    QString hucre(int satir, int kolon) const
    {
        // Takes 1-based row and column numbers and reads the 0-based model index; for example,
        // hucre(1, KolSoldan) reads model row 0. EditRole gives the stored text rather than a
        // display form.
        return model()->index(satir - 1, kolon - 1).data(Qt::EditRole).toString();
    }
    QStringList kolonDegerleri(int kolon) const
    {
        QStringList d;
        // Collects rows 1 through kLayoutRows only, in order, so it can be compared with a
        // QStringList of kLayoutRows equal values.
        for (int r = 1; r <= kLayoutRows; ++r)
            d << hucre(r, kolon);
        return d;
    }
    void hucreYaz(int satir, int kolon, const QString &metin)
    {
        // Writes through the model's setData with EditRole, the same path an edit takes. The
        // QVERIFY fails if the model rejects the value.
        QVERIFY(model()->setData(model()->index(satir - 1, kolon - 1), metin, Qt::EditRole));
    }

    void tikla(const char *ad) { QTest::mouseClick(bul<QPushButton>(ad), Qt::LeftButton); }

    // The table scrolled to its right end, where the header's font to colour cells are.
    void sagaKaydir()
    {
        // Scrolls to the right end so the header cells from 7 to 11 and their columns are on
        // screen before they are clicked.
        tablo()->horizontalScrollBar()->setValue(tablo()->horizontalScrollBar()->maximum());
        // Lets the view process the scroll before positions and clicks are used.
        QCoreApplication::processEvents();
    }

private slots:
    void init() { hazirla(); }
    void cleanup() { temizle(); }

    void acilis()
    {
        ac();
        QCOMPARE(pencere->objectName(), QStringLiteral("frm_diploma_parametreleri"));
        QCOMPARE(pencere->windowTitle(), QStringLiteral("Diploma Parametreleri"));
        // The original controls keep their fixed area; the window grows for the page view beside.
        QCOMPARE(bul<QWidget>("Sol_Bolum")->size(), QSize(794, 559));
        // The starting size comes from varsayilanBoyut(), not from a number in the test. The
        // minimum and maximum sizes must differ, so the window can be resized.
        QCOMPARE(pencere->size(), FrmDiplomaParametreleri::varsayilanBoyut());
        QVERIFY(pencere->minimumWidth() > 794);
        QVERIFY(pencere->maximumSize() != pencere->minimumSize());
        // The title-bar close button hint is cleared, so the test leaves through cmd_cikis.
        QVERIFY(!(pencere->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(bul<QLabel>("Lbl_Form_Turu")->text(), QStringLiteral("Form 1"));
        QVERIFY(bul<QLabel>("Lbl_Form_Turu")->font().bold());

        // The stored A4 page: filled and locked.
        QCOMPARE(bul<QComboBox>("Cmb_Kagit")->count(), 3);
        QCOMPARE(bul<QComboBox>("Cmb_Kagit")->currentText(), s("A4 (210 mm x 297 mm)"));
        QCOMPARE(bul<QLineEdit>("Txt_Diploma_Yukseklik")->text(), QStringLiteral("297"));
        QCOMPARE(bul<QLineEdit>("Txt_Diploma_Genislik")->text(), QStringLiteral("210"));
        // With a fixed paper size selected, both size fields and both up/down controls are
        // disabled.
        QVERIFY(!bul<QLineEdit>("Txt_Diploma_Yukseklik")->isEnabled());
        QVERIFY(!bul<QWidget>("UpDown6")->isEnabled());
        QVERIFY(!bul<QWidget>("UpDown1")->isEnabled());
        for (const char *ad : { "Cmb_Ust", "Cmb_Sol" }) {
            QComboBox *l = bul<QComboBox>(ad);
            // Only the count and the two end entries are checked; 201 entries matches every
            // integer from -100 to 100.
            QCOMPARE(l->count(), 201);
            QCOMPARE(l->itemText(0), QStringLiteral("-100"));
            QCOMPARE(l->itemText(200), QStringLiteral("100"));
            // The lists are not editable, so only listed offsets can be chosen.
            QVERIFY(!l->isEditable());
        }
        // These are the stored offsets for the page, shown when the window opens.
        QCOMPARE(bul<QComboBox>("Cmb_Ust")->currentText(), QStringLiteral("-9"));
        QCOMPARE(bul<QComboBox>("Cmb_Sol")->currentText(), QStringLiteral("0"));
        QVERIFY(bul<QRadioButton>("Op_Dikey")->isChecked());
        QVERIFY(!bul<QRadioButton>("Op_Normal")->isChecked());
        QCOMPARE(bul<QRadioButton>("Op_Normal")->text(), QStringLiteral("Yatay"));
        QVERIFY(!bul<QLabel>("Img_Yatay")->pixmap().isNull());
        QVERIFY(!bul<QLabel>("Img_Dikey")->pixmap().isNull());
        QVERIFY(!bul<QPushButton>("Cmd_Yardim")->icon().isNull());
        QVERIFY(bul<QPushButton>("Cmd_Yardim")->text().isEmpty());

        QCOMPARE(bul<QPushButton>("Cmd_Para_Yaz")->text(), s("&Parametreleri Yazıcıdan Yazdır"));
        QCOMPARE(bul<QPushButton>("Cmd_Dsk_Yaz")->text(), s("&Parametreleri Diskete Yaz"));
        QCOMPARE(bul<QPushButton>("Cmd_Dsk_Oku")->text(), s("&Parametreleri Disketten Oku"));
        QCOMPARE(bul<QPushButton>("Cmd_Parametre")->text(), s("Varsayılan LORAK Belge Parametreleri Yükle"));
        QCOMPARE(bul<QPushButton>("Command1")->text(), s("K&aydet"));
        QCOMPARE(bul<QPushButton>("cmd_cikis")->text(), s("Çı&kış"));
        QCOMPARE(bul<QPushButton>("Command1")->accessibleName(), s("Kaydet"));
        QVERIFY(bul<QProgressBar>("Bar")->isHidden());
        QVERIFY(bul<QLabel>("lblLorak")->isVisible());
        QVERIFY(bul<QLabel>("lblLorak")->text().startsWith(s("Not : Cinsiyet bölümünde")));
        QCOMPARE(bul<QLabel>("Lblaciklama")->text(), yildizNotu());

        // The L table shows the default layout over the 39 stored rows; no question on closing.
        QVERIFY(bul<QTableView>("vaSpread_Lorak")->isVisible());
        QVERIFY(bul<QTableView>("vaSpread1")->isHidden());
        // The model has 49 rows. hucre and hucreYaz still take 1-based numbers.
        QCOMPARE(model()->rowCount(), 49);
        // isColumnHidden takes a 0-based column, hence KolSiraNo - 1.
        QVERIFY(tablo()->isColumnHidden(KolSiraNo - 1));
        // 67 is the default layout's value for row 1; varsayilanSorusu expects the same value
        // after loading the defaults.
        QCOMPARE(hucre(1, KolSoldan), QStringLiteral("67"));
        QCOMPARE(hucre(37, KolAlanAdi), s("Oda Başkan Ünvanı"));

        // The header row: eleven cells, over their columns.
        QWidget *baslik = bul<QWidget>("vaSpreadHeader");
        QVERIFY(baslik->isVisible());
        // Header cells are named vaSpreadHeader_1 to vaSpreadHeader_11, one per header column.
        for (int c = 1; c <= 11; ++c)
            QVERIFY2(pencere->findChild<QWidget *>(QStringLiteral("vaSpreadHeader_%1").arg(c)),
                qPrintable(QString::number(c)));
        // Header cell 2 must sit over column index 1. Its left edge is one pixel right of the
        // column's start, and it is two pixels narrower than the column: a one-pixel margin on
        // each side.
        QWidget *alanAdi = bul<QWidget>("vaSpreadHeader_2");
        QCOMPARE(alanAdi->mapTo(pencere.get(), QPoint(0, 0)).x() - 1,
            tablo()->viewport()->mapTo(pencere.get(), QPoint(tablo()->columnViewportPosition(1), 0)).x());
        QCOMPARE(alanAdi->width() + 2, tablo()->columnWidth(1));

        // The font lists hold the fonts that can print here.
        QComboBox *font = bul<QComboBox>("vaSpreadHeader_7");
        // The font header list holds exactly the entries of yazdirilabilirFontlar(), and that set
        // must include Liberation Sans.
        QCOMPARE(font->count(), int(yazdirilabilirFontlar().size()));
        QVERIFY(font->count() > 0);
        QVERIFY(font->findText(QStringLiteral("Liberation Sans")) >= 0);
        // No font is selected at first, so the header does not change any row until the user picks
        // one.
        QCOMPARE(font->currentIndex(), -1);

        tikla("cmd_cikis");
        QVERIFY(!pencere->isVisible());
        // Leaving an unchanged editor records no message at all.
        QVERIFY(mesajlar->gosterilenler.isEmpty());
    }

    // Each row gives a paper choice, the expected height and width text, and whether the size
    // fields should be editable.
    void kagitBoyu_data()
    {
        QTest::addColumn<QString>("kagit");
        QTest::addColumn<QString>("yukseklik");
        QTest::addColumn<QString>("genislik");
        QTest::addColumn<bool>("acik");
        QTest::newRow("A4") << s("A4 (210 mm x 297 mm)") << s("297") << s("210") << false;
        QTest::newRow("A3") << s("A3 (420 mm x 297 mm)") << s("297") << s("420") << false;
        // The custom choice is already selected by the test body, so selecting it again emits no
        // change. This row therefore checks that the typed 300 and 200 survive.
        QTest::newRow("özel") << s("Özel Kullanıcı Tanımı") << s("300") << s("200") << true;
    }

    void kagitBoyu()
    {
        QFETCH(QString, kagit);
        QFETCH(QString, yukseklik);
        QFETCH(QString, genislik);
        QFETCH(bool, acik);
        ac();
        QComboBox *liste = bul<QComboBox>("Cmb_Kagit");
        QLineEdit *boy = bul<QLineEdit>("Txt_Diploma_Yukseklik");
        QLineEdit *en = bul<QLineEdit>("Txt_Diploma_Genislik");
        // Custom size is selected first, which unlocks the fields while they still hold the stored
        // 297 by 210.
        liste->setCurrentIndex(liste->findText(s("Özel Kullanıcı Tanımı")));
        QVERIFY(boy->isEnabled() && en->isEnabled());
        QCOMPARE(boy->text(), QStringLiteral("297")); // the user size keeps the values
        boy->clear();
        QTest::keyClicks(boy, QStringLiteral("300"));
        en->clear();
        QTest::keyClicks(en, QStringLiteral("200"));

        // A4 and A3 overwrite the typed 300 by 200 with their fixed sizes and lock the fields
        // again.
        liste->setCurrentIndex(liste->findText(kagit));
        QCOMPARE(boy->text(), yukseklik);
        QCOMPARE(en->text(), genislik);
        QCOMPARE(boy->isEnabled(), acik);
        QCOMPARE(en->isEnabled(), acik);
        QCOMPARE(bul<QWidget>("UpDown6")->isEnabled(), acik);
        QCOMPARE(bul<QWidget>("UpDown1")->isEnabled(), acik);
        // The session's page holds the size as text, the same text the fields show.
        QCOMPARE(pencere->oturum().sayfa().yukseklik, yukseklik);
        QCOMPARE(pencere->oturum().sayfa().genislik, genislik);
    }

    void upDown()
    {
        ac();
        QComboBox *liste = bul<QComboBox>("Cmb_Kagit");
        liste->setCurrentIndex(liste->findText(s("Özel Kullanıcı Tanımı")));
        QWidget *upDown6 = bul<QWidget>("UpDown6");
        QToolButton *yukari = upDown6->findChild<QToolButton *>(QStringLiteral("yukari"));
        QToolButton *asagi = upDown6->findChild<QToolButton *>(QStringLiteral("asagi"));
        // Starting from 297, two up clicks give 299, and one down click then stores 298 in the
        // session.
        QTest::mouseClick(yukari, Qt::LeftButton);
        QTest::mouseClick(yukari, Qt::LeftButton);
        QCOMPARE(bul<QLineEdit>("Txt_Diploma_Yukseklik")->text(), QStringLiteral("299"));
        QTest::mouseClick(asagi, Qt::LeftButton);
        QCOMPARE(pencere->oturum().sayfa().yukseklik, QStringLiteral("298"));
        // A width set straight to 10000 stays 10000 after an up click.
        bul<QLineEdit>("Txt_Diploma_Genislik")->setText(QStringLiteral("10000"));
        QTest::mouseClick(
            bul<QWidget>("UpDown1")->findChild<QToolButton *>(QStringLiteral("yukari")), Qt::LeftButton);
        QCOMPARE(bul<QLineEdit>("Txt_Diploma_Genislik")->text(), QStringLiteral("10000"));
    }

    void beslemeVeYon()
    {
        ac();
        // The top offset 25 and the landscape radio button are both taken into the session's page:
        // ust becomes an int 25, dikey becomes false, and the session is marked changed.
        bul<QComboBox>("Cmb_Ust")->setCurrentIndex(bul<QComboBox>("Cmb_Ust")->findText(QStringLiteral("25")));
        QTest::mouseClick(bul<QRadioButton>("Op_Normal"), Qt::LeftButton);
        QCOMPARE(pencere->oturum().sayfa().ust, 25);
        QVERIFY(!pencere->oturum().sayfa().dikey);
        QVERIFY(pencere->oturum().degisti());
    }

    void baslikKoyuHerSatiri()
    {
        ac();
        sagaKaydir();
        // Some rows have KolVarYok at 0. The all-"1" result below shows that the header also sets
        // those rows.
        QVERIFY(kolonDegerleri(KolVarYok).contains(QStringLiteral("0")));
        // A snapshot of the hidden KolSiraNo column, to show at the end that the header checkboxes
        // leave it untouched.
        const QStringList siraNo = kolonDegerleri(KolSiraNo);
        QCheckBox *koyu = bul<QCheckBox>("vaSpreadHeader_9");
        QTest::mouseClick(koyu, Qt::LeftButton);
        QVERIFY(koyu->isChecked());
        QCOMPARE(kolonDegerleri(KolKoyu), QStringList(kLayoutRows, QStringLiteral("1")));
        // The check state role agrees with the stored "1" text on every row.
        for (int r = 0; r < kLayoutRows; ++r)
            QCOMPARE(model()->index(r, KolKoyu - 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // A second click unchecks the header and clears every row back to "0".
        QTest::mouseClick(koyu, Qt::LeftButton);
        QCOMPARE(kolonDegerleri(KolKoyu), QStringList(kLayoutRows, QStringLiteral("0")));
        QTest::mouseClick(bul<QCheckBox>("vaSpreadHeader_10"), Qt::LeftButton);
        QCOMPARE(kolonDegerleri(KolItalik), QStringList(kLayoutRows, QStringLiteral("1")));
        QCOMPARE(kolonDegerleri(KolSiraNo), siraNo);
    }

    void baslikFontBoyu()
    {
        ac();
        sagaKaydir();
        // Row 5 is preset to 9 so that any unwanted header write would show.
        hucreYaz(5, KolFontBoyu, QStringLiteral("9"));
        QLineEdit *boy = bul<QLineEdit>("vaSpreadHeader_8");
        // Entering and leaving the cell without typing changes no row.
        boy->setFocus();
        tablo()->setFocus();
        QCOMPARE(hucre(5, KolFontBoyu), QStringLiteral("9"));

        boy->setFocus();
        QTest::keyClicks(boy, QStringLiteral("12"));
        QCOMPARE(hucre(5, KolFontBoyu), QStringLiteral("9")); // not before leaving the cell
        // The typed size reaches every row only when focus leaves the field.
        tablo()->setFocus();
        QCOMPARE(kolonDegerleri(KolFontBoyu), QStringList(kLayoutRows, QStringLiteral("12")));
        // Letters are not taken.
        boy->setFocus();
        // All the text is selected before typing "x"; the field still reads 12, so the letter
        // replaced nothing.
        boy->selectAll();
        QTest::keyClicks(boy, QStringLiteral("x"));
        QCOMPARE(boy->text(), QStringLiteral("12"));
    }

    void baslikFontu()
    {
        ac();
        sagaKaydir();
        QComboBox *font = bul<QComboBox>("vaSpreadHeader_7");
        font->setFocus();
        // Down on a list with no selection selects an entry, and every row then takes that entry's
        // text as its font name.
        QTest::keyClick(font, Qt::Key_Down);
        QVERIFY(font->currentIndex() >= 0);
        QCOMPARE(kolonDegerleri(KolFontAdi), QStringList(kLayoutRows, font->currentText()));
    }

    void renkDialogu()
    {
        ac();
        sagaKaydir();
        // Two colour answers are queued: red for the header click, then blue for the row 3 click.
        dialoglar->renkYanitlari = { QColor(255, 0, 0), QColor(0, 0, 255) };
        QTest::mouseClick(bul<QPushButton>("vaSpreadHeader_11"), Qt::LeftButton);
        QCOMPARE(dialoglar->renkBaslangiclari, QList<QColor> { QColor(0, 0, 0) }); // black the first time
        // Red QColor(255, 0, 0) is stored as 255 and blue as 0xff0000 (16711680). Red is in the
        // low byte and blue in the high byte of the stored number.
        QCOMPARE(kolonDegerleri(KolRenk), QStringList(kLayoutRows, QStringLiteral("255")));

        // A row's own button: the dialog starts from the colour it gave last, not the row's.
        const QModelIndex renk3 = model()->index(2, KolRenk - 1);
        tablo()->scrollTo(renk3);
        QTest::mouseClick(tablo()->viewport(), Qt::LeftButton, {}, tablo()->visualRect(renk3).center());
        QCOMPARE(dialoglar->renkBaslangiclari.size(), 2);
        QCOMPARE(dialoglar->renkBaslangiclari.at(1), QColor(255, 0, 0));
        QCOMPARE(hucre(3, KolRenk), QString::number(0xff0000));
        QCOMPARE(hucre(4, KolRenk), QStringLiteral("255"));

        // Cancel: nothing changes, and the next dialog still starts from blue.
        QTest::mouseClick(tablo()->viewport(), Qt::LeftButton, {}, tablo()->visualRect(renk3).center());
        QCOMPARE(hucre(3, KolRenk), QString::number(0xff0000));
        QTest::mouseClick(bul<QPushButton>("vaSpreadHeader_11"), Qt::LeftButton);
        // The header dialog now starts from blue, so the last given colour is shared between the
        // row buttons and the header button.
        QCOMPARE(dialoglar->renkBaslangiclari.last(), QColor(0, 0, 255));
        QStringList beklenen(kLayoutRows, QStringLiteral("255"));
        // Index 2 is row 3, the only row that was changed to blue.
        beklenen[2] = QString::number(0xff0000);
        QCOMPARE(kolonDegerleri(KolRenk), beklenen);
    }

    void tikKutusuHucresi()
    {
        ac();
        const QModelIndex koyu2 = model()->index(1, KolKoyu - 1);
        tablo()->scrollTo(koyu2);
        QCOMPARE(hucre(2, KolKoyu), QStringLiteral("0"));
        // One click on the cell centre toggles the checkbox from "0" to "1" without opening an
        // editor first.
        QTest::mouseClick(tablo()->viewport(), Qt::LeftButton, {}, tablo()->visualRect(koyu2).center());
        QCOMPARE(hucre(2, KolKoyu), QStringLiteral("1"));
    }

    void escKaydeder()
    {
        ac();
        hucreYaz(7, KolSoldan, QStringLiteral("190"));
        QTest::keyClick(pencere.get(), Qt::Key_Escape);
        QVERIFY(pencere->isVisible()); // Esc saves, it does not close
        // Row 7 of the L layout is stored under slot 7 of form 1.
        QCOMPARE(kayitliDeger(yol(), 7, QStringLiteral("Diploma_Soldan_Bosluk")), QStringLiteral("190"));
        QVERIFY(mesajlar->gosterilenler.isEmpty());

        // With a cell being edited: what was typed is saved.
        const QModelIndex ustten = model()->index(6, KolUstten - 1);
        tablo()->setCurrentIndex(ustten);
        tablo()->edit(ustten);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        qobject_cast<QLineEdit *>(editor)->selectAll();
        QTest::keyClicks(editor, QStringLiteral("123"));
        // Esc inside the cell editor commits the typed text and saves it to the database.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(kayitliDeger(yol(), 7, QStringLiteral("Diploma_Ustten_Bosluk")), QStringLiteral("123"));
        // After the save, the session no longer counts as changed.
        QVERIFY(!pencere->oturum().degisti());
    }

    void varsayilanSorusu()
    {
        ac();
        hucreYaz(1, KolSoldan, QStringLiteral("5"));
        // No is answered first: exactly one question is shown and row 1 keeps the 5 written above.
        mesajlar->yanitla(Yanit::Hayir);
        tikla("Cmd_Parametre");
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        QCOMPARE(mesajlar->gosterilenler[0].metin,
            s("Varsayılan belge parametrelerini yüklemek istiyor musunuz?"));
        QCOMPARE(mesajlar->gosterilenler[0].baslik, QStringLiteral("Diploma Parametreleri"));
        QCOMPARE(int(mesajlar->gosterilenler[0].simge), int(Simge::Bilgi));
        QCOMPARE(int(mesajlar->gosterilenler[0].dugmeler), int(Dugmeler::EvetHayir));
        QCOMPARE(hucre(1, KolSoldan), QStringLiteral("5"));
        mesajlar->yanitla(Yanit::Evet);
        tikla("Cmd_Parametre");
        // Yes loads the default layout, which puts row 1 back to 67.
        QCOMPARE(hucre(1, KolSoldan), QStringLiteral("67"));
    }

    void kapatinca_data()
    {
        QTest::addColumn<int>("yanit");
        QTest::addColumn<bool>("kapandi");
        QTest::addColumn<bool>("kaydedildi");
        // The answer travels as an int and is turned back into a Yanit in the test body. Evet
        // closes and saves, Hayır closes without saving, and İptal keeps the window open.
        QTest::newRow("Evet") << int(Yanit::Evet) << true << true;
        QTest::newRow("Hayır") << int(Yanit::Hayir) << true << false;
        QTest::newRow("İptal") << int(Yanit::Iptal) << false << false;
    }

    void kapatinca()
    {
        QFETCH(int, yanit);
        QFETCH(bool, kapandi);
        QFETCH(bool, kaydedildi);
        // The snapshot is taken before the window opens, so it shows that Hayır and İptal leave
        // both tables exactly as they were.
        const QStringList once = kayitlar(yol());
        ac();
        hucreYaz(7, KolSoldan, QStringLiteral("190"));
        mesajlar->yanitla(Yanit(yanit));
        tikla("cmd_cikis");
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        QCOMPARE(mesajlar->gosterilenler[0].metin, s("Değişiklikler kaydedilmedi. Kaydedilsin mi?"));
        QCOMPARE(int(mesajlar->gosterilenler[0].dugmeler), int(Dugmeler::EvetHayirIptal));
        QCOMPARE(!pencere->isVisible(), kapandi);
        if (kaydedildi)
            QCOMPARE(kayitliDeger(yol(), 7, QStringLiteral("Diploma_Soldan_Bosluk")), QStringLiteral("190"));
        else
            QCOMPARE(kayitlar(yol()), once);
        if (kapandi) {
            // Opened again: the stored layout, or the default one for the incomplete L layout.
            pencere.reset();
            ac();
            QCOMPARE(hucre(7, KolSoldan), kaydedildi ? QStringLiteral("190") : QStringLiteral("182"));
        }
    }

    void kaydetmeHatasi()
    {
        ac();
        const QStringList once = kayitlar(yol());
        // Too large for the stored column.
        pencere->oturum().tablo().setCell(40, KolFontBoyu, QStringLiteral("99999"));
        // No is queued for the error message; Yes, used below, is the answer that ends the
        // program.
        mesajlar->yanitla(Yanit::Hayir);
        tikla("Command1");
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        QCOMPARE(mesajlar->gosterilenler[0].baslik, s("DİKKAT!"));
        QCOMPARE(int(mesajlar->gosterilenler[0].simge), int(Simge::Hata));
        QVERIFY(mesajlar->gosterilenler[0].metin.startsWith(s("HATA!\nBilgileriniz kaydedilemedi.")));
        // Only the start of the message and the code 275 are checked, not the rest of the text.
        QVERIFY(mesajlar->gosterilenler[0].metin.contains(s("(Oluşan Hata : 275 ")));
        // With No, bitisKodu stays -1: the program is not ended, the window stays open, the cell
        // keeps 99999, and neither table changes.
        QCOMPARE(mesajlar->bitisKodu, -1);
        QVERIFY(pencere->isVisible());
        QCOMPARE(hucre(40, KolFontBoyu), QStringLiteral("99999"));
        QCOMPARE(kayitlar(yol()), once);
        // Yes ends the program.
        mesajlar->yanitla(Yanit::Evet);
        tikla("Command1");
        // With Yes, the program is ended with code 1.
        QCOMPARE(mesajlar->bitisKodu, 1);
    }

    void dwFormTuru()
    {
        // Form 1 is switched to the D numbering before the window opens, so the vaSpread1 table is
        // shown instead of vaSpread_Lorak.
        sqlCalistir(
            yol(), QStringLiteral("UPDATE Form_Turleri SET Form_Turu_D_W = 'D' WHERE Form_Turu_Sira_No = 1"));
        ac();
        QTableView *dw = bul<QTableView>("vaSpread1");
        QVERIFY(dw->isVisible());
        QVERIFY(bul<QTableView>("vaSpread_Lorak")->isHidden());
        QCOMPARE(tablo(), dw);
        QCOMPARE(dw->pos(), QPoint(0, 0));
        // Over the page settings: the paper list is under the table.
        QComboBox *kagit = bul<QComboBox>("Cmb_Kagit");
        // The widget found under the centre of the paper list must be the D/W table or one of its
        // children, so the table covers the page settings.
        const QPoint orta = kagit->mapTo(pencere.get(), kagit->rect().center());
        QWidget *ustteki = pencere->childAt(orta);
        QVERIFY(ustteki && (ustteki == dw || dw->isAncestorOf(ustteki)));
        // Stored rows by the D/W numbering: slot 26 fills row 27.
        QCOMPARE(hucre(27, KolSoldan), QStringLiteral("134"));
        QCOMPARE(hucre(37, KolSiraNo), QString());

        // The header works on the shown table.
        QTest::mouseClick(bul<QCheckBox>("vaSpreadHeader_9"), Qt::LeftButton);
        QCOMPARE(kolonDegerleri(KolKoyu), QStringList(kLayoutRows, QStringLiteral("1")));

        // No default layout for this numbering: said, nothing changed.
        const QStringList once = kolonDegerleri(KolSoldan);
        // There is no default layout for this numbering. One message mentions "D", no question is
        // asked first, and the offsets stay as they were.
        tikla("Cmd_Parametre");
        QCOMPARE(mesajlar->gosterilenler.size(), 1);
        QVERIFY(mesajlar->gosterilenler[0].metin.contains(QStringLiteral("\"D\"")));
        QCOMPARE(kolonDegerleri(KolSoldan), once);

        // Saved under the D/W slots: row 37 under slot 0.
        hucreYaz(37, KolSoldan, QStringLiteral("44"));
        tikla("Command1");
        // Row 37 is saved under slot 0 of form 1.
        QCOMPARE(kayitliDeger(yol(), 0, QStringLiteral("Diploma_Soldan_Bosluk")), QStringLiteral("44"));
    }

    void degisimDosyasi()
    {
        ac();
        // Turkish letters in a fixed-value cell check that the text survives the file write and
        // the read-back unchanged.
        hucreYaz(5, KolSabitDeger, s("Kayıt çğüş"));
        const QString dosya = QDir(yol()).filePath(QStringLiteral("tasinir/PARA1"));
        // The target folder is created so that the write below can succeed.
        QVERIFY(QDir(yol()).mkpath(QStringLiteral("tasinir")));

        // No: nothing is asked further and nothing written.
        mesajlar->yanitla(Yanit::Hayir);
        tikla("Cmd_Dsk_Yaz");
        QCOMPARE(mesajlar->gosterilenler[0].metin, degisimYazmaSorusu());
        QCOMPARE(mesajlar->gosterilenler[0].baslik, s("Uyarı"));
        // After No, no file dialog was opened, so no name was suggested.
        QVERIFY(dialoglar->oneriler.isEmpty());

        mesajlar->yanitla(Yanit::Evet);
        dialoglar->dosyaYanitlari = { dosya };
        tikla("Cmd_Dsk_Yaz");
        QCOMPARE(dialoglar->oneriler.size(), 1);
        // The file dialog was opened once, with a suggested name ending in PARA1. The written file
        // has kDegisimSatiriL CRLF-terminated lines.
        QVERIFY(dialoglar->oneriler[0].endsWith(QStringLiteral("PARA1")));
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().count("\r\n"), qsizetype(kDegisimSatiriL));
        QVERIFY(bul<QProgressBar>("Bar")->isHidden());
        // The folder of the last exchange file is remembered for the data folder.
        QCOMPARE(QDir(sonDegisimKlasoru(yol())), QDir(QDir(yol()).filePath(QStringLiteral("tasinir"))));
        QCOMPARE(mesajlar->gosterilenler.size(), 2);

        // Read back in another data folder's editor: the table and page only, not the database.
        const QStringList tablo1 = kolonDegerleri(KolSabitDeger);
        // A second data folder gets a fresh database in which form 1's description is changed.
        // This makes the later label check show that the description comes from the file.
        QTemporaryDir baska;
        QVERIFY(Veritabani_Olustur(layoutDatabasePath(baska.path())));
        sqlCalistir(baska.path(),
            QStringLiteral(
                "UPDATE Form_Turleri SET Form_Turu_Aciklama = 'Usta' WHERE Form_Turu_Sira_No = 1"));
        const QStringList baskaOnce = kayitlar(baska.path());
        // The old window is dropped before a new editor is built on the second folder.
        pencere.reset();
        pencere = std::make_unique<FrmDiplomaParametreleri>(baska.path());
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
        QCOMPARE(bul<QLabel>("Lbl_Form_Turu")->text(), QStringLiteral("Usta"));
        mesajlar->yanitla(Yanit::Evet);
        dialoglar->dosyaYanitlari = { dosya };
        tikla("Cmd_Dsk_Oku");
        QCOMPARE(mesajlar->gosterilenler.last().metin, degisimOkumaSorusu());
        // Reading the file restores the table values, including the Turkish letters, and the form
        // label. Both tables of the second folder stay as they were.
        QCOMPARE(kolonDegerleri(KolSabitDeger), tablo1);
        QCOMPARE(bul<QLabel>("Lbl_Form_Turu")->text(), QStringLiteral("Form 1"));
        QCOMPARE(kayitlar(baska.path()), baskaOnce);
        // The session counts as changed after the read, so closing the window asks whether to
        // save.
        QVERIFY(pencere->oturum().degisti());

        // A file that cannot be written or read: the messages, nothing else.
        const QString yok = QDir(yol()).filePath(QStringLiteral("olmayan/PARA1"));
        mesajlar->yanitla(Yanit::Evet);
        dialoglar->dosyaYanitlari = { yok };
        tikla("Cmd_Dsk_Yaz");
        QCOMPARE(mesajlar->gosterilenler.last().metin,
            s("Diskete Bilgileri Yazamıyorum.\nLütfen disketinizi kontrol ediniz."));
        QCOMPARE(mesajlar->gosterilenler.last().baslik, QStringLiteral("Dikkat !"));
        QCOMPARE(int(mesajlar->gosterilenler.last().simge), int(Simge::Hata));
        mesajlar->yanitla(Yanit::Evet);
        dialoglar->dosyaYanitlari = { yok };
        tikla("Cmd_Dsk_Oku");
        QCOMPARE(mesajlar->gosterilenler.last().metin,
            s("Disketten Bilgileri Okuyamıyorum.\nLütfen disketinizi kontrol ediniz."));
        // After the failed read, the progress bar is hidden again and the table keeps the values
        // read before.
        QVERIFY(bul<QProgressBar>("Bar")->isHidden());
        QCOMPARE(kolonDegerleri(KolSabitDeger), tablo1);
        // No is queued for the save question raised by the changed session, so closing the window
        // writes nothing into the second folder.
        mesajlar->yanitla(Yanit::Hayir);
        pencere->close();
    }

    void yardim()
    {
        ac();
        bool goruldu = false;
        // The callback runs when a window named Frm_Yardim appears. It checks the window's parent
        // and label, then presses Alt+P in it, and the help click is expected to return
        // afterwards.
        test::pencereBekle(s("Frm_Yardim"), [&](QWidget *w) {
            goruldu = true;
            QCOMPARE(w->parentWidget(), pencere.get());
            QVERIFY(w->findChild<QLabel *>(s("Lbl_Kagit"))->text().startsWith(s("Kağıt Boyutu :")));
            QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
        });
        tikla("Cmd_Yardim");
        // goruldu proves the callback actually ran and was not skipped by a window that never
        // appeared.
        QVERIFY(goruldu);
        QVERIFY(mesajlar->gosterilenler.isEmpty());
        // Opening and leaving help shows no message and leaves the session unchanged.
        QVERIFY(!pencere->oturum().degisti());
    }

    void barArttir()
    {
        ac();
        QProgressBar *bar = bul<QProgressBar>("Bar");
        QList<int> degerler;
        // Each call advances the bar by 3: the first call gives 3 and the 33rd gives 99. The 34th
        // gives 100, the 35th goes back to 0, and the 36th gives 3 again.
        for (int i = 0; i < 36; ++i) {
            pencere->Bar_Arttir();
            degerler << bar->value();
        }
        QCOMPARE(degerler.first(), 3);
        QCOMPARE(degerler.at(32), 99);
        QCOMPARE(degerler.at(33), 100);
        QCOMPARE(degerler.at(34), 0);
        QCOMPARE(degerler.at(35), 3);
    }

    void yazdir()
    {
        ac();
        QTemporaryDir cikti;
        // The printer dialog answer is a PDF path, so the printed output can be read back as text.
        dialoglar->yaziciPdfYolu = cikti.filePath(QStringLiteral("dokum.pdf"));
        QString baslik;
        // The single-shot timer fires once the print form's modal loop is running inside the click
        // below. It reads the Header field and presses PrintBtn, so the click returns. A QVERIFY
        // failing here returns only from the lambda.
        QTimer::singleShot(0, this, [&] {
            auto *frm = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(frm);
            QCOMPARE(frm->objectName(), QStringLiteral("PrintFrm"));
            baslik = frm->findChild<QLineEdit *>(QStringLiteral("Header"))->text();
            QTest::mouseClick(frm->findChild<QPushButton *>(QStringLiteral("PrintBtn")), Qt::LeftButton);
        });
        tikla("Cmd_Para_Yaz");
        // The header text starts with a space.
        QCOMPARE(baslik, s(" TARVİ Diploma Basımı Parametreleri (Lise ve Dengi Okullar için)"));
        const QString metin = pdfMetni(dialoglar->yaziciPdfYolu);
        QVERIFY(metin.contains(s("TARVİ Diploma Basımı Parametreleri")));
        // Every row's field name, trimmed, must appear in the extracted PDF text; the failure
        // message names the row.
        for (int r = 1; r <= kLayoutRows; ++r)
            QVERIFY2(metin.contains(hucre(r, KolAlanAdi).trimmed()), qPrintable(QString::number(r)));
    }

    void anaMenuGirisi()
    {
        const GirisKaydi girisler = programinGirisleri();
        // Entry 2 of the program's entry list must be ready before it is opened.
        QVERIFY(girisler.hazir(2));
        QWidget sahip;
        QString acilan;
        // The modal window must be parented to sahip and named frm_diploma_parametreleri.
        // cmd_cikis closes it so that ac returns; the editor is unchanged, so no question blocks
        // the close.
        QTimer::singleShot(0, this, [&] {
            QWidget *w = QApplication::activeModalWidget();
            QVERIFY(w);
            acilan = w->objectName();
            QCOMPARE(w->parentWidget(), &sahip);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmd_cikis")), Qt::LeftButton);
        });
        girisler.ac(2, &sahip, yol());
        QCOMPARE(acilan, QStringLiteral("frm_diploma_parametreleri"));
    }
};

BELGEBAS_GUI_TESTI(FrmDiplomaParametreleriTest)

#include "frm_diploma_parametreleri_test.moc"
