// belgebas-mdbread [--tum] [--] FILE.mdb
// Copies the companion tables of FILE into an SQLite database and writes its bytes to stdout
// (exit 0). On failure it writes a Turkish message to stdout and exits 3 (1 is what
// AddressSanitizer uses for a crash). The file is opened read only.

#include "source/mdb_snapshot.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

using namespace belgebas;

static int hata(const QString &message)
{
    const QByteArray bytes = message.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    return 3;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QStringList args = app.arguments().mid(1);
    bool all = false;
    while (!args.isEmpty() && args.first().startsWith(u'-')) {
        const QString option = args.takeFirst();
        if (option == u"--")
            break;
        if (option == u"--tum")
            all = true;
        else
            return hata(QStringLiteral("bilinmeyen seçenek %1").arg(option));
    }
    if (args.size() != 1)
        return hata(QStringLiteral("kullanım: belgebas-mdbread [--tum] DOSYA.mdb"));

    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return hata(QStringLiteral("geçici kopya açılamadı"));
    }
    QString error;
    if (!trHarmanlamaKur(db, &error) || !mdbOku(args.first(), db, all, &error)) {
        sqlite3_close(db);
        return hata(error);
    }
    sqlite3_int64 size = 0;
    unsigned char *bytes = sqlite3_serialize(db, "main", &size, 0);
    if (!bytes) {
        sqlite3_close(db);
        return hata(QStringLiteral("geçici kopya yazılamadı"));
    }
    const bool written
        = std::fwrite(bytes, 1, std::size_t(size), stdout) == std::size_t(size) && std::fflush(stdout) == 0;
    sqlite3_free(bytes);
    sqlite3_close(db);
    return written ? 0 : hata(QStringLiteral("geçici kopya yazılamadı"));
}
