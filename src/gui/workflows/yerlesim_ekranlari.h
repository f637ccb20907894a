#pragma once

#include "render/certificate_page.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace belgebas::gui {

// The pictures of the layout editor for scripts/screens, durum 0 to 3: an L form type, a D/W form
// type, the header row in use, and PrintFrm. Each editor works on a copy of the data folder's
// layout database, so that nothing of the folder changes. A window whose picture is not named by
// its objectName carries the name in its "ekranAdi" property.
// Durum 4: the editor with its page view over a scan of the form (ornekBosForm) aligned by two
// marks, the fields showing a demo student.
std::function<std::unique_ptr<QWidget>(const QString &programYolu)> yerlesimEkrani(int durum);

// A made-up scan of a blank form for a page: a printed frame, a title, a ruled line under each
// visible box with its caption in small grey letters, and two cross marks. The scanner saw the
// paper at piksePerMm with the scan's corner at kaymaMm on the paper (negative: the scan
// reaches past the paper's edge), not turned.
struct OrnekTarama {
    QImage resim;
    QPointF isaretPiksel[2];
    QPointF isaretMm[2];
};
OrnekTarama ornekBosForm(const CertificatePage &sayfa, double pikselPerMm, QPointF kaymaMm);

} // namespace belgebas::gui
