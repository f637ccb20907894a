#pragma once

// Reading a QTextDocument back: its text block by block and the format of a piece of text.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <optional>

namespace belgebas::yardimtest {

// Blocks joined by '\n'; line breaks (U+2028), tabs and no-break spaces stay as they are.
inline QString metin(const QTextDocument &belge)
{
    QStringList bloklar;
    for (QTextBlock b = belge.begin(); b.isValid(); b = b.next())
        bloklar << b.text();
    return bloklar.join(u'\n');
}

// The format of the first fragment that holds parca.
inline std::optional<QTextCharFormat> bicim(const QTextDocument &belge, const QString &parca)
{
    for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(parca))
                return it.fragment().charFormat();
        }
    }
    return std::nullopt;
}

// As bicim, failing the test when no fragment holds parca.
inline QTextCharFormat bicimi(const QTextDocument &belge, const QString &parca)
{
    const auto f = bicim(belge, parca);
    if (!f) {
        ADD_FAILURE() << "no fragment holds \"" << parca.toStdString() << '"';
        return {};
    }
    return *f;
}

// The block that holds parca.
inline QTextBlock blok(const QTextDocument &belge, const QString &parca)
{
    for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
        if (b.text().contains(parca))
            return b;
    }
    return {};
}

inline QByteArray dosya(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString gonderilenYardim()
{
    return QStringLiteral(BELGEBAS_SOURCE_DIR "/data/help.rtf");
}

} // namespace belgebas::yardimtest
