#include "gui/app/screens.h"

#include "gui/app/ana_form.h"
#include "gui/app/entry_windows.h"
#include "gui/app/help_layout.h"
#include "gui/app/help_window.h"
#include "gui/app/startup_window.h"
#include "gui/common/messages.h"
#include "gui/mail/frm_email.h"
#include "gui/mail/frm_email_properties.h"
#include "gui/source/frm_ilkislem.h"
#include "gui/source/frm_meslekler.h"
#include "gui/workflows/yerlesim_ekranlari.h"
#include "workflows/main_menu.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTextStream>
#include <QWidget>

namespace belgebas::gui {

std::vector<PencereYapici> programinPencereleri()
{
    return {
        [](const QString &) { return std::make_unique<AcilisFormu>(); },
        yerlesimEkrani(0),
        yerlesimEkrani(1),
        yerlesimEkrani(2),
        yerlesimEkrani(3),
        [](const QString &yol) { return std::make_unique<AnaForm>(yol, programinGirisleri()); },
        [](const QString &yol) { return std::make_unique<FrmEmail>(yol, nullptr, false); },
        [](const QString &yol) { return std::make_unique<FrmEMailProperties>(yol); },
        [](const QString &yol) { return std::make_unique<KullanimYardimi>(yol); },
        [](const QString &yol) { return std::make_unique<FrmIlkislem>(yol); },
        [](const QString &yol) { return std::make_unique<FrmMeslekler>(yol); },
        [](const QString &) { return std::make_unique<FrmYardim>(); },
    };
}

int ekranlariKaydet(const QString &klasor, const QString &programYolu)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    KaydedenMesajKutusu kayit;
    const Baslangic baslangic = baslangicHazirla(programYolu);
    if (!baslangic.kullanilabilir) {
        err << baslangic.hata.metin << Qt::endl;
        return 1;
    }
    if (!QDir().mkpath(klasor)) {
        err << "Klasör oluşturulamadı: " << QDir::toNativeSeparators(klasor) << Qt::endl;
        return 1;
    }
    int sonuc = 0;
    for (const PencereYapici &yap : programinPencereleri()) {
        std::unique_ptr<QWidget> pencere = yap(programYolu);
        pencere->show();
        QCoreApplication::processEvents();
        const QString ad = pencere->property("ekranAdi").toString();
        const QString dosya
            = QDir(klasor).filePath((ad.isEmpty() ? pencere->objectName() : ad) + QStringLiteral(".png"));
        if (pencere->grab().save(dosya)) {
            out << QDir::toNativeSeparators(dosya) << Qt::endl;
        } else {
            err << "Yazılamadı: " << QDir::toNativeSeparators(dosya) << Qt::endl;
            sonuc = 1;
        }
        pencere->close();
    }
    for (const Mesaj &m : std::as_const(kayit.gosterilenler))
        err << "(" << m.baslik << ") " << m.metin << Qt::endl;
    return sonuc;
}

} // namespace belgebas::gui
