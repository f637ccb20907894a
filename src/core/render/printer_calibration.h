#pragma once

#include "render/certificate_page.h"
#include "store/printer_settings.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <vector>

namespace belgebas {

class CertificateReport;

// True millimetres in twips: the sheet and the corrections are measured with a ruler, not in
// the layout's 56.7 twips.
constexpr double kGercekMmTwips = 1440.0 / 25.4;

// The correction as a transform of the page, in units of which `birimX` and `birimY` make one
// millimetre (device pixels per mm on a printer, twips per mm, 1 for millimetres). The paper's
// top-left corner is the origin. Combine it under a painter's own scaling.
QTransform duzeltmeDonusumu(const YaziciDuzeltmesi &d, double birimX = 1, double birimY = 1);

// One crosshair of the calibration sheet: where it was drawn and where the clerk found it on
// the printed sheet, both in mm from the paper's left and top edges.
struct ArtiOlcumu {
    QPointF beklenen;
    QPointF olculen;
};

struct DuzeltmeHesabi {
    YaziciDuzeltmesi duzeltme; // rounded as stored
    double enBuyukKalanMm = 0; // the largest distance a measured crosshair stays off the fitted model
};

// The correction that brings the printer's pages back where they belong. Two crosshairs (apart
// on both axes) give the offset and each axis's scale; three or more (not in a line) also a small
// rotation (the sheet fed askew). Measurements that make no sense (the same crosshair twice,
// points in a line, scales or angles no printer has) are refused with a Turkish message.
bool duzeltmeHesapla(const std::vector<ArtiOlcumu> &olcumler, DuzeltmeHesabi *sonuc, QString *hata);

// The calibration sheet's crosshairs for a paper (mm, printing orientation): 25 mm in from each
// corner, then the middle, on whole millimetres.
struct AyarArtisi {
    QString ad; // "Sol Üst", "Sağ Üst", "Sol Alt", "Sağ Alt", "Orta"
    QPointF yer; // mm from the paper's left and top edges
};
std::vector<AyarArtisi> ayarArtilari(const QSizeF &kagitMm);

// The calibration sheet for a report's page: rulers along the top and left edges, the crosshairs
// labelled with their places, and the enabled fields' boxes as thin outlines with their captions,
// placed as the certificate places them. Goes through any PageSink like a certificate.
CertificatePage ayarSayfasi(const CertificateReport &rapor, const QString &baslik = QString());

} // namespace belgebas
