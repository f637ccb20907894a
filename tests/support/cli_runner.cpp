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

} // namespace belgebas::test
