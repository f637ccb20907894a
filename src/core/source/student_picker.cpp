/*
 * Builds the graduate list for the student picker. It reads the marked certificate date and stops
 * with the date message when that date is not valid. Otherwise it builds a parameterised query on
 * OgrenciBilgisi whose range column and sort order come from a fixed table indexed by the order
 * option. The query callback turns each row into a string list. A failure to open or query the
 * database leaves its text in mesaj, and the list keeps whatever rows were already added.
 */
#include "source/student_picker.h"

#include "common/values.h"
#include "source/certificate_date.h"
#include "source/companion_db.h"

namespace belgebas {

namespace {

// kolon is the expression the start and end bounds are tested against; siralama is the ORDER BY
// list, which may name more than one column.
struct Secenek {
    const char *kolon; // compared with the range
    const char *siralama;
};

// Under option 0 the number is compared as text in the database's text order, so that a
// number column sorts as its text would.
constexpr Secenek kSecenekler[] = {
    { "trim(Ogr_Numarasi) COLLATE TR", "Ogr_Numarasi" },
    { "Ogr_Adi", "Ogr_Adi" },
    { "Ogr_Soyadi", "Ogr_Soyadi" },
    { "Ogr_Meslekkod", "DersID, Ogr_Meslekkod" },
};

} // namespace

OgrenciListesi Ogrenci_Listesi_Doldur(const QString &programYolu, const QString &Ogrenci_Mdb_Yolu,
    SiralamaSecenegi secenek, const QString &baslangic, const QString &bitis)
{
    OgrenciListesi liste;
    const QString tarih = Belge_Tarihi_Oku(programYolu);
    if (!Tarih_Kontrol(tarih)) {
        liste.tarihGecerli = false;
        liste.mesaj = belgeTarihiYokMesaji();
        return liste;
    }

    const int i = static_cast<int>(secenek);
    // Any option outside 0..3 falls back to entry 0, so the four-entry table is never read out of
    // range; a cast value of 7, for example, sorts by number.
    const Secenek &s = kSecenekler[i >= 0 && i < 4 ? i : 0];
    const QString kolon = QString::fromLatin1(s.kolon);
    QString sql = QStringLiteral("SELECT * FROM OgrenciBilgisi WHERE Ogr_seviye = 'MEZUN' "
                                 "AND Ogr_Gittigi_Belge_Tarihi = ?");
    // The date and both bounds are bound as parameters. Only column text taken from the fixed
    // table is put into the SQL itself.
    QVariantList degerler { kaynakTarihi(tarih) };
    const QString bas = baslangic.trimmed();
    const QString son = bitis.trimmed();
    // A bound that is empty after trimming adds no condition. With both empty, every graduate of
    // the date is listed.
    if (!bas.isEmpty()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(kolon);
        degerler << bas;
    }
    if (!son.isEmpty()) {
        sql += QStringLiteral(" AND %1 <= ?").arg(kolon);
        degerler << son;
    }
    // rowid is the last key, so rows with equal keys keep their stored order from one fill to the
    // next.
    sql += QStringLiteral(" ORDER BY %1, rowid").arg(QString::fromLatin1(s.siralama));

    const KaynakDbPtr db = Kaynak_Db_Ac(Ogrenci_Mdb_Yolu, &liste.mesaj);
    // Kaynak_Db_Ac was given liste.mesaj for its message. The list comes back empty and
    // tarihGecerli stays true.
    if (!db)
        return liste;
    db->sorgu(
        sql, degerler,
        [&](const KaynakSatir &row) {
            // The six columns follow the order in the header; the last is "M" only when DersID is
            // 2, and "E" for any other value, including a missing one.
            liste.satirlar.push_back({ row.metin(u"Ogr_Numarasi"), row.metin(u"Ogr_Adi"),
                row.metin(u"Ogr_Soyadi"), row.metin(u"Ogr_Meslekkod"), row.metin(u"Ogr_seviye"),
                N_TVAL(row.deger(u"DersID")) == 2 ? QStringLiteral("M") : QStringLiteral("E") });
        },
        &liste.mesaj);
    return liste;
}

} // namespace belgebas
