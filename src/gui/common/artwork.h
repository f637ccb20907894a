#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace belgebas::gui {

// The program's pictures, drawn from its own SVG files in the resources: "logo", "anahtar"
// (the key), "cikis" (the exit door).
QPixmap resim(const QString &ad, const QSize &boyut, qreal pikselOrani = 1.0);

// The program's icon for its windows.
QIcon programSimgesi();

} // namespace belgebas::gui
