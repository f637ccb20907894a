/*
 * mail send builds an Ileti from its options and sends it with SendEMail, streaming progress lines
 * to stderr. Afterwards it remembers the recipient under the configured sender address. mail
 * settings shows the stored SMTP settings when given no option, or merges the given options into
 * them and saves the result. A password can only be supplied on standard input, never as an option
 * value. Both commands take their settings from the data folder. Usage errors exit with 2 through
 * kullanimHatasi, and other failures with 1.
 */
#include "command.h"

#include "common/codepage1254.h"
#include "common/data_folder.h"
#include "mail/email_list.h"
#include "mail/mail_settings.h"
#include "mail/smtp_send.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <cstdio>

namespace belgebas::cli {
namespace {

// Turns a char16_t string constant, such as kBilgileriGonderildi, into a QString.
QString q(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// --password-stdin: one line, its line end dropped. Nothing is echoed or printed.
bool sifreOku(QString *sifre, QString *hata)
{
    QFile girdi;
    if (!girdi.open(stdin, QIODevice::ReadOnly)) {
        *hata = QStringLiteral("Standart girdi okunamadı.");
        return false;
    }
    // readAll waits for the end of input, so the caller must close standard input, for example by
    // piping the password in.
    QByteArray b = girdi.readAll();
    // One trailing line end is dropped, first "\n" and then "\r". "abc\r\n" becomes "abc", but
    // "abc\n\n" keeps a "\n" and is rejected below as more than one line.
    if (b.endsWith('\n'))
        b.chop(1);
    if (b.endsWith('\r'))
        b.chop(1);
    if (b.isEmpty()) {
        *hata = QStringLiteral("Standart girdiden şifre gelmedi.");
        return false;
    }
    if (b.contains('\n') || b.contains('\r')) {
        *hata = QStringLiteral("Şifre tek satır olmalı.");
        return false;
    }
    *sifre = QString::fromUtf8(b);
    return true;
}

// A body file in UTF-8; a file that is not (an old Windows text) is read in code page 1254.
bool metinDosyasiOku(const QString &yol, QString *metin, QString *hata)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        *hata = QStringLiteral("İleti dosyası okunamadı: %1 (%2)")
                    .arg(QDir::toNativeSeparators(yol), f.errorString());
        return false;
    }
    const QByteArray b = f.readAll();
    // If any byte sequence is invalid UTF-8, the whole file is decoded again from the raw bytes as
    // code page 1254. The two decodings are never mixed.
    QStringDecoder utf8(QStringDecoder::Utf8);
    *metin = utf8.decode(b);
    if (utf8.hasError())
        *metin = fromCp1254(b);
    return true;
}

int kullanimHatasi(Baglam &b, const QString &hata)
{
    b.err << hata << '\n';
    return 2;
}

int mailSend(Baglam &b, const QStringList &args)
{
    // Each option is checked right after it is read, so the first malformed option is the one
    // reported.
    Argumanlar a(args);
    QString hata;
    Ileti ileti;
    GonderimSecenekleri secenekler;
    const bool sifreGirdiden = a.bayrak(QStringLiteral("--password-stdin"));
    const bool kimeVar = a.deger(QStringLiteral("--to"), &ileti.kime, &hata);
    if (!hata.isEmpty())
        return kullanimHatasi(b, hata);
    const bool konuVar = a.deger(QStringLiteral("--subject"), &ileti.konu, &hata);
    if (!hata.isEmpty())
        return kullanimHatasi(b, hata);
    QString govde, govdeDosyasi;
    const bool govdeVar = a.deger(QStringLiteral("--body"), &govde, &hata);
    if (!hata.isEmpty())
        return kullanimHatasi(b, hata);
    const bool govdeDosyasiVar = a.deger(QStringLiteral("--body-file"), &govdeDosyasi, &hata);
    if (!hata.isEmpty())
        return kullanimHatasi(b, hata);
    // --attach and --ca-file are optional; only a malformed value is an error.
    a.deger(QStringLiteral("--attach"), &ileti.ekDosya, &hata);
    if (!hata.isEmpty())
        return kullanimHatasi(b, hata);
    a.deger(QStringLiteral("--ca-file"), &secenekler.caDosyasi, &hata);
    if (!hata.isEmpty())
        return kullanimHatasi(b, hata);
    // Leftover arguments are rejected before the required options are checked.
    if (!a.bosMu(&hata))
        return kullanimHatasi(b, hata);
    if (!kimeVar || !konuVar)
        return kullanimHatasi(b, QStringLiteral("--to ve --subject gerekli."));
    // The two body options exclude each other. With neither one, the message is sent with an empty
    // body.
    if (govdeVar && govdeDosyasiVar)
        return kullanimHatasi(b, QStringLiteral("--body ile --body-file birlikte verilemez."));
    if (govdeDosyasiVar) {
        if (!metinDosyasiOku(govdeDosyasi, &govde, &hata)) {
            b.err << hata << '\n';
            return 1;
        }
    }
    ileti.metin = govde;
    // The password is read last, so a usage error found earlier never consumes standard input.
    if (sifreGirdiden) {
        QString sifre;
        if (!sifreOku(&sifre, &hata))
            return kullanimHatasi(b, hata);
        secenekler.sifre = sifre;
    }

    // Each progress line is flushed at once, so it appears while the send is still running.
    const GonderimSonucu s = SendEMail(b.veriKlasoru, ileti, secenekler, [&b](const QString &satir) {
        b.err << satir << '\n';
        b.err.flush();
    });
    // The sender and recipient are remembered whatever became of the message, as the window does.
    const Sonuclu<EpostaAyarlari> ayarlar = epostaAyarlariniOku(b.veriKlasoru);
    // The recipient is remembered only if the settings can be read. A failure to remember is
    // reported but does not change the exit code.
    if (ayarlar) {
        const Sonuc hatirla = aliciyiHatirla(b.veriKlasoru, ayarlar.deger.adres, ileti.kime);
        if (!hatirla)
            b.err << hatirla.metin << '\n';
    }

    // Only Gonderildi exits with 0. Missing settings and a missing password each get a hint on
    // what to run; the remaining states share the generic message below.
    switch (s.durum) {
    case GonderimDurumu::Gonderildi:
        b.out << q(kBilgileriGonderildi) << '\n';
        return 0;
    case GonderimDurumu::AyarEksik:
        b.err
            << s.aciklama << '\n'
            << "Önce e-posta ayarlarını girin: belgebas-cli mail settings --smtp SUNUCU --name \"AD SOYAD\" "
               "--address ADRES [--user KULLANICI --password-stdin]\n";
        return 1;
    case GonderimDurumu::SifreGerekli:
        b.err << s.aciklama << '\n' << "Şifreyi standart girdiden verin: --password-stdin\n";
        return 1;
    case GonderimDurumu::Reddedildi:
    case GonderimDurumu::Basarisiz:
    case GonderimDurumu::Durduruldu:
        break;
    }
    b.err << gonderilemediMesaji(s.aciklama).trimmed() << '\n';
    return 1;
}

void ayarlariYaz(Baglam &b, const EpostaAyarlari &a)
{
    // An empty field is shown as "(girilmemiş)" rather than as a blank.
    const auto bosIse = [](const QString &s) { return s.isEmpty() ? QStringLiteral("(girilmemiş)") : s; };
    b.out << "Ayar dosyası: " << QDir::toNativeSeparators(epostaAyarYolu(b.veriKlasoru)) << '\n'
          << "SMTP: " << bosIse(a.sunucu) << '\n'
          << "Ad Soyad: " << bosIse(a.adSoyad) << '\n'
          << "E-Mail: " << bosIse(a.adres) << '\n'
          << "Kullanıcı adı: "
          << (a.kullaniciAdi.isEmpty() ? QStringLiteral("(yok: oturum açılmaz)") : a.kullaniciAdi) << '\n'
          << "Güvenlik: " << guvenlikAdi(a.guvenlik) << '\n'
          << "Sertifika denetimi: " << (a.sertifikaDenetimi ? "açık" : "kapalı") << '\n';
    b.out << "Şifre: ";
    // Without a user name there is no login, so the keyring is not consulted.
    if (a.kullaniciAdi.isEmpty()) {
        b.out << "gerekmiyor\n";
        return;
    }
    // Flushed so that the lines printed so far appear before the keyring lookup runs.
    b.out.flush();
    const AnahtarlikSonucu o = smtpSifresiniOku(a);
    switch (o.durum) {
    case AnahtarlikDurumu::Tamam:
        b.out << "sistem anahtarlığında saklı (" << q(kSmtpAnahtarlikServisi) << ", " << smtpHesabi(a)
              << ")\n";
        break;
    case AnahtarlikDurumu::KayitYok:
        b.out << "saklı değil\n";
        break;
    case AnahtarlikDurumu::Ulasilamadi:
        b.out << "bilinmiyor: " << o.mesaj << '\n';
        break;
    }
}

int mailSettings(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    QString hata;
    const bool sifreGirdiden = a.bayrak(QStringLiteral("--password-stdin"));
    QString smtp, ad, adres, kullanici, guvenlik;
    const bool smtpVar = a.deger(QStringLiteral("--smtp"), &smtp, &hata);
    // Each read is guarded by hata.isEmpty(), so parsing stops at the first malformed option and
    // keeps its message.
    const bool adVar = hata.isEmpty() && a.deger(QStringLiteral("--name"), &ad, &hata);
    const bool adresVar = hata.isEmpty() && a.deger(QStringLiteral("--address"), &adres, &hata);
    const bool kullaniciVar = hata.isEmpty() && a.deger(QStringLiteral("--user"), &kullanici, &hata);
    const bool guvenlikVar = hata.isEmpty() && a.deger(QStringLiteral("--security"), &guvenlik, &hata);
    if (!hata.isEmpty() || !a.bosMu(&hata))
        return kullanimHatasi(b, hata);
    std::optional<SmtpGuvenligi> g;
    if (guvenlikVar) {
        g = guvenlikCoz(guvenlik);
        // A blank value is refused even when guvenlikCoz accepts it.
        if (!g || guvenlik.trimmed().isEmpty())
            return kullanimHatasi(
                b, QStringLiteral("--security auto, tls ya da starttls olmalı: \"%1\"").arg(guvenlik));
    }

    // An old plain-text password goes into the keyring first; when it cannot, it stays.
    const SifreTasimaSonucu tasima = eskiSifreyiTasi(b.veriKlasoru);
    // A failed migration only warns; the settings are still read and shown or saved.
    if (!tasima.sonuc)
        b.err << tasima.sonuc.metin << '\n';
    const Sonuclu<EpostaAyarlari> okunan = epostaAyarlariniOku(b.veriKlasoru);
    if (!okunan) {
        b.err << okunan.sonuc.metin << '\n';
        return 1;
    }
    // With no change option the command only shows the settings.
    const bool degisiklik = smtpVar || adVar || adresVar || kullaniciVar || guvenlikVar || sifreGirdiden;
    if (!degisiklik) {
        ayarlariYaz(b, okunan.deger);
        return 0;
    }

    // Only the given fields are replaced, each trimmed; the rest keep their stored values. Given
    // only --user, the server, name and address stay as before.
    EpostaAyarlari yeni = okunan.deger;
    if (smtpVar)
        yeni.sunucu = smtp.trimmed();
    if (adVar)
        yeni.adSoyad = ad.trimmed();
    if (adresVar)
        yeni.adres = adres.trimmed();
    if (kullaniciVar)
        yeni.kullaniciAdi = kullanici.trimmed();
    if (g)
        yeni.guvenlik = *g;
    // The check runs on the merged settings, so a partial update cannot leave a required field
    // missing.
    if (const std::optional<EpostaAyarEksigi> eksik = epostaAyarEksigi(yeni))
        return kullanimHatasi(b, eksik->mesaj);
    std::optional<QString> sifre;
    if (sifreGirdiden) {
        // The user name may come from --user or from the stored settings, since yeni already holds
        // both.
        if (yeni.kullaniciAdi.isEmpty())
            return kullanimHatasi(
                b, QStringLiteral("Şifre ancak bir kullanıcı adıyla saklanır; --user verin."));
        QString s;
        if (!sifreOku(&s, &hata))
            return kullanimHatasi(b, hata);
        sifre = s;
    }
    // The data folder is prepared only once something is about to be written.
    if (!veriKlasoruHazirla(b.veriKlasoru, &hata)) {
        b.err << hata << '\n';
        return 1;
    }
    const EpostaAyarKaydi kayit = epostaAyarlariniKaydet(b.veriKlasoru, yeni, sifre);
    if (!kayit.sonuc) {
        b.err << kayit.sonuc.metin << '\n';
        return 1;
    }
    b.out << "E-posta ayarları kaydedildi: " << QDir::toNativeSeparators(epostaAyarYolu(b.veriKlasoru))
          << '\n';
    if (!kayit.sifreMesaji.isEmpty())
        b.err << kayit.sifreMesaji << '\n';
    // If a password was given but did not reach the keyring, the command exits with 1 even though
    // the settings file was saved.
    if (kayit.sifreVerildi && kayit.sifreDurumu != AnahtarlikDurumu::Tamam)
        return 1;
    if (kayit.sifreVerildi)
        b.out << "Şifre sistem anahtarlığına kondu (" << smtpHesabi(yeni) << ").\n";
    return 0;
}

// The send usage lists several recipients joined by ';' in --to, and its syntax keeps single
// spaces so that the three-space gap still marks the description.
KomutKaydi k1(QStringLiteral("mail send"),
    QStringLiteral("mail send --to ADRES[;ADRES...] --subject KONU [--body METİN | --body-file DOSYA] "
                   "[--attach DOSYA] [--password-stdin] [--ca-file SERTİFİKA]   e-posta gönderir"),
    mailSend);
KomutKaydi k2(QStringLiteral("mail settings"),
    QStringLiteral(
        "mail settings [--smtp SUNUCU[:KAPI]] [--name AD] [--address ADRES] [--user KULLANICI] "
        "[--password-stdin] [--security auto|tls|starttls]   e-posta ayarları (seçeneksiz: gösterir)"),
    mailSettings);

} // namespace
} // namespace belgebas::cli
