/*
 * Locates BelgeTarihi.ini in the program folder, reads the marked certificate date from it, and
 * supplies the warning used when no usable date is stored.
 */
#include "source/certificate_date.h"

#include "common/ini_file.h"

#include <QDir>

namespace belgebas {

QString belgeTarihiYolu(const QString &programYolu)
{
    return dosyaYolunuCoz(QDir(programYolu).filePath(QStringLiteral("BelgeTarihi.ini")));
}

QString Belge_Tarihi_Oku(const QString &programYolu)
{
    // The value comes back as Ini_Islem gives it; checking that it is a real date is left to the
    // callers.
    return Ini_Islem(QStringLiteral("GET"), belgeTarihiYolu(programYolu), QStringLiteral("BELGE"),
        QStringLiteral("TARIHI"));
}

QString belgeTarihiYokMesaji()
{
    return QStringLiteral("Basılmasını istediğiniz belgelerin sabit bilgilerde ait oldukları tanımlanmış bir "
                          "tarih bulunamadı.\r\nLütfen sabit bilgilerden belge tarihi seçiniz.");
}

} // namespace belgebas
