// belgebas-demo-gen [--students N] OUTDIR
// Writes the demo school's companion databases: OUTDIR/Sabit.mdb, OUTDIR/Data/Kalfa.mdb and
// OUTDIR/Data/ISLETME.MDB.

#include "demo_school.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace belgebas;

namespace {

// Prints usage to the given stream and returns 2, the exit status for bad arguments; the --help
// path sends it to stdout and ignores that value.
int kullanim(QTextStream &err)
{
    err << "Kullanım: belgebas-demo-gen [--students N] ÇIKIŞ_KLASÖRÜ\n"
        << "  Demo okulunun Sabit.mdb, Data/Kalfa.mdb ve Data/ISLETME.MDB dosyalarını yazar.\n"
        << "  --students N  öğrenci sayısı (varsayılan " << demo::kDemoOgrenciSayisi << ")\n";
    err.flush();
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Options and the output folder may come in any order, and a later --students overrides an
    // earlier one.
    QStringList args = app.arguments().mid(1);
    int sayi = demo::kDemoOgrenciSayisi;
    QString cikis;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == u"--students" || a.startsWith(u"--students=")) {
            QString deger;
            if (a == u"--students") {
                if (args.isEmpty()) {
                    err << "--students bir sayı bekliyor.\n";
                    return kullanim(err);
                }
                deger = args.takeFirst();
            } else {
                // Drops the 11 characters of "--students=", so "--students=50" leaves "50".
                deger = a.mid(11);
            }
            bool ok = false;
            sayi = deger.toInt(&ok);
            // toInt fails on empty or non-numeric text, so "--students=" alone is rejected;
            // accepted counts are 1 to kEnCokOgrenci.
            if (!ok || sayi < 1 || sayi > demo::kEnCokOgrenci) {
                err << "Öğrenci sayısı 1 ile " << demo::kEnCokOgrenci << " arasında olmalı: \"" << deger << "\"\n";
                return 2;
            }
        } else if (a == u"--help" || a == u"-h") {
            kullanim(out);
            return 0;
        } else if (a.startsWith(u'-') || !cikis.isEmpty()) {
            err << "Tanınmayan argüman: " << a << '\n';
            return kullanim(err);
        } else {
            cikis = a;
        }
    }
    if (cikis.isEmpty())
        return kullanim(err);

    const QDir kok(cikis);
    // mkpath creates OUTDIR and OUTDIR/Data in one call and also succeeds when they already exist.
    if (!QDir().mkpath(kok.filePath(QStringLiteral("Data")))) {
        err << "Klasör oluşturulamadı: " << kok.filePath(QStringLiteral("Data")) << '\n';
        return 1;
    }

    // The table holds pointers into okul, which stays alive for the whole write loop.
    const demo::DemoOkulu okul = demo::demoOkuluUret(sayi);
    const std::pair<QString, const fixtures::JetDatabase *> dosyalar[] = {
        {QStringLiteral("Sabit.mdb"), &okul.sabit},
        {QStringLiteral("Data/Kalfa.mdb"), &okul.ogrenci},
        {QStringLiteral("Data/ISLETME.MDB"), &okul.isletme},
    };
    // The first failed write stops with status 1, and files already written stay on disk.
    for (const auto &[ad, db] : dosyalar) {
        QString hata;
        const QString yol = kok.filePath(ad);
        if (!fixtures::writeJet4(yol, *db, &hata)) {
            err << "Yazılamadı: " << yol << ": " << hata << '\n';
            return 1;
        }
        // Native separators are used only in the message; the write itself uses the path built by
        // QDir.
        out << "Yazıldı: " << QDir::toNativeSeparators(yol) << '\n';
    }
    out << "Öğrenci sayısı: " << sayi << '\n';
    return 0;
}
