/*
 * Generates a demo school's three Jet databases so that every run gives the same rows. Fixed
 * tables of trades, chambers, workplaces and names feed SabitBilgiler, Parametrik_giris,
 * isletme_Bilgisi and OgrenciBilgisi, and demoOkuluUret gathers them into a DemoOkulu. Students
 * are drawn from one Zar seeded with a constant, and every choice consumes the stream in a fixed
 * order, so the same student count gives the same bytes. Trade codes in student rows come from the
 * same kMeslekler entries that Parametrik_giris lists. Workplace names come from kIsyerleri, which
 * also fills isletme_Bilgisi.
 */
#include "demo_school.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>

namespace belgebas::demo {
namespace {

using fixtures::JetColumn;
using fixtures::JetDatabase;
using fixtures::JetRow;
using fixtures::JetTable;
using fixtures::JetType;

// Builds a QString from a UTF-16 literal such as u"Aşçılık".
QString t(const char16_t *metin)
{
    return QString::fromUtf16(metin);
}

// Our own generator rather than <random>: the standard distributions differ between
// libraries, and the files must be the same bytes everywhere.
class Zar {
public:
    // The state starts at the seed; each call to sonraki advances it by a fixed increment and
    // mixes the result.
    explicit Zar(quint64 tohum) : durum_(tohum) { }
    quint64 sonraki()
    {
        // The counter advances by a fixed odd step; the xor-shift-multiply steps below turn
        // consecutive counters into well-spread 64-bit values.
        quint64 z = (durum_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Requires n > 0; a value of zero would divide by zero.
    int alti(int n) { return int(sonraki() % quint64(n)); } // 0 .. n-1
    // Both bounds are included, e.g. arasi(1, 3) returns 1, 2 or 3.
    int arasi(int en_az, int en_cok) { return en_az + alti(en_cok - en_az + 1); }
    // True with p percent chance: yuzde(0) is never true, and yuzde(100) is always true.
    bool yuzde(int p) { return alti(100) < p; }
    template <typename Liste>
    auto sec(const Liste &liste) -> decltype(liste[0])
    {
        // Works for built-in arrays through std::size and returns a reference to the chosen
        // element.
        return liste[alti(int(std::size(liste)))];
    }

private:
    quint64 durum_;
};

struct Dal {
    // The first two characters also key the main trade rows in Parametrik_giris.
    const char16_t *kod;   // Ogr_MeslekKod; the first two characters are the main trade
    const char16_t *bolum; // trade branch
    const char16_t *ana;   // main trade
};

struct Meslek {
    int agirlik;
    int kizYuzdesi;
    // Indexed by DersID minus one, so system 2 reads sistemler[1].
    std::array<Dal, 3> sistemler; // DersID 1 (old), 2 (modular), 3 (new modular)
    // Non-negative entries must come first: the student generator picks among the first count of
    // non-negative entries.
    std::array<int, 6> isyerleri; // indexes into kIsyerleri, -1 for none
};

// The codes of the old and modular systems match the default codes of ymeslek.ini, so
// cookery, service, sales and reception show their special titles.
const Meslek kMeslekler[] = {
    {14, 5,
        {{{u"1104", u"Elektrik Tesisatçılığı", u"Elektrik"},
            {u"1102", u"Elektrik Tesisatları ve Pano Montörlüğü", u"Elektrik-Elektronik Teknolojisi"},
            {u"1102", u"Elektrik Tesisatları ve Pano Montörlüğü", u"Elektrik-Elektronik Teknolojisi"}}},
        {0, 1, 2, 3, 4, -1}},
    {10, 15,
        {{{u"4101", u"Mobilya Marangozluğu", u"Ağaç İşleri"},
            {u"2903", u"Ahşap Mobilya Üretimi", u"Mobilya ve İç Mekân Tasarımı"},
            {u"2903", u"Ahşap Mobilya Üretimi", u"Mobilya ve İç Mekân Tasarımı"}}},
        {5, 6, 7, 8, 9, -1}},
    {14, 80,
        {{{u"1502", u"Kadın Kuaförlüğü", u"Kuaförlük"},
            {u"1901", u"Kuaförlük", u"Güzellik ve Saç Bakım Hizmetleri"},
            {u"1901", u"Kuaförlük", u"Güzellik ve Saç Bakım Hizmetleri"}}},
        {10, 11, 12, 13, 14, -1}},
    {16, 45,
        {{{u"2301", u"Aşçılık", u"Yiyecek Hazırlama ve Pişirme"},
            {u"2701", u"Aşçılık", u"Yiyecek İçecek Hizmetleri"},
            {u"2701", u"Aşçılık", u"Yiyecek İçecek Hizmetleri"}}},
        {15, 16, 17, 18, 19, -1}},
    {10, 40,
        {{{u"2202", u"Servis Elemanlığı", u"Otelcilik ve Turizm"},
            {u"2704", u"Servis", u"Yiyecek İçecek Hizmetleri"},
            {u"2704", u"Servis", u"Yiyecek İçecek Hizmetleri"}}},
        {20, 21, 22, 23, 15, -1}},
    {14, 60,
        {{{u"3601", u"Satış Elemanlığı", u"Satış Elemanlığı"},
            {u"2403", u"Satış Elemanlığı", u"Pazarlama ve Perakende"},
            {u"2403", u"Satış Elemanlığı", u"Pazarlama ve Perakende"}}},
        {24, 25, 26, 27, 28, -1}},
    {8, 60,
        {{{u"2201", u"Resepsiyon", u"Otelcilik ve Turizm"},
            {u"1401", u"Ön Büro", u"Konaklama ve Seyahat Hizmetleri"},
            {u"1401", u"Ön Büro", u"Konaklama ve Seyahat Hizmetleri"}}},
        {29, 30, 31, 32, -1, -1}},
    {14, 3,
        {{{u"3103", u"Oto Motor Mekanikerliği", u"Motorlu Taşıtlar"},
            {u"3301", u"Otomotiv Mekatroniği", u"Motorlu Araçlar Teknolojisi"},
            {u"3301", u"Otomotiv Mekatroniği", u"Motorlu Araçlar Teknolojisi"}}},
        {33, 34, 35, 36, 37, -1}},
};

struct Oda {
    const char16_t *kod;
    const char16_t *ad;
    // Stored in Ta_Tanim_tescil_no.
    const char16_t *baskan; // Ta_Tanim_tescil_no: printed as the chamber president
    const char16_t *unvan;  // Ta_tanim_aciklama1: printed as the president's title
};

const Oda kOdalar[] = {
    {u"101", u"Ankara Elektrikçiler Odası", u"Nurettin KARAOĞLU", u"Ankara Elektrikçiler Odası Başkanı"},
    {u"102", u"Ankara Marangozlar ve Mobilyacılar Odası", u"İsmail GÜRSOY", u"Marangozlar ve Mobilyacılar Odası Başkanı"},
    {u"103", u"Ankara Berberler ve Kuaförler Odası", u"Şerife ÇİLİNGİR", u"Berberler ve Kuaförler Odası Başkanı"},
    {u"104", u"Ankara Lokantacılar ve Pastacılar Odası", u"Ömer Faruk DÜZGÜN", u"Lokantacılar ve Pastacılar Odası Başkanı"},
    {u"105", u"Ankara Perakendeciler Odası", u"Hülya AKGÜNDÜZ", u"Perakendeciler Odası Başkanı"},
    {u"106", u"Ankara Otelciler ve Pansiyoncular Odası", u"Cihangir ÖZBAĞ", u"Otelciler ve Pansiyoncular Odası Başkanı"},
    {u"107", u"Ankara Oto Tamircileri Odası", u"Tuğrul ŞAHİNOĞLU", u"Oto Tamircileri Odası Başkanı"},
};

struct Isyeri {
    const char16_t *ad;
    // Stored as empty text, not Null, in K_MeslekOdasi.
    const char16_t *oda; // empty: the workplace is in no chamber
    const char16_t *adres;
};

const Isyeri kIsyerleri[] = {
    {u"Öztürk Elektrik Tesisat", u"101", u"Kazım Karabekir Cad. No: 41 Altındağ"},
    {u"Işıklar Elektrik Pano Ltd. Şti.", u"101", u"1. Organize Sanayi Bölgesi 12. Sok. No: 7 Sincan"},
    {u"Güç Elektrik Mühendislik", u"101", u"Ostim Mah. 1234. Cad. No: 19 Yenimahalle"},
    {u"Çağrı Aydınlatma", u"101", u"Anafartalar Cad. Çarşı Han No: 8 Altındağ"},
    {u"Şimşek Elektrik", u"", u"Cebeci Mah. Şehit Ömer Halisdemir Cad. No: 3 Çankaya"},
    {u"Sağlam Mobilya Dekorasyon", u"102", u"Siteler Mah. Karacakaya Cad. No: 112 Altındağ"},
    {u"Ağaç Ustası Marangozhanesi", u"102", u"Siteler Mah. Demirhendek Cad. No: 54 Altındağ"},
    {u"Çınar Mobilya San. ve Tic. Ltd. Şti.", u"102", u"Siteler Mah. Aşık Veysel Sok. No: 21 Altındağ"},
    {u"Gürbüz İç Mimarlık Atölyesi", u"102", u"Birlik Mah. 448. Cad. No: 9 Çankaya"},
    {u"Siteler Ahşap Ürünleri", u"", u"Siteler Mah. Ağaçişleri Sok. No: 30 Altındağ"},
    {u"Gülşen Kuaför Salonu", u"103", u"Bahçelievler Mah. 7. Cad. No: 44 Çankaya"},
    {u"Saç Tasarım Özge", u"103", u"Ayrancı Mah. Hoşdere Cad. No: 188 Çankaya"},
    {u"Erkek Kuaförü Ümit", u"103", u"Keçiören Mah. Ağaçlı Sok. No: 5 Keçiören"},
    {u"Işıltı Güzellik Merkezi", u"103", u"Tunalı Hilmi Cad. No: 77 Çankaya"},
    {u"Ayşegül Bayan Kuaförü", u"103", u"Etlik Mah. Yunus Emre Cad. No: 16 Keçiören"},
    {u"Hacı Osman'ın Lokantası", u"104", u"Ulus Mah. Anafartalar Cad. No: 62 Altındağ"},
    {u"Çankaya Sofrası", u"104", u"Kızılay Mah. Meşrutiyet Cad. No: 25 Çankaya"},
    {u"Kızılay Ev Yemekleri", u"104", u"Kızılay Mah. Sakarya Cad. No: 11 Çankaya"},
    {u"Göksu Otel Mutfağı", u"104", u"Eryaman Mah. Göksu Cad. No: 2 Etimesgut"},
    {u"Ulus Kebapçısı", u"104", u"Ulus Mah. Çankırı Cad. No: 38 Altındağ"},
    {u"Şölen Restoran", u"104", u"Gaziosmanpaşa Mah. Filistin Cad. No: 14 Çankaya"},
    {u"Keçiören Düğün Salonu", u"104", u"Aktepe Mah. Fatih Cad. No: 101 Keçiören"},
    {u"Atakule Kafe", u"", u"Çankaya Mah. Atakule Çarşısı No: 4 Çankaya"},
    {u"Gölbaşı Balık Evi", u"104", u"Gölbaşı Mah. Haymana Yolu No: 6 Gölbaşı"},
    {u"Güneş Market A.Ş.", u"105", u"Demetevler Mah. 402. Cad. No: 18 Yenimahalle"},
    {u"Öz Çağdaş Giyim Mağazası", u"105", u"Karanfil Sok. No: 29 Çankaya"},
    {u"Kızılay Kırtasiye ve Kitabevi", u"105", u"Konur Sok. No: 12 Çankaya"},
    {u"Ümit Beyaz Eşya Bayii", u"105", u"Dikmen Cad. No: 233 Çankaya"},
    {u"Şık Ayakkabı Mağazası", u"105", u"Ziya Gökalp Cad. No: 47 Çankaya"},
    {u"Büyük Ankara Oteli", u"106", u"Atatürk Bulvarı No: 183 Çankaya"},
    {u"Çankaya Park Otel", u"106", u"Simon Bolivar Cad. No: 20 Çankaya"},
    {u"Gölbaşı Termal Otel", u"106", u"İncek Mah. Termal Yolu No: 1 Gölbaşı"},
    {u"Ulus Pansiyon", u"", u"Ulus Mah. Denizciler Cad. No: 9 Altındağ"},
    {u"Doğan Oto Servis", u"107", u"Ostim Mah. Oto Sanayi Sitesi 5. Blok No: 14 Yenimahalle"},
    {u"Öztürkler Otomotiv", u"107", u"İvedik Organize Sanayi 1468. Cad. No: 22 Yenimahalle"},
    {u"İvedik Oto Tamir", u"107", u"İvedik Organize Sanayi 1354. Sok. No: 3 Yenimahalle"},
    {u"Şahin Motor Yenileme", u"107", u"Şaşmaz Oto Sanayi 12. Sok. No: 40 Etimesgut"},
    {u"Çelik Oto Elektrik", u"107", u"Şaşmaz Oto Sanayi 3. Sok. No: 7 Etimesgut"},
};

const char16_t *const kErkekAdlari[] = {u"MEHMET", u"MUSTAFA", u"AHMET", u"ALİ", u"HÜSEYİN", u"HASAN",
    u"İBRAHİM", u"İSMAİL", u"OSMAN", u"YUSUF", u"MURAT", u"ÖMER", u"RAMAZAN", u"HALİL", u"SÜLEYMAN",
    u"ABDULLAH", u"MAHMUT", u"EMRE", u"BURAK", u"ONUR", u"OĞUZHAN", u"ÇAĞRI", u"UĞUR", u"GÖKHAN", u"SERKAN",
    u"TOLGA", u"KADİR", u"FATİH", u"ENES", u"YİĞİT", u"BERKAY", u"ÇAĞATAY", u"ŞÜKRÜ", u"İLKER", u"ÖZGÜR",
    u"DOĞAN", u"BÜLENT", u"TUĞRUL", u"UMUT", u"IŞIK", u"EMİRHAN", u"EREN", u"ŞAHİN", u"ERDİ", u"SIDDIK"};

const char16_t *const kKizAdlari[] = {u"FATMA", u"AYŞE", u"EMİNE", u"HATİCE", u"ZEYNEP", u"ELİF", u"MERVE",
    u"ŞEYMA", u"BÜŞRA", u"GÜL", u"ÖZLEM", u"DİLEK", u"ŞULE", u"GÜLŞEN", u"NURCAN", u"SEVGİ", u"IŞIL",
    u"ÇİĞDEM", u"DUYGU", u"GİZEM", u"TUĞBA", u"EBRU", u"YAĞMUR", u"İREM", u"ASLI", u"SİBEL", u"HÜLYA",
    u"MELİKE", u"BEYZA", u"ESRA", u"NİLÜFER", u"SÜMEYYE", u"KÜBRA", u"ÖZGE", u"DERYA", u"YILDIZ", u"ŞÜHEDA"};

const char16_t *const kIkinciErkekAdlari[] = {u"ALİ", u"CAN", u"EMRE", u"FARUK", u"KAĞAN", u"ŞAHİN"};
const char16_t *const kIkinciKizAdlari[] = {u"GÜL", u"NUR", u"SU", u"İPEK", u"NAZ", u"ŞİRİN"};

const char16_t *const kSoyadlari[] = {u"YILMAZ", u"KAYA", u"DEMİR", u"ŞAHİN", u"ÇELİK", u"YILDIZ",
    u"YILDIRIM", u"ÖZTÜRK", u"AYDIN", u"ÖZDEMİR", u"ARSLAN", u"DOĞAN", u"KILIÇ", u"ASLAN", u"ÇETİN", u"KARA",
    u"KOÇ", u"KURT", u"ÖZKAN", u"ŞİMŞEK", u"POLAT", u"ÖZCAN", u"KORKMAZ", u"ÇAKIR", u"YAVUZ", u"CAN", u"ACAR",
    u"ŞEN", u"AKTAŞ", u"GÜLER", u"YALÇIN", u"GÜNEŞ", u"BOZKURT", u"BULUT", u"KESKİN", u"ÜNAL", u"TURAN",
    u"GÜL", u"ÖZER", u"IŞIK", u"KAPLAN", u"AVCI", u"SARI", u"TEKİN", u"TAŞ", u"KÖSE", u"YÜKSEL", u"ATEŞ",
    u"AKSOY", u"ÇİFTÇİ", u"UĞURLU", u"KARAHAN", u"GÜNDOĞDU", u"DAĞDELEN", u"ÇAĞLAYAN", u"SAĞLAM", u"İNCE",
    u"ÖĞÜT", u"ŞENGÜL", u"KIRBAŞ", u"ILGAZ", u"SIRMALI"};

const char16_t *const kDogumYerleri[] = {u"ANKARA", u"ÇANKAYA", u"KEÇİÖREN", u"ALTINDAĞ", u"MAMAK",
    u"POLATLI", u"ÇORUM", u"KIRŞEHİR", u"YOZGAT", u"ÇANKIRI", u"KIRIKKALE", u"KONYA", u"ESKİŞEHİR",
    u"KÜTAHYA", u"ŞANLIURFA", u"AĞRI", u"MUĞLA", u"IĞDIR", u"DİYARBAKIR", u"GÜMÜŞHANE", u"BİNGÖL", u"SİVAS",
    u"NİĞDE", u"ZONGULDAK", u"BOLU", u"DÜZCE", u"İSTANBUL", u"İZMİR", u"ERZURUM", u"MUŞ"};

// The first entry is the graduate level; students still in training take one of the other four.
const char16_t *const kDonemler[] = {u"MEZUN", u"1. DÖNEM", u"2. DÖNEM", u"3. DÖNEM", u"4. DÖNEM"};

// Students get these certificate dates in roughly 30, 25 and 45 percent shares.
const QDate kBelgeTarihleri[] = {QDate(2024, 6, 15), QDate(2025, 1, 20), QDate(2025, 6, 13)};

// Names are mostly kept in capitals, as the companion program types them; some were typed
// in mixed case. Turkish dotted and dotless i need their own pairs.
QString kelimeKucult(const QString &kelime)
{
    // Keeps the first character as typed and lowercases the rest, e.g. "IŞIK" becomes "Işık" and
    // "İSMAİL" becomes "İsmail".
    QString sonuc;
    for (qsizetype i = 0; i < kelime.size(); ++i) {
        const QChar c = kelime.at(i);
        // Non-letters such as an apostrophe are kept, and the letter after one is still lowered,
        // e.g. "D'SOUZA" becomes "D'souza".
        if (i == 0 || !c.isLetter())
            sonuc += c;
        else if (c == u'I')
            sonuc += QChar(0x0131);
        else if (c == QChar(0x0130))
            sonuc += u'i';
        else
            sonuc += c.toLower();
    }
    return sonuc;
}

QString karisikHarf(const QString &ad)
{
    // Each space-separated word keeps its own capital, e.g. "ALİ CAN" becomes "Ali Can".
    QStringList kelimeler = ad.split(u' ');
    for (QString &k : kelimeler)
        k = kelimeKucult(k);
    return kelimeler.join(u' ');
}

// T.C. identity numbers with valid check digits.
QString kimlikNo(Zar &zar, QSet<QString> &kullanilan, bool yabanci)
{
    // Draws until a number not yet handed out appears; the set is shared across all students of
    // one table.
    for (;;) {
        std::array<int, 11> d{};
        // The first digit is never 0. In the yabanci case the first two digits are both 9.
        d[0] = yabanci ? 9 : zar.arasi(1, 9);
        for (int i = 1; i < 9; ++i)
            d[i] = zar.alti(10);
        if (yabanci)
            d[1] = 9;
        const int tek = d[0] + d[2] + d[4] + d[6] + d[8];
        const int cift = d[1] + d[3] + d[5] + d[7];
        // The tenth digit is (7 × sum of odd-place digits − sum of even-place digits) mod 10. The
        // extra +10 keeps a negative remainder in 0..9.
        d[9] = ((tek * 7 - cift) % 10 + 10) % 10;
        int toplam = 0;
        for (int i = 0; i < 10; ++i)
            toplam += d[i];
        // The eleventh digit is the sum of the first ten, mod 10.
        d[10] = toplam % 10;
        QString no;
        for (int x : d)
            no += QChar(u'0' + x);
        if (!kullanilan.contains(no)) {
            kullanilan.insert(no);
            return no;
        }
    }
}

QString ad(Zar &zar, bool kiz)
{
    QString sonuc = kiz ? t(zar.sec(kKizAdlari)) : t(zar.sec(kErkekAdlari));
    // The second-name draw happens even when it matches the first name and is dropped, so the
    // stream stays in step.
    if (zar.yuzde(10)) {
        const QString ikinci = kiz ? t(zar.sec(kIkinciKizAdlari)) : t(zar.sec(kIkinciErkekAdlari));
        if (ikinci != sonuc)
            sonuc += u' ' + ikinci;
    }
    return sonuc;
}

// Picks a trade by weight. The weights total 100, so a draw of 20 skips the first trade (weight
// 14) and lands in the second, because 6 < 10.
const Meslek &meslekSec(Zar &zar)
{
    int toplam = 0;
    for (const Meslek &m : kMeslekler)
        toplam += m.agirlik;
    int n = zar.alti(toplam);
    for (const Meslek &m : kMeslekler) {
        if (n < m.agirlik)
            return m;
        n -= m.agirlik;
    }
    // Returned only if the loop falls through.
    return kMeslekler[0];
}

JetTable sabitBilgiler()
{
    JetTable tablo{QStringLiteral("SabitBilgiler"),
        {{QStringLiteral("SB_KURUM_KODU"), JetType::Text, 10}, {QStringLiteral("SB_OKUL_ADI"), JetType::Text, 100},
            {QStringLiteral("SB_MUDUR_ADI"), JetType::Text, 50}, {QStringLiteral("SB_MUDUR_YARDIMCISI"), JetType::Text, 50},
            {QStringLiteral("SB_il_adi"), JetType::Text, 30}, {QStringLiteral("SB_ilce_adi"), JetType::Text, 30},
            {QStringLiteral("SB_ADRES"), JetType::Text, 150}, {QStringLiteral("SB_TELEFON"), JetType::Text, 20},
            {QStringLiteral("SB_EGITIM_YILI"), JetType::Text, 9}},
        {}};
    // A single row, filled in the order of the nine columns above.
    tablo.rows.push_back({QStringLiteral("964217"), t(u"Çankaya Mesleki Eğitim Merkezi"), t(u"Mehmet Şükrü ÇAĞLAYAN"),
        t(u"Gülizar ÖĞÜTÇÜ"), t(u"ANKARA"), t(u"ÇANKAYA"), t(u"Kocatepe Mah. Mithatpaşa Cad. No: 58 Çankaya/ANKARA"),
        QStringLiteral("0312 418 27 45"), QStringLiteral("2024-2025")});
    return tablo;
}

JetTable parametrikGiris()
{
    JetTable tablo{QStringLiteral("Parametrik_giris"),
        {{QStringLiteral("ID"), JetType::Long}, {QStringLiteral("Ta_Tanim_Grup"), JetType::Text, 20},
            {QStringLiteral("Ta_Tanim_Kod"), JetType::Text, 10}, {QStringLiteral("Ta_tanim_aciklama"), JetType::Text, 100},
            {QStringLiteral("Ta_Tanim_tescil_no"), JetType::Text, 50},
            {QStringLiteral("Ta_tanim_aciklama1"), JetType::Text, 100}},
        {}};
    // Empty text, so these cells are stored as empty strings rather than Null.
    const QVariant bos = QString();
    // ID is the training system for main trades and branches, 0 for the other groups.
    for (int sistem = 1; sistem <= 3; ++sistem) {
        // std::map keeps codes sorted, and emplace keeps the first description seen for a repeated
        // code. For example, 2701 and 2704 both yield main trade "27".
        std::map<QString, QString> analar;
        std::map<QString, QString> bolumler;
        for (const Meslek &m : kMeslekler) {
            // Systems 2 and 3 share the same data but still get their own rows, with IDs 2 and 3.
            const Dal &d = m.sistemler[size_t(sistem - 1)];
            analar.emplace(t(d.kod).left(2), t(d.ana));
            bolumler.emplace(t(d.kod), t(d.bolum));
        }
        for (const auto &[kod, aciklama] : analar)
            tablo.rows.push_back({sistem, QStringLiteral("AnaMeslek"), kod, aciklama, bos, bos});
        for (const auto &[kod, aciklama] : bolumler)
            tablo.rows.push_back({sistem, t(u"Bölüm"), kod, aciklama, bos, bos});
    }
    for (const Oda &o : kOdalar)
        tablo.rows.push_back({0, QStringLiteral("MeslekOda"), t(o.kod), t(o.ad), t(o.baskan), t(o.unvan)});
    int sira = 0;
    for (const char16_t *donem : kDonemler)
        tablo.rows.push_back({0, QStringLiteral("Donem"), QStringLiteral("D%1").arg(++sira), t(donem), bos, bos});
    return tablo;
}

JetTable isletmeBilgisi()
{
    JetTable tablo{QStringLiteral("isletme_Bilgisi"),
        {{QStringLiteral("K_No"), JetType::Long}, {QStringLiteral("K_Adi"), JetType::Text, 100},
            {QStringLiteral("K_MeslekOdasi"), JetType::Text, 10}, {QStringLiteral("K_Adresi"), JetType::Text, 150},
            {QStringLiteral("K_il"), JetType::Text, 30}},
        {}};
    int no = 0;
    // K_No counts from 1 in table order.
    for (const Isyeri &i : kIsyerleri)
        tablo.rows.push_back({++no, t(i.ad), t(i.oda), t(i.adres), t(u"ANKARA")});
    return tablo;
}

JetTable ogrenciBilgisi(int sayi)
{
    JetTable tablo{QStringLiteral("OgrenciBilgisi"),
        {{QStringLiteral("Ogr_Numarasi"), JetType::Text, 10}, {QStringLiteral("Ogr_Kayit_No"), JetType::Text, 30},
            {QStringLiteral("Ogr_Kayit_Tarihi"), JetType::DateTime}, {QStringLiteral("Ogr_Adi"), JetType::Text, 30},
            {QStringLiteral("Ogr_Soyadi"), JetType::Text, 30}, {QStringLiteral("Ogr_Mernis"), JetType::Text, 11},
            {QStringLiteral("Ogr_Nufus_Baba_Adi"), JetType::Text, 30},
            {QStringLiteral("Ogr_Nufus_Ana_Adi"), JetType::Text, 30},
            {QStringLiteral("Ogr_Nufus_Dogum_Yeri"), JetType::Text, 30},
            {QStringLiteral("Ogr_Nufus_Dogum_Tarihi"), JetType::Text, 8},
            {QStringLiteral("Ogr_Nufus_Cinsiyeti"), JetType::Text, 1}, {QStringLiteral("DersID"), JetType::Long},
            {QStringLiteral("Ogr_MeslekKod"), JetType::Text, 4}, {QStringLiteral("ogr_kayit_durumu"), JetType::Text, 10},
            {QStringLiteral("Ogr_seviye"), JetType::Text, 20},
            {QStringLiteral("ogr_calistigi_isyerinin_adi"), JetType::Text, 100},
            {QStringLiteral("Ogr_Gittigi_Belge_Sayisi"), JetType::Text, 25},
            {QStringLiteral("Ogr_Gittigi_Belge_Tarihi"), JetType::DateTime},
            {QStringLiteral("Ogr_Kanun_Maddesi"), JetType::Text, 20}},
        {}};

    // One fixed seed: a larger school starts with the same students as a smaller one.
    Zar zar(0x42454C4745ULL);
    QSet<QString> kimlikler;
    std::map<int, int> kayitSirasi;      // registration year -> last number
    std::map<QString, int> belgeSirasi;  // date and level -> last certificate number
    // Student i uses only the draws made before it, so the order of draws inside this loop fixes
    // every later row.
    for (int i = 0; i < sayi; ++i) {
        const Meslek &meslek = meslekSec(zar);
        const int r = zar.alti(100);
        // Roughly 12 percent of students fall in system 1, 38 percent in system 2 and 50 percent
        // in system 3.
        const int sistem = r < 12 ? 1 : r < 50 ? 2 : 3;
        const Dal &dal = meslek.sistemler[size_t(sistem - 1)];
        const bool kiz = zar.yuzde(meslek.kizYuzdesi);
        const bool usta = zar.yuzde(35);

        // Graduates make up about 80 percent; the rest take a random level from 1. DÖNEM to 4.
        // DÖNEM.
        const bool mezun = zar.yuzde(80);
        const QString seviye = mezun ? t(kDonemler[0]) : t(kDonemler[zar.arasi(1, 4)]);
        QDate belgeTarihi;
        const int tr = zar.alti(100);
        const QDate tarih = kBelgeTarihleri[tr < 30 ? 0 : tr < 55 ? 1 : 2];
        // Graduates always get a certificate date. The 50 percent draw is only made for
        // non-graduates, so it consumes the stream only then.
        if (mezun || zar.yuzde(50))
            belgeTarihi = tarih;

        // The eighth student gets a fixed foreign name. Its random name is still drawn first, so
        // the stream stays in step.
        const bool yabanci = i == 7;
        QString adi = ad(zar, kiz);
        QString soyadi = t(zar.sec(kSoyadlari));
        if (yabanci) {
            adi = QStringLiteral("DENİZ");
            soyadi = QStringLiteral("D'SOUZA");
        }
        QString baba = t(zar.sec(kErkekAdlari));
        QString ana = t(zar.sec(kKizAdlari));
        if (zar.yuzde(12)) {
            adi = karisikHarf(adi);
            soyadi = karisikHarf(soyadi);
            baba = karisikHarf(baba);
            ana = karisikHarf(ana);
        }

        // Masters are 19 to 44 years old in the certificate year (or 2025 without one), journeymen
        // 16 to 23.
        const int yil = (belgeTarihi.isValid() ? belgeTarihi.year() : 2025) - (usta ? zar.arasi(19, 44) : zar.arasi(16, 23));
        // Written as ddMMyyyy, e.g. "05031999". Days stop at 28, so every month is valid.
        QVariant dogum = QStringLiteral("%1%2%3")
                             .arg(zar.arasi(1, 28), 2, 10, QLatin1Char('0'))
                             .arg(zar.arasi(1, 12), 2, 10, QLatin1Char('0'))
                             .arg(yil);
        // Students 13, 207 and so on get empty text; students 110, 304 and so on get Null.
        if (i % 97 == 13)
            dogum = (i / 97) % 2 ? QVariant() : QVariant(QString());

        const int kayitYili = (belgeTarihi.isValid() ? belgeTarihi.year() : 2025) - zar.arasi(1, 3);
        // Registration numbers count per year, e.g. the seventh student registered in 2023 gets
        // "2023/0007".
        const int kayitNo = ++kayitSirasi[kayitYili];
        // Registration falls in September or October of that year.
        const QDate kayitTarihi(kayitYili, zar.arasi(9, 10), zar.arasi(1, 28));

        QVariant isyeri;
        if (!zar.yuzde(3)) {
            // The count of non-negative entries bounds the index, so a trailing -1 is never
            // chosen.
            const int isy = meslek.isyerleri[size_t(zar.alti(int(std::count_if(meslek.isyerleri.begin(),
                meslek.isyerleri.end(), [](int x) { return x >= 0; }))))];
            isyeri = t(kIsyerleri[isy].ad);
        } else {
            // About 3 percent of students have no workplace, stored as empty text.
            isyeri = QString();
        }

        QVariant belgeNo = QString();
        if (belgeTarihi.isValid()) {
            const QString onEk = usta ? QStringLiteral("U") : QStringLiteral("K");
            // The counter is kept per level prefix and date. For example, the third journeyman
            // certified on 2025-01-20 gets "K-2025/0003".
            const int n = ++belgeSirasi[onEk + belgeTarihi.toString(Qt::ISODate)];
            belgeNo = QStringLiteral("%1-%2/%3").arg(onEk).arg(belgeTarihi.year()).arg(n, 4, 10, QLatin1Char('0'));
        }

        // The values follow the column order above. A braced list evaluates its elements left to
        // right, so kimlikNo and the birthplace draw always come after the earlier draws.
        tablo.rows.push_back(JetRow{
            QString::number(i + 1),
            QStringLiteral("%1/%2").arg(kayitYili).arg(kayitNo, 4, 10, QLatin1Char('0')),
            kayitTarihi,
            adi,
            soyadi,
            kimlikNo(zar, kimlikler, yabanci),
            baba,
            ana,
            t(zar.sec(kDogumYerleri)),
            dogum,
            kiz ? QStringLiteral("2") : QStringLiteral("1"),
            sistem,
            t(dal.kod),
            usta ? QStringLiteral("USTA") : QStringLiteral("KALFA"),
            seviye,
            isyeri,
            belgeNo,
            belgeTarihi.isValid() ? QVariant(belgeTarihi) : QVariant(),
            usta ? QStringLiteral("3308/27") : QStringLiteral("3308/26"),
        });
    }
    return tablo;
}

} // namespace

DemoOkulu demoOkuluUret(int ogrenciSayisi)
{
    DemoOkulu okul;
    // All three databases get the same password.
    for (JetDatabase *db : {&okul.sabit, &okul.ogrenci, &okul.isletme})
        db->password = QStringLiteral("QWPLZKRHTVBNCX");
    okul.sabit.tables.push_back(sabitBilgiler());
    // OgrenciBilgisi comes before Parametrik_giris in the student file.
    okul.ogrenci.tables.push_back(ogrenciBilgisi(ogrenciSayisi));
    okul.ogrenci.tables.push_back(parametrikGiris());
    okul.isletme.tables.push_back(isletmeBilgisi());
    return okul;
}

} // namespace belgebas::demo
