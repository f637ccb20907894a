// The issuance register with many records: recording a run's pages, the reprint check before a
// bulk run, reading the list (all, and filtered by a name), the window's model, and the XLSX
// export. Prints one line per N.

#include "bench_support.h"
#include "store/layout_database.h"
#include "workflows/issuance_register.h"
#include "workflows/issuance_register_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace belgebas;

namespace {

// Takes every page and keeps nothing: the time is the register's alone.
class BosCikti final : public PageSink {
public:
    bool addPage(const CertificatePage &, QString *) override { return true; }
    bool finish(QString *) override { return true; }
    void abort() override { }
};

} // namespace

// For each record count N, a fresh register is made in its own temporary folder, filled and then
// timed step by step; one table row is printed per N.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QList<int> sayilar;
    for (const QString &a : app.arguments().mid(1))
        sayilar << a.toInt();
    if (sayilar.isEmpty())
        sayilar = { 1000, 10000, 50000 };
    out << "records | record run ms | reprint check ms | read all ms | read by name ms | model ms | xlsx ms\n";
    for (const int n : sayilar) {
        QTemporaryDir klasor;
        QString hata;
        if (!Veritabani_Olustur(layoutDatabasePath(klasor.path()), &hata)) {
            out << "HATA " << hata << Qt::endl;
            return 1;
        }
        const Ogrenci_Veri_Dizisi dizi = bench::demoVerisi(n);
        Ogrenci_Veri_Dizisi numarali = dizi;
        // Rows are used from index 1, so every row gets a distinct Kutuk_No from 1 to n.
        for (int i = 1; i <= n; ++i)
            numarali.satirlar[static_cast<size_t>(i)][Kutuk_No] = QString::number(i);

        QElapsedTimer sure;
        sure.start();
        KayitBilgisi bilgi;
        bilgi.veriKlasoru = klasor.path();
        bilgi.formNo = 1;
        bilgi.yer = QStringLiteral("Okul_Yazicisi");
        // Page `sira` maps to row `sira + 1`, so page 0 takes row 1.
        bilgi.satir = [&numarali](int sira) { return &numarali.satirlar[static_cast<size_t>(sira) + 1]; };
        std::unique_ptr<PageSink> sink = kayitliCikti(std::make_unique<BosCikti>(), std::move(bilgi), &hata);
        const CertificatePage sayfa;
        // If `kayitliCikti` gave no sink, no pages are added and the check below reports `hata`.
        for (int i = 0; sink && i < n; ++i)
            sink->addPage(sayfa, &hata);
        if (!sink || !sink->finish(&hata)) {
            out << "HATA " << hata << Qt::endl;
            return 1;
        }
        // `restart` returns the time since the last start and starts again, so each figure covers
        // its own step alone.
        const qint64 kayit = sure.restart();

        const auto onceki = oncekiBasimlar(klasor.path(), 1, numarali);
        const qint64 denetim = sure.restart();

        SqliteDatabase db;
        kayitDefteriAc(klasor.path(), db);
        auto hepsi = kayitlariOku(db);
        const qint64 okuma = sure.restart();
        KayitSuzgeci suzgec;
        suzgec.ogrenci = QStringLiteral("gülşen öztürk");
        const auto adla = kayitlariOku(db, suzgec);
        const qint64 suzme = sure.restart();

        BasimKaydiModeli model;
        model.setKayitlar(std::move(hepsi.deger));
        // Only every 97th row's column 4 is read: for n = 1000 that is rows 0, 97, …, 970, which
        // is 11 calls.
        for (int r = 0; r < model.rowCount(); r += 97)
            model.data(model.index(r, 4));
        const qint64 modelSure = sure.restart();

        const Sonuc xlsx = kayitlariXlsxYaz(model.kayitlar(), QDir(klasor.path()).filePath(QStringLiteral("k.xlsx")));
        const qint64 aktarma = sure.restart();
        // This runs after every step is timed, so a failure never shows up in a figure. The
        // reprint check must find one earlier print per numbered row, and the name filter must
        // match at least one record.
        if (!xlsx || onceki.deger.size() != static_cast<size_t>(n) || adla.deger.empty()) {
            out << "HATA " << xlsx.metin << Qt::endl;
            return 1;
        }
        out << n << " | " << kayit << " | " << denetim << " | " << okuma << " | " << suzme << " | " << modelSure
            << " | " << aktarma << Qt::endl;
    }
    return 0;
}
