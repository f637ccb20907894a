#pragma once

#include "store/layout_table.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPagedPaintDevice;

namespace belgebas {

// The layout printout: the editor's shown layout table printed as a grid with the options of
// PrintFrm ("Print Setup"), onto any paged device (a printer, a PDF). Lengths in twips.

// The options under the names the grid's print facility takes them by.
struct TabloYazdirmaSecenekleri {
    QString PrintJobName;
    QString PrintAbortMsg;
    QString PrintHeader;
    QString PrintFooter;
    // From the edge of the device's printable area.
    double PrintMarginLeft = 0;
    double PrintMarginRight = 0;
    double PrintMarginTop = 0;
    double PrintMarginBottom = 0;
    int PrintOrientation = 0; // 0 the device's own, 1 portrait, 2 landscape
    bool PrintUseDataMax = false; // only the rows and columns that hold data
    bool PrintRowHeaders = true;
    bool PrintColHeaders = true;
    bool PrintGrid = true; // lines between the cells
    bool PrintBorder = true; // a frame around the printed cells
    bool PrintShadows = true; // shaded row and column headers
    bool PrintColor = false; // colours as they are; otherwise shades of grey
    int ColPageBreak = 0; // a page break before this column; 0 none
    int RowPageBreak = 0; // a page break before this row; 0 none
    int PrintType = 0; // 0 all, 1 cell range, 2 current page, 3 page range
    int Col = 0, Row = 0, Col2 = 0, Row2 = 0; // the cell range, from 1
    int PrintPageStart = 0, PrintPageEnd = 0;
};

// " TARVİ Diploma Basımı Parametreleri (Lise ve Dengi Okullar için)", with its leading blank.
QString yerlesimBaskiBasligi();

// The table as the print facility sees it: columns and rows numbered from 1.
struct Izgara {
    enum class Tur { Metin, Sayi, Onay, Renk };
    QStringList kolonBasliklari;
    QList<double> kolonGenislikleri; // twips; 0 is a hidden column, never printed
    QList<Tur> kolonTurleri;
    QList<QStringList> hucreler; // one list per row, one text per column
    // The current cell, for "current page".
    int gecerliSatir = 1;
    int gecerliKolon = 1;

    int satirSayisi() const { return static_cast<int>(hucreler.size()); }
    int kolonSayisi() const { return static_cast<int>(kolonBasliklari.size()); }
};

// Column widths of the printout when the window gives none, in twips; column 13 is hidden.
QList<double> varsayilanKolonGenislikleri();

// The shown layout table as a grid: 49 rows, 13 columns (column 13, the slot, hidden). Widths
// in twips, one per column; missing or negative ones take the default.
Izgara yerlesimIzgarasi(const LayoutTable &tablo, const QList<double> &kolonGenislikleri = {});

// The cells of one printed page.
struct IzgaraSayfasi {
    int no = 0; // 1.. in printing order: down the rows, then across the columns
    QList<int> satirlar;
    QList<int> kolonlar;
};

// Row and column headers: heights and widths of the printout, twips.
inline constexpr double kIzgaraSatirYuksekligi = 255;
inline constexpr double kIzgaraBaslikYuksekligi = 620;
inline constexpr double kIzgaraSatirBasligiGenisligi = 500;

// The pages of the whole grid (before PrintType picks among them), for a printable area of
// alanTwips. Never empty unless nothing is to be printed.
std::vector<IzgaraSayfasi> izgaraSayfalari(
    const Izgara &izgara, const TabloYazdirmaSecenekleri &secenek, const QSizeF &alanTwips);

// The pages PrintType chooses, in order.
std::vector<IzgaraSayfasi> basilacakSayfalar(
    const Izgara &izgara, const TabloYazdirmaSecenekleri &secenek, const QSizeF &alanTwips);

struct IzgaraBaskisi {
    bool tamam = false;
    QString hata;
    int sayfa = 0; // pages printed
    bool durduruldu = false;
};

// Before each page: false stops the printout after the pages already made.
using IzgaraDevam = std::function<bool(int sayfa, int toplam)>;

// Tablo_Yazdir: sets the orientation on the device, then prints the chosen pages onto it. The
// device's paint rectangle is its printable area.
IzgaraBaskisi izgarayiYazdir(QPagedPaintDevice &aygit, const Izgara &izgara,
    const TabloYazdirmaSecenekleri &secenek, const IzgaraDevam &devam = {});

// The printout into a PDF file (A4 unless the options turn it; a printable area 1/4 inch in
// from each edge, as a printer has). Written under a temporary name and put in place at the end;
// on failure nothing is left at yol.
IzgaraBaskisi izgarayiPdfYaz(
    const QString &yol, const Izgara &izgara, const TabloYazdirmaSecenekleri &secenek);

} // namespace belgebas
