/*
 * Reads a student from the student .mdb, either into a form's text boxes or into an OgrenciKaydi
 * record. A box reading first writes the constants from the SabitBilgiler database, with
 * layout-table fixed values taking precedence. It then finds the student row by trimmed number and
 * copies its columns. It looks up the chamber (its code from ISLETME.MDB, its details from
 * Parametrik_giris) and the main trade and branch. It writes the constants again after the
 * student's fields and converts letter case last. Result rows are copied into SatirKopyasi so
 * their values outlive the query callback. Failures carry Jet-style error numbers.
 */
#include "source/student_records.h"

#include "common/error_report.h"
#include "common/ini_file.h"
#include "common/slots.h"
#include "common/turkish_case.h"
#include "common/values.h"
#include "source/profession_codes.h"
#include "store/layout_table.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <optional>

namespace belgebas {

namespace {

// The values of one result row, kept after the statement has moved on.
class SatirKopyasi {
public:
    // Keys every column by its case-folded name. When two columns fold to the same name, the first
    // one is kept.
    explicit SatirKopyasi(const KaynakSatir &row)
    {
        for (int i = 0; i < row.kolonSayisi(); ++i) {
            const QString ad = row.kolonAdi(i).toCaseFolded();
            if (!degerler_.contains(ad))
                degerler_.insert(ad, row.deger(i));
        }
    }
    // All three look-ups fold the name they are given, so letter case in column names never
    // matters; a missing column gives an invalid QVariant.
    bool var(const QString &ad) const { return degerler_.contains(ad.toCaseFolded()); }
    QVariant deger(const QString &ad) const { return degerler_.value(ad.toCaseFolded()); }
    // The missing-column case also goes through Bos_Deger.
    QString metin(const QString &ad) const { return Bos_Deger(deger(ad)); }

private:
    QHash<QString, QVariant> degerler_;
};

// Turns the UTF-16 column literals used by koy into QString.
QString q(const char16_t *text)
{
    return QString::fromUtf16(text);
}

long acmaHatasiNo(const QString &yol)
{
    // 3051 when the file is there but cannot be opened, 3024 when there is no file at the path.
    return QFileInfo::exists(yol.trimmed()) ? kDosyaAcilamadiHatasi : kDosyaBulunamadiHatasi;
}

// Looks up one description of Parametrik_giris for a trade code; empty on any failure.
QString tanimBul(const QString &Ogrenci_Mdb_Yolu, const QString &grup, const QString &kod, long sistem)
{
    // Kaynak_Db_Ac refuses a missing or unreadable file itself; no second check per look-up.
    const QString yol = Ogrenci_Mdb_Yolu.trimmed();
    // An empty path gives an empty description without trying to open anything.
    if (yol.isEmpty())
        return QString();
    const KaynakDbPtr db = Kaynak_Db_Ac(yol);
    if (!db)
        return QString();
    QString sonuc;
    // ID is matched to the training system and the code is compared trimmed. Only the first
    // matching row is used; no row leaves sonuc empty.
    db->ilkSatir(QStringLiteral("SELECT Ta_tanim_aciklama FROM Parametrik_giris "
                                "WHERE ID = ? AND Ta_Tanim_Grup = ? AND trim(Ta_Tanim_Kod) = ?"),
        { qlonglong(sistem), grup, kod },
        [&](const KaynakSatir &row) { sonuc = row.metin(u"Ta_tanim_aciklama"); });
    return sonuc;
}

// Step 2 of a reading: the constants and the fixed values of the layout.
void sabitleriYaz(const OgrenciBaglami &b, const SabitBilgiler &s, QStringList &boxes, bool ilkKez)
{
    // yaz always writes the box: the fixed value when there is one, otherwise the database value,
    // even when that value is empty.
    const auto yaz = [&](int box, int slot, const QString &deger) {
        const QString sabit = sabitDeger(b.tablo, slot);
        boxes[box] = sabit.isEmpty() ? deger : sabit;
    };
    // varsaYaz writes only a non-empty fixed value; otherwise the box keeps its text.
    const auto varsaYaz = [&](int box, int slot) {
        const QString sabit = sabitDeger(b.tablo, slot);
        if (!sabit.isEmpty())
            boxes[box] = sabit;
    };
    yaz(KutuMerkez, SlotMerkez, s.okulAdi);
    yaz(KutuIl, SlotIl, s.ilAdi);
    yaz(KutuIlce, SlotIlce, s.ilceAdi);
    // The dates are set only on the first pass. On the second pass oku has already filled them
    // from the fixed values or the student row.
    if (ilkKez) {
        varsaYaz(KutuBelgeTarihi, SlotBelgeTarihi);
        varsaYaz(KutuVerilisTarihi, SlotVerilisTarihi);
    }
    varsaYaz(KutuUstaOgretici, SlotUstaOgretici);
    yaz(KutuMerkezMuduru, SlotMerkezMuduru, s.mudurAdi);
    // The chamber box is built only on the first pass. After a successful reading, oku replaces it
    // with odaMetni.
    if (ilkKez) {
        const QString baskan = sabitDeger(b.tablo, SlotOdaBaskani);
        const QString unvan = sabitDeger(b.tablo, SlotOdaBaskanUnvani);
        // Built afresh each time, so that repeated readings do not pile up " / " parts.
        if (!unvan.isEmpty())
            boxes[KutuOdaBaskani] = baskan + QStringLiteral(" / ") + unvan;
        else if (!baskan.isEmpty())
            boxes[KutuOdaBaskani] = baskan;
    }
    varsaYaz(KutuMilliEgitimMuduru, SlotMilliEgitimMuduru);
    varsaYaz(KutuVali, SlotVali);
}

OgrenciOkumasi oku(
    const OgrenciBaglami &b, const QString &no, QStringList &boxes, QString &cinsiyet, bool toplu)
{
    // The list is grown to 24 or 25 entries, never shrunk, so every box index below is valid.
    const int kutuSayisi = toplu ? kTopluKutuSayisi : kKutuSayisi;
    while (boxes.size() < kutuSayisi)
        boxes << QString();
    OgrenciOkumasi sonuc;

    SabitBilgiler sabit;
    QString hata;
    long hataNo = 0;
    // If the constants cannot be read, the bulk window returns Hata with the "HATA:(n)" text
    // before any box is written. The single window warns and continues with empty constants.
    if (!SabitBilgileri_Oku(b.Sabit_Mdb_Yolu, &sabit, &hata, &hataNo)) {
        if (toplu) {
            sonuc.durum = OkumaDurumu::Hata;
            sonuc.mesaj = hataMesaji(hataNo, hata);
            return sonuc;
        }
        Uyari_Bildir(hata);
        sabit = SabitBilgiler();
    }
    sabitleriYaz(b, sabit, boxes, true);

    const QString yol = b.Ogrenci_Mdb_Yolu.trimmed();
    // With no student file only the constants are shown, in the chosen letter case, and there is
    // no message.
    if (yol.isEmpty() || !Dosya_Var(yol)) {
        sonuc.durum = OkumaDurumu::OgrenciDosyasiYok;
        Harf_Cevir(boxes, b.kucukHarf);
        return sonuc;
    }
    // The test is a substring match that ignores case. This return and the one after it skip
    // Harf_Cevir.
    if (!yol.contains(QStringLiteral(".mdb"), Qt::CaseInsensitive)) {
        sonuc.durum = OkumaDurumu::DosyaUygunDegil;
        sonuc.mesaj
            = QStringLiteral("Öğrenci dosyası bir .mdb dosyası değil: %1").arg(QDir::toNativeSeparators(yol));
        return sonuc;
    }
    const KaynakDbPtr db = Kaynak_Db_Ac(yol, &hata);
    if (!db) {
        sonuc.durum = OkumaDurumu::DosyaUygunDegil;
        sonuc.mesaj = hata;
        return sonuc;
    }

    std::optional<SatirKopyasi> satir;
    // A failed query only records its message. Because no row was copied, the status then becomes
    // OgrenciYok below.
    const bool calisti = db->ilkSatir(
        QStringLiteral("SELECT * FROM OgrenciBilgisi WHERE trim(Ogr_Numarasi) = ?"), { no },
        [&](const KaynakSatir &row) { satir.emplace(row); }, nullptr, &hata);
    if (!calisti)
        sonuc.mesaj = hata;
    // The SQL matched on the trimmed number. This check also rejects a row whose number, as metin
    // returns it, is not exactly no.
    if (!satir || satir->metin(QStringLiteral("Ogr_Numarasi")) != no) {
        sonuc.durum = OkumaDurumu::OgrenciYok;
        Harf_Cevir(boxes, b.kucukHarf);
        return sonuc;
    }

    const SatirKopyasi &r = *satir;
    // The training system for the title, main trade and branch look-ups, taken through N_TVAL and
    // Tam_Sayi.
    const long sistem = static_cast<long>(Tam_Sayi(N_TVAL(r.deger(QStringLiteral("DersID")))));
    // Uses the open database. Chamber failures are reported inside MeslekOdaBilgisi and do not
    // stop the reading.
    const MeslekOdasi oda
        = MeslekOdaBilgisi(*db, yol, r.metin(QStringLiteral("ogr_calistigi_isyerinin_adi")));

    // A column the table does not have leaves its box as it was.
    const auto koy = [&](int box, const char16_t *kolon) {
        // koy is used for plain copies; a missing column leaves the box's earlier text in place.
        if (r.var(q(kolon)))
            boxes[box] = r.metin(q(kolon));
    };
    koy(KutuKutukNo, u"Ogr_Numarasi");
    koy(KutuKayitNo, u"Ogr_Kayit_No");
    koy(KutuAdi, u"Ogr_Adi");
    koy(KutuSoyadi, u"Ogr_Soyadi");
    koy(KutuTcKimlikNo, u"Ogr_Mernis");
    koy(KutuBabaAdi, u"Ogr_Nufus_Baba_Adi");
    koy(KutuAnaAdi, u"Ogr_Nufus_Ana_Adi");
    koy(KutuDogumYeri, u"Ogr_Nufus_Dogum_Yeri");
    const QString kod = r.metin(QStringLiteral("Ogr_MeslekKod"));
    // Only the single window sets the profession title; the bulk reading leaves KutuBelgeUnvani as
    // it was.
    if (!toplu)
        boxes[KutuBelgeUnvani] = Meslek_Unvani(b.programYolu, kod, r.metin(QStringLiteral("ogr_kayit_durumu")), sistem);
    // Reformatted only when the column exists, e.g. "14021988" becomes "14.02.1988".
    if (r.var(QStringLiteral("Ogr_Nufus_Dogum_Tarihi")))
        boxes[KutuDogumTarihi] = dogumTarihiKes(r.metin(QStringLiteral("Ogr_Nufus_Dogum_Tarihi")));
    // Both look-ups open the student file again through tanimBul. The main trade is found by the
    // first two characters of the code.
    boxes[KutuAnaMeslekDali] = AnaMeslekBilgisi(yol, kod, sistem);
    boxes[KutuSanati] = BolumBilgisi(yol, kod, sistem);
    koy(KutuBelgeNo, u"Ogr_Gittigi_Belge_Sayisi");
    koy(KutuKanunMaddesi, u"Ogr_Kanun_Maddesi");
    // "2" gives "K", anything else "E", the same rule as OgrenciKaydi::cinsiyet.
    cinsiyet = r.metin(QStringLiteral("Ogr_Nufus_Cinsiyeti")).toUpper() == u"2" ? QStringLiteral("K")
                                                                                : QStringLiteral("E");
    const bool tarihVar = r.var(QStringLiteral("Ogr_Gittigi_Belge_Tarihi"));
    const QString belgeTarihi = belgeTarihiKes(r.metin(QStringLiteral("Ogr_Gittigi_Belge_Tarihi")));
    // For each date box the fixed value wins. Otherwise the student's date is used when the column
    // exists, e.g. "05/07/2004" becomes "05.07.2004". If neither is available, the box is kept.
    for (const auto &[box, slot] : { std::pair { KutuBelgeTarihi, SlotBelgeTarihi }, std::pair { KutuVerilisTarihi, SlotVerilisTarihi } }) {
        const QString sabitTarih = sabitDeger(b.tablo, slot);
        if (!sabitTarih.isEmpty())
            boxes[box] = sabitTarih;
        else if (tarihVar)
            boxes[box] = belgeTarihi;
    }
    // With ilkKez false, this pass rewrites only the school, province, district, manager,
    // master-trainer, education-director and governor boxes, leaving the dates and chamber set
    // above.
    sabitleriYaz(b, sabit, boxes, false);
    // Always replaced; with no fixed values and no chamber found, the box becomes " / ".
    boxes[KutuOdaBaskani] = odaMetni(b.tablo, oda);

    // Runs last so that the case conversion sees every box written above.
    Harf_Cevir(boxes, b.kucukHarf);
    sonuc.durum = OkumaDurumu::Okundu;
    return sonuc;
}

} // namespace

QString hataMesaji(long numara, const QString &aciklama)
{
    // For example, 3024 and "x" give "HATA:(3024) x".
    return QStringLiteral("HATA:(%1) %2").arg(numara).arg(aciklama);
}

QString sabitDeger(const LayoutTable *tablo, int slot)
{
    if (!tablo)
        return QString();
    // Only a row number above 0 counts as found.
    const int satir = tablo->Grid_Satir_Bul(slot);
    return satir > 0 ? tablo->cell(satir, KolSabitDeger).trimmed() : QString();
}

QString dogumTarihiKes(const QString &text)
{
    // There is no length check: mid past the end gives an empty part, so "1402" yields "14.02.".
    return text.mid(0, 2) + u'.' + text.mid(2, 2) + u'.' + text.mid(4, 4);
}

QString belgeTarihiKes(const QString &text)
{
    // The characters at positions 2 and 5 are skipped whatever they are, so "05-07-2004" also
    // gives "05.07.2004".
    return text.mid(0, 2) + u'.' + text.mid(3, 2) + u'.' + text.mid(6, 4);
}

bool SabitBilgileri_Oku(const QString &Sabit_Mdb_Yolu, SabitBilgiler *sabit, QString *hata, long *hataNo)
{
    *sabit = SabitBilgiler();
    const QString yol = Sabit_Mdb_Yolu.trimmed();
    // No path or no file returns true with empty constants and leaves hata and hataNo untouched.
    if (yol.isEmpty() || !QFileInfo::exists(yol))
        return true;
    QString mesaj;
    const KaynakDbPtr db = Kaynak_Db_Ac(yol, &mesaj);
    if (!db) {
        if (hata)
            *hata = mesaj;
        if (hataNo)
            *hataNo = acmaHatasiNo(yol);
        return false;
    }
    // Only the first row by rowid is read. An empty table still returns true with empty constants.
    if (!db->ilkSatir(
            QStringLiteral("SELECT * FROM SabitBilgiler ORDER BY rowid"), {},
            [&](const KaynakSatir &row) {
                sabit->okulAdi = row.metin(u"SB_OKUL_ADI");
                sabit->mudurAdi = row.metin(u"SB_MUDUR_ADI");
                sabit->ilAdi = row.metin(u"SB_il_adi");
                sabit->ilceAdi = row.metin(u"SB_ilce_adi");
            },
            nullptr, &mesaj)) {
        if (hata)
            *hata = mesaj;
        // A query failure is numbered 3078, whatever the cause.
        if (hataNo)
            *hataNo = kSorguHatasi;
        return false;
    }
    return true;
}

QString AnaMeslekBilgisi(const QString &Ogrenci_Mdb_Yolu, const QString &kod, long sistem)
{
    // For example, code "0412" searches the AnaMeslek group for "04"; a code shorter than two
    // characters is used whole.
    return tanimBul(Ogrenci_Mdb_Yolu, QStringLiteral("AnaMeslek"), kod.left(2), sistem);
}

QString BolumBilgisi(const QString &Ogrenci_Mdb_Yolu, const QString &kod, long sistem)
{
    return tanimBul(Ogrenci_Mdb_Yolu, QStringLiteral("Bölüm"), kod, sistem);
}

QString isletmeMdbYolu(const QString &Ogrenci_Mdb_Yolu)
{
    // The first folder named "Data". Only whole folder names count: a plain text search would
    // also stop inside "AppData\" or "demo-data/".
    const QString yol = Ogrenci_Mdb_Yolu.trimmed();
    qsizetype bulunan = -1;
    // Walks every case-insensitive "DATA" match. A match counts only with a separator, colon or
    // path start before it and a slash after it.
    for (qsizetype i = yol.indexOf(QStringLiteral("DATA"), 0, Qt::CaseInsensitive); i >= 0;
         i = yol.indexOf(QStringLiteral("DATA"), i + 1, Qt::CaseInsensitive)) {
        const bool basta = i == 0 || yol[i - 1] == u'\\' || yol[i - 1] == u'/' || yol[i - 1] == u':';
        const bool sonda = i + 4 < yol.size() && (yol[i + 4] == u'\\' || yol[i + 4] == u'/');
        if (basta && sonda) {
            // For "C:\Prog\Data\ogr.mdb": i is 8, with "\" on both sides, so the result is built
            // from "C:\Prog\Data\" plus ISLETME.MDB.
            bulunan = i;
            break;
        }
    }
    if (bulunan < 0)
        return QString();
    // left(bulunan + 5) keeps the separator after DATA before the file name is appended.
    return dosyaYolunuCoz(yol.left(bulunan + 5) + QStringLiteral("ISLETME.MDB"));
}

MeslekOdasi MeslekOdaBilgisi(KaynakDb &ogrenciDb, const QString &Ogrenci_Mdb_Yolu, const QString &isyeri)
{
    MeslekOdasi oda;
    // Each failure is reported under this function's name, and the function then returns an empty
    // chamber.
    const auto rapor = [](long numara, const QString &aciklama) {
        Hata_Raporu(numara, aciklama, QStringLiteral("MeslekOdaBilgisi"), true);
    };

    QString odaKodu;
    const QString isletme = isletmeMdbYolu(Ogrenci_Mdb_Yolu);
    // With no ISLETME.MDB, odaKodu stays empty and the chamber comes back empty without a report.
    if (!isletme.isEmpty() && Dosya_Var(isletme)) {
        QString hata;
        const KaynakDbPtr db = Kaynak_Db_Ac(isletme, &hata);
        if (!db) {
            rapor(kDosyaAcilamadiHatasi, hata);
            return oda;
        }
        // The workplace name is compared as given, untrimmed, and the first matching row supplies
        // the code.
        if (!db->ilkSatir(
                QStringLiteral("SELECT K_MeslekOdasi FROM isletme_Bilgisi WHERE K_Adi = ?"), { isyeri },
                [&](const KaynakSatir &row) { odaKodu = row.metin(u"K_MeslekOdasi"); }, nullptr, &hata)) {
            rapor(kSorguHatasi, hata);
            return oda;
        }
    }
    // A code that is blank after trimming ends the look-up with both parts empty.
    if (odaKodu.trimmed().isEmpty())
        return oda;

    QString hata;
    // Unlike tanimBul, this query compares the code untrimmed and does not filter by training
    // system.
    if (!ogrenciDb.ilkSatir(
            QStringLiteral("SELECT Ta_Tanim_aciklama, Ta_Tanim_Kod, Ta_Tanim_tescil_no, "
                           "Ta_Tanim_aciklama1 FROM Parametrik_Giris "
                           "WHERE Ta_Tanim_Grup = ? AND Ta_Tanim_Kod = ?"),
            { QStringLiteral("MeslekOda"), odaKodu },
            [&](const KaynakSatir &row) {
                oda.Oda_Tescil_No = row.metin(u"TA_Tanim_Tescil_No");
                oda.Oda_Aciklama1 = row.metin(u"Ta_tanim_aciklama1");
            },
            nullptr, &hata)) {
        // A query failure returns a fresh, empty MeslekOdasi rather than any partly filled one.
        rapor(kSorguHatasi, hata);
        return MeslekOdasi();
    }
    return oda;
}

QString odaMetni(const LayoutTable *tablo, const MeslekOdasi &oda)
{
    const QString baskan = sabitDeger(tablo, SlotOdaBaskani);
    const QString unvan = sabitDeger(tablo, SlotOdaBaskanUnvani);
    // Each half is chosen on its own. With a president fixed value "X", no title fixed value and
    // Oda_Aciklama1 "Y", the result is "X / Y".
    return (baskan.isEmpty() ? oda.Oda_Tescil_No : baskan) + QStringLiteral(" / ")
        + (unvan.isEmpty() ? oda.Oda_Aciklama1 : unvan);
}

OgrenciOkumasi LORAK_Ogrenci_Goster(
    const OgrenciBaglami &baglam, const QString &Ogrenci_KutukNo, QStringList &boxes, QString &cinsiyet)
{
    return oku(baglam, Ogrenci_KutukNo, boxes, cinsiyet, false);
}

OgrenciOkumasi Lorak_Ogrencinin_Bilgisini_Goster(
    const OgrenciBaglami &baglam, const QString &Ogrenci_KutukNo, QStringList &boxes, QString &cinsiyet)
{
    return oku(baglam, Ogrenci_KutukNo, boxes, cinsiyet, true);
}

QString OgrenciKaydi::cinsiyet() const
{
    return Ogr_Nufus_Cinsiyeti.toUpper() == u"2" ? QStringLiteral("K") : QStringLiteral("E");
}

Bulma Ogrenci_Kaydi_Oku(const QString &Ogrenci_Mdb_Yolu, const QString &numara, const QString &adi,
    const QString &soyadi, OgrenciKaydi *kayit, QString *hata, long *hataNo)
{
    // Fills whichever output pointers were given and returns Hata, so every failure path ends in
    // one line.
    const auto hatali = [&](long no, const QString &mesaj) {
        if (hata)
            *hata = mesaj;
        if (hataNo)
            *hataNo = no;
        return Bulma::Hata;
    };
    const QString yol = Ogrenci_Mdb_Yolu.trimmed();
    QString mesaj;
    const KaynakDbPtr db = Kaynak_Db_Ac(yol, &mesaj);
    if (!db)
        return hatali(acmaHatasiNo(yol), mesaj);

    // The list shows the names trimmed, so they are compared trimmed; letter case is ignored
    // as Jet ignores it.
    std::optional<SatirKopyasi> satir;
    // All three values must match; names are compared under the TR collation. Only the first
    // matching row is copied.
    if (!db->ilkSatir(
            QStringLiteral("SELECT * FROM OgrenciBilgisi WHERE trim(Ogr_Numarasi) = ? "
                           "AND trim(Ogr_Adi) = ? COLLATE TR AND trim(Ogr_Soyadi) = ? COLLATE TR"),
            { numara, adi, soyadi }, [&](const KaynakSatir &row) { satir.emplace(row); }, nullptr, &mesaj))
        return hatali(kSorguHatasi, mesaj);
    // Not found leaves *kayit, *hata and *hataNo untouched.
    if (!satir)
        return Bulma::Bulunamadi;

    const SatirKopyasi &r = *satir;
    OgrenciKaydi k;
    k.Ogr_Numarasi = r.metin(QStringLiteral("Ogr_Numarasi"));
    k.Ogr_Kayit_No = r.metin(QStringLiteral("Ogr_Kayit_No"));
    k.Ogr_Adi = r.metin(QStringLiteral("Ogr_Adi"));
    k.Ogr_Soyadi = r.metin(QStringLiteral("Ogr_Soyadi"));
    k.Ogr_Mernis = r.metin(QStringLiteral("Ogr_Mernis"));
    k.Ogr_Nufus_Baba_Adi = r.metin(QStringLiteral("Ogr_Nufus_Baba_Adi"));
    k.Ogr_Nufus_Ana_Adi = r.metin(QStringLiteral("Ogr_Nufus_Ana_Adi"));
    k.Ogr_Nufus_Dogum_Yeri = r.metin(QStringLiteral("Ogr_Nufus_Dogum_Yeri"));
    k.Ogr_Nufus_Dogum_Tarihi = r.metin(QStringLiteral("Ogr_Nufus_Dogum_Tarihi"));
    k.Ogr_Nufus_Cinsiyeti = r.metin(QStringLiteral("Ogr_Nufus_Cinsiyeti"));
    k.Ogr_MeslekKod = r.metin(QStringLiteral("Ogr_MeslekKod"));
    k.ogr_kayit_durumu = r.metin(QStringLiteral("ogr_kayit_durumu"));
    k.Ogr_Gittigi_Belge_Sayisi = r.metin(QStringLiteral("Ogr_Gittigi_Belge_Sayisi"));
    k.Ogr_Gittigi_Belge_Tarihi = r.metin(QStringLiteral("Ogr_Gittigi_Belge_Tarihi"));
    k.Ogr_Kanun_Maddesi = r.metin(QStringLiteral("Ogr_Kanun_Maddesi"));
    k.ogr_calistigi_isyerinin_adi = r.metin(QStringLiteral("ogr_calistigi_isyerinin_adi"));
    k.Ogr_seviye = r.metin(QStringLiteral("Ogr_seviye"));
    k.DersID = static_cast<long>(Tam_Sayi(N_TVAL(r.deger(QStringLiteral("DersID")))));
    // The look-ups use the trimmed path and the record's own workplace, code and training system.
    k.oda = MeslekOdaBilgisi(*db, yol, k.ogr_calistigi_isyerinin_adi);
    k.anaMeslek = AnaMeslekBilgisi(yol, k.Ogr_MeslekKod, k.DersID);
    k.bolum = BolumBilgisi(yol, k.Ogr_MeslekKod, k.DersID);
    // kayit may be null; the result is still Bulundu.
    if (kayit)
        *kayit = std::move(k);
    return Bulma::Bulundu;
}

} // namespace belgebas
