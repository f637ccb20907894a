/*
 * Gives GoogleTest readable printers for QString, QByteArray and QVariant, so a failed assertion
 * shows their values.
 */
#pragma once

// Readable failure messages for Qt types in every test.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// Bytes are shown as space-separated hex pairs.
inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << "QByteArray(" << b.toHex(' ').toStdString() << ')';
}

inline void PrintTo(const QVariant &v, std::ostream *os)
{
    *os << "QVariant(" << v.typeName() << ", " << v.toString().toStdString() << ')';
}
