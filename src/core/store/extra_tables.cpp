#include "store/extra_tables.h"

namespace belgebas {

const std::vector<EkTablo> &ekTablolar()
{
    static const std::vector<EkTablo> tablolar = {
        // Each printer's own correction (store/printer_settings.h), by its name.
        { "YaziciAyarlari",
            "CREATE TABLE IF NOT EXISTS YaziciAyarlari (Yazici TEXT NOT NULL PRIMARY KEY, "
            "KaydirmaX REAL NOT NULL DEFAULT 0, KaydirmaY REAL NOT NULL DEFAULT 0, "
            "OlcekX REAL NOT NULL DEFAULT 100, OlcekY REAL NOT NULL DEFAULT 100, "
            "Donme REAL NOT NULL DEFAULT 0, Degistirilme TEXT)" },
    };
    return tablolar;
}

bool ekTablolariKur(SqliteDatabase &db, QStringList *sorunlar)
{
    bool tamam = true;
    for (const EkTablo &t : ekTablolar()) {
        VeritabaniHatasi h;
        if (!db.exec(QString::fromUtf8(t.sql), &h)) {
            tamam = false;
            if (sorunlar)
                *sorunlar << QStringLiteral("%1 tablosu oluşturulamadı: %2").arg(QString::fromLatin1(t.ad), h.aciklama);
        }
    }
    return tamam;
}

} // namespace belgebas
