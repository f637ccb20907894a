#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace belgebas::gui {

// The system dialogs the layout editor asks: save and open file dialogs, the colour dialog and
// the print dialog. They go through one seam, as the message boxes do, so that tests put a
// recorder in their place and answer them.
class SecimDialoglari {
public:
    virtual ~SecimDialoglari() = default;
    // The chosen file, or the empty text when the dialog was cancelled. oneri is the proposed
    // path (folder and name).
    virtual QString kaydetmeDosyasi(QWidget *sahip, const QString &baslik, const QString &oneri) = 0;
    virtual QString acmaDosyasi(QWidget *sahip, const QString &baslik, const QString &oneri) = 0;
    // The chosen colour, nothing when cancelled.
    virtual std::optional<QColor> renk(QWidget *sahip, const QColor &baslangic) = 0;
    // The printer chosen and set up in the print dialog, nothing when cancelled.
    virtual std::unique_ptr<QPrinter> yazici(QWidget *sahip, const QString &isAdi) = 0;
};

// The one in use: the real dialogs unless another was installed.
SecimDialoglari &secimDialoglari();
// Installs dialogs for the process; returns the previous ones. nullptr restores the real ones.
SecimDialoglari *secimDialoglariKur(SecimDialoglari *dialoglar);

// Records what was asked and answers as told, for tests and for rendering windows. Installed for
// its lifetime. Without a queued answer a dialog is cancelled.
class KaydedenSecimDialoglari final : public SecimDialoglari {
public:
    KaydedenSecimDialoglari();
    ~KaydedenSecimDialoglari() override;
    KaydedenSecimDialoglari(const KaydedenSecimDialoglari &) = delete;
    KaydedenSecimDialoglari &operator=(const KaydedenSecimDialoglari &) = delete;

    QString kaydetmeDosyasi(QWidget *sahip, const QString &baslik, const QString &oneri) override;
    QString acmaDosyasi(QWidget *sahip, const QString &baslik, const QString &oneri) override;
    std::optional<QColor> renk(QWidget *sahip, const QColor &baslangic) override;
    std::unique_ptr<QPrinter> yazici(QWidget *sahip, const QString &isAdi) override;

    // Answers, in order.
    QStringList dosyaYanitlari;
    QList<std::optional<QColor>> renkYanitlari;
    // The print dialog's answer: a printer writing this PDF file; empty cancels.
    QString yaziciPdfYolu;

    // What was asked.
    QStringList basliklar;
    QStringList oneriler;
    QList<QColor> renkBaslangiclari;
    QStringList isAdlari;

private:
    SecimDialoglari *onceki_;
};

} // namespace belgebas::gui
