#pragma once

#include "mail/mail_settings.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace belgebas::gui {

// Frm_EMailProperties, "E-Mail Bilgileri": the SMTP settings of emailsmtp.ini. The password
// goes into the system keyring, never into the file.
class FrmEMailProperties final : public QDialog {
    Q_OBJECT
public:
    explicit FrmEMailProperties(const QString &programYolu, QWidget *parent = nullptr);

    // The preset server name shown while no settings exist (none is configured).
    static QString varsayilanSunucu();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *olay) override;

private:
    void kur();
    void doldur();
    void tamam();
    QLineEdit *kutu(EpostaAyarAlani alan) const;

    QString programYolu_;
    EpostaAyarlari okunan_;
    bool kaydediyor_ = false;
    QLineEdit *smtp_ = nullptr;
    QLineEdit *adSoyad_ = nullptr;
    QLineEdit *eMail_ = nullptr;
    QLineEdit *kullaniciAdi_ = nullptr;
    QLineEdit *sifre_ = nullptr;
    QComboBox *guvenlik_ = nullptr;
    QPushButton *tamam_ = nullptr;
    QPushButton *iptal_ = nullptr;
};

} // namespace belgebas::gui
