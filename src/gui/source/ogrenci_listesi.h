#pragma once

#include "source/student_picker.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace belgebas {
class OgrenciListesiModeli;
}

namespace belgebas::gui {

// Ogrenci_Listesi_Formu_2, "Öğrenci Liste Formu": the graduates of the marked certificate date
// in the student database, within a range and in an order the user picks; the single printing
// window reads the chosen student's number from Secilen_Ogrenci_No. Controls: vaSpread1 (the
// list), Op_0 .. Op_3 in the frame "Sıralama", Baslangic and Bitis, Command1 "&Göster",
// Command3 "&Tamam", Command6 "İ&ptal".
class OgrenciListesiFormu final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kGenislik = 555; // 8325 twips
    static constexpr int kYukseklik = 526; // 7890 twips

    // numaraMetin: the form type's code is "L", so the numbers are texts. The list is filled
    // at once.
    OgrenciListesiFormu(const QString &programYolu, const QString &Ogrenci_Mdb_Yolu, bool numaraMetin,
        QWidget *parent = nullptr);
    ~OgrenciListesiFormu() override;

    // Empty while nothing is chosen.
    const QString &Secilen_Ogrenci_No() const { return secilen_; }
    const OgrenciListesiModeli &liste() const { return *model_; }

    void Command1_Click(); // "&Göster": fills the list
    void Command3_Click(); // "&Tamam": the current row's student, then closes
    void Command6_Click(); // "İ&ptal": closes without a choice
    void reject() override; // Escape: as İptal

protected:
    bool event(QEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void showEvent(QShowEvent *olay) override;

private:
    void kur();
    SiralamaSecenegi secenek() const;
    void kolonGenislikleri();

    QString programYolu_;
    QString ogrenciYolu_;
    QString secilen_;
    OgrenciListesiModeli *model_ = nullptr;
    QTableView *tablo_ = nullptr;
    std::array<QRadioButton *, 4> secenekler_ {};
    QLineEdit *baslangic_ = nullptr;
    QLineEdit *bitis_ = nullptr;
};

} // namespace belgebas::gui
