/*
 * Keeps each report's page margins in RpBosluk.ini in the data folder, one section per report and
 * four integer keys per section. Loading reads the section through kayitliBosluklar. When neither
 * the left nor the top margin is nonzero, the report's current margins are written into the
 * section and returned, so the next load finds them stored. Saving writes the four keys, hands
 * them to the report and restarts it from its first record. Each INI error goes to Uyari_Bildir
 * and the work goes on.
 */
#include "render/report_margins.h"

#include "common/error_report.h"
#include "common/ini_file.h"
#include "common/values.h"
#include "render/certificate_report.h"

#include <QDir>

#include <limits>

namespace belgebas {
namespace {

// Converts stored text to a margin. The value comes out of Tam_Sayi as 64 bits and is clamped into
// the qint32 range, so a stored 5000000000 becomes 2147483647 instead of wrapping.
qint32 tamSayi(const QString &metin)
{
    const qint64 v = Tam_Sayi(N_TVAL(metin));
    return static_cast<qint32>(
        std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

// The four keys in the order the program always writes them.
void dortunuYaz(const QString &veriKlasoru, const QString &bolum, const Bosluklar &b)
{
    Bosluk_Yaz(veriKlasoru, bolum, QStringLiteral("sol"), QString::number(b.sol));
    Bosluk_Yaz(veriKlasoru, bolum, QStringLiteral("ust"), QString::number(b.ust));
    Bosluk_Yaz(veriKlasoru, bolum, QStringLiteral("sag"), QString::number(b.sag));
    Bosluk_Yaz(veriKlasoru, bolum, QStringLiteral("alt"), QString::number(b.alt));
}

} // namespace

QString rpBoslukDosyasi(const QString &veriKlasoru)
{
    return QDir(veriKlasoru).filePath(QStringLiteral("RpBosluk.ini"));
}

std::optional<Bosluklar> kayitliBosluklar(const QString &veriKlasoru, const QString &bolum)
{
    const QString dosya = rpBoslukDosyasi(veriKlasoru);
    auto oku = [&](const QString &anahtar) {
        QString hata;
        const QString deger = Ini_Islem(QStringLiteral("GET"), dosya, bolum, anahtar, std::nullopt, &hata);
        // The error is only reported; whatever text came back is still converted below.
        if (!hata.isEmpty())
            Uyari_Bildir(hata);
        return tamSayi(deger);
    };
    Bosluklar b;
    b.sol = oku(QStringLiteral("sol"));
    b.ust = oku(QStringLiteral("ust"));
    b.sag = oku(QStringLiteral("sag"));
    b.alt = oku(QStringLiteral("alt"));
    // Only left and top decide. A section holding 0, 0, 300, 300 gives nullopt, and
    // Bosluklari_Yukle then overwrites it.
    if (b.sol != 0 || b.ust != 0)
        return b;
    return std::nullopt;
}

Bosluklar Bosluklari_Yukle(const QString &veriKlasoru, const QString &bolum, const Bosluklar &mevcut)
{
    if (const std::optional<Bosluklar> b = kayitliBosluklar(veriKlasoru, bolum))
        return *b;
    // No left or top margin: the file counts as empty and gets the report's own margins.
    dortunuYaz(veriKlasoru, bolum, mevcut);
    return mevcut;
}

Bosluklar Bosluklari_Yukle(const QString &veriKlasoru, CertificateReport &rapor)
{
    const QMarginsF m = rapor.bosluklar();
    // Each double goes through its text form and tamSayi, so the report's own margins get the same
    // conversion and clamp as values read from the file.
    const Bosluklar mevcut = { tamSayi(QString::number(m.left())), tamSayi(QString::number(m.top())),
        tamSayi(QString::number(m.right())), tamSayi(QString::number(m.bottom())) };
    const Bosluklar b = Bosluklari_Yukle(veriKlasoru, rapor.ad(), mevcut);
    // The loaded or freshly written values become the report's margins, so the pages laid out next
    // use them.
    rapor.setBosluklar(b);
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

void Bosluklari_Kaydet(const QString &veriKlasoru, CertificateReport &rapor, const Bosluklar &bosluklar)
{
    dortunuYaz(veriKlasoru, rapor.ad(), bosluklar);
    // "Göster" is meant to show the new margins, so the re-run uses them at once.
    rapor.setBosluklar(bosluklar);
    // The margins are set before the restart, so the first record already lays out with them.
    rapor.Yeni_Rapor();
}

} // namespace belgebas
