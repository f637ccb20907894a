/*
 * Sends one message over SMTP with libcurl. SendEMail reads the settings and finds the password
 * (from the options or the keyring), then hands everything to epostaGonder. epostaGonder refuses
 * bad settings, recipients, subject or attachment before connecting, then builds the headers and a
 * MIME body: a quoted-printable text part and an optional base64 attachment served from memory.
 * While curl_easy_perform runs, the debug callback feeds a Gorusme, which turns server lines and
 * command verbs into status lines and keeps the last reply, and the progress callback polls the
 * stop flag. Afterwards neden turns the curl code into a Turkish explanation, and the server's
 * reply and curl's error text are appended.
 */
#include "mail/smtp_send.h"

#include "mail/mime_text.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QUuid>

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace belgebas {
namespace {

// Runs curl_global_init once per process; when several threads send at the same time, call_once
// makes the others wait until the first has finished it.
void curlHazirla()
{
    static std::once_flag bir;
    std::call_once(bir, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One deleter for the three kinds of curl handle held in unique_ptr; the overload is chosen by the
// pointer type.
struct CurlSil {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime *m) const { curl_mime_free(m); }
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

// The attachment is read into memory before connecting (so that a file that vanishes or grows
// is noticed before anything is sent) and handed to curl from here without a copy.
struct EkVerisi {
    // The whole file, read before connecting.
    QByteArray veri;
    // Offset of the next byte to hand to curl, kept between 0 and veri.size() by both callbacks.
    qsizetype konum = 0;
};

// curl's read callback: copies at most boy*adet bytes from konum onward and advances it. For 10
// bytes with konum 8 and a 4-byte buffer, it copies 2 and konum becomes 10; the next call returns
// 0, which curl takes as the end of the part.
size_t ekOku(char *tampon, size_t boy, size_t adet, void *arg)
{
    auto *ek = static_cast<EkVerisi *>(arg);
    const qsizetype n = std::min<qsizetype>(qsizetype(boy * adet), ek->veri.size() - ek->konum);
    memcpy(tampon, ek->veri.constData() + ek->konum, size_t(n));
    ek->konum += n;
    return size_t(n);
}

// curl's seek callback, so the part can be read again from a given point; only absolute positions
// inside the data are accepted, anything else answers CANTSEEK.
int ekAra(void *arg, curl_off_t konum, int nereden)
{
    auto *ek = static_cast<EkVerisi *>(arg);
    if (nereden != SEEK_SET || konum < 0 || konum > ek->veri.size())
        return CURL_SEEKFUNC_CANTSEEK;
    ek->konum = qsizetype(konum);
    return CURL_SEEKFUNC_OK;
}

// What the conversation with the server tells: status lines for the window, the last answer
// for a failure. Only the server's lines and the verbs of our commands are looked at; the
// arguments of AUTH (the password) never are.
struct Gorusme {
    // May be empty; bildir then reports nothing.
    DurumBildirimi durum;
    const std::atomic_bool *durdur = nullptr;
    // The last complete reply, with the lines of a multi-line reply joined by newlines.
    QString sonYanit;
    // Lines of a multi-line reply still being collected.
    QStringList yanitSatirlari;
    // Set from curl's informational text; neden uses these two flags to tell at which stage a
    // timeout happened.
    bool baglandi = false;
    bool tlsKuruldu = false;

    void bildir(const QString &satir) const
    {
        if (durum)
            durum(satir);
    }
};

// Trims first, so a trailing CR LF goes away; any control character left inside becomes a blank,
// so server text cannot break a status line.
QString temizSatir(QByteArrayView satir)
{
    QString s = QString::fromUtf8(satir).trimmed();
    for (QChar &c : s) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    return s;
}

// A reply line with '-' as its fourth character continues ("250-..."), and one without it ends the
// reply. For "250-smtp.x" then "250 OK", sonYanit becomes "250-smtp.x\n250 OK". Each line is cut
// to 300 characters.
void sunucuSatiri(Gorusme *g, const QString &satir)
{
    if (satir.isEmpty())
        return;
    g->yanitSatirlari.append(satir.left(300));
    const bool devam = satir.size() >= 4 && satir[3] == u'-';
    if (!devam) {
        g->sonYanit = g->yanitSatirlari.join(u'\n');
        g->yanitSatirlari.clear();
    }
}

// Only the first word (the verb) is examined, so the arguments, AUTH's credentials among them,
// never reach a status line.
void komutSatiri(Gorusme *g, const QString &satir)
{
    const QString fiil = satir.section(u' ', 0, 0).toUpper();
    if (fiil == u"EHLO" || fiil == u"HELO")
        g->bildir(QStringLiteral("Sunucuyla görüşülüyor (%1).").arg(fiil));
    else if (fiil == u"STARTTLS")
        g->bildir(QStringLiteral("Güvenli bağlantıya geçiliyor (STARTTLS)."));
    else if (fiil == u"AUTH")
        g->bildir(QStringLiteral("Kullanıcı adı ve şifreyle oturum açılıyor."));
    else if (fiil == u"MAIL")
        g->bildir(QStringLiteral("Gönderen bildiriliyor."));
    else if (fiil == u"RCPT") {
        // "RCPT TO:<a@b>" gives bas 8 and son 12, so mid(9, 3) yields "a@b".
        const qsizetype bas = satir.indexOf(u'<');
        const qsizetype son = satir.indexOf(u'>', bas + 1);
        g->bildir(QStringLiteral("Alıcı bildiriliyor: %1").arg(satir.mid(bas + 1, son - bas - 1)));
    } else if (fiil == u"DATA")
        g->bildir(QStringLiteral("İleti gönderiliyor."));
    else if (fiil == u"QUIT")
        g->bildir(QStringLiteral("Bağlantı kapatılıyor."));
}

// Debug callback, called only because CURLOPT_VERBOSE is set. Incoming data may carry several
// reply lines in one call, so it is split at '\n'. Data types other than the three handled, the
// message body among them, are ignored. It always returns 0.
int hataAyikla(CURL *, curl_infotype tur, char *veri, size_t boy, void *arg)
{
    auto *g = static_cast<Gorusme *>(arg);
    const QByteArrayView v(veri, qsizetype(boy));
    switch (tur) {
    case CURLINFO_HEADER_IN:
        for (qsizetype bas = 0; bas < v.size();) {
            qsizetype son = v.indexOf('\n', bas);
            if (son < 0)
                son = v.size();
            sunucuSatiri(g, temizSatir(v.sliced(bas, son - bas)));
            bas = son + 1;
        }
        break;
    case CURLINFO_HEADER_OUT:
        // An outgoing block is reduced to its first line, the command itself.
        komutSatiri(g, temizSatir(v.first(v.indexOf('\n') < 0 ? v.size() : v.indexOf('\n'))));
        break;
    // Stages are recognised from curl's own verbose texts by their fixed beginnings.
    case CURLINFO_TEXT: {
        const QString t = temizSatir(v);
        if (t.startsWith(u"Connected to")) {
            g->baglandi = true;
            g->bildir(QStringLiteral("Sunucuya bağlanıldı."));
        } else if (t.startsWith(u"SSL connection using")) {
            g->tlsKuruldu = true;
            // Skips the 21-character prefix "SSL connection using " and keeps the text up to the
            // first '/'; "TLSv1.3 / ..." shows as "TLSv1.3".
            g->bildir(QStringLiteral("Güvenli bağlantı kuruldu (%1).")
                          .arg(t.mid(21).section(u'/', 0, 0).trimmed()));
        }
        break;
    }
    default:
        break;
    }
    return 0;
}

// Progress callback; a nonzero return makes curl_easy_perform end with CURLE_ABORTED_BY_CALLBACK,
// which is reported as Durduruldu. It is called only because NOPROGRESS is turned off.
int ilerleme(void *arg, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *g = static_cast<Gorusme *>(arg);
    return g->durdur && g->durdur->load() ? 1 : 0;
}

// A result that carries no server data; the default status is a refusal before connecting.
GonderimSonucu reddet(const QString &aciklama, GonderimDurumu durum = GonderimDurumu::Reddedildi)
{
    GonderimSonucu s;
    s.durum = durum;
    s.aciklama = aciklama;
    return s;
}

// yer is tanim() up to its comma, i.e. "host:port". A timeout is explained by stage: before the
// connection, during an implicit TLS handshake (still under the connect limit), or while waiting
// for an answer.
QString neden(CURLcode kod, const Gorusme &g, const BaglantiPlani &plan, const GonderimSecenekleri &sec)
{
    const QString yer = plan.tanim().section(u',', 0, 0);
    switch (kod) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("SMTP sunucusu bulunamadı: %1. Sunucu adını denetleyin.").arg(plan.sunucu);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral(
            "SMTP sunucusuna bağlanılamadı (%1). Sunucu adını ve kapı numarasını denetleyin.")
            .arg(yer);
    case CURLE_OPERATION_TIMEDOUT:
        if (!g.baglandi)
            return QStringLiteral("SMTP sunucusuna %1 saniye içinde bağlanılamadı (%2).")
                .arg(sec.baglantiSuresi.count())
                .arg(yer);
        // With implicit TLS the handshake still belongs to connecting and its time limit.
        if (plan.tls == TlsKullanimi::Ortuk && !g.tlsKuruldu)
            return QStringLiteral("SMTP sunucusu güvenli bağlantı için %1 saniye içinde yanıt vermedi (%2).")
                .arg(sec.baglantiSuresi.count())
                .arg(yer);
        return QStringLiteral("SMTP sunucusu yanıt vermedi; %1 saniye beklendi (%2).")
            .arg(sec.yanitSuresi.count())
            .arg(yer);
    case CURLE_USE_SSL_FAILED:
        return plan.oturumAc
            ? QStringLiteral("Sunucu güvenli bağlantı (STARTTLS) sunmuyor. Kullanıcı adı ve "
                             "şifre şifrelenmemiş bağlantıdan gönderilmez; ileti gönderilmedi.")
            : QStringLiteral("Sunucu güvenli bağlantı (STARTTLS) sunmuyor; ileti gönderilmedi.");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Sunucunun sertifikası doğrulanamadı; bağlantının gerçekten %1 sunucusuna "
                              "yapıldığı bilinemiyor. İleti gönderilmedi.")
            .arg(plan.sunucu);
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Sertifika dosyası okunamadı: %1").arg(sec.caDosyasi);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Sunucuyla güvenli bağlantı kurulamadı (%1). Bağlantı güvenliği ayarını ve "
                              "kapı numarasını denetleyin.")
            .arg(yer);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Sunucu kullanıcı adını veya şifreyi kabul etmedi.");
    case CURLE_AUTH_ERROR:
        return QStringLiteral("Sunucuyla ortak bir oturum açma yöntemi bulunamadı.");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Sunucu bağlantıyı kabul etmedi.");
    // If the last reply began with 4 or 5, the server refused; otherwise the connection is taken
    // to have dropped.
    case CURLE_SEND_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
        if (!g.sonYanit.isEmpty() && (g.sonYanit.startsWith(u'4') || g.sonYanit.startsWith(u'5')))
            return QStringLiteral("Sunucu iletiyi kabul etmedi.");
        return QStringLiteral("Sunucuyla bağlantı koptu.");
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Sunucuyla bağlantı koptu.");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Gönderim durduruldu.");
    default:
        break;
    }
    return QStringLiteral("E-posta gönderilemedi.");
}

