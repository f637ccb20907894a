/*
 * Collects the font family names offered for printing. On Windows it opens a device context on the
 * default printer and enumerates that device's fonts, returning an empty list when there is no
 * printer or no context. Elsewhere it takes Qt's installed families and leaves out the private
 * ones.
 */
#include "gui/workflows/font_listesi.h"

#include <QFontDatabase>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <QPrinterInfo>
#include <windows.h>
#endif

namespace belgebas::gui {

#ifdef Q_OS_WIN

namespace {

// Called once per font the device reports, with veri carrying the list's address; returning 1
// keeps the enumeration going. With DEFAULT_CHARSET a family is reported once per character set,
// so names already in the list are skipped.
int CALLBACK fontEkle(const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM veri)
{
    auto *liste = reinterpret_cast<QStringList *>(veri);
    const QString ad = QString::fromWCharArray(font->lfFaceName);
    // "@" names are the vertical variants of East Asian fonts.
    if (!ad.isEmpty() && !ad.startsWith(u'@') && !liste->contains(ad))
        liste->append(ad);
    return 1;
}

} // namespace

QStringList yazdirilabilirFontlar()
{
    QStringList liste;
    const QString yazici = QPrinterInfo::defaultPrinterName();
    if (yazici.isEmpty())
        return liste;
    // The "WINSPOOL" driver with the printer's name gives a context for that printer.
    HDC dc = CreateDCW(L"WINSPOOL", reinterpret_cast<LPCWSTR>(yazici.utf16()), nullptr, nullptr);
    if (!dc)
        return liste;
    // An empty face name with DEFAULT_CHARSET asks for every family in every character set.
    LOGFONTW ornek {};
    ornek.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &ornek, fontEkle, reinterpret_cast<LPARAM>(&liste), 0);
    // The context is freed only after EnumFontFamiliesExW has returned.
    DeleteDC(dc);
    return liste;
}

#else

QStringList yazdirilabilirFontlar()
{
    QStringList liste;
    for (const QString &aile : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(aile))
            liste << aile;
    return liste;
}

#endif

} // namespace belgebas::gui
