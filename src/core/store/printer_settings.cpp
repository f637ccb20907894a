/*
 * Keeps one correction per printer (shift, scale and rotation) in the YaziciAyarlari table of the
 * layout database. Writes are checked by duzeltmeDenetle and rounded by yuvarla first. A single
 * read checks the values again, so a hand-altered row is not applied. A missing table means no
 * settings to the readers and nothing to do for the delete. The writer creates the table from
 * ekTablolar, and a correction with no effect deletes the row instead of storing it.
 * kayitliDuzeltme serves callers that have only the data folder, through a separate read-only
 * connection.
 */
#include "store/printer_settings.h"

#include "store/extra_tables.h"
#include "store/layout_database.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>

namespace belgebas {
namespace {

// Divided rather than multiplied back, so that 99.01 is the same double as the text "99.01" read.
double yuvarlaBasamak(double deger, double olcek)
{
    // Example with scale 100: 99.014 gives round(9901.4) = 9901, then 99.01.
    const double r = std::round(deger * olcek) / olcek;
    // For example, -0.04 with scale 10 rounds to -0.0, which compares equal to 0, so positive zero
    // is returned.
    return r == 0 ? 0.0 : r; // no "-0.0" on screen
}

// Looks the table up in sqlite_master; any returned row means it exists. On failure it returns
// false with the SQLite message and leaves *var untouched, so callers must test the result before
// *var.
bool tabloVar(SqliteDatabase &db, bool *var, QString *hata)
{
    SqliteStatement st;
    VeritabaniHatasi h;
    if (!st.prepare(
            db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"), &h)) {
        if (hata)
            *hata = h.aciklama;
        return false;
    }
    st.bind(1, QStringLiteral("YaziciAyarlari"));
    const SqliteStatement::Adim a = st.step(&h);
    if (a == SqliteStatement::Adim::Hata) {
        if (hata)
            *hata = h.aciklama;
        return false;
    }
    *var = a == SqliteStatement::Adim::Satir;
    return true;
}

// Gives the table's SQL from the extra-table list, matched by name, or an empty string when the
// list lacks it.
const char *tabloSql()
{
    for (const EkTablo &t : ekTablolar())
        if (qstrcmp(t.ad, "YaziciAyarlari") == 0)
            return t.sql;
    return "";
}

// A value that does not convert, or converts to infinity or NaN, gives the fallback. Callers pass
// 0 for shifts and rotation and 100 for scales, which is a neutral correction.
double sayi(const QVariant &v, double yoksa)
{
    bool tamam = false;
    const double d = v.toDouble(&tamam);
    return tamam && std::isfinite(d) ? d : yoksa;
}

} // namespace

bool YaziciDuzeltmesi::etkisiz() const
{
    // Compares rounded values, so a 0.04 mm shift or a 100.004 % scale counts as no correction.
    // yaziciAyariYaz deletes such rows instead of storing them.
    const YaziciDuzeltmesi y = yuvarla(*this);
    return y.dx == 0 && y.dy == 0 && y.sx == 100 && y.sy == 100 && y.donme == 0;
}

QString duzeltmeDenetle(const YaziciDuzeltmesi &d)
{
    // Only the first problem is reported, in this order: non-finite values, then shift, scale and
    // rotation. The limits are inclusive, so a 50 mm shift or a 110 % scale passes.
    for (const double v : { d.dx, d.dy, d.sx, d.sy, d.donme })
        if (!std::isfinite(v))
            return QStringLiteral("Düzeltme değerlerinden biri sayı değil.");
    if (std::abs(d.dx) > kEnBuyukKaydirmaMm || std::abs(d.dy) > kEnBuyukKaydirmaMm)
        return QStringLiteral("Kaydırma en fazla ±%1 mm olabilir.").arg(kEnBuyukKaydirmaMm);
    // QString::arg replaces only %1 and %2, so the extra % stays as a literal percent sign, as in
    // "%90".
    if (d.sx < kEnKucukOlcek || d.sx > kEnBuyukOlcek || d.sy < kEnKucukOlcek || d.sy > kEnBuyukOlcek)
        return QStringLiteral("Ölçek %%1 ile %%2 arasında olmalı.").arg(kEnKucukOlcek).arg(kEnBuyukOlcek);
    if (std::abs(d.donme) > kEnBuyukDonme)
        return QStringLiteral("Döndürme en fazla ±%1 derece olabilir.").arg(kEnBuyukDonme);
    return QString();
}

YaziciDuzeltmesi yuvarla(const YaziciDuzeltmesi &d)
{
    // Rounds to the precisions yaziciAyariYaz formats with ('f' with 1 and 2 decimals), so the
    // bound text and the in-memory value match.
    YaziciDuzeltmesi y;
    y.dx = yuvarlaBasamak(d.dx, 10);
    y.dy = yuvarlaBasamak(d.dy, 10);
    y.sx = yuvarlaBasamak(d.sx, 100);
    y.sy = yuvarlaBasamak(d.sy, 100);
    y.donme = yuvarlaBasamak(d.donme, 100);
    return y;
}

std::vector<YaziciAyari> yaziciAyarlariOku(SqliteDatabase &db, QString *hata)
{
    std::vector<YaziciAyari> sonuc;
    bool var = false;
    // When the table check itself fails, *hata holds the bare SQLite message, without the prefix
    // used below.
    if (!tabloVar(db, &var, hata) || !var)
        return sonuc;
    SqliteStatement st;
    VeritabaniHatasi h;
    if (!st.prepare(db,
            QStringLiteral("SELECT Yazici, KaydirmaX, KaydirmaY, OlcekX, OlcekY, Donme, Degistirilme "
                           "FROM YaziciAyarlari ORDER BY Yazici"),
            &h)) {
        if (hata)
            *hata = QStringLiteral("Yazıcı ayarları okunamadı: %1").arg(h.aciklama);
        return sonuc;
    }
    SqliteStatement::Adim a;
    // Rows are not checked by duzeltmeDenetle here, so the list shows stored values as they are.
    // On a step error the rows read so far are still returned, together with the message.
    while ((a = st.step(&h)) == SqliteStatement::Adim::Satir) {
        YaziciAyari y;
        y.yazici = st.value(0).toString();
        y.duzeltme.dx = sayi(st.value(1), 0);
        y.duzeltme.dy = sayi(st.value(2), 0);
        y.duzeltme.sx = sayi(st.value(3), 100);
        y.duzeltme.sy = sayi(st.value(4), 100);
        y.duzeltme.donme = sayi(st.value(5), 0);
        y.degistirilme = st.value(6).toString();
        sonuc.push_back(y);
    }
    if (a == SqliteStatement::Adim::Hata && hata)
        *hata = QStringLiteral("Yazıcı ayarları okunamadı: %1").arg(h.aciklama);
    return sonuc;
}

// Returns nullopt in four cases: a read error (message set), no table, no row for the printer (no
// message), or stored values outside the limits (message set).
std::optional<YaziciDuzeltmesi> yaziciAyariOku(SqliteDatabase &db, const QString &yazici, QString *hata)
{
    bool var = false;
    QString h1;
    if (!tabloVar(db, &var, &h1)) {
        if (hata)
            *hata = QStringLiteral("Yazıcı ayarları okunamadı: %1").arg(h1);
        return std::nullopt;
    }
    if (!var)
        return std::nullopt;
    SqliteStatement st;
    VeritabaniHatasi h;
    if (!st.prepare(db,
            QStringLiteral("SELECT KaydirmaX, KaydirmaY, OlcekX, OlcekY, Donme FROM YaziciAyarlari "
                           "WHERE Yazici = ?1"),
            &h)) {
        if (hata)
            *hata = QStringLiteral("Yazıcı ayarları okunamadı: %1").arg(h.aciklama);
        return std::nullopt;
    }
    st.bind(1, yazici);
    const SqliteStatement::Adim a = st.step(&h);
    if (a == SqliteStatement::Adim::Hata) {
        if (hata)
            *hata = QStringLiteral("Yazıcı ayarları okunamadı: %1").arg(h.aciklama);
        return std::nullopt;
    }
    if (a != SqliteStatement::Adim::Satir)
        return std::nullopt;
    YaziciDuzeltmesi d;
    d.dx = sayi(st.value(0), 0);
    d.dy = sayi(st.value(1), 0);
    d.sx = sayi(st.value(2), 100);
    d.sy = sayi(st.value(3), 100);
    d.donme = sayi(st.value(4), 0);
    // A row edited by hand outside the program could hold anything: such a row is not applied.
    const QString sorun = duzeltmeDenetle(d);
    if (!sorun.isEmpty()) {
        if (hata)
            *hata = QStringLiteral("\"%1\" yazıcısının kayıtlı ayarı kullanılamıyor: %2").arg(yazici, sorun);
        return std::nullopt;
    }
    return d;
}

bool yaziciAyariYaz(SqliteDatabase &db, const QString &yazici, const YaziciDuzeltmesi &d, QString *hata)
{
    // Order matters: a blank name is refused, values are checked before rounding, and only then is
    // a no-effect correction turned into a delete.
    if (yazici.trimmed().isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Yazıcı adı boş olamaz.");
        return false;
    }
    const QString sorun = duzeltmeDenetle(d);
    if (!sorun.isEmpty()) {
        if (hata)
            *hata = sorun;
        return false;
    }
    const YaziciDuzeltmesi y = yuvarla(d);
    // Example: dx 0.04 with the other values neutral rounds to all neutral, so the row is removed
    // instead of written.
    if (y.etkisiz())
        return yaziciAyariSil(db, yazici, hata);
    VeritabaniHatasi h;
    // A file that has not been upgraded yet gets the table now.
    if (!db.exec(QString::fromUtf8(tabloSql()), &h)) {
        if (hata)
            *hata = QStringLiteral("Yazıcı ayarı kaydedilemedi: %1").arg(h.aciklama);
        return false;
    }
    SqliteStatement st;
    // Upsert keyed on Yazici: saving again for the same printer replaces its values and timestamp
    // rather than adding a row. SQLite accepts this ON CONFLICT target only if Yazici is unique in
    // the table's SQL.
    if (!st.prepare(db,
            QStringLiteral(
                "INSERT INTO YaziciAyarlari (Yazici, KaydirmaX, KaydirmaY, OlcekX, OlcekY, Donme, "
                "Degistirilme) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(Yazici) DO UPDATE SET "
                "KaydirmaX = excluded.KaydirmaX, KaydirmaY = excluded.KaydirmaY, OlcekX = "
                "excluded.OlcekX, OlcekY = excluded.OlcekY, Donme = excluded.Donme, Degistirilme = "
                "excluded.Degistirilme"),
            &h)) {
        if (hata)
            *hata = QStringLiteral("Yazıcı ayarı kaydedilemedi: %1").arg(h.aciklama);
        return false;
    }
    st.bind(1, yazici);
    // Bound as text of the rounded value: the wrapper binds integers and texts; SQLite stores REAL.
    st.bind(2, QString::number(y.dx, 'f', 1));
    st.bind(3, QString::number(y.dy, 'f', 1));
    st.bind(4, QString::number(y.sx, 'f', 2));
    st.bind(5, QString::number(y.sy, 'f', 2));
    st.bind(6, QString::number(y.donme, 'f', 2));
    // Local time in ISO form. The readers read it back as plain text.
    st.bind(7, QDateTime::currentDateTime().toString(Qt::ISODate));
    if (!st.run(&h)) {
        if (hata)
            *hata = QStringLiteral("Yazıcı ayarı kaydedilemedi: %1").arg(h.aciklama);
        return false;
    }
    return true;
}

bool yaziciAyariSil(SqliteDatabase &db, const QString &yazici, QString *hata)
{
    bool var = false;
    QString h1;
    if (!tabloVar(db, &var, &h1)) {
        if (hata)
            *hata = QStringLiteral("Yazıcı ayarı silinemedi: %1").arg(h1);
        return false;
    }
    // With no table there is nothing to delete, so this is success. Deleting a printer that has no
    // row also succeeds.
    if (!var)
        return true;
    SqliteStatement st;
    VeritabaniHatasi h;
    if (!st.prepare(db, QStringLiteral("DELETE FROM YaziciAyarlari WHERE Yazici = ?1"), &h)) {
        if (hata)
            *hata = QStringLiteral("Yazıcı ayarı silinemedi: %1").arg(h.aciklama);
        return false;
    }
    st.bind(1, yazici);
    if (!st.run(&h)) {
        if (hata)
            *hata = QStringLiteral("Yazıcı ayarı silinemedi: %1").arg(h.aciklama);
        return false;
    }
    return true;
}

std::optional<YaziciDuzeltmesi> kayitliDuzeltme(
    const QString &veriKlasoru, const QString &yazici, QString *hata)
{
    // An empty folder or printer name, or a missing database file, gives nullopt without a
    // message, so such a printer prints uncorrected.
    if (veriKlasoru.isEmpty() || yazici.isEmpty())
        return std::nullopt;
    const QString yol = layoutDatabasePath(veriKlasoru);
    if (!QFileInfo::exists(yol))
        return std::nullopt;
    SqliteDatabase db;
    VeritabaniHatasi h;
    // Read-only, so looking up a correction cannot create or change the file.
    if (!db.open(yol, SqliteDatabase::Kip::SaltOku, &h)) {
        if (hata)
            *hata = QStringLiteral("Yazıcı ayarları okunamadı: %1").arg(h.aciklama);
        return std::nullopt;
    }
    // Lets the read wait up to 5000 ms while another connection holds a lock, instead of failing
    // at once.
    db.setBusyTimeout(5000);
    return yaziciAyariOku(db, yazici, hata);
}

} // namespace belgebas
