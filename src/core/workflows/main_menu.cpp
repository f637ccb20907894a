/*
 * Holds the start-up checks and the main menu's logic without its window. baslangicHazirla runs in
 * a fixed order, data folder, writability, layout database and then sat.ini, and stops at the
 * first fatal problem with a Sonuc that tells the user what to do. Only when every fatal check has
 * passed does it mark the result usable, and non-fatal findings go into uyarilar. AnaMenu tracks
 * the current entry and whether the key picture shows, and its methods return the entry to open or
 * -1.
 */
#include "workflows/main_menu.h"

#include "common/data_folder.h"
#include "common/ini_file.h"
#include "common/sat_ini.h"
#include "source/old_layout_import.h"
#include "store/layout_database.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <array>

namespace belgebas {

namespace {

const QString kBaslik = QStringLiteral("Belge Basımı");

QString klasorOnerisi()
{
    return QStringLiteral("Programı yazma izniniz olan bir veri klasörüyle açın:\n"
                          "    belgebas --data-dir KLASÖR\n"
                          "ya da klasörü BELGEBAS_HOME ortam değişkenine yazın.");
}

Sonuc olumcul(const QString &metin)
{
    // Every fatal start-up error carries code 0, the program's title and the error icon.
    return Sonuc::hata(metin, 0, kBaslik, Simge::Hata);
}

// A scratch file made and removed again: the one sure test that files can be written here.
bool yazilabilir(const QString &klasor, QString *neden)
{
    // The trailing XXXXXX is replaced by random characters, so the name does not clash with
    // existing files. QTemporaryFile removes the file again when deneme goes out of scope.
    QTemporaryFile deneme(QDir(klasor).filePath(QStringLiteral(".belgebas-yazma-XXXXXX")));
    if (deneme.open())
        return true;
    *neden = deneme.errorString();
    return false;
}

// Read only: a readable SQLite file that passes its quick check and has the three tables.
bool katmanVeritabaniOkunur(const QString &yol, QString *neden)
{
    const QFileInfo bilgi(yol);
    if (!bilgi.isFile()) {
        *neden = QStringLiteral("Bu ad bir dosyanın değil: %1").arg(QDir::toNativeSeparators(yol));
        return false;
    }
    SqliteDatabase db;
    VeritabaniHatasi h;
    // The database is opened read only, so this check cannot change the file it is judging.
    if (!db.open(yol, SqliteDatabase::Kip::SaltOku, &h)) {
        *neden = h.aciklama;
        return false;
    }
    SqliteStatement denetim;
    if (!denetim.prepare(db, QStringLiteral("PRAGMA quick_check"), &h)
        || denetim.step(&h) != SqliteStatement::Adim::Satir) {
        *neden = h.aciklama;
        return false;
    }
    const QString sonuc = denetim.value(0).toString();
    // quick_check returns the single row "ok" when it finds nothing; otherwise its first row
    // describes the first problem, which goes into the message.
    if (sonuc != u"ok") {
        *neden = QStringLiteral("Bütünlük denetimi geçmedi: %1").arg(sonuc);
        return false;
    }
    SqliteStatement tablolar;
    // lower(name) makes the match case-insensitive. Because SQLite table names are unique
    // regardless of case, the count reaches 3 only when all three tables exist.
    if (!tablolar.prepare(db,
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) IN "
                           "('form_turleri', 'form_bilgileri', 'diploma_bilgileri')"),
            &h)
        || tablolar.step(&h) != SqliteStatement::Adim::Satir) {
        *neden = h.aciklama;
        return false;
    }
    if (tablolar.value(0).toLongLong() != 3) {
        *neden = QStringLiteral("Form_Turleri, Form_Bilgileri ve Diploma_Bilgileri tabloları bulunamadı.");
        return false;
    }
    return true;
}

// sat.ini reads as form type 1 whether it holds 1 or nothing usable; only the second is
// worth a word to the user.
enum class SatIniDurumu { Yok, Gecerli, Gecersiz };