// Existence, folder and size are checked from the file's metadata before opening. The read then
// asks for enBuyuk+1 bytes, so a file that grew after the check is still caught. With a 25 MiB
// limit, a file grown to 26 MiB yields 25 MiB+1 bytes and is refused.
Sonuclu<EkVerisi> ekiOku(const QString &yol, qint64 enBuyuk)
{
    Sonuclu<EkVerisi> s;
    const QFileInfo fi(yol);
    const auto mb
        = [](qint64 n) { return QLocale(QLocale::Turkish).toString(double(n) / (1024.0 * 1024.0), 'f', 1); };
    if (!fi.exists()) {
        s.sonuc = Sonuc::hata(QStringLiteral("Eklenecek dosya bulunamadı: %1").arg(yol));
        return s;
    }
    if (fi.isDir()) {
        s.sonuc = Sonuc::hata(QStringLiteral("Eklenecek dosya bir klasör: %1").arg(yol));
        return s;
    }
    if (fi.size() > enBuyuk) {
        s.sonuc
            = Sonuc::hata(QStringLiteral("Eklenecek dosya çok büyük (%1 MB); en çok %2 MB gönderilebilir: %3")
                              .arg(mb(fi.size()), mb(enBuyuk), yol));
        return s;
    }
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        s.sonuc = Sonuc::hata(QStringLiteral("Eklenecek dosya okunamadı: %1 (%2)").arg(yol, f.errorString()));
        return s;
    }
    s.deger.veri = f.read(enBuyuk + 1);
    if (f.error() != QFileDevice::NoError) {
        s.sonuc = Sonuc::hata(QStringLiteral("Eklenecek dosya okunamadı: %1 (%2)").arg(yol, f.errorString()));
        return s;
    }
    if (s.deger.veri.size() > enBuyuk) {
        s.sonuc = Sonuc::hata(QStringLiteral("Eklenecek dosya çok büyük; en çok %1 MB gönderilebilir: %2")
                                  .arg(mb(enBuyuk), yol));
        return s;
    }
    return s;
}

