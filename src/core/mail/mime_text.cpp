/*
 * Builds header pieces for outgoing mail and checks the texts that go into them. Printable ASCII
 * goes through as it is; other text becomes base64 encoded words, or a percent-encoded filename*
 * parameter for file names. Long values are cut into pieces, and each piece after the first starts
 * on a folded line (CRLF plus a blank), which keeps header lines short. basliktaSorun and
 * adresteSorun are the checks a value should pass before it reaches these builders.
 */
#include "mail/mime_text.h"

#include <QTimeZone>

namespace belgebas {
namespace {

// An encoded word is at most 75 characters: "=?UTF-8?B?" + 60 base64 characters + "?=".
constexpr qsizetype kKelimeBaytlari = 45;
// Longer plain values are encoded as words too, so that every header line stays short.
constexpr qsizetype kDuzBaslikSiniri = 900;
// The longest file name kept in quotes, the longest filename* piece, and the longest display name
// written as plain text.
constexpr qsizetype kParametreParcasi = 60;
constexpr qsizetype kEnUzunAdres = 254;

// Folding: a line break followed by a blank continues the same header.
const QByteArray kKatla("\r\n ");

bool yazdirilabilirAscii(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() < 0x7F;
}

// A tab is allowed; any other control, DEL or non-ASCII character gives false. An empty text gives
// true.
bool hepsiAscii(const QString &metin)
{
    for (QChar c : metin) {
        if (!yazdirilabilirAscii(c) && c != u'\t')
            return false;
    }
    return true;
}

// Cuts the UTF-8 bytes only where a character begins.
QList<QByteArray> utf8Parcalari(const QByteArray &utf8, qsizetype enCok)
{
    QList<QByteArray> parcalar;
    qsizetype bas = 0;
    while (bas < utf8.size()) {
        qsizetype son = std::min(bas + enCok, utf8.size());
        // Steps back over continuation bytes (10xxxxxx) so that no piece ends inside a character.
        // It stops at bas+1, so each piece keeps at least one byte and the loop always advances.
        // For example, with bas 0 and limit 45, if byte 45 continues a character, son becomes 44
        // and that character starts the next piece.
        while (son < utf8.size() && son > bas + 1 && (uchar(utf8[son]) & 0xC0) == 0x80)
            --son;
        parcalar.append(utf8.mid(bas, son - bas));
        bas = son;
    }
    return parcalar;
}

QByteArray kodluKelimeler(const QString &metin)
{
    QByteArray sonuc;
    for (const QByteArray &parca : utf8Parcalari(metin.toUtf8(), kKelimeBaytlari)) {
        // Each piece becomes one word, and later words start on a folded line; a decoder drops the
        // white space between adjacent encoded words.
        if (!sonuc.isEmpty())
            sonuc += kKatla;
        sonuc += "=?UTF-8?B?" + parca.toBase64() + "?=";
    }
    return sonuc;
}

bool ozelKarakter(QChar c)
{
    // Characters that a plain display name may not hold and that force the quoted form.
    return QStringView(u"()<>[]:;@\\,.\"").contains(c);
}

bool attrChar(char c)
{
    // Bytes left as they are in a filename* value; every other byte becomes %XX, and '%' itself is
    // among them.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || QByteArrayView("!#$&+-.^_`|~").contains(c);
}

QString gorunur(const QString &metin)
{
    QString s = metin;
    // Shows line breaks as "\r" and "\n", so the address in a message stays on one line.
    s.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return s;
}

// A file name that can stand in quotes as it is.
bool duzDosyaAdi(const QString &ad)
{
    // A tab is refused here even though hepsiAscii allows it.
    return hepsiAscii(ad) && !ad.contains(u'"') && !ad.contains(u'\\') && !ad.contains(u'\t')
        && ad.size() <= kParametreParcasi;
}

} // namespace

std::optional<QString> basliktaSorun(const QString &ne, const QString &metin)
{
    for (QChar c : metin) {
        // A line break gets its own message, a tab is allowed, and ne names the field in the
        // message, such as "Ad Soyad".
        if (c == u'\r' || c == u'\n')
            return QStringLiteral("%1 satır sonu içeremez.").arg(ne);
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
            return QStringLiteral("%1 denetim karakteri içeremez.").arg(ne);
    }
    return std::nullopt;
}

std::optional<QString> adresteSorun(const QString &adres)
{
    if (adres.contains(u'\r') || adres.contains(u'\n'))
        return QStringLiteral("E-posta adresi satır sonu içeremez: \"%1\".").arg(gorunur(adres));
    if (adres.isEmpty())
        return QStringLiteral("E-posta adresi boş.");
    if (adres.size() > kEnUzunAdres)
        return QStringLiteral("E-posta adresi çok uzun: \"%1\".").arg(adres);
    if (adres.contains(u','))
        return QStringLiteral("Geçersiz e-posta adresi: \"%1\". Birden çok adresi \";\" ile ayırın.")
            .arg(adres);
    const qsizetype at = adres.indexOf(u'@');
    // Exactly one '@', and it is neither the first nor the last character.
    bool gecerli = at > 0 && at == adres.lastIndexOf(u'@') && at < adres.size() - 1;
    for (QChar c : adres) {
        // Every character must be printable ASCII with no blank, and no special character other
        // than '@' and '.'. This refuses quoted local parts and non-ASCII addresses.
        if (!yazdirilabilirAscii(c) || c == u' ' || (ozelKarakter(c) && c != u'@' && c != u'.'))
            gecerli = false;
    }
    if (gecerli) {
        const QString alan = adres.mid(at + 1);
        // The domain may not start or end with '.' or contain "..", and the local part may not
        // start or end with '.'; at > 0 keeps adres[at - 1] in range.
        gecerli = !alan.startsWith(u'.') && !alan.endsWith(u'.') && !alan.contains(QStringLiteral(".."))
            && !adres.startsWith(u'.') && adres[at - 1] != u'.';
    }
    if (!gecerli)
        return QStringLiteral("Geçersiz e-posta adresi: \"%1\".").arg(adres);
    return std::nullopt;
}

std::optional<QStringList> aliciListesi(const QString &kime, QString *hata)
{
    QStringList adresler;
    for (const QString &parca : kime.split(u';')) {
        const QString adres = parca.trimmed();
        if (adres.isEmpty())
            continue;
        if (const auto sorun = adresteSorun(adres)) {
            if (hata)
                *hata = QStringLiteral("Alıcı: ") + *sorun;
            return std::nullopt;
        }
        adresler.append(adres);
    }
    if (adresler.isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Alıcı adresi girilmemiş.");
        return std::nullopt;
    }
    return adresler;
}

QByteArray yapisizBaslik(const QString &metin)
{
    // "=?" in plain text would be read as the start of an encoded word, so such text is encoded
    // too.
    if (hepsiAscii(metin) && !metin.contains(QStringLiteral("=?")) && metin.size() <= kDuzBaslikSiniri)
        return metin.toLatin1();
    return kodluKelimeler(metin);
}

QByteArray adresBasligi(const QString &ad, const QString &adres)
{
    const QString temiz = ad.trimmed();
    const QByteArray kutu = '<' + adres.toLatin1() + '>';
    // The address is expected to have passed adresteSorun already, so toLatin1 loses nothing; an
    // empty name gives the bare address.
    if (temiz.isEmpty())
        return adres.toLatin1();
    if (!hepsiAscii(temiz) || temiz.contains(QStringLiteral("=?")) || temiz.size() > kParametreParcasi)
        return kodluKelimeler(temiz) + ' ' + kutu;
    bool atomlar = true;
    for (QChar c : temiz) {
        if (ozelKarakter(c) || c == u'\t')
            atomlar = false;
    }
    // Blanks are not special, so "Ali Veli" stays plain, while "Veli, Ali" becomes "\"Veli, Ali\"
    // <...>" with backslashes and quotes escaped.
    if (atomlar)
        return temiz.toLatin1() + ' ' + kutu;
    QByteArray tirnakli = temiz.toLatin1();
    tirnakli.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + tirnakli + "\" " + kutu;
}

QByteArray dosyaAdiParametresi(const QString &dosyaAdi)
{
    if (duzDosyaAdi(dosyaAdi))
        return ";" + kKatla + "filename=\"" + dosyaAdi.toLatin1() + '"';
    // Charset UTF-8 with an empty language, then each UTF-8 byte either as it is or as two
    // upper-case hex digits, such as byte 0xC5 becoming "%C5".
    QByteArray kodlu = "UTF-8''";
    for (char c : dosyaAdi.toUtf8()) {
        if (attrChar(c))
            kodlu += c;
        else
            kodlu += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
    }
    if (kodlu.size() <= kParametreParcasi)
        return ";" + kKatla + "filename*=" + kodlu;
    // RFC 2231 continuations; a %XX triplet is never split.
    QByteArray sonuc;
    qsizetype bas = 0;
    // Numbered pieces "filename*0*=", "filename*1*=" and so on, each on its own folded line. Only
    // the first one carries the "UTF-8''" prefix.
    for (int n = 0; bas < kodlu.size(); ++n) {
        qsizetype son = std::min(bas + kParametreParcasi, kodlu.size());
        // Every '%' starts a triplet, so a cut right after '%' or after "%X" is moved back by 1 or
        // 2. The whole triplet then opens the next piece.
        if (son < kodlu.size()) {
            if (kodlu[son - 1] == '%')
                son -= 1;
            else if (son >= 2 && kodlu[son - 2] == '%')
                son -= 2;
        }
        sonuc += ";" + kKatla + "filename*" + QByteArray::number(n) + "*=" + kodlu.mid(bas, son - bas);
        bas = son;
    }
    return sonuc;
}

QByteArray turAdiParametresi(const QString &dosyaAdi)
{
    if (duzDosyaAdi(dosyaAdi))
        return ";" + kKatla + "name=\"" + dosyaAdi.toLatin1() + '"';
    // A name that is not plain goes as encoded words inside the quotes, folded as kodluKelimeler
    // folds them.
    return ";" + kKatla + "name=\"" + kodluKelimeler(dosyaAdi) + '"';
}

QByteArray epostaTarihi(const QDateTime &zaman)
{
    // English names whatever the locale; dayOfWeek 1 is Monday, hence the -1.
    static const char *const gunler[] = { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
    static const char *const aylar[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const QDate gun = zaman.date();
    const QTime saat = zaman.time();
    // The offset in minutes: +10800 seconds gives 180 and "+0300", and -12600 seconds gives -210
    // and "-0330". The day is written without a leading zero.
    const int fark = zaman.offsetFromUtc() / 60;
    const int mutlak = fark < 0 ? -fark : fark;
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 %8%9%10")
        .arg(QLatin1String(gunler[gun.dayOfWeek() - 1]))
        .arg(gun.day())
        .arg(QLatin1String(aylar[gun.month() - 1]))
        .arg(gun.year())
        .arg(saat.hour(), 2, 10, QLatin1Char('0'))
        .arg(saat.minute(), 2, 10, QLatin1Char('0'))
        .arg(saat.second(), 2, 10, QLatin1Char('0'))
        .arg(fark < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(mutlak / 60, 2, 10, QLatin1Char('0'))
        .arg(mutlak % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

QString satirSonlariCrLf(const QString &metin)
{
    QString s = metin;
    // CRLF is folded to LF first so that replacing lone CRs does not double it. For example,
    // "a\r\nb\rc\nd" gives "a\r\nb\r\nc\r\nd".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    s.replace(u'\n', QStringLiteral("\r\n"));
    return s;
}

} // namespace belgebas
