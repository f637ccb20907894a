#pragma once

#include <QIcon>
#include <QString>

namespace belgebas::gui {

// A tool icon from the program's SVG pictures (":/resimler/<ad>.svg"), drawn at the size asked
// when it is first shown rather than at every size up front.
QIcon aracSimgesi(const QString &ad);

} // namespace belgebas::gui
