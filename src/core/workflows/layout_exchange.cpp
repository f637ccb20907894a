/*
 * Converts the layout editor's form-type label, page settings and layout table to and from the
 * fixed-line PARA1 text, and reads and writes that text on disk. degisimBaytlari builds the text
 * line by line and encodes it in code page 1254. degisimBaytlariniUygula splits the bytes into
 * lines through Okuyucu and stores each value back, while a single Uyarilar gathers what was
 * altered or skipped. degisimDosyasiYaz and degisimDosyasiOku add path checks, an atomic save, and
 * a read that finishes before any state changes. The remaining functions propose a location: a
 * folder remembered in belgebas.ini, drive A:, a writable removable medium, or the documents
 * folder.
 */
#include "workflows/layout_exchange.h"

#include "common/codepage1254.h"
#include "common/ini_file.h"
#include "common/os_error.h"
#include "common/values.h"
#include "store/layout_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace belgebas {

namespace {

constexpr int kAlan = 10; // width of a fixed field
// Each slot block has nine lines: the presence flag, two lines of two fields each, font name, font
// size, bold, italic, colour and the fixed value.
constexpr int kBlokSatiri = 9;
constexpr int kBasSatiri = 6;
constexpr int kSlotSayisi = 49;
constexpr int kOkunanSatir = kBasSatiri + kSlotSayisi * kBlokSatiri; // 447
// Writing reports one progress step per header line and one per table row, so the count runs from
// 1 up to this total.
constexpr int kYazmaAdimi = kBasSatiri + kLayoutRows;
// Whole-number cells that are read back must lie in 0..9999; anything outside keeps the cell as it
// was.
constexpr int kHucreEnFazla = 9999;
// Text cells that are read back may hold at most this many characters.
constexpr qsizetype kMetinEnFazla = 60;
// A real file is at most a few tens of kilobytes; more than this is not read.
constexpr qint64 kOkunanBoyut = 1024 * 1024;
// Only this many warnings are listed; Uyarilar counts the rest and reports how many were left out.
constexpr int kUyariEnFazla = 20;
// Whole numbers that fit a field of 10 characters.
constexpr qint64 kAlanEnKucuk = -999999999;
// Ten nines is the largest value with ten characters; the smallest is -999999999, because the
// minus sign takes one of the ten.
constexpr qint64 kAlanEnBuyuk = 9999999999;

// Every line, the last one included, ends with this pair. degisimDosyasiYaz relies on that when it
// counts lines.
const QString &satirSonu()
{
    static const QString s = QStringLiteral("\r\n");
    return s;
}

// Collects warnings up to a limit and says how many more there were.
class Uyarilar {
public:
    // hedef may be null. Warnings are then still counted, but nothing is appended and no summary
    // is written.
    explicit Uyarilar(QStringList *hedef) : m_hedef(hedef) { }
    // The summary is appended when the object goes out of scope, so it follows every warning of
    // that call. Example: 25 calls to ekle list 20 warnings, then "... ve 5 uyarı daha.".
    ~Uyarilar()
    {
        if (m_hedef && m_sayi > kUyariEnFazla)
            m_hedef->append(QStringLiteral("... ve %1 uyarı daha.").arg(m_sayi - kUyariEnFazla));
    }
    // Copying is forbidden because two copies would both append a summary to the same list.
    Uyarilar(const Uyarilar &) = delete;
    Uyarilar &operator=(const Uyarilar &) = delete;

