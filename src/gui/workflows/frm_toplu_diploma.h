#pragma once

#include "gui/workflows/frm_diploma_bas.h"
#include "workflows/bulk_print.h"
#include "workflows/printing_session.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace belgebas {
class TopluMeslekModeli;
class TopluOgrenciModeli;
} // namespace belgebas

namespace belgebas::gui {

// frm_toplu_diploma, "Toplu Diploma Basımı": the certificates of many students in one run.
// Controls: Cmb_Donem, the trades grid vaSpread3 with Command3, the students grid vaSpread4 with
// Command1 and the totals Label3 / Label4, the pink read-only detail boxes Txt_Lorak_0 ..
// Txt_Lorak_23 (9 hidden) with their captions Label1_i, opMkiz / opMerk in a disabled frame,
// Check1_1, ChCinsiyet, Command2 "&Yazdır", cmd_cikis, Lbl_Uyari, Lbl_Acik; Lbl_Durum says why a
// list or a reading came out empty. The rules are TopluBasim's; the grids are QTableViews over
// its rows (TopluMeslekModeli, TopluOgrenciModeli).
class FrmTopluDiploma final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kGenislik = 803; // 12045 twips
    static constexpr int kYukseklik = 556; // 8340 twips

    // The detail boxes' background: their contents cannot be changed here.
    static QColor pembe() { return QColor(255, 192, 192); }

    explicit FrmTopluDiploma(const QString &programYolu, QWidget *parent = nullptr);
    ~FrmTopluDiploma() override;

    bool acildi() const { return acildi_; }
    int exec() override;

    const BaskiOturumu &oturum() const { return oturum_; }
    const TopluBasim &toplu() const { return *toplu_; }
    TopluMeslekModeli &meslekModeli() { return *meslekModeli_; }
    TopluOgrenciModeli &ogrenciModeli() { return *ogrenciModeli_; }

    void onizlemeAciciKur(OnizlemeAcici acici) { onizleme_ = std::move(acici); }

private:
    void kur();
    void sonucuGoster(const Sonuc &sonuc);
    void durumYaz(const QString &metin);
    void ogrencilerYenilendi(const Sonuc &sonuc);
    void toplamlariYaz();
    void detayGoster();
    void ogrenciSecildi(int satir);
    void meslekTiklandi(const QModelIndex &hucre);
    void Command2_Click();

    QString programYolu_;
    BaskiOturumu oturum_;
    std::unique_ptr<TopluBasim> toplu_;
    bool acildi_ = false;
    OnizlemeAcici onizleme_;
    TopluMeslekModeli *meslekModeli_ = nullptr;
    TopluOgrenciModeli *ogrenciModeli_ = nullptr;
    quint64 basildigindaKutuSayaci_ = 0;

    QFrame *frame_ = nullptr;
    QComboBox *donem_ = nullptr;
    QTableView *meslekler_ = nullptr;
    QWidget *meslekAlani_ = nullptr; // its viewport
    QTableView *ogrenciler_ = nullptr;
    QPushButton *tumMeslekler_ = nullptr;
    QPushButton *tumOgrenciler_ = nullptr;
    QLabel *toplam_ = nullptr;
    QLabel *isaretli_ = nullptr;
    std::array<QLineEdit *, kTopluKutuSayisi> kutular_ {};
    QRadioButton *kiz_ = nullptr;
    QRadioButton *erkek_ = nullptr;
    QCheckBox *harf_ = nullptr;
    QCheckBox *cinsiyet_ = nullptr;
    QPushButton *yazdir_ = nullptr;
    QPushButton *cikis_ = nullptr;
    QLabel *uyari_ = nullptr;
    QLabel *acik_ = nullptr;
    QLabel *durum_ = nullptr;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
};

} // namespace belgebas::gui
