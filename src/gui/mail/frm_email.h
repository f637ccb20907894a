#pragma once

#include "mail/smtp_send.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QThread;

namespace belgebas::gui {

// Frm_Email, "Elektronik Posta (e-mail)  Gönderme": one message with an optional attachment,
// sent with the settings of emailsmtp.ini. Sending runs on a thread of its own; the status
// frame shows the server's progress as it comes, and "Çı&kış (ESC)" stops it.
class FrmEmail final : public QDialog {
    Q_OBJECT
public:
    // ayarlariSor false: the first showing fills the sender list but never opens the settings
    // window by itself (for the window's picture).
    explicit FrmEmail(const QString &programYolu, QWidget *parent = nullptr, bool ayarlariSor = true);
    ~FrmEmail() override;

    // Certificates to trust instead of the system's: a school's own authority, or a test server.
    void setGuvenilenSertifikalar(const QString &dosya) { caDosyasi_ = dosya; }

    bool gonderiyor() const { return gonderiyor_; }

    // EMail_Liste: the sender list from email.lst, and settings with a server (the settings
    // window opens when there is none). False when the window closed for want of a server.
    bool EMail_Liste();

public slots:
    void reject() override;

signals:
    // A sending has ended, whatever its outcome (after its message box).
    void gonderimBitti(belgebas::GonderimDurumu durum);

protected:
    void showEvent(QShowEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void kur();
    void aliciKurali();
    void gondericiSecildi(int indeks);
    void dosyaSec();
    void ayarlariAc();
    void gonder();
    void gonderimiBaslat(const std::optional<QString> &sifre);
    void satirlarEkle(const QString &metin);
    void sonSatiriSec();
    void isBitti();
    void gonderimiKapat(GonderimDurumu durum);
    void girisleriAc(bool acik);

    QString programYolu_;
    bool ayarlariSor_ = true;
    bool ilkGosterim_ = true;
    QString caDosyasi_;

    // The sending in progress: its thread, its stop flag, its result, what it sends.
    QThread *ip_ = nullptr;
    std::atomic_bool durdur_ { false };
    std::shared_ptr<GonderimSonucu> sonuc_;
    Ileti ileti_;
    QString gonderen_;
    bool gonderiyor_ = false;
    bool ayarlarSoruldu_ = false;
    bool kapatilacak_ = false;

    QComboBox *adSoyad_ = nullptr;
    QLineEdit *kime_ = nullptr;
    QLineEdit *konu_ = nullptr;
    QLineEdit *dosya_ = nullptr;
    QPushButton *dosyaSec_ = nullptr;
    QPlainTextEdit *mesaj_ = nullptr;
    QPushButton *ayarlar_ = nullptr;
    QPushButton *gonder_ = nullptr;
    QPushButton *cikis_ = nullptr;
    QGroupBox *durum_ = nullptr;
    QListWidget *liste_ = nullptr;
};

} // namespace belgebas::gui
