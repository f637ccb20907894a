/*
 * A dialog that gathers a sender, recipients, a subject, an optional attachment and a body into
 * one Ileti and passes it to SendEMail on a QThread. While the thread runs, its status lines come
 * back as queued calls to satirlarEkle. Its finished signal queues isBitti, which joins the
 * thread, reads the shared result and then decides what happens next: accept on success, retry
 * once after the settings window or a password prompt, or re-enable the inputs. gonderiyor_,
 * durdur_ and kapatilacak_ tie together gonder, reject, closeEvent and the destructor, so closing
 * during a send first stops the thread.
 */
#include "gui/mail/frm_email.h"

#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"
#include "gui/mail/frm_email_properties.h"
#include "gui/mail/password_prompt.h"
#include "mail/email_list.h"
#include "mail/mail_settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace belgebas::gui {

namespace {

// Wraps the null-terminated UTF-16 text constants, such as kBilgileriGonderildi, as QString.
QString q(const char16_t *s)
{
    return QString::fromUtf16(s);
}

QLabel *etiket(const QString &metin, QWidget *kutu, const QString &ad, QWidget *sahip)
{
    auto *e = new QLabel(metin, sahip);
    e->setObjectName(ad);
    // The buddy link lets the label focus its box, and the box gets the caption as its accessible
    // name.
    e->setBuddy(kutu);
    kutu->setAccessibleName(metin);
    return e;
}

QPushButton *dugme(const QString &metin, const QString &ad, QWidget *sahip)
{
    auto *d = new QPushButton(metin, sahip);
    d->setObjectName(ad);
    // The accessible name drops the mnemonic ampersand, so "&Gönder" reads as "Gönder".
    // autoDefault is off so that Enter in a field presses no button.
    d->setAccessibleName(QString(metin).remove(u'&'));
    d->setAutoDefault(false);
    return d;
}

} // namespace

FrmEmail::FrmEmail(const QString &programYolu, QWidget *parent, bool ayarlariSor)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), programYolu_(programYolu),
      ayarlariSor_(ayarlariSor)
{
    setObjectName(QStringLiteral("Frm_Email"));
    setWindowTitle(QStringLiteral("Elektronik Posta (e-mail)  Gönderme"));
    // kur must come first: aliciKurali reads kime_ and gonder_, and Form_Ortala needs the fixed
    // size that kur sets.
    kur();
    aliciKurali();
    Form_Ortala(this);
}

FrmEmail::~FrmEmail()
{
    // The window may go with its owner while sending: stop, and wait for the thread, which
    // checks the flag at least once a second.
    if (ip_) {
        durdur_ = true;
        ip_->wait();
        delete ip_;
    }
}

