/*
 * Finds, installs and reads the usage help file. yardimDosyasiYolu resolves help.rtf in the data
 * folder, gonderilenYardimDosyasi searches candidate places around the executable, and
 * yardimDosyasiniKur copies the shipped file into the data folder only when nothing is there yet.
 * Both public readers go through rtfOkuAdiyla, which clears the document, reads the file with a
 * size cap through tumunuOku, parses it with rtfOku and puts a message naming the file in place of
 * a parse failure's text.
 */
#include "help/usage_help.h"

#include "common/data_folder.h"
#include "common/ini_file.h"
#include "help/rtf_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace belgebas {
namespace {

// A help text with pictures can be a few megabytes; far more is not a help text.
constexpr qint64 kEnBuyukRtf = 64 * 1024 * 1024;

// Reads the whole file; on failure the message begins with ad ("Yardım dosyası").
bool tumunuOku(const QString &yol, const QString &ad, QByteArray *icerik, QString *hata)
{
    const QFileInfo fi(yol);
    if (!fi.exists()) {
        *hata = QStringLiteral("%1 bulunamadı: %2").arg(ad, QDir::toNativeSeparators(yol));
        return false;
    }
    if (!fi.isFile()) {
        *hata = QStringLiteral("%1 okunamadı: %2 bir dosya değil.").arg(ad, QDir::toNativeSeparators(yol));
        return false;
    }
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        // Qt reports a refused open as a plain open error.
        const QString neden
            = fi.isReadable() ? QStringLiteral("dosya açılamadı") : QStringLiteral("erişim izni yok");
        *hata = QStringLiteral("%1 okunamadı: %2 (%3).").arg(ad, QDir::toNativeSeparators(yol), neden);
        return false;
    }
    // Asking for one byte past the limit tells a file of exactly kEnBuyukRtf bytes from a larger
    // one, while never loading more than the limit plus one byte.
    QByteArray okunan = f.read(kEnBuyukRtf + 1);
    if (f.error() != QFileDevice::NoError) {
        *hata = QStringLiteral("%1 okunamadı: %2 (okuma hatası).").arg(ad, QDir::toNativeSeparators(yol));
        return false;
    }
    if (okunan.size() > kEnBuyukRtf) {
        *hata = QStringLiteral("%1 okunamadı: %2 çok büyük (en çok %3 MB).")
                    .arg(ad, QDir::toNativeSeparators(yol))
                    .arg(kEnBuyukRtf / (1024 * 1024));
        return false;
    }
    *icerik = std::move(okunan);
    return true;
}

Sonuc rtfOkuAdiyla(const QString &yol, const QString &ad, QTextDocument *belge)
{
    // Clearing first keeps belge empty when the file cannot be read, because a tumunuOku failure
    // returns before rtfOku runs.
    if (belge)
        belge->clear();
    QByteArray icerik;
    QString hata;
    if (!tumunuOku(yol, ad, &icerik, &hata))
        return Sonuc::hata(hata);
    Sonuc sonuc = rtfOku(icerik, belge);
    // Only the message of the failing result is replaced, so the caller sees which file was not
    // RTF rather than the parser's own text.
    if (!sonuc)
        sonuc.metin = QStringLiteral("%1 RTF biçiminde değil: %2").arg(ad, QDir::toNativeSeparators(yol));
    return sonuc;
}

} // namespace

QString yardimDosyasiYolu(const QString &veriKlasoru)
{
    return dosyaYolunuCoz(QDir(veriKlasoru).filePath(QStringLiteral("help.rtf")));
}

QString gonderilenYardimDosyasi(const QString &programKlasoru)
{
    QDir d(programKlasoru);
    // Preferred order: beside the executable first, then the installed share folder reached
    // through the parent of the program folder.
    QStringList adaylar { d.filePath(QStringLiteral("help.rtf")),
        d.absoluteFilePath(QStringLiteral("../share/belgebas/help.rtf")) };
    // Then data/help.rtf in the program folder and in up to seven of its ancestors, at most eight
    // entries; the loop stops early when cdUp fails at the filesystem root, after adding that
    // folder's candidate.
    for (int i = 0; i < 8; ++i) {
        adaylar << d.absoluteFilePath(QStringLiteral("data/help.rtf"));
        if (!d.cdUp())
            break;
    }
    for (const QString &aday : adaylar) {
        if (QFileInfo(aday).isFile())
            return QDir::cleanPath(aday);
    }
    return {};
}

Sonuclu<bool> yardimDosyasiniKur(const QString &veriKlasoru, const QString &programlaGelen)
{
    Sonuclu<bool> sonuc;
    const QString hedef = yardimDosyasiYolu(veriKlasoru);
    const QFileInfo hedefBilgisi(hedef);
    // isSymLink also catches a dangling link, which exists() reports as missing, so nothing is
    // copied over a link already placed there.
    if (hedefBilgisi.exists() || hedefBilgisi.isSymLink())
        return sonuc;

    QByteArray icerik;
    QString hata;
    if (!tumunuOku(programlaGelen, QStringLiteral("Programla gelen yardım dosyası"), &icerik, &hata)) {
        sonuc.sonuc = Sonuc::hata(hata);
        return sonuc;
    }
    // A broken copy beside the program must not become the school's "own" file.
    if (!icerik.trimmed().startsWith("{\\rtf")) {
        sonuc.sonuc = Sonuc::hata(QStringLiteral("Programla gelen yardım dosyası RTF biçiminde değil: %1")
                                      .arg(QDir::toNativeSeparators(programlaGelen)));
        return sonuc;
    }
    // The data folder is prepared before the write so the target's directory exists; either step's
    // message follows the common prefix.
    if (!veriKlasoruHazirla(veriKlasoru, &hata) || !ayarDosyasiYaz(hedef, icerik, &hata)) {
        sonuc.sonuc = Sonuc::hata(QStringLiteral("Yardım dosyası veri klasörüne konamadı. %1").arg(hata));
        return sonuc;
    }
    sonuc.deger = true;
    return sonuc;
}

Sonuc rtfDosyasiOku(const QString &yol, QTextDocument *belge)
{
    return rtfOkuAdiyla(yol, QStringLiteral("RTF dosyası"), belge);
}

Sonuc yardimDosyasiniYukle(const QString &veriKlasoru, QTextDocument *belge)
{
    return rtfOkuAdiyla(yardimDosyasiYolu(veriKlasoru), QStringLiteral("Yardım dosyası"), belge);
}

} // namespace belgebas
