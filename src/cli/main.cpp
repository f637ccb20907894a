#include "command.h"

#include "common/data_folder.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

using namespace belgebas;
using namespace belgebas::cli;

static void kullanimYaz(QTextStream &s)
{
    s << "Kullanım: belgebas-cli [--data-dir KLASÖR] KOMUT [SEÇENEKLER]\n\nKomutlar:\n";
    for (const Komut &k : komutlar())
        s << "  " << k.kullanim << '\n';
    s.flush();
}

int main(int argc, char **argv)
{
    // Never needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_UNIX
    // Qt warns on stderr without one; a private folder of our own keeps the output clean.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir = QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(getuid());
        ::mkdir(dir.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
#endif
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("belgebas"));
    QGuiApplication::setOrganizationName(QStringLiteral("belgebas"));

    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    QString veriKlasoru;
    while (!args.isEmpty() && args.first().startsWith(u'-')) {
        const QString a = args.takeFirst();
        if (a == u"--data-dir") {
            if (args.isEmpty()) {
                err << "--data-dir bir klasör bekliyor.\n";
                return 2;
            }
            veriKlasoru = args.takeFirst();
        } else if (a.startsWith(u"--data-dir=")) {
            veriKlasoru = a.mid(11);
        } else if (a == u"--help" || a == u"-h") {
            kullanimYaz(out);
            return 0;
        } else if (a == u"--version") {
            out << "belgebas-cli " << BELGEBAS_VERSION << '\n';
            return 0;
        } else {
            err << "Tanınmayan seçenek: " << a << '\n';
            kullanimYaz(err);
            return 2;
        }
    }
    if (args.isEmpty()) {
        kullanimYaz(err);
        return 2;
    }

    // The longest command name that matches the leading words wins ("layout show").
    const Komut *secilen = nullptr;
    qsizetype kelime = 0;
    for (const Komut &k : komutlar()) {
        const QStringList parcalar = k.ad.split(u' ');
        if (parcalar.size() <= args.size() && args.mid(0, parcalar.size()) == parcalar
            && parcalar.size() > kelime) {
            secilen = &k;
            kelime = parcalar.size();
        }
    }
    if (!secilen) {
        err << "Bilinmeyen komut: " << args.join(u' ') << '\n';
        kullanimYaz(err);
        return 2;
    }

    Baglam baglam{Program_Yolu(veriKlasoru), out, err};
    const int sonuc = secilen->calistir(baglam, args.mid(kelime));
    out.flush();
    err.flush();
    return sonuc;
}
