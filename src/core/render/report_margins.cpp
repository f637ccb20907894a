#include "render/report_margins.h"

#include "common/error_report.h"
#include "common/ini_file.h"
#include "common/values.h"
#include "render/certificate_report.h"

#include <QDir>

#include <limits>

namespace belgebas {
namespace {

qint32 tamSayi(const QString &metin)
{
    const qint64 v = Tam_Sayi(N_TVAL(metin));
    return static_cast<qint32>(
        std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

QMarginsF marjlar(const Bosluklar &b)
{
    return QMarginsF(b.sol, b.ust, b.sag, b.alt);
}

} // namespace

QString rpBoslukDosyasi(const QString &veriKlasoru)
{
    return QDir(veriKlasoru).filePath(QStringLiteral("RpBosluk.ini"));
}

Bosluklar Bosluklari_Yukle(CertificateReport &rapor)
{
    const QString dosya = rpBoslukDosyasi(rapor.veriKlasoru());
    const QString bolum = rapor.ad();
    auto oku = [&](const QString &anahtar) {
        QString hata;
        const QString deger = Ini_Islem(QStringLiteral("GET"), dosya, bolum, anahtar, std::nullopt, &hata);
        if (!hata.isEmpty())
            Uyari_Bildir(hata);
        return tamSayi(deger);
    };
    Bosluklar b;
    b.sol = oku(QStringLiteral("sol"));
    b.ust = oku(QStringLiteral("ust"));
    b.sag = oku(QStringLiteral("sag"));
    b.alt = oku(QStringLiteral("alt"));

    if (b.sol != 0 || b.ust != 0) {
        rapor.setBosluklar(marjlar(b));
        return b;
    }
    // No left or top margin: the file counts as empty and gets the report's own margins.
    const QMarginsF m = rapor.bosluklar();
    b = { tamSayi(QString::number(m.left())), tamSayi(QString::number(m.top())),
        tamSayi(QString::number(m.right())), tamSayi(QString::number(m.bottom())) };
    const QString klasor = rapor.veriKlasoru();
    Bosluk_Yaz(klasor, bolum, QStringLiteral("sol"), QString::number(b.sol));
    Bosluk_Yaz(klasor, bolum, QStringLiteral("ust"), QString::number(b.ust));
    Bosluk_Yaz(klasor, bolum, QStringLiteral("sag"), QString::number(b.sag));
    Bosluk_Yaz(klasor, bolum, QStringLiteral("alt"), QString::number(b.alt));
    return b;
}

void Bosluk_Yaz(
    const QString &veriKlasoru, const QString &bolum, const QString &anahtar, const QString &deger)
{
    QString hata;
    Ini_Islem(QStringLiteral("WRITE"), rpBoslukDosyasi(veriKlasoru), bolum, anahtar, deger, &hata);
    if (!hata.isEmpty())
        Uyari_Bildir(hata);
}

void Bosluklari_Kaydet(CertificateReport &rapor, const Bosluklar &bosluklar)
{
    const QString klasor = rapor.veriKlasoru();
    const QString bolum = rapor.ad();
    Bosluk_Yaz(klasor, bolum, QStringLiteral("sol"), QString::number(bosluklar.sol));
    Bosluk_Yaz(klasor, bolum, QStringLiteral("ust"), QString::number(bosluklar.ust));
    Bosluk_Yaz(klasor, bolum, QStringLiteral("sag"), QString::number(bosluklar.sag));
    Bosluk_Yaz(klasor, bolum, QStringLiteral("alt"), QString::number(bosluklar.alt));
    // "Göster" is meant to show the new margins, so the re-run uses them at once.
    rapor.setBosluklar(marjlar(bosluklar));
    rapor.Yeni_Rapor();
}

} // namespace belgebas
