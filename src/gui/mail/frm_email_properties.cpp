/*
 * A dialog that edits the SMTP settings. doldur reads them into the boxes and keeps the whole
 * record in okunan_. tamam merges the boxes back into that record and checks it with
 * epostaAyarEksigi. It then saves on a background thread through arkaPlandaCalistir, passing the
 * password only when one was typed. While kaydediyor_ is set, OK, cancel and closing are all
 * refused. Override cursors are cleared on opening and on cancel.
 */
#include "gui/mail/frm_email_properties.h"

#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"
#include "gui/mail/background_call.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace belgebas::gui {

namespace {

// Wraps the null-terminated UTF-16 text constants, such as kEpostaAyarBasligi, as QString.
QString q(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// A caption as assistive technology reads it: "Ad Soyad       :" is "Ad Soyad".
QString erisimAdi(const QString &etiket)
{
    // simplified collapses the padding first: "Kullanıcı Adı   :" becomes "Kullanıcı Adı :". The
    // colon is then chopped and the trailing blank trimmed, leaving "Kullanıcı Adı".
    QString ad = etiket.simplified();
    if (ad.endsWith(u':'))
        ad.chop(1);
    return ad.trimmed().remove(u'&');
}

} // namespace

FrmEMailProperties::FrmEMailProperties(const QString &programYolu, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), programYolu_(programYolu)
{
    setObjectName(QStringLiteral("Frm_EMailProperties"));
    setWindowTitle(QStringLiteral("E-Mail Bilgileri"));
    // Every override cursor is popped, so the window is not shown under a busy pointer pushed by
    // the caller.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    kur();
    doldur();
    Form_Ortala(this);
}

QString FrmEMailProperties::varsayilanSunucu()
{
    // Empty, so the server box starts blank and shows its placeholder.
    return QString();
}

void FrmEMailProperties::kur()
{
    auto *izgara = new QGridLayout(this);
    // The dialog takes its layout's size hint and cannot be resized.
    izgara->setSizeConstraint(QLayout::SetFixedSize);
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(8);
    int satir = 0;
    const auto satirEkle = [&](const QString &baslik, QWidget *kutu, const char *ad) {
        auto *etiket = new QLabel(baslik, this);
        // The captions pad with blanks to line their colons up; right-aligned they do in any font.
        etiket->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Example: "Txt_Smtp" gives "Lbl_Smtp". "Txt_User_Pass" keeps everything after the first
        // '_' and gives "Lbl_User_Pass".
        etiket->setObjectName(QStringLiteral("Lbl_") + QString::fromLatin1(ad).section(u'_', 1));
        etiket->setBuddy(kutu);
        kutu->setObjectName(QString::fromLatin1(ad));
        kutu->setAccessibleName(erisimAdi(baslik));
        izgara->addWidget(etiket, satir, 0);
        izgara->addWidget(kutu, satir, 1);
        ++satir;
    };
    smtp_ = new QLineEdit(varsayilanSunucu(), this);
    smtp_->setPlaceholderText(QStringLiteral("smtp.ornek.com.tr:587"));
    adSoyad_ = new QLineEdit(this);
    eMail_ = new QLineEdit(this);
    kullaniciAdi_ = new QLineEdit(this);
    kullaniciAdi_->setPlaceholderText(QStringLiteral("sunucu oturum istemiyorsa boş"));
    sifre_ = new QLineEdit(this);
    sifre_->setEchoMode(QLineEdit::Password);
    sifre_->setPlaceholderText(QStringLiteral("boş bırakılırsa saklı şifre kalır"));
    guvenlik_ = new QComboBox(this);
    // Each item carries the enum as an int. doldur looks the stored value up by this data, and
    // tamam reads it back.
    guvenlik_->addItem(QStringLiteral("Otomatik"), int(SmtpGuvenligi::Otomatik));
    guvenlik_->addItem(QStringLiteral("SSL/TLS"), int(SmtpGuvenligi::Tls));
    guvenlik_->addItem(QStringLiteral("STARTTLS"), int(SmtpGuvenligi::Starttls));
    guvenlik_->setToolTip(QStringLiteral("Otomatik: 465 numaralı kapıda SSL/TLS, başka kapılarda STARTTLS"));

    satirEkle(QStringLiteral("SMTP Server :"), smtp_, "Txt_Smtp");
    satirEkle(QStringLiteral("Ad Soyad       :"), adSoyad_, "Txt_AdSoyad");
    satirEkle(QStringLiteral("E-Mail Adresi :"), eMail_, "Txt_EMail");
    satirEkle(QStringLiteral("Kullanıcı Adı   :"), kullaniciAdi_, "Txt_UserName");
    satirEkle(QStringLiteral("Kullanıcı Şifre :"), sifre_, "Txt_User_Pass");
    satirEkle(QStringLiteral("Güvenlik :"), guvenlik_, "Cmb_Guvenlik");
    smtp_->setMinimumWidth(300);

    auto *bilgi
        = new QLabel(QStringLiteral("Şifre bu bilgisayarın sistem anahtarlığında saklanır, ayar dosyasına "
                                    "yazılmaz."),
            this);
    bilgi->setObjectName(QStringLiteral("Lbl_SifreNotu"));
    bilgi->setWordWrap(true);
    QPalette soluk = bilgi->palette();
    soluk.setColor(QPalette::WindowText, QColor(0x5a, 0x5a, 0x5a));
    bilgi->setPalette(soluk);
    izgara->addWidget(bilgi, satir++, 1);

    tamam_ = new QPushButton(QStringLiteral("&TAMAM"), this);
    tamam_->setObjectName(QStringLiteral("Cmd_Ok"));
    tamam_->setAccessibleName(QStringLiteral("TAMAM"));
    iptal_ = new QPushButton(QStringLiteral("İ&PTAL"), this);
    iptal_->setObjectName(QStringLiteral("Cmd_Cancel"));
    iptal_->setAccessibleName(QStringLiteral("İPTAL"));
    for (QPushButton *d : { tamam_, iptal_ }) {
        d->setAutoDefault(false);
        d->setMinimumWidth(96);
    }
    connect(tamam_, &QPushButton::clicked, this, &FrmEMailProperties::tamam);
    connect(iptal_, &QPushButton::clicked, this, &FrmEMailProperties::reject);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(tamam_);
    dugmeler->addWidget(iptal_);
    izgara->addLayout(dugmeler, satir, 0, 1, 2);

    for (QLineEdit *k : { smtp_, adSoyad_, eMail_, kullaniciAdi_, sifre_ })
        tusGecisiKur(k);
}

void FrmEMailProperties::doldur()
{
    const Sonuclu<EpostaAyarlari> a = epostaAyarlariniOku(programYolu_);
    // If the read fails, okunan_ keeps its default, so a later save starts from defaults.
    if (!a) {
        // Shown once the window is up; the boxes keep their preset contents.
        QTimer::singleShot(0, this,
            [this, metin = a.sonuc.metin] { mesajGoster(this, metin, q(kEpostaAyarBasligi), Simge::Uyari); });
        return;
    }
    okunan_ = a.deger;
    // An empty server counts as nothing stored: the boxes keep their preset text, but okunan_ is
    // still kept for tamam.
    if (okunan_.sunucu.isEmpty())
        return;
    smtp_->setText(okunan_.sunucu);
    adSoyad_->setText(okunan_.adSoyad);
    eMail_->setText(okunan_.adres);
    kullaniciAdi_->setText(okunan_.kullaniciAdi);
    // findData returns -1 for a value not in the list, which leaves the combo with no current
    // item.
    guvenlik_->setCurrentIndex(guvenlik_->findData(int(okunan_.guvenlik)));
}

QLineEdit *FrmEMailProperties::kutu(EpostaAyarAlani alan) const
{
    switch (alan) {
    case EpostaAyarAlani::Sunucu:
        return smtp_;
    case EpostaAyarAlani::AdSoyad:
        return adSoyad_;
    case EpostaAyarAlani::Adres:
        return eMail_;
    case EpostaAyarAlani::KullaniciAdi:
        return kullaniciAdi_;
    }
    // Reached only for a value outside the listed cases; the server box is then the one focused.
    return smtp_;
}

void FrmEMailProperties::tamam()
{
    // arkaPlandaCalistir runs a local event loop, so this flag keeps a second save, a cancel or a
    // close from starting during it.
    if (kaydediyor_)
        return;
    EpostaAyarlari a = okunan_; // keeps what the window does not show (SertifikaDenetimi)
    a.sunucu = smtp_->text();
    a.adSoyad = adSoyad_->text();
    a.adres = eMail_->text();
    a.kullaniciAdi = kullaniciAdi_->text();
    a.guvenlik = SmtpGuvenligi(guvenlik_->currentData().toInt());
    // Example: a record with the address missing shows the returned message and puts the focus in
    // the address box; nothing is saved.
    if (const std::optional<EpostaAyarEksigi> eksik = epostaAyarEksigi(a)) {
        mesajGoster(this, eksik->mesaj, q(kEpostaAyarBasligi), Simge::Bilgi);
        kutu(eksik->alan)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An empty password box becomes nullopt. The placeholder text tells the user the stored
    // password then stays.
    const std::optional<QString> sifre
        = sifre_->text().isEmpty() ? std::nullopt : std::optional<QString>(sifre_->text());

    kaydediyor_ = true;
    tamam_->setEnabled(false);
    iptal_->setEnabled(false);
    const QString yol = programYolu_;
    // The lambda captures copies, so the worker thread reads none of the widgets.
    const EpostaAyarKaydi kayit = arkaPlandaCalistir<EpostaAyarKaydi>(
        [yol, a, sifre] { return epostaAyarlariniKaydet(yol, a, sifre); });
    kaydediyor_ = false;
    tamam_->setEnabled(true);
    iptal_->setEnabled(true);

    // On failure the window stays open with everything typed, password included, so the user can
    // try again.
    if (!kayit.sonuc) {
        mesajGoster(this, kayit.sonuc.metin, q(kEpostaAyarBasligi), Simge::Uyari);
        return;
    }
    // A password warning does not undo the saved settings, so the window still closes afterwards.
    if (!kayit.sifreMesaji.isEmpty())
        mesajGoster(this, kayit.sifreMesaji, q(kEpostaAyarBasligi), Simge::Uyari);
    // Cleared so the typed password does not stay in the widget after the window closes.
    sifre_->clear();
    accept();
}

void FrmEMailProperties::reject()
{
    if (kaydediyor_)
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QDialog::reject();
}

void FrmEMailProperties::closeEvent(QCloseEvent *olay)
{
    // The close is refused during a save; reject refuses it too, so the window cannot go while the
    // worker runs.
    if (kaydediyor_) {
        olay->ignore();
        return;
    }
    QDialog::closeEvent(olay);
}

} // namespace belgebas::gui
