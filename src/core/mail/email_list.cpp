/*
 * Reads and writes the e-mail list file in the program folder. gondericiListesi decodes it from
 * code page 1254 and collects sender names, the keys before '=' on each line, while sonAlici and
 * aliciyiHatirla read and store the last recipient of a sender in one section of the same file
 * through Ini_Islem.
 */
#include "mail/email_list.h"

#include "common/codepage1254.h"
#include "common/ini_file.h"

#include <QDir>
#include <QSet>

namespace belgebas {
namespace {

QString q(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// True for any C0 control character or DEL; a name containing one is left out of the sender list.
bool denetimKarakteriVar(const QString &metin)
{
    for (QChar c : metin) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

} // namespace

QString epostaListesiYolu(const QString &programYolu)
{
    return dosyaYolunuCoz(QDir(programYolu).filePath(q(kEpostaListesiDosyasi)));
}

Sonuclu<QStringList> gondericiListesi(const QString &programYolu)
{
    Sonuclu<QStringList> s;
    QByteArray baytlar;
    QString hata;
    if (!ayarDosyasiOku(epostaListesiYolu(programYolu), &baytlar, nullptr, &hata)) {
        s.sonuc = Sonuc::hata(hata);
        return s;
    }
    QString metin = fromCp1254(baytlar);
    // All line ends become LF; CRLF is handled first so that only a lone CR is left for the second
    // replace.
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QSet<QString> gorulen;
    for (QStringView satir : QStringView(metin).tokenize(u'\n')) {
        const qsizetype esit = satir.indexOf(u'=');
        if (esit < 0)
            continue;
        const QString ad = satir.left(esit).trimmed().toString();
        // Skips lines with an empty key such as "=x", keys starting with ';', and keys with
        // control characters.
        if (ad.isEmpty() || ad.startsWith(u';') || denetimKarakteriVar(ad))
            continue;
        // Duplicates compare without case: "Ali" followed by "ALI" keeps only "Ali", the first
        // spelling in file order.
        const QString anahtar = ad.toLower();
        if (gorulen.contains(anahtar))
            continue;
        gorulen.insert(anahtar);
        s.deger.append(ad);
    }
    return s;
}

QString sonAlici(const QString &programYolu, const QString &gonderici)
{
    QString hata;
    return Ini_Islem(QStringLiteral("GET"), epostaListesiYolu(programYolu), q(kEpostaListesiBolumu),
        gonderici.trimmed(), std::nullopt, &hata);
}

Sonuc aliciyiHatirla(const QString &programYolu, const QString &gonderici, const QString &kime)
{
    // A blank sender or empty recipient stores nothing and still counts as success.
    if (gonderici.trimmed().isEmpty() || kime.isEmpty())
        return Sonuc::basarili();
    QString hata;
    const QString r = Ini_Islem(QStringLiteral("WRITE"), epostaListesiYolu(programYolu),
        q(kEpostaListesiBolumu), gonderici.trimmed(), kime, &hata);
    // Ini_Islem reports failure with a non-empty return; its hata text is preferred, falling back
    // to the returned string.
    if (!r.isEmpty())
        return Sonuc::hata(hata.isEmpty() ? r : hata);
    return Sonuc::basarili();
}

} // namespace belgebas
