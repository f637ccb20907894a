#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace belgebas::gui {

// Makes one of the program's windows, not yet shown, over the data folder given.
using PencereYapici = std::function<std::unique_ptr<QWidget>(const QString &programYolu)>;

// Every window of the program; each new window adds its line in screens.cpp.
std::vector<PencereYapici> programinPencereleri();

// Shows every window (on the offscreen platform nothing appears) and saves its picture as
// <objectName>.png in klasor. Message boxes are recorded, not shown. Prints each file written;
// returns the exit code.
int ekranlariKaydet(const QString &klasor, const QString &programYolu);

} // namespace belgebas::gui