// A random UUID at the sender's domain; "localhost" stands in when the address has nothing after
// '@'.
QByteArray iletiKimligi(const QString &adres)
{
    const QString alan = adres.section(u'@', 1);
    return '<' + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@'
        + (alan.isEmpty() ? QByteArray("localhost") : alan.toLatin1()) + '>';
}

// Only an empty box sends the user to the settings window; a broken value is a refusal.
bool ayarBos(const EpostaAyarlari &a)
{
    return a.sunucu.trimmed().isEmpty() || a.adSoyad.trimmed().isEmpty() || a.adres.trimmed().isEmpty();
}

} // namespace

// Leading blank, the fixed headline, a blank, two line breaks, then the explanation.
QString gonderilemediMesaji(const QString &aciklama)
{
    return u' ' + QString::fromUtf16(kMailGonderilemedi) + QStringLiteral(" \n\n") + aciklama;
}

QString gonderildiMesaji()
{
    return u' ' + QString::fromUtf16(kBilgileriGonderildi) + QStringLiteral(" \n");
}

QString BaglantiPlani::url() const
{
    const QString ad = sunucu.contains(u':') ? u'[' + sunucu + u']' : sunucu;
    return QStringLiteral("%1://%2:%3").arg(tls == TlsKullanimi::Ortuk ? u"smtps" : u"smtp", ad).arg(kapi);
}

