/*
 * Runs a program as a child process, optionally writes data to its standard input, waits with a
 * time limit, and collects its exit code and both outputs as UTF-8 text. The CLI runner and the
 * two poppler helpers for PDF page count and page text all use this one function.
 */
#include "support/cli_runner.h"

#include <QProcess>

namespace belgebas::test {

static CliSonucu calistir(const QString &program, const QStringList &args, const QByteArray &stdinData,
    int timeoutMs)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.start();
    CliSonucu s;
    if (!p.waitForStarted()) {
        s.err = p.errorString();
        return s;
    }
    if (!stdinData.isEmpty())
        p.write(stdinData);
    p.closeWriteChannel();
    // On timeout the child is killed and waited for, so it does not outlive the call; kod stays
    // -1.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        s.err = QStringLiteral("zaman aşımı");
        return s;
    }
    s.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

CliSonucu cliCalistir(const QStringList &args, const QByteArray &stdinData)
{
    return calistir(QStringLiteral(BELGEBAS_CLI_PATH), args, stdinData, 300000);
}

CliSonucu programCalistir(const QString &program, const QStringList &args, int timeoutMs)
{
    return calistir(program, args, QByteArray(), timeoutMs);
}

int pdfSayfaSayisi(const QString &pdf)
{
    const CliSonucu s = programCalistir(QStringLiteral("pdfinfo"), { pdf });
    // pdfinfo prints a line like "Pages: 3", and mid(6) skips the six characters of "Pages:",
    // leaving 3.
    for (const QString &satir : s.out.split(u'\n'))
        if (satir.startsWith(u"Pages:"))
            return satir.mid(6).trimmed().toInt();
    return -1;
}

QString pdfSayfaMetni(const QString &pdf, int sayfa)
{
    return programCalistir(QStringLiteral("pdftotext"),
        { QStringLiteral("-f"), QString::number(sayfa), QStringLiteral("-l"), QString::number(sayfa), pdf,
            QStringLiteral("-") })
        .out;
}

} // namespace belgebas::test
