#pragma once

#include "gui/app/entry_windows.h"
#include "workflows/main_menu.h"

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;

namespace belgebas::gui {

class OdakKutusu;
class VurguCubugu;

// The main window: five entries, each opening one working window modally over it, the exit,
// and the menus "&Tarvi" and "Özel İş&lemler". Its rules live in AnaMenu; the window turns
// clicks and keys into AnaMenu calls and draws the answer.
class AnaForm final : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kGenislik = 804; // 12060 twips
    static constexpr int kYukseklik = 562; // 8430 twips

    AnaForm(const QString &programYolu, GirisKaydi girisler, QWidget *parent = nullptr);

    const AnaMenu &menu() const { return menu_; }
    const QString &programYolu() const { return programYolu_; }

    // Opens entry i's window and returns when it has closed; outside 0..4 nothing happens.
    void Cagir(int giris);

signals:
    // The window has been painted for the first time.
    void ilkBoyama();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void kur();
    void menuleriKur();
    // bul: the highlight bar, the key picture, the red caption and the focus on the current entry.
    void bul();
    void cikisSor();
    int girisIndeksi(const QObject *nesne) const;
    int kutuIndeksi(const QObject *nesne) const;

    QString programYolu_;
    GirisKaydi girisler_;
    AnaMenu menu_;
    std::array<QLabel *, AnaMenu::kGirisSayisi> girisler2_ {};
    std::array<OdakKutusu *, AnaMenu::kGirisSayisi> kutular_ {};
    VurguCubugu *shp_ = nullptr;
    QLabel *anahtar_ = nullptr;
    QLabel *versiyon_ = nullptr;
    QLabel *cikis_ = nullptr;
    QLabel *cikisResmi_ = nullptr;
    bool boyandi_ = false;
};

} // namespace belgebas::gui
