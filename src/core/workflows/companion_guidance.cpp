/*
 * Builds the Turkish guidance text shown when a form type points to companion databases that are
 * missing: the long message of the printing windows, the tool tip of a path cell, and the note
 * under the form-type grid. Small private helpers pick the file names and the quoted column
 * heading for each KaynakDosyasi. neYapmali joins them into the closing instruction sentence.
 * windowsYoluMu decides whether a path can never exist on this host; the message and the tool tip
 * use it to add an extra explanatory line.
 */
#include "workflows/companion_guidance.h"

#include <QDir>
#include <QRegularExpression>

namespace belgebas {

namespace {

// The column headings the instructions quote; dosyaSecimNotu and neYapmali both take them from
// here, so they stay in step.
const QString kSabitSutunu = QStringLiteral("Sabit.mdb dosyasını seçin");
const QString kOgrenciSutunu = QStringLiteral("Kalfa.mdb, Usta.mdb veya Ustaogr.mdb Dosyasını seçin");

QString dosyaAdlari(KaynakDosyasi tur)
{
    return tur == KaynakDosyasi::Sabit ? QStringLiteral("Sabit.mdb")
                                       : QStringLiteral("Kalfa.mdb, Usta.mdb veya Ustaogr.mdb");
}

QString sutun(KaynakDosyasi tur)
{
    return tur == KaynakDosyasi::Sabit ? kSabitSutunu : kOgrenciSutunu;
}

QString neYapmali(KaynakDosyasi tur)
{
    return QStringLiteral("Ana menüdeki \"Sabit Bilgiler\" bölümünde, seçili form türünün satırında "
                          "\"%1\" sütununa çift tıklayarak LORAK programının veri klasöründeki %2 "
                          "dosyasını seçiniz.")
        .arg(sutun(tur), dosyaAdlari(tur));
}

} // namespace

bool windowsYoluMu(const QString &yol)
{
#ifdef Q_OS_WIN
    Q_UNUSED(yol);
    return false;
#else
    // Matches a drive letter, a colon and either slash, as in "C:\LORAK\Sabit.mdb" or "D:/x". A
    // leading "\\" is treated as a network path. On Windows the function always returns false,
    // because such paths are native there.
    static const QRegularExpression surucu(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    const QString y = yol.trimmed();
    return surucu.match(y).hasMatch() || y.startsWith(QStringLiteral("\\\\"));
#endif
}

QString eksikKaynakDosyasiMesaji(KaynakDosyasi tur, const QString &yol)
{
    const QString ilk = tur == KaynakDosyasi::Sabit ? QStringLiteral("Sabit Bilgiler dosyanız bulunamadı.")
                                                    : QStringLiteral("Öğrenci dosyanız bulunamadı.");
    const QString y = yol.trimmed();
    // The path is trimmed and shown in native separators. An empty path still gives "()", followed
    // by the not-chosen line below.
    QString metin = ilk + QStringLiteral("\r\n(") + QDir::toNativeSeparators(y) + QStringLiteral(")\r\n\r\n");
    // Only one extra line is added: the not-chosen line for an empty path, the
    // not-on-this-computer line for a Windows path, and neither for any other path. The
    // instruction from neYapmali always comes last.
    if (y.isEmpty())
        metin += QStringLiteral("Seçili form türü için bu dosya henüz seçilmemiş.\r\n");
    else if (windowsYoluMu(y))
        metin
            += QStringLiteral("Bu, Windows'taki bir LORAK kurulumunun yoludur; bu bilgisayarda yoktur.\r\n");
    return metin + neYapmali(tur);
}

QString eksikDosyaIpucu(KaynakDosyasi tur, const QString &yol)
{
    QString metin = QStringLiteral("Bu dosya bulunamadı:\n%1").arg(QDir::toNativeSeparators(yol.trimmed()));
    // The untrimmed path is passed here, but windowsYoluMu trims it itself.
    if (windowsYoluMu(yol))
        metin += QStringLiteral("\n(Windows'taki bir LORAK kurulumunun yolu; bu bilgisayarda yok.)");
    return metin + QStringLiteral("\nÇift tıklayarak %1 dosyasını seçiniz.").arg(dosyaAdlari(tur));
}

QString dosyaSecimNotu(bool eksikDosyaVar)
{
    // With no missing file, only the double-click hint is shown.
    if (!eksikDosyaVar)
        return QStringLiteral("Dosya seçmek için yol hücresine çift tıklayınız.");
    return QStringLiteral(
        "Seçili form türünün dosyaları seçilmemiş ya da bulunamadı (bulunamayan yollar kırmızıdır). \"%1\" "
        "sütununa "
        "çift tıklayıp Sabit.mdb dosyasını, \"%2\" sütununa çift tıklayıp öğrenci dosyasını "
        "(Kalfa.mdb, Usta.mdb veya Ustaogr.mdb) LORAK programının veri klasöründen seçiniz.")
        .arg(kSabitSutunu, kOgrenciSutunu);
}

} // namespace belgebas