    // Every call is counted, even past the limit, so the destructor can give the exact number left
    // out.
    void ekle(const QString &metin)
    {
        if (m_hedef && m_sayi < kUyariEnFazla)
            m_hedef->append(metin);
        ++m_sayi;
    }

private:
    QStringList *m_hedef;
    int m_sayi = 0;
};

// Blanks only, as the file's texts are trimmed; tabs and other spaces belong to the text.
QString bosluksuz(QStringView s)
{
    // Example: "  a\tb  " becomes "a\tb". A string of blanks only becomes empty.
    qsizetype bas = 0;
    qsizetype son = s.size();
    while (bas < son && s.at(bas) == u' ')
        ++bas;
    while (son > bas && s.at(son - 1) == u' ')
        --son;
    return s.mid(bas, son - bas).toString();
}

// A text as one line of the file: a line break inside it would shift every line after it.
QString tekSatir(const QString &metin, bool *degisti)
{
    // degisti is only ever set to true and never reset. The caller starts it at false, and one
    // flag can then cover several calls, as in blokMetni.
    if (!metin.contains(u'\r') && !metin.contains(u'\n'))
        return metin;
    *degisti = true;
    // Each CR and each LF becomes its own blank, so "a\r\nb" becomes "a  b" with two blanks.
    QString s = metin;
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

// Shortest decimal text, "." as the decimal point (the point is what the reading rule takes),
// never an exponent.
QString ondalik(double deger)
{
    // NaN, infinities and both signs of zero all give "0", so the file never holds "nan", "inf" or
    // "-0".
    if (!std::isfinite(deger) || deger == 0)
        return QStringLiteral("0");
    // Whole values below 1e15 are printed through qint64 with no decimals: 3.0 gives "3". Larger
    // wholes take the branch below, where 1e20 gives twenty-one digits.
    if (std::trunc(deger) == deger && std::abs(deger) < 1e15)
        return QString::number(static_cast<qint64>(deger));
    return QString::number(deger, 'f', QLocale::FloatingPointShortest);
}

// A number as a print statement writes it: a blank or the sign, the digits, one blank.
QString sayiSatiri(double deger)
{
    const QString metin = ondalik(deger);
    // Examples: 5 gives " 5 " and -2 gives "-2 ". A negative number's sign takes the place of the
    // leading blank.
    return (metin.startsWith(u'-') ? metin : u' ' + metin) + u' ';
}

// leftJustified pads but does not truncate. A longer text would push the next field to the right,
// so every caller passes at most ten characters.
QString alan(const QString &metin)
{
    return metin.leftJustified(kAlan, u' ');
}

qint64 alanaSigdir(qint64 deger)
{
    // Values beyond either end are pulled to the nearest end. This is the last step used when a
    // number cannot be shortened to fit.
    return std::clamp(deger, kAlanEnKucuk, kAlanEnBuyuk);
}

// A number for a field of 10: its shortest text when that fits, else fewer decimals, else the
// nearest whole number that fits.
QString alanSayisi(double deger, bool *sigmadi)
{
    // The result is always at most ten characters. sigmadi is set only when the value had to be
    // changed to a clamped whole number, and it is never cleared here.
    const QString metin = ondalik(deger);
    if (metin.size() <= kAlan)
        return metin;
    if (deger > kAlanEnKucuk && deger < kAlanEnBuyuk) {
        // This tries eight decimals, then fewer, until the text fits. Example: 123.456789012 gives
        // "123.4567890" at seven decimals; trimming the zero leaves "123.456789", which is ten
        // characters.
        for (int basamak = kAlan - 2; basamak >= 1; --basamak) {
            QString kisa = QString::number(deger, 'f', basamak);
            while (kisa.endsWith(u'0'))
                kisa.chop(1);
            if (kisa.endsWith(u'.'))
                kisa.chop(1);
            if (kisa.size() <= kAlan)
                return kisa;
        }
    }
    *sigmadi = true;
    return QString::number(alanaSigdir(Tam_Sayi(deger)));
}

// satir is the table row, used only in the warning. The result is always exactly ten characters,
// because the clamped value has at most ten.
QString tamAlan(const QString &hucre, int satir, Uyarilar &u)
{
    const qint64 deger = Tam_Deger(hucre);
    const qint64 sigan = alanaSigdir(deger);
    if (sigan != deger)
        u.ekle(QStringLiteral("Tablo satırı %1: %2 on karaktere sığmıyor; %3 yazıldı.")
                   .arg(satir)
                   .arg(deger)
                   .arg(sigan));
    return alan(QString::number(sigan));
}

QString blokMetni(const LayoutTable &t, int r, Uyarilar &u)
{
    // One flag is shared by every text column of the row. A row with several line breaks therefore
    // gives a single warning.
    bool kirildi = false;
    auto metin = [&](int kolon) { return bosluksuz(tekSatir(t.cell(r, kolon), &kirildi)); };
    QStringList satirlar;
    satirlar.reserve(kBlokSatiri);
    satirlar << metin(KolVarYok);
    // The left offset and the height share one line, and the top offset and the width share the
    // next. degisimBaytlariniUygula reads the fields back in this same order.
    satirlar << tamAlan(t.cell(r, KolSoldan), r, u) + tamAlan(t.cell(r, KolYukseklik), r, u);
    satirlar << tamAlan(t.cell(r, KolUstten), r, u) + tamAlan(t.cell(r, KolGenislik), r, u);
    satirlar << metin(KolFontAdi);
    // The font size is written as a bare whole number and not as a ten-character field.
    satirlar << QString::number(Tam_Deger(t.cell(r, KolFontBoyu)));
    satirlar << metin(KolKoyu);
    satirlar << metin(KolItalik);
    satirlar << QString::number(t.renk(r));
    satirlar << metin(KolSabitDeger);
    if (kirildi)
        u.ekle(QStringLiteral("Tablo satırı %1: satır sonu içeren metin tek satır olarak yazıldı.").arg(r));
    return satirlar.join(satirSonu());
}

// The file's lines as byte ranges; CR LF, LF and CR all end a line.
struct Satirlar {
    // At most the requested number of lines are kept. toplam still counts every line, so a longer
    // file can be recognised.
    QList<QByteArray> ilkler; // the first lines, as many as are read
    int toplam = 0;
};

// Example: "a\r\nb\rc\n" gives "a", "b", "c" with toplam 3. A final terminator adds no empty line,
// "a\n\n" gives "a" and "", and empty input gives no lines.
Satirlar satirlaraBol(const QByteArray &b, int gereken)
{
    Satirlar s;
    qsizetype bas = 0;
    const qsizetype n = b.size();
    while (bas < n) {
        qsizetype i = bas;
        while (i < n && b.at(i) != '\r' && b.at(i) != '\n')
            ++i;
        if (s.toplam < gereken)
            s.ilkler.append(b.mid(bas, i - bas));
        ++s.toplam;
        // A CR followed by LF is one terminator. A lone CR or a lone LF each ends a line by
        // itself.
        if (i < n && b.at(i) == '\r' && i + 1 < n && b.at(i + 1) == '\n')
            ++i;
        bas = i + 1;
    }
    return s;
}

// A sign, then digits with at most one point, with at least one digit. "-.5" and "+3." pass, while
// "." , "1.2.3" and "1e5" fail. Whitespace around the text, tabs included, is ignored.
bool temizSayi(const QString &metin)
{
    const QString s = metin.trimmed();
    if (s.isEmpty())
        return false;
    qsizetype i = s.at(0) == u'-' || s.at(0) == u'+' ? 1 : 0;
    bool rakam = false;
    bool nokta = false;
    for (; i < s.size(); ++i) {
        if (s.at(i) >= u'0' && s.at(i) <= u'9') {
            rakam = true;
        } else if (s.at(i) == u'.' && !nokta) {
            nokta = true;
        } else {
            return false;
        }
    }
    return rakam;
}

class Okuyucu {
public:
    // Only the first 447 lines are decoded from code page 1254, but m_toplam counts every line in
    // the bytes.
    Okuyucu(const QByteArray &baytlar, Uyarilar &u) : m_u(u)
    {
        const Satirlar s = satirlaraBol(baytlar, kOkunanSatir);
        m_toplam = s.toplam;
        for (const QByteArray &b : s.ilkler)
            m_satirlar.append(fromCp1254(b));
    }

    int toplam() const { return m_toplam; }

    // Line no (1-based); past the end of the file an empty line.
    QString satir(int no) const
    {
        return no >= 1 && no <= m_satirlar.size() ? m_satirlar.at(no - 1) : QString();
    }

    // The numeric value of a part of a line; text that is not a plain number is reported.
    double sayi(int no, const QString &parca)
    {
        // Blank text is read silently. Any other text that is not a plain number gives a warning,
        // but its value from Sayisal_Deger is still returned and used.
        if (!bosluksuz(parca).isEmpty() && !temizSayi(parca))
            m_u.ekle(QStringLiteral("Dosya satırı %1: \"%2\" bir sayı değil; %3 okundu.")
                         .arg(no)
                         .arg(bosluksuz(parca).left(20), ondalik(Sayisal_Deger(parca))));
        return Sayisal_Deger(parca);
    }

private:
    QStringList m_satirlar;
    int m_toplam = 0;
    Uyarilar &m_u;
};

// The names are used only in out-of-range warnings. A column not listed here gives an empty name.
const char *kolonAdi(int kolon)
{
    switch (kolon) {
    case KolVarYok:
        return "Var Yok";
    case KolSoldan:
        return "Soldan Boşluk";
    case KolUstten:
        return "Üstten Boşluk";
    case KolGenislik:
        return "Alan Genişliği";
    case KolYukseklik:
        return "Alan Yüksekliği";
    case KolFontAdi:
        return "Font Adı";
    case KolFontBoyu:
        return "Font Boyu";
    case KolKoyu:
        return "Koyu Yazı";
    case KolItalik:
        return "İtalik Yazı";
    case KolRenk:
        return "Renk";
    case KolSabitDeger:
        return "Varsa Sabit Değeri";
    default:
        return "";
    }
}

void aralikDisi(Uyarilar &u, int satir, int kolon, const QString &deger)
{
    // Only the first 20 characters of the rejected value are shown, so a long text cannot flood
    // the message.
    u.ekle(QStringLiteral("Tablo satırı %1, %2: \"%3\" sütunun aralığında değil; hücre değiştirilmedi.")
               .arg(satir)
               .arg(QString::fromUtf8(kolonAdi(kolon)), deger.left(20)));
}

} // namespace

QString degisimDosyaAdi()
{
    return QStringLiteral("PARA1");
}

QByteArray degisimBaytlari(const QString &formTuruAciklama, const SayfaAyarlari &sayfa,
    const LayoutTable &tablo, QStringList *uyarilar, const DegisimIlerlemesi &ilerleme)
{
    // Constructed first so that its summary follows every warning this call adds, including the
    // code-page warning at the end.
    Uyarilar u(uyarilar);
    int adim = 0;
    const auto ilerle = [&] {
        ++adim;
        if (ilerleme)
            ilerleme(adim, kYazmaAdimi);
    };

    QString metin;
    metin.reserve(16 * 1024);
    bool kirildi = false;
    metin += tekSatir(formTuruAciklama, &kirildi) + satirSonu();
    if (kirildi)
        u.ekle(QStringLiteral("Form türünün adındaki satır sonu boşluk olarak yazıldı."));
    ilerle();

    bool sigmadi = false;
    metin += alan(alanSayisi(Sayisal_Deger(sayfa.yukseklik), &sigmadi))
        + alan(QString::number(sayfa.sayfaBoyu)) + satirSonu();
    if (sigmadi)
        u.ekle(
            QStringLiteral("Sayfa yüksekliği \"%1\" on karaktere sığmıyor.").arg(sayfa.yukseklik.left(20)));
    ilerle();
    metin += sayiSatiri(Sayisal_Deger(sayfa.genislik)) + satirSonu();
    ilerle();
    metin += sayiSatiri(sayfa.ust) + satirSonu();
    ilerle();
    metin += sayiSatiri(sayfa.sol) + satirSonu();
    ilerle();
    metin += (sayfa.dikey ? QStringLiteral("1") : QStringLiteral("0")) + satirSonu();
    ilerle();

    // One block per slot 0..49, a later row of the same slot replacing an earlier one.
    std::array<std::optional<QString>, kSlotSayisi + 1> bloklar;
    // Table rows are taken in order, so for a duplicated slot the last row wins and the warning
    // names that row.
    for (int r = 1; r <= kLayoutRows; ++r) {
        const int s = tablo.slot(r);
        // A slot outside 0..49 gives a warning and is not written. The row still counts as a
        // progress step.
        if (s < 0 || s > kSlotSayisi) {
            u.ekle(QStringLiteral("Tablo satırı %1: sıra numarası %2 0 ile 49 arasında değil; yazılmadı.")
                       .arg(r)
                       .arg(s));
        } else {
            // Slot 0 marks rows with no place in the file: it is never warned about as a duplicate
            // and never written.
            if (bloklar[s] && s != 0)
                u.ekle(QStringLiteral("Sıra numarası %1 birden çok satırda; tablo satırı %2 yazıldı.")
                           .arg(s)
                           .arg(r));
            bloklar[s] = blokMetni(tablo, r, u);
        }
        ilerle();
    }
    // Only slots 1 to 49 are written. A slot without a row becomes one empty line, which is why a
    // D/W table without slot 49 gives 439 lines.
    for (int s = 1; s <= kSlotSayisi; ++s)
        metin += bloklar[s].value_or(QString()) + satirSonu();

    int eslenmeyen = 0;
    // Characters with no 1254 byte are written as "?". Only their count is reported, not which
    // ones they were.
    QByteArray baytlar = toCp1254(metin, &eslenmeyen);
    if (eslenmeyen > 0)
        u.ekle(QStringLiteral("%1 karakterin 1254 kod sayfasında karşılığı yok; \"?\" olarak yazıldı.")
                   .arg(eslenmeyen));
    return baytlar;
}

// Each slot's block is stored in the row that Grid_Satir_Bul finds for it, so row order does not
// matter. The return value is the line count of the whole byte array, including lines past the 447
// that are read.
int degisimBaytlariniUygula(const QByteArray &baytlar, QString &formTuruAciklama, SayfaAyarlari &sayfa,
    LayoutTable &tablo, QStringList *uyarilar, const DegisimIlerlemesi &ilerleme)
{
    Uyarilar u(uyarilar);
    Okuyucu o(baytlar, u);
    // A short file gives a warning unless it has exactly the 439 lines of a D/W file. A file of
    // exactly 447 lines gives no warning.
    if (o.toplam() < kOkunanSatir && o.toplam() != kDegisimSatiriDW)
        u.ekle(QStringLiteral("Dosya %1 satır; %2 satır bekleniyordu, eksik satırlar boş okundu.")
                   .arg(o.toplam())
                   .arg(kOkunanSatir));
    else if (o.toplam() > kOkunanSatir)
        u.ekle(QStringLiteral("Dosyanın %1. satırından sonrası okunmadı.").arg(kOkunanSatir));

    formTuruAciklama = bosluksuz(o.satir(1));

    const QString boyut = bosluksuz(o.satir(2));
    const double yukseklik = o.sayi(2, boyut.mid(0, kAlan));
    const double kod = o.sayi(2, boyut.mid(kAlan, kAlan));
    sayfa.yukseklik = ondalik(yukseklik);
    sayfa.genislik = ondalik(o.sayi(3, bosluksuz(o.satir(3))));
    // No entry of the code: A4.
    int secilen = 9;
    for (const KagitBoyu &k : kagitBoyutlari()) {
        if (k.kod == kod) {
            secilen = k.kod;
            break;
        }
    }
    // The page-size code is stored before Sayfa_Boyu_Ayarla is called with the same code.
    sayfa.sayfaBoyu = secilen;
    Sayfa_Boyu_Ayarla(sayfa, secilen);

    // The feed lists hold the whole numbers -100..100; another value selects nothing.
    const auto besleme = [&](int no, int &hedef) {
        const QString satir = bosluksuz(o.satir(no));
        const double deger = o.sayi(no, satir);
        // Example: 2.5 or 150 leaves the setting unchanged and gives a warning. -100 and 100 are
        // accepted.
        if (std::trunc(deger) == deger && deger >= -100 && deger <= 100)
            hedef = static_cast<int>(deger);
        else
            u.ekle(QStringLiteral("Dosya satırı %1: besleme %2 listede yok; değiştirilmedi.")
                       .arg(no)
                       .arg(ondalik(deger)));
    };
    besleme(4, sayfa.ust);
    besleme(5, sayfa.sol);
    sayfa.dikey = bosluksuz(o.satir(6)) != u"0";

    // Zero is replaced by sifirsa before the range check. A height or width read as 0 becomes 10
    // or 75, while a column given 0 keeps 0.
    const auto tamHucre = [&](int satir, int kolon, double deger, int sifirsa) {
        qint64 tam = Tam_Sayi(deger);
        if (tam == 0)
            tam = sifirsa;
        if (tam < 0 || tam > kHucreEnFazla)
            aralikDisi(u, satir, kolon, QString::number(tam));
        else
            tablo.setCell(satir, kolon, QString::number(tam));
    };
    const auto metinHucre = [&](int satir, int kolon, const QString &deger) {
        if (deger.size() > kMetinEnFazla)
            aralikDisi(u, satir, kolon, deger);
        else
            tablo.setCell(satir, kolon, deger);
    };
    // Only empty, "0" or "1" are stored. Bold and italic pass through ondalik first, so "1.0"
    // becomes "1". The presence flag is raw trimmed text, so "1.0" there is rejected.
    const auto bayrakHucre = [&](int satir, int kolon, const QString &deger) {
        if (deger.isEmpty() || deger == u"0" || deger == u"1")
            tablo.setCell(satir, kolon, deger);
        else
            aralikDisi(u, satir, kolon, deger);
    };

    for (int s = 1; s <= kSlotSayisi; ++s) {
        // The block for slot s begins on this 1-based line: 7 for slot 1 and 439 for slot 49.
        const int ilk = kBasSatiri + (s - 1) * kBlokSatiri + 1;
        // A result of 0 means the table has no row for the slot, and its block is then skipped.
        const int r = tablo.Grid_Satir_Bul(s);
        bool bos = true;
        for (int i = 0; i < kBlokSatiri; ++i)
            bos = bos && bosluksuz(o.satir(ilk + i)).isEmpty();
        if (r == 0 && !bos)
            u.ekle(QStringLiteral("Sıra numarası %1 tabloda yok; dosyadaki bloğu okunmadı.").arg(s));
        // A blank block is still applied. Its cells become what blank lines read as, so height and
        // width fall back to 10 and 75 when they read as 0.
        if (r != 0 && bos)
            u.ekle(QStringLiteral(
                "Dosyada sıra numarası %1 için bilgi yok; tablo satırı %2 boş değerlerle dolduruldu.")
                       .arg(s)
                       .arg(r));
        if (r != 0) {
            // The field lines are not trimmed before splitting, so their fields start at character
            // positions 0 and 10.
            const QString yer = o.satir(ilk + 1);
            const QString boy = o.satir(ilk + 2);
            bayrakHucre(r, KolVarYok, bosluksuz(o.satir(ilk)));
            tamHucre(r, KolSoldan, o.sayi(ilk + 1, yer.mid(0, kAlan)), 0);
            tamHucre(r, KolYukseklik, o.sayi(ilk + 1, yer.mid(kAlan, kAlan)), 10);
            tamHucre(r, KolUstten, o.sayi(ilk + 2, boy.mid(0, kAlan)), 0);
            tamHucre(r, KolGenislik, o.sayi(ilk + 2, boy.mid(kAlan, kAlan)), 75);
            metinHucre(r, KolFontAdi, bosluksuz(o.satir(ilk + 3)));
            tamHucre(r, KolFontBoyu, o.sayi(ilk + 4, o.satir(ilk + 4)), 0);
            bayrakHucre(r, KolKoyu, ondalik(o.sayi(ilk + 5, o.satir(ilk + 5))));
            bayrakHucre(r, KolItalik, ondalik(o.sayi(ilk + 6, o.satir(ilk + 6))));
            // Colours are checked against the qint32 range rather than the 0..9999 cell range.
            const qint64 renk = Tam_Sayi(o.sayi(ilk + 7, o.satir(ilk + 7)));
            if (renk < std::numeric_limits<qint32>::min() || renk > std::numeric_limits<qint32>::max())
                aralikDisi(u, r, KolRenk, QString::number(renk));
            else
                tablo.setRenk(r, static_cast<qint32>(renk));
            metinHucre(r, KolSabitDeger, bosluksuz(o.satir(ilk + 8)));
        }
        // One progress step is given per slot, whether or not the table has a row for it.
        if (ilerleme)
            ilerleme(s, kSlotSayisi);
    }

    return o.toplam();
}

namespace {

QString yerel(const QString &yol)
{
    return QDir::toNativeSeparators(yol);
}

// The result passed in keeps any warnings already gathered. Only the error, the reason and a line
// count of 0 are set.
DegisimSonucu yazmaHatasi(DegisimSonucu s, const QString &neden)
{
    s.sonuc = Sonuc::hata(degisimYazmaHatasi(), 0, degisimHataBasligi(), Simge::Hata);
    s.neden = neden;
    s.satirSayisi = 0;
    return s;
}

// Reads fail before anything is parsed, so this starts from an empty result.
DegisimSonucu okumaHatasi(const QString &neden)
{
    DegisimSonucu s;
    s.sonuc = Sonuc::hata(degisimOkumaHatasi(), 0, degisimHataBasligi(), Simge::Hata);
    s.neden = neden;
    return s;
}

const QString &iniBolumu()
{
    static const QString s = QStringLiteral("Degisim");
    return s;
}

const QString &iniAnahtari()
{
    static const QString s = QStringLiteral("SonKlasor");
    return s;
}

} // namespace

// The path checks come first. The bytes are built before the file is opened, so their warnings
// stay in the result even when opening or writing fails.
DegisimSonucu degisimDosyasiYaz(const QString &yol, const QString &formTuruAciklama,
    const SayfaAyarlari &sayfa, const LayoutTable &tablo, const DegisimIlerlemesi &ilerleme)
{
    DegisimSonucu sonuc;
    if (yol.trimmed().isEmpty())
        return yazmaHatasi(sonuc, QStringLiteral("Dosya adı verilmedi."));
    const QFileInfo dosya(yol);
    if (dosya.isDir())
        return yazmaHatasi(
            sonuc, QStringLiteral("\"%1\" bir klasör; üzerine dosya yazılamaz.").arg(yerel(yol)));
    const QFileInfo klasor(dosya.absolutePath());
    if (!klasor.exists())
        return yazmaHatasi(sonuc, QStringLiteral("\"%1\" klasörü bulunamadı.").arg(yerel(klasor.filePath())));
    if (!klasor.isDir())
        return yazmaHatasi(sonuc, QStringLiteral("\"%1\" bir klasör değil.").arg(yerel(klasor.filePath())));

    const QByteArray baytlar = degisimBaytlari(formTuruAciklama, sayfa, tablo, &sonuc.uyarilar, ilerleme);

    QSaveFile f(yol);
    // Unbuffered, so that a write that fails (disk full, medium removed) is seen before the
    // rename; the old file then stays whole.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return yazmaHatasi(sonuc,
            QStringLiteral("\"%1\" dosyası oluşturulamadı: %2.")
                .arg(yerel(yol), dosyaHatasi(f, DosyaIslemi::Yazma)));
    // A short write, a failed flush or a failed commit all end here. commit is where the temporary
    // file is renamed over yol.
    if (f.write(baytlar) != baytlar.size() || !f.flush() || !f.commit()) {
        // The reason is taken before cancelWriting, so it describes the step that failed.
        const QString neden = dosyaHatasi(f, DosyaIslemi::Yazma);
        f.cancelWriting();
        return yazmaHatasi(
            sonuc, QStringLiteral("\"%1\" dosyası yazılamadı: %2.").arg(yerel(yol), neden));
    }
    // Each line ends in CR LF, and texts have no line breaks left in them, so the number of pairs
    // is the number of lines written.
    sonuc.satirSayisi = static_cast<int>(baytlar.count("\r\n"));
    return sonuc;
}