void FrmEmail::kur()
{
    adSoyad_ = new QComboBox(this);
    adSoyad_->setObjectName(QStringLiteral("Com_AdSoyad"));
    adSoyad_->setEditable(true);
    // Any address can be typed. NoInsert keeps typed text out of the list, which EMail_Liste
    // fills.
    adSoyad_->setInsertPolicy(QComboBox::NoInsert);
    kime_ = new QLineEdit(this);
    kime_->setObjectName(QStringLiteral("Txt_Kime"));
    kime_->setPlaceholderText(QStringLiteral("adres@ornek.com.tr; ikinci@ornek.com.tr"));
    konu_ = new QLineEdit(this);
    konu_->setObjectName(QStringLiteral("Txt_Konu"));
    dosya_ = new QLineEdit(this);
    dosya_->setObjectName(QStringLiteral("Txt_Dosya"));
    dosyaSec_ = dugme(QStringLiteral("..."), QStringLiteral("Command1"), this);
    dosyaSec_->setAccessibleName(QStringLiteral("Dosya Seçiniz"));
    dosyaSec_->setToolTip(QStringLiteral("Eklenecek dosyayı seçin"));
    dosyaSec_->setFixedWidth(36);
    mesaj_ = new QPlainTextEdit(this);
    mesaj_->setObjectName(QStringLiteral("Txt_Mesaj"));
    mesaj_->setAccessibleName(QStringLiteral("Mesaj"));
    mesaj_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the message body instead of typing a tab character, so the tab order set below
    // applies from here.
    mesaj_->setTabChangesFocus(true);
    mesaj_->setPlaceholderText(QStringLiteral("İletinizi buraya yazın."));

    durum_ = new QGroupBox(QStringLiteral("Gönderiliyor"), this);
    durum_->setObjectName(QStringLiteral("Fra_Status"));
    durum_->setAutoFillBackground(true);
    liste_ = new QListWidget(durum_);
    liste_->setObjectName(QStringLiteral("List1"));
    liste_->setAccessibleName(QStringLiteral("Gönderim durumu"));
    liste_->setWordWrap(true);
    auto *durumDuzeni = new QVBoxLayout(durum_);
    durumDuzeni->addWidget(liste_);
    // The status frame stays hidden until gonder shows it for a send; isBitti hides it again after
    // a failure.
    durum_->hide();

    ayarlar_ = dugme(QStringLiteral("&E-MAIL Ayarları"), QStringLiteral("Command2"), this);
    gonder_ = dugme(QStringLiteral("&Gönder"), QStringLiteral("Cmd_Send"), this);
    cikis_ = dugme(QStringLiteral("Çı&kış (ESC)"), QStringLiteral("Cmd_Exit"), this);
    for (QPushButton *d : { ayarlar_, gonder_, cikis_ })
        d->setMinimumWidth(112);

    auto *izgara = new QGridLayout(this);
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(8);
    izgara->addWidget(
        etiket(QStringLiteral("Gönderen (e-mail)"), adSoyad_, QStringLiteral("Lbl_AdSoyad"), this), 0, 0);
    izgara->addWidget(adSoyad_, 0, 1, 1, 2);
    izgara->addWidget(etiket(QStringLiteral("Kime (e-mail)"), kime_, QStringLiteral("Lbl_Kime"), this), 1, 0);
    izgara->addWidget(kime_, 1, 1, 1, 2);
    izgara->addWidget(etiket(QStringLiteral("Konu"), konu_, QStringLiteral("Lbl_Konu"), this), 2, 0);
    izgara->addWidget(konu_, 2, 1, 1, 2);
    izgara->addWidget(etiket(QStringLiteral("Dosya Adı"), dosya_, QStringLiteral("Lbl_Dosya"), this), 3, 0);
    izgara->addWidget(dosya_, 3, 1);
    izgara->addWidget(dosyaSec_, 3, 2);
    // The status frame lies over the message while sending.
    izgara->addWidget(mesaj_, 4, 0, 1, 3);
    izgara->addWidget(durum_, 4, 0, 1, 3);
    izgara->setRowStretch(4, 1);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(ayarlar_);
    dugmeler->addStretch();
    dugmeler->addWidget(gonder_);
    dugmeler->addWidget(cikis_);
    izgara->addLayout(dugmeler, 5, 0, 1, 3);
    izgara->setColumnStretch(1, 1);

    setTabOrder(adSoyad_, kime_);
    setTabOrder(kime_, konu_);
    setTabOrder(konu_, dosya_);
    setTabOrder(dosya_, mesaj_);
    setTabOrder(mesaj_, dosyaSec_);
    setTabOrder(dosyaSec_, gonder_);
    setTabOrder(gonder_, ayarlar_);
    setTabOrder(ayarlar_, cikis_);
    setFixedSize(600, 480);

    // Enter moves on from these boxes (on key release in the original; here the key is eaten
    // on press so that it presses no button).
    for (QWidget *k : { static_cast<QWidget *>(adSoyad_), static_cast<QWidget *>(kime_),
             static_cast<QWidget *>(konu_), static_cast<QWidget *>(dosya_) })
        k->installEventFilter(this);
    // Keys typed into the editable combo go to its line edit rather than to the combo itself, so
    // the filter is installed there too. eventFilter maps that edit back to adSoyad_.
    if (adSoyad_->lineEdit())
        adSoyad_->lineEdit()->installEventFilter(this);
    metniSecKur(kime_);

    connect(kime_, &QLineEdit::textChanged, this, &FrmEmail::aliciKurali);
    // activated fires only on a user's pick. setEditText in EMail_Liste therefore does not
    // overwrite the recipients.
    connect(adSoyad_, qOverload<int>(&QComboBox::activated), this, &FrmEmail::gondericiSecildi);
    connect(dosyaSec_, &QPushButton::clicked, this, &FrmEmail::dosyaSec);
    connect(ayarlar_, &QPushButton::clicked, this, &FrmEmail::ayarlariAc);
    connect(gonder_, &QPushButton::clicked, this, &FrmEmail::gonder);
    connect(cikis_, &QPushButton::clicked, this, &FrmEmail::reject);
}