QString BaglantiPlani::tanim() const
{
    const QString ad = sunucu.contains(u':') ? u'[' + sunucu + u']' : sunucu;
    QString guvenlik;
    switch (tls) {
    case TlsKullanimi::Ortuk:
        guvenlik = QStringLiteral("SSL/TLS");
        break;
    case TlsKullanimi::Zorunlu:
        guvenlik = QStringLiteral("STARTTLS");
        break;
    case TlsKullanimi::Istege:
        guvenlik = QStringLiteral("sunucu sunarsa STARTTLS");
        break;
    }
    return QStringLiteral("%1:%2, %3").arg(ad).arg(kapi).arg(guvenlik);
}

// The port is the one given with the host, or 465, 587 or 25 by mode. In Otomatik mode only port
// 465 means implicit TLS; otherwise a log-in makes STARTTLS mandatory, and without one it is only
// tried. Otomatik with "mail.x:587" and a user name gives 587 with Zorunlu.
Sonuclu<BaglantiPlani> baglantiPlani(const EpostaAyarlari &a)
{
    Sonuclu<BaglantiPlani> p;
    const Sonuclu<SmtpSunucusu> s = sunucuyuCoz(a.sunucu);
    if (!s) {
        p.sonuc = s.sonuc;
        return p;
    }
    p.deger.sunucu = s.deger.ad;
    p.deger.oturumAc = !a.kullaniciAdi.trimmed().isEmpty();
    switch (a.guvenlik) {
    case SmtpGuvenligi::Tls:
        p.deger.kapi = s.deger.kapi ? s.deger.kapi : 465;
        p.deger.tls = TlsKullanimi::Ortuk;
        break;
    case SmtpGuvenligi::Starttls:
        p.deger.kapi = s.deger.kapi ? s.deger.kapi : 587;
        p.deger.tls = TlsKullanimi::Zorunlu;
        break;
    case SmtpGuvenligi::Otomatik:
        // 25 is where the old settings (a host without a port) always sent.
        p.deger.kapi = s.deger.kapi ? s.deger.kapi : 25;
        if (p.deger.kapi == 465)
            p.deger.tls = TlsKullanimi::Ortuk;
        else
            p.deger.tls = p.deger.oturumAc ? TlsKullanimi::Zorunlu : TlsKullanimi::Istege;
        break;
    }
    return p;
}

