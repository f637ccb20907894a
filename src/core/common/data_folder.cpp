/*
 * Resolves and prepares the program's data folder and checks paths before writing, turning
 * filesystem problems into Turkish messages. Program_Yolu picks the folder. veriKlasoruHazirla and
 * klasorOlustur create folders with mkpath, and on failure both ask olusturmaNedeni for a reason
 * based on the nearest existing folder above. dosyaYazilabilir only inspects a path and creates
 * nothing.
 */
#include "common/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace belgebas {

QString Program_Yolu(const QString &verilen, QString *hata)
{
    QString yol = verilen;
    // qEnvironmentVariableIsSet separates an unset variable, which falls through to the app data
    // folder, from one that is set but blank, which is an error.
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
    // A relative path is made absolute against the current directory and then cleaned; "veri/../x"
    // run from /home becomes /home/x.
    return QDir::cleanPath(QDir(yol).absolutePath());
}

namespace {

// Why a folder could not be made: the nearest one that is there says it.
QString olusturmaNedeni(const QString &klasor)
{
    // Starts from the target's parent and climbs while the folder is missing. The loop stops at
    // the root, or where a path's parent equals the path itself, so it cannot climb forever.
    QFileInfo ust(QFileInfo(QFileInfo(klasor).absoluteFilePath()).absolutePath());
    while (!ust.exists() && !ust.isRoot() && ust.absoluteFilePath() != ust.absolutePath())
        ust = QFileInfo(ust.absolutePath());
    const QString ad = QDir::toNativeSeparators(ust.absoluteFilePath());
    if (ust.exists() && !ust.isDir())
        return QStringLiteral(" (%1 bir klasör değil)").arg(ad);
    if (ust.exists() && !ust.isWritable())
        return QStringLiteral(" (%1 klasörüne yazma izni yok)").arg(ad);
    // When nothing explains the failure, the reason is empty and the caller's message ends at the
    // folder name.
    return QString();
}

} // namespace

bool veriKlasoruHazirla(const QString &klasor, QString *hata)
{
    const QFileInfo bilgi(klasor);
    if (bilgi.exists() && !bilgi.isDir()) {
        if (hata)
            *hata = QStringLiteral("Veri klasörü bir klasör değil: %1").arg(klasor);
        return false;
    }
    // An existing folder is accepted as it is; its write permission is not checked here.
    if (!bilgi.exists() && !QDir().mkpath(klasor)) {
        if (hata)
            *hata = QStringLiteral("Veri klasörü oluşturulamadı: %1%2").arg(klasor, olusturmaNedeni(klasor));
        return false;
    }
    return true;
}

bool klasorOlustur(const QString &klasor, QString *hata)
{
    const QFileInfo bilgi(klasor);
    if (bilgi.isDir())
        return true;
    const QString ad = QDir::toNativeSeparators(bilgi.absoluteFilePath());
    // isSymLink catches a dangling link, which exists() reports as absent but which mkpath cannot
    // replace.
    if (bilgi.exists() || bilgi.isSymLink()) {
        if (hata)
            *hata = QStringLiteral("Klasör oluşturulamadı: %1 (yerinde klasör olmayan bir öğe var)").arg(ad);
        return false;
    }
    if (!QDir().mkpath(klasor)) {
        if (hata)
            *hata = QStringLiteral("Klasör oluşturulamadı: %1%2").arg(ad, olusturmaNedeni(klasor));
        return false;
    }
    return true;
}

bool dosyaYazilabilir(const QString &yol, QString *hata)
{
    const QFileInfo dosya(yol);
    const QString ad = QDir::toNativeSeparators(dosya.absoluteFilePath());
    QString neden;
    // The checks run from the target itself out to its folder, and the first one that fails
    // supplies the message.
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
