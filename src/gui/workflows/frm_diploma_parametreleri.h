#pragma once

#include "workflows/layout_editor.h"

#include <QDialog>

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

namespace belgebas::gui {

class BaslikSatiriGorunumu;
class UpDown;
class YerlesimSayfaPaneli;

// The layout editor "Diploma Parametreleri": the selected form type's page settings and its 49
// layout rows, the header row that sets a whole column, the default layout, the exchange file
// PARA1, the printout, and the save. A view over YerlesimEditoru.
class FrmDiplomaParametreleri final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kGenislik = 794; // 11910 twips
    static constexpr int kYukseklik = 559; // 8385 twips

    explicit FrmDiplomaParametreleri(const QString &programYolu, QWidget *parent = nullptr);
    ~FrmDiplomaParametreleri() override;

    YerlesimEditoru &oturum() { return oturum_; }
    // vaSpread_Lorak for code "L", vaSpread1 otherwise.
    QTableView *gosterilenTablo() const;
    // The page view beside the table.
    YerlesimSayfaPaneli *sayfaPaneli() const { return sayfaPaneli_; }
    // Ctrl+Z / Ctrl+Y: every edit of the table, the header row and the page settings.
    void geriAl();
    void yinele();
    // The window's size when nothing is stored (the page view beside the original 794 x 559).
    static QSize varsayilanBoyut() { return QSize(1340, 760); }

    // Sayfa_Boyu_Ayarla: the paper-size rule on the boxes and their up-downs.
    void Sayfa_Boyu_Ayarla(int kod);
    // Bar_Arttir: the progress bar forward by 3, back to 0 once full.
    void Bar_Arttir();
    // Command1 "K&aydet" (and Esc): Parametreleri_Kaydet; true when saved.
    bool Parametreleri_Kaydet();

protected:
    void closeEvent(QCloseEvent *olay) override;
    void showEvent(QShowEvent *olay) override;
    void reject() override;

private:
    void kur();
    void sayfaKur(QWidget *ust);
    void tablolariKur(QWidget *ana);
    void sayfayiGoster();
    void basligiYerlestir();
    void duzenlemeyiBitir();
    void renkSec(int satir);
    void basliktanRenk();
    void varsayilanlariYukle();
    void adimAt(bool (YerlesimEditoru::*adim)());
    void disketeYaz();
    void diskettenOku();
    // Writes (okuma false) or reads the exchange file, with the question, the file dialog and the bar.
    void degisimDosyasiIsle(bool okuma);
    void yazdir();
    void sayfaPaneliKur();
    void secimiEsle(int satir);
    void duzenlemeSonrasi();
    void boyutuKaydet();

    QString programYolu_;
    YerlesimEditoru oturum_;
    Sonuc yukleme_;
    bool ilkGosterim_ = true;
    // The table that is not shown keeps its own empty table.
    std::unique_ptr<LayoutTable> gizliTablo_;

    QLabel *lblFormTuru_ = nullptr;
    QComboBox *cmbKagit_ = nullptr;
    QLineEdit *txtYukseklik_ = nullptr;
    QLineEdit *txtGenislik_ = nullptr;
    UpDown *upDown6_ = nullptr;
    UpDown *upDown1_ = nullptr;
    QComboBox *cmbUst_ = nullptr;
    QComboBox *cmbSol_ = nullptr;
    QRadioButton *opNormal_ = nullptr;
    QRadioButton *opDikey_ = nullptr;
    QProgressBar *bar_ = nullptr;
    QFrame *anaCerceve_ = nullptr;
    BaslikSatiriGorunumu *baslik_ = nullptr;
    QTableView *lorak_ = nullptr;
    QTableView *dw_ = nullptr;
    QPushButton *kaydet_ = nullptr;
    QStringList fontlar_;
    QWidget *sol_ = nullptr; // the original window's controls, at their places
    YerlesimSayfaPaneli *sayfaPaneli_ = nullptr;
};

} // namespace belgebas::gui
