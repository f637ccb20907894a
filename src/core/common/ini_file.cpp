/*
 * Reads and edits Windows-style settings files kept in code page 1254 while keeping their bytes
 * intact. IniMetni splits a file into lines, each holding its raw bytes and its line ending, and
 * parses each line as a section, a key or neither. The lookups and yaz work on the parsed names,
 * and baytlar joins the raw bytes back together. iniOku, iniYaz and Ini_Islem add the file layer:
 * dosyaYolunuCoz finds an existing name that differs only in case, ayarDosyasiOku reads with a
 * size cap, and ayarDosyasiYaz replaces the file through QSaveFile.
 */
#include "common/ini_file.h"

#include "common/codepage1254.h"
#include "common/error_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace belgebas {
namespace {

// Settings files are a few hundred bytes; anything far larger is not one of ours.
constexpr qint64 kEnBuyukBoyut = 16 * 1024 * 1024;
// GetPrivateProfileString into a buffer of 255 blanks leaves room for 254 characters.
constexpr qsizetype kGetUzunlugu = 254;
constexpr long kDosyaErisimHatasi = 75; // "Path/File access error", as Windows numbers it

// Only space, tab, vertical tab and form feed are trimmed; CR and LF were already split off as
// line endings.
bool bosluk(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\v' || u == u'\f';
}

QString kirp(QStringView s)
{
    qsizetype bas = 0;
    qsizetype son = s.size();
    while (bas < son && bosluk(s.at(bas)))
        ++bas;
    while (son > bas && bosluk(s.at(son - 1)))
        --son;
    return s.mid(bas, son - bas).toString();
}

// A name as the file will hold it: what has no 1254 byte reads back as '?'.
QString adNormal(const QString &ad)
{
    // The round trip through 1254 lets a requested name containing an unmappable character match
    // the '?' that the file holds after such a name was written.
    return kirp(fromCp1254(toCp1254(ad)));
}

bool ayniAd(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool satirSonuVar(const QString &s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

void hataYaz(QString *hata, const QString &metin)
{
    if (hata)
        *hata = metin;
}

QString dosyaHatasi(QFileDevice::FileError e)
{
    switch (e) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("erişim izni yok");
    case QFileDevice::OpenError:
        return QStringLiteral("dosya açılamadı");
    case QFileDevice::ReadError:
        return QStringLiteral("okuma hatası");
    case QFileDevice::WriteError:
        return QStringLiteral("yazma hatası (disk dolu ya da yazmaya kapalı olabilir)");
    case QFileDevice::RenameError:
        return QStringLiteral("dosya yerine konamadı");
    default:
        return QStringLiteral("dosya hatası");
    }
}

} // namespace

IniMetni::IniMetni(const QByteArray &bytes)
{
    qsizetype bas = 0;
    const qsizetype n = bytes.size();
    while (bas < n) {
        qsizetype i = bas;
        // Scans to the next CR or LF. A CR LF pair is one ending of length 2, a lone CR or LF has
        // length 1, and a last line without an ending gets an empty son. "a=1\r\nb" gives "a=1"
        // with "\r\n", then "b" with "".
        while (i < n && bytes.at(i) != '\r' && bytes.at(i) != '\n')
            ++i;
        qsizetype sonUzunluk = 0;
        if (i < n)
            sonUzunluk = (bytes.at(i) == '\r' && i + 1 < n && bytes.at(i + 1) == '\n') ? 2 : 1;
        satirlar_.push_back(satirCoz(bytes.mid(bas, i - bas), bytes.mid(i, sonUzunluk)));
        bas = i + sonUzunluk;
    }
}

IniMetni::Satir IniMetni::satirCoz(QByteArray ham, QByteArray son)
{
    Satir s;
    s.ham = std::move(ham);
    s.son = std::move(son);
    // Parsing uses the decoded, trimmed text, but ham keeps the original bytes, so unchanged lines
    // are written back byte for byte.
    const QString metin = kirp(fromCp1254(s.ham));
    if (metin.isEmpty() || metin.startsWith(u';'))
        return s;
    if (metin.startsWith(u'[')) {
        const qsizetype kapanis = metin.indexOf(u']');
        // Without a closing ']' the line stays unparsed; "[]" gives a section with an empty name.
        if (kapanis > 0) {
            s.tur = Tur::Bolum;
            s.ad = kirp(QStringView(metin).mid(1, kapanis - 1));
        }
        return s;
    }
    const qsizetype esit = metin.indexOf(u'=');
    // A line with no '=', or one that starts with '=', is not a key.
    if (esit <= 0)
        return s;
    s.ad = kirp(QStringView(metin).left(esit));
    if (s.ad.isEmpty())
        return s;
    s.tur = Tur::Anahtar;
    s.deger = kirp(QStringView(metin).mid(esit + 1));
    return s;
}

qsizetype IniMetni::bolumBul(const QString &bolum) const
{
    // The first section with a matching name is the one used; keys in a later section of the same
    // name are never seen.
    for (size_t i = 0; i < satirlar_.size(); ++i) {
        if (satirlar_[i].tur == Tur::Bolum && ayniAd(satirlar_[i].ad, bolum))
            return qsizetype(i);
    }
    return -1;
}

qsizetype IniMetni::anahtarBul(qsizetype bolumSatiri, const QString &anahtar) const
{
    // The search runs from the line after the header up to the next header only. When a key
    // repeats, the first one wins.
    for (size_t i = size_t(bolumSatiri) + 1; i < satirlar_.size(); ++i) {
        const Satir &s = satirlar_[i];
        if (s.tur == Tur::Bolum)
            break;
        if (s.tur == Tur::Anahtar && ayniAd(s.ad, anahtar))
            return qsizetype(i);
    }
    return -1;
}

std::optional<QString> IniMetni::deger(const QString &bolum, const QString &anahtar) const
{
    const qsizetype b = bolumBul(adNormal(bolum));
    if (b < 0)
        return std::nullopt;
    const qsizetype a = anahtarBul(b, adNormal(anahtar));
    if (a < 0)
        return std::nullopt;
    QString v = satirlar_[size_t(a)].deger;
    // One pair of matching quotes, double or single, is removed: "abc" in quotes gives abc, while
    // a double quote closed by a single one stays as it is.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

QString IniMetni::getDegeri(const QString &bolum, const QString &anahtar) const
{
    const std::optional<QString> v = deger(bolum, anahtar);
    if (!v)
        return QString();
    // At most 254 characters are returned, as the reader's fixed buffer allows.
    const QString kesik = v->left(kGetUzunlugu);
    // The reader asks for the default "Failed" and takes that prefix for "not there".
    if (kesik.startsWith(QStringLiteral("Failed")))
        return QString();
    return kesik;
}

bool IniMetni::yaz(const QString &bolum, const QString &anahtar, const QString &deger, QString *hata)
{
    const QString b = adNormal(bolum);
    const QString a = adNormal(anahtar);
    // Names are checked after normalising, so a name made only of blanks counts as empty.
    // Characters that would change how the line parses are refused.
    if (b.isEmpty() || b.contains(u']') || satirSonuVar(b)) {
        hataYaz(hata, QStringLiteral("Geçersiz bölüm adı: \"%1\"").arg(bolum));
        return false;
    }
    if (a.isEmpty() || a.contains(u'=') || a.startsWith(u'[') || a.startsWith(u';') || satirSonuVar(a)) {
        hataYaz(hata, QStringLiteral("Geçersiz anahtar adı: \"%1\"").arg(anahtar));
        return false;
    }
    if (satirSonuVar(deger)) {
        hataYaz(hata, QStringLiteral("Ayar değeri birden çok satır olamaz (anahtar \"%1\").").arg(anahtar));
        return false;
    }
    int eksik = 0;
    // This only counts the characters that will become '?', for the warning; the write still goes
    // on.
    toCp1254(bolum + anahtar + deger, &eksik);
    if (eksik > 0)
        Uyari_Bildir(QStringLiteral("\"%1\" ayarındaki %2 karakter Türkçe kod sayfasında olmadığından "
                                    "\"?\" olarak yazıldı.")
                         .arg(anahtar)
                         .arg(eksik));

    const QByteArray crlf("\r\n");
    const qsizetype bs = bolumBul(b);
    if (bs < 0) {
        // A last line without an ending first gets CR LF, so the new header does not run onto it.
        if (!satirlar_.empty() && satirlar_.back().son.isEmpty())
            satirlar_.back().son = crlf;
        // New lines go through satirCoz, so they carry the same parsed fields as lines read from
        // disk and later lookups find them.
        satirlar_.push_back(satirCoz(toCp1254(u'[' + b + u']'), crlf));
        satirlar_.push_back(satirCoz(toCp1254(a + u'=' + deger), crlf));
        return true;
    }
    const qsizetype as = anahtarBul(bs, a);
    if (as >= 0) {
        Satir &eski = satirlar_[size_t(as)];
        // The file's own spelling of the key stays.
        eski = satirCoz(toCp1254(eski.ad + u'=' + deger), eski.son.isEmpty() ? crlf : eski.son);
        return true;
    }
    // After the section's last key (or its header), so that comments and blank lines in
    // front of the next section stay with it.
    size_t sonra = size_t(bs);
    // Stops at the next header. sonra stays at the header when the section has no keys.
    for (size_t i = size_t(bs) + 1; i < satirlar_.size() && satirlar_[i].tur != Tur::Bolum; ++i) {
        if (satirlar_[i].tur == Tur::Anahtar)
            sonra = i;
    }
    if (satirlar_[sonra].son.isEmpty())
        satirlar_[sonra].son = crlf;
    satirlar_.insert(satirlar_.begin() + qsizetype(sonra) + 1, satirCoz(toCp1254(a + u'=' + deger), crlf));
    return true;
}

QByteArray IniMetni::baytlar() const
{
    QByteArray out;
    for (const Satir &s : satirlar_)
        out += s.ham + s.son;
    return out;
}

QString dosyaYolunuCoz(const QString &yol)
{
    if (yol.isEmpty())
        return yol;
    const QFileInfo fi(yol);
    // An existing path, or a dangling link, is used as given. Otherwise the folder is searched for
    // an entry whose name differs only in case, such as AYAR.INI for ayar.ini.
    if (fi.exists() || fi.isSymLink())
        return yol;
    const QDir klasor = fi.dir();
    if (!klasor.exists())
        return yol;
    const QString ad = fi.fileName();
    const QStringList adlar
        = klasor.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &aday : adlar) {
        if (aday.compare(ad, Qt::CaseInsensitive) == 0)
            return klasor.filePath(aday);
    }
    return yol;
}

bool ayarDosyasiOku(const QString &yol, QByteArray *bytes, bool *exists, QString *hata)
{
    bytes->clear();
    if (exists)
        *exists = false;
    const QFileInfo fi(yol);
    // A missing file is not an error: the result is empty bytes with exists set to false.
    if (!fi.exists() && !fi.isSymLink())
        return true;
    if (exists)
        *exists = true;
    if (fi.isDir()) {
        hataYaz(hata, QStringLiteral("\"%1\" bir klasör; ayar dosyası olarak okunamaz.").arg(yol));
        return false;
    }
    if (!fi.isFile()) {
        hataYaz(hata, QStringLiteral("\"%1\" okunabilir bir dosya değil.").arg(yol));
        return false;
    }
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        hataYaz(hata, QStringLiteral("\"%1\" dosyası okunamadı: %2.").arg(yol, dosyaHatasi(f.error())));
        return false;
    }
    // Reading one byte past the limit tells a file of exactly 16 MiB from a larger one without
    // reading the rest.
    QByteArray okunan = f.read(kEnBuyukBoyut + 1);
    if (f.error() != QFileDevice::NoError) {
        hataYaz(hata, QStringLiteral("\"%1\" dosyası okunamadı: %2.").arg(yol, dosyaHatasi(f.error())));
        return false;
    }
    if (okunan.size() > kEnBuyukBoyut) {
        hataYaz(hata, QStringLiteral("\"%1\" dosyası bir ayar dosyası için fazla büyük.").arg(yol));
        return false;
    }
    *bytes = std::move(okunan);
    return true;
}

