/*
 * Implements the register subcommands. List and export select print records from the issuance
 * register through a shared filter, and spoil marks one record as a spoiled print with a reason.
 * Each command parses its options first and exits with 2 on any option error. It then prepares the
 * layout database and opens the register, exiting with 1 on any failure there or in the read or
 * write that follows. Records come out as JSON objects, tab-separated rows or an xlsx file.
 */
#include "command.h"
#include "window_context.h"

#include "workflows/issuance_register.h"

#include <QJsonArray>
#include <QJsonObject>

#include <limits>
#include <utility>

namespace belgebas::cli {
namespace {

// "12.12.2026" or "2026-12-12".
bool tarihAl(const QString &metin, QDate *tarih, QString *hata)
{
    // The day-first dotted form is tried first, then ISO; both ignore surrounding spaces, but the
    // error message echoes the text as it was given.
    QDate d = QDate::fromString(metin.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(metin.trimmed(), Qt::ISODate);
    if (!d.isValid()) {
        *hata = QStringLiteral("Geçersiz tarih: \"%1\" (GG.AA.YYYY bekleniyor)").arg(metin);
        return false;
    }
    *tarih = d;
    return true;
}

// The layout database prepared as every window prepares it, then the register.
bool defterAc(Baglam &b, SqliteDatabase &db)
{
    // The layout database is opened and closed again before the same handle is used to open the
    // register.
    if (!belgeVeritabaniAc(b, db))
        return false;
    db.close();
    const Sonuc s = kayitDefteriAc(b.veriKlasoru, db);
    // Only the register's own failure is printed here.
    if (!s)
        b.err << s.metin << '\n';
    return bool(s);
}

QJsonObject kayitJson(const BasimKaydi &k)
{
    // Keys are fixed English names, and the time is written in ISO form.
    return QJsonObject {
        { QStringLiteral("id"), k.id },
        { QStringLiteral("time"), k.zaman.toString(Qt::ISODate) },
        { QStringLiteral("form"), k.formNo },
        { QStringLiteral("student"), k.ogrenciNo },
        { QStringLiteral("name"), k.adi },
        { QStringLiteral("surname"), k.soyadi },
        { QStringLiteral("certificate_no"), k.belgeNo },
        { QStringLiteral("certificate_date"), k.belgeTarihi },
        { QStringLiteral("trade"), k.meslek },
        { QStringLiteral("branch"), k.dal },
        { QStringLiteral("output"), k.cikti },
        { QStringLiteral("printer"), k.yer },
        { QStringLiteral("reprint"), k.yenidenBasim },
        { QStringLiteral("spoiled"), k.bozuk },
        { QStringLiteral("spoiled_reason"), k.bozukNedeni },
    };
}

// The filter options shared by list and export; false after printing the error.
bool suzgecAl(Baglam &b, Argumanlar &a, KayitSuzgeci *s)
{
    QString hata, bas, son;
    const bool basVar = a.deger(QStringLiteral("--from"), &bas, &hata);
    const bool sonVar = a.deger(QStringLiteral("--to"), &son, &hata);
    a.deger(QStringLiteral("--student"), &s->ogrenciNo, &hata);
    a.deger(QStringLiteral("--trade"), &s->meslek, &hata);
    a.deger(QStringLiteral("--name"), &s->ogrenci, &hata);
    s->yalnizYeniden = a.bayrak(QStringLiteral("--reprints"));
    // Dates are parsed only while no earlier error exists, so the first error found is the one
    // printed.
    if (hata.isEmpty() && basVar)
        tarihAl(bas, &s->baslangic, &hata);
    if (hata.isEmpty() && sonVar)
        tarihAl(son, &s->bitis, &hata);
    if (!hata.isEmpty()) {
        b.err << hata << '\n';
        return false;
    }
    return true;
}

// The records the filter selects from the register; false after printing the error.
bool suzulmusKayitlar(Baglam &b, const KayitSuzgeci &suzgec, std::vector<BasimKaydi> *kayitlar)
{
    SqliteDatabase db;
    if (!defterAc(b, db))
        return false;
    Sonuclu<std::vector<BasimKaydi>> okunan = kayitlariOku(db, suzgec);
    if (!okunan) {
        b.err << okunan.sonuc.metin << '\n';
        return false;
    }
    *kayitlar = std::move(okunan.deger);
    return true;
}

int registerList(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    KayitSuzgeci suzgec;
    if (!suzgecAl(b, a, &suzgec))
        return 2;
    bool json = false;
    if (!listeArgumanlari(b, a, &json))
        return 2;
    std::vector<BasimKaydi> kayitlar;
    if (!suzulmusKayitlar(b, suzgec, &kayitlar))
        return 1;
    // JSON output is one array of record objects; text output is a header line followed by one
    // tab-separated row per record, with one cell per header column.
    if (json) {
        QJsonArray dizi;
        for (const BasimKaydi &k : kayitlar)
            dizi.append(kayitJson(k));
        b.out << jsonMetni(dizi) << '\n';
        return 0;
    }
    b.out << kayitBasliklari().join(u'\t') << '\n';
    for (const BasimKaydi &k : kayitlar) {
        QStringList hucreler;
        for (int c = 0; c < kayitBasliklari().size(); ++c)
            hucreler << kayitHucresi(k, c);
        b.out << hucreler.join(u'\t') << '\n';
    }
    return 0;
}

int registerExport(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    KayitSuzgeci suzgec;
    if (!suzgecAl(b, a, &suzgec))
        return 2;
    QString hata, dosya;
    const bool dosyaVar = a.deger(QStringLiteral("--xlsx"), &dosya, &hata);
    // A missing or blank --xlsx is refused, but only when reading the options raised no error
    // first.
    if (hata.isEmpty() && (!dosyaVar || dosya.trimmed().isEmpty()))
        hata = QStringLiteral("--xlsx DOSYA gerekli.");
    // Unused arguments are checked last, after every option has been read.
    if (hata.isEmpty())
        a.bosMu(&hata);
    if (!hata.isEmpty()) {
        b.err << hata << '\n';
        return 2;
    }
    std::vector<BasimKaydi> kayitlar;
    if (!suzulmusKayitlar(b, suzgec, &kayitlar))
        return 1;
    const Sonuc s = kayitlariXlsxYaz(kayitlar, dosya);
    if (!s) {
        b.err << s.metin << '\n';
        return 1;
    }
    b.out << QStringLiteral("%1 kayıt yazıldı: %2").arg(kayitlar.size()).arg(dosya) << '\n';
    return 0;
}

int registerSpoil(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    QString hata, neden;
    const bool nedenVar = a.deger(QStringLiteral("--reason"), &neden, &hata);
    const QStringList kalan = a.kalanlar();
    int id = 0;
    // Exactly one positional record number from 1 upward is required, and --reason must be
    // non-blank; each check runs only while no earlier error exists, so a single message is
    // printed.
    if (hata.isEmpty() && kalan.size() != 1)
        hata = QStringLiteral("Bir kayıt numarası gerekli: register spoil NO --reason METİN");
    if (hata.isEmpty())
        tamSayiAl(kalan.front(), 1, std::numeric_limits<int>::max(), QStringLiteral("Kayıt numarası"), &id, &hata);
    if (hata.isEmpty() && (!nedenVar || neden.trimmed().isEmpty()))
        hata = QStringLiteral("--reason METİN gerekli: bozuk basımın nedeni.");
    if (!hata.isEmpty()) {
        b.err << hata << '\n';
        return 2;
    }
    SqliteDatabase db;
    if (!defterAc(b, db))
        return 1;
    // A failure to mark the record is printed and gives exit code 1.
    const Sonuc s = bozukIsaretle(db, id, neden);
    if (!s) {
        b.err << s.metin << '\n';
        return 1;
    }
    b.out << QStringLiteral("%1 numaralı kayıt bozuk basım olarak işaretlendi.").arg(id) << '\n';
    return 0;
}

// Usage fragment for the filter options, shared by the list and export usage lines.
const QString kSuzgecKullanimi = QStringLiteral("[--from TARİH] [--to TARİH] [--student NO] [--trade METİN] "
                                                "[--name METİN] [--reprints]");

// Registers the three register subcommands with their usage lines.
KomutKaydi k1(QStringLiteral("register list"),
    QStringLiteral("register list %1 [--json]   basım kaydı").arg(kSuzgecKullanimi), registerList);
KomutKaydi k2(QStringLiteral("register export"),
    QStringLiteral("register export --xlsx DOSYA %1   basım kaydını Excel'e aktarır").arg(kSuzgecKullanimi),
    registerExport);
KomutKaydi k3(QStringLiteral("register spoil"),
    QStringLiteral("register spoil NO --reason METİN   kaydı bozuk basım olarak işaretler"), registerSpoil);

} // namespace
} // namespace belgebas::cli
