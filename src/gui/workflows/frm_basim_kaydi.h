#pragma once

#include "store/sqlite_database.h"
#include "workflows/issuance_register_model.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace belgebas::gui {

// frm_basim_kaydi, "Basım Kaydı": the issuance register with its filters (date range, trade,
// number or name, reprints only), marking a record as a spoiled form with its reason, and the
// list exported to Excel. Esc closes.
class FrmBasimKaydi final : public QDialog {
    Q_OBJECT
public:
    explicit FrmBasimKaydi(const QString &programYolu, QWidget *parent = nullptr);

    BasimKaydiModeli &model() { return m_model; }
    // Reads the records again with the filters shown.
    void listele();

private:
    void kur();
    KayitSuzgeci suzgec() const;
    void secimDegisti();
    void bozukIsaretle();
    void excelAktar();

    QString m_programYolu;
    SqliteDatabase m_db;
    bool m_acik = false;
    BasimKaydiModeli m_model;

    QCheckBox *m_tarih = nullptr;
    QDateEdit *m_baslangic = nullptr;
    QDateEdit *m_bitis = nullptr;
    QLineEdit *m_meslek = nullptr;
    QLineEdit *m_ogrenci = nullptr;
    QCheckBox *m_yeniden = nullptr;
    QTableView *m_liste = nullptr;
    QLineEdit *m_neden = nullptr;
    QPushButton *m_bozuk = nullptr;
    QPushButton *m_excel = nullptr;
    QCheckBox *m_dosyalar = nullptr;
    QLabel *m_durum = nullptr;
};

// For the screens: the window over the data folder's register; an empty register first gets the
// records of a real run, the demo school's first students printed into a PDF file in the data
// folder (recorded), one of them again and one marked spoiled.
std::unique_ptr<QWidget> basimKaydiOrnegi(const QString &programYolu);

} // namespace belgebas::gui
