#pragma once

#include "source/form_types_model.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTableView;

namespace belgebas::gui {

// vaSpread2 over FormTurleriModeli: 20 rows, columns "S" (tick), "Form Türü", "Açıklama",
// "PROGRAM" (hidden), and the two path columns. Rows and columns are Qt's, from 0: row r-1
// holds form type r.
class FormTuruTablosu final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Kolon { S, FormTuru, Aciklama, Program, SabitDosya, OgrenciDosya, KolonSayisi };

    explicit FormTuruTablosu(FormTurleriModeli &model, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The model changed under the table: everything is shown again, file checks too.
    void yenile();
    // Whether row r's path in the column names no file (a blank path is not missing).
    bool eksik(int r, int kolon) const;

signals:
    // The tick moved (or was put back); hata is set when storing the old row failed.
    void secimDegisti(int r, const QString &hata);
    void aciklamaDegisti(int r);

private:
    FormTurleriModeli &model_;
    std::array<std::array<bool, 2>, FormTurleriModeli::kSatirSayisi + 1> eksik_ {};
};

// SprTarih: the certificate dates of the selected form type's student database, newest first;
// "Seç" marks the one to print.
class TarihTablosu final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TarihTablosu(FormTurleriModeli &model, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void yenile();

private:
    FormTurleriModeli &model_;
};

// frm_ilkislem, "Form Tipi ve Bağlantılı Program Seçimi": the form type in use, each form
// type's description and companion databases, and the certificate date to print. A thin view
// over FormTurleriModeli; the path columns use the open-file seam of file_dialog.h.
class FrmIlkislem final : public QDialog {
    Q_OBJECT
public:
    explicit FrmIlkislem(const QString &programYolu, QWidget *parent = nullptr);
    ~FrmIlkislem() override;

    const FormTurleriModeli &model() const { return model_; }

    // Double click on a path cell (Qt row r-1 is form type r; kolon SabitDosya or OgrenciDosya):
    // the open-file dialog, then the model.
    void dosyaSec(int r, int kolon);
    // Double click on a row of the date grid (from 1).
    void tarihSec(int r);
    // "Meslek Kodu".
    void meslekKodlari();
    // "Çı&kış": stores everything and closes.
    void cikis();

public slots:
    // Esc: "Meslek Kodu" is the window's cancel button.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void kur();
    void etiketleriGoster();
    void tarihleriGoster();
    void notuGoster();

    QString programYolu_;
    FormTurleriModeli model_;
    FormTuruTablosu *formTablosu_ = nullptr;
    TarihTablosu *tarihTablosu_ = nullptr;
    QTableView *vaSpread2_ = nullptr;
    QTableView *SprTarih_ = nullptr;
    QLabel *Lbl_Diploma_Turu_ = nullptr;
    QLabel *Lbl_Form_Turu_ = nullptr;
    QLabel *Lbl_Not_ = nullptr;
    QPushButton *Cmd_Meslek_ = nullptr;
    QPushButton *Cmd_Cikis_ = nullptr;
    QString yuklemeHatasi_;
    bool cikildi_ = false;
};

} // namespace belgebas::gui
