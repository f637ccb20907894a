#pragma once

#include <QFont>
#include <QObject>

class QString;
class QWidget;

namespace belgebas::gui {

// The windows' Arial at a point size, bold or not.
QFont arial(qreal punto, bool kalin);

// A fixed-size window of the program: its object name, title, the program's icon and size.
void sabitPencereKur(QWidget *pencere, const QString &ad, const QString &baslik, int genislik, int yukseklik);

// Form_Ortala: the window in its normal state (neither maximised nor minimised), centred on
// its screen.
void Form_Ortala(QWidget *pencere);

// Tus_Gecis: Enter (Return or the keypad's Enter) and Down move the focus on as Tab does, Up
// back as Shift+Tab does; other keys do nothing. True when the key moved the focus.
bool Tus_Gecis(QWidget *kaynak, int tus);

// The same as an event filter: install it on the text boxes of a window (tusGecisiKur), and it
// eats the keys it moves the focus with, so that Enter does not also press a default button.
class TusGecisi final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
};
void tusGecisiKur(QWidget *kutu);

// Metni_Sec: the whole text selected (line edits and spin boxes).
void Metni_Sec(QWidget *kutu);
// Selects the whole text each time the box gets the focus, by mouse too.
void metniSecKur(QWidget *kutu);

// Kum_Saati / Normal_Imlec: the busy pointer for as long as the object lives.
class KumSaati {
public:
    KumSaati();
    ~KumSaati();
    KumSaati(const KumSaati &) = delete;
    KumSaati &operator=(const KumSaati &) = delete;
};

} // namespace belgebas::gui
