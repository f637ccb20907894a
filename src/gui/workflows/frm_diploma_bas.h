#pragma once

#include "workflows/printing_session.h"
#include "workflows/single_print.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace belgebas::gui {

class OgrenciListesiFormu;

// Shows the job of one press of "&Yazdır" and returns when it has been closed: the preview
// (onizlemeGoster) unless another was set, as tests do.
using OnizlemeAcici = std::function<void(QWidget *sahip, std::unique_ptr<BaskiIsi> is)>;

// frm_diploma_bas, "Belge Basımı": one certificate at a time. The data boxes Txt_Lorak_0 ..
// Txt_Lorak_24 (9 and 24 hidden) with their captions Label1_0 .. Label1_23 (Label1_25 " Merkezin
// Bulunduğu İl,İlçe", Label1_26 " Cinsiyeti"), the gender options opMkiz / opMerk, the picker
// button Cmd_LorakGoster (also F10), Chk_Harf, ChCinsiyet, Cmd_Yazdir and cmd_cikis. Lbl_Durum
// says why a reading found nothing and what to do when the companion files are missing. The
// rules are TekliBasim's; the window turns events into its calls and shows the boxes.
class FrmDiplomaBas final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kGenislik = 799; // 11985 twips
    static constexpr int kYukseklik = 530; // 7950 twips

    explicit FrmDiplomaBas(const QString &programYolu, QWidget *parent = nullptr);
    ~FrmDiplomaBas() override;

    // False when the layout database or the form type could not be opened (the message has
    // been shown); exec() then returns at once.
    bool acildi() const { return acildi_; }
    int exec() override;

    const BaskiOturumu &oturum() const { return oturum_; }
    const TekliBasim &tekli() const { return *tek_; }

    void onizlemeAciciKur(OnizlemeAcici acici) { onizleme_ = std::move(acici); }

    // Box 0 set to the number and Enter pressed in it.
    void numaraGir(const QString &numara);
    // The student picker over this window's student database, not yet shown.
    std::unique_ptr<OgrenciListesiFormu> ogrenciListesiYap(QWidget *sahip = nullptr) const;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void showEvent(QShowEvent *olay) override;

private:
    void kur();
    void kutulariGoster();
    void okumaSonucunuGoster(const Sonuclu<OkumaDurumu> &okuma);
    void durumYaz(const QString &metin);
    void numaraGirildi();
    void Cmd_LorakGoster_Click();
    void Chk_Harf_Click(bool acik);
    void Cmd_Yazdir_Click();

    QString programYolu_;
    BaskiOturumu oturum_;
    std::unique_ptr<TekliBasim> tek_;
    bool acildi_ = false;
    bool esitleniyor_ = false;
    OnizlemeAcici onizleme_;

    QFrame *frame_ = nullptr;
    std::array<QLineEdit *, kKutuSayisi> kutular_ {};
    QRadioButton *kiz_ = nullptr;
    QRadioButton *erkek_ = nullptr;
    QPushButton *ogrenciDugmesi_ = nullptr;
    QCheckBox *harf_ = nullptr;
    QCheckBox *cinsiyet_ = nullptr;
    QPushButton *yazdir_ = nullptr;
    QPushButton *cikis_ = nullptr;
    QLabel *durum_ = nullptr;
};

} // namespace belgebas::gui
