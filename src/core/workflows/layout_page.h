#pragma once

#include "common/certificate_record.h"
#include "common/result.h"
#include "render/certificate_page.h"
#include "render/form_scan.h"
#include "store/layout_table.h"

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace belgebas {

// The layout editor's page view without its widget: the page of a form type with one box per
// layout row, the mapping between view pixels and whole millimetres, and the moves and sizes
// of a drag. Boxes are in layout millimetres (columns 3..6) as the table stores them.

// A row's place: columns 3, 4, 5, 6.
struct KutuMm {
    int sol = 0;
    int ust = 0;
    int genislik = 0;
    int yukseklik = 0;
    bool operator==(const KutuMm &) const = default;
};
KutuMm satirKutusu(const LayoutTable &tablo, int satir);
// Writes the four cells that differ.
void satirKutusunuYaz(LayoutTable &tablo, int satir, const KutuMm &kutu);

// What a press on a box takes hold of.
enum class Tutamak { Yok, Govde, Sol, Sag, Ust, Alt, SolUst, SagUst, SolAlt, SagAlt };

// The box after a drag of dx, dy whole millimetres on the given handle. Edges stop at the
// paper's top-left corner (0) and leave at least 1 mm of width and height.
KutuMm tutamakUygula(const KutuMm &baslangic, Tutamak tutamak, int dxMm, int dyMm);

// View pixels per millimetre at a zoom (percent) on a screen of dpi dots per inch; the page
// is drawn in twips, so a millimetre is the program's 56.7 twips.
double pikselPerMm(double yuzde, double dpi);
// A drag of piksel pixels as whole millimetres (to the nearest).
int pikseldenMm(double piksel, double pikselPerMm);

// The sample texts of a student: one text per layout row (empty where the record gives none),
// with each box's alignment.
struct OrnekMetinler {
    std::vector<QString> metin; // index row - 1
    std::vector<Qt::Alignment> hiza;
};
// The texts the certificate report would print for row 1 of dizi with this layout.
OrnekMetinler ornekMetinleri(
    const LayoutTable &tablo, const SayfaAyarlari &sayfa, const Ogrenci_Veri_Dizisi &dizi);
// Reads student numara of the data folder's selected (or given) form type as the single
// printing window would, into row 1.
Sonuclu<Ogrenci_Veri_Dizisi> ornekOgrenciOku(const QString &veriKlasoru, int formNo, const QString &numara);

// The paper in the printing orientation, twips, as the report takes it (A4 for an unusable
// code).
QSizeF yerlesimKagidi(const SayfaAyarlari &sayfa, bool *yatay = nullptr, int *kod = nullptr);

// The page the view and the proof draw: one box per row, in row order. Enabled rows are
// visible with their sample text (the caption without one); disabled rows are not visible,
// unless pasifler, then drawn in light grey with their caption.
CertificatePage yerlesimSayfasi(const LayoutTable &tablo, const SayfaAyarlari &sayfa,
    const OrnekMetinler *ornek = nullptr, bool pasifler = false);

// The row (1..49) whose box holds the point (twips from the page's corner), the topmost (last
// drawn) first, and the handle under it; hosgoru is the handle's reach in twips. 0 when none.
int kutuBul(const CertificatePage &sayfa, QPointF twips, double hosgoru, Tutamak *tutamak = nullptr);

// The proof: the page drawn over the form type's scan (when it has one), with a thin frame
// round every visible box, into a one-page PDF. The scan appears here and in the editor only.
Sonuc yerlesimProvasiYaz(const QString &pdfYolu, const CertificatePage &sayfa, const FormTaramasi *tarama,
    const QString &baslik = QString());

// Where the scan lies on the page, twips, and the picture as drawn (faded); nullopt without a
// scan or with an alignment that does not hold.
struct TaramaYeri {
    QRectF twips;
};
std::optional<TaramaYeri> taramaYeri(const FormTaramasi &tarama, QSizeF kagitTwips);

} // namespace belgebas
