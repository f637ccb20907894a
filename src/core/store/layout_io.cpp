/*
 * Moves one form's page settings and layout rows between the SQLite layout database and the
 * in-memory SayfaAyarlari and LayoutTable. There are two loaders. Parametreleri_Oku serves the
 * editor: it reads the form type to pick the numbering, accepts only listed paper codes and may
 * load defaults. Form_Parametrelerini_Yukle serves printing: it always uses L numbering and keeps
 * any whole page code. Both start from settings the caller gives, keep going after a failure while
 * collecting the errors as lines, and leave a field as given where no row or no valid value is
 * found. Parametreleri_Kaydet writes the page row and every layout row in one transaction,
 * updating the first matching row or inserting a new one.
 */
#include "store/layout_io.h"

#include "common/values.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace belgebas {

namespace {

// Paper choices by stored code. The editor accepts only these three codes; Sayfa_Boyu_Ayarla gives
// 8 and 9 fixed sizes and unlocks 256.
constexpr std::array<KagitBoyu, 3> kKagitlar = { {
    { 256, u"Özel Kullanıcı Tanımı" },
    { 9, u"A4 (210 mm x 297 mm)" },
    { 8, u"A3 (420 mm x 297 mm)" },
} };

// A number as the grid and the boxes show it.
QString sayiMetni(double deger)
{
    // Whole values below 1e15 print as integers, so 75.0 gives "75"; the bound keeps the qint64
    // cast in range. Other values use up to 15 significant digits, so 2.5 gives "2.5".
    if (std::trunc(deger) == deger && std::abs(deger) < 1e15)
        return QString::number(static_cast<qint64>(deger));
    return QString::number(deger, 'g', 15);
}

bool tamMi(double deger, double alt, double ust)
{
    // NaN fails the trunc comparison and infinities fail the range test, so only finite whole
    // numbers within [alt, ust] pass.
    return std::trunc(deger) == deger && deger >= alt && deger <= ust;
}

qint32 renkDegeri(double deger)
{
    // A fractional or out-of-range colour becomes 0 rather than being clipped.
    if (!tamMi(deger, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()))
        return 0;
    return static_cast<qint32>(deger);
}

// Marks the load as failed and adds "step: description (Hata n)" as a new line, so every failure
// is kept.
void hataEkle(bool *tamam, QString *hata, const QString &adim, const VeritabaniHatasi &h)
{
    *tamam = false;
    const QString metin = QStringLiteral("%1: %2 (Hata %3)").arg(adim, h.aciklama).arg(h.numara);
    *hata = hata->isEmpty() ? metin : *hata + QLatin1Char('\n') + metin;
}

enum class SayfaHedefi { Editor, Baski };

// The page-settings row of the form type; false only when the query failed.
bool sayfaOku(SqliteDatabase &db, int formNo, SayfaAyarlari &sayfa, SayfaHedefi hedef, VeritabaniHatasi *hata)
{
    SqliteStatement s;
    if (!s.prepare(db,
            QStringLiteral("SELECT Form_Yukseklik, Form_Genislik, Form_Yazim_Yonu, Form_Ustten, "
                           "Form_Soldan, Form_SayfaBoyu FROM Form_Bilgileri WHERE Form_Sira_No = ?1 "
                           "ORDER BY rowid LIMIT 1"),
            hata))
        return false;
    s.bind(1, formNo);
    const auto adim = s.step(hata);
    if (adim == SqliteStatement::Adim::Hata)
        return false;
    // When there is no row for the form, sayfa keeps every value the caller gave.
    if (adim == SqliteStatement::Adim::Bitti)
        return true;

    sayfa.yukseklik = sayiMetni(N_TVAL(s.value(0)));
    sayfa.genislik = sayiMetni(N_TVAL(s.value(1)));
    // Any orientation text other than "0" sets dikey, so the '1' that a new file stores reads as
    // true.
    sayfa.dikey = Bos_Deger(s.value(2)) != u"0";
    // The feed lists hold the whole numbers -100 to 100; another value selects nothing.
    const double ust = N_TVAL(s.value(3));
    if (tamMi(ust, -100, 100))
        sayfa.ust = static_cast<int>(ust);
    const double sol = N_TVAL(s.value(4));
    if (tamMi(sol, -100, 100))
        sayfa.sol = static_cast<int>(sol);

    const double kod = N_TVAL(s.value(5));
    // For printing, any whole code that fits an int is kept and any other value becomes 0. Width
    // and height are not adjusted.
    if (hedef == SayfaHedefi::Baski) {
        sayfa.sayfaBoyu = tamMi(kod, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
            ? static_cast<int>(kod)
            : 0;
        return true;
    }
    // The editor takes only listed codes. A stored 9 sets sayfaBoyu to 9, and Sayfa_Boyu_Ayarla
    // then overwrites the height and width just read with 297 and 210. An unlisted code leaves
    // sayfaBoyu as the caller gave it.
    for (const KagitBoyu &k : kKagitlar) {
        if (k.kod == kod) {
            sayfa.sayfaBoyu = k.kod;
            Sayfa_Boyu_Ayarla(sayfa, k.kod);
            break;
        }
    }
    return true;
}

// Fills the table from the stored rows, in slot order; a later row of the same slot wins.
bool satirlariOku(SqliteDatabase &db, int formNo, LayoutTable &tablo, int *sayi, VeritabaniHatasi *hata)
{
    *sayi = 0;
    SqliteStatement s;
    if (!s.prepare(db,
            QStringLiteral("SELECT Diploma_Sira_No, Diploma_Var_Yok, Diploma_Soldan_Bosluk, "
                           "Diploma_Ustten_Bosluk, Diploma_Genislik, Diploma_Yukseklik, Diploma_Font_Adi, "
                           "Diploma_Font_Boyu, Diploma_Koyu_Yazi, Diploma_Italik_Yazi, Diploma_Renk, "
                           "Diploma_Sabit_Deger FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = ?1 "
                           "ORDER BY Diploma_Sira_No, rowid"),
            hata))
        return false;
    s.bind(1, formNo);
    for (;;) {
        const auto adim = s.step(hata);
        if (adim == SqliteStatement::Adim::Hata)
            return false;
        if (adim == SqliteStatement::Adim::Bitti)
            return true;
        // Every fetched row is counted, including rows skipped below. Parametreleri_Oku compares
        // this count with kLayoutRows.
        ++*sayi;
        const double slot = N_TVAL(s.value(0));
        // A slot that is fractional or beyond int range is skipped.
        if (!tamMi(slot, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            continue;
        // 0 means the table has no row for this slot under its numbering, so the stored row is
        // ignored.
        const int satir = tablo.Grid_Satir_Bul(static_cast<long>(slot));
        if (satir == 0)
            continue;
        tablo.setCell(satir, KolVarYok, Bos_Deger(s.value(1)));
        tablo.setCell(satir, KolSoldan, sayiMetni(N_TVAL(s.value(2))));
        tablo.setCell(satir, KolUstten, sayiMetni(N_TVAL(s.value(3))));
        tablo.setCell(satir, KolGenislik, sayiMetni(N_TVAL(s.value(4))));
        tablo.setCell(satir, KolYukseklik, sayiMetni(N_TVAL(s.value(5))));
        tablo.setCell(satir, KolFontAdi, Bos_Deger(s.value(6)));
        tablo.setCell(satir, KolFontBoyu, sayiMetni(N_TVAL(s.value(7))));
        tablo.setCell(satir, KolKoyu, Bos_Deger(s.value(8)));
        tablo.setCell(satir, KolItalik, Bos_Deger(s.value(9)));
        tablo.setRenk(satir, renkDegeri(N_TVAL(s.value(10))));
        tablo.setCell(satir, KolSabitDeger, Bos_Deger(s.value(11)));
    }
}

// Updates the form's first page row by rowid, or inserts a row when none exists. Rows after the
// first are left alone.
bool sayfaKaydet(SqliteDatabase &db, int formNo, const SayfaAyarlari &sayfa, VeritabaniHatasi *hata)
{
    SqliteStatement bul;
    if (!bul.prepare(db,
            QStringLiteral("SELECT rowid FROM Form_Bilgileri WHERE Form_Sira_No = ?1 ORDER BY rowid LIMIT 1"),
            hata))
        return false;
    bul.bind(1, formNo);
    const auto adim = bul.step(hata);
    if (adim == SqliteStatement::Adim::Hata)
        return false;

    SqliteStatement yaz;
    const bool var = adim == SqliteStatement::Adim::Satir;
    const QString sql = var
        ? QStringLiteral(
            "UPDATE Form_Bilgileri SET Form_Yukseklik = ?1, Form_Genislik = ?2, Form_Yazim_Yonu = ?3, "
            "Form_Ustten = ?4, Form_Soldan = ?5, Form_SayfaBoyu = ?6 WHERE rowid = ?7")
        : QStringLiteral(
            "INSERT INTO Form_Bilgileri (Form_Yukseklik, Form_Genislik, Form_Yazim_Yonu, Form_Ustten, "
            "Form_Soldan, Form_SayfaBoyu, Form_Sira_No) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!yaz.prepare(db, sql, hata))
        return false;
    yaz.bind(1, Tam_Deger(sayfa.yukseklik));
    yaz.bind(2, Tam_Deger(sayfa.genislik));
    yaz.bind(3, sayfa.dikey ? QStringLiteral("1") : QStringLiteral("0"));
    yaz.bind(4, sayfa.ust);
    yaz.bind(5, sayfa.sol);
    yaz.bind(6, sayfa.sayfaBoyu);
    // Parameter 7 is the rowid in the UPDATE and Form_Sira_No in the INSERT. bul still holds its
    // row here because it has not been reset.
    yaz.bind(7, var ? bul.value(0).toLongLong() : qint64(formNo));
    return yaz.run(hata);
}

// Writes each table row from 1 to kLayoutRows under its slot, with one lookup per row. The three
// statements are prepared once and reused.
bool satirlariKaydet(SqliteDatabase &db, int formNo, const LayoutTable &tablo, VeritabaniHatasi *hata)
{
    SqliteStatement bul, guncelle, ekle;
    if (!bul.prepare(db,
            QStringLiteral("SELECT rowid FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = ?1 AND "
                           "Diploma_Sira_No = ?2 ORDER BY rowid LIMIT 1"),
            hata)
        || !guncelle.prepare(db,
            QStringLiteral("UPDATE Diploma_Bilgileri SET Diploma_Form_Sira_No = ?1, "
                           "Diploma_Sira_No = ?2, Diploma_Var_Yok = ?3, Diploma_Soldan_Bosluk = ?4, "
                           "Diploma_Ustten_Bosluk = ?5, Diploma_Genislik = ?6, "
                           "Diploma_Yukseklik = ?7, Diploma_Font_Adi = ?8, Diploma_Font_Boyu = ?9, "
                           "Diploma_Koyu_Yazi = ?10, Diploma_Italik_Yazi = ?11, Diploma_Renk = ?12, "
                           "Diploma_Sabit_Deger = ?13 WHERE rowid = ?14"),
            hata)
        || !ekle.prepare(db,
            QStringLiteral("INSERT INTO Diploma_Bilgileri (Diploma_Form_Sira_No, Diploma_Sira_No, "
                           "Diploma_Var_Yok, Diploma_Soldan_Bosluk, Diploma_Ustten_Bosluk, "
                           "Diploma_Genislik, Diploma_Yukseklik, Diploma_Font_Adi, Diploma_Font_Boyu, "
                           "Diploma_Koyu_Yazi, Diploma_Italik_Yazi, Diploma_Renk, Diploma_Sabit_Deger) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)"),
            hata))
        return false;

    for (int satir = 1; satir <= kLayoutRows; ++satir) {
        const int slot = tablo.slot(satir);
        bul.reset();
        bul.bind(1, formNo);
        bul.bind(2, slot);
        // A failed lookup stops the save, and the caller then skips its commit.
        const auto adim = bul.step(hata);
        if (adim == SqliteStatement::Adim::Hata)
            return false;
        const bool var = adim == SqliteStatement::Adim::Satir;
        SqliteStatement &yaz = var ? guncelle : ekle;
        yaz.reset();
        // The UPDATE rewrites form and slot with the same values it matched on, so both statements
        // share bindings 1 to 13.
        yaz.bind(1, formNo);
        yaz.bind(2, slot);
        yaz.bind(3, tablo.cell(satir, KolVarYok));
        // In a file made by Veritabani_Olustur these columns carry SMALLINT CHECKs, so a number
        // outside -32768..32767 makes run fail.
        yaz.bind(4, Tam_Deger(tablo.cell(satir, KolSoldan)));
        yaz.bind(5, Tam_Deger(tablo.cell(satir, KolUstten)));
        yaz.bind(6, Tam_Deger(tablo.cell(satir, KolGenislik)));
        yaz.bind(7, Tam_Deger(tablo.cell(satir, KolYukseklik)));
        yaz.bind(8, tablo.cell(satir, KolFontAdi));
        yaz.bind(9, Tam_Deger(tablo.cell(satir, KolFontBoyu)));
        yaz.bind(10, tablo.cell(satir, KolKoyu));
        yaz.bind(11, tablo.cell(satir, KolItalik));
        // The stored colour is the cell's number itself, so a value out of range is refused, not clipped.
        yaz.bind(12, Tam_Deger(tablo.cell(satir, KolRenk)));
        yaz.bind(13, tablo.cell(satir, KolSabitDeger));
        if (var)
            yaz.bind(14, bul.value(0).toLongLong());
        if (!yaz.run(hata))
            return false;
    }
    return true;
}

} // namespace

const std::array<KagitBoyu, 3> &kagitBoyutlari()
{
    return kKagitlar;
}

// Always locks first. Codes 8 and 9 then fix height 297 with width 420 or 210. Code 256 unlocks
// and keeps the sizes. Any other code stays locked with the sizes unchanged.
void Sayfa_Boyu_Ayarla(SayfaAyarlari &sayfa, int kod)
{
    sayfa.boyutKilitli = true;
    if (kod == 8 || kod == 9) {
        sayfa.yukseklik = QStringLiteral("297");
        sayfa.genislik = kod == 8 ? QStringLiteral("420") : QStringLiteral("210");
    } else if (kod == 256) {
        sayfa.boyutKilitli = false;
    }
}

// Each reading step runs even after an earlier one failed; a failure sets tamam to false and adds
// a line to hata.
EditorYuklemesi Parametreleri_Oku(SqliteDatabase &db, int formNo, const SayfaAyarlari &baslangic)
{
    EditorYuklemesi y;
    y.sayfa = baslangic;
    VeritabaniHatasi h;

    SqliteStatement tur;
    if (tur.prepare(db,
            QStringLiteral("SELECT Form_Turu_Aciklama, Form_Turu_D_W FROM Form_Turleri "
                           "WHERE Form_Turu_Sira_No = ?1 ORDER BY rowid LIMIT 1"),
            &h)) {
        tur.bind(1, formNo);
        const auto adim = tur.step(&h);
        if (adim == SqliteStatement::Adim::Satir) {
            y.formTuruAciklama = Bos_Deger(tur.value(0));
            y.formTuruKodu = Bos_Deger(tur.value(1));
        } else if (adim == SqliteStatement::Adim::Hata) {
            hataEkle(&y.tamam, &y.hata, QStringLiteral("Form türü okunamadı"), h);
        }
    } else {
        hataEkle(&y.tamam, &y.hata, QStringLiteral("Form türü okunamadı"), h);
    }

    // A missing form-type row leaves formTuruKodu empty, which selects DW numbering.
    const bool lorak = y.formTuruKodu == u"L";
    y.tablo = std::make_unique<LayoutTable>(lorak ? Numaralama::L : Numaralama::DW);

    if (!sayfaOku(db, formNo, y.sayfa, SayfaHedefi::Editor, &h))
        hataEkle(&y.tamam, &y.hata, QStringLiteral("Sayfa ayarları okunamadı"), h);

    if (!satirlariOku(db, formNo, *y.tablo, &y.kayitliSatir, &h))
        hataEkle(&y.tamam, &y.hata, QStringLiteral("Belge satırları okunamadı"), h);

    // Only an L-numbered form with fewer stored rows than the table holds gets the Parametre_Yukle
    // defaults. The count includes rows that were skipped while reading.
    if (lorak && y.kayitliSatir < kLayoutRows) {
        y.tablo->Parametre_Yukle();
        y.varsayilanUygulandi = true;
    }
    return y;
}

// Printing always uses L numbering and never loads defaults; the row count is read but not used.
BaskiYuklemesi Form_Parametrelerini_Yukle(SqliteDatabase &db, int formNo, const SayfaAyarlari &baslangic)
{
    BaskiYuklemesi y;
    y.sayfa = baslangic;
    y.tablo = std::make_unique<LayoutTable>(Numaralama::L);
    VeritabaniHatasi h;
    if (!sayfaOku(db, formNo, y.sayfa, SayfaHedefi::Baski, &h))
        hataEkle(&y.tamam, &y.hata, QStringLiteral("Sayfa ayarları okunamadı"), h);
    int sayi = 0;
    if (!satirlariOku(db, formNo, *y.tablo, &sayi, &h))
        hataEkle(&y.tamam, &y.hata, QStringLiteral("Belge satırları okunamadı"), h);
    return y;
}

bool Parametreleri_Kaydet(SqliteDatabase &db, int formNo, const LayoutTable &tablo,
    const SayfaAyarlari &sayfa, VeritabaniHatasi *hata)
{
    // The page row and the layout rows share one transaction, and commit runs only after both
    // writes succeed.
    SqliteTransaction islem(db);
    if (!islem.begin(hata))
        return false;
    if (!sayfaKaydet(db, formNo, sayfa, hata) || !satirlariKaydet(db, formNo, tablo, hata))
        return false; // the transaction rolls back
    return islem.commit(hata);
}

QString kaydetmeHatasiBasligi()
{
    return QStringLiteral("DİKKAT!");
}

// Adds the error number and description in parentheses at the end of the fixed message.
QString kaydetmeHatasiMetni(const VeritabaniHatasi &hata)
{
    return QStringLiteral(
               "HATA!\nBilgileriniz kaydedilemedi. Lütfen bilgilerinizi kontrol edip tekrar deneyiniz."
               "\n\n Programdan çıkmak istiyor musunuz?\n\n(Oluşan Hata : ")
        + QString::number(hata.numara) + QLatin1Char(' ') + hata.aciklama + QLatin1Char(')');
}

} // namespace belgebas
