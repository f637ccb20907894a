#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace belgebas::gui {

// The pictures of the layout editor for scripts/screens, durum 0 to 3: an L form type, a D/W form
// type, the header row in use, and PrintFrm. Each editor works on a copy of the data folder's
// layout database, so that nothing of the folder changes. A window whose picture is not named by
// its objectName carries the name in its "ekranAdi" property.
std::function<std::unique_ptr<QWidget>(const QString &programYolu)> yerlesimEkrani(int durum);

} // namespace belgebas::gui
