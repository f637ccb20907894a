/*
 * Builds the windows for the screen pictures. Each editor gets a private temporary copy of the
 * data folder's layout database and sat.ini, and that copy's lifetime is tied to the window by Qt
 * parenting. yerlesimEkrani maps a state number to a factory. Some factories then drive the
 * window's controls the way a user would, and ornekBosForm paints a synthetic scan whose mark
 * positions the scan editor feeds back into the window.
 */
#include "gui/workflows/yerlesim_ekranlari.h"

#include "common/sat_ini.h"
#include "gui/workflows/frm_diploma_parametreleri.h"
#include "gui/workflows/print_frm.h"
#include "gui/workflows/yerlesim_izgarasi.h"
#include "gui/workflows/yerlesim_sayfa_gorunumu.h"
#include "render/form_scan.h"
#include "render/layout_printout.h"
#include "render/length.h"
#include "source/old_layout_import.h"
#include "store/layout_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>

namespace belgebas::gui {

namespace {

// A copy of the data folder's layout database and sat.ini that lives as long as its window.
class GeciciVeriKlasoru final : public QObject {
public:
    // klasor is constructed before this body runs, so the temporary folder already exists. A
    // missing database is simply not copied, while sat.ini is always written from what the program
    // folder's copy gives.
    explicit GeciciVeriKlasoru(const QString &programYolu)
    {
        const QString db = layoutDatabasePath(programYolu);
        if (QFile::exists(db))
            QFile::copy(db, layoutDatabasePath(klasor.path()));
        satIniYaz(klasor.path(), satIniOku(programYolu));
    }
    QString yol() const { return klasor.path(); }

