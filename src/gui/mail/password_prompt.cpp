/*
 * Builds a small modal password dialog: a wrapped message, the account name, a masked password
 * field and two buttons, laid out at a fixed size and centred. The static sor shows it and turns
 * the outcome into an optional, so a cancel and an empty entry reach the caller the same way.
 */
#include "gui/mail/password_prompt.h"

#include "gui/common/window_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace belgebas::gui {

// The flags keep a title bar but ask for no close, minimise or maximise buttons, so the dialog is
// left through its two buttons or Escape.
FrmSifre::FrmSifre(const QString &aciklama, const QString &hesap, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frm_sifre"));
    setWindowTitle(QStringLiteral("E-Mail Şifresi"));

    auto *mesaj = new QLabel(aciklama, this);
    mesaj->setObjectName(QStringLiteral("Lbl_Mesaj"));
    mesaj->setWordWrap(true);
    // Plain text, so the description and account name are shown literally even when they hold
    // characters that Qt would otherwise read as markup.
    mesaj->setTextFormat(Qt::PlainText);
    mesaj->setAccessibleName(aciklama);

    auto *hesapEtiketi = new QLabel(QStringLiteral("Hesap :"), this);
    auto *hesapAdi = new QLabel(hesap, this);
    hesapAdi->setObjectName(QStringLiteral("Lbl_Hesap"));
    hesapAdi->setTextFormat(Qt::PlainText);

    auto *sifreEtiketi = new QLabel(QStringLiteral("Kullanıcı Şifre :"), this);
    sifre_ = new QLineEdit(this);
    sifre_->setObjectName(QStringLiteral("Txt_Sifre"));
    sifre_->setAccessibleName(QStringLiteral("Kullanıcı Şifre"));
    sifre_->setEchoMode(QLineEdit::Password);
    sifreEtiketi->setBuddy(sifre_);

    auto *tamam = new QPushButton(QStringLiteral("&TAMAM"), this);
    tamam->setObjectName(QStringLiteral("Cmd_Ok"));
    tamam->setAccessibleName(QStringLiteral("TAMAM"));
    // As the default button, TAMAM is pressed by Enter while the password field has focus.
    tamam->setDefault(true);
    auto *iptal = new QPushButton(QStringLiteral("İ&PTAL"), this);
    iptal->setObjectName(QStringLiteral("Cmd_Cancel"));
    iptal->setAccessibleName(QStringLiteral("İPTAL"));
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto *izgara = new QGridLayout(this);
    // With a fixed-size constraint the dialog takes its layout's size hint and cannot be resized.
    izgara->setSizeConstraint(QLayout::SetFixedSize);
    izgara->addWidget(mesaj, 0, 0, 1, 2);
    izgara->addWidget(hesapEtiketi, 1, 0);
    izgara->addWidget(hesapAdi, 1, 1);
    izgara->addWidget(sifreEtiketi, 2, 0);
    izgara->addWidget(sifre_, 2, 1);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(tamam);
    dugmeler->addWidget(iptal);
    izgara->addLayout(dugmeler, 3, 0, 1, 2);
    mesaj->setMinimumWidth(360);
    sifre_->setMinimumWidth(220);
    Form_Ortala(this);
}

QString FrmSifre::sifre() const
{
    return sifre_->text();
}

std::optional<QString> FrmSifre::sor(QWidget *sahip, const QString &aciklama, const QString &hesap)
{
    FrmSifre pencere(aciklama, hesap, sahip);
    // An accepted dialog with an empty field also gives nullopt, so a returned value is never an
    // empty string.
    if (pencere.exec() != QDialog::Accepted || pencere.sifre().isEmpty())
        return std::nullopt;
    return pencere.sifre();
}

} // namespace belgebas::gui