SatIniDurumu satIniDurumu(const QString &veriKlasoru, QString *neden)
{
    const QString yol = dosyaYolunuCoz(QDir(veriKlasoru).filePath(QStringLiteral("sat.ini")));
    QByteArray baytlar;
    bool var = false;
    // A file that exists but cannot be read counts as invalid, with ayarDosyasiOku's reason.
    if (!ayarDosyasiOku(yol, &baytlar, &var, neden))
        return SatIniDurumu::Gecersiz;
    if (!var)
        return SatIniDurumu::Yok;
    // Any value other than 1 counts as valid. A 1 is ambiguous, because satIniOku also gives 1 for
    // unusable content, so the raw bytes are checked for a real 1.
    if (satIniOku(veriKlasoru) != 1)
        return SatIniDurumu::Gecerli;
    // Accepts leading whitespace, an optional plus and leading zeros before a single 1, followed
    // by whitespace, a comma or the end. For example, " +001," matches, while "1x" and "12" do
    // not.
    static const QRegularExpression bir(QStringLiteral("^[ \\t\\r\\n]*\\+?0*1(?:[ \\t\\r\\n,]|$)"));
    if (bir.match(QString::fromLatin1(baytlar)).hasMatch())
        return SatIniDurumu::Gecerli;
    *neden = baytlar.trimmed().isEmpty() ? QStringLiteral("Dosya boş.") : QString();
    return SatIniDurumu::Gecersiz;
}

} // namespace

void AnaMenu::tikla(int i)
{
    if (!gecerliGiris(i))
        return;
    // A click always hides the key picture, even on the entry that is already current.
    anahtar_ = false;
    gecerli_ = i;
}

int AnaMenu::ciftTikla(int i)
{
    if (!gecerliGiris(i))
        return -1;
    gecerli_ = i;
    anahtar_ = true;
    return i;
}

int AnaMenu::tus(int i, Tus t)
{
    if (!gecerliGiris(i))
        return -1;
    // While the key picture shows, every key is swallowed and Enter only hides it, so no window
    // opens until it is gone.
    if (anahtar_) {
        if (t == Tus::Enter)
            anahtar_ = false;
        return -1;
    }
    switch (t) {
    case Tus::Enter:
        anahtar_ = true;
        return i;
    case Tus::Asagi:
        // Movement is computed from i, the entry with focus, not from gecerli_. Examples: Down on
        // entry 4 gives 0, and Up on entry 0 gives (0 + 5 - 1) % 5 = 4.
        gecerli_ = (i + 1) % kGirisSayisi;
        return -1;
    case Tus::Yukari:
        gecerli_ = (i + kGirisSayisi - 1) % kGirisSayisi;
        return -1;
    case Tus::Diger:
        return -1;
    }
    return -1;
}

QString girisBasligi(int i)
{
    static const std::array<QString, AnaMenu::kGirisSayisi> basliklar = {
        QStringLiteral("Program Kullanımı"),
        QStringLiteral("Sabit Bilgiler"),
        QStringLiteral("Belge Parametreleri"),
        QStringLiteral("Belge Basımı"),
        QStringLiteral("Toplu Belge Basımı"),
    };
    // An out-of-range index gives an empty caption instead of reading past the array.
    return AnaMenu::gecerliGiris(i) ? basliklar[static_cast<size_t>(i)] : QString();
}

QString girisIpucu()
{
    return QStringLiteral("Programa girmek için Çift Tıklayınız.");
}

QString programSurumu()
{
    // BELGEBAS_VERSION must expand to a string literal, since QStringLiteral accepts nothing else.
    return QStringLiteral(BELGEBAS_VERSION);
}

QString anaFormBasligi()
{
    return QStringLiteral("LORAK BELGE BASIMI") + QStringLiteral("   ver. : ") + programSurumu();
}