bool ayarDosyasiYaz(const QString &yol, const QByteArray &bytes, QString *hata)
{
    if (QFileInfo(yol).isDir()) {
        hataYaz(hata, QStringLiteral("\"%1\" bir klasör; üzerine ayar dosyası yazılamaz.").arg(yol));
        return false;
    }
    QSaveFile f(yol);
    // Unbuffered: a buffered write that fails while commit() flushes (disk full, size
    // limit) is not reported by commit() in Qt 6.4, and a truncated file would replace ours.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        hataYaz(hata, QStringLiteral("\"%1\" dosyası yazılamadı: %2.").arg(yol, dosyaHatasi(f.error())));
        return false;
    }
    // A short write, a failed flush or a failed commit discards the temporary file, so the old
    // file stays. The error is read before cancelWriting, which could change it.
    if (f.write(bytes) != bytes.size() || !f.flush() || !f.commit()) {
        const QFileDevice::FileError e = f.error();
        f.cancelWriting();
        hataYaz(hata, QStringLiteral("\"%1\" dosyası yazılamadı: %2.").arg(yol, dosyaHatasi(e)));
        return false;
    }
    return true;
}

std::optional<QString> iniOku(
    const QString &dosya, const QString &bolum, const QString &anahtar, QString *hata)
{
    QByteArray bytes;
    if (!ayarDosyasiOku(dosyaYolunuCoz(dosya), &bytes, nullptr, hata))
        return std::nullopt;
    return IniMetni(bytes).deger(bolum, anahtar);
}

