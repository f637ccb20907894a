#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace belgebas::gui {

// The window pictures of the preview and the margins window over a data folder: the bulk run of
// every graduate of the marked date (the single window's empty certificate when the folder has
// none), the preview at its first page once every page is made.
std::unique_ptr<QWidget> onizlemeOrnegi(const QString &programYolu);
std::unique_ptr<QWidget> bosluklarOrnegi(const QString &programYolu);
// The preview of a single certificate with findings of the checks before printing, the first one
// chosen (its box outlined in red).
std::unique_ptr<QWidget> uyarilarOrnegi(const QString &programYolu);

} // namespace belgebas::gui
