#pragma once

#include <QString>
#include <QVariant>

namespace belgebas {

// Null becomes empty text; unless keepBlanks, leading and trailing blanks go.
QString Bos_Deger(const QVariant &value, bool keepBlanks = false);

// The trimmed text as a number when it is one, else 0.
double N_TVAL(const QVariant &value);

// The leading number of a text: optional blanks, optional sign, digits with "." as the
// decimal point; 0 when there is none ("297,5" gives 297, "" gives 0).
double Sayisal_Deger(const QString &text);

// Rounds to the nearest whole number, a tie going to the even neighbour.
qint64 Tam_Sayi(double value);

// Sayisal_Deger rounded as a whole-number column stores it.
inline qint64 Tam_Deger(const QString &text) { return Tam_Sayi(Sayisal_Deger(text)); }

// dd.mm.yyyy (separators "/", "-" or "."), day 1..31, month 1..12, year 1900..2040,
// and a real calendar date.
bool Tarih_Kontrol(const QVariant &value);

// Digits, comma, point and backspace pass; any other key becomes 0.
int Sayi_Tusu(int key);

// Replaces every occurrence left to right; a replacement is never searched again.
QString Metin_Degistir(const QString &text, const QString &find, const QString &replacement);

// A readable file (or, with folder, an existing folder) at path.
bool Dosya_Var(const QString &path, bool folder = false);

} // namespace belgebas
