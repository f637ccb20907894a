#pragma once

#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace belgebas::gui {

// Opens one entry's window modally over sahip and returns when it has closed.
using GirisAcici = std::function<void(QWidget *sahip, const QString &programYolu)>;

// Which window each of the main menu's five entries opens (index 0 to 4, top to bottom).
class GirisKaydi {
public:
    void kaydet(int giris, GirisAcici acici);
    bool hazir(int giris) const;

    // Cagir: the entry's window, modally over sahip. An index outside 0..4 does nothing; an
    // entry whose window is not there yet says so in a message box.
    void ac(int giris, QWidget *sahip, const QString &programYolu) const;

private:
    std::array<GirisAcici, 5> acicilar_;
};

// The windows the program has; each new window adds its line in entry_windows.cpp.
GirisKaydi programinGirisleri();

// What an entry without its window says.
QString hazirDegilMetni();

} // namespace belgebas::gui