// The label, page settings and table change only in the final call to degisimBaytlariniUygula.
// Every failure before that returns with them as they were.
DegisimSonucu degisimDosyasiOku(const QString &yol, QString &formTuruAciklama, SayfaAyarlari &sayfa,
    LayoutTable &tablo, const DegisimIlerlemesi &ilerleme)
{
    if (yol.trimmed().isEmpty())
        return okumaHatasi(QStringLiteral("Dosya adı verilmedi."));
    const QFileInfo dosya(yol);
    if (!dosya.exists())
        return okumaHatasi(QStringLiteral("\"%1\" dosyası bulunamadı.").arg(yerel(yol)));
    if (dosya.isDir())
        return okumaHatasi(QStringLiteral("\"%1\" bir klasör, dosya değil.").arg(yerel(yol)));
    if (!dosya.isFile())
        return okumaHatasi(QStringLiteral("\"%1\" okunabilir bir dosya değil.").arg(yerel(yol)));

    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return okumaHatasi(
            QStringLiteral("\"%1\" dosyası açılamadı: %2.").arg(yerel(yol), dosyaHatasi(f, DosyaIslemi::Yazma)));
    // Read in full before anything changes, so that a failing read leaves the editor as it was.
    const QByteArray baytlar = f.read(kOkunanBoyut);
    if (f.error() != QFileDevice::NoError)
        return okumaHatasi(
            QStringLiteral("\"%1\" dosyası okunamadı: %2.").arg(yerel(yol), dosyaHatasi(f, DosyaIslemi::Yazma)));
    const bool dahaVar = !f.atEnd();
    f.close();

    DegisimSonucu sonuc;
    if (dahaVar)
        sonuc.uyarilar << QStringLiteral("Dosya %1 bayttan büyük; yalnız başı okundu.").arg(kOkunanBoyut);
    // These warnings are added before the Uyarilar inside degisimBaytlariniUygula exists, so they
    // do not count toward its limit of 20.
    if (baytlar.contains('\0'))
        sonuc.uyarilar << QStringLiteral("Dosya metin dosyası değil gibi görünüyor (sıfır baytı içeriyor).");
    bool utf8Disi = false;
    for (const char c : baytlar) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            utf8Disi = true;
            break;
        }
    }
    // Plain ASCII decodes the same way in both encodings, so the UTF-8 test runs only when some
    // byte is 0x80 or above. The text is still decoded as 1254 either way.
    if (utf8Disi) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString denenen = utf8.decode(baytlar);
        if (!utf8.hasError())
            sonuc.uyarilar << QStringLiteral("Dosya UTF-8 ile yazılmış görünüyor; metinler 1254 kod "
                                             "sayfasıyla okundu, Türkçe harfleri bozuk olabilir.");
    }
    sonuc.satirSayisi
        = degisimBaytlariniUygula(baytlar, formTuruAciklama, sayfa, tablo, &sonuc.uyarilar, ilerleme);
    return sonuc;
}

