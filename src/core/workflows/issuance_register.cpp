/*
 * Keeps a register of printed certificates in the BasimKaydi table of the layout database.
 * kayitDefteriAc opens the database and creates the table. kayitliCikti wraps an output PageSink
 * so that each page with a student row adds a register row inside one transaction, which is
 * committed only when the whole job finishes. kayitlariOku filters the rows for display, and
 * kayitBasliklari and kayitHucresi give the grid text that the Excel export also writes.
 * oncekiBasimlar and the two yenidenBasim functions find and describe earlier prints of the same
 * students, and bozukIsaretle marks a print as spoiled.
 */
#include "workflows/issuance_register.h"

#include "common/ini_file.h"
#include "render/file_replace.h"
#include "render/output_path.h"
#include "render/preview_model.h"
#include "store/extra_tables.h"
#include "store/layout_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <xlsxwriter.h>

namespace belgebas {
namespace {

// This is the stored form of Zaman. It sorts as text in time order, which lets the range filters
// and MAX(Zaman) work on plain strings.
constexpr char kZamanBicimi[] = "yyyy-MM-ddTHH:mm:ss";

// The order of these columns fixes the indices 0..14 that kayitOku reads.
const QString kKolonlar = QStringLiteral(
    "Kayit_No, Zaman, Form_No, Ogrenci_No, Adi, Soyadi, Belge_No, Belge_Tarihi, Ana_Meslek_Dali, Sanati, "
    "Cikti, Yer, Yeniden_Basim, Bozuk, Bozuk_Nedeni");

QString dbHatasi(const QString &ne, const VeritabaniHatasi &h)
{
    return QStringLiteral("%1: %2").arg(ne, h.aciklama);
}

QString metin(const SqliteStatement &s, int kolon)
{
    return s.value(kolon).toString();
}

// "yyyy-MM-ddTHH:mm:ss" by position: QDateTime's parser costs more than the rest of a row.
QDateTime zamanOku(const QString &t)
{
    // The fields are read at fixed offsets: year 0–3, month 5–6, day 8–9, hour 11–12, minute
    // 14–15, second 17–18. Text of any other length goes to the full parser. A non-digit field
    // reads as 0, which gives an invalid date or time.
    const auto sayi = [&t](int bas, int uzunluk) { return QStringView(t).mid(bas, uzunluk).toInt(); };
    if (t.size() != 19)
        return QDateTime::fromString(t, QString::fromLatin1(kZamanBicimi));
    return QDateTime(QDate(sayi(0, 4), sayi(5, 2), sayi(8, 2)), QTime(sayi(11, 2), sayi(14, 2), sayi(17, 2)));
}

BasimKaydi kayitOku(const SqliteStatement &s)
{
    BasimKaydi k;
    // The indices follow the order of kKolonlar.
    k.id = s.value(0).toLongLong();
    k.zaman = zamanOku(metin(s, 1));
    k.formNo = s.value(2).toInt();
    k.ogrenciNo = metin(s, 3);
    k.adi = metin(s, 4);
    k.soyadi = metin(s, 5);
    k.belgeNo = metin(s, 6);
    k.belgeTarihi = metin(s, 7);
    k.meslek = metin(s, 8);
    k.dal = metin(s, 9);
    k.cikti = metin(s, 10);
    k.yer = metin(s, 11);
    // Any nonzero integer counts as true for the two flags.
    k.yenidenBasim = s.value(12).toInt() != 0;
    k.bozuk = s.value(13).toInt() != 0;
    k.bozukNedeni = metin(s, 14);
    return k;
}

// The same student: by number, or by name and surname when there is no number.
const QString kAyniOgrenci = QStringLiteral(
    "Form_No = ?1 AND Ogrenci_No = ?2 AND (?2 <> '' OR (Adi = ?3 AND Soyadi = ?4)) AND Bozuk = 0");

// The table as ekTablolar() creates it; run again here for a file that missed the upgrade.
QString tabloSql()
{
    // The table is looked up by name. If no entry matches, an empty string is returned.
    for (const EkTablo &t : ekTablolar())
        if (qstrcmp(t.ad, "BasimKaydi") == 0)
            return QString::fromUtf8(t.sql);
    return QString();
}

QString ayarDosyasi(const QString &veriKlasoru)
{
    // The register setting lives in its own ini file inside the data folder.
    return QDir(veriKlasoru).filePath(QStringLiteral("BasimKaydi.ini"));
}

// Passes every page to the inner sink and records a register row for each page whose student row
// KayitliCikti can obtain. On any failure, on abort, and on destruction before finish, uncommitted
// rows are rolled back, so register rows exist only for jobs that finished.
class KayitliCikti final : public PageSink {
public:
    KayitliCikti(std::unique_ptr<PageSink> ic, KayitBilgisi bilgi, SqliteDatabase db)
        : m_ic(std::move(ic)), m_bilgi(std::move(bilgi)), m_db(std::move(db)), m_islem(m_db)
    {
    }
    ~KayitliCikti() override { abort(); }

