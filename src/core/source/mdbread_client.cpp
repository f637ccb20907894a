/*
 * Runs the belgebas-mdbread reader as a child process and loads the SQLite image it prints into
 * the caller's connection. ayriSurecteOku waits for the child within the given time and turns each
 * way it can end into a result with a Turkish message. Only after a clean exit with output does it
 * deserialize a copy of the bytes. bulunanOkuyucuYolu chooses which helper to run.
 */
#include "source/mdbread_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

#include <cstring>

namespace belgebas {

namespace {

QString sqliteHatasi(sqlite3 *db)
{
    // sqlite3_errmsg16 gives the message of the last failed call on db as native-order UTF-16,
    // which is read here directly as char16_t.
    return QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(db)));
}

} // namespace

SurecSonucu ayriSurecteOku(const QString &helper, const QString &path, bool tumTablolar, int zamanAsimiMs,
    sqlite3 *db, QString *error)
{
    QProcess process;
    process.setProgram(helper);
    QStringList arguments;
    if (tumTablolar)
        arguments << QStringLiteral("--tum");
    arguments << QStringLiteral("--") << path;
    process.setArguments(arguments);
    // libmdb's own warnings go to stderr; they mean nothing to the user.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(10000))
        return SurecSonucu::Baslamadi;
    // On timeout the child is killed and reaped with a bounded wait. The message rounds the limit
    // up to whole seconds, so 2500 ms shows as 3.
    if (!process.waitForFinished(zamanAsimiMs)) {
        process.kill();
        process.waitForFinished(5000);
        if (error)
            *error = QStringLiteral("dosya %1 saniyede okunamadı; bozuk olabilir")
                         .arg((zamanAsimiMs + 999) / 1000);
        return SurecSonucu::Okunamadi;
    }
    const QByteArray output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit) {
        if (error)
            *error = QStringLiteral("dosya bozuk; okunurken okuyucu program durdu");
        return SurecSonucu::Okunamadi;
    }
    // Exit code 3 is the reader reporting a file it could not read; its standard output then holds
    // that message instead of an image.
    if (process.exitCode() == 3) {
        if (error)
            *error = QString::fromUtf8(output).trimmed();
        return SurecSonucu::Okunamadi;
    }
    if (process.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("dosya bozuk; okunurken okuyucu program durdu");
        return SurecSonucu::Okunamadi;
    }
    if (output.isEmpty()) {
        if (error)
            *error = QStringLiteral("okuyucu program bir kopya vermedi");
        return SurecSonucu::Okunamadi;
    }
    // With FREEONCLOSE SQLite owns and later frees the buffer, so the buffer must come from
    // sqlite3_malloc64 and hold a copy of output, whose own storage ends with this function.
    auto *data = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(output.size())));
    if (!data) {
        if (error)
            *error = QStringLiteral("bellek yetmedi");
        return SurecSonucu::Okunamadi;
    }
    std::memcpy(data, output.constData(), std::size_t(output.size()));
    // The count query makes SQLite read the schema, so a malformed image fails here rather than at
    // the caller's first query.
    if (sqlite3_deserialize(db, "main", data, output.size(), output.size(),
            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE)
            != SQLITE_OK
        || sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error)
            *error
                = QStringLiteral("okuyucu programın verdiği kopya kullanılamadı (%1)").arg(sqliteHatasi(db));
        return SurecSonucu::Okunamadi;
    }
    return SurecSonucu::Okundu;
}

QString bulunanOkuyucuYolu()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("belgebas-mdbread.exe");
#else
    const QString name = QStringLiteral("belgebas-mdbread");
#endif
    // applicationDirPath needs an application object; without one, only the build-tree path is
    // tried.
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
#ifdef BELGEBAS_MDBREAD_PATH
    const QString built = QString::fromUtf8(BELGEBAS_MDBREAD_PATH);
    if (QFileInfo(built).isExecutable())
        return built;
#endif
    return QString();
}

} // namespace belgebas