// These strings are the texts of the editor's dialogs. They are returned unchanged to whoever
// shows them.
QString degisimYazmaSorusu()
{
    return QStringLiteral("Parametreleri diskete yazmak istiyor musunuz?\n(Parametreler diskete 'PARA1' "
                          "dosyası olarak aktarılacaktır.)");
}

QString degisimOkumaSorusu()
{
    return QStringLiteral("Parametreleri disketten okumak istiyor musunuz?\n(Parametreler disketteki 'PARA1' "
                          "dosyasından okunacaktır.)");
}

QString degisimSoruBasligi()
{
    return QStringLiteral("Uyarı");
}

QString degisimYazmaHatasi()
{
    return QStringLiteral("Diskete Bilgileri Yazamıyorum.\nLütfen disketinizi kontrol ediniz.");
}

QString degisimOkumaHatasi()
{
    return QStringLiteral("Disketten Bilgileri Okuyamıyorum.\nLütfen disketinizi kontrol ediniz.");
}

QString degisimHataBasligi()
{
    return QStringLiteral("Dikkat !");
}

// Example: sonKlasor "/media/u/USB" gives "/media/u/USB/PARA1" with native separators. With no
// candidate at all, the file goes in the home folder.
QString degisimDosyasiYolu(const DegisimKonumu &konum)
{
    const QString ad = degisimDosyaAdi();
    if (!konum.sonKlasor.isEmpty())
        return yerel(QDir(konum.sonKlasor).filePath(ad));
    if (konum.aSurucusu)
        return QStringLiteral("A:\\") + ad;
    if (!konum.cikarilabilirKlasorler.isEmpty())
        return yerel(QDir(konum.cikarilabilirKlasorler.first()).filePath(ad));
    const QString belgeler = konum.belgelerKlasoru.isEmpty() ? QDir::homePath() : konum.belgelerKlasoru;
    return yerel(QDir(belgeler).filePath(ad));
}

