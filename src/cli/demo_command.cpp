/*
 * The demo command sets up the demo school. It takes its source folder from --source or searches
 * for one holding all three files, prepares the layout database, and copies the files into the
 * data folder's "demo" subfolder, skipping any file whose bytes already match. It warns when the
 * chamber look-up would miss the copied business file, then reads the student database back for
 * counts and the newest certificate date. Form type 1 is bound to the copies as the only selected
 * type, and sat.ini and BelgeTarihi.ini are written. Each step stops on failure with exit code 1,
 * and argument errors give 2.
 */
#include "command.h"

#include "common/data_folder.h"
#include "common/ini_file.h"
#include "common/os_error.h"
#include "common/sat_ini.h"
#include "source/companion_db.h"
#include "source/old_layout_import.h"
#include "source/student_records.h"
#include "store/form_types.h"
#include "store/layout_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace belgebas::cli {
namespace {

const QString kSabit = QStringLiteral("Sabit.mdb");
const QString kOgrenci = QStringLiteral("Data/Kalfa.mdb");
const QString kIsletme = QStringLiteral("Data/ISLETME.MDB");
const QStringList kDosyalar{kSabit, kOgrenci, kIsletme};

bool demoKlasoruMu(const QString &klasor)
{
    // A folder qualifies only when all three files exist there as regular files.
    for (const QString &d : kDosyalar)
        if (!QFileInfo(QDir(klasor).filePath(d)).isFile())
            return false;
    return true;
}

// Installed: <prefix>/bin and <prefix>/share/belgebas/demo. From a build or source tree: a
// data/demo folder above the program, else the source tree the program was built from.
QStringList kaynakAdaylari()
{
    // The search order is the installed share folder next to bin, then from the program's folder
    // upwards through at most eight levels checking data/demo and share/belgebas/demo, then the
    // compiled-in source folder; demo takes the first folder that qualifies.
    QStringList adaylar;
    QDir d(QCoreApplication::applicationDirPath());
    adaylar << d.absoluteFilePath(QStringLiteral("../share/belgebas/demo"));
    for (int i = 0; i < 8; ++i) {
        adaylar << d.absoluteFilePath(QStringLiteral("data/demo"))
                << d.absoluteFilePath(QStringLiteral("share/belgebas/demo"));
        // At the filesystem root cdUp fails and the walk ends early.
        if (!d.cdUp())
            break;
    }
#ifdef BELGEBAS_DEMO_SOURCE_DIR
    adaylar << QString::fromUtf8(BELGEBAS_DEMO_SOURCE_DIR);
#endif
    return adaylar;
}

bool dosyaOku(const QString &yol, QByteArray *baytlar, QString *hata)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        *hata = QStringLiteral("Okunamadı: %1 (%2)").arg(QDir::toNativeSeparators(yol), dosyaHatasi(f));
        return false;
    }
    *baytlar = f.readAll();
    return true;
}

enum class Kopya { Hata, Kopyalandi, Ayni };

// Replaces the target in one step, and only when its bytes differ.
Kopya kopyala(const QString &kaynak, const QString &hedef, QString *hata)
{
    const QFileInfo k(kaynak), h(hedef);
    // A source that is the target itself is not copied; the exists check matters because both
    // canonical paths are empty when neither file exists.
    if (h.exists() && k.canonicalFilePath() == h.canonicalFilePath())
        return Kopya::Ayni;
    QByteArray baytlar, eski;
    if (!dosyaOku(kaynak, &baytlar, hata))
        return Kopya::Hata;
    QString yok;
    // An identical target is left untouched; a target that cannot be read is simply overwritten.
    if (h.isFile() && dosyaOku(hedef, &eski, &yok) && eski == baytlar)
        return Kopya::Ayni;
    // The parent folder is created and write access checked before any bytes are written.
    if (!klasorOlustur(h.absolutePath(), hata) || !dosyaYazilabilir(hedef, hata))
        return Kopya::Hata;
    // QSaveFile writes to a temporary file and renames it only on commit, so a failed write leaves
    // the old target intact.
    QSaveFile f(hedef);
    if (!f.open(QIODevice::WriteOnly) || f.write(baytlar) != baytlar.size() || !f.commit()) {
        *hata = QStringLiteral("Yazılamadı: %1 (%2)")
                    .arg(QDir::toNativeSeparators(hedef), dosyaHatasi(f, DosyaIslemi::Yazma));
        return Kopya::Hata;
    }
    return Kopya::Kopyalandi;
}

struct DemoOzeti {
    int ogrenci = 0;
    QString enYeniTarih; // dd.mm.yyyy
    int mezun = 0;       // graduates with that certificate date
};

