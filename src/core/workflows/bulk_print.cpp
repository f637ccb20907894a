/*
 * Holds the state behind the bulk-print window: the period list, trade and student rows with
 * "1"/"0" ticks, the two "all" button captions, visibility flags and the tick-box texts. Each
 * window action becomes a call on the shared source-reading functions, with the results stored
 * here for the models to show. Source reads first try a mutex shared with print jobs; when a job
 * holds it, the read returns a "busy" Sonuc and the current lists stay. Students are listed for
 * the ticked trades and selected period, so changing either reads them again. yazdir copies the
 * ticked students into a BaskiIsi that shares the same mutex.
 */
#include "workflows/bulk_print.h"

#include "common/slots.h"
#include "common/turkish_case.h"
#include "source/companion_db.h"
#include "workflows/single_print.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

namespace belgebas {
namespace {

// The button captions double as state: the caption shown tells which action the next press
// performs.
const QString kTumuIsaretli = QStringLiteral("Tümü İşaretli");
const QString kTumuIsaretsiz = QStringLiteral("Tümü İşaretsiz");
const QString kEnAzBir = QStringLiteral("Lütfen En Az Bir Adet Öğrenci İşaretleyiniz.");

bool gecerli(int satir, size_t boyut)
{
    return satir >= 0 && static_cast<size_t>(satir) < boyut;
}

QString cevir(const QString &sec)
{
    // "1" becomes "0"; anything else, empty included, becomes "1".
    return sec == u"1" ? QStringLiteral("0") : QStringLiteral("1");
}

Sonuc mesgul()
{
    return Sonuc::sessiz(QStringLiteral("Basım için öğrenciler okunuyor; liste şimdi okunamaz."));
}

// The students grid's cells by column number, as the grid holds them.
QString hucre(const TopluOgrenciSatiri &s, int kolon)
{
    // Columns as the grid numbers them, 1 the tick up to 7 the TC kimlik number (the Qt column
    // plus 1); any other number gives empty text.
    switch (kolon) {
    case 1:
        return s.sec;
    case 2:
        return s.numara;
    case 3:
        return s.belgeNo;
    case 4:
        return s.adi;
    case 5:
        return s.soyadi;
    case 6:
        return s.meslek;
    case 7:
        return s.tcKimlikNo;
    }
    return QString();
}

} // namespace

QString kaynakDosyasiOnerisi()
{
    return QStringLiteral(
        "Ana menüdeki \"Sabit Bilgiler\" bölümünde bu form türü için LORAK'ın sabit bilgiler "
        "dosyasını (Sabit.mdb) ve öğrenci dosyasını (Kalfa.mdb gibi) seçiniz.");
}

QString onerili(const QString &mesaj)
{
    return mesaj + QStringLiteral("\r\n") + kaynakDosyasiOnerisi();
}

TopluBasim::TopluBasim(const BaskiOturumu &oturum)
    : m_oturum(oturum), m_meslekDugmesi(kTumuIsaretli), m_ogrenciDugmesi(kTumuIsaretli)
{
    // One empty text per tick box; reading a student fills them.
    for (int i = 0; i < kTopluKutuSayisi; ++i)
        m_kutular << QString();
}

OgrenciBaglami TopluBasim::baglam() const
{
    // Built on every call, so it always carries the current lower-case setting.
    return m_oturum.ogrenciBaglami(m_kucukHarf);
}

std::unique_lock<std::mutex> TopluBasim::kilitAl() const
{
    // A job reading the students for print holds it. The window does not wait: the job may be
    // waiting for this thread itself, to show an error report.
    return std::unique_lock<std::mutex>(*m_kaynakKilidi, std::try_to_lock);
}

// A missing file is shown ("UYARI!", critical); any other failure of a list is passed over.
Sonuc TopluBasim::dosyaSonucu(const QString &mesaj) const
{
    // An empty message means the list was read without trouble.
    if (mesaj.isEmpty())
        return Sonuc::basarili();
    // Compared with the text dosyaEksikMesaji builds for the same context, so only the
    // missing-file case is raised as an error.
    if (mesaj == dosyaEksikMesaji(baglam()))
        return Sonuc::hata(mesaj, 0, QStringLiteral("UYARI!"), Simge::Hata);
    return Sonuc::sessiz(mesaj);
}

std::vector<Sonuc> TopluBasim::ac()
{
    std::vector<Sonuc> sonuclar;
    // Only results that test false are kept, so an empty vector means every list loaded.
    const auto ekle = [&](const Sonuc &s) {
        if (!s)
            sonuclar.push_back(s);
    };
    // Reset so the next title click on the trades ticks them all.
    m_tumMeslekler = false;
    // Only form type "L" reads lists when the window opens: periods, then students if a period is
    // selected, then trades.
    if (m_oturum.Form_Turu_Kodu() == u"L") {
        ekle(Donemleri_Goster());
        if (m_seciliDonem > 0)
            ekle(LORAK_Ogrencileri_Goster());
        ekle(Meslekleri_Goster());
        m_uyariGorunur = true;
        m_acikNotuGorunur = false;
        m_yazdirEtkin = true;
    } else if (Sabitler_Windowsmu(m_oturum.Sabit_Mdb_Yolu(), m_oturum.Ogrenci_Mdb_Yolu())) {
        m_acikNotuGorunur = false;
        m_uyariGorunur = true;
        m_yazdirEtkin = true;
    } else {
        m_acikNotuGorunur = true;
        m_uyariGorunur = false;
        m_yazdirEtkin = false;
    }
    return sonuclar;
}

Sonuc TopluBasim::Donemleri_Goster()
{
    const auto kilit = kilitAl();
    if (!kilit.owns_lock())
        return mesgul();
    const DonemListesi liste = belgebas::Donemleri_Goster(baglam());
    m_donemler = liste.donemler;
    // "MEZUN" selected when there is one; otherwise nothing is (every period).
    m_seciliDonem = liste.secili > 0 ? liste.secili : -1;
    // QStringList::value gives an empty string for an index out of range, so a negative secili
    // selects no period text.
    m_donem = m_donemler.value(liste.secili);
    return dosyaSonucu(liste.mesaj);
}

Sonuc TopluBasim::donemSec(int indeks)
{
    // A bad index returns before anything changes.
    if (indeks < 0 || indeks >= m_donemler.size())
        return Sonuc::sessiz(QStringLiteral("Listede böyle bir dönem yok."));
    m_seciliDonem = indeks;
    m_donem = m_donemler[indeks];
    return LORAK_Ogrencileri_Goster();
}

void TopluBasim::setDonem(const QString &donem)
{
    m_donem = donem;
    // indexOf gives -1 for a period not in the list, the same as no selection.
    m_seciliDonem = static_cast<int>(m_donemler.indexOf(donem));
}

Sonuc TopluBasim::Meslekleri_Goster()
{
    const auto kilit = kilitAl();
    if (!kilit.owns_lock())
        return mesgul();
    m_meslekler.clear();
    // Students are dropped too, since they were listed for the old trade rows.
    m_ogrenciler.clear();
    MeslekListesi liste = belgebas::Meslekleri_Goster(baglam());
    m_meslekler = std::move(liste.satirlar);
    return dosyaSonucu(liste.mesaj);
}

void TopluBasim::meslekIsaretle(int satir, bool isaretli)
{
    if (gecerli(satir, m_meslekler.size()))
        m_meslekler[static_cast<size_t>(satir)].sec = isaretli ? QStringLiteral("1") : QStringLiteral("0");
}

Sonuc TopluBasim::meslekKutusunaBasildi(int satir)
{
    // Flips the row's tick, then lists the students again for the new set of ticked trades.
    meslekSatirinaTiklandi(satir);
    return LORAK_Ogrencileri_Goster();
}

void TopluBasim::meslekSatirinaTiklandi(int satir)
{
    if (gecerli(satir, m_meslekler.size())) {
        QString &sec = m_meslekler[static_cast<size_t>(satir)].sec;
        sec = cevir(sec);
    }
}

void TopluBasim::meslekBasliginaTiklandi()
{
    // The title click alternates between all ticked and all unticked, whatever the button caption
    // says.
    m_tumMeslekler = !m_tumMeslekler;
    for (TopluMeslekSatiri &m : m_meslekler)
        m.sec = m_tumMeslekler ? QStringLiteral("1") : QStringLiteral("0");
}

Sonuc TopluBasim::tumMeslekDugmesi()
{
    // An empty list leaves the caption as it is and reads nothing.
    if (m_meslekler.empty())
        return Sonuc::basarili();
    // The caption picks the action: "Tümü İşaretli" ticks every row and switches to "Tümü
    // İşaretsiz", and the reverse.
    const bool isaretle = m_meslekDugmesi == kTumuIsaretli;
    for (TopluMeslekSatiri &m : m_meslekler)
        m.sec = isaretle ? QStringLiteral("1") : QStringLiteral("0");
    m_meslekDugmesi = isaretle ? kTumuIsaretsiz : kTumuIsaretli;
    return LORAK_Ogrencileri_Goster();
}

Sonuc TopluBasim::LORAK_Ogrencileri_Goster()
{
    const auto kilit = kilitAl();
    if (!kilit.owns_lock())
        return mesgul();
    TopluOgrenciListesi liste = belgebas::LORAK_Ogrencileri_Goster(baglam(), m_meslekler, m_donem);
    // An invalid date becomes a "Dikkat" error and the current rows are kept.
    if (!liste.tarihGecerli)
        return Sonuc::hata(liste.mesaj, 0, QStringLiteral("Dikkat"), Simge::Hata);
    m_ogrenciler = std::move(liste.satirlar);
    // The tick boxes are emptied so that no student's details stay shown once the list changes.
    Toplu_Temizle(m_kutular);
    return liste.mesaj.isEmpty() ? Sonuc::basarili() : Sonuc::sessiz(liste.mesaj);
}

void TopluBasim::ogrenciIsaretle(int satir, bool isaretli)
{
    if (gecerli(satir, m_ogrenciler.size()))
        m_ogrenciler[static_cast<size_t>(satir)].sec = isaretli ? QStringLiteral("1") : QStringLiteral("0");
}

void TopluBasim::ogrenciIsaretiniCevir(int satir)
{
    if (gecerli(satir, m_ogrenciler.size())) {
        QString &sec = m_ogrenciler[static_cast<size_t>(satir)].sec;
        sec = cevir(sec);
    }
}

void TopluBasim::tumOgrenciDugmesi()
{
    if (m_ogrenciler.empty())
        return;
    const bool isaretle = m_ogrenciDugmesi == kTumuIsaretli;
    for (TopluOgrenciSatiri &s : m_ogrenciler)
        s.sec = isaretle ? QStringLiteral("1") : QStringLiteral("0");
    m_ogrenciDugmesi = isaretle ? kTumuIsaretsiz : kTumuIsaretli;
}

std::pair<QString, QString> TopluBasim::Lorak_Toplamlari_Yaz() const
{
    return belgebas::Lorak_Toplamlari_Yaz(m_ogrenciler);
}

int TopluBasim::isaretliSayisi() const
{
    return static_cast<int>(std::count_if(
        m_ogrenciler.begin(), m_ogrenciler.end(), [](const TopluOgrenciSatiri &s) { return s.sec == u"1"; }));
}

std::vector<int> TopluBasim::ogrencileriSirala(int kolon)
{
    // Only grid columns 1 to 7; anything else returns an empty order and leaves the list
    // untouched.
    if (kolon < 1 || kolon > 7)
        return {};
    QCollator harmanlayici(QLocale(QLocale::Turkish, QLocale::Turkey));
    harmanlayici.setCaseSensitivity(Qt::CaseInsensitive);
    // Keys in order: the clicked column, then Belge No (3), Adı (4) and Meslek (6), compared with
    // Turkish case-insensitive collation.
    const int anahtarlar[] = { kolon, 3, 4, 6 };
    const size_t n = m_ogrenciler.size();
    // Sort keys made once per cell: comparing them is far cheaper than collating texts each time.
    std::vector<std::vector<QCollatorSortKey>> tuslar(4);
    for (size_t k = 0; k < 4; ++k) {
        tuslar[k].reserve(n);
        for (const TopluOgrenciSatiri &s : m_ogrenciler)
            tuslar[k].push_back(harmanlayici.sortKey(hucre(s, anahtarlar[k])));
    }
    std::vector<int> sira(n);
    for (size_t i = 0; i < n; ++i)
        sira[i] = static_cast<int>(i);
    // stable_sort keeps rows that are equal on all four keys in their previous order.
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
        for (const std::vector<QCollatorSortKey> &t : tuslar) {
            const int fark = t[static_cast<size_t>(a)].compare(t[static_cast<size_t>(b)]);
            if (fark != 0)
                return fark < 0;
        }
        return false;
    });
    std::vector<TopluOgrenciSatiri> sirali;
    sirali.reserve(n);
    // Rows are moved into the new order; the returned sira maps each new position to its old row,
    // which the model inverts.
    for (const int i : sira)
        sirali.push_back(std::move(m_ogrenciler[static_cast<size_t>(i)]));
    m_ogrenciler = std::move(sirali);
    return sira;
}

