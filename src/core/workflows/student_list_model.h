#pragma once

#include "source/student_picker.h"

#include <QAbstractTableModel>

namespace belgebas {

// The student picker's list vaSpread1 as a table model: "Numara", "Ad", "Soyad", "Meslek Kodu",
// "Seviye", "M / E", every cell shown as text. With the companion program's code "L" the numbers
// are texts; otherwise a number sorts by its value and is returned as its value.
class OgrenciListesiModeli final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Kolon { KolonNumara, KolonAd, KolonSoyad, KolonMeslekKodu, KolonSeviye, KolonModuler, KolonSayisi };

    explicit OgrenciListesiModeli(bool numaraMetin, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A title click on columns 0..3: every row ascending by that column, texts in Turkish order;
    // the other columns do not sort. The current cell and the selection follow their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    static bool siralanir(int kolon) { return kolon >= KolonNumara && kolon <= KolonMeslekKodu; }

    bool numaraMetin() const { return m_numaraMetin; }
    void doldur(std::vector<QStringList> satirlar);
    void bosalt() { doldur({}); }
    // The row's cell as text, as the list shows it.
    QString hucre(int satir, int kolon) const;
    // Secilen_Ogrenci_No of a row: column 1 trimmed, as text with "L", else its numeric value.
    QString secilenNumara(int satir) const;

private:
    bool m_numaraMetin;
    std::vector<QStringList> m_satirlar;
};

} // namespace belgebas
