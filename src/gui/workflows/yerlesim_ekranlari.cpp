#include "gui/workflows/yerlesim_ekranlari.h"

#include "common/sat_ini.h"
#include "gui/workflows/frm_diploma_parametreleri.h"
#include "gui/workflows/print_frm.h"
#include "gui/workflows/yerlesim_izgarasi.h"
#include "render/layout_printout.h"
#include "source/old_layout_import.h"
#include "store/layout_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

namespace belgebas::gui {

namespace {

// A copy of the data folder's layout database and sat.ini that lives as long as its window.
class GeciciVeriKlasoru final : public QObject {
public:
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
        if (layoutDatabaseHazirla(klasor.path()) == Hazirlik::Hata
            || !db.open(layoutDatabasePath(klasor.path())))
            return;
        SqliteStatement s;
        if (s.prepare(db,
                QStringLiteral("UPDATE Form_Turleri SET Form_Turu_D_W = ?1 WHERE Form_Turu_Sira_No = ?2"))) {
            s.bind(1, kod);
            s.bind(2, satIniOku(klasor.path()));
            s.run();
        }
    }

private:
    QTemporaryDir klasor;
};

std::unique_ptr<FrmDiplomaParametreleri> editor(const QString &programYolu, const QString &kod = QString())
{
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
    QCoreApplication::processEvents();
    auto *font = pencere->findChild<QComboBox *>(QStringLiteral("vaSpreadHeader_7"));
    const int serif = font->findText(QStringLiteral("Liberation Serif"));
    if (serif >= 0) {
        font->setCurrentIndex(serif);
        emit font->activated(serif);
    }
    auto *boy = pencere->findChild<QLineEdit *>(QStringLiteral("vaSpreadHeader_8"));
    boy->setText(QStringLiteral("12"));
    boy->setModified(true);
    emit boy->editingFinished();
    pencere->findChild<QCheckBox *>(QStringLiteral("vaSpreadHeader_9"))->click();
    const qint32 lacivert = 0x80 << 16;
    pencere->oturum().basliktanRenk(lacivert);
    pencere->findChild<RenkDugmesi *>(QStringLiteral("vaSpreadHeader_11"))
        ->setRenk(LayoutTable::renkRengi(lacivert));
    QTableView *tablo = pencere->gosterilenTablo();
    tablo->horizontalScrollBar()->setValue(tablo->columnViewportPosition(KolFontAdi - 1) - 8);
    pencere->oturum().kaydet();
    return pencere;
}

} // namespace

std::function<std::unique_ptr<QWidget>(const QString &)> yerlesimEkrani(int durum)
{
    switch (durum) {
    case 0:
        return [](const QString &yol) -> std::unique_ptr<QWidget> { return editor(yol); };
    case 1:
        return [](const QString &yol) -> std::unique_ptr<QWidget> {
            auto pencere = editor(yol, QStringLiteral("D"));
            pencere->setProperty("ekranAdi", QStringLiteral("frm_diploma_parametreleri_DW"));
            return pencere;
        };
    case 2:
        return baslikKullanimi;
    default:
        return [](const QString &) -> std::unique_ptr<QWidget> {
            LayoutTable tablo;
            tablo.Parametre_Yukle();
            return std::make_unique<PrintFrm>(yerlesimIzgarasi(tablo), yerlesimBaskiBasligi());
        };
    }
}

} // namespace belgebas::gui
