#pragma once

#include "workflows/tools_menu.h"

class QWidget;

namespace belgebas::gui {

// What an entry of "&Tarvi" and "Özel İş&lemler" is done with: the executable's folder, the
// data folder, the version and the web address configured at build time.
AracBaglami aracBaglami(const QString &veriKlasoru);

// Does one entry over sahip: the update question, the start through programBaslatici(), the
// entry's message when nothing could be started; after the updater has started the program
// ends (through the message seam, so that tests see it).
void aracGirisiniCalistir(QWidget *sahip, AracGirisi giris, const QString &veriKlasoru);

// "Basım Kaydı": the issuance register's window, modal over sahip.
void basimKaydiniAc(QWidget *sahip, const QString &veriKlasoru);

} // namespace belgebas::gui
