/*
 * Runs the built command-line program as a child process and checks its usage behaviour: help for
 * every command, group commands given without a subcommand, starting with no display, and refusal
 * of empty data folder names. cliCalistir runs the program with the test's own environment.
 * ortamlaCalistir copies the system environment, lets a callback edit it and then starts the
 * program, so each case controls variables such as HOME or BELGEBAS_HOME. The expected exit codes
 * are 0 for help, 2 for usage errors and 1 for an empty BELGEBAS_HOME. Every data folder lives in
 * a QTemporaryDir and is removed after the test.
 */
#include "support/cli_runner.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using belgebas::test::cliCalistir;
using belgebas::test::CliSonucu;

namespace {

// Runs the CLI with the test's environment changed by degistir.
CliSonucu ortamlaCalistir(const QStringList &args, const std::function<void(QProcessEnvironment &)> &degistir)
{
    // The environment must be set on the process before start, so the callback edits a copy of the
    // system environment first.
    QProcess p;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    degistir(ortam);
    p.setProcessEnvironment(ortam);
    p.start(QStringLiteral(BELGEBAS_CLI_PATH), args);
    CliSonucu s;
    // The program gets up to 300000 ms (five minutes). If it fails to start or runs over time it
    // is killed and waited for, and the default-constructed result is returned without reading any
    // output.
    if (!p.waitForStarted() || !p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    // A crash or kill is mapped to -2 so that it is not read as a normal exit code.
    s.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// Multi-word entries such as "layout show" are split on spaces into separate arguments before they
// are passed. Each entry must also be the exact text that follows the usage prefix in that
// command's help.
const QStringList kKomutlar { QStringLiteral("init"), QStringLiteral("layout show"),
    QStringLiteral("layout defaults"), QStringLiteral("demo"), QStringLiteral("forms"),
    QStringLiteral("select-form"), QStringLiteral("dates"), QStringLiteral("mark-date"),
    QStringLiteral("student"), QStringLiteral("students"), QStringLiteral("periods"),
    QStringLiteral("trades"), QStringLiteral("list"), QStringLiteral("print") };

} // namespace

TEST(UsageCli, EveryCommandExplainsItselfAndTouchesNothing)
{
    QTemporaryDir dir;
    // The folder is only named here, never created. The last check requires that none of the help
    // runs created it.
    const QString veri = dir.filePath(QStringLiteral("veri"));
    for (const QString &komut : kKomutlar) {
        for (const QString &yardim : { QStringLiteral("--help"), QStringLiteral("-h") }) {
            // For example "layout show" with "-h" gives the arguments --data-dir, veri, layout,
            // show, -h, so help is asked after the full command path.
            const QStringList args = QStringList { QStringLiteral("--data-dir"), veri } + komut.split(u' ')
                + QStringList { yardim };
            const CliSonucu s = cliCalistir(args);
            EXPECT_EQ(s.kod, 0) << args.join(u' ').toStdString() << ": " << s.err.toStdString();
            // The usage line must begin with the command as typed. This ties each help text to its
            // own command rather than to the general list.
            EXPECT_TRUE(
                s.out.startsWith(QStringLiteral("Kullanım: belgebas-cli [--data-dir KLASÖR] ") + komut))
                << s.out.toStdString();
            EXPECT_TRUE(s.err.isEmpty()) << s.err.toStdString();
        }
    }
    // Help for a command that takes a number: not read as the number.
    const CliSonucu s = cliCalistir(
        { QStringLiteral("--data-dir"), veri, QStringLiteral("student"), QStringLiteral("--help") });
    // The check covers all 14 commands × 2 help flags, plus this run. If any of those 29 runs had
    // opened or created the data folder, this fails.
    EXPECT_FALSE(s.out.contains(QStringLiteral("bulunamadı")));
    EXPECT_FALSE(QFileInfo::exists(veri)) << "help opened the data folder";
}

TEST(UsageCli, AGroupWithoutItsSubcommandListsThem)
{
    QTemporaryDir dir;
    const QStringList veri { QStringLiteral("--data-dir"), dir.path() };
    // kod is the expected exit code, and stdoutta says whether the subcommand list is expected on
    // stdout (asked-for help) or on stderr (an error).
    struct Case {
        QStringList args;
        int kod;
        bool stdoutta;
    } cases[] = {
        { { QStringLiteral("layout") }, 2, false },
        { { QStringLiteral("layout"), QStringLiteral("bogus") }, 2, false },
        { { QStringLiteral("layout"), QStringLiteral("--help") }, 0, true },
    };
    for (const Case &c : cases) {
        const CliSonucu s = cliCalistir(veri + c.args);
        const std::string ad = c.args.join(u' ').toStdString();
        EXPECT_EQ(s.kod, c.kod) << ad;
        // Whichever stream should carry the list is checked. The other stream is not examined.
        const QString metin = c.stdoutta ? s.out : s.err;
        EXPECT_TRUE(metin.contains(QStringLiteral("layout show"))) << ad << ": " << metin.toStdString();
        EXPECT_TRUE(metin.contains(QStringLiteral("layout defaults"))) << ad;
        EXPECT_FALSE(metin.contains(QStringLiteral("Bilinmeyen komut"))) << ad;
        // Only the group's commands, not the whole list.
        EXPECT_FALSE(metin.contains(QStringLiteral("mark-date"))) << ad;
    }
    // A bare group name is the one case that must also say that a subcommand is missing, on top of
    // listing the subcommands.
    const CliSonucu s = cliCalistir(veri + QStringList { QStringLiteral("layout") });
    EXPECT_TRUE(s.err.contains(QStringLiteral("alt komut"))) << s.err.toStdString();
}

TEST(UsageCli, NoDisplayIsNeededWhateverThePlatformAsked)
{
    // A real, a headless and a nonexistent platform name are all tried with both display variables
    // removed. Help must work in every case, so the program must not need a display connection.
    for (const char *platform : { "xcb", "wayland", "minimal", "nosuchplatform" }) {
        const CliSonucu s = ortamlaCalistir({ QStringLiteral("--help") }, [&](QProcessEnvironment &e) {
            e.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
            e.remove(QStringLiteral("DISPLAY"));
            e.remove(QStringLiteral("WAYLAND_DISPLAY"));
        });
        EXPECT_EQ(s.kod, 0) << platform << ": " << s.err.toStdString();
        EXPECT_TRUE(s.out.startsWith(QStringLiteral("Kullanım:"))) << platform;
    }
    // Qt's own options are not Qt's here.
    const CliSonucu s
        = cliCalistir({ QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help") });
    // Exit code 2 and the unknown-option message show that the program parses -platform itself
    // instead of handing it to Qt.
    EXPECT_EQ(s.kod, 2);
    EXPECT_TRUE(s.err.contains(QStringLiteral("Tanınmayan seçenek: -platform"))) << s.err.toStdString();
}

TEST(UsageCli, AnEmptyDataFolderNameIsAnError)
{
    QTemporaryDir ev;
    // This is where the per-user database would land when HOME points at the temporary folder.
    // XDG_DATA_HOME is removed so that the per-user folder is derived from HOME alone.
    const QString kullanici = ev.filePath(QStringLiteral(".local/share/belgebas/DIPLOMA2.sqlite"));
    const auto evde = [&](QProcessEnvironment &e) {
        e.insert(QStringLiteral("HOME"), ev.path());
        e.remove(QStringLiteral("XDG_DATA_HOME"));
    };
    struct Case {
        const char *ad;
        QStringList args;
        // nullopt means the variable is removed, while an empty QString means it is set but empty.
        // These are the two cases the test tells apart.
        std::optional<QString> belgebasHome;
        int kod;
        const char *mesajda;
    } cases[] = {
        { "--data-dir \"\"", { QStringLiteral("--data-dir"), QString(), QStringLiteral("init") },
            std::nullopt, 2, "--data-dir" },
        { "--data-dir=", { QStringLiteral("--data-dir="), QStringLiteral("init") }, std::nullopt, 2,
            "--data-dir" },
        { "--data-dir blank", { QStringLiteral("--data-dir"), QStringLiteral("  "), QStringLiteral("init") },
            std::nullopt, 2, "--data-dir" },
        { "BELGEBAS_HOME empty", { QStringLiteral("init") }, QString(), 1, "BELGEBAS_HOME" },
    };
    for (const Case &c : cases) {
        const CliSonucu s = ortamlaCalistir(c.args, [&](QProcessEnvironment &e) {
            evde(e);
            if (c.belgebasHome)
                e.insert(QStringLiteral("BELGEBAS_HOME"), *c.belgebasHome);
            else
                e.remove(QStringLiteral("BELGEBAS_HOME"));
        });
        EXPECT_EQ(s.kod, c.kod) << c.ad << ": " << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mesajda))) << c.ad << ": " << s.err.toStdString();
        // A refused data folder name must end the run before anything is created in the per-user
        // location.
        EXPECT_FALSE(QFileInfo::exists(kullanici)) << c.ad << ": fell back to the per-user folder";
    }

    // Not set at all: the per-user folder; set: that folder.
    CliSonucu s = ortamlaCalistir({ QStringLiteral("init") }, [&](QProcessEnvironment &e) {
        evde(e);
        e.remove(QStringLiteral("BELGEBAS_HOME"));
    });
    // With BELGEBAS_HOME unset, init must succeed and create the database file in the per-user
    // folder under the fake HOME.
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    EXPECT_TRUE(QFileInfo(kullanici).isFile());
    const QString ortam = ev.filePath(QStringLiteral("ortam"));
    s = ortamlaCalistir({ QStringLiteral("init") }, [&](QProcessEnvironment &e) {
        evde(e);
        e.insert(QStringLiteral("BELGEBAS_HOME"), ortam);
    });
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    // When BELGEBAS_HOME names a folder that does not yet exist, init creates it and puts the
    // database file inside.
    EXPECT_TRUE(QFileInfo(QDir(ortam).filePath(QStringLiteral("DIPLOMA2.sqlite"))).isFile());
}
