#include "gui/app/screens.h"

#include "gui/app/ana_form.h"
#include "gui/app/entry_windows.h"
#include "gui/app/startup_window.h"
#include "gui/common/messages.h"
#include "gui/render/preview_screens.h"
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
        [](const QString &yol) { return std::make_unique<AnaForm>(yol, programinGirisleri()); },
        [](const QString &yol) { return onizlemeOrnegi(yol); },
        [](const QString &yol) { return bosluklarOrnegi(yol); },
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
        const QString dosya = QDir(klasor).filePath(pencere->objectName() + QStringLiteral(".png"));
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
