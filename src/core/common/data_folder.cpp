#include "common/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace belgebas {

QString Program_Yolu(const QString &verilen, QString *hata)
{
    QString yol = verilen;
    if (yol.isEmpty() && qEnvironmentVariableIsSet("BELGEBAS_HOME")) {
        yol = qEnvironmentVariable("BELGEBAS_HOME");
        if (yol.trimmed().isEmpty()) {
            if (hata)
                *hata = QStringLiteral(
                    "BELGEBAS_HOME ortam değişkeni boş; veri klasörünü yazın ya da değişkeni "
                    "kaldırın.");
            return QString();
        }
    }
    if (yol.isEmpty())
        yol = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir::cleanPath(QDir(yol).absolutePath());
}

bool veriKlasoruHazirla(const QString &klasor, QString *hata)
{
    const QFileInfo bilgi(klasor);
    if (bilgi.exists() && !bilgi.isDir()) {
        if (hata)
            *hata = QStringLiteral("Veri klasörü bir klasör değil: %1").arg(klasor);
        return false;
    }
    if (!bilgi.exists() && !QDir().mkpath(klasor)) {
        if (hata) {
            // The nearest folder that is there says why.
            QFileInfo ust(QFileInfo(bilgi.absoluteFilePath()).absolutePath());
            while (!ust.exists() && !ust.isRoot() && ust.absoluteFilePath() != ust.absolutePath())
                ust = QFileInfo(ust.absolutePath());
            QString neden;
            if (ust.exists() && !ust.isDir())
                neden = QStringLiteral(" (%1 bir klasör değil)")
                            .arg(QDir::toNativeSeparators(ust.absoluteFilePath()));
            else if (ust.exists() && !ust.isWritable())
                neden = QStringLiteral(" (%1 klasörüne yazma izni yok)")
                            .arg(QDir::toNativeSeparators(ust.absoluteFilePath()));
            *hata = QStringLiteral("Veri klasörü oluşturulamadı: %1%2").arg(klasor, neden);
        }
        return false;
    }
    return true;
}

bool dosyaYazilabilir(const QString &yol, QString *hata)
{
    const QFileInfo dosya(yol);
    const QString ad = QDir::toNativeSeparators(dosya.absoluteFilePath());
    QString neden;
    if (dosya.isDir())
        neden = QStringLiteral("\"%1\" bir klasör; üzerine dosya yazılamaz.").arg(ad);
    else if (dosya.isSymLink() && !dosya.exists())
        neden = QStringLiteral("\"%1\" hedefi olmayan bir bağlantı; üzerine dosya yazılamaz.").arg(ad);
    else if (dosya.exists() && !dosya.isFile())
        neden = QStringLiteral("\"%1\" olağan bir dosya değil; üzerine dosya yazılamaz.").arg(ad);
    else {
        const QFileInfo klasor(dosya.absolutePath());
        const QString klasorAdi = QDir::toNativeSeparators(klasor.absoluteFilePath());
        if (!klasor.isDir())
            neden = QStringLiteral("\"%1\" klasörü bulunamadı.").arg(klasorAdi);
        else if (!klasor.isWritable())
            neden = QStringLiteral("\"%1\" klasörüne yazma izni yok.").arg(klasorAdi);
    }
    if (neden.isEmpty())
        return true;
    if (hata)
        *hata = neden;
    return false;
}

} // namespace belgebas