GonderimSonucu epostaGonder(const EpostaAyarlari &ayarlar, const QString &sifre, const Ileti &ileti,
    const GonderimSecenekleri &sec, const DurumBildirimi &durum)
{
    // Everything that can be refused is refused before connecting.
    if (const auto eksik = epostaAyarEksigi(ayarlar))
        return reddet(
            eksik->mesaj, ayarBos(ayarlar) ? GonderimDurumu::AyarEksik : GonderimDurumu::Reddedildi);
    const Sonuclu<BaglantiPlani> planSonucu = baglantiPlani(ayarlar);
    if (!planSonucu)
        return reddet(planSonucu.sonuc.metin);
    const BaglantiPlani &plan = planSonucu.deger;
    // Credentials are never sent over a connection whose TLS is merely attempted.
    if (plan.oturumAc && plan.tls == TlsKullanimi::Istege)
        return reddet(QStringLiteral("Kullanıcı adı ve şifre şifrelenmemiş bağlantıdan gönderilmez."));

    QString hata;
    const std::optional<QStringList> alicilar = aliciListesi(ileti.kime, &hata);
    if (!alicilar)
        return reddet(hata);
    if (const auto sorun = basliktaSorun(QStringLiteral("Konu"), ileti.konu))
        return reddet(*sorun);
    const QString gonderen = ayarlar.adres.trimmed();
    const QString adSoyad = ayarlar.adSoyad.trimmed();

    EkVerisi ek;
    QString ekAdi;
    const bool ekVar = !ileti.ekDosya.isEmpty();
    if (ekVar) {
        Sonuclu<EkVerisi> okunan = ekiOku(ileti.ekDosya, sec.enBuyukEk);
        if (!okunan)
            return reddet(okunan.sonuc.metin);
        ek = std::move(okunan.deger);
        ekAdi = QFileInfo(ileti.ekDosya).fileName();
    }
    // The stop flag is checked once here; from now on ilerleme checks it.
    if (sec.durdur && sec.durdur->load())
        return reddet(QStringLiteral("Gönderim durduruldu."), GonderimDurumu::Durduruldu);

    curlHazirla();
    // The unique_ptr frees the handle on every return below.
    const std::unique_ptr<CURL, CurlSil> curl(curl_easy_init());
    if (!curl)
        return reddet(QStringLiteral("E-posta gönderimi başlatılamadı."), GonderimDurumu::Basarisiz);
    CURL *c = curl.get();

    Gorusme gorusme;
    gorusme.durum = durum;
    gorusme.durdur = sec.durdur;
    // Zeroed so it reads as empty when curl writes no detail.
    char hataTamponu[CURL_ERROR_SIZE] = {};

    // Headers; every text in them has been checked for line breaks or is encoded.
    std::unique_ptr<curl_slist, CurlSil> basliklar;
    // curl_slist_append returns the list's new head, so ownership is released to it and taken
    // back.
    const auto baslikEkle = [&](const QByteArray &satir) {
        basliklar.reset(curl_slist_append(basliklar.release(), satir.constData()));
    };
    // Local time; epostaTarihi writes the offset.
    baslikEkle("Date: " + epostaTarihi(QDateTime::currentDateTime()));
    baslikEkle("From: " + adresBasligi(adSoyad, gonderen));
    // One address a line, so that a long list never makes an over-long header line.
    baslikEkle("To: " + alicilar->join(QStringLiteral(",\r\n ")).toLatin1());
    // No Subject header is written for an empty subject.
    if (!ileti.konu.isEmpty())
        baslikEkle("Subject: " + yapisizBaslik(ileti.konu));
    baslikEkle("Message-ID: " + iletiKimligi(gonderen));

    // The envelope recipients for RCPT TO, each in angle brackets.
    std::unique_ptr<curl_slist, CurlSil> alicilarListesi;
    for (const QString &a : *alicilar)
        alicilarListesi.reset(
            curl_slist_append(alicilarListesi.release(), ('<' + a.toLatin1() + '>').constData()));

    // The MIME tree is built on this handle and freed by CurlSil.
    const std::unique_ptr<curl_mime, CurlSil> mime(curl_mime_init(c));
    const QByteArray govde = satirSonlariCrLf(ileti.metin).toUtf8();
    curl_mimepart *metinParcasi = curl_mime_addpart(mime.get());
    curl_mime_data(metinParcasi, govde.constData(), size_t(govde.size()));
    curl_mime_type(metinParcasi, "text/plain; charset=UTF-8");
    curl_mime_encoder(metinParcasi, "quoted-printable");

    std::unique_ptr<curl_slist, CurlSil> ekBasliklari;
    if (ekVar) {
        curl_mimepart *ekParcasi = curl_mime_addpart(mime.get());
        // The size is given up front and no free function is passed: ek is a local that outlives
        // curl_easy_perform.
        curl_mime_data_cb(ekParcasi, curl_off_t(ek.veri.size()), ekOku, ekAra, nullptr, &ek);
        // The type comes from the file name's extension only; an empty or malformed name falls
        // back to application/octet-stream.
        const QString tur = QMimeDatabase().mimeTypeForFile(ekAdi, QMimeDatabase::MatchExtension).name();
        const QByteArray turAdi
            = tur.isEmpty() || !tur.contains(u'/') ? QByteArray("application/octet-stream") : tur.toLatin1();
        ekBasliklari.reset(
            curl_slist_append(nullptr, ("Content-Type: " + turAdi + turAdiParametresi(ekAdi)).constData()));
        ekBasliklari.reset(curl_slist_append(ekBasliklari.release(),
            ("Content-Disposition: attachment" + dosyaAdiParametresi(ekAdi)).constData()));
        // Ownership flag 0: ekBasliklari keeps the list and must live until the transfer ends.
        curl_mime_headers(ekParcasi, ekBasliklari.get(), 0);
        curl_mime_encoder(ekParcasi, "base64");
    }

    // These byte arrays are locals that live until after curl_easy_perform.
    const QByteArray url = plan.url().toLatin1();
    const QByteArray mailFrom = '<' + gonderen.toLatin1() + '>';
    const QByteArray kullanici = ayarlar.kullaniciAdi.trimmed().toUtf8();
    const QByteArray parola = sifre.toUtf8();
    const QByteArray caDosyasi = QFile::encodeName(sec.caDosyasi);

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Only SMTP schemes are allowed for this handle.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps curl from using signals for timeouts, which is needed when it runs outside the main
    // thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, hataTamponu);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, alicilarListesi.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, basliklar.get());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    // Not set for implicit TLS, where the smtps scheme already encrypts. CURLUSESSL_ALL ends with
    // CURLE_USE_SSL_FAILED when STARTTLS is not offered; CURLUSESSL_TRY goes on unencrypted.
    if (plan.tls != TlsKullanimi::Ortuk)
        curl_easy_setopt(c, CURLOPT_USE_SSL,
            plan.tls == TlsKullanimi::Zorunlu ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
    if (!sec.caDosyasi.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caDosyasi.constData());
    // Turning checking off disables both the chain and the host-name check; 2 is the host-name
    // check level.
    const long denetle = ayarlar.sertifikaDenetimi ? 1L : 0L;
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, denetle);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, denetle ? 2L : 0L);
    if (plan.oturumAc) {
        curl_easy_setopt(c, CURLOPT_USERNAME, kullanici.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, parola.constData());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(sec.baglantiSuresi.count()));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(sec.yanitSuresi.count()));
    // The transfer is aborted when it stays under 1 byte per second for yanitSuresi seconds, which
    // catches a stalled upload.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(sec.yanitSuresi.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(sec.toplamSure.count()));
    // Required for hataAyikla to be called at all.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, hataAyikla);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &gorusme);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, ilerleme);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &gorusme);

    gorusme.bildir(QStringLiteral("SMTP sunucusuna bağlanılıyor: %1").arg(plan.tanim()));
    const CURLcode kod = curl_easy_perform(c);

    GonderimSonucu s;
    long smtpKodu = 0;
    // The code of the last SMTP reply, 0 when none arrived.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &smtpKodu);
    s.smtpKodu = smtpKodu;
    s.sunucuYaniti = gorusme.sonYanit;
    s.curlHatasi = QString::fromUtf8(hataTamponu).trimmed();
    if (kod == CURLE_OK) {
        s.aciklama = QStringLiteral("İleti sunucuya teslim edildi.");
        gorusme.bildir(s.aciklama);
        return s;
    }
    // Durduruldu only when the progress callback stopped the transfer; every other failure is
    // Basarisiz.
    s.durum = kod == CURLE_ABORTED_BY_CALLBACK ? GonderimDurumu::Durduruldu : GonderimDurumu::Basarisiz;
    s.aciklama = neden(kod, gorusme, plan, sec);
    // A stop needs no server text or curl detail.
    if (kod != CURLE_ABORTED_BY_CALLBACK) {
        if (!s.sunucuYaniti.isEmpty())
            s.aciklama += QStringLiteral("\nSunucunun yanıtı: ") + s.sunucuYaniti;
        if (!s.curlHatasi.isEmpty())
            s.aciklama += QStringLiteral("\n(") + s.curlHatasi + u')';
    }
    return s;
}