Baslangic baslangicHazirla(const QString &veriKlasoru)
{
    Baslangic b;
    b.veriKlasoru = veriKlasoru;
    const QString klasor = QDir::toNativeSeparators(veriKlasoru);

    QString neden;
    if (!veriKlasoruHazirla(veriKlasoru, &neden)) {
        b.hata
            = olumcul(QStringLiteral("Veri klasörü kullanılamıyor.\n\n%1\n\n%2").arg(neden, klasorOnerisi()));
        return b;
    }
    if (!yazilabilir(veriKlasoru, &neden)) {
        b.hata = olumcul(QStringLiteral("Veri klasörüne yazılamıyor:\n%1\n(%2)\n\n%3")
                             .arg(klasor, neden, klasorOnerisi()));
        return b;
    }

    const QString veritabani = layoutDatabasePath(veriKlasoru);
    const QFileInfo bilgi(veritabani);
    // A symbolic link whose target is missing does not count as missing; it goes on to the read
    // check and fails there, rather than having a new database created over it.
    if (!bilgi.exists() && !bilgi.isSymLink()) {
        // Checked before preparing, so a failure message can name the old DIPLOMA2.MDB when that
        // is what failed to carry over.
        const bool eskiVar = !eskiKatmanVeritabani(veriKlasoru).isEmpty();
        if (layoutDatabaseHazirla(veriKlasoru, &neden, &b.eskiVeritabaniAktarildi) == Hazirlik::Hata) {
            if (eskiVar)
                b.hata = olumcul(QStringLiteral(
                    "Eski katman veritabanı DIPLOMA2.MDB aktarılamadı.\n\n%1\n\n"
                    "Eski dosya değiştirilmedi. Onu denetleyin ya da veri klasöründen başka bir yere "
                    "taşıyın; program o zaman yeni bir katman veritabanıyla açılır.")
                                     .arg(neden));
            else
                b.hata = olumcul(QStringLiteral(
                    "Katman veritabanı DIPLOMA2.sqlite oluşturulamadı.\n\n%1\n\n"
                    "Diskte yer açın ve veri klasörünün yazma iznini denetleyin, sonra programı yeniden "
                    "açın.")
                                     .arg(neden));
            return b;
        }
        b.veritabaniOlusturuldu = true;
        if (b.eskiVeritabaniAktarildi)
            b.uyarilar << Sonuc::hata(QStringLiteral("Eski kurulumun katman veritabanı DIPLOMA2.MDB, yeni "
                                                     "katman veritabanına (DIPLOMA2.sqlite) aktarıldı.\n"
                                                     "Eski dosya olduğu gibi duruyor."),
                0, kBaslik, Simge::Bilgi);
    } else if (!katmanVeritabaniOkunur(veritabani, &neden)) {
        b.hata = olumcul(QStringLiteral(
            "Katman veritabanı okunamıyor ya da bozuk:\n%1\n\n%2\n\n"
            "Dosya değiştirilmedi. Yedeğinizi geri yükleyin; ya da dosyayı veri klasöründen başka bir "
            "yere taşıyın, program bir sonraki açılışta yeni bir katman veritabanı oluşturur (o zaman "
            "kayıtlı katmanlar yeni dosyada olmaz).")
                             .arg(QDir::toNativeSeparators(veritabani), neden));
        return b;
    }

    const QString satIniOnerisi
        = QStringLiteral("Form türünü \"Sabit Bilgiler\" bölümünde seçip kaydedin; o zamana kadar 1 numaralı "
                         "form türü kullanılır.");
    // Earlier steps may have left text in neden; clearing it keeps a stale reason out of the
    // sat.ini warning when satIniDurumu adds none.
    neden.clear();
    switch (satIniDurumu(veriKlasoru, &neden)) {
    case SatIniDurumu::Gecerli:
        break;
    case SatIniDurumu::Yok:
        // A new data folder has none yet; that is no news.
        if (!b.veritabaniOlusturuldu)
            b.uyarilar << Sonuc::hata(
                QStringLiteral("Seçili form türünü tutan sat.ini dosyası veri klasöründe yok.\n%1")
                    .arg(satIniOnerisi),
                0, kBaslik, Simge::Bilgi);
        break;
    case SatIniDurumu::Gecersiz:
        b.uyarilar << Sonuc::hata(
            QStringLiteral("sat.ini dosyasında geçerli bir form türü numarası (1 ile 20 arası) yok.%1\n%2")
                .arg(neden.isEmpty() ? QString() : QStringLiteral("\n") + neden, satIniOnerisi),
            0, kBaslik, Simge::Uyari);
        break;
    }

    // Reached only after every fatal check has passed; sat.ini problems never stop start-up.
    b.kullanilabilir = true;
    b.hata = Sonuc::basarili();
    return b;
}

} // namespace belgebas
