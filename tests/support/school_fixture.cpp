/*
 * Builds a school's companion .mdb files for tests from an OkulFiksturu. okulYaz turns each
 * enabled part into JetTable columns and rows and passes them to writeJet4 through yaz. The small
 * factory functions build parameter and student rows, and ornekOkul assembles them into a sample
 * school. Every file gets the fixture's password. A failed write stops okulYaz at that file and
 * leaves any files already written on disk, and the paths reach the caller through OkulYollari
 * only when every enabled file was written.
 */
#include "support/school_fixture.h"

#include "fixtures/jet4_writer.h"

#include <QDir>

namespace belgebas::fixtures {

namespace {

// Converts UTF-8 literals, so the Turkish letters in names and descriptions survive.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A null QString is Null in the file; an empty one is the empty text.
QVariant metin(const QString &text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

// A Text column of the given width; the order of columns built this way must match the order of
// values in each row.
JetColumn yazi(const char *name, int size)
{
    return JetColumn { s(name), JetType::Text, size };
}

// A Long column; the width is unused for it and left at 0.
JetColumn uzun(const char *name)
{
    return JetColumn { s(name), JetType::Long, 0 };
}

// Writes one database file and, on failure, prefixes the writer's message with the file path;
// `error` may be null.
bool yaz(const QString &path, std::vector<JetTable> tables, const QString &password, QString *error)
{
    JetDatabase db;
    db.tables = std::move(tables);
    db.password = password;
    QString why;
    if (!writeJet4(path, db, &why)) {
        if (error)
            *error = path + QStringLiteral(": ") + why;
        return false;
    }
    return true;
}

} // namespace

bool okulYaz(const QString &root, const OkulFiksturu &okul, OkulYollari *yollar, QString *error)
{
    OkulYollari y;
    const QDir dir(root);
    // An empty folder name writes the files straight into the root; otherwise the folder is taken
    // relative to the root.
    y.veriKlasoru = okul.veriKlasoru.isEmpty() ? dir.absolutePath() : dir.filePath(okul.veriKlasoru);
    // mkpath also succeeds when the folder already exists, so a root reused between tests is fine.
    if (!QDir().mkpath(y.veriKlasoru)) {
        if (error)
            *error = QStringLiteral("klasör oluşturulamadı: ") + y.veriKlasoru;
        return false;
    }
    const QDir data(y.veriKlasoru);

    // With sabitSatiri false the table still gets its four columns but no rows.
    if (okul.sabitDosyasi) {
        JetTable sabit { s("SabitBilgiler"),
            { yazi("SB_OKUL_ADI", 100), yazi("SB_MUDUR_ADI", 50), yazi("SB_il_adi", 30),
                yazi("SB_ilce_adi", 30) },
            {} };
        if (okul.sabitSatiri) {
            const OkulSabitleri &c = okul.sabitler;
            sabit.rows.push_back(
                { metin(c.SB_OKUL_ADI), metin(c.SB_MUDUR_ADI), metin(c.SB_il_adi), metin(c.SB_ilce_adi) });
            // Only the first row counts.
            sabit.rows.push_back({ s("İKİNCİ SATIR"), s("X"), s("Y"), s("Z") });
        }
        y.sabit = data.filePath(okul.sabitDosyaAdi);
        if (!yaz(y.sabit, { sabit }, okul.sifre, error))
            return false;
    }

    if (okul.ogrenciDosyasi) {
        // The row pushed below lists its values in exactly this column order; a column moved here
        // must move there too.
        JetTable ogrenci { s("OgrenciBilgisi"),
            {
                okul.numaraSayi ? uzun("Ogr_Numarasi") : yazi("Ogr_Numarasi", 10),
                uzun("Ogr_Kayit_No"),
                yazi("Ogr_Adi", 30),
                yazi("Ogr_Soyadi", 30),
                yazi("Ogr_Mernis", 11),
                yazi("Ogr_Nufus_Baba_Adi", 30),
                yazi("Ogr_Nufus_Ana_Adi", 30),
                yazi("Ogr_Nufus_Dogum_Yeri", 30),
                yazi("Ogr_Nufus_Dogum_Tarihi", 8),
                yazi("Ogr_Nufus_Cinsiyeti", 1),
                yazi("Ogr_MeslekKod", 10),
                yazi("ogr_kayit_durumu", 20),
                uzun("DersID"),
                yazi("Ogr_Gittigi_Belge_Sayisi", 26),
                okul.belgeTarihiMetin ? yazi("Ogr_Gittigi_Belge_Tarihi", 10)
                                      : JetColumn { s("Ogr_Gittigi_Belge_Tarihi"), JetType::DateTime, 0 },
                yazi("Ogr_Kanun_Maddesi", 50),
                yazi("ogr_calistigi_isyerinin_adi", 100),
                yazi("Ogr_seviye", 20),
            },
            {} };
        for (const OkulOgrencisi &o : okul.ogrenciler) {
            QVariant numara = metin(o.Ogr_Numarasi);
            // Text such as "101" becomes the Long 101; text that is not a number becomes 0, and a
            // null number stays Null.
            if (okul.numaraSayi && !o.Ogr_Numarasi.isNull())
                numara = o.Ogr_Numarasi.toInt();
            QVariant tarih = o.Ogr_Gittigi_Belge_Tarihi;
            // Only a QDate is turned into text, e.g. 5 July 2004 becomes "05.07.2004"; text or
            // Null is passed through unchanged.
            if (okul.belgeTarihiMetin && tarih.typeId() == QMetaType::QDate)
                tarih = tarih.toDate().toString(QStringLiteral("dd.MM.yyyy"));
            ogrenci.rows.push_back(
                { numara, o.Ogr_Kayit_No, metin(o.Ogr_Adi), metin(o.Ogr_Soyadi), metin(o.Ogr_Mernis),
                    metin(o.Ogr_Nufus_Baba_Adi), metin(o.Ogr_Nufus_Ana_Adi), metin(o.Ogr_Nufus_Dogum_Yeri),
                    metin(o.Ogr_Nufus_Dogum_Tarihi), metin(o.Ogr_Nufus_Cinsiyeti), metin(o.Ogr_MeslekKod),
                    metin(o.ogr_kayit_durumu), o.DersID, metin(o.Ogr_Gittigi_Belge_Sayisi), tarih,
                    metin(o.Ogr_Kanun_Maddesi), metin(o.ogr_calistigi_isyerinin_adi), metin(o.Ogr_seviye) });
        }
        // The parameter table goes into the student file, next to OgrenciBilgisi.
        JetTable parametre { s("Parametrik_giris"),
            { uzun("ID"), yazi("Ta_Tanim_Grup", 30), yazi("Ta_Tanim_Kod", 20), yazi("Ta_tanim_aciklama", 100),
                yazi("Ta_Tanim_tescil_no", 30), yazi("Ta_tanim_aciklama1", 100) },
            {} };
        for (const OkulParametresi &p : okul.parametreler)
            parametre.rows.push_back({ p.ID, metin(p.Ta_Tanim_Grup), metin(p.Ta_Tanim_Kod),
                metin(p.Ta_tanim_aciklama), metin(p.Ta_Tanim_tescil_no), metin(p.Ta_tanim_aciklama1) });
        y.ogrenci = data.filePath(okul.ogrenciDosyaAdi);
        if (!yaz(y.ogrenci, { ogrenci, parametre }, okul.sifre, error))
            return false;
    }

    if (okul.isletmeDosyasi) {
        JetTable isletme { s("isletme_Bilgisi"), { yazi("K_Adi", 100), yazi("K_MeslekOdasi", 20) }, {} };
        for (const OkulIsletmesi &i : okul.isletmeler)
            isletme.rows.push_back({ metin(i.K_Adi), metin(i.K_MeslekOdasi) });
        y.isletme = data.filePath(okul.isletmeDosyaAdi);
        if (!yaz(y.isletme, { isletme }, okul.sifre, error))
            return false;
    }

    // Paths of parts that were not written stay empty in the copy handed back.
    if (yollar)
        *yollar = y;
    return true;
}

OkulParametresi anaMeslek(int sistem, const QString &kod, const QString &aciklama)
{
    // For main trades the ID column holds the training system.
    return { sistem, s("AnaMeslek"), kod, aciklama, QString(), QString() };
}

OkulParametresi bolum(int sistem, const QString &kod, const QString &aciklama)
{
    return { sistem, s("Bölüm"), kod, aciklama, QString(), QString() };
}

OkulParametresi meslekOdasi(
    const QString &kod, const QString &tescilNo, const QString &aciklama1, const QString &aciklama)
{
    // A null description becomes "Oda " plus the code, e.g. "Oda 7"; an empty one stays empty.
    return { 0, s("MeslekOda"), kod, aciklama.isNull() ? s("Oda ") + kod : aciklama, tescilNo, aciklama1 };
}

OkulParametresi donem(const QString &aciklama)
{
    // The code is the first three characters, so "1. DÖNEM" gives "1. " and "MEZUN" gives "MEZ".
    return { 0, s("Donem"), aciklama.left(3), aciklama, QString(), QString() };
}

OkulOgrencisi mezun(const QString &numara, const QString &adi, const QString &soyadi,
    const QString &meslekKod, int dersId, const QDate &belgeTarihi)
{
    OkulOgrencisi o;
    o.Ogr_Numarasi = numara;
    // Derived from the number, e.g. "101" gives 5101; a number that is not numeric gives 5000.
    o.Ogr_Kayit_No = numara.toInt() + 5000;
    o.Ogr_Adi = adi;
    o.Ogr_Soyadi = soyadi;
    // A leading 1 and the number padded to ten digits: "101" gives "10000000101".
    o.Ogr_Mernis = QStringLiteral("1%1").arg(numara.toInt(), 10, 10, QLatin1Char('0'));
    o.Ogr_Nufus_Baba_Adi = s("MEHMET ALİ");
    o.Ogr_Nufus_Ana_Adi = s("FATMA");
    o.Ogr_Nufus_Dogum_Yeri = s("KIRŞEHİR");
    o.Ogr_Nufus_Dogum_Tarihi = s("14021988");
    o.Ogr_Nufus_Cinsiyeti = s("1");
    o.Ogr_MeslekKod = meslekKod;
    o.ogr_kayit_durumu = s("KALFA");
    o.DersID = dersId;
    // E.g. "B-101", so each graduate's certificate number is distinct when the numbers are.
    o.Ogr_Gittigi_Belge_Sayisi = QStringLiteral("B-%1").arg(numara);
    o.Ogr_Gittigi_Belge_Tarihi = belgeTarihi;
    o.Ogr_Kanun_Maddesi = s("3308/26");
    o.ogr_calistigi_isyerinin_adi = s("USTA KAYNAK LTD");
    o.Ogr_seviye = s("MEZUN");
    return o;
}

OkulFiksturu ornekOkul()
{
    OkulFiksturu okul;
    // Values follow the field order of OkulSabitleri: school, principal, province, district.
    okul.sabitler = { s("ÇIRAKLIK EĞİTİM MERKEZİ"), s("ÜMİT ŞAHİN"), s("İZMİR"), s("KARŞIYAKA") };
    okul.parametreler = {
        anaMeslek(1, s("12"), s("METAL TEKNOLOJİSİ")),
        anaMeslek(2, s("12"), s("METAL TEKNOLOJİSİ (MODÜLER)")),
        anaMeslek(1, s("34"), s("ELEKTRİK")),
        bolum(1, s("1234"), s("KAYNAKÇILIK")),
        bolum(2, s("1234"), s("KAYNAKÇILIK (MODÜLER)")),
        bolum(1, s("3401"), s("ELEKTRİK TESİSATÇILIĞI")),
        meslekOdasi(s("7"), s("TS-77"), s("ODA BAŞKANI")),
        donem(s("1. DÖNEM")),
        donem(s("MEZUN")),
    };
    // The second workplace has an empty chamber code rather than a null one.
    okul.isletmeler = { { s("USTA KAYNAK LTD"), s("7") }, { s("IŞIK ELEKTRİK"), s("") } };
    const QDate tarih(2004, 7, 5);
    okul.ogrenciler = {
        mezun(s("101"), s("AHMET"), s("YILMAZ"), s("1234"), 1, tarih),
        mezun(s("102"), s("AYŞE"), s("KAYA"), s("1234"), 2, tarih),
        mezun(s("103"), s("İSMAİL"), s("ÖZTÜRK"), s("3401"), 1, tarih),
        mezun(s("104"), s("ÇAĞRI"), s("ŞAHİN"), s("1234"), 1, QDate(2005, 1, 14)),
    };
    // The second student is female and the third works at the second workplace listed above.
    okul.ogrenciler[1].Ogr_Nufus_Cinsiyeti = s("2");
    okul.ogrenciler[2].ogr_calistigi_isyerinin_adi = s("IŞIK ELEKTRİK");
    return okul;
}

} // namespace belgebas::fixtures