// A mount point is kept only when its parent folder equals a cleaned base. "/media/u/USB" passes
// for base "/media/u/", but "/media/u/USB/sub" does not. Duplicates and empty entries are dropped,
// and the result is sorted.
QStringList cikarilabilirKlasorler(const QStringList &baglamaNoktalari, const QStringList &tabanlar)
{
    QStringList temizTabanlar;
    for (const QString &t : tabanlar)
        if (!t.isEmpty())
            temizTabanlar << QDir::cleanPath(QDir::fromNativeSeparators(t));
    QStringList bulunan;
    for (const QString &n : baglamaNoktalari) {
        if (n.isEmpty())
            continue;
        const QString nokta = QDir::cleanPath(QDir::fromNativeSeparators(n));
        const QFileInfo bilgi(nokta);
        if (!temizTabanlar.contains(bilgi.absolutePath()))
            continue;
        if (bilgi.isDir() && bilgi.isWritable() && !bulunan.contains(nokta))
            bulunan << nokta;
    }
    bulunan.sort();
    return bulunan;
}

DegisimKonumu degisimKonumuBul(const QString &veriKlasoru)
{
    DegisimKonumu k;
    // The remembered folder is used only while it still exists as a folder.
    const QString son = sonDegisimKlasoru(veriKlasoru);
    if (!son.isEmpty() && QFileInfo(son).isDir())
        k.sonKlasor = son;

#ifdef Q_OS_WIN
    // The drive list comes without touching the media; a floppy drive is slow to ask.
    for (const QFileInfo &surucu : QDir::drives())
        if (surucu.filePath().startsWith(QStringLiteral("A:"), Qt::CaseInsensitive))
            k.aSurucusu = true;
    // Removable volumes are looked up only when drive A: is absent, because degisimDosyasiYolu
    // prefers A: anyway.
    if (!k.aSurucusu) {
        QStringList noktalar;
        for (const QStorageInfo &s : QStorageInfo::mountedVolumes()) {
            const QString kok = yerel(s.rootPath());
            // Each volume must be valid, ready, writable, and reported by GetDriveTypeW as
            // removable. The root path is kept in Qt form, with native separators only for the
            // call.
            if (s.isValid() && s.isReady() && !s.isReadOnly()
                && GetDriveTypeW(reinterpret_cast<LPCWSTR>(kok.utf16())) == DRIVE_REMOVABLE)
                noktalar << s.rootPath();
        }
        noktalar.sort();
        k.cikarilabilirKlasorler = noktalar;
    }
#else
    // LOGNAME is tried when USER is empty. With neither variable set, no removable folder is
    // searched for.
    QString kullanici = qEnvironmentVariable("USER");
    if (kullanici.isEmpty())
        kullanici = qEnvironmentVariable("LOGNAME");
    if (!kullanici.isEmpty()) {
        const QStringList tabanlar
            = { QStringLiteral("/media/") + kullanici, QStringLiteral("/run/media/") + kullanici };
        // Only the folders there are asked whether they are mount points: asking every mount
        // of the system could wait on an unreachable network share.
        QStringList noktalar;
        for (const QString &taban : tabanlar) {
            const QDir klasor(taban);
            for (const QString &ad : klasor.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QString yol = klasor.filePath(ad);
                const QStorageInfo bilgi(yol);
                // A folder counts as a mount point only when it is its own volume root. The
                // candidates are then filtered again by cikarilabilirKlasorler.
                if (bilgi.isValid() && bilgi.isReady() && !bilgi.isReadOnly()
                    && QDir::cleanPath(bilgi.rootPath()) == QDir::cleanPath(yol))
                    noktalar << yol;
            }
        }
        k.cikarilabilirKlasorler = cikarilabilirKlasorler(noktalar, tabanlar);
    }
#endif

    const QString belgeler = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents location that is empty or not an existing folder falls back to the home folder.
    k.belgelerKlasoru = !belgeler.isEmpty() && QFileInfo(belgeler).isDir() ? belgeler : QDir::homePath();
    return k;
}

