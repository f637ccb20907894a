/*
 * Provides the real Qt dialogs behind SecimDialoglari, and a process-wide pointer that switches
 * between them and an installed replacement. KaydedenSecimDialoglari installs itself when
 * constructed and puts back the previous set when destroyed; meanwhile it records each request and
 * answers from queued values. Because each restore brings back what was installed before, nested
 * recorders must be destroyed in reverse order of creation.
 */
#include "gui/workflows/secim_dialoglari.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace belgebas::gui {

namespace {

class GercekDialoglar final : public SecimDialoglari {
public:
    QString kaydetmeDosyasi(QWidget *sahip, const QString &baslik, const QString &oneri) override
    {
        return QFileDialog::getSaveFileName(sahip, baslik, oneri, QStringLiteral("Tüm dosyalar (*)"));
    }

    QString acmaDosyasi(QWidget *sahip, const QString &baslik, const QString &oneri) override
    {
        return QFileDialog::getOpenFileName(sahip, baslik, oneri, QStringLiteral("Tüm dosyalar (*)"));
    }

    std::optional<QColor> renk(QWidget *sahip, const QColor &baslangic) override
    {
        const QColor secilen = QColorDialog::getColor(baslangic, sahip);
        // QColorDialog returns an invalid colour when cancelled, and that case is mapped to
        // nullopt.
        if (!secilen.isValid())
            return std::nullopt;
        return secilen;
    }

    std::unique_ptr<QPrinter> yazici(QWidget *sahip, const QString &isAdi) override
    {
        // The printer is created before the dialog so that the dialog edits its settings in place;
        // on cancel the unique_ptr frees it.
        auto yazici = std::make_unique<QPrinter>(QPrinter::HighResolution);
        yazici->setDocName(isAdi);
        QPrintDialog dialog(yazici.get(), sahip);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return yazici;
    }
};

GercekDialoglar gercek;
// Until something is installed, the pointer refers to the static real set.
SecimDialoglari *kurulu = &gercek;

} // namespace

SecimDialoglari &secimDialoglari()
{
    return *kurulu;
}

SecimDialoglari *secimDialoglariKur(SecimDialoglari *dialoglar)
{
    SecimDialoglari *onceki = kurulu;
    kurulu = dialoglar ? dialoglar : &gercek;
    // The real set is reported as nullptr, and nullptr maps back to it above, so passing the
    // returned value back restores exactly what was installed before.
    return onceki == &gercek ? nullptr : onceki;
}

KaydedenSecimDialoglari::KaydedenSecimDialoglari() : onceki_(secimDialoglariKur(this)) { }

KaydedenSecimDialoglari::~KaydedenSecimDialoglari()
{
    secimDialoglariKur(onceki_);
}

QString KaydedenSecimDialoglari::kaydetmeDosyasi(QWidget *, const QString &baslik, const QString &oneri)
{
    basliklar << baslik;
    oneriler << oneri;
    // Save and open requests share one answer queue and take from it in order; an empty queue
    // answers as a cancelled dialog.
    return dosyaYanitlari.isEmpty() ? QString() : dosyaYanitlari.takeFirst();
}

QString KaydedenSecimDialoglari::acmaDosyasi(QWidget *, const QString &baslik, const QString &oneri)
{
    basliklar << baslik;
    oneriler << oneri;
    return dosyaYanitlari.isEmpty() ? QString() : dosyaYanitlari.takeFirst();
}

std::optional<QColor> KaydedenSecimDialoglari::renk(QWidget *, const QColor &baslangic)
{
    renkBaslangiclari << baslangic;
    return renkYanitlari.isEmpty() ? std::nullopt : renkYanitlari.takeFirst();
}

std::unique_ptr<QPrinter> KaydedenSecimDialoglari::yazici(QWidget *, const QString &isAdi)
{
    isAdlari << isAdi;
    // The job name is recorded even when the empty path makes this answer a cancel.
    if (yaziciPdfYolu.isEmpty())
        return nullptr;
    auto yazici = std::make_unique<QPrinter>(QPrinter::HighResolution);
    yazici->setOutputFormat(QPrinter::PdfFormat);
    yazici->setOutputFileName(yaziciPdfYolu);
    yazici->setDocName(isAdi);
    return yazici;
}

} // namespace belgebas::gui
