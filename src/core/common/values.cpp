/*
 * Small value helpers used by the windows and the CLI. Bos_Deger turns a database value into
 * display text, with dates as dd.MM.yyyy. N_TVAL, Sayisal_Deger and Tam_Sayi turn text into
 * numbers, and any failure gives 0 rather than an error. The remaining functions check dates,
 * filter number-box keys, replace text and test paths, each on its own.
 */
#include "common/values.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace belgebas {

QString Bos_Deger(const QVariant &value, bool keepBlanks)
{
    // A null or invalid variant gives the empty text whatever its type.
    if (value.isNull() || !value.isValid())
        return QString();
    QString text;
    switch (value.typeId()) {
    case QMetaType::QDate:
        text = value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        break;
    case QMetaType::QDateTime:
        // A date-time shows only its date; the time of day is dropped.
        text = value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
        break;
    default:
        text = value.toString();
    }
    return keepBlanks ? text : text.trimmed();
}

double N_TVAL(const QVariant &value)
{
    const QString text = Bos_Deger(value);
    bool ok = false;
    const double number = text.toDouble(&ok);
    // Infinity and NaN become 0, so callers get only finite values.
    if (!ok || !std::isfinite(number))
        return 0;
    return number;
}

double Sayisal_Deger(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Blanks and tabs are skipped before the sign; any other leading character stops the parse at
    // once.
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString number;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        number += text[i++];
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            number += c;
            digits = true;
        } else if (c == u'.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    // A sign or point with no digit, such as "-" or ".", gives 0.
    if (!digits)
        return 0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

qint64 Tam_Sayi(double value)
{
    if (!std::isfinite(value))
        return 0;
    // 9e18 is just below the qint64 limit of about 9.22e18, so the casts below never overflow.
    constexpr double limit = 9.0e18;
    if (value > limit)
        return static_cast<qint64>(limit);
    if (value < -limit)
        return static_cast<qint64>(-limit);
    // nearbyint follows the current rounding mode; in the default mode 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<qint64>(std::nearbyint(value));
}

bool Tarih_Kontrol(const QVariant &value)
{
    // Blanks are kept so that " 1.02.2020" fails the length test rather than being trimmed into a
    // date.
    const QString text = Bos_Deger(value, true);
    if (text.size() != 10)
        return false;
    auto separator = [](QChar c) { return c == u'/' || c == u'-' || c == u'.'; };
    if (!separator(text[2]) || !separator(text[5]))
        return false;
    bool okDay = false, okMonth = false, okYear = false;
    const int day = text.mid(0, 2).toInt(&okDay);
    const int month = text.mid(3, 2).toInt(&okMonth);
    const int year = text.mid(6, 4).toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return false;
    // Every character must be a digit or a separator; this rejects fields such as "+1" that toInt
    // would accept.
    for (QChar c : text)
        if (!c.isDigit() && !separator(c))
            return false;
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1900 || year > 2040)
        return false;
    // QDate rejects impossible days the range test lets through: 31.04.2020 or 29.02.2019.
    return QDate(year, month, day).isValid();
}

int Sayi_Tusu(int key)
{
    // 8 is the backspace key code.
    if ((key >= '0' && key <= '9') || key == ',' || key == '.' || key == 8)
        return key;
    return 0;
}

QString Metin_Degistir(const QString &text, const QString &find, const QString &replacement)
{
    // An empty search text would match at every position; the text is returned unchanged.
    if (find.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(find, from);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        // The search goes on after the replaced occurrence: "aaa" with "aa" replaced by "a" gives
        // "aa".
        from = at + find.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

bool Dosya_Var(const QString &path, bool folder)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (folder)
        return info.isDir();
    // Only a regular file counts, not a folder or a missing path; opening it proves it can be
    // read.
    if (!info.isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace belgebas
