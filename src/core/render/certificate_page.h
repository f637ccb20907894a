#pragma once

#include <QColor>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace belgebas {

// One filled box of a certificate page as every output draws it. Lengths in twips
// (1/1440 inch), measured from the page's top-left corner with feeds and margins applied.
struct PrintedBox {
    QString name;        // "Field<slot>"
    int slot = 0;
    QString caption;     // the slot's caption without leading blanks (column headers of exports)
    QRectF rect;         // twips
    QString fontFamily;  // resolved family (legacy names such as "Arial Tur" mapped)
    QString fontBaseFamily; // the layout's family without its legacy suffix ("Arial")
    double fontPoints = 10;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QString text;
    bool visible = true;
    bool kagittan = false; // counted from the paper's corner, not the printable corner (ayar sayfası)
};

// A thin line of the calibration sheet (render/printer_calibration.h), in twips.
struct SayfaCizgisi {
    QLineF cizgi;
    double kalinlikTwips = 3;
    bool kagittan = true; // as PrintedBox::kagittan; false for the fields' outlines
};

// One certificate: the paper and its boxes.
struct CertificatePage {
    QSizeF paperTwips;   // paper size in the printing orientation
    bool landscape = false;
    int paperCode = 9;   // Windows paper code in force: 256 user size, 9 A4, 8 A3, ...
    QMarginsF marginsTwips; // report margins (already in the boxes' positions)
    std::vector<PrintedBox> boxes;
    std::vector<SayfaCizgisi> cizgiler; // none on a certificate
};

// Where a run's pages go: PDF, images, printer, DOCX, XLSX. Pages arrive one at a time so a
// run of any length keeps memory flat. Writers build under a temporary name and only finish()
// puts the file in place; abort() (or destruction without finish) leaves nothing behind.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual bool addPage(const CertificatePage &page, QString *hata) = 0;
    virtual bool finish(QString *hata) = 0;
    virtual void abort() = 0;
};

} // namespace belgebas
