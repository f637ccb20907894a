/*
 * Builds the list of every program window and saves a picture of each one into a folder.
 * programinPencereleri gives one maker per window, some of which fill their window with sample
 * choices first. ekranlariKaydet installs a recording message box, prepares the data folder, then
 * builds, shows, grabs and closes each window in list order. Every message raised along the way is
 * printed to stderr at the end instead of being shown.
 */
#include "gui/app/screens.h"

#include "gui/app/ana_form.h"
#include "gui/app/entry_windows.h"
#include "gui/app/help_layout.h"
#include "gui/app/help_window.h"
#include "gui/app/startup_window.h"
#include "gui/common/messages.h"
#include "gui/mail/frm_email.h"
#include "gui/mail/frm_email_properties.h"
#include "gui/render/frm_yazici_ayari.h"
#include "gui/render/preview_screens.h"
#include "gui/source/frm_ilkislem.h"
#include "gui/source/frm_meslekler.h"
#include "gui/source/ogrenci_listesi.h"
#include "gui/workflows/frm_diploma_bas.h"
#include "gui/workflows/frm_basim_kaydi.h"
#include "gui/workflows/frm_toplu_diploma.h"
#include "gui/workflows/yerlesim_ekranlari.h"
#include "workflows/bulk_models.h"
#include "workflows/main_menu.h"
#include "workflows/student_list_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTableView>
#include <QTextStream>
#include <QWidget>

#include <algorithm>

namespace belgebas::gui {

namespace {

// The single window after reading the first graduate of the marked date.
std::unique_ptr<QWidget> tekliBasimOrnegi(const QString &yol)
{
    // Reading the list needs the data folder; with no graduates the window is returned with no
    // number entered.
    auto pencere = std::make_unique<FrmDiplomaBas>(yol);
    const auto liste = pencere->ogrenciListesiYap();
    if (liste->liste().rowCount() > 0)
        pencere->numaraGir(liste->liste().secilenNumara(0));
    return pencere;
}

// The bulk window with the first trade of several graduates ticked, two of them ticked and the
// first one highlighted.
std::unique_ptr<QWidget> topluBasimOrnegi(const QString &yol)
{
    auto pencere = std::make_unique<FrmTopluDiploma>(yol);
    TopluMeslekModeli &meslekler = pencere->meslekModeli();
    // Each trade is ticked in turn and unticked again while it brings fewer than five students.
    // The loop stops at the first trade that brings five or more, which stays ticked. Example:
    // trade 0 gives 3 (unticked), trade 1 gives 7 (kept, loop ends). If no trade reaches five,
    // every trade ends unticked.
    for (int r = 0; r < meslekler.rowCount() && pencere->toplu().ogrenciler().size() < 5; ++r) {
        meslekler.setData(meslekler.index(r, 0), Qt::Checked, Qt::CheckStateRole);
        if (pencere->toplu().ogrenciler().size() < 5)
            meslekler.setData(meslekler.index(r, 0), Qt::Unchecked, Qt::CheckStateRole);
    }
    TopluOgrenciModeli &ogrenciler = pencere->ogrenciModeli();
    // Only the first two students are ticked, or fewer when the list is shorter.
    for (int r = 0; r < std::min(2, ogrenciler.rowCount()); ++r)
        ogrenciler.setData(ogrenciler.index(r, 0), Qt::Checked, Qt::CheckStateRole);
    // The table is found by its object name; column 1 is highlighted because column 0 holds the
    // tick.
    if (auto *tablo = pencere->findChild<QTableView *>(QStringLiteral("vaSpread4"));
        tablo && ogrenciler.rowCount())
        tablo->setCurrentIndex(ogrenciler.index(0, 1));
    return pencere;
}

} // namespace

// The order here is the order in which ekranlariKaydet saves the pictures. The start-up window's
// maker ignores the path.
std::vector<PencereYapici> programinPencereleri()
{
    return {
        [](const QString &) { return std::make_unique<AcilisFormu>(); },
        yerlesimEkrani(0),
        yerlesimEkrani(1),
        yerlesimEkrani(2),
        yerlesimEkrani(3),
        yerlesimEkrani(4),
        [](const QString &yol) { return std::make_unique<AnaForm>(yol, programinGirisleri()); },
        [](const QString &yol) { return std::make_unique<FrmEmail>(yol, nullptr, false); },
        [](const QString &yol) { return std::make_unique<FrmEMailProperties>(yol); },
        [](const QString &yol) { return std::make_unique<KullanimYardimi>(yol); },
        [](const QString &yol) { return std::make_unique<FrmIlkislem>(yol); },
        [](const QString &yol) { return std::make_unique<FrmMeslekler>(yol); },
        [](const QString &) { return std::make_unique<FrmYardim>(); },
        [](const QString &yol) { return tekliBasimOrnegi(yol); },
        [](const QString &yol) { return FrmDiplomaBas(yol).ogrenciListesiYap(); },
        [](const QString &yol) { return topluBasimOrnegi(yol); },
        [](const QString &yol) { return onizlemeOrnegi(yol); },
        [](const QString &yol) { return uyarilarOrnegi(yol); },
        [](const QString &yol) { return bosluklarOrnegi(yol); },
        [](const QString &yol) { return yaziciAyariOrnegi(yol); },
        [](const QString &yol) { return basimKaydiOrnegi(yol); },
    };
}

// Returns 0 only when every picture was written; 1 on an unusable start-up, an uncreatable folder
// or any failed save.
int ekranlariKaydet(const QString &klasor, const QString &programYolu)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Installed before start-up preparation, so messages from baslangicHazirla are recorded too;
    // its destructor puts the previous box back.
    KaydedenMesajKutusu kayit;
    const Baslangic baslangic = baslangicHazirla(programYolu);
    if (!baslangic.kullanilabilir) {
        err << baslangic.hata.metin << Qt::endl;
        return 1;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(klasor)) {
        err << "Klasör oluşturulamadı: " << QDir::toNativeSeparators(klasor) << Qt::endl;
        return 1;
    }
    int sonuc = 0;
    for (const PencereYapici &yap : programinPencereleri()) {
        // Every window is built over programYolu, not over the prepared folder that
        // baslangicHazirla reports.
        std::unique_ptr<QWidget> pencere = yap(programYolu);
        pencere->show();
        // Lets the shown window lay itself out and paint before grab() takes its picture.
        QCoreApplication::processEvents();
        // The "ekranAdi" property wins over the object name. Example: the start-up window has no
        // such property, so it is saved as frm_acilis.png.
        const QString ad = pencere->property("ekranAdi").toString();
        const QString dosya
            = QDir(klasor).filePath((ad.isEmpty() ? pencere->objectName() : ad) + QStringLiteral(".png"));
        // A failed save only sets the exit code; the remaining windows are still saved.
        if (pencere->grab().save(dosya)) {
            out << QDir::toNativeSeparators(dosya) << Qt::endl;
        } else {
            err << "Yazılamadı: " << QDir::toNativeSeparators(dosya) << Qt::endl;
            sonuc = 1;
        }
        // Closed here; the window itself is destroyed when pencere goes out of scope at the end of
        // the iteration.
        pencere->close();
    }
    // Recorded messages are listed after all windows, each as "(title) text".
    for (const Mesaj &m : std::as_const(kayit.gosterilenler))
        err << "(" << m.baslik << ") " << m.metin << Qt::endl;
    return sonuc;
}

} // namespace belgebas::gui