    bool addPage(const CertificatePage &page, QString *hata) override
    {
        // If the inner sink fails, the rows of pages already passed are undone as well.
        if (!m_ic->addPage(page, hata)) {
            geriAl();
            return false;
        }
        // m_sira counts every page, recorded or not, so the callback receives the page position
        // from 0. A missing callback or a null row means that page is not recorded.
        const Ogrenci_Verisi *satir = m_bilgi.satir ? m_bilgi.satir(m_sira) : nullptr;
        ++m_sira;
        if (!satir)
            return true;
        // A register failure also aborts the inner sink, so the output and the register never
        // disagree about a partly sent job.
        if (!kaydet(*satir, hata)) {
            m_ic->abort();
            geriAl();
            return false;
        }
        return true;
    }

    bool finish(QString *hata) override
    {
        // The inner sink finishes first. If the commit then fails, the documents are already out,
        // and the error text says so.
        if (!m_ic->finish(hata)) {
            geriAl();
            return false;
        }
        // No page was recorded, so there is no transaction to commit.
        if (!m_basladi)
            return true;
        VeritabaniHatasi h;
        // The flag is cleared before the commit, so the abort in the destructor does not try to
        // roll back.
        m_basladi = false;
        if (!m_islem.commit(&h)) {
            if (hata)
                *hata = QStringLiteral("Belgeler gönderildi, ancak basım kaydına yazılamadı: %1").arg(h.aciklama);
            return false;
        }
        return true;
    }

    void abort() override
    {
        m_ic->abort();
        geriAl();
    }

private:
    void geriAl()
    {
        if (m_basladi)
            m_islem.rollback();
        m_basladi = false;
    }

    bool kaydet(const Ogrenci_Verisi &satir, QString *hata)
    {
        VeritabaniHatasi h;
        // The transaction and the INSERT are set up once, on the first recorded page. Later pages
        // only reset and rebind the statement.
        if (!m_basladi) {
            if (!m_islem.begin(&h)) {
                if (hata)
                    *hata = dbHatasi(QStringLiteral("Basım kaydı başlatılamadı"), h);
                return false;
            }
            m_basladi = true;
            // Yeniden_Basim is computed by SQLite: it is 1 when an unspoiled row for the same
            // student already exists, with the same form number and the same student number (or
            // name and surname when there is no number). Rows inserted earlier in this same
            // transaction count too. Parameters ?1..?4 are shared with kAyniOgrenci, and ?5 is the
            // time.
            if (!m_ekle.prepare(m_db,
                    QStringLiteral(
                        "INSERT INTO BasimKaydi (Zaman, Form_No, Ogrenci_No, Adi, Soyadi, Belge_No, Belge_Tarihi, "
                        "Ana_Meslek_Dali, Sanati, Cikti, Yer, Yeniden_Basim) VALUES (?5, ?1, ?2, ?3, ?4, ?6, ?7, "
                        "?8, ?9, ?10, ?11, EXISTS (SELECT 1 FROM BasimKaydi WHERE ")
                        + kAyniOgrenci + QStringLiteral("))"),
                    &h)) {
                if (hata)
                    *hata = dbHatasi(QStringLiteral("Basım kaydına yazılamadı"), h);
                return false;
            }
        }
        const BasimKaydi k = kayitSatirdan(satir, m_bilgi.formNo);
        m_ekle.reset();
        m_ekle.bind(1, k.formNo);
        m_ekle.bind(2, k.ogrenciNo);
        m_ekle.bind(3, k.adi);
        m_ekle.bind(4, k.soyadi);
        // The current local time, written in the stored format.
        m_ekle.bind(5, QDateTime::currentDateTime().toString(QString::fromLatin1(kZamanBicimi)));
        m_ekle.bind(6, k.belgeNo);
        m_ekle.bind(7, k.belgeTarihi);
        m_ekle.bind(8, k.meslek);
        m_ekle.bind(9, k.dal);
        // The display name is stored, and kayitHucresi compares against that same name.
        m_ekle.bind(10, ciktiAdi(m_bilgi.tur));
        m_ekle.bind(11, m_bilgi.yer);
        if (!m_ekle.run(&h)) {
            if (hata)
                *hata = dbHatasi(QStringLiteral("Basım kaydına yazılamadı"), h);
            return false;
        }
        return true;
    }

