#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>

class QColor;

namespace belgebas {

// Columns of the layout table, numbered from 1 as the grid shows them.
enum LayoutColumn : int {
    KolVarYok = 1,
    KolAlanAdi = 2,
    KolSoldan = 3,
    KolUstten = 4,
    KolGenislik = 5,
    KolYukseklik = 6,
    KolFontAdi = 7,
    KolFontBoyu = 8,
    KolKoyu = 9,
    KolItalik = 10,
    KolRenk = 11,
    KolSabitDeger = 12,
    KolSiraNo = 13,
};

enum class Numaralama { L, DW };

inline constexpr int kLayoutRows = 49;
inline constexpr int kLayoutColumns = 13;
inline constexpr int kLightGrey = 192 + 256 * 192 + 65536 * 192;

// Page settings held beside the table: the editor's boxes and lists, or the printing
// windows' holders (the number accessors give those).
struct SayfaAyarlari {
    QString yukseklik;   // Txt_Diploma_Yukseklik / Yukseklik, mm
    QString genislik;    // Txt_Diploma_Genislik / Genislik, mm
    bool dikey = true;   // Op_Dikey ("Dikey"); false is Op_Normal ("Yatay")
    int ust = 1;         // Cmb_Ust, -100..100
    int sol = 1;         // Cmb_Sol, -100..100
    int sayfaBoyu = 0;   // selected paper code: 256 user size, 9 A4, 8 A3, 0 none
    bool boyutKilitli = false; // A4/A3 lock the height and width boxes in the editor

    qint16 yukseklikMm() const;
    qint16 genislikMm() const;
};

// The 49 x 13 layout table of one form type. Rows and columns are numbered from 1; cells hold
// text as the grid does (flags "1"/"0", numbers as digits, column 11 the colour as a number).
class LayoutTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LayoutTable(Numaralama numaralama = Numaralama::L, QObject *parent = nullptr);

    Numaralama numaralama() const { return m_numaralama; }

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);

    // Column 11 as a Windows RGB value.
    qint32 renk(int row) const;
    void setRenk(int row, qint32 renk);

    // The slot in column 13 by the number rule (empty reads as 0), to the nearest integer.
    int slot(int row) const;

    // First row 1..49 whose column 13 has the given number; 0 when none.
    int Grid_Satir_Bul(long slot) const;

    // The initial content of a new table in this numbering.
    void reset();

    // The default layout into columns 1 to 12 of all 49 rows (column 13 untouched).
    void Parametre_Yukle();

    // QAbstractTableModel: model row i is table row i + 1, model column j is table column j + 1.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static QString columnTitle(int column);

    // Windows RGB values (red + 256 * green + 65536 * blue) and colours.
    static QColor renkRengi(qint32 renk);
    static qint32 rengiRenk(const QColor &renk);

private:
    Numaralama m_numaralama;
    std::array<std::array<QString, kLayoutColumns + 1>, kLayoutRows + 1> m_cells;
    // Column 13 by the number rule: the report and every fixed-value look-up search it.
    std::array<double, kLayoutRows + 1> m_slotDegeri {};
    void slotGuncelle(int row);
};

} // namespace belgebas