Sonuc TopluBasim::ogrenciGoster(int satir)
{
    // A bad row is rejected before the lock is tried.
    if (!gecerli(satir, m_ogrenciler.size()))
        return Sonuc::sessiz(QStringLiteral("Listede böyle bir öğrenci yok."));
    const auto kilit = kilitAl();
    if (!kilit.owns_lock())
        return mesgul();
    const QString numara = m_ogrenciler[static_cast<size_t>(satir)].numara;
    // The gender is passed in as "K" or "E" and read back, since the reading may change it.
    QString cinsiyet = m_kiz ? QStringLiteral("K") : QStringLiteral("E");
    const OgrenciBaglami b = baglam();
    const OgrenciOkumasi okuma = Lorak_Ogrencinin_Bilgisini_Goster(b, numara, m_kutular, cinsiyet);
    m_kiz = cinsiyet == u"K";
    return okumaSonucu(okuma, numara, b.Ogrenci_Mdb_Yolu).sonuc;
}

void TopluBasim::harfSecenegiTiklandi(bool acik)
{
    m_kucukHarf = acik;
    // Stores the setting for later reads and converts the tick-box texts already filled.
    Toplu_Harf_Cevir(m_kutular, acik);
}

Sonuc TopluBasim::ogrenciDosyasiKontrol() const
{
    const OgrenciBaglami b = baglam();
    const QString eksik = dosyaEksikMesaji(b);
    // A missing file gets the advice text; after that an open attempt reports the path in native
    // separators along with the reader's error.
    if (!eksik.isEmpty())
        return Sonuc::hata(onerili(eksik), 0, QStringLiteral("UYARI!"), Simge::Hata);
    QString hata;
    if (!Kaynak_Db_Ac(b.Ogrenci_Mdb_Yolu, &hata))
        return Sonuc::hata(QStringLiteral("Öğrenci dosyanız okunamadı.\r\n(%1)\r\n%2")
                               .arg(QDir::toNativeSeparators(b.Ogrenci_Mdb_Yolu.trimmed()), hata),
            0, QStringLiteral("UYARI!"), Simge::Hata);
    return Sonuc::basarili();
}

