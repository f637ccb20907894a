#include "store/extra_tables.h"

namespace belgebas {

const std::vector<EkTablo> &ekTablolar()
{
    static const std::vector<EkTablo> tablolar = {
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