bool FrmEmail::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress) {
        const auto *tus = static_cast<QKeyEvent *>(olay);
        if ((tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter)
            && !(tus->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            // The sender box's own line edit moves on as the box does.
            QWidget *kutu = nesne == adSoyad_->lineEdit() ? adSoyad_ : static_cast<QWidget *>(nesne);
            // While the sender list is dropped down, Enter is passed on so it picks the
            // highlighted entry instead of moving the focus.
            if (kutu == adSoyad_ && adSoyad_->view()->isVisible())
                return QDialog::eventFilter(nesne, olay);
            // A true return from Tus_Gecis consumes the key, so no button is pressed as well.
            return Tus_Gecis(kutu, tus->key());
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

void FrmEmail::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    if (!ilkGosterim_)
        return;
    ilkGosterim_ = false;
    // Once the window is up: the settings window, when it opens, lies over it.
    QTimer::singleShot(0, this, [this] {
        // Skipped when EMail_Liste has already rejected the window for want of a server.
        if (EMail_Liste())
            aliciKurali();
    });
}

bool FrmEmail::EMail_Liste()
{
    // A list that fails to load is only a warning. The window goes on with an empty sender list.
    adSoyad_->clear();
    const Sonuclu<QStringList> liste = gondericiListesi(programYolu_);
    if (liste)
        adSoyad_->addItems(liste.deger);
    else
        mesajKutusu().uyari(liste.sonuc.metin);

    Sonuclu<EpostaAyarlari> ayarlar = epostaAyarlariniOku(programYolu_);
    // The settings window opens only when ayarlariSor_ is set and no server is stored. That window
    // saves to the file itself, so the file is read again afterwards. Example: the user cancels,
    // the server is still empty, and the window closes, returning false.
    if (ayarlariSor_ && ayarlar.deger.sunucu.isEmpty()) {
        FrmEMailProperties(programYolu_, this).exec();
        ayarlar = epostaAyarlariniOku(programYolu_);
        if (ayarlar.deger.sunucu.isEmpty()) {
            // Every stacked override cursor is popped, so no busy pointer outlasts the window.
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
            QDialog::reject();
            return false;
        }
    }
    // The sender box shows the configured address, even when ayarlariSor_ is false.
    adSoyad_->setEditText(ayarlar.deger.adres);
    return true;
}

void FrmEmail::aliciKurali()
{
    // Example: "ali@okul" enables the button and "ali" disables it; it is always disabled while
    // sending. This runs on each text change, after girisleriAc, and after the first showing.
    gonder_->setEnabled(!gonderiyor_ && kime_->text().contains(u'@'));
}

void FrmEmail::gondericiSecildi(int indeks)
{
    if (indeks < 0)
        return;
    // Picking a sender replaces the recipient field with what sonAlici returns for that sender.
    // textChanged then reruns aliciKurali.
    kime_->setText(sonAlici(programYolu_, adSoyad_->itemText(indeks)));
}

void FrmEmail::dosyaSec()
{
    QFileDialog secici(this, QStringLiteral("Dosya Seçiniz"));
    secici.setObjectName(QStringLiteral("Dosya_Secici"));
    secici.setFileMode(QFileDialog::ExistingFile);
    secici.setAcceptMode(QFileDialog::AcceptOpen);
    const QFileInfo onceki(dosya_->text());
    // The chooser starts in the folder of the file already named, if that folder exists; otherwise
    // it uses the dialog's default.
    if (!dosya_->text().isEmpty() && onceki.absoluteDir().exists())
        secici.setDirectory(onceki.absolutePath());
    if (secici.exec() != QDialog::Accepted || secici.selectedFiles().isEmpty())
        return;
    // Stored with native separators, so on Windows the field shows backslashes.
    dosya_->setText(QDir::toNativeSeparators(secici.selectedFiles().first()));
}

void FrmEmail::ayarlariAc()
{
    // Settings cannot be opened during a send; girisleriAc also disables the button then.
    if (gonderiyor_)
        return;
    FrmEMailProperties(programYolu_, this).exec();
}

void FrmEmail::girisleriAc(bool acik)
{
    for (QWidget *w : { static_cast<QWidget *>(adSoyad_), static_cast<QWidget *>(kime_),
             static_cast<QWidget *>(konu_), static_cast<QWidget *>(dosya_), static_cast<QWidget *>(dosyaSec_),
             static_cast<QWidget *>(mesaj_), static_cast<QWidget *>(ayarlar_) })
        w->setEnabled(acik);
    aliciKurali();
}

void FrmEmail::gonder()
{
    // Same rule as aliciKurali, checked again so that a call while sending or without an '@' does
    // nothing.
    if (gonderiyor_ || !kime_->text().contains(u'@'))
        return;
    // The message is reset first, so an attachment from an earlier send does not carry over when
    // the field is now empty.
    ileti_ = Ileti {};
    ileti_.kime = kime_->text();
    ileti_.konu = konu_->text();
    ileti_.metin = mesaj_->toPlainText();
    gonderen_ = adSoyad_->currentText();
    // A file named but not there is not silently left out: the user is told and nothing is sent.
    const QString dosya = dosya_->text().trimmed();
    if (!dosya.isEmpty()) {
        const QFileInfo fi(dosya);
        if (!fi.isFile()) {
            mesajGoster(this,
                QStringLiteral("Eklenecek dosya bulunamadı: %1\nDosya adını düzeltin ya da silin.")
                    .arg(QDir::toNativeSeparators(dosya)),
                QString(), Simge::Uyari);
            dosya_->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Stored as an absolute path, so a relative name is resolved now against the current
        // directory.
        ileti_.ekDosya = fi.absoluteFilePath();
    }
    // Per-send flags: the settings window may be offered once in this send, and no close is
    // pending yet.
    ayarlarSoruldu_ = false;
    kapatilacak_ = false;
    liste_->clear();
    durum_->show();
    durum_->raise();
    // The first try carries no password. A password is passed only by the SifreGerekli retry in
    // isBitti.
    gonderimiBaslat(std::nullopt);
}

void FrmEmail::gonderimiBaslat(const std::optional<QString> &sifre)
{
    // Runs on every try, retries from isBitti included, so a stop request from an earlier try is
    // cleared.
    gonderiyor_ = true;
    durdur_ = false;
    girisleriAc(false);
    setCursor(Qt::BusyCursor);

    GonderimSecenekleri secenekler;
    secenekler.sifre = sifre;
    secenekler.caDosyasi = caDosyasi_;
    // The thread reads the stop flag through this pointer. The destructor waits for the thread, so
    // the member outlives every read.
    secenekler.durdur = &durdur_;
    // Each try gets a fresh result object. The thread keeps its own copy of the shared pointer, so
    // the object lives until both sides let go.
    sonuc_ = std::make_shared<GonderimSonucu>();
    const auto sonuc = sonuc_;
    const QString yol = programYolu_;
    // The path, message and options are copied into the lambda, so the thread reads no widgets. It
    // touches this object only through the stop flag and the queued status calls.
    const Ileti ileti = ileti_;
    // Status lines come from the sending thread; they are shown in order on this one. The
    // window waits for the thread before it goes, so `this` outlives every call.
    const DurumBildirimi bildir = [this](const QString &satir) {
        QMetaObject::invokeMethod(
            this, [this, satir] { satirlarEkle(satir); }, Qt::QueuedConnection);
    };
    ip_ = QThread::create(
        [sonuc, yol, ileti, secenekler, bildir] { *sonuc = SendEMail(yol, ileti, secenekler, bildir); });
    ip_->setObjectName(QStringLiteral("eposta"));
    // Queued to this thread, so the status lines the thread posted before ending are delivered
    // ahead of isBitti.
    connect(ip_, &QThread::finished, this, &FrmEmail::isBitti, Qt::QueuedConnection);
    ip_->start();
}

void FrmEmail::satirlarEkle(const QString &metin)
{
    // Each line becomes one row, so "a\nb" adds two rows.
    for (const QString &satir : metin.split(u'\n'))
        liste_->addItem(satir);
    liste_->scrollToBottom();
}

void FrmEmail::sonSatiriSec()
{
    // With an empty list this sets row -1, which clears the current row.
    liste_->setCurrentRow(liste_->count() - 1);
    liste_->scrollToBottom();
}

void FrmEmail::isBitti()
{
    if (!ip_)
        return;
    ip_->wait();
    delete ip_;
    ip_ = nullptr;
    // The result is copied before any branch starts a new try, because gonderimiBaslat replaces
    // sonuc_.
    const GonderimSonucu s = *sonuc_;
    unsetCursor();

    switch (s.durum) {
    case GonderimDurumu::Gonderildi:
        // On success the window closes by accepting, after the message box and gonderimBitti; the
        // status frame is not hidden.
        satirlarEkle(q(kBilgileriGonderildi));
        sonSatiriSec();
        mesajGoster(this, gonderildiMesaji(), QString(), Simge::Uyari);
        gonderimiKapat(s.durum);
        QDialog::accept();
        return;
    case GonderimDurumu::Basarisiz:
        satirlarEkle(s.aciklama);
        satirlarEkle(q(kMailGonderilemedi));
        sonSatiriSec();
        mesajGoster(this, gonderilemediMesaji(s.aciklama), QString(), Simge::Hata);
        break;
    case GonderimDurumu::Durduruldu:
        satirlarEkle(s.aciklama);
        sonSatiriSec();
        break;
    case GonderimDurumu::AyarEksik:
        // Server, name or address missing: the settings window once, then one more try.
        if (!ayarlarSoruldu_ && !kapatilacak_) {
            ayarlarSoruldu_ = true;
            FrmEMailProperties(programYolu_, this).exec();
            gonderimiBaslat(std::nullopt);
            return;
        }
        break;
    case GonderimDurumu::SifreGerekli:
        if (!kapatilacak_) {
            // The settings are read again to name the account in the prompt. A cancelled prompt
            // returns nullopt, and the send ends.
            const Sonuclu<EpostaAyarlari> a = epostaAyarlariniOku(programYolu_);
            if (const std::optional<QString> sifre = FrmSifre::sor(this, s.aciklama, smtpHesabi(a.deger))) {
                gonderimiBaslat(sifre);
                return;
            }
        }
        break;
    case GonderimDurumu::Reddedildi:
        satirlarEkle(s.aciklama);
        sonSatiriSec();
        mesajGoster(this, s.aciklama, QString(), Simge::Uyari);
        break;
    }
    // Reached by every outcome except success and the two retries, which return early.
    gonderimiKapat(s.durum);
    // After a failure the window stays, with everything typed, for another try.
    durum_->hide();
    // A close requested during the send is carried out now that the thread has been joined.
    if (kapatilacak_)
        QDialog::reject();
}

void FrmEmail::gonderimiKapat(GonderimDurumu durum)
{
    gonderiyor_ = false;
    girisleriAc(true);
    // The pair is remembered whatever became of the message.
    const Sonuc hatirla = aliciyiHatirla(programYolu_, gonderen_, ileti_.kime);
    if (!hatirla)
        mesajKutusu().uyari(hatirla.metin);
    // Emitted last, so listeners see the inputs enabled and the message box already answered.
    emit gonderimBitti(durum);
}

void FrmEmail::reject()
{
    // Esc, the exit button and closeEvent all arrive here. Only the first call during a send sets
    // the flags and adds the status line; later calls wait for isBitti to close the window.
    if (gonderiyor_) {
        // Stop first; the window closes once the thread has let go.
        if (!kapatilacak_) {
            kapatilacak_ = true;
            durdur_ = true;
            satirlarEkle(QStringLiteral("Gönderim durduruluyor..."));
        }
        return;
    }
    QDialog::reject();
}

void FrmEmail::closeEvent(QCloseEvent *olay)
{
    if (gonderiyor_) {
        // The close is refused for now; isBitti rejects the window once the thread has stopped.
        olay->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(olay);
}

} // namespace belgebas::gui
