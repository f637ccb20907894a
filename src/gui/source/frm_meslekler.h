#pragma once

#include "source/profession_codes.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace belgebas::gui {

// frmMeslekler, "Meslek Kodları Girişi": the four profession codes of one training system at a
// time, stored in ymeslek.ini. "&Kaydet ve Çık" (and Esc) saves and closes.
class FrmMeslekler final : public QDialog {
    Q_OBJECT
public:
    explicit FrmMeslekler(const QString &programYolu, QWidget *parent = nullptr);

    MeslekSistemi secili() const { return secili_; }

public slots:
    // The cancel button is "&Kaydet ve Çık": Esc and the close box save too.
    void reject() override;

private:
    void kur();
    void Kutulari_Temizle();
    void Kodlari_Goster();
    void Kodlari_Kaydet();

    QString programYolu_;
    MeslekSistemi secili_ = MeslekSistemi::YeniModuler;
    std::array<QRadioButton *, 3> Option1_ {}; // by the original's index: 0 modular, 1 old, 2 new modular
    std::array<QLineEdit *, 4> txtKod_ {};
    QLabel *Label1_1_ = nullptr;
    QLabel *Label1_4_ = nullptr;
};

} // namespace belgebas::gui
