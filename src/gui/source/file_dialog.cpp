/*
 * Picks an existing file either through a function installed for the whole process or, when none
 * is installed, through a QFileDialog built from the request. On systems other than Windows the
 * dialog is Qt's own, and the filter's patterns are rewritten so that each letter matches both
 * cases, since file names there are case sensitive.
 */
#include "gui/source/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace belgebas::gui {

namespace {

QString gercekDialog(QWidget *sahip, const DosyaSecimIstegi &istek)
{
    const QFileInfo oneri(istek.onerilenDosya);
    // The starting folder is the proposed path's folder; a relative path is resolved against the
    // current directory.
    QFileDialog dialog(sahip, istek.baslik, oneri.absolutePath(), harfDuyarsizFiltre(istek.filtre));
    dialog.setObjectName(QStringLiteral("dosya_secimi"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
#ifndef Q_OS_WIN
    // Qt's own dialog, so that the letter-case patterns work whatever the desktop; their
    // brackets stay out of sight.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
#endif
    // A pattern such as "*.mdb", or no name at all, is not pre-selected as a file name.
    if (!oneri.fileName().contains(u'*') && !oneri.fileName().isEmpty())
        dialog.selectFile(oneri.fileName());
    // Cancelling, or accepting with nothing selected, yields an empty string, which callers read
    // as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

DosyaSecici &kurulu()
{
    // Starts empty, so the real dialog is used until a chooser is installed.
    static DosyaSecici secici;
    return secici;
}

} // namespace

QString dosyaSec(QWidget *sahip, const DosyaSecimIstegi &istek)
{
    if (const DosyaSecici &secici = kurulu())
        return secici(sahip, istek);
    return gercekDialog(sahip, istek);
}

DosyaSecici dosyaSeciciKur(DosyaSecici secici)
{
    // The previous chooser is handed back so that a test can put it back when it ends.
    DosyaSecici onceki = std::move(kurulu());
    kurulu() = std::move(secici);
    return onceki;
}

QString harfDuyarsizFiltre(const QString &filtre)
{
#ifdef Q_OS_WIN
    return filtre;
#else
    // Inside the brackets of "Ad (desen desen)", every letter becomes [xX].
    static const QRegularExpression desenler(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch m = desenler.match(filtre);
    if (!m.hasMatch())
        return filtre;
    QString yeni;
    for (const QChar c : m.captured(1)) {
        const QString kucuk = QString(c).toLower();
        const QString buyuk = QString(c).toUpper();
        // Only letters whose lower and upper forms are single characters are bracketed, so the
        // class stays one character wide; other characters are copied as they are.
        if (c.isLetter() && kucuk != buyuk && kucuk.size() == 1 && buyuk.size() == 1)
            yeni += u'[' + buyuk + kucuk + u']';
        else
            yeni += c;
    }
    // Splices the new patterns back between the brackets, e.g. "Access (*.mdb)" becomes "Access
    // (*.[Mm][Dd][Bb])".
    return filtre.left(m.capturedStart(1)) + yeni + filtre.mid(m.capturedEnd(1));
#endif
}

} // namespace belgebas::gui
