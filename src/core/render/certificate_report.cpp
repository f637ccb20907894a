/*
 * Builds the certificate report's page state from the layout table and fills it one record at a
 * time. Sayfa_Ayarla turns each layout row into a PrintedBox with its position in twips, font and
 * colour, and keeps the row's slot and fixed text. m_ilkKutu maps each slot to the first box that
 * has it, and that box is the only one any later write reaches. ActiveReport_FetchData reads the
 * record at m_aktifKayit, fills each enabled row's box by the slot's entry in kDolumlar, and moves
 * on. sonrakiSayfa wraps that call and copies the boxes, shifted by the margins, into a
 * CertificatePage. Box texts persist between records, so every fill overwrites or clears what the
 * previous record left.
 */
#include "render/certificate_report.h"

#include "common/error_report.h"
#include "common/slots.h"
#include "common/values.h"
#include "render/font_resolution.h"
#include "store/layout_table.h"
#include "store/slot_catalogue.h"

#include <QPageSize>
#include <QSet>

#include <algorithm>
#include <array>

namespace belgebas {
namespace {

// The text every disabled box carries instead of data; it is never overwritten, because fills skip
// disabled boxes.
const QString kGizliAlan = QStringLiteral("&%+^");

// Trims blanks at both ends; used where a fill must ignore surrounding blanks.
QString T(const QString &x)
{
    return x.trimmed();
}

// Mid(x, s, k) with s counted from 1; fewer characters when x is shorter.
QString Mid(const QString &x, int s, int k)
{
    // A start before 1 or past the end gives an empty string; otherwise up to k characters from
    // position s. Example: Mid("abcde", 4, 5) takes x.mid(3, 5) and returns "de".
    if (s < 1 || s > x.size())
        return QString();
    return x.mid(s - 1, k);
}

// Windows RGB (red + 256 green + 65536 blue); anything above 24 bits is ignored.
QColor windowsRengi(qint32 deger)
{
    // Only the low 24 bits count: the low byte is red, the next green, the next blue. Example: 255
    // gives pure red, 65536 gives blue 1, and -1 keeps 0xFFFFFF, which is white.
    const quint32 v = static_cast<quint32>(deger) & 0xFFFFFFu;
    return QColor(
        static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// A negative twip value is set to 0, as the engine required.
double negatifsiz(Length l)
{
    // The length goes through its single-precision form before conversion to twips; a left edge
    // that ends up at -3 mm after adding the page offset becomes 0.
    const double t = l.singlePrecision().toTwips();
    return t < 0 ? 0 : t;
}

// How a record fills the box of each slot: which data columns it reads and how it joins them.
enum class Dolum {
    Kolon, // the column
    Kirpilmis, // the column, blanks around removed
    IkiKolon, // the column, a blank, the second column
    Parca, // Mid of the trimmed column
    ParcaVeKolon, // Mid of the trimmed column, a blank, the second column
    IlIlce, // province "/" district; the province alone when the district is blank
    Cizgi, // strike-out dashes (the row's fixed text) for one gender
    CinsiyetKelimesi, // the gender word
    SabitMetin, // the row's fixed text, untrimmed
};

// One slot's fill rule: kolon and ikinci are data column indexes into a record, and bas and
// uzunluk are the 1-based Mid start and length used by Parca and ParcaVeKolon.
struct SlotDolumu {
    // The default rule, kept by every slot not assigned in kDolumlar: the row's fixed text.
    Dolum dolum = Dolum::SabitMetin;
    int kolon = 0;
    int ikinci = 0;
    int bas = 0;
    int uzunluk = 0;
    const char16_t *cinsiyet = u""; // Cizgi: the gender of the row
    int karsiSlot = 0; // Cizgi: the other strike-out, emptied
    bool ortala = false; // centred horizontally and vertically
};

// Fill rules indexed directly by slot number and built at compile time; every slot from 0 to
// kSonSlot has an entry, and those not assigned below stay SabitMetin with column 0.
constexpr std::array<SlotDolumu, kSonSlot + 1> kDolumlar = [] {
    std::array<SlotDolumu, kSonSlot + 1> t {};
    const auto kolon = [](int k) { return SlotDolumu { Dolum::Kolon, k }; };
    const auto kirpilmis = [](int k) { return SlotDolumu { Dolum::Kirpilmis, k }; };
    const auto parca = [](int k, int bas, int uzunluk) { return SlotDolumu { Dolum::Parca, k, 0, bas, uzunluk }; };
    // Both slots of each pair get one rule, so both show the same text.
    t[SlotAdiSoyadi] = t[SlotAdiSoyadi2] = { Dolum::IkiKolon, Adi, Soyadi };
    t[SlotAdi] = t[SlotAdi2] = kolon(Adi);
    t[SlotSoyadi] = t[SlotSoyadi2] = kolon(Soyadi);
    t[SlotKutukNo] = kolon(Kutuk_No);
    t[SlotKayitNo] = kolon(Kayit_No);
    t[SlotTcKimlikNo] = kolon(TC_Kimlik_No);
    t[SlotAnaMeslekDali] = kolon(Ana_Meslek_Dali);
    t[SlotSanati] = kolon(Sanati);
    t[SlotKanunMaddesi] = kolon(Kanun_Maddesi);
    t[SlotBabaAdi] = t[SlotBabaAdi2] = kolon(Baba_Adi);
    t[SlotAnaAdi] = kolon(Ana_Adi);
    t[SlotDogumYeriVeTarihi] = { Dolum::IkiKolon, Dogum_Yeri, Dogum_Tarihi };
    t[SlotDogumYeri] = kolon(Dogum_Yeri);
    t[SlotDogumTarihi] = kolon(Dogum_Tarihi);
    // Characters 7 to 10 of the trimmed Dogum_Tarihi column, a blank, then Dogum_Yeri; a
    // Dogum_Tarihi shorter than 7 characters leaves just the blank and Dogum_Yeri.
    t[SlotDogumYiliVeYeri] = { Dolum::ParcaVeKolon, Dogum_Tarihi, Dogum_Yeri, 7, 4 };
    t[SlotMerkez] = kolon(Merkez_Adi);
    t[SlotIlIlce] = { Dolum::IlIlce, Il_Adi, Ilce_Adi };
    t[SlotIl] = kolon(Il_Adi);
    t[SlotIlce] = kolon(Ilce_Adi);
    // The two strike-outs point at each other: the one whose gender equals the record's Cinsiyet
    // value writes its dashes and empties its partner.
    t[SlotOgluCizgisi] = { Dolum::Cizgi, 0, 0, 0, 0, u"K", SlotKiziCizgisi };
    t[SlotKiziCizgisi] = { Dolum::Cizgi, 0, 0, 0, 0, u"E", SlotOgluCizgisi };
    t[SlotCinsiyet] = { Dolum::CinsiyetKelimesi };
    t[SlotBelgeNo] = kolon(Belge_No);
    t[SlotBelgeTarihi] = kolon(Belge_Tarihi);
    t[SlotVerilisTarihi] = kolon(Verilis_Tarihi);
    // SlotGun, SlotAy, SlotYil2 and SlotYil4 cut fixed positions of the trimmed Verilis_Tarihi:
    // characters 1-2, 4-5, 9-10 and 7-10. With the 10-character value "ABCDEFGHIJ" they give "AB",
    // "DE", "IJ" and "GHIJ".
    t[SlotGun] = parca(Verilis_Tarihi, 1, 2);
    t[SlotAy] = parca(Verilis_Tarihi, 4, 2);
    t[SlotYil2] = parca(Verilis_Tarihi, 9, 2);
    t[SlotYil4] = parca(Verilis_Tarihi, 7, 4);
    t[SlotUstaOgretici] = kolon(Usta_Ogretici);
    t[SlotMerkezMuduru] = kolon(Merkez_Muduru);
    t[SlotOdaBaskani] = kirpilmis(Oda_Baskani);
    t[SlotOdaBaskanUnvani] = kirpilmis(Oda_Baskan_Unvani);
    t[SlotMilliEgitimMuduru] = kolon(Milli_Egitim_Muduru);
    t[SlotVali] = kolon(Vali);
    // Every slot from SlotSabit1 to SlotSabit9 is set to fixed text explicitly, the same as the
    // default.
    for (int slot = SlotSabit1; slot <= SlotSabit9; ++slot)
        t[static_cast<size_t>(slot)] = { Dolum::SabitMetin };
    // This is the only rule with ortala set; the centring is applied after each fill.
    t[SlotBelgeUnvani] = kirpilmis(Belge_Unvani);
    t[SlotBelgeUnvani].ortala = true;
    return t;
}();

bool kagitKoduGecerli(int kod)
{
    // A code is usable when it is not the user-size code and QPageSize maps it, as a Windows paper
    // id, to a known size; an unknown id maps to Custom and is refused.
    return kod != CertificateReport::kKagitKullanici && QPageSize::id(kod) != QPageSize::Custom;
}

} // namespace

// Page and boxes are set up first, then the margins, then the cursor is put on record 1. The
// margins only take effect when pages are copied out.
CertificateReport::CertificateReport(
    const LayoutTable &tablo, const SayfaAyarlari &ayarlar, bool chCinsiyet, const Bosluklar &bosluklar)
    : m_chCinsiyet(chCinsiyet)
{
    Sayfa_Ayarla(tablo, ayarlar);
    setBosluklar(bosluklar);
    m_aktifKayit = 1;
}

// Rebuilds everything from scratch: paper, orientation and the per-row containers. m_satirlar,
// m_kutular and m_devreDisi each get exactly one entry per row, so their indexes stay aligned.
// Calling it again drops earlier box texts.
void CertificateReport::Sayfa_Ayarla(const LayoutTable &tablo, const SayfaAyarlari &ayarlar)
{
    const int sayfaBoyu = ayarlar.sayfaBoyu;
    m_kagitReddedildi = false;
    if (sayfaBoyu == kKagitKullanici) {
        m_kagitKodu = kKagitKullanici;
        m_kagitYukseklik = Length::mm(ayarlar.yukseklikMm()).singlePrecision();
        m_kagitGenislik = Length::mm(ayarlar.genislikMm()).singlePrecision();
        // A user size without a positive height and width is no paper at all.
        if (m_kagitYukseklik.toTwips() <= 0 || m_kagitGenislik.toTwips() <= 0)
            m_kagitReddedildi = true;
    } else {
        m_kagitKodu = sayfaBoyu;
        m_kagitReddedildi = !kagitKoduGecerli(sayfaBoyu);
    }
    // A refused code is reported and replaced by A4, whose size then comes from QPageSize below;
    // m_kagitReddedildi stays true so that callers can tell.
    if (m_kagitReddedildi) {
        Uyari_Bildir(QStringLiteral("Kağıt boyutu kodu %1 kullanılamıyor; A4 kullanıldı.").arg(sayfaBoyu));
        m_kagitKodu = kKagitA4;
    }
    // Named papers take their portrait size from QPageSize in points, which replaces any user
    // values.
    if (m_kagitKodu != kKagitKullanici) {
        const QSizeF pt = QPageSize(QPageSize::id(m_kagitKodu)).size(QPageSize::Point);
        m_kagitGenislik = Length::points(pt.width());
        m_kagitYukseklik = Length::points(pt.height());
    }
    m_yatay = ayarlar.dikey;
    // The detail height comes from the same millimetre height that a user paper uses.
    m_detayYukseklik = Length::mm(ayarlar.yukseklikMm());

    m_satirlar.clear();
    m_kutular.clear();
    m_devreDisi.clear();
    m_ilkKutu.clear();

    // Missing-font warnings are given once per base family within this call.
    QSet<QString> bildirilenler;
    const int satirSayisi = tablo.rowCount();
    // Layout rows are 1-based. Every row yields a box, enabled or not, so box indexes follow row
    // order.
    for (int r = 1; r <= satirSayisi; ++r) {
        const int n = tablo.slot(r);
        m_satirlar.push_back({ n, tablo.cell(r, KolSabitDeger) });

        PrintedBox kutu;
        kutu.slot = n;
        // The name is "Field" plus the slot number, so rows that share a slot share a name and
        // kutu() finds the first of them.
        kutu.name = QStringLiteral("Field") + QString::number(n);
        kutu.caption = slotBasligi(n);
        // Only leading blanks are removed from the caption.
        while (kutu.caption.startsWith(u' '))
            kutu.caption.remove(0, 1);
        kutu.text = kGizliAlan;
        // Only the exact text "1" in KolVarYok enables a row. Anything else, including blank,
        // disables it and leaves its rect, font and colour at their defaults.
        const bool devreDisi = tablo.cell(r, KolVarYok) != QStringLiteral("1");
        if (!devreDisi) {
            kutu.text.clear();
            // The layout offset plus the page's left or top setting, in millimetres; each of the
            // four values is then converted to twips and clamped at 0 on its own. Example: 2.5 mm
            // plus sol 1 gives 3.5 mm.
            const Length sol = Length::mm(N_TVAL(tablo.cell(r, KolSoldan)) + ayarlar.sol);
            const Length ust = Length::mm(N_TVAL(tablo.cell(r, KolUstten)) + ayarlar.ust);
            const Length genislik = Length::mm(N_TVAL(tablo.cell(r, KolGenislik)));
            const Length yukseklik = Length::mm(N_TVAL(tablo.cell(r, KolYukseklik)));
            kutu.rect = QRectF(negatifsiz(sol), negatifsiz(ust), negatifsiz(genislik), negatifsiz(yukseklik));

            const QString fontAdi = tablo.cell(r, KolFontAdi);
            // A blank font name falls back to the default name before it is mapped to a base
            // family. fontCoz then gives the family actually used, which differs when the base
            // family is not found.
            kutu.fontBaseFamily
                = temelFontAilesi(fontAdi.trimmed().isEmpty() ? varsayilanFontAdi() : fontAdi);
            const CozulmusFont font = fontCoz(kutu.fontBaseFamily);
            kutu.fontFamily = font.aile;
            if (!font.bulundu && !bildirilenler.contains(kutu.fontBaseFamily)) {
                bildirilenler.insert(kutu.fontBaseFamily);
                Uyari_Bildir(QStringLiteral("\"%1\" yazı tipi bulunamadı; yerine \"%2\" kullanılıyor.")
                                 .arg(kutu.fontBaseFamily, kutu.fontFamily));
            }
            const double boy = N_TVAL(tablo.cell(r, KolFontBoyu));
            // 0 means the default size; a negative size is no size either.
            kutu.fontPoints = boy > 0 ? boy : 10;
            kutu.bold = tablo.cell(r, KolKoyu) == QStringLiteral("1");
            kutu.italic = tablo.cell(r, KolItalik) == QStringLiteral("1");
            kutu.color = windowsRengi(tablo.renk(r));
        }
        kutu.visible = !devreDisi;
        // Only the first row with a slot is recorded. Later rows with the same slot still get a
        // box, but fills and metinYaz never reach it.
        if (!m_ilkKutu.contains(n))
            m_ilkKutu.insert(n, static_cast<int>(m_kutular.size()));
        m_kutular.push_back(std::move(kutu));
        m_devreDisi.push_back(devreDisi);
    }
}

QSizeF CertificateReport::sayfaBoyutuTwips() const
{
    // The paper is defined portrait, and landscape swaps the two sides; a 100 by 200 twip paper
    // becomes 200 by 100.
    const QSizeF dikey(m_kagitGenislik.toTwips(), m_kagitYukseklik.toTwips());
    return m_yatay ? dikey.transposed() : dikey;
}

int CertificateReport::kutuIndeksi(int slot) const
{
    // Returns -1 when no row has this slot.
    return m_ilkKutu.value(slot, -1);
}

const PrintedBox *CertificateReport::kutu(const QString &ad) const
{
    // Searches linearly in row order with case-insensitive names; the first match wins.
    for (const PrintedBox &k : m_kutular)
        if (k.name.compare(ad, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

void CertificateReport::metinYaz(int slot, const QString &metin)
{
    // Writes reach only the first box of the slot; an unknown slot is ignored.
    const int i = kutuIndeksi(slot);
    // A disabled box keeps its marker even when another row writes into it.
    if (i >= 0 && !m_devreDisi[static_cast<size_t>(i)])
        m_kutular[static_cast<size_t>(i)].text = metin;
}

int CertificateReport::kayitSayisi(const Ogrenci_Veri_Dizisi &dizi) const
{
    // The smaller of the declared count and the array's size, never negative; a declared 12 with
    // 10 rows gives 10.
    return std::max(0, std::min(dizi.Ogrenci_Sayisi, dizi.n()));
}

void CertificateReport::ActiveReport_FetchData(const Ogrenci_Veri_Dizisi &dizi, bool &eof)
{
    // Rows beyond the array end the data as well: an undersized array must not be read past.
    if (m_aktifKayit > dizi.Ogrenci_Sayisi || m_aktifKayit > dizi.n() || m_aktifKayit < 1) {
        eof = true;
        return;
    }
    eof = false;
    // The record index equals m_aktifKayit, which runs from 1 within the bounds checked above.
    const Ogrenci_Verisi &R = dizi.satirlar[static_cast<size_t>(m_aktifKayit)];

    // Rows are processed in layout order, each writing into the first box of its slot, so a later
    // row with the same slot overwrites an earlier row's text.
    for (const SatirBilgisi &satir : m_satirlar) {
        const int n = satir.slot;
        const int b = kutuIndeksi(n);
        if (b < 0)
            continue;
        PrintedBox &B = m_kutular[static_cast<size_t>(b)];
        // The disabled flag checked is that of the slot's first box, not of this row.
        if (m_devreDisi[static_cast<size_t>(b)]) {
            B.visible = false;
            // A disabled strike-out still clears the other one, or a boy after a girl would
            // get the girl's dashes; writes into disabled boxes are dropped.
            if (n == SlotOgluCizgisi && R[Cinsiyet] == QStringLiteral("K"))
                metinYaz(SlotKiziCizgisi, QString());
            else if (n == SlotKiziCizgisi && R[Cinsiyet] == QStringLiteral("E"))
                metinYaz(SlotOgluCizgisi, QString());
            continue;
        }
        // Slots outside the table are left as they are and keep any earlier text.
        if (n < kIlkSlot || n > kSonSlot)
            continue;

        const SlotDolumu &d = kDolumlar[static_cast<size_t>(n)];
        switch (d.dolum) {
        case Dolum::Kolon:
            B.text = R[d.kolon];
            break;
        case Dolum::Kirpilmis:
            B.text = T(R[d.kolon]);
            break;
        case Dolum::IkiKolon:
            // The columns are joined untrimmed, so a blank second column leaves a trailing blank:
            // "A" and "" give "A ".
            B.text = R[d.kolon] + u' ' + R[d.ikinci];
            break;
        case Dolum::Parca:
            B.text = Mid(T(R[d.kolon]), d.bas, d.uzunluk);
            break;
        case Dolum::ParcaVeKolon:
            B.text = Mid(T(R[d.kolon]), d.bas, d.uzunluk) + u' ' + R[d.ikinci];
            break;
        case Dolum::IlIlce:
            // The district is tested trimmed but written untrimmed: province "X" with district " "
            // gives "X", and with "Y" it gives "X/Y".
            B.text = T(R[d.ikinci]).isEmpty() ? R[d.kolon] : R[d.kolon] + u'/' + R[d.ikinci];
            break;
        case Dolum::Cizgi:
            // Only the gender the row is for writes: its own dashes, the other one emptied.
            if (R[Cinsiyet] == QStringView(d.cinsiyet)) {
                metinYaz(d.karsiSlot, QString());
                metinYaz(n, satir.sabitDeger);
            }
            break;
        case Dolum::CinsiyetKelimesi: {
            // With m_chCinsiyet set, the fixed word pair is used whatever the row holds; otherwise
            // the row's trimmed fixed text is used, which must contain a ';'.
            QString s = m_chCinsiyet ? QStringLiteral("Erkek;Kadın") : T(satir.sabitDeger);
            if (!s.contains(u';'))
                s = QStringLiteral("Erkek;Kız");
            const qsizetype ayrac = s.indexOf(u';');
            // Only the value "E" takes the part before the first ';'; any other value, blank
            // included, takes everything after it. Example: "Erkek;Kız" gives "Erkek" for "E" and
            // "Kız" otherwise.
            B.text = R[Cinsiyet] == QStringLiteral("E") ? s.left(ayrac) : s.mid(ayrac + 1);
            break;
        }
        case Dolum::SabitMetin:
            B.text = satir.sabitDeger;
            break;
        }
        // Centring is set here but never reset, so it stays in place once a record has filled the
        // box.
        if (d.ortala)
            B.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    }
    // The record advances only after a fill; at eof m_aktifKayit stays where it was.
    ++m_aktifKayit;
}

bool CertificateReport::sonrakiSayfa(const Ogrenci_Veri_Dizisi &dizi, CertificatePage *sayfa)
{
    // With a null sayfa the record is still consumed and the boxes are filled; only the copy is
    // skipped.
    bool eof = true;
    ActiveReport_FetchData(dizi, eof);
    if (eof)
        return false;
    if (sayfa)
        sayfaDoldur(sayfa);
    return true;
}

void CertificateReport::sayfaDoldur(CertificatePage *sayfa) const
{
    // Whole boxes are copied, disabled ones included, and each rect is shifted by the left and top
    // margins in twips: a box at 100 twips with a 50 twip left margin lands at 150. The right and
    // bottom margins only travel in marginsTwips.
    sayfa->paperTwips = sayfaBoyutuTwips();
    sayfa->landscape = m_yatay;
    sayfa->paperCode = m_kagitKodu;
    sayfa->marginsTwips = m_bosluklar;
    sayfa->boxes.resize(m_kutular.size());
    for (size_t i = 0; i < m_kutular.size(); ++i) {
        PrintedBox &hedef = sayfa->boxes[i];
        hedef = m_kutular[i];
        hedef.rect.translate(m_bosluklar.left(), m_bosluklar.top());
    }
}

} // namespace belgebas