bool iniYaz(
    const QString &dosya, const QString &bolum, const QString &anahtar, const QString &deger, QString *hata)
{
    const QString yol = dosyaYolunuCoz(dosya);
    QByteArray eski;
    bool vardi = false;
    if (!ayarDosyasiOku(yol, &eski, &vardi, hata))
        return false;
    IniMetni ini(eski);
    if (!ini.yaz(bolum, anahtar, deger, hata))
        return false;
    const QByteArray yeni = ini.baytlar();
    // An existing file that yaz left unchanged, such as when the same value is written again, is
    // not rewritten.
    if (vardi && yeni == eski)
        return true;
    return ayarDosyasiYaz(yol, yeni, hata);
}

QString Ini_Islem(const QString &mode, const QString &dosya, const QString &bolum, const QString &anahtar,
    const std::optional<QString> &deger, QString *hata)
{
    if (mode.isEmpty())
        return QStringLiteral("Mode Hatası");
    if (bolum.isEmpty())
        return QStringLiteral("Secname Hatası");
    if (anahtar.isEmpty())
        return QStringLiteral("Keyname Hatası");

    QString mesaj;
    // When hata is given, the message goes there; otherwise it goes out as error report 75 with
    // the continue flag, and the answer is ignored.
    const auto bildir = [&] {
        if (hata)
            *hata = mesaj;
        else
            Hata_Raporu(kDosyaErisimHatasi, mesaj, QStringLiteral("Ini_Islem"), true);
    };

    if (mode.compare(u"WRITE", Qt::CaseInsensitive) == 0) {
        // An empty or absent value is refused. Unlike the failures below, this one is only
        // returned, never reported.
        if (!deger || deger->isEmpty())
            return QStringLiteral("ERROR KeyValue");
        if (!iniYaz(dosya, bolum, anahtar, *deger, &mesaj)) {
            bildir();
            return mesaj;
        }
        return QString();
    }
    if (mode.compare(u"GET", Qt::CaseInsensitive) == 0) {
        QByteArray bytes;
        // GET never writes. A missing file or key gives an empty string, just like an empty value
        // does, and a read failure also returns empty after being reported.
        if (!ayarDosyasiOku(dosyaYolunuCoz(dosya), &bytes, nullptr, &mesaj)) {
            bildir();
            return QString();
        }
        return IniMetni(bytes).getDegeri(bolum, anahtar);
    }
    // Any other mode does nothing and returns an empty string.
    return QString();
}

} // namespace belgebas
