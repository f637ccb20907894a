/*
 * Tests the message-text helpers and the connection plan as plain functions, with no server
 * involved. Most tests are tables of input and expected outcome, run in a loop with the input
 * printed on failure. For encoded headers, two local helpers check the output: kodluCoz undoes
 * folding and RFC 2047 "B" encoding so a round trip can be compared with the original text, and
 * satirlarKisa checks that each folded line stays within a length. A header is acceptable only if
 * it is pure ASCII, has short lines and decodes back to exactly what went in.
 */
#include "mail/mime_text.h"
#include "mail/smtp_send.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace belgebas;

namespace {

// Builds a QString from a u"" literal, so the Turkish letters in the cases arrive as UTF-16
// exactly as written.
QString u16(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// Decodes "=?UTF-8?B?...?=" words the way a mail reader does: folding removed, blanks between
// adjacent encoded words dropped.
QString kodluCoz(const QByteArray &baslik)
{
    QByteArray tekSatir = baslik;
    // Unfolding comes first: each CRLF followed by a space becomes one space, so a folded header
    // turns into a single line of space-separated encoded words.
    tekSatir.replace("\r\n ", " ");
    QByteArray utf8;
    const QList<QByteArray> kelimeler = tekSatir.split(' ');
    for (const QByteArray &k : kelimeler) {
        // Any word that is not a complete encoded word makes the whole result empty, so a header
        // left as plain text can never decode equal to a non-empty subject.
        if (!k.startsWith("=?UTF-8?B?") || !k.endsWith("?="))
            return QString();
        // 10 is the length of "=?UTF-8?B?" and 12 adds the closing "?=". For example,
        // "=?UTF-8?B?aGk=?=" (16 bytes) gives mid(10, 4) = "aGk=". The bytes are joined before
        // UTF-8 decoding, so a character whose bytes span two words still comes back whole.
        utf8 += QByteArray::fromBase64(k.mid(10, k.size() - 12));
    }
    return QString::fromUtf8(utf8);
}

// Splits only on '\n', so each line keeps its trailing '\r' and the CR counts toward enCok; with
// 78, a folded line can hold 77 visible bytes.
bool satirlarKisa(const QByteArray &baslik, qsizetype enCok)
{
    for (const QByteArray &satir : baslik.split('\n')) {
        if (satir.size() > enCok)
            return false;
    }
    return true;
}

} // namespace

// Tab and the empty text are allowed, but CR, LF or any lone CR refuses the text, and so does the
// bell control character.
TEST(MimeMetni, HeaderTextsWithBreaksAreRefused)
{
    struct Case {
        const char16_t *metin;
        bool kabul;
    } cases[] = {
        { u"Katılım belgesi", true },
        { u"Sekmeli\tkonu", true },
        { u"", true },
        { u"Konu\r\nBcc: kurban@example.org", false },
        { u"Konu\nBcc: kurban@example.org", false },
        { u"Konu\r", false },
        { u"zil\u0007", false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(!basliktaSorun(QStringLiteral("Konu"), u16(c.metin)).has_value(), c.kabul)
            << u16(c.metin).toStdString();
    // The message names the field and says what is wrong.
    EXPECT_EQ(basliktaSorun(QStringLiteral("Konu"), QStringLiteral("a\r\nb")),
        QStringLiteral("Konu satır sonu içeremez."));
    // The NUL is appended as a QChar so that it surely sits inside the string between "a" and "b".
    const QString nulIle = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    EXPECT_TRUE(basliktaSorun(QStringLiteral("Konu"), nulIle).has_value());
}

// Only a plain dot-separated local part and domain pass. Quoting, angle brackets, commas,
// semicolons, blanks, double or edge dots and line breaks are all refused.
TEST(MimeMetni, AddressesAreCheckedBeforeTheyReachACommand)
{
    struct Case {
        const char *adres;
        bool kabul;
    } cases[] = {
        { "ali@example.org", true },
        { "ali.veli+belge@okul.k12.tr", true },
        { "posta@localhost", true },
        { "", false },
        { "ali", false },
        { "@example.org", false },
        { "ali@", false },
        { "ali@@example.org", false },
        { "ali@example..org", false },
        { "ali@.example.org", false },
        { ".ali@example.org", false },
        { "ali.@example.org", false },
        { "ali veli@example.org", false },
        { "ali@example.org>", false },
        { "<ali@example.org>", false },
        { "ali@example.org\r\nRCPT TO:<kurban@example.org>", false },
        { "ali@example.org\nDATA", false },
        { "\"ali\"@example.org", false },
        { "ali,veli@example.org", false },
        { "ali@example.org;", false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(!adresteSorun(QString::fromUtf8(c.adres)).has_value(), c.kabul) << c.adres;
    // A non-ASCII local part is refused, even when the letters are valid.
    EXPECT_TRUE(adresteSorun(u16(u"şükrü@example.org")).has_value());
    // The "->" assumes a problem was found; the message for a line break must mention "satır
    // sonu".
    EXPECT_TRUE(adresteSorun(QStringLiteral("a@b.org\r\nX"))->contains(QStringLiteral("satır sonu")));
}

TEST(MimeMetni, RecipientListSplitsOnSemicolons)
{
    QString hata;
    // Blanks around each entry are trimmed and the empty entries from ";;" or a trailing ";" are
    // dropped, leaving two addresses.
    const auto iki = aliciListesi(QStringLiteral(" ali@example.org ;veli@example.org;; "), &hata);
    ASSERT_TRUE(iki.has_value()) << hata.toStdString();
    EXPECT_EQ(*iki, QStringList({ QStringLiteral("ali@example.org"), QStringLiteral("veli@example.org") }));

    // A list made only of separators and blanks has no address at all, so the list is refused with
    // its own message.
    EXPECT_FALSE(aliciListesi(QStringLiteral(" ; "), &hata).has_value());
    EXPECT_EQ(hata, QStringLiteral("Alıcı adresi girilmemiş."));
    // A comma-separated list is refused, and the message points to ";" as the separator.
    EXPECT_FALSE(aliciListesi(QStringLiteral("ali@example.org, veli@example.org"), &hata).has_value());
    EXPECT_TRUE(hata.contains(QStringLiteral("\";\" ile ayırın"))) << hata.toStdString();
    // One bad entry fails the whole list, and its message is prefixed with "Alıcı: ".
    EXPECT_FALSE(aliciListesi(QStringLiteral("ali@example.org;veli@example.org\r\nDATA"), &hata).has_value());
    EXPECT_TRUE(hata.startsWith(QStringLiteral("Alıcı: "))) << hata.toStdString();
}

TEST(MimeMetni, SubjectIsEncodedIntoShortLinesAndDecodesBack)
{
    // Repeated six times, the subject is far longer than one line, so the encoder must split it
    // into several encoded words and fold them.
    const QString uzun = QString(u16(u"Çağrı ve İşıl'ın ustalık belgesi (ĞÜŞİÖÇ ğüşıöç) ")).repeated(6);
    const QString cases[] = {
        u16(u"Kalfalık belgesi"),
        u16(u"Ustalık belgesi: Şükrü Öztürk"),
        uzun,
        u16(u"😀 emoji ve ş"),
        QStringLiteral("=?UTF-8?B?aGFjaw==?= looks encoded"),
    };
    for (const QString &konu : cases) {
        const QByteArray baslik = yapisizBaslik(konu);
        // Every header byte must be below 0x80: non-ASCII letters may only appear in encoded form.
        for (char c : baslik)
            ASSERT_TRUE(uchar(c) < 0x80) << konu.toStdString();
        EXPECT_TRUE(satirlarKisa(baslik, 78)) << baslik.toStdString();
        // Output starting with "=?" is decoded and compared; any other output must be the subject
        // unchanged. The case that already looks encoded cannot pass through as is: kodluCoz would
        // hit the plain word "looks" and return empty, so the encoder has to encode it itself.
        if (baslik.startsWith("=?"))
            EXPECT_EQ(kodluCoz(baslik), konu);
        else
            EXPECT_EQ(QString::fromLatin1(baslik), konu);
    }
    // Pure ASCII with nothing special stays byte for byte.
    EXPECT_EQ(yapisizBaslik(QStringLiteral("Plain ASCII")), QByteArray("Plain ASCII"));
}

TEST(MimeMetni, SenderNameIsQuotedOrEncoded)
{
    // A plain name goes bare. A name with a comma or quotes is quoted, with the inner quotes
    // backslash-escaped. A blank name leaves only the bare address.
    EXPECT_EQ(adresBasligi(QStringLiteral("Ali Veli"), QStringLiteral("a@example.org")),
        "Ali Veli <a@example.org>");
    EXPECT_EQ(adresBasligi(QStringLiteral("Veli, Ali \"Usta\""), QStringLiteral("a@example.org")),
        "\"Veli, Ali \\\"Usta\\\"\" <a@example.org>");
    EXPECT_EQ(adresBasligi(QStringLiteral("  "), QStringLiteral("a@example.org")), "a@example.org");
    const QByteArray tr = adresBasligi(u16(u"Şükrü Öztürk"), QStringLiteral("a@example.org"));
    ASSERT_TRUE(tr.endsWith(" <a@example.org>"));
    EXPECT_EQ(kodluCoz(tr.left(tr.size() - 16)), u16(u"Şükrü Öztürk"));
}

TEST(MimeMetni, AttachmentNamesKeepTheirLetters)
{
    // Short ASCII names stay readable; anything else goes RFC 2231 (percent-encoded UTF-8,
    // split into numbered parts when long) and RFC 2047 for the old "name" parameter.
    EXPECT_EQ(dosyaAdiParametresi(QStringLiteral("belge.pdf")), ";\r\n filename=\"belge.pdf\"");
    EXPECT_EQ(dosyaAdiParametresi(u16(u"Öğrenci listesi.pdf")),
        ";\r\n filename*=UTF-8''%C3%96%C4%9Frenci%20listesi.pdf");
    const QString uzun = u16(u"Şükrü Öztürk'ün ustalık belgesi ve ekleri (ĞÜŞİÖÇ ğüşıöç) 2024.pdf");
    // This name is too long for one line, so it must come as numbered parts *0*, *1* and so on.
    const QByteArray p = dosyaAdiParametresi(uzun);
    EXPECT_TRUE(p.contains("filename*0*=UTF-8''")) << p.toStdString();
    EXPECT_TRUE(p.contains("filename*1*=")) << p.toStdString();
    EXPECT_TRUE(satirlarKisa(p, 78)) << p.toStdString();
    // Joined again and percent-decoded, the parts give the name back.
    QByteArray birlesik;
    // The leading ";" gives an empty first piece with no '=', which is skipped. Each later piece
    // adds what follows its first '=', so the part values are joined in order.
    for (const QByteArray &parca : p.split(';')) {
        const qsizetype esit = parca.indexOf('=');
        if (esit >= 0)
            birlesik += parca.mid(esit + 1);
    }
    ASSERT_TRUE(birlesik.startsWith("UTF-8''"));
    // mid(7) skips "UTF-8''", the charset and empty language of RFC 2231.
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(birlesik.mid(7))), uzun);

    const QByteArray ad = turAdiParametresi(u16(u"Öğrenci listesi.pdf"));
    ASSERT_TRUE(ad.startsWith(";\r\n name=\"=?UTF-8?B?")) << ad.toStdString();
    // The prefix ";\r\n name=\"" is 10 bytes, and the extra byte in size - 11 drops the closing
    // quote, leaving only the encoded word.
    EXPECT_EQ(kodluCoz(ad.mid(10, ad.size() - 11)), u16(u"Öğrenci listesi.pdf"));
}

TEST(MimeMetni, DateAndLineEnds)
{
    // The day of month has no leading zero ("1 Jan") while the hours are zero-padded. The offset
    // is a sign and hhmm, so -(4 h 30 min) gives "-0430".
    const QDateTime zaman(QDate(2024, 12, 13), QTime(9, 5, 7), QTimeZone(3 * 3600));
    EXPECT_EQ(epostaTarihi(zaman), "Fri, 13 Dec 2024 09:05:07 +0300");
    const QDateTime bati(QDate(2024, 1, 1), QTime(23, 0, 0), QTimeZone(-(4 * 3600 + 30 * 60)));
    EXPECT_EQ(epostaTarihi(bati), "Mon, 1 Jan 2024 23:00:00 -0430");
    // LF, CRLF and a lone CR all become CRLF, and an existing CRLF is not doubled.
    EXPECT_EQ(satirSonlariCrLf(QStringLiteral("a\nb\r\nc\rd\n")), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
}

TEST(BaglantiPlani, SecurityAndPortFollowTheSettings)
{
    struct Case {
        const char *sunucu;
        SmtpGuvenligi guvenlik;
        bool kullanici;
        const char *url;
        TlsKullanimi tls;
    } cases[] = {
        // Automatic: 465 is implicit TLS, any other port STARTTLS, required with a log-in.
        { "smtp.example.org", SmtpGuvenligi::Otomatik, true, "smtp://smtp.example.org:25",
            TlsKullanimi::Zorunlu },
        { "smtp.example.org", SmtpGuvenligi::Otomatik, false, "smtp://smtp.example.org:25",
            TlsKullanimi::Istege },
        { "smtp.example.org:587", SmtpGuvenligi::Otomatik, true, "smtp://smtp.example.org:587",
            TlsKullanimi::Zorunlu },
        { "smtp.example.org:465", SmtpGuvenligi::Otomatik, false, "smtps://smtp.example.org:465",
            TlsKullanimi::Ortuk },
        // Chosen: implicit TLS defaults to 465, STARTTLS to 587; a given port wins.
        { "smtp.example.org", SmtpGuvenligi::Tls, true, "smtps://smtp.example.org:465", TlsKullanimi::Ortuk },
        { "smtp.example.org:2465", SmtpGuvenligi::Tls, true, "smtps://smtp.example.org:2465",
            TlsKullanimi::Ortuk },
        { "smtp.example.org", SmtpGuvenligi::Starttls, false, "smtp://smtp.example.org:587",
            TlsKullanimi::Zorunlu },
        { "smtp.example.org:25", SmtpGuvenligi::Starttls, true, "smtp://smtp.example.org:25",
            TlsKullanimi::Zorunlu },
        { "[::1]:2525", SmtpGuvenligi::Starttls, true, "smtp://[::1]:2525", TlsKullanimi::Zorunlu },
        { "posta.örnek.com.tr", SmtpGuvenligi::Tls, true, "smtps://posta.xn--rnek-4qa.com.tr:465",
            TlsKullanimi::Ortuk },
    };
    // Each case needs only the server text, the security choice and whether a user name is set;
    // the other settings keep their defaults.
    for (const Case &c : cases) {
        EpostaAyarlari a;
        a.sunucu = QString::fromUtf8(c.sunucu);
        a.guvenlik = c.guvenlik;
        a.kullaniciAdi = c.kullanici ? QStringLiteral("ali") : QString();
        // Sonuclu tests true on success; on failure its reason is in sonuc.metin, which is
        // printed.
        const Sonuclu<BaglantiPlani> p = baglantiPlani(a);
        ASSERT_TRUE(p) << c.sunucu << " " << p.sonuc.metin.toStdString();
        EXPECT_EQ(p.deger.url(), QString::fromUtf8(c.url)) << c.sunucu;
        EXPECT_EQ(p.deger.tls, c.tls) << c.sunucu;
        EXPECT_EQ(p.deger.oturumAc, c.kullanici) << c.sunucu;
        // A log-in never goes where TLS is only taken when offered.
        EXPECT_FALSE(p.deger.oturumAc && p.deger.tls == TlsKullanimi::Istege) << c.sunucu;
    }
}

// Refused: empty or blank names, a port that is missing, 0, above 65535, signed or followed by
// text, a path, a blank, user info, two ports, a broken or invalid bracketed IPv6 address, a bare
// IPv6 address with a port, line breaks, and a leading dot or hyphen.
TEST(BaglantiPlani, BrokenServerNamesAreRefused)
{
    const char *cases[] = {
        "",
        "   ",
        "smtp.example.org:",
        "smtp.example.org:0",
        "smtp.example.org:65536",
        "smtp.example.org:+25",
        "smtp.example.org:25x",
        "smtp.example.org/evil",
        "smtp example.org",
        "user@smtp.example.org",
        "smtp.example.org:25:26",
        "[::1",
        "[::1]x",
        "[zz::1]:25",
        "::1:25",
        "smtp\r\n.example.org",
        ".example.org",
        "-bad.example.org",
    };
    for (const char *c : cases) {
        EpostaAyarlari a;
        a.sunucu = QString::fromUtf8(c);
        EXPECT_FALSE(baglantiPlani(a)) << c;
    }
}
