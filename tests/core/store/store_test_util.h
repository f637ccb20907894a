/*
 * Shared helpers for the store tests. Small readers run a statement on an open SqliteDatabase and
 * return the first value, a whole table as text, or a table's column names. A raw file reader
 * supports byte-for-byte comparisons. A fixture gives each test its own temporary folder holding a
 * newly created layout database, already open for reading and writing.
 */
#pragma once

#include "store/layout_database.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace belgebas::test {

// Runs a statement without values and fails the test when it fails.
inline void sql(SqliteDatabase &db, const QString &metin)
{
    VeritabaniHatasi h;
    // A fatal assertion inside a helper returns only from the helper, so the calling test keeps
    // running after it.
    ASSERT_TRUE(db.exec(metin, &h)) << metin.toStdString() << ": " << h.aciklama.toStdString();
}

inline QVariant tekDeger(SqliteDatabase &db, const QString &metin)
{
    SqliteStatement s;
    // Only the first column of the first row is read; a failed prepare or a query with no row
    // gives a null QVariant.
    if (!s.prepare(db, metin) || s.step() != SqliteStatement::Adim::Satir)
        return QVariant();
    return s.value(0);
}

inline qint64 sayi(SqliteDatabase &db, const QString &metin)
{
    // A null QVariant converts to 0, so "no row" and a real zero look the same to the caller.
    return tekDeger(db, metin).toLongLong();
}

// Every row of a table in storage order, each value with its storage class.
inline QStringList tabloDokumu(SqliteDatabase &db, const QString &tablo)
{
    QStringList satirlar;
    SqliteStatement s;
    // rowid order keeps the dump in storage order, so two dumps can be compared line by line.
    if (!s.prepare(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tablo)))
        return { QStringLiteral("<okunamadı>") };
    while (s.step() == SqliteStatement::Adim::Satir) {
        QStringList degerler;
        for (int i = 0; i < s.columnCount(); ++i) {
            const QVariant v = s.value(i);
            // The type name in front of each value lets an integer 5 and the text "5" differ in
            // the dump.
            degerler << (v.isNull() ? QStringLiteral("NULL")
                                    : QString::fromLatin1(v.typeName()) + u':' + v.toString());
        }
        satirlar << degerler.join(u'|');
    }
    return satirlar;
}

inline QStringList sutunlar(SqliteDatabase &db, const QString &tablo)
{
    QStringList adlar;
    SqliteStatement s;
    if (!s.prepare(db, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tablo)))
        return adlar;
    while (s.step() == SqliteStatement::Adim::Satir)
        adlar << s.value(0).toString();
    return adlar;
}

inline QByteArray dosyaIcerigi(const QString &yol)
{
    QFile f(yol);
    // A file that cannot be opened reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A data folder with a freshly created layout database.
class YeniVeritabani : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(klasor.isValid());
        yol = layoutDatabasePath(klasor.path());
        QString hata;
        ASSERT_TRUE(Veritabani_Olustur(yol, &hata)) << hata.toStdString();
        VeritabaniHatasi h;
        ASSERT_TRUE(db.open(yol, SqliteDatabase::Kip::OkuYaz, &h)) << h.aciklama.toStdString();
    }

    // klasor is declared before db, so db is destroyed first and the temporary folder last.
    QTemporaryDir klasor;
    QString yol;
    SqliteDatabase db;
};

} // namespace belgebas::test
