#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace belgebas::test {

struct CliSonucu {
    int kod = -1;
    QString out;
    QString err;
};

// Runs belgebas-cli with the arguments and waits for it (at most a few minutes).
CliSonucu cliCalistir(const QStringList &args, const QByteArray &stdinData = QByteArray());

// Runs any program; kod -1 when it could not start.
CliSonucu programCalistir(const QString &program, const QStringList &args, int timeoutMs = 120000);

// A PDF read back with poppler's tools: its number of pages (-1 when unreadable), a page's text.
int pdfSayfaSayisi(const QString &pdf);
QString pdfSayfaMetni(const QString &pdf, int sayfa);

} // namespace belgebas::test
