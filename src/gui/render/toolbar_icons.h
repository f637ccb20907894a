#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

namespace belgebas::gui {

// A tool icon from the program's SVG pictures (":/resimler/<ad>.svg"), drawn at the size asked
// when it is first shown rather than at every size up front.
QIcon aracSimgesi(const QString &ad);

// Draws the icons at the size given on a worker thread ahead of their first showing, so that a
// window's first paint does not wait for them. Icons asked for before are drawn then and there.
void aracSimgeleriniHazirla(const QStringList &adlar, const QSize &boyut);

} // namespace belgebas::gui
