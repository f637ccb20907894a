#pragma once

#include "render/margins_form.h"

#include <QDialog>

#include <array>

class QLineEdit;

namespace belgebas {
class CertificateReport;
}

namespace belgebas::gui {

// frm_bosluklar, "Sayfa Boşluk Ayarları": the report's four margins in twips, over the preview
// that opened it. Its rules are BoslukFormu's; a store asks the preview to run again.
class FrmBosluklar final : public QDialog {
    Q_OBJECT
public:
    FrmBosluklar(const QString &veriKlasoru, CertificateReport &rapor, QWidget *parent = nullptr);

    const BoslukFormu &form() const { return m_form; }

signals:
    // The margins were stored: the preview runs the report again.
    void yenidenCalistir();

public slots:
    void reject() override; // Escape and the window's closing: as "Çı&kış"

protected:
    void showEvent(QShowEvent *olay) override;

private:
    QStringList kutular() const;
    void cikis();

    BoslukFormu m_form;
    std::array<QLineEdit *, BoslukFormu::kKutuSayisi> m_kutular {};
    bool m_ortalandi = false;
    bool m_cikiyor = false;
};

} // namespace belgebas::gui