Sonuclu<std::unique_ptr<BaskiIsi>> TopluBasim::yazdir() const
{
    Sonuclu<std::unique_ptr<BaskiIsi>> sonuc;
    // With no ticked student a warning is returned and no job is made.
    if (isaretliSayisi() == 0) {
        sonuc.sonuc = Sonuc::hata(kEnAzBir, 0, QStringLiteral("Uyarı"), Simge::Uyari);
        return sonuc;
    }
    std::unique_ptr<BaskiIsi> is(
        new BaskiIsi(m_oturum.veriKlasoru(), m_oturum.tablo(), m_oturum.sayfa(), m_kadin));
    is->m_formNo = m_oturum.Secili_Form_No();
    BaskiIsi::TopluKaynak kaynak;
    kaynak.Sabit_Mdb_Yolu = m_oturum.Sabit_Mdb_Yolu();
    kaynak.Ogrenci_Mdb_Yolu = m_oturum.Ogrenci_Mdb_Yolu();
    kaynak.kucukHarf = m_kucukHarf;
    // Only ticked rows are copied, in the current grid order.
    for (const TopluOgrenciSatiri &s : m_ogrenciler)
        if (s.sec == u"1")
            kaynak.isaretliler.push_back(s);
    // The job gets the same mutex that kilitAl tries, so window reads stop while the job is
    // reading.
    kaynak.kilit = m_kaynakKilidi;
    is->m_toplu = std::move(kaynak);
    sonuc.deger = std::move(is);
    return sonuc;
}

} // namespace belgebas