// Reads the copied student database back, as the printing windows will.
bool demoyuOku(const QString &ogrenciDosyasi, DemoOzeti *ozet, QString *hata)
{
    const KaynakDbPtr db = Kaynak_Db_Ac(ogrenciDosyasi, hata);
    if (!db)
        return false;
    bool bulundu = false;
    // Counts every student, whatever their state.
    if (!db->ilkSatir(QStringLiteral("SELECT COUNT(*) AS n FROM OgrenciBilgisi"), {},
            [&](const KaynakSatir &s) { ozet->ogrenci = s.deger(0).toInt(); }, &bulundu, hata))
        return false;
    QDate tarih;
    if (!db->ilkSatir(QStringLiteral("SELECT Ogr_Gittigi_Belge_Tarihi FROM OgrenciBilgisi "
                                     "WHERE Ogr_Gittigi_Belge_Tarihi IS NOT NULL ORDER BY Ogr_Gittigi_Belge_Tarihi DESC"),
            {},
            [&](const KaynakSatir &s) {
                // The date is kept twice: as a QDate to bind in the next query and as text for
                // BelgeTarihi.ini.
                tarih = s.deger(0).toDate();
                ozet->enYeniTarih = s.metin("Ogr_Gittigi_Belge_Tarihi");
            },
            &bulundu, hata))
        return false;
    // Fails when no student has a date or the newest one does not convert to a valid date.
    if (!bulundu || !tarih.isValid()) {
        *hata = QStringLiteral("Demo öğrenci dosyasında belge tarihi olan öğrenci yok: %1")
                    .arg(QDir::toNativeSeparators(ogrenciDosyasi));
        return false;
    }
    // Counts graduates whose certificate date equals the newest one, with the date bound as a
    // parameter.
    return db->ilkSatir(QStringLiteral("SELECT COUNT(*) AS n FROM OgrenciBilgisi "
                                       "WHERE Ogr_seviye = 'MEZUN' AND Ogr_Gittigi_Belge_Tarihi = ?"),
        {tarih}, [&](const KaynakSatir &s) { ozet->mezun = s.deger(0).toInt(); }, &bulundu, hata);
}

// Form type 1 takes the demo files and becomes the only selected one.
bool formTuruBagla(const QString &veriKlasoru, const QString &sabit, const QString &ogrenci, FormTuru *onceki,
    QString *hata)
{
    SqliteDatabase db;
    VeritabaniHatasi vh;
    if (!db.open(layoutDatabasePath(veriKlasoru), SqliteDatabase::Kip::OkuYaz, &vh)) {
        *hata = QStringLiteral("Belge veritabanı açılamadı: %1").arg(vh.aciklama);
        return false;
    }
    // All form type changes happen in one transaction and are committed only at the end.
    SqliteTransaction islem(db);
    if (!islem.begin(&vh)) {
        *hata = vh.aciklama;
        return false;
    }
    // Cleared first because formTurleriOku reports errors only through hata.
    hata->clear();
    const std::vector<FormTuru> turler = formTurleriOku(db, hata);
    if (!hata->isEmpty())
        return false;
    // Used when the database holds no row numbered 1; then onceki receives this default.
    FormTuru bir{1, QString(), QStringLiteral("Form 1"), QString(), QString(), QString()};
    for (const FormTuru &t : turler) {
        if (t.no == 1) {
            bir = t;
            continue;
        }
        // Every other selected type is deselected, so form 1 becomes the only selected one.
        if (t.secili == u"1") {
            FormTuru degisen = t;
            degisen.secili = QStringLiteral("0");
            if (!formTuruYaz(db, degisen, hata))
                return false;
        }
    }
    *onceki = bir;
    bir.secili = QStringLiteral("1");
    bir.kod = QStringLiteral("L");
    bir.sabitDosya = sabit;
    bir.ogrenciDosya = ogrenci;
    if (!formTuruYaz(db, bir, hata)) {
        *hata = QStringLiteral("Form 1 kaydedilemedi: %1").arg(*hata);
        return false;
    }
    if (!islem.commit(&vh)) {
        *hata = vh.aciklama;
        return false;
    }
    return true;
}

