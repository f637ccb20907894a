/*
 * Runs the windowed program from start to event loop. A first pass over the raw argv answers
 * --help and --version and picks the offscreen platform for --screens, all before any Qt object
 * exists; on Unix it then checks for a display and a runtime folder. It then builds the
 * QApplication with the Turkish locale and translation, parses the options again from Qt's
 * argument list, and resolves the data folder and printer target. The run either saves the screen
 * pictures or opens the main window through programiAc and enters the event loop. Usage errors end
 * with code 2, while a missing display, a bad data folder or a failed opening end with 1 or
 * programiAc's own code.
 */
#include "gui/app/application.h"

#include "common/data_folder.h"
#include "gui/app/screens.h"
#include "gui/app/startup.h"
#include "gui/common/artwork.h"
#include "gui/common/messages.h"
#include "printing/printer_target.h"
#include "workflows/main_menu.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <chrono>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace belgebas::gui {

namespace {

// Wall-clock nanoseconds since the epoch, so the value can be compared with a BELGEBAS_START_NS
// taken in another process before this one started.
qint64 simdiNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void kullanimYaz(QTextStream &s)
{
    s << "Kullanım: belgebas [--data-dir KLASÖR]\n\n"
         "  --data-dir KLASÖR   veri klasörü; verilmezse BELGEBAS_HOME ortam değişkeni,\n"
         "                      o da yoksa kullanıcının uygulama veri klasörü\n"
         "  --version           sürümü yazar\n";
    s.flush();
}

} // namespace

void uygulamaAdlariniKur()
{
    QCoreApplication::setApplicationName(QStringLiteral("belgebas"));
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationVersion(programSurumu());
}

bool turkceCeviriYukle(QCoreApplication &uygulama)
{
    auto *ceviri = new QTranslator(&uygulama);
    if (ceviri->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(ceviri))
        return true;
    delete ceviri;
    return false;
}

int belgebasMain(int argc, char **argv)
{
    // Taken before anything else, so a paint time measured from main also covers Qt's start-up.
    const qint64 mainNs = simdiNs();
    // This pass reads raw argv before the QApplication exists, because the platform plugin is
    // chosen while that object is built; the full option parse comes later.
    for (int i = 1; i < argc; ++i) {
        // Answered without a display.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            QTextStream out(stdout);
            kullanimYaz(out);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            QTextStream(stdout) << "belgebas " << programSurumu() << '\n';
            return 0;
        }
        // The pictures are made without a display.
        if (std::strncmp(argv[i], "--screens", 9) == 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Without a display Qt would abort; say what to do instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        QTextStream(stderr) << "belgebas bir ekran bulamadı (DISPLAY ya da WAYLAND_DISPLAY yok).\n"
                               "Pencereler olmadan aynı işler için belgebas-cli kullanın.\n";
        return 1;
    }
#endif
#ifdef Q_OS_UNIX
    // Qt warns on stderr without one (a shell without a desktop session); a private folder of
    // our own keeps the output clean.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // With a temp path of /tmp and uid 1000 this gives /tmp/runtime-1000, owner-only; if the
        // folder already exists mkdir fails and the existing one is used as it is.
        const QByteArray klasor = QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(getuid());
        ::mkdir(klasor.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", klasor);
    }
#endif
    uygulamaAdlariniKur();
    // Built only after the environment variables above are in place, since the platform is read
    // when the application object is constructed.
    QApplication uygulama(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The result is not needed: without the translation the standard buttons keep Qt's
    // untranslated texts.
    turkceCeviriYukle(uygulama);

    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = uygulama.arguments().mid(1);
    QString veriKlasoru, ekranKlasoru;
    bool boyayincaCik = false;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        // Accepts both "--opt VALUE" and "--opt=VALUE"; for "--data-dir=/srv/b" the value is
        // a.mid(10 + 1), which is "/srv/b". It fails only when the separate form has nothing after
        // it.
        auto deger = [&](const QString &ad, QString *hedef) {
            if (a == ad) {
                if (args.isEmpty()) {
                    err << ad << " bir klasör bekliyor.\n";
                    return false;
                }
                *hedef = args.takeFirst();
            } else {
                *hedef = a.mid(ad.size() + 1);
            }
            return true;
        };
        if (a == u"--data-dir" || a.startsWith(u"--data-dir=")) {
            if (!deger(QStringLiteral("--data-dir"), &veriKlasoru))
                return 2;
            // A whitespace-only folder such as "--data-dir=  " is refused here as well, not only
            // an empty one.
            if (veriKlasoru.trimmed().isEmpty()) {
                err << "--data-dir boş olamaz: bir klasör adı verin.\n";
                return 2;
            }
        } else if (a == u"--screens" || a.startsWith(u"--screens=")) {
            if (!deger(QStringLiteral("--screens"), &ekranKlasoru))
                return 2;
        } else if (a == u"--exit-after-paint") {
            boyayincaCik = true;
        } else {
            // --help and --version already returned in the first pass, so anything reaching this
            // point is unknown and ends with code 2 and the usage text.
            err << "Tanınmayan seçenek: " << a << '\n';
            kullanimYaz(err);
            return 2;
        }
    }

    QApplication::setWindowIcon(programSimgesi());
    // Kept as a local of this frame, so it stays in place until exec() returns.
    PencereRaporlayiciKurulumu raporlayici;
    QString klasorHatasi;
    const QString programYolu = Program_Yolu(veriKlasoru, &klasorHatasi);
    // An empty path means the folder could not be used; the reason is shown with no parent window,
    // because none exists yet.
    if (programYolu.isEmpty()) {
        mesajGoster(nullptr, klasorHatasi, QStringLiteral("Belge Basımı"), Simge::Hata);
        return 1;
    }
    // Set before the branch, so the screen-picture run works with the same printer target as a
    // normal run.
    yaziciHedefiniKur(programYolu);
    if (!ekranKlasoru.isEmpty())
        return ekranlariKaydet(ekranKlasoru, programYolu);

    bool sayiMi = false;
    // The variable is used only when it parses as an integer; for an unset variable or "abc",
    // sayiMi is false and the time taken in main is used.
    const qint64 baslamaNs = qEnvironmentVariable("BELGEBAS_START_NS").toLongLong(&sayiMi);
    const qint64 kaynakNs = sayiMi ? baslamaNs : mainNs;
    // Handed to programiAc with the main window; unless --exit-after-paint was given it does
    // nothing, so normal runs are not measured.
    auto olc = [&](AnaForm &anaForm) {
        if (!boyayincaCik)
            return;
        QObject::connect(&anaForm, &AnaForm::ilkBoyama, &uygulama, [kaynakNs] {
            // Reported once the painted window has been handed to the screen.
            QTimer::singleShot(0, qApp, [kaynakNs] {
                QTextStream(stdout) << "ilk boyama: " << QString::number((simdiNs() - kaynakNs) / 1e6, 'f', 1)
                                    << " ms" << Qt::endl;
                QCoreApplication::quit();
            });
        });
    };
    Acilis acilis = programiAc(programYolu, programinGirisleri(), olc);
    // No main window means the opening ended early; its exit code is returned without entering the
    // event loop.
    if (!acilis.anaForm)
        return acilis.cikisKodu;
    return uygulama.exec();
}

} // namespace belgebas::gui
