/*
 * Reads, checks and writes the SMTP settings in the data folder and keeps the log-in password in
 * the system keyring instead of the file. The private oku reads the file once and returns the
 * settings, any plain-text "UserPass" and the raw bytes. epostaAyarlariniKaydet edits those bytes,
 * so keys it does not write keep their old text, and it settles the password in the keyring before
 * it writes. smtpHesabi builds the keyring account from the user name and the host, so changing
 * either one moves the entry under which the password is kept. sunucuyuCoz parses host and port,
 * and epostaAyarEksigi runs the window's checks in order.
 */
#include "mail/mail_settings.h"

#include "common/ini_file.h"
#include "mail/mime_text.h"

#include <QDir>
#include <QUrl>

namespace belgebas {
namespace {

// Turns the header's char16_t constants into QString, reading up to their terminating null.
QString q(const char16_t *s)
{
    return QString::fromUtf16(s);
}

const QString kSmtp = QStringLiteral("SMTP");
const QString kAdSoyad = QStringLiteral("AdSoyad");
const QString kEMail = QStringLiteral("E-Mail");
const QString kUserName = QStringLiteral("UserName");
const QString kUserPass = QStringLiteral("UserPass");
const QString kGuvenlik = QStringLiteral("Guvenlik");
const QString kSertifikaDenetimi = QStringLiteral("SertifikaDenetimi");
// The old program adds one blank to the log-in values so that an empty one is still written.
const QString kBosluk = QStringLiteral(" ");

// One reading of the file; baytlar is the text a later save starts from.
struct OkunanAyarlar {
    EpostaAyarlari ayarlar;
    QString duzSifre; // "UserPass" of an old file
    QByteArray baytlar;
};

Sonuclu<OkunanAyarlar> oku(const QString &yol)
{
    Sonuclu<OkunanAyarlar> s;
    QString hata;
    // On failure the settings stay at their defaults and only sonuc tells the caller.
    if (!ayarDosyasiOku(yol, &s.deger.baytlar, nullptr, &hata)) {
        s.sonuc = Sonuc::hata(hata);
        return s;
    }
    // The same reading as Ini_Islem "GET": at most 254 characters, "Failed..." reads as empty.
    const IniMetni ini(s.deger.baytlar);
    const QString bolum = q(kEpostaAyarBolumu);
    EpostaAyarlari &a = s.deger.ayarlar;
    a.sunucu = ini.getDegeri(bolum, kSmtp);
    a.adSoyad = ini.getDegeri(bolum, kAdSoyad);
    a.adres = ini.getDegeri(bolum, kEMail);
    a.kullaniciAdi = ini.getDegeri(bolum, kUserName);
    // An unknown value falls back to Otomatik instead of failing the read: "ssl" gives Tls, but
    // any unrecognised text gives Otomatik.
    a.guvenlik = guvenlikCoz(ini.getDegeri(bolum, kGuvenlik)).value_or(SmtpGuvenligi::Otomatik);
    // Only the exact text "0" turns the check off; a missing key reads as empty and leaves it on.
    a.sertifikaDenetimi = ini.getDegeri(bolum, kSertifikaDenetimi) != QStringLiteral("0");
    s.deger.duzSifre = ini.getDegeri(bolum, kUserPass);
    return s;
}

// C0 controls and DEL. Unlike basliktaSorun, a tab counts here too.
bool denetimKarakteriVar(const QString &metin)
{
    for (QChar c : metin) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

} // namespace

// Inverse of guvenlikCoz for the three values; Otomatik leaves the switch and falls through to
// "auto".
QString guvenlikAdi(SmtpGuvenligi g)
{
    switch (g) {
    case SmtpGuvenligi::Tls:
        return QStringLiteral("tls");
    case SmtpGuvenligi::Starttls:
        return QStringLiteral("starttls");
    case SmtpGuvenligi::Otomatik:
        break;
    }
    return QStringLiteral("auto");
}

std::optional<SmtpGuvenligi> guvenlikCoz(const QString &ad)
{
    // Letter case and surrounding blanks are ignored, and an empty value counts as "auto", so a
    // blank key reads the same as a missing one.
    const QString k = ad.trimmed().toLower();
    if (k == u"auto" || k.isEmpty())
        return SmtpGuvenligi::Otomatik;
    // "ssl" and "ssl/tls" are accepted as aliases but are saved back as "tls".
    if (k == u"tls" || k == u"ssl" || k == u"ssl/tls")
        return SmtpGuvenligi::Tls;
    if (k == u"starttls")
        return SmtpGuvenligi::Starttls;
    return std::nullopt;
}

Sonuclu<SmtpSunucusu> sunucuyuCoz(const QString &metin)
{
    Sonuclu<SmtpSunucusu> s;
    const QString m = metin.trimmed();
    // Stores the error in s and returns it, so that each branch can simply return it.
    const auto gecersiz = [&] {
        s.sonuc
            = Sonuc::hata(QStringLiteral("SMTP sunucusu \"%1\" geçersiz. Sunucu adını, gerekirse "
                                         "\":\" ve kapı numarasıyla yazın (örnek: smtp.ornek.com.tr:587).")
                              .arg(m));
        return s;
    };
    if (m.isEmpty()) {
        s.sonuc = Sonuc::hata(QStringLiteral("SMTP sunucusu girilmemiş."));
        return s;
    }
    QString ad = m;
    QString kapi;
    // Bracketed IPv6 literal: the text after ']' must be empty or ":port", and the inside must
    // hold a ':' and only hex digits, ':' and '.'. For example, "[2001:db8::1]:465" gives ad
    // "2001:db8::1" (brackets dropped) and kapi "465".
    if (m.startsWith(u'[')) {
        const qsizetype kapanis = m.indexOf(u']');
        if (kapanis < 0)
            return gecersiz();
        ad = m.mid(1, kapanis - 1);
        const QString kalan = m.mid(kapanis + 1);
        if (!kalan.isEmpty()) {
            if (!kalan.startsWith(u':'))
                return gecersiz();
            kapi = kalan.mid(1);
        }
        if (ad.isEmpty() || !QStringView(ad).contains(u':'))
            return gecersiz();
        for (QChar c : ad) {
            if (!(c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f') || c == u':' || c == u'.'))
                return gecersiz();
        }
        s.deger.ad = ad;
    } else {
        // Unbracketed: a single colon splits host and port, so "smtp.ornek.com.tr:587" gives
        // "smtp.ornek.com.tr" and "587". A second colon is refused.
        const qsizetype ikiNokta = m.indexOf(u':');
        if (ikiNokta >= 0) {
            if (m.indexOf(u':', ikiNokta + 1) >= 0)
                return gecersiz(); // an IPv6 address needs its brackets when a port follows
            ad = m.left(ikiNokta);
            kapi = m.mid(ikiNokta + 1);
        }
        // Letters of any alphabet are allowed (an internationalised name); they become
        // punycode, and nothing else can reach the URL.
        const QString ace = QString::fromLatin1(QUrl::toAce(ad));
        // An empty ACE form, more than 253 characters, or a leading '.' or '-' is refused. Only
        // the ACE form is then checked character by character.
        if (ad.isEmpty() || ace.isEmpty() || ace.size() > 253 || ace.startsWith(u'.') || ace.startsWith(u'-'))
            return gecersiz();
        for (QChar c : ace) {
            const bool uygun = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
                || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'_';
            if (!uygun)
                return gecersiz();
        }
        // The ACE form is kept, not the text as typed.
        s.deger.ad = ace;
    }
    // kapi is null only when no port part was given. A sign is refused: '-' by the range check and
    // '+' by its own test. 0 and 65536 fail the range.
    if (!kapi.isNull()) {
        bool sayi = false;
        const int n = kapi.toInt(&sayi);
        if (!sayi || n < 1 || n > 65535 || kapi.startsWith(u'+'))
            return gecersiz();
        s.deger.kapi = n;
    }
    return s;
}

QString epostaAyarYolu(const QString &programYolu)
{
    return dosyaYolunuCoz(QDir(programYolu).filePath(q(kEpostaAyarDosyasi)));
}

Sonuclu<EpostaAyarlari> epostaAyarlariniOku(const QString &programYolu)
{
    Sonuclu<OkunanAyarlar> o = oku(epostaAyarYolu(programYolu));
    // Only the settings and the result go out; the plain password and the bytes stay inside this
    // file.
    return { o.deger.ayarlar, o.sonuc };
}

std::optional<EpostaAyarEksigi> epostaAyarEksigi(const EpostaAyarlari &a)
{
    // The three emptiness checks run first, in the window's order. That way an empty server gets
    // this message and not the parser's.
    if (a.sunucu.trimmed().isEmpty())
        return EpostaAyarEksigi { EpostaAyarAlani::Sunucu,
            QStringLiteral(
                "E-Mail'inizin yerine ulaşması için SMTP Server adını doğru olarak girmeniz gerekir.") };
    if (a.adSoyad.trimmed().isEmpty())
        return EpostaAyarEksigi { EpostaAyarAlani::AdSoyad,
            QStringLiteral("E-Mail'inizin yerine ulaşması için Adınız ve Soyadınızı giriniz.") };
    if (a.adres.trimmed().isEmpty())
        return EpostaAyarEksigi { EpostaAyarAlani::Adres,
            QStringLiteral("E-Mail'inizin yerine ulaşması için E-Mail adresinizi giriniz.") };
    if (const Sonuclu<SmtpSunucusu> s = sunucuyuCoz(a.sunucu); !s)
        return EpostaAyarEksigi { EpostaAyarAlani::Sunucu, s.sonuc.metin };
    if (const auto sorun = basliktaSorun(QStringLiteral("Ad Soyad"), a.adSoyad))
        return EpostaAyarEksigi { EpostaAyarAlani::AdSoyad, *sorun };
    if (const auto sorun = adresteSorun(a.adres.trimmed()))
        return EpostaAyarEksigi { EpostaAyarAlani::Adres, *sorun };
    // An empty user name passes; it means no log-in.
    if (denetimKarakteriVar(a.kullaniciAdi))
        return EpostaAyarEksigi { EpostaAyarAlani::KullaniciAdi,
            QStringLiteral("Kullanıcı adı satır sonu veya denetim karakteri içeremez.") };
    return std::nullopt;
}

QString smtpHesabi(const EpostaAyarlari &a)
{
    const Sonuclu<SmtpSunucusu> s = sunucuyuCoz(a.sunucu);
    const QString ad = s ? s.deger.ad : a.sunucu.trimmed();
    return a.kullaniciAdi.trimmed() + u'@' + ad.toLower();
}

AnahtarlikSonucu smtpSifresiniOku(const EpostaAyarlari &a)
{
    return anahtarliktanOku(q(kSmtpAnahtarlikServisi), smtpHesabi(a));
}

AnahtarlikSonucu smtpSifresiniSil(const EpostaAyarlari &a)
{
    return anahtarliktanSil(q(kSmtpAnahtarlikServisi), smtpHesabi(a));
}

EpostaAyarKaydi epostaAyarlariniKaydet(
    const QString &programYolu, const EpostaAyarlari &a, const std::optional<QString> &sifre)
{
    EpostaAyarKaydi kayit;
    const QString yol = epostaAyarYolu(programYolu);
    // The old file supplies the account to move a password from, any plain password, and the bytes
    // to edit.
    Sonuclu<OkunanAyarlar> eski = oku(yol);
    // An unreadable file stops the save before the keyring or the file is touched.
    if (!eski) {
        kayit.sonuc = eski.sonuc;
        return kayit;
    }
    const QString servis = q(kSmtpAnahtarlikServisi);
    const QString yeniHesap = smtpHesabi(a);
    const QString eskiHesap = smtpHesabi(eski.deger.ayarlar);

    // The password given now, else an old plain-text one; either goes into the keyring before
    // the file is written, so that blanking the key never loses it.
    // An empty password box keeps the stored password; a password without a user name is
    // never used, so it is not kept either.
    QString userPass = kBosluk;
    std::optional<QString> verilen = sifre;
    // An empty password, or one without a user name, counts as not given.
    if (verilen && (verilen->isEmpty() || a.kullaniciAdi.trimmed().isEmpty()))
        verilen.reset();
    std::optional<QString> saklanacak = verilen;
    if (!saklanacak && !eski.deger.duzSifre.isEmpty())
        saklanacak = eski.deger.duzSifre;
    // Only a usable new password counts as given; a plain password from the old file does not.
    kayit.sifreVerildi = verilen.has_value();
    if (saklanacak) {
        // Stored under the new account, so a password follows a changed user name or host.
        const AnahtarlikSonucu y = anahtarligaYaz(servis, yeniHesap, *saklanacak);
        kayit.sifreDurumu = y.durum;
        if (!y.tamam()) {
            // A new password that could not be stored is not put in the file either: UserPass
            // stays one blank.
            if (verilen)
                kayit.sifreMesaji = y.mesaj + QStringLiteral(" Şifre saklanmadı; gönderirken sorulacak.");
            else {
                // The old plain password stays in UserPass, followed by the same blank that is
                // added to UserName.
                userPass = eski.deger.duzSifre + kBosluk; // not lost: it stays where it was
                kayit.sifreMesaji = y.mesaj
                    + QStringLiteral(
                        " Eski şifre anahtarlığa taşınamadı; ayar dosyasında olduğu gibi bırakıldı.");
            }
        } else if (eskiHesap != yeniHesap) {
            // The move succeeded, so the entry under the old account is removed; the result of
            // that removal is ignored.
            anahtarliktanSil(servis, eskiHesap);
        }
    } else if (eskiHesap != yeniHesap && !eski.deger.ayarlar.kullaniciAdi.isEmpty()) {
        // The user name or the host changed: the stored password follows the account.
        const AnahtarlikSonucu o = anahtarliktanOku(servis, eskiHesap);
        // The old entry is deleted only after both the read and the write succeed, so a failure
        // leaves it where it was. An old file with no user name is skipped, since there is no
        // password to move.
        if (o.tamam() && anahtarligaYaz(servis, yeniHesap, o.sifre).tamam())
            anahtarliktanSil(servis, eskiHesap);
    }

    IniMetni ini(eski.deger.baytlar);
    const QString bolum = q(kEpostaAyarBolumu);
    // UserName always gets a trailing blank, and UserPass is one blank unless the old plain
    // password had to stay. So neither is ever empty, and neither are Guvenlik or
    // SertifikaDenetimi.
    const std::pair<QString, QString> degerler[] = {
        { kSmtp, a.sunucu },
        { kAdSoyad, a.adSoyad },
        { kEMail, a.adres },
        { kUserName, a.kullaniciAdi + kBosluk },
        { kUserPass, userPass },
        { kGuvenlik, guvenlikAdi(a.guvenlik) },
        { kSertifikaDenetimi, a.sertifikaDenetimi ? QStringLiteral("1") : QStringLiteral("0") },
    };
    QString hata;
    for (const auto &[anahtar, deger] : degerler) {
        // Ini_Islem refuses an empty value and writes nothing for it.
        if (deger.isEmpty())
            continue;
        // A failing key stops the save before anything reaches the disk; keyring changes already
        // made stay.
        if (!ini.yaz(bolum, anahtar, deger, &hata)) {
            kayit.sonuc = Sonuc::hata(hata);
            return kayit;
        }
    }
    // All keys go out in one write of the whole text.
    if (!ayarDosyasiYaz(yol, ini.baytlar(), &hata))
        kayit.sonuc = Sonuc::hata(hata);
    return kayit;
}

SifreTasimaSonucu eskiSifreyiTasi(const QString &programYolu)
{
    SifreTasimaSonucu t;
    const QString yol = epostaAyarYolu(programYolu);
    const Sonuclu<OkunanAyarlar> o = oku(yol);
    if (!o) {
        t.sonuc = o.sonuc;
        return t;
    }
    // With no plain password there is nothing to do: tasindi stays false and the result is a
    // success.
    if (o.deger.duzSifre.isEmpty())
        return t;
    const AnahtarlikSonucu y
        = anahtarligaYaz(q(kSmtpAnahtarlikServisi), smtpHesabi(o.deger.ayarlar), o.deger.duzSifre);
    t.anahtarlik = y.durum;
    // The keyring refused, so the file is left untouched and the password is still in it.
    if (!y.tamam()) {
        t.sonuc = Sonuc::hata(y.mesaj + QStringLiteral(" Ayar dosyasındaki şifre anahtarlığa taşınamadı."));
        return t;
    }
    QString hata;
    const QString r
        = Ini_Islem(QStringLiteral("WRITE"), yol, q(kEpostaAyarBolumu), kUserPass, kBosluk, &hata);
    // A non-empty return means the write failed; hata is preferred as the message. The password is
    // then in both the keyring and the file.
    if (!r.isEmpty()) {
        t.sonuc = Sonuc::hata(QStringLiteral("Şifre anahtarlığa kondu, ama ayar dosyasından silinemedi: %1")
                                  .arg(hata.isEmpty() ? r : hata));
        return t;
    }
    t.tasindi = true;
    return t;
}

} // namespace belgebas