    std::unique_ptr<PageSink> m_ic;
    KayitBilgisi m_bilgi;
    SqliteDatabase m_db;
    SqliteTransaction m_islem;
    SqliteStatement m_ekle;
    bool m_basladi = false;
    int m_sira = 0;
};

} // namespace

// The fields are trimmed so that the same-student match ignores surrounding spaces. id, zaman and
// the flags keep their defaults.
BasimKaydi kayitSatirdan(const Ogrenci_Verisi &satir, int formNo)
{
    BasimKaydi k;
    k.formNo = formNo;
    k.ogrenciNo = satir[Kutuk_No].trimmed();
    k.adi = satir[Adi].trimmed();
    k.soyadi = satir[Soyadi].trimmed();
    k.belgeNo = satir[Belge_No].trimmed();
    k.belgeTarihi = satir[Belge_Tarihi].trimmed();
    k.meslek = satir[Ana_Meslek_Dali].trimmed();
    k.dal = satir[Sanati].trimmed();
    return k;
}

// These names go into the Cikti column. A value not listed here gives an empty string.
QString ciktiAdi(CiktiTuru tur)
{
    switch (tur) {
    case CiktiTuru::Pdf:
        return QStringLiteral("PDF");
    case CiktiTuru::Png:
        return QStringLiteral("PNG");
    case CiktiTuru::Docx:
        return QStringLiteral("Word");
    case CiktiTuru::Xlsx:
        return QStringLiteral("Excel");
    case CiktiTuru::Yazici:
        return QStringLiteral("Yazıcı");
    }
    return QString();
}

QString kayitZamaniMetni(const QDateTime &zaman)
{
    return zaman.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// The layout database must already exist; it is opened read-write but never created here. The
// table SQL runs on every open. Each failure returns an error result titled "Basım Kaydı".
Sonuc kayitDefteriAc(const QString &veriKlasoru, SqliteDatabase &db)
{
    const QString yol = layoutDatabasePath(veriKlasoru);
    if (!QFileInfo::exists(yol))
        return Sonuc::hata(QStringLiteral("Belge veritabanı bulunamadı: %1").arg(QDir::toNativeSeparators(yol)), 0,
            QStringLiteral("Basım Kaydı"), Simge::Hata);
    VeritabaniHatasi h;
    if (!db.open(yol, SqliteDatabase::Kip::OkuYaz, &h))
        return Sonuc::hata(dbHatasi(QStringLiteral("Basım kaydı açılamadı"), h), h.numara,
            QStringLiteral("Basım Kaydı"), Simge::Hata);
    if (!db.exec(tabloSql(), &h))
        return Sonuc::hata(dbHatasi(QStringLiteral("Basım kaydı tablosu oluşturulamadı"), h), h.numara,
            QStringLiteral("Basım Kaydı"), Simge::Hata);
    return Sonuc::basarili();
}

Sonuclu<std::vector<BasimKaydi>> kayitlariOku(SqliteDatabase &db, const KayitSuzgeci &suzgec)
{
    Sonuclu<std::vector<BasimKaydi>> sonuc;
    // "WHERE 1" lets each filter simply append " AND ...". The ? placeholders are positional, so
    // each condition and its binder are pushed together and bound in the same order.
    QString sql = QStringLiteral("SELECT %1 FROM BasimKaydi WHERE 1").arg(kKolonlar);
    std::vector<std::function<void(SqliteStatement &, int)>> baglar;
    const auto kosul = [&](const QString &parca, std::function<void(SqliteStatement &, int)> bagla) {
        sql += QStringLiteral(" AND ") + parca;
        baglar.push_back(std::move(bagla));
    };
    if (suzgec.baslangic.isValid()) {
        const QString d = suzgec.baslangic.toString(Qt::ISODate);
        kosul(QStringLiteral("Zaman >= ?"), [d](SqliteStatement &s, int i) { s.bind(i, d); });
    }
    if (suzgec.bitis.isValid()) {
        // The end date is moved one day later and compared with a strict <, so rows stamped during
        // the chosen end day are kept.
        const QString d = suzgec.bitis.addDays(1).toString(Qt::ISODate);
        kosul(QStringLiteral("Zaman < ?"), [d](SqliteStatement &s, int i) { s.bind(i, d); });
    }
    if (!suzgec.ogrenciNo.isEmpty()) {
        const QString n = suzgec.ogrenciNo.trimmed();
        kosul(QStringLiteral("Ogrenci_No = ?"), [n](SqliteStatement &s, int i) { s.bind(i, n); });
    }
    if (suzgec.formNo) {
        const qint64 f = *suzgec.formNo;
        kosul(QStringLiteral("Form_No = ?"), [f](SqliteStatement &s, int i) { s.bind(i, f); });
    }
    // This filter has no parameter, so nothing is pushed to baglar.
    if (suzgec.yalnizYeniden)
        sql += QStringLiteral(" AND Yeniden_Basim = 1");
    sql += QStringLiteral(" ORDER BY Kayit_No");

    SqliteStatement s;
    VeritabaniHatasi h;
    if (!s.prepare(db, sql, &h)) {
        sonuc.sonuc = Sonuc::hata(dbHatasi(QStringLiteral("Basım kaydı okunamadı"), h), h.numara,
            QStringLiteral("Basım Kaydı"), Simge::Hata);
        return sonuc;
    }
    // SQLite parameters are numbered from 1.
    for (size_t i = 0; i < baglar.size(); ++i)
        baglar[i](s, static_cast<int>(i) + 1);
    // Names and trades match by Turkish letter pairs, which SQLite's LIKE does not know.
    const QString meslek = aramaIcinKatla(suzgec.meslek.trimmed());
    const QString ogrenci = aramaIcinKatla(suzgec.ogrenci.trimmed());
    for (;;) {
        const SqliteStatement::Adim adim = s.step(&h);
        if (adim == SqliteStatement::Adim::Bitti)
            break;
        // A step error discards the rows already collected and returns only the error.
        if (adim == SqliteStatement::Adim::Hata) {
            sonuc.deger.clear();
            sonuc.sonuc = Sonuc::hata(dbHatasi(QStringLiteral("Basım kaydı okunamadı"), h), h.numara,
                QStringLiteral("Basım Kaydı"), Simge::Hata);
            return sonuc;
        }
        BasimKaydi k = kayitOku(s);
        if (!meslek.isEmpty() && !aramaIcinKatla(k.meslek).contains(meslek)
            && !aramaIcinKatla(k.dal).contains(meslek))
            continue;
        if (!ogrenci.isEmpty() && !aramaIcinKatla(k.ogrenciNo).contains(ogrenci)
            && !aramaIcinKatla(k.adi + u' ' + k.soyadi).contains(ogrenci))
            continue;
        sonuc.deger.push_back(std::move(k));
    }
    return sonuc;
}

Sonuc bozukIsaretle(SqliteDatabase &db, qint64 id, const QString &neden)
{
    // The reason is required. A reason made only of spaces counts as empty.
    const QString n = neden.trimmed();
    if (n.isEmpty())
        return Sonuc::hata(QStringLiteral("Bozuk basımın nedenini yazınız."), 0, QStringLiteral("Bozuk basım"));
    SqliteStatement s;
    VeritabaniHatasi h;
    if (!s.prepare(db, QStringLiteral("UPDATE BasimKaydi SET Bozuk = 1, Bozuk_Nedeni = ? WHERE Kayit_No = ?"), &h)) {
        return Sonuc::hata(dbHatasi(QStringLiteral("Kayıt değiştirilemedi"), h), h.numara,
            QStringLiteral("Bozuk basım"), Simge::Hata);
    }
    s.bind(1, n);
    s.bind(2, id);
    if (!s.run(&h))
        return Sonuc::hata(dbHatasi(QStringLiteral("Kayıt değiştirilemedi"), h), h.numara,
            QStringLiteral("Bozuk basım"), Simge::Hata);
    // sqlite3_changes reports the rows touched by the last statement on this connection. Zero here
    // means no row has that Kayit_No.
    if (sqlite3_changes(db.handle()) == 0)
        return Sonuc::hata(QStringLiteral("%1 numaralı kayıt yok.").arg(id), 0, QStringLiteral("Bozuk basım"));
    return Sonuc::basarili();
}

// The 14 headings are in the same order as the column indices of kayitHucresi.
const QStringList &kayitBasliklari()
{
    static const QStringList basliklar = { QStringLiteral("No"), QStringLiteral("Tarih"),
        QStringLiteral("Form"), QStringLiteral("Öğrenci No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
        QStringLiteral("Belge No"), QStringLiteral("Belge Tarihi"), QStringLiteral("Meslek"),
        QStringLiteral("Dal"), QStringLiteral("Çıktı"), QStringLiteral("Yazıcı / Dosya"),
        QStringLiteral("Yeniden Basım"), QStringLiteral("Bozuk Basım") };
    return basliklar;
}

QString kayitHucresi(const BasimKaydi &k, int kolon)
{
    switch (kolon) {
    case 0:
        return QString::number(k.id);
    case 1:
        return kayitZamaniMetni(k.zaman);
    case 2:
        return QString::number(k.formNo);
    case 3:
        return k.ogrenciNo;
    case 4:
        return k.adi;
    case 5:
        return k.soyadi;
    case 6:
        return k.belgeNo;
    case 7:
        return k.belgeTarihi;
    case 8:
        return k.meslek;
    case 9:
        return k.dal;
    case 10:
        return k.cikti;
    case 11:
        // A printer row with no stored location is shown as "(varsayılan)".
        return k.yer.isEmpty() && k.cikti == ciktiAdi(CiktiTuru::Yazici) ? QStringLiteral("(varsayılan)") : k.yer;
    case 12:
        return k.yenidenBasim ? QStringLiteral("Evet") : QString();
    case 13:
        return k.bozuk ? k.bozukNedeni : QString();
    }
    return QString();
}

// The path is validated and a temporary file is reserved beside the target, then deleted so that
// libxlsxwriter can create it fresh. After writing, the temporary file replaces the target. On
// every failure the temporary file is removed and the target is left as it was.
Sonuc kayitlariXlsxYaz(const std::vector<BasimKaydi> &kayitlar, const QString &yol)
{
    const auto hata = [](const QString &m) { return Sonuc::hata(m, 0, QStringLiteral("Basım Kaydı"), Simge::Hata); };
    QString m;
    if (!ciktiYoluUygun(yol, &m))
        return hata(m);
    QString gecici;
    if (!reserveTempBeside(yol, QStringLiteral(".xlsx"), &gecici, &m))
        return hata(m);
    QFile::remove(gecici);
    const QByteArray ad = cPath(gecici);
    lxw_workbook *kitap = workbook_new(ad.constData());
    lxw_worksheet *sayfa = kitap ? workbook_add_worksheet(kitap, "Basım Kaydı") : nullptr;
    if (!sayfa) {
        if (kitap)
            lxw_workbook_free(kitap);
        QFile::remove(gecici);
        return hata(QStringLiteral("Excel dosyası oluşturulamadı: %1").arg(QDir::toNativeSeparators(yol)));
    }
    lxw_format *baslik = workbook_add_format(kitap);
    format_set_bold(baslik);
    lxw_format *yazi = workbook_add_format(kitap);
    // Every column gets the text format "@", so values such as certificate numbers stay text.
    // Columns 0 and 2 are still written as numbers.
    format_set_num_format(yazi, "@");
    const QStringList &basliklar = kayitBasliklari();
    bool tamam = true;
    for (int c = 0; c < basliklar.size(); ++c) {
        // Column 11 (printer or file) is made wider.
        worksheet_set_column(sayfa, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), c == 11 ? 30 : 14, yazi);
        tamam = tamam
            && worksheet_write_string(sayfa, 0, static_cast<lxw_col_t>(c), basliklar[c].toUtf8().constData(), baslik)
                == LXW_NO_ERROR;
    }
    worksheet_freeze_panes(sayfa, 1, 0);
    // Writing stops at the first failed cell. workbook_close is still called, because it also
    // frees the workbook.
    for (size_t r = 0; tamam && r < kayitlar.size(); ++r) {
        for (int c = 0; tamam && c < basliklar.size(); ++c) {
            const lxw_row_t satir = static_cast<lxw_row_t>(r + 1);
            const lxw_col_t kolon = static_cast<lxw_col_t>(c);
            if (c == 0 || c == 2)
                tamam = worksheet_write_number(sayfa, satir, kolon, static_cast<double>(c == 0 ? kayitlar[r].id : kayitlar[r].formNo), nullptr)
                    == LXW_NO_ERROR;
            else
                tamam = worksheet_write_string(sayfa, satir, kolon, kayitHucresi(kayitlar[r], c).toUtf8().constData(), nullptr)
                    == LXW_NO_ERROR;
        }
    }
    const lxw_error kapanis = workbook_close(kitap);
    if (!tamam || kapanis != LXW_NO_ERROR) {
        QFile::remove(gecici);
        return hata(QStringLiteral("Excel dosyasına yazılamadı: %1").arg(QDir::toNativeSeparators(yol)));
    }
    if (!replaceFile(gecici, yol, &m)) {
        QFile::remove(gecici);
        return hata(m);
    }
    return Sonuc::basarili();
}

// Rows are 1-based indices into dizi.satirlar. An empty list means rows 1..Ogrenci_Sayisi. For
// each student, MAX(Zaman) of their unspoiled rows gives the last print.
Sonuclu<std::vector<OncekiBasim>> oncekiBasimlar(
    SqliteDatabase &db, int formNo, const Ogrenci_Veri_Dizisi &dizi, const std::vector<int> &satirlar)
{
    Sonuclu<std::vector<OncekiBasim>> sonuc;
    SqliteStatement s;
    VeritabaniHatasi h;
    if (!s.prepare(db, QStringLiteral("SELECT MAX(Zaman) FROM BasimKaydi WHERE ") + kAyniOgrenci, &h)) {
        sonuc.sonuc = Sonuc::hata(dbHatasi(QStringLiteral("Basım kaydı okunamadı"), h), h.numara,
            QStringLiteral("Basım Kaydı"), Simge::Hata);
        return sonuc;
    }
    std::vector<int> bakilacak = satirlar;
    if (bakilacak.empty())
        for (int r = 1; r <= dizi.Ogrenci_Sayisi; ++r)
            bakilacak.push_back(r);
    for (const int r : bakilacak) {
        // Indices outside 1..n() are skipped silently.
        if (r < 1 || r > dizi.n())
            continue;
        const BasimKaydi k = kayitSatirdan(dizi.satirlar[static_cast<size_t>(r)], formNo);
        s.reset();
        s.bind(1, k.formNo);
        s.bind(2, k.ogrenciNo);
        s.bind(3, k.adi);
        s.bind(4, k.soyadi);
        // An aggregate always yields one row. Its value is NULL when the student was never
        // printed, and such students are left out.
        const SqliteStatement::Adim adim = s.step(&h);
        if (adim == SqliteStatement::Adim::Hata) {
            sonuc.deger.clear();
            sonuc.sonuc = Sonuc::hata(dbHatasi(QStringLiteral("Basım kaydı okunamadı"), h), h.numara,
                QStringLiteral("Basım Kaydı"), Simge::Hata);
            return sonuc;
        }
        const QVariant son = adim == SqliteStatement::Adim::Satir ? s.value(0) : QVariant();
        if (son.isNull())
            continue;
        sonuc.deger.push_back({ r, k.ogrenciNo, k.adi, k.soyadi,
            zamanOku(son.toString()) });
    }
    return sonuc;
}

// Opens the register just for this lookup. If opening fails, the result is an empty list together
// with the open error.
Sonuclu<std::vector<OncekiBasim>> oncekiBasimlar(
    const QString &veriKlasoru, int formNo, const Ogrenci_Veri_Dizisi &dizi, const std::vector<int> &satirlar)
{
    SqliteDatabase db;
    const Sonuc acilis = kayitDefteriAc(veriKlasoru, db);
    if (!acilis)
        return { {}, acilis };
    return oncekiBasimlar(db, formNo, dizi, satirlar);
}

QString yenidenBasimMetni(const std::vector<OncekiBasim> &oncekiler, int basilacak)
{
    const auto kim = [](const OncekiBasim &o) {
        const QString ad = QStringLiteral("%1 %2").arg(o.adi, o.soyadi).trimmed();
        if (o.ogrenciNo.isEmpty())
            return ad;
        return ad.isEmpty() ? o.ogrenciNo : QStringLiteral("%1 (%2)").arg(ad, o.ogrenciNo);
    };
    if (oncekiler.empty())
        return QString();
    // One earlier print with at most one document to print gives a single sentence. Otherwise up
    // to 10 students are listed; for example, 12 earlier prints give 10 lines and "... ve 2
    // öğrenci daha".
    if (oncekiler.size() == 1 && basilacak <= 1)
        return QStringLiteral("%1 için bu belge %2'te basıldı.")
            .arg(kim(oncekiler.front()), kayitZamaniMetni(oncekiler.front().sonZaman));
    constexpr size_t kGosterilen = 10;
    QString liste;
    for (size_t i = 0; i < oncekiler.size() && i < kGosterilen; ++i)
        liste += QStringLiteral("\n%1: %2").arg(kim(oncekiler[i]), kayitZamaniMetni(oncekiler[i].sonZaman));
    if (oncekiler.size() > kGosterilen)
        liste += QStringLiteral("\n... ve %1 öğrenci daha").arg(oncekiler.size() - kGosterilen);
    return QStringLiteral("Basılacak %1 belgeden %2 tanesi bu form türünde daha önce basıldı:%3")
        .arg(basilacak)
        .arg(oncekiler.size())
        .arg(liste);
}

QString yenidenBasimSorusu(const std::vector<OncekiBasim> &oncekiler, int basilacak)
{
    if (oncekiler.empty())
        return QString();
    // This uses the same single-case test as yenidenBasimMetni, so the question fits the text
    // above it.
    const bool tek = oncekiler.size() == 1 && basilacak <= 1;
    return yenidenBasimMetni(oncekiler, basilacak)
        + (tek ? QStringLiteral("\nYeniden basılsın mı?")
               : QStringLiteral("\n\nBunlar da yeniden basım olarak basılsın mı?"));
}

bool dosyalarKaydedilir(const QString &veriKlasoru)
{
    // Only the value "1", after trimming, turns saving on. A missing file or key means off.
    return iniOku(ayarDosyasi(veriKlasoru), QStringLiteral("Basim_Kaydi"), QStringLiteral("Dosyalar"))
               .value_or(QString())
               .trimmed()
        == u"1";
}

bool dosyalarKaydedilsin(const QString &veriKlasoru, bool evet, QString *hata)
{
    return iniYaz(ayarDosyasi(veriKlasoru), QStringLiteral("Basim_Kaydi"), QStringLiteral("Dosyalar"),
        evet ? QStringLiteral("1") : QStringLiteral("0"), hata);
}

// A null inner sink returns null and leaves hata unset. If the register cannot be opened, the
// inner sink is aborted and the open message is passed back.
std::unique_ptr<PageSink> kayitliCikti(std::unique_ptr<PageSink> ic, KayitBilgisi bilgi, QString *hata)
{
    if (!ic)
        return nullptr;
    SqliteDatabase db;
    const Sonuc acilis = kayitDefteriAc(bilgi.veriKlasoru, db);
    if (!acilis) {
        ic->abort();
        if (hata)
            *hata = acilis.metin;
        return nullptr;
    }
    return std::make_unique<KayitliCikti>(std::move(ic), std::move(bilgi), std::move(db));
}

} // namespace belgebas
