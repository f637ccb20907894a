/*
 * Reads the lists of the bulk printing window from the student database: periods, the trades that
 * students have, and the students of the ticked trades, plus the totals of that list. Each reader
 * first checks the files, or for students the stored certificate date. It then opens the database
 * with Kaynak_Db_Ac and gathers rows through a query callback. Any failure comes back as text in
 * the list's mesaj, together with the rows read before it.
 */
#include "source/bulk_lists.h"

#include <QHash>
#include <QPair>

#include "common/values.h"
#include "source/certificate_date.h"
#include "source/companion_db.h"
#include "source/student_records.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

namespace belgebas {

namespace {

QString eksikMesaji(const QString &ilk, const QString &yol)
{
    // The path goes in brackets on a new CRLF line, with the platform's native separators.
    return ilk + QStringLiteral("\r\n(") + QDir::toNativeSeparators(yol) + u')';
}

} // namespace

// With an existing fixed file, its name must contain STARTUP.MDB, or the result is false at once.
// An existing student file then decides by containing .MDB. With only the fixed file present the
// result is true; with neither present it is false.
bool Sabitler_Windowsmu(const QString &Sabit_Mdb_Yolu, const QString &Ogrenci_Mdb_Yolu)
{
    const QString sabit = Sabit_Mdb_Yolu.trimmed();
    const QString ogrenci = Ogrenci_Mdb_Yolu.trimmed();
    bool sonuc = false;
    if (!sabit.isEmpty() && Dosya_Var(sabit)) {
        if (!sabit.toUpper().contains(u"STARTUP.MDB"))
            return false;
        sonuc = true;
    }
    if (!ogrenci.isEmpty() && Dosya_Var(ogrenci))
        sonuc = ogrenci.toUpper().contains(u".MDB");
    return sonuc;
}

QString dosyaEksikMesaji(const OgrenciBaglami &baglam)
{
    const QString ogrenci = baglam.Ogrenci_Mdb_Yolu.trimmed();
    // The student file is checked first, so when both files are missing only the student file is
    // named.
    if (ogrenci.isEmpty() || !Dosya_Var(ogrenci))
        return eksikMesaji(QStringLiteral("Öğrenci dosyanız bulunamadı."), baglam.Ogrenci_Mdb_Yolu);
    const QString sabit = baglam.Sabit_Mdb_Yolu.trimmed();
    if (sabit.isEmpty() || !Dosya_Var(sabit))
        return eksikMesaji(QStringLiteral("Sabit Bilgiler dosyanız bulunamadı."), baglam.Sabit_Mdb_Yolu);
    return QString();
}

DonemListesi Donemleri_Goster(const OgrenciBaglami &baglam)
{
    DonemListesi liste;
    // Entry 0 is the empty period and is present even when the files are missing or the query
    // fails.
    liste.donemler << QString();
    liste.mesaj = dosyaEksikMesaji(baglam);
    if (!liste.mesaj.isEmpty())
        return liste;
    const KaynakDbPtr db = Kaynak_Db_Ac(baglam.Ogrenci_Mdb_Yolu, &liste.mesaj);
    if (!db)
        return liste;
    db->sorgu(
        QStringLiteral("SELECT DISTINCT Ta_tanim_aciklama FROM Parametrik_giris "
                       "WHERE Ta_Tanim_Grup = 'Donem' ORDER BY Ta_tanim_aciklama"),
        {},
        [&](const KaynakSatir &row) {
            // The empty entry is there already: it means every period.
            const QString donem = row.metin(u"Ta_tanim_aciklama");
            if (!donem.isEmpty())
                liste.donemler << donem;
        },
        &liste.mesaj);
    // The loop starts at 1 to pass over the empty entry. The first period equal to MEZUN in any
    // letter case is preselected; otherwise secili keeps its default.
    for (qsizetype i = 1; i < liste.donemler.size(); ++i) {
        if (liste.donemler[i].compare(u"MEZUN", Qt::CaseInsensitive) == 0) {
            liste.secili = static_cast<int>(i);
            break;
        }
    }
    return liste;
}

MeslekListesi Meslekleri_Goster(const OgrenciBaglami &baglam)
{
    MeslekListesi liste;
    liste.mesaj = dosyaEksikMesaji(baglam);
    if (!liste.mesaj.isEmpty())
        return liste;
    const KaynakDbPtr db = Kaynak_Db_Ac(baglam.Ogrenci_Mdb_Yolu, &liste.mesaj);
    if (!db)
        return liste;
    // The subquery limits the list to trades that at least one student has.
    db->sorgu(
        QStringLiteral("SELECT DISTINCT ID, Ta_tanim_aciklama, Ta_Tanim_Kod FROM Parametrik_giris "
                       "WHERE Ta_Tanim_Kod IN (SELECT Ogr_Meslekkod FROM OgrenciBilgisi) "
                       "ORDER BY ID, Ta_tanim_aciklama, Ta_Tanim_Kod"),
        {},
        [&](const KaynakSatir &row) {
            TopluMeslekSatiri satir;
            satir.kod = row.metin(u"Ta_Tanim_Kod");
            satir.aciklama = row.metin(u"Ta_tanim_aciklama");
            satir.id = static_cast<long>(Tam_Sayi(N_TVAL(row.deger(u"ID"))));
            liste.satirlar.push_back(satir);
        },
        &liste.mesaj);
    return liste;
}

TopluOgrenciListesi LORAK_Ogrencileri_Goster(
    const OgrenciBaglami &baglam, const std::vector<TopluMeslekSatiri> &meslekler, const QString &donem)
{
    TopluOgrenciListesi liste;
    const QString tarih = Belge_Tarihi_Oku(baglam.programYolu);
    // Without a valid stored certificate date, no query runs; tarihGecerli tells the window why
    // the list is empty.
    if (!Tarih_Kontrol(tarih)) {
        liste.tarihGecerli = false;
        liste.mesaj = belgeTarihiYokMesaji();
        return liste;
    }
    const QString yol = baglam.Ogrenci_Mdb_Yolu.trimmed();
    const KaynakDbPtr db = Kaynak_Db_Ac(yol, &liste.mesaj);
    if (!db)
        return liste;

    // Values bind to the placeholders in order: trade code, certificate date and course ID, then
    // the period only when one is chosen. rowid breaks ties between equal numbers.
    QString sql = QStringLiteral("SELECT * FROM OgrenciBilgisi WHERE Ogr_MeslekKod = ? "
                                 "AND Ogr_Gittigi_Belge_Tarihi = ? AND DersID = ?");
    if (!donem.isEmpty())
        sql += QStringLiteral(" AND Ogr_Seviye = ?");
    sql += QStringLiteral(" ORDER BY Ogr_Numarasi, rowid");
    const QDate belgeTarihi = kaynakTarihi(tarih);
    // A list holds thousands of students but only a few trades: each branch is looked up once.
    QHash<QPair<QString, long>, QString> bolumler;

    for (const TopluMeslekSatiri &meslek : meslekler) {
        // Only ticked trades are queried.
        if (meslek.sec != u"1")
            continue;
        // The trade code is trimmed before binding, and the date goes in as the QDate from
        // kaynakTarihi.
        QVariantList degerler { meslek.kod.trimmed(), belgeTarihi, qlonglong(meslek.id) };
        if (!donem.isEmpty())
            degerler << donem;
        const bool tamam = db->sorgu(
            sql, degerler,
            [&](const KaynakSatir &row) {
                TopluOgrenciSatiri satir;
                satir.numara = row.metin(u"Ogr_Numarasi");
                satir.belgeNo = row.metin(u"Ogr_Gittigi_Belge_Sayisi");
                satir.adi = row.metin(u"Ogr_Adi");
                satir.soyadi = row.metin(u"Ogr_Soyadi");
                satir.tcKimlikNo = row.metin(u"Ogr_Mernis");
                const QPair<QString, long> anahtar { row.metin(u"Ogr_MeslekKod"),
                    static_cast<long>(Tam_Sayi(N_TVAL(row.deger(u"DersID")))) };
                // The key is the row's own trade code and course ID, so BolumBilgisi runs once per
                // distinct pair.
                auto bolum = bolumler.constFind(anahtar);
                if (bolum == bolumler.constEnd())
                    bolum = bolumler.insert(anahtar, BolumBilgisi(yol, anahtar.first, anahtar.second));
                satir.meslek = *bolum;
                liste.satirlar.push_back(satir);
            },
            &liste.mesaj);
        // A failed query stops the loop. Rows from earlier trades stay, with the error in mesaj.
        if (!tamam)
            break;
    }

    // Sorted as the grid sorts its text cells; equal numbers keep the order they came in.
    QCollator harmanlayici(QLocale(QLocale::Turkish, QLocale::Turkey));
    harmanlayici.setCaseSensitivity(Qt::CaseInsensitive);
    // Sort keys once per row: comparing them is far cheaper than collating texts each time.
    std::vector<std::pair<QCollatorSortKey, size_t>> anahtarlar;
    anahtarlar.reserve(liste.satirlar.size());
    for (size_t i = 0; i < liste.satirlar.size(); ++i)
        anahtarlar.emplace_back(harmanlayici.sortKey(liste.satirlar[i].belgeNo), i);
    // The sort is by certificate number as text, without numeric mode, so "10" comes before "9".
    std::stable_sort(anahtarlar.begin(), anahtarlar.end(),
        [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    std::vector<TopluOgrenciSatiri> sirali;
    sirali.reserve(liste.satirlar.size());
    for (const auto &a : anahtarlar)
        sirali.push_back(std::move(liste.satirlar[a.second]));
    liste.satirlar = std::move(sirali);
    return liste;
}

std::pair<QString, QString> Lorak_Toplamlari_Yaz(const std::vector<TopluOgrenciSatiri> &ogrenciler)
{
    // The total counts every row; the ticked count takes only rows whose first column is exactly
    // "1".
    const auto isaretli = std::count_if(
        ogrenciler.begin(), ogrenciler.end(), [](const TopluOgrenciSatiri &s) { return s.sec == u"1"; });
    return { QStringLiteral(" Toplam Öğrenci : %1").arg(ogrenciler.size()),
        QStringLiteral(" İşaretli Öğrenci : %1").arg(isaretli) };
}

} // namespace belgebas
