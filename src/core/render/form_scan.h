#pragma once

#include "common/result.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

namespace belgebas {

// A scan of the blank form, shown under the fields in the layout editor, the preview (on
// request) and the layout proof. It never reaches a print, a PDF of certificates, an image or
// an export: none of those outputs knows it.

// Pictures above this are refused before they are decoded (a 600-dpi A3 scan is 70 million).
inline constexpr qint64 kTaramaEnCokPiksel = 100'000'000;
// A PDF page is drawn at this resolution (less when the page is so large that it would pass
// the limit above).
inline constexpr double kTaramaPdfDpi = 200;

// Where the scan lies on the paper. The scan is taken as not turned, so each axis maps on its
// own: mm = a + b * pixel. Two marks the clerk clicked on the scan with their places measured on
// the paper form, or the scan's corners as the paper's corners.
struct TaramaHizalama {
    enum class Tur { Koseler, IkiIsaret };
    Tur tur = Tur::Koseler;
    QPointF piksel1, piksel2; // marks on the scan, pixels
    QPointF mm1, mm2; // the same marks on the paper, mm from its top-left corner
};

// The linear map from scan pixels to paper millimetres.
class TaramaEslemesi {
public:
    // Fails when the marks do not span both directions (same column or same row) or the
    // corners rule has no picture or paper size.
    static Sonuclu<TaramaEslemesi> kur(const TaramaHizalama &h, QSize resimPiksel, QSizeF kagitMm);

    QPointF mm(QPointF piksel) const;
    QPointF piksel(QPointF mm) const;
    // Where the whole picture falls on the paper, mm.
    QRectF kagittakiYeri(QSize resimPiksel) const;

    double ax = 0, bx = 1, ay = 0, by = 1;
};

// The settings kept per form type beside the picture.
struct TaramaAyarlari {
    QString dosya; // name of the picture in the scans folder
    TaramaHizalama hizalama;
    int parlaklik = 40; // 0..100: how far the picture is faded towards white
    int opaklik = 100; // 0..100
};

// The scans folder of a data folder ("taramalar") and a form type's ini file in it.
QString taramaKlasoru(const QString &veriKlasoru);
QString taramaAyarDosyasi(const QString &veriKlasoru, int formNo);

// Reads a picture file (PNG, JPEG, TIFF, ... what Qt reads) or page sayfa (from 0) of a PDF.
// A damaged file, an unknown format, or a picture over kTaramaEnCokPiksel is refused with a
// Turkish message and no picture.
Sonuclu<QImage> taramaResmiOku(const QString &yol, int pdfSayfa = 0);

// The form type's scan settings; nullopt when it has none (or its file is unusable, hata then
// says why).
std::optional<TaramaAyarlari> taramaAyarlariniOku(
    const QString &veriKlasoru, int formNo, QString *hata = nullptr);
bool taramaAyarlariniYaz(
    const QString &veriKlasoru, int formNo, const TaramaAyarlari &ayarlar, QString *hata = nullptr);

// Takes a picture or PDF page into the data folder for the form type: checked, copied (a PDF
// page as PNG), settings written with the corners rule. The old scan of the form type is
// replaced only when the new one is whole.
Sonuclu<TaramaAyarlari> taramaIceAl(
    const QString &veriKlasoru, int formNo, const QString &kaynak, int pdfSayfa = 0);
// Removes the form type's scan and its settings.
bool taramaKaldir(const QString &veriKlasoru, int formNo, QString *hata = nullptr);

// A form type's scan as it is shown: the picture and its settings. An empty picture when there
// is none.
struct FormTaramasi {
    QImage resim;
    TaramaAyarlari ayarlar;
    bool varMi() const { return !resim.isNull(); }
};
Sonuclu<FormTaramasi> formTaramasiniOku(const QString &veriKlasoru, int formNo);

// The picture faded towards white by parlaklik percent (0 leaves it as it is).
QImage taramayiSoldur(const QImage &resim, int parlaklik);

} // namespace belgebas
