#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace belgebas {

// Header texts of an Internet message: everything that goes into a header line is checked or
// encoded here, so that no text of the user can add a header or an SMTP command.

// The message why a header text cannot be used (what names it, e.g. "Konu"), or nullopt.
// Line breaks and other control characters are refused; a tab is allowed.
std::optional<QString> basliktaSorun(const QString &ne, const QString &metin);

// The message why an address cannot be used, or nullopt. Accepted: local@domain in printable
// ASCII, without blanks, quotes, brackets or separators.
std::optional<QString> adresteSorun(const QString &adres);

// The recipients of a ";"-separated list, trimmed, empty entries skipped; nullopt and a message
// when one of them cannot be used or none is given.
std::optional<QStringList> aliciListesi(const QString &kime, QString *hata);

// An unstructured header value (the subject): ASCII as it is, anything else as RFC 2047
// encoded words ("=?UTF-8?B?...?="), folded with CR LF and a blank between words.
QByteArray yapisizBaslik(const QString &metin);

// "Display Name <local@domain>" with the name quoted or RFC 2047 encoded; only the address
// when the name is empty.
QByteArray adresBasligi(const QString &ad, const QString &adres);

// The parameters naming an attachment: for Content-Disposition "filename*=UTF-8''..." after
// RFC 2231 (split into numbered parts when long), for Content-Type name="..." with RFC 2047
// words, as older mail programs read it. Both start with "; " and may span folded lines.
QByteArray dosyaAdiParametresi(const QString &dosyaAdi);
QByteArray turAdiParametresi(const QString &dosyaAdi);

// RFC 5322 date: "Fri, 13 Dec 2024 10:00:00 +0300".
QByteArray epostaTarihi(const QDateTime &zaman);

// Line ends of a body as CR LF.
QString satirSonlariCrLf(const QString &metin);

} // namespace belgebas
