#pragma once

#include "workflows/printer_calibration_form.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace belgebas::gui {

// frm_yazici_ayari, "Yazıcı Ayarı": a printer's calibration. The sheet is printed on the chosen
// printer without its correction; the crosshairs as measured on it give the correction
// (YaziciAyarFormu), or it is typed; "&Kaydet" stores it for that printer.
class FrmYaziciAyari final : public QDialog {
    Q_OBJECT
public:
    // Prints the sheet on a printer by name; false with a message.
    using SayfaBasici
        = std::function<bool(const CertificatePage &sayfa, const QString &yazici, QString *hata)>;

    FrmYaziciAyari(const QString &veriKlasoru, const QString &yazici = QString(),
        std::optional<int> formNo = std::nullopt, QWidget *parent = nullptr);

    const YaziciAyarFormu &form() const { return m_form; }
    // Tests print elsewhere; by default the printer itself (PrinterSink, no correction).
    void setSayfaBasici(SayfaBasici basici) { m_basici = std::move(basici); }

    QString yazici() const;
    YaziciDuzeltmesi girilen() const;

signals:
    // A correction was stored for the printer.
    void kaydedildi(const QString &yazici);

protected:
    void showEvent(QShowEvent *olay) override;

private:
    void yaziciSecildi();
    void sayfaBas();
    void hesapla();
    void kaydet();
    void degerleriGoster(const YaziciDuzeltmesi &d);

    YaziciAyarFormu m_form;
    SayfaBasici m_basici;
    QComboBox *m_yazici = nullptr;
    std::vector<std::pair<QLineEdit *, QLineEdit *>> m_olculer;
    std::array<QDoubleSpinBox *, 5> m_degerler {};
    QLabel *m_durum = nullptr;
    bool m_ortalandi = false;
};

// The window as the screens show it: a printer's crosshairs measured and computed.
std::unique_ptr<QWidget> yaziciAyariOrnegi(const QString &programYolu);

} // namespace belgebas::gui
