#include "command.h"

#include "common/data_folder.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace belgebas;
using namespace belgebas::cli;

static const QString kProgram = QStringLiteral("belgebas-cli [--data-dir KLASÖR]");

static void kullanimYaz(QTextStream &s)
{
    s << "Kullanım: " << kProgram << " KOMUT [SEÇENEKLER]\n\nKomutlar:\n";
    for (const Komut &k : komutlar())
        s << "  " << k.kullanim << '\n';
    s << "\nBir komutun kullanımı: belgebas-cli KOMUT --help\n";
    s.flush();
}

// A usage line is the syntax, then, after a wide gap, what the command does.
static void komutKullanimiYaz(QTextStream &s, const Komut &k)
{
    const qsizetype bosluk = k.kullanim.indexOf(QStringLiteral("   "));
    const QString soz = bosluk < 0 ? k.kullanim : k.kullanim.left(bosluk);
    const QString aciklama = bosluk < 0 ? QString() : k.kullanim.mid(bosluk).trimmed();
    s << "Kullanım: " << kProgram << ' ' << soz << '\n';
    if (!aciklama.isEmpty())
        s << '\n' << aciklama << '\n';
    s.flush();
}

// The commands whose name begins with the word ("layout" gives "layout show", "layout defaults").
static std::vector<const Komut *> altKomutlar(const QString &kelime)
{
    std::vector<const Komut *> sonuc;
    for (const Komut &k : komutlar())
        if (k.ad.startsWith(kelime + u' '))
            sonuc.push_back(&k);
    return sonuc;
}

int main(int argc, char **argv)
{
    // Never needs a display, whatever the environment asks for: without one another platform
    // aborts (xcb) or draws its texts as black bars (minimal).
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_UNIX
    // Qt warns on stderr without one; a private folder of our own keeps the output clean.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir = QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(getuid());
        ::mkdir(dir.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
#endif
    // Qt sees the program name only, so that no option of ours is taken as one of Qt's
    // (-platform, -display, -reverse, ...). The arguments are read as Qt reads them.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    QGuiApplication::setApplicationName(QStringLiteral("belgebas"));
    // No organisation name: the per-user folder is ~/.local/share/belgebas, as for the windows.
    QGuiApplication::setOrganizationName(QString());

    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString veriKlasoru;
    while (!args.isEmpty() && args.first().startsWith(u'-')) {
        const QString a = args.takeFirst();
        if (a == u"--data-dir" || a.startsWith(u"--data-dir=")) {
            if (a == u"--data-dir" && args.isEmpty()) {
                err << "--data-dir bir klasör bekliyor.\n";
                return 2;
            }
            veriKlasoru = a == u"--data-dir" ? args.takeFirst() : a.mid(11);
            // An empty name would silently fall back to another folder.
            if (veriKlasoru.trimmed().isEmpty()) {
                err << "--data-dir için boş bir klasör adı verildi.\n";
                return 2;
            }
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
    const auto yardimMi = [](const QString &a) { return a == u"--help" || a == u"-h"; };
    if (!secilen) {
        const std::vector<const Komut *> altlar = altKomutlar(args.first());
        if (altlar.empty()) {
            err << "Bilinmeyen komut: " << args.join(u' ') << '\n';
            kullanimYaz(err);
            return 2;
        }
        const bool yardim = args.size() == 2 && yardimMi(args[1]);
        QTextStream &s = yardim ? out : err;
        if (yardim)
            s << args.first() << " komutunun alt komutları:\n";
        else if (args.size() == 1)
            s << args.first() << " komutundan sonra bir alt komut gerekli:\n";
        else
            s << "Bilinmeyen alt komut: " << args.join(u' ') << '\n'
              << args.first() << " komutunun alt komutları:\n";
        for (const Komut *k : altlar)
            s << "  " << k->kullanim << '\n';
        s.flush();
        return yardim ? 0 : 2;
    }
    const QStringList komutArgumanlari = args.mid(kelime);
    if (std::any_of(komutArgumanlari.begin(), komutArgumanlari.end(), yardimMi)) {
        komutKullanimiYaz(out, *secilen);
        return 0;
    }

    QString hata;
    const QString klasor = Program_Yolu(veriKlasoru, &hata);
    if (klasor.isEmpty()) {
        err << hata << '\n';
        return 1;
    }
    Baglam baglam{klasor, out, err};
    const int sonuc = secilen->calistir(baglam, komutArgumanlari);
    out.flush();
    err.flush();
    return sonuc;
}
