/*
 * Reads and writes sat.ini, which holds the chosen form type number. The path is resolved with
 * dosyaYolunuCoz so that a differently cased file name is found. Reading parses the first number
 * by hand and falls back to 1 on anything odd. Writing replaces the whole file.
 */
#include "common/sat_ini.h"

#include "common/ini_file.h"

#include <QDir>

namespace belgebas {
namespace {

constexpr int kEnAzForm = 1;
constexpr int kEnCokForm = 20;

QString satIniYolu(const QString &veriKlasoru)
{
    return dosyaYolunuCoz(QDir(veriKlasoru).filePath(QStringLiteral("sat.ini")));
}

bool bosluk(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool ayirici(char c)
{
    return bosluk(c) || c == ',';
}

} // namespace

int satIniOku(const QString &veriKlasoru)
{
    QByteArray bytes;
    // A read failure gives 1; a missing file reads as empty and also ends at 1, because no digit
    // is found below.
    if (!ayarDosyasiOku(satIniYolu(veriKlasoru), &bytes))
        return kEnAzForm;
    qsizetype i = 0;
    while (i < bytes.size() && bosluk(bytes.at(i)))
        ++i;
    if (i < bytes.size() && bytes.at(i) == '+')
        ++i;
    const qsizetype bas = i;
    // Three digits are enough to tell an in-range number from an out-of-range one.
    long sayi = 0;
    while (i < bytes.size() && bytes.at(i) >= '0' && bytes.at(i) <= '9') {
        // Digits after the value passes 999 are consumed but not added, so the number cannot
        // overflow and stays out of range: "123456" stops at 1234 and gives 1.
        if (sayi < 1000)
            sayi = sayi * 10 + (bytes.at(i) - '0');
        ++i;
    }
    // The number must end the file or be followed by a blank or comma; "7x" gives 1, and so does a
    // lone "+".
    if (i == bas || (i < bytes.size() && !ayirici(bytes.at(i))))
        return kEnAzForm;
    if (sayi < kEnAzForm || sayi > kEnCokForm)
        return kEnAzForm;
    return int(sayi);
}

bool satIniYaz(const QString &veriKlasoru, int formNo, QString *hata)
{
    if (formNo < kEnAzForm || formNo > kEnCokForm) {
        if (hata)
            *hata = QStringLiteral("Form türü numarası 1 ile 20 arasında olmalı (%1 verildi).").arg(formNo);
        return false;
    }
    // Form 7 is written as " 7 \r\n".
    const QByteArray satir = ' ' + QByteArray::number(formNo) + " \r\n";
    return ayarDosyasiYaz(satIniYolu(veriKlasoru), satir, hata);
}

} // namespace belgebas