// Only empty settings boxes are turned back here; other defects are left to epostaGonder, which
// refuses them. A password is needed only with a user name; a password given in the options wins
// over the keyring and is not stored.
GonderimSonucu SendEMail(const QString &programYolu, const Ileti &ileti, const GonderimSecenekleri &sec,
    const DurumBildirimi &durum)
{
    // An old plain-text password goes into the keyring on first use; when that fails the user
    // is asked for the password below, and the file keeps what it had.
    eskiSifreyiTasi(programYolu);
    const Sonuclu<EpostaAyarlari> ayarlar = epostaAyarlariniOku(programYolu);
    if (!ayarlar)
        return reddet(ayarlar.sonuc.metin);
    if (const auto eksik = epostaAyarEksigi(ayarlar.deger); eksik && ayarBos(ayarlar.deger))
        return reddet(eksik->mesaj, GonderimDurumu::AyarEksik);
    QString sifre;
    if (!ayarlar.deger.kullaniciAdi.trimmed().isEmpty()) {
        if (sec.sifre) {
            sifre = *sec.sifre;
        } else {
            const AnahtarlikSonucu o = smtpSifresiniOku(ayarlar.deger);
            if (!o.tamam())
                return reddet(o.durum == AnahtarlikDurumu::KayitYok
                        ? QStringLiteral("Şifre saklı değil; gönderebilmek için şifreyi girin.")
                        : o.mesaj + QStringLiteral(" Gönderebilmek için şifreyi girin; saklanmayacak."),
                    GonderimDurumu::SifreGerekli);
            sifre = o.sifre;
        }
    }
    return epostaGonder(ayarlar.deger, sifre, ileti, sec, durum);
}

} // namespace belgebas