int demo(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    QString kaynak, hata;
    const bool kaynakVerildi = a.deger(QStringLiteral("--source"), &kaynak, &hata);
    // --source is the only option accepted.
    if (!hata.isEmpty() || !a.bosMu(&hata)) {
        b.err << hata << '\n';
        return 2;
    }
    if (kaynakVerildi) {
        if (!demoKlasoruMu(kaynak)) {
            b.err << "Demo dosyaları bulunamadı: " << QDir::toNativeSeparators(kaynak) << " klasöründe "
                  << kDosyalar.join(QStringLiteral(", ")) << " olmalı.\n";
            return 1;
        }
    } else {
        const QStringList adaylar = kaynakAdaylari();
        for (const QString &aday : adaylar) {
            if (demoKlasoruMu(aday)) {
                kaynak = aday;
                break;
            }
        }
        if (kaynak.isEmpty()) {
            b.err << "Demo dosyaları bulunamadı. Aranan klasörler:\n";
            for (const QString &aday : adaylar)
                b.err << "  " << QDir::toNativeSeparators(QDir::cleanPath(aday)) << '\n';
            b.err << "Klasörü --source ile verin.\n";
            return 1;
        }
    }
    // An absolute, cleaned path, so the messages and copies use the full folder.
    kaynak = QDir::cleanPath(QDir(kaynak).absolutePath());

    // The layout database is created or upgraded before anything is copied into the data folder.
    switch (layoutDatabaseHazirla(b.veriKlasoru, &hata)) {
    case Hazirlik::Hata:
        b.err << hata << '\n';
        return 1;
    case Hazirlik::Olusturuldu:
        b.out << "Belge veritabanı oluşturuldu: " << QDir::toNativeSeparators(layoutDatabasePath(b.veriKlasoru)) << '\n';
        break;
    case Hazirlik::Guncellendi:
        b.out << "Belge veritabanı hazır: " << QDir::toNativeSeparators(layoutDatabasePath(b.veriKlasoru)) << '\n';
        break;
    }

    const QDir hedef(QDir(b.veriKlasoru).filePath(QStringLiteral("demo")));
    int kopyalanan = 0;
    for (const QString &d : kDosyalar) {
        switch (kopyala(QDir(kaynak).filePath(d), hedef.filePath(d), &hata)) {
        case Kopya::Hata:
            b.err << hata << '\n';
            return 1;
        case Kopya::Kopyalandi:
            // Files that were already the same do not count, and zero copies is reported as
            // already up to date.
            ++kopyalanan;
            break;
        case Kopya::Ayni:
            break;
        }
    }
    b.out << "Demo dosyaları (" << QDir::toNativeSeparators(kaynak) << " klasöründen): "
          << QDir::toNativeSeparators(hedef.absolutePath()) << ", "
          << (kopyalanan ? QStringLiteral("%1 dosya kopyalandı").arg(kopyalanan) : QStringLiteral("zaten güncel"))
          << '\n';

    // Stored in the form type with native separators.
    const QString sabit = QDir::toNativeSeparators(hedef.absoluteFilePath(kSabit));
    const QString ogrenci = QDir::toNativeSeparators(hedef.absoluteFilePath(kOgrenci));
    // The chamber look-up takes the first "Data" folder of the student database's path.
    const QString isletme = isletmeMdbYolu(ogrenci);
    // Example: a data folder at ".../Data/okul" makes the look-up use ".../Data" rather than the
    // copy under "okul/demo/Data".
    if (QFileInfo(isletme).canonicalFilePath() != QFileInfo(hedef.filePath(kIsletme)).canonicalFilePath())
        b.err << "Uyarı: işletme dosyası öğrenci dosyasının yolundaki ilk \"Data\" klasöründe aranır ("
              << (isletme.isEmpty() ? QStringLiteral("yok") : isletme)
              << "); bu veri klasöründe demo öğrencilerinin oda bilgileri boş kalır. "
                 "Yolunda \"Data\" adlı bir klasör bulunmayan bir --data-dir seçin.\n";

    DemoOzeti ozet;
    // The copy is read back before form 1 is bound, so a student file that cannot be read leaves
    // the form types unchanged.
    if (!demoyuOku(ogrenci, &ozet, &hata)) {
        b.err << hata << '\n';
        return 1;
    }

    FormTuru onceki;
    if (!formTuruBagla(b.veriKlasoru, sabit, ogrenci, &onceki, &hata)) {
        b.err << hata << '\n';
        return 1;
    }
    b.out << "Form 1 (" << onceki.aciklama << ") seçildi, kod L:\n"
          << "  sabit bilgiler: " << sabit << '\n'
          << "  öğrenciler:     " << ogrenci << '\n';
    // The earlier files are shown only when they were set and differ from the new ones.
    if ((!onceki.sabitDosya.isEmpty() && onceki.sabitDosya != sabit)
        || (!onceki.ogrenciDosya.isEmpty() && onceki.ogrenciDosya != ogrenci))
        b.out << "  (önceki dosyalar: " << onceki.sabitDosya << " ; " << onceki.ogrenciDosya << ")\n";

    // Sets form 1 as the form in use, which formNoAl falls back to when --form is not given.
    if (!satIniYaz(b.veriKlasoru, 1, &hata)) {
        b.err << hata << '\n';
        return 1;
    }
    b.out << "sat.ini: 1\n";

    // Marks the newest certificate date found in the student file.
    if (!iniYaz(QDir(b.veriKlasoru).filePath(QStringLiteral("BelgeTarihi.ini")), QStringLiteral("BELGE"),
            QStringLiteral("TARIHI"), ozet.enYeniTarih, &hata)) {
        b.err << hata << '\n';
        return 1;
    }
    b.out << "Belge tarihi işaretlendi: " << ozet.enYeniTarih << " (BelgeTarihi.ini)\n"
          << "Demo okulunda " << ozet.ogrenci << " öğrenci var; bu tarihte belge alan mezun: " << ozet.mezun << '\n';
    return 0;
}

KomutKaydi k(QStringLiteral("demo"),
    QStringLiteral("demo [--source KLASÖR]                demo okulunun dosyalarını kurar ve form 1'e bağlar"), demo);

} // namespace
} // namespace belgebas::cli