    // The selected form type of the copy takes another program's code.
    void kodVer(const QString &kod)
    {
        SqliteDatabase db;
        // The copy is prepared first; when preparation fails or the database cannot be opened, the
        // copy is left as it is.
        if (layoutDatabaseHazirla(klasor.path()) == Hazirlik::Hata
            || !db.open(layoutDatabasePath(klasor.path())))
            return;
        SqliteStatement s;
        if (s.prepare(db,
                QStringLiteral("UPDATE Form_Turleri SET Form_Turu_D_W = ?1 WHERE Form_Turu_Sira_No = ?2"))) {
            s.bind(1, kod);
            // satIniOku on the copy gives the key of the row that gets the new code.
            s.bind(2, satIniOku(klasor.path()));
            s.run();
        }
    }

private:
    QTemporaryDir klasor;
};

std::unique_ptr<FrmDiplomaParametreleri> editor(const QString &programYolu, const QString &kod = QString())
{
    // Parenting the folder object to the window deletes it together with the window, and the
    // QTemporaryDir removes the copied files only then.
    auto *veri = new GeciciVeriKlasoru(programYolu);
    if (!kod.isEmpty())
        veri->kodVer(kod);
    auto pencere = std::make_unique<FrmDiplomaParametreleri>(veri->yol());
    veri->setParent(pencere.get());
    return pencere;
}

// The header row used as a user would: a font, size 12, bold, a colour; the table scrolled to
// those columns. Saved into the copy, so that the window closes without a question.
std::unique_ptr<QWidget> baslikKullanimi(const QString &programYolu)
{
    auto pencere = editor(programYolu);
    pencere->setProperty("ekranAdi", QStringLiteral("frm_diploma_parametreleri_baslik"));
    pencere->show();
    // Pending events are processed after show so that the window is laid out before its controls
    // are used.
    QCoreApplication::processEvents();
    auto *font = pencere->findChild<QComboBox *>(QStringLiteral("vaSpreadHeader_7"));
    const int serif = font->findText(QStringLiteral("Liberation Serif"));
    if (serif >= 0) {
        font->setCurrentIndex(serif);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to reach the
        // font handler as a user's choice would.
        emit font->activated(serif);
    }
    auto *boy = pencere->findChild<QLineEdit *>(QStringLiteral("vaSpreadHeader_8"));
    boy->setText(QStringLiteral("12"));
    // The modified flag is needed because the header row ignores editingFinished for a box the
    // user did not change.
    boy->setModified(true);
    emit boy->editingFinished();
    pencere->findChild<QCheckBox *>(QStringLiteral("vaSpreadHeader_9"))->click();
    const qint32 lacivert = 0x80 << 16;
    // The session gets the colour, and the colour button is set to match it, as a colour dialog's
    // answer would do.
    pencere->oturum().basliktanRenk(lacivert);
    pencere->findChild<RenkDugmesi *>(QStringLiteral("vaSpreadHeader_11"))
        ->setRenk(LayoutTable::renkRengi(lacivert));
    QTableView *tablo = pencere->gosterilenTablo();
    // With the scroll bar at its start, the viewport position equals the column's offset, so this
    // leaves the font column 8 px from the left edge.
    tablo->horizontalScrollBar()->setValue(tablo->columnViewportPosition(KolFontAdi - 1) - 8);
    pencere->oturum().kaydet();
    return pencere;
}

// The editor over a scan: drawn for the stored layout, scaled (5 px/mm, about 127 dpi) and
// shifted, taken in as the clerk would, aligned by its two marks, a demo student's texts.
std::unique_ptr<QWidget> taramaliEditor(const QString &programYolu)
{
    auto pencere = editor(programYolu);
    pencere->setProperty("ekranAdi", QStringLiteral("frm_diploma_parametreleri_tarama"));
    YerlesimEditoru &oturum = pencere->oturum();
    const CertificatePage sayfa = yerlesimSayfasi(oturum.tablo(), oturum.sayfa());
    // The arguments mean 5 px per mm, with the scan's corner 6 mm left of and 4 mm above the
    // paper's corner.
    const OrnekTarama tarama = ornekBosForm(sayfa, 5.0, QPointF(-6, -4));
    // The PNG lives in this local QTemporaryDir and is removed when this function returns.
    QTemporaryDir gecici;
    const QString png = gecici.filePath(QStringLiteral("bos_form.png"));
    tarama.resim.save(png);
    YerlesimSayfaPaneli *panel = pencere->sayfaPaneli();
    panel->taramaYukle(png);
    YerlesimSayfaGorunumu *gorunum = panel->gorunum();
    for (int i = 0; i < 2; ++i) {
        const QString no = QString::number(i + 1);
        pencere->findChild<QDoubleSpinBox *>(QStringLiteral("Spn_Isaret%1_X").arg(no))
            ->setValue(tarama.isaretMm[i].x());
        pencere->findChild<QDoubleSpinBox *>(QStringLiteral("Spn_Isaret%1_Y").arg(no))
            ->setValue(tarama.isaretMm[i].y());
        // Each mark is given both ways: its millimetres go through the spin boxes and its pixel
        // position through the view's signal, as if it had been clicked.
        emit gorunum->isaretKonuldu(i + 1, tarama.isaretPiksel[i]);
    }
    panel->isaretlerleHizala();
    panel->ornekOgrenciYukle(QStringLiteral("8"));
    pencere->show();
    QCoreApplication::processEvents();
    // Fitting to the width happens after show and event processing, so that the view has its real
    // width.
    gorunum->genisligeSigdir();
    if (QTableView *t = pencere->gosterilenTablo())
        t->setCurrentIndex(t->model()->index(0, KolSoldan - 1));
    return pencere;
}

} // namespace

OrnekTarama ornekBosForm(const CertificatePage &sayfa, double ppm, QPointF kayma)
{
    OrnekTarama t;
    const QSizeF kagitMm = sayfa.paperTwips / Length::kTwipsPerMm;
    // The scan reaches a little past the paper on every side, as a flatbed's glass does.
    const QSize boy(
        int((kagitMm.width() - 2 * kayma.x()) * ppm), int((kagitMm.height() - 2 * kayma.y()) * ppm));
    t.resim = QImage(boy, QImage::Format_RGB32);
    t.resim.fill(QColor(0x70, 0x70, 0x70)); // the scanner's lid beyond the paper
    // px maps paper millimetres to scan pixels; with the same numbers, the paper's corner lands at
    // (30, 20) px.
    const auto px = [&](QPointF mm) { return (mm - kayma) * ppm; };
    QPainter p(&t.resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(px(QPointF(0, 0)), kagitMm * ppm), QColor(0xfb, 0xf8, 0xee));
    // A printed guilloche-like double frame and a title.
    const QColor yesil(0x2e, 0x6b, 0x4f);
    // Pen widths scale with ppm, so at 5 px/mm the outer frame is 2.5 px wide and the inner frame
    // 1 px wide.
    p.setPen(QPen(yesil, 2.5 * ppm / 5));
    p.drawRect(QRectF(px(QPointF(8, 8)), (kagitMm - QSizeF(16, 16)) * ppm));
    p.setPen(QPen(yesil, 1.0 * ppm / 5));
    p.drawRect(QRectF(px(QPointF(11, 11)), (kagitMm - QSizeF(22, 22)) * ppm));
    QFont baslik(QStringLiteral("Liberation Serif"));
    baslik.setPixelSize(int(9 * ppm));
    baslik.setBold(true);
    p.setFont(baslik);
    p.drawText(QRectF(px(QPointF(0, 14)), QSizeF(kagitMm.width(), 14) * ppm), Qt::AlignHCenter | Qt::AlignTop,
        QStringLiteral("T.C. USTALIK BELGESİ"));
    QFont kucuk(QStringLiteral("Liberation Sans"));
    // The caption size never falls below 6 px, however low ppm is.
    kucuk.setPixelSize(std::max(6, int(2.2 * ppm)));
    for (const PrintedBox &k : sayfa.boxes) {
        if (!k.visible)
            continue;
        // Box rectangles are stored in twips and are converted here to millimetres on the paper.
        const QRectF mm(k.rect.topLeft() / Length::kTwipsPerMm, k.rect.size() / Length::kTwipsPerMm);
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.8));
        p.drawLine(px(mm.bottomLeft()), px(mm.bottomRight()));
        p.setFont(kucuk);
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawText(px(mm.bottomLeft() + QPointF(0, 3)), k.caption);
    }
    // Two cross marks the clerk can measure on the paper.
    t.isaretMm[0] = QPointF(20, 20);
    // The marks sit 20 mm in from opposite corners, and isaretPiksel keeps where they were drawn
    // in scan pixels.
    t.isaretMm[1] = QPointF(kagitMm.width() - 20, kagitMm.height() - 20);
    p.setPen(QPen(Qt::black, 1.5));
    for (int i = 0; i < 2; ++i) {
        const QPointF m = px(t.isaretMm[i]);
        t.isaretPiksel[i] = m;
        p.drawLine(m - QPointF(4 * ppm, 0), m + QPointF(4 * ppm, 0));
        p.drawLine(m - QPointF(0, 4 * ppm), m + QPointF(0, 4 * ppm));
        p.drawEllipse(m, 2 * ppm, 2 * ppm);
    }
    return t;
}

// States 0, 1, 2 and 4 give editors; 3 and any other number give PrintFrm.
std::function<std::unique_ptr<QWidget>(const QString &)> yerlesimEkrani(int durum)
{
    switch (durum) {
    case 0:
        return [](const QString &yol) -> std::unique_ptr<QWidget> { return editor(yol); };
    case 1:
        return [](const QString &yol) -> std::unique_ptr<QWidget> {
            // Case 1 writes the code "D" into the copy before the editor opens it; case 0 opens
            // the copy unchanged.
            auto pencere = editor(yol, QStringLiteral("D"));
            pencere->setProperty("ekranAdi", QStringLiteral("frm_diploma_parametreleri_DW"));
            return pencere;
        };
    case 2:
        return baslikKullanimi;
    case 4:
        return taramaliEditor;
    default:
        return [](const QString &) -> std::unique_ptr<QWidget> {
            LayoutTable tablo;
            // The PrintFrm is built over a grid from a freshly loaded LayoutTable, and the program
            // path argument is not used.
            tablo.Parametre_Yukle();
            return std::make_unique<PrintFrm>(yerlesimIzgarasi(tablo), yerlesimBaskiBasligi());
        };
    }
}

} // namespace belgebas::gui
