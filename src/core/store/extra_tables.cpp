/*
 * Lists the program's own feature tables with the SQL that creates each one, and runs that SQL
 * against the layout database. The list is a function-local static built on the first call, so
 * every call sees the same entries in the same order. ekTablolariKur runs each entry in list
 * order. A failing entry is noted and the next one still runs, so one bad table does not stop the
 * others.
 */
#include "store/extra_tables.h"

namespace belgebas {

const std::vector<EkTablo> &ekTablolar()
{
    // A function-local static is initialised once, on the first call. Each later call returns a
    // reference to the same vector.
    static const std::vector<EkTablo> tablolar = {
        // Each printer's own correction (store/printer_settings.h), by its name.
        { "YaziciAyarlari",
            "CREATE TABLE IF NOT EXISTS YaziciAyarlari (Yazici TEXT NOT NULL PRIMARY KEY, "
            "KaydirmaX REAL NOT NULL DEFAULT 0, KaydirmaY REAL NOT NULL DEFAULT 0, "
            "OlcekX REAL NOT NULL DEFAULT 100, OlcekY REAL NOT NULL DEFAULT 100, "
            "Donme REAL NOT NULL DEFAULT 0, Degistirilme TEXT)" },
        // The issuance register (workflows/issuance_register.h).
        { "BasimKaydi",
            "CREATE TABLE IF NOT EXISTS BasimKaydi ("
            "Kayit_No INTEGER PRIMARY KEY AUTOINCREMENT, "
            "Zaman TEXT NOT NULL, "
            "Form_No INTEGER NOT NULL, "
            "Ogrenci_No TEXT NOT NULL DEFAULT '', "
            "Adi TEXT NOT NULL DEFAULT '', "
            "Soyadi TEXT NOT NULL DEFAULT '', "
            "Belge_No TEXT NOT NULL DEFAULT '', "
            "Belge_Tarihi TEXT NOT NULL DEFAULT '', "
            "Ana_Meslek_Dali TEXT NOT NULL DEFAULT '', "
            "Sanati TEXT NOT NULL DEFAULT '', "
            "Cikti TEXT NOT NULL DEFAULT '', "
            "Yer TEXT NOT NULL DEFAULT '', "
            "Yeniden_Basim INTEGER NOT NULL DEFAULT 0 CHECK (Yeniden_Basim IN (0, 1)), "
            "Bozuk INTEGER NOT NULL DEFAULT 0 CHECK (Bozuk IN (0, 1)), "
            "Bozuk_Nedeni TEXT NOT NULL DEFAULT ''); "
            "CREATE INDEX IF NOT EXISTS BasimKaydi_Ogrenci ON BasimKaydi (Form_No, Ogrenci_No); "
            "CREATE INDEX IF NOT EXISTS BasimKaydi_Zaman ON BasimKaydi (Zaman);" },
    };
    return tablolar;
}

bool ekTablolariKur(SqliteDatabase &db, QStringList *sorunlar)
{
    bool tamam = true;
    for (const EkTablo &t : ekTablolar()) {
        VeritabaniHatasi h;
        // The whole script goes to a single exec call. For BasimKaydi this includes the CREATE
        // TABLE and both CREATE INDEX statements.
        if (!db.exec(QString::fromUtf8(t.sql), &h)) {
            // A failure only marks the overall result. The loop still runs the remaining entries,
            // so with two entries and the first failing, the second is still created and the
            // result is false.
            tamam = false;
            // The message pairs the table name with the database's description; a null sorunlar
            // skips messages but not the false result.
            if (sorunlar)
                *sorunlar << QStringLiteral("%1 tablosu oluşturulamadı: %2").arg(QString::fromLatin1(t.ad), h.aciklama);
        }
    }
    return tamam;
}

} // namespace belgebas
