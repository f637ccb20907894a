#pragma once

// The layout editor's tests: a fresh folder with an empty layout database, the recorded message
// boxes and choice dialogs, made anew for each test (hazirla from init, temizle from cleanup),
// and the editor window opened on that folder.

#include "gui/common/messages.h"
#include "gui/workflows/frm_diploma_parametreleri.h"
#include "gui/workflows/secim_dialoglari.h"
#include "store/layout_database.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace belgebas::test {

struct EditorTesti {
    std::unique_ptr<QTemporaryDir> klasor;
    std::unique_ptr<gui::KaydedenMesajKutusu> mesajlar;
    std::unique_ptr<gui::KaydedenSecimDialoglari> dialoglar;
    std::unique_ptr<gui::FrmDiplomaParametreleri> pencere;

    QString yol() const { return klasor->path(); }

    void hazirla()
    {
        klasor = std::make_unique<QTemporaryDir>();
        QVERIFY(klasor->isValid());
        QVERIFY(Veritabani_Olustur(layoutDatabasePath(yol())));
        mesajlar = std::make_unique<gui::KaydedenMesajKutusu>();
        dialoglar = std::make_unique<gui::KaydedenSecimDialoglari>();
    }

    // The window goes before the dialogs, the message boxes and the folder it uses.
    void temizle()
    {
        pencere.reset();
        dialoglar.reset();
        mesajlar.reset();
        klasor.reset();
    }

    // The editor on the folder, shown and active.
    void pencereyiAc()
    {
        pencere = std::make_unique<gui::FrmDiplomaParametreleri>(yol());
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
        pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pencere.get()));
    }
};

} // namespace belgebas::test
