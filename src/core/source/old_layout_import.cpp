/*
 * Carries the three layout tables of an old Jet DIPLOMA2.MDB into a new SQLite layout database.
 * layoutDatabaseHazirla decides whether an import is due. Eski_Katman_Aktar opens the old file
 * with all tables, creates a database of the current schema in a temporary folder, and copies each
 * table inside one transaction through tabloAktar. It then upgrades the result and renames it into
 * place. tabloAktar matches old columns to target columns by name without regard to case, and
 * bagla converts each value to the target column's kind, integer or text.
 */
#include "source/old_layout_import.h"

#include "common/ini_file.h"
#include "common/os_error.h"
#include "common/values.h"
#include "source/companion_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace belgebas {

namespace {

// Each of these must exist in the old file; the same list drives both the check and the copy.
const char16_t *const kTablolar[] = { u"Form_Turleri", u"Form_Bilgileri", u"Diploma_Bilgileri" };

QString tirnakla(const QString &ad)
{
    // Doubles any embedded double quote and wraps the name, so a"b becomes "a""b" and can be
    // spliced into SQL text as an identifier.
    return u'"' + QString(ad).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

struct HedefKolon {
    QString ad;
    bool tamSayi = false;
};

// Lists the target table's columns in declaration order. A column counts as integer when its
// declared type contains INT in any letter case, as with INTEGER or BIGINT.
bool hedefKolonlari(
    SqliteDatabase &db, const QString &tablo, std::vector<HedefKolon> *kolonlar, VeritabaniHatasi *h)
{
    SqliteStatement s;
    if (!s.prepare(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"), h))
        return false;
    s.bind(1, tablo);
    for (;;) {
        const auto adim = s.step(h);
        if (adim == SqliteStatement::Adim::Hata)
            return false;
        if (adim == SqliteStatement::Adim::Bitti)
            return true;
        const QString tur = s.value(1).toString();
        kolonlar->push_back({ s.value(0).toString(), tur.contains(u"INT", Qt::CaseInsensitive) });
    }
}

// An old value as the new column takes it; false when it cannot be one.
bool bagla(SqliteStatement &s, int konum, const QVariant &deger, bool tamSayi)
{
    // An invalid or null value goes in as SQL NULL for either kind of column.
    if (!deger.isValid() || deger.isNull()) {
        s.bindNull(konum);
        return true;
    }
    if (!tamSayi) {
        s.bind(konum, kaynakMetni(deger));
        return true;
    }
    switch (deger.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        s.bind(konum, deger.toLongLong());
        return true;
    case QMetaType::Double:
        s.bind(konum, Tam_Sayi(deger.toDouble()));
        return true;
    // Any other type, text included, is trimmed and parsed as a number. " 12 " binds 12, a blank
    // value binds NULL, and "12a" fails the row.
    default: {
        const QString metin = kaynakMetni(deger).trimmed();
        if (metin.isEmpty()) {
            s.bindNull(konum);
            return true;
        }
        bool sayi = false;
        const double d = metin.toDouble(&sayi);
        if (!sayi)
            return false;
        s.bind(konum, Tam_Sayi(d));
        return true;
    }
    }
}

bool tabloAktar(KaynakDb &eski, SqliteDatabase &yeni, const QString &tablo, QString *error)
{
    const QString eskiAd = eski.tabloAdi(tablo);
    const QStringList eskiKolonlar = eski.kolonlar(eskiAd);
    std::vector<HedefKolon> hedef;
    VeritabaniHatasi h;
    if (!hedefKolonlari(yeni, tablo, &hedef, &h)) {
        *error = h.aciklama;
        return false;
    }
    // Columns a release of the time did not have yet stay Null for the upgrade to fill.
    std::vector<HedefKolon> ortak;
    QStringList adlar;
    QStringList yerler;
    for (const HedefKolon &k : hedef) {
        for (const QString &e : eskiKolonlar) {
            if (e.compare(k.ad, Qt::CaseInsensitive) == 0) {
                ortak.push_back({ e, k.tamSayi });
                adlar << tirnakla(k.ad);
                yerler << QStringLiteral("?%1").arg(yerler.size() + 1);
                break;
            }
        }
    }
    // The target table is emptied first so that it ends up holding only the old rows, whatever
    // schema creation put there.
    if (!yeni.exec(QStringLiteral("DELETE FROM %1").arg(tirnakla(tablo)), &h)) {
        *error = h.aciklama;
        return false;
    }
    // With no column in common the table is left empty, and this is not a failure.
    if (ortak.empty())
        return true;

    SqliteStatement ekle;
    if (!ekle.prepare(yeni,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tirnakla(tablo), adlar.join(u", "), yerler.join(u", ")),
            &h)) {
        *error = h.aciklama;
        return false;
    }
    int satirNo = 0;
    QString satirHatasi;
    QString okumaHatasi;
    // The callback cannot stop the read, so after the first bad row it only keeps counting.
    // satirNo numbers rows from 1 in rowid order, and the message names the first failing row,
    // such as its 7th.
    const bool okundu = eski.sorgu(
        QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tirnakla(eskiAd)), {},
        [&](const KaynakSatir &row) {
            ++satirNo;
            if (!satirHatasi.isEmpty())
                return;
            // Resetting lets the one prepared INSERT run again for each row.
            ekle.reset();
            for (size_t i = 0; i < ortak.size(); ++i) {
                if (!bagla(ekle, int(i) + 1, row.deger(ortak[i].ad), ortak[i].tamSayi)) {
                    satirHatasi = QStringLiteral("%1 alanındaki değer bir sayı değil").arg(ortak[i].ad);
                    break;
                }
            }
            VeritabaniHatasi sh;
            if (satirHatasi.isEmpty() && !ekle.run(&sh))
                satirHatasi = sh.aciklama;
            if (!satirHatasi.isEmpty())
                satirHatasi = QStringLiteral("%1 tablosunun %2. satırı aktarılamadı: %3")
                                  .arg(tablo)
                                  .arg(satirNo)
                                  .arg(satirHatasi);
        },
        &okumaHatasi);
    // A read failure is reported ahead of any row failure.
    if (!okundu) {
        *error = okumaHatasi;
        return false;
    }
    if (!satirHatasi.isEmpty()) {
        *error = satirHatasi;
        return false;
    }
    return true;
}

} // namespace

QString eskiKatmanVeritabani(const QString &dataDir)
{
    const QString yol = dosyaYolunuCoz(QDir(dataDir).filePath(QStringLiteral("DIPLOMA2.MDB")));
    return QFileInfo(yol).isFile() ? yol : QString();
}

bool Eski_Katman_Aktar(const QString &mdbPath, const QString &sqlitePath, QString *error)
{
    // Every failure passes through here, which adds the old file's path to the reason and returns
    // false, so each step can simply return it.
    const auto hata = [&](const QString &neden) {
        if (error)
            *error = QStringLiteral("Eski belge veritabanı aktarılamadı (%1): %2")
                         .arg(QDir::toNativeSeparators(mdbPath), neden);
        return false;
    };
    const QFileInfo hedef(sqlitePath);
    // A dangling symbolic link reports exists() as false, so it is checked separately; an existing
    // target is never replaced.
    if (hedef.exists() || hedef.isSymLink())
        return hata(QStringLiteral("%1 zaten var.").arg(QDir::toNativeSeparators(sqlitePath)));

    KaynakAcmaAyari ayar;
    ayar.tumTablolar = true;
    QString neden;
    const KaynakDbPtr eski = Kaynak_Db_Ac(mdbPath, ayar, &neden);
    if (!eski)
        return hata(neden);
    // All three tables are checked before anything is created.
    for (const char16_t *t : kTablolar) {
        const QString tablo = QString::fromUtf16(t);
        if (eski->tabloAdi(tablo).isEmpty())
            return hata(QStringLiteral("%1 tablosu yok.").arg(tablo));
    }

    // Built in a folder of its own beside the target, so that the last step is one rename.
    QTemporaryDir gecici(hedef.absoluteDir().filePath(QStringLiteral(".DIPLOMA2-aktarim-XXXXXX")));
    // QTemporaryDir removes the folder and its contents when it goes out of scope, so every early
    // return leaves nothing at or beside the target. Keeping it beside the target puts the rename
    // on the same volume.
    if (!gecici.isValid())
        return hata(QStringLiteral("geçici klasör oluşturulamadı: %1")
                        .arg(sistemMetni(gecici.errorString(), QStringLiteral("klasöre yazılamıyor"),
                            DosyaIslemi::Yazma)));
    const QString geciciYol = gecici.filePath(hedef.fileName());
    if (!Veritabani_Olustur(geciciYol, &neden))
        return hata(neden);
    {
        // This scope ends the connection and transaction before Veritabani_Guncelle works on the
        // same file and before the file is moved.
        SqliteDatabase yeni;
        VeritabaniHatasi h;
        if (!yeni.open(geciciYol, SqliteDatabase::Kip::OkuYaz, &h))
            return hata(h.aciklama);
        SqliteTransaction islem(yeni);
        if (!islem.begin(&h))
            return hata(h.aciklama);
        for (const char16_t *t : kTablolar)
            if (!tabloAktar(*eski, yeni, QString::fromUtf16(t), &neden))
                return hata(neden);
        if (!islem.commit(&h))
            return hata(h.aciklama);
    }
    if (!Veritabani_Guncelle(geciciYol, &neden))
        return hata(neden);
    if (!QFile::rename(geciciYol, sqlitePath))
        return hata(
            QStringLiteral("yeni dosya yerine konamadı: %1").arg(QDir::toNativeSeparators(sqlitePath)));
    return true;
}

Hazirlik layoutDatabaseHazirla(const QString &dataDir, QString *error, bool *aktarildi)
{
    if (aktarildi)
        *aktarildi = false;
    const QString yol = layoutDatabasePath(dataDir);
    const QFileInfo bilgi(yol);
    // Imports only when nothing, not even a dangling link, is at the new path and the data folder
    // exists; otherwise veritabaniHazirla upgrades or creates as usual.
    if (!bilgi.exists() && !bilgi.isSymLink() && QDir(dataDir).exists()) {
        const QString eski = eskiKatmanVeritabani(dataDir);
        if (!eski.isEmpty()) {
            if (!Eski_Katman_Aktar(eski, yol, error))
                return Hazirlik::Hata;
            if (aktarildi)
                *aktarildi = true;
            return Hazirlik::Olusturuldu;
        }
    }
    return veritabaniHazirla(dataDir, error);
}

} // namespace belgebas
