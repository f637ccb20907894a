/*
 * Reads and writes the profession codes kept in ymeslek.ini and maps a student's code to a
 * certificate title. Each training system has its own INI section with four keys in the order
 * reception, service, sales, cookery. The Sistem records hold those names together with the
 * window's two captions. Reading goes through kodDosyasi, which first writes the default file when
 * none exists. Saving merges the given codes into the existing text and writes only when the text
 * changes.
 */
#include "source/profession_codes.h"

#include "common/error_report.h"
#include "common/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace belgebas {
namespace {

// Error number given to Hata_Raporu for failures reading or writing the codes file.
constexpr long kDosyaErisimHatasi = 75;
constexpr qsizetype kKodUzunlugu = 4; // txtKod boxes take at most four characters

struct Sistem {
    const char16_t *bolum;
    const char16_t *label1_1;
    const char16_t *label1_4;
    std::array<const char16_t *, 4> anahtarlar;
};

// varsayilanlar writes nothing for this section, so its codes read empty until saved, and an empty
// code matches no title.
constexpr Sistem kYeniModuler { u"Y.Mod-MESLEK KODLARI", u"Ön büro", u"Pazarlama ve perakende",
    { u"Ön büro", u"Servis", u"Pazarlama ve perakende", u"Aşçılık" } };
constexpr Sistem kModuler { u"Mod-MESLEK KODLARI", u"Resepsiyon", u"14 Satış Elemanlığı Meslek Dalı",
    { u"Resepsiyon", u"Servis", u"Satış", u"Aşçılık" } };
constexpr Sistem kEski { u"Esk-MESLEK KODLARI", u"Resepsiyon", u"14 Satış Elemanlığı Meslek Dalı",
    { u"Resepsiyon", u"Servis", u"Satış", u"Aşçılık" } };

// Any value not named here falls back to the new modular system.
const Sistem &sistem(MeslekSistemi s)
{
    switch (s) {
    case MeslekSistemi::Moduler:
        return kModuler;
    case MeslekSistemi::Eski:
        return kEski;
    case MeslekSistemi::YeniModuler:
        break;
    }
    return kYeniModuler;
}

QString q(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The defaults in the order they are written: the "Mod" section, then the "Esk" section.
IniMetni varsayilanlar()
{
    struct Deger {
        const Sistem *sistem;
        std::array<const char16_t *, 4> kodlar;
    };
    const Deger degerler[] = {
        { &kModuler, { u"14xx", u"2704", u"24xx", u"2701" } },
        { &kEski, { u"2201", u"2202", u"36xx", u"2301" } },
    };
    IniMetni ini;
    for (const Deger &d : degerler) {
        // Key i of a section gets code i, so the Mod reception key gets 14xx.
        for (size_t i = 0; i < 4; ++i)
            ini.yaz(q(d.sistem->bolum), q(d.sistem->anahtarlar[i]), q(d.kodlar[i]));
    }
    return ini;
}

// A dangling symbolic link counts as present, so defaults are not written through it.
bool varMi(const QString &yol)
{
    const QFileInfo fi(yol);
    return fi.exists() || fi.isSymLink();
}

// Without an out-parameter the failure goes to Hata_Raporu, and the caller still goes on to
// produce its result.
void bildir(const QString &mesaj, const QString &rutin, QString *hata)
{
    if (hata)
        *hata = mesaj;
    else
        Hata_Raporu(kDosyaErisimHatasi, mesaj, rutin, true);
}

// Defaults first, then the file as it stands; an unreadable file reads as having no codes.
IniMetni kodDosyasi(const QString &dataDir, QString *hata)
{
    if (!Varsayilanlari_Yaz(dataDir, hata))
        return IniMetni();
    QByteArray bytes;
    if (!ayarDosyasiOku(ymeslekYolu(dataDir), &bytes, nullptr, hata))
        return IniMetni();
    return IniMetni(bytes);
}

} // namespace

QString ymeslekYolu(const QString &dataDir)
{
    return dosyaYolunuCoz(QDir(dataDir).filePath(QStringLiteral("ymeslek.ini")));
}

bool Varsayilanlari_Yaz(const QString &dataDir, QString *hata)
{
    const QString yol = ymeslekYolu(dataDir);
    if (varMi(yol))
        return true;
    return ayarDosyasiYaz(yol, varsayilanlar().baytlar(), hata);
}

QString Meslek_Unvani(
    const QString &dataDir, const QString &code, const QString &level, long system, QString *hata)
{
    QString mesaj;
    const IniMetni ini = kodDosyasi(dataDir, &mesaj);
    // Reading continues after a failure; the ini is then empty, no code matches, and the empty
    // text comes back.
    if (!mesaj.isEmpty())
        bildir(mesaj, QStringLiteral("Meslek_Unvani"), hata);

    const Sistem &s = sistem(system == 2 ? MeslekSistemi::Moduler
            : system == 1                ? MeslekSistemi::Eski
                                         : MeslekSistemi::YeniModuler);
    const QString bolum = q(s.bolum);
    const QString resepsiyon = ini.getDegeri(bolum, q(s.anahtarlar[0]));
    const QString servis = ini.getDegeri(bolum, q(s.anahtarlar[1]));
    const QString satis = ini.getDegeri(bolum, q(s.anahtarlar[2]));
    const QString ascilik = ini.getDegeri(bolum, q(s.anahtarlar[3]));
    // The level is compared in upper case, so kalfa in any letter case counts, and every other
    // level takes the second title.
    const bool kalfa = level.toUpper() == u"KALFA";

    // A code left empty is not configured: it must not hand its title to students whose
    // profession code is missing.
    if (!resepsiyon.isEmpty() && code == resepsiyon)
        return kalfa ? QStringLiteral("RESEPSİYON YARDIMCI ELEMANLIĞI")
                     : QStringLiteral("RESEPSİYON MEMURLUĞU");
    if (!servis.isEmpty() && code == servis)
        return kalfa ? QStringLiteral("GARSONLUK BELGESİ") : QStringLiteral("ŞEF GARSONLUK BELGESİ");
    // Cookery has a title only for kalfa; any other level gets the empty text.
    if (!ascilik.isEmpty() && code == ascilik)
        return kalfa ? QStringLiteral("AŞÇI YARDIMCILIĞI") : QString();
    // Sales compares only the first two characters, since a default such as 14xx leaves the last
    // two open, so 1407 matches. Being checked last, it never takes a code that an exact match
    // above has already claimed.
    if (!satis.isEmpty() && code.left(2) == satis.left(2))
        return kalfa ? QStringLiteral("SATIŞ ELEMANI YARDIMCILIĞI BELGESİ")
                     : QStringLiteral("SATIŞ ELEMANI BELGESİ");
    return QString();
}

KodGorunumu Kodlari_Goster(const QString &dataDir, MeslekSistemi option, QString *hata)
{
    QString mesaj;
    const IniMetni ini = kodDosyasi(dataDir, &mesaj);
    if (!mesaj.isEmpty())
        bildir(mesaj, QStringLiteral("Kodlari_Goster"), hata);

    const Sistem &s = sistem(option);
    KodGorunumu g;
    for (size_t i = 0; i < g.kodlar.size(); ++i)
        g.kodlar[i] = ini.getDegeri(q(s.bolum), q(s.anahtarlar[i]));
    g.label1_1 = q(s.label1_1);
    g.label1_4 = q(s.label1_4);
    return g;
}

bool Kodlari_Kaydet(const QString &dataDir, MeslekSistemi option, const MeslekKodlari &codes, QString *hata)
{
    const QString yol = ymeslekYolu(dataDir);
    QByteArray eski;
    bool vardi = false;
    // vardi reports whether the file existed; a failed read stops the save before anything is
    // written.
    if (!ayarDosyasiOku(yol, &eski, &vardi, hata))
        return false;
    // The window shows the codes (and so writes the defaults) before it saves; a save into a
    // folder without the file does the same.
    IniMetni ini = vardi ? IniMetni(eski) : varsayilanlar();
    const Sistem &s = sistem(option);
    for (size_t i = 0; i < codes.size(); ++i) {
        // Codes are cut to four characters, so 14xxy is stored as 14xx.
        const QString kod = codes[i].left(kKodUzunlugu);
        if (kod.isEmpty())
            continue;
        if (!ini.yaz(q(s.bolum), q(s.anahtarlar[i]), kod, hata))
            return false;
    }
    const QByteArray yeni = ini.baytlar();
    // Saving the same codes again leaves the existing file untouched.
    if (vardi && yeni == eski)
        return true;
    return ayarDosyasiYaz(yol, yeni, hata);
}

} // namespace belgebas