QString degisimDosyasiOnerisi(const QString &veriKlasoru)
{
    return degisimDosyasiYolu(degisimKonumuBul(veriKlasoru));
}

QString belgebasIniYolu(const QString &veriKlasoru)
{
    return QDir(veriKlasoru).filePath(QStringLiteral("belgebas.ini"));
}

// An empty data folder gives an empty result without touching the ini file. A stored value is
// returned with '/' separators.
QString sonDegisimKlasoru(const QString &veriKlasoru)
{
    if (veriKlasoru.isEmpty())
        return QString();
    const auto deger = iniOku(belgebasIniYolu(veriKlasoru), iniBolumu(), iniAnahtari());
    return deger ? QDir::fromNativeSeparators(*deger) : QString();
}

bool sonDegisimKlasorunuKaydet(const QString &veriKlasoru, const QString &dosyaYolu, QString *hata)
{
    if (veriKlasoru.isEmpty() || dosyaYolu.trimmed().isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Veri klasörü ya da dosya adı verilmedi.");
        return false;
    }
    // The file's absolute folder is stored with native separators, and sonDegisimKlasoru turns
    // them back when it reads the value.
    const QString klasor = QFileInfo(dosyaYolu).absolutePath();
    return iniYaz(belgebasIniYolu(veriKlasoru), iniBolumu(), iniAnahtari(), yerel(klasor), hata);
}

} // namespace belgebas
