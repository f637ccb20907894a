#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;

namespace belgebas::gui {

// frm_sifre: asks the SMTP password for one sending, when none is stored or no keyring can be
// reached. What is typed is used once and kept nowhere.
class FrmSifre final : public QDialog {
    Q_OBJECT
public:
    FrmSifre(const QString &aciklama, const QString &hesap, QWidget *parent = nullptr);

    QString sifre() const;

    // The password, or nullopt when the user cancelled.
    static std::optional<QString> sor(QWidget *sahip, const QString &aciklama, const QString &hesap);

private:
    QLineEdit *sifre_ = nullptr;
};

} // namespace belgebas::gui
