#include "common/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace belgebas {

QString Program_Yolu(const QString &verilen)
{
    QString yol = verilen;
    if (yol.isEmpty())
        yol = qEnvironmentVariable("BELGEBAS_HOME");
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
        if (hata)
            *hata = QStringLiteral("Veri klasörü oluşturulamadı: %1").arg(klasor);
        return false;
    }
    return true;
}

} // namespace belgebas
