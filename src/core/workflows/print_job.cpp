/*
 * BaskiIsi turns one print request into pages: hazirla() fills the certificate array and creates
 * the report, and bas() sends the array through the report into a page sink. The layout is held as
 * plain strings, and tabloKur() rebuilds a LayoutTable from them on the thread that runs the job.
 * In bulk mode the ticked students are read in slices of kOkumaParcasi before the report is made.
 * The preparation result is cached, so later bas() calls reuse it. The atomic stop flag is checked
 * between slices and between pages, and on a failure or a stop the job's counts are set back to 0.
 */
#include "workflows/print_job.h"

#include "render/report_margins.h"
#include "render/report_run.h"
#include "source/bulk_array.h"
#include "source/student_records.h"
#include "workflows/issuance_register.h"

#include <algorithm>

namespace belgebas {
namespace {

// Students read per call of the array builder: small enough for progress and a quick stop.
constexpr int kOkumaParcasi = 50;

} // namespace

CertificateReport raporOlustur(
    const QString &veriKlasoru, const LayoutTable &tablo, const SayfaAyarlari &sayfa, bool chCinsiyet)
{
    // Created with margins 0, the report hands those to the file when the file has none.
    const Bosluklar bosluklar = Bosluklari_Yukle(veriKlasoru, CertificateReport::ad(), Bosluklar());
    return CertificateReport(tablo, sayfa, chCinsiyet, bosluklar);
}

QString durdurmaMesaji()
{
    return QStringLiteral("Basım durduruldu; çıktı oluşturulmadı.");
}

// Every cell in rows 1..kLayoutRows and columns 1..kLayoutColumns is copied out of the Qt model.
// Row and column 0 of the copy stay empty because the table is addressed from 1.
BaskiIsi::BaskiIsi(
    const QString &veriKlasoru, const LayoutTable &tablo, const SayfaAyarlari &sayfa, bool chCinsiyet)
    : m_veriKlasoru(veriKlasoru), m_sayfa(sayfa), m_chCinsiyet(chCinsiyet)
{
    for (int r = 1; r <= kLayoutRows; ++r)
        for (int k = 1; k <= kLayoutColumns; ++k)
            m_tablo[static_cast<size_t>(r)][static_cast<size_t>(k)] = tablo.cell(r, k);
}

BaskiIsi::~BaskiIsi() = default;

// The layout table is a Qt model, made and dropped on the thread that runs the job.
std::unique_ptr<LayoutTable> BaskiIsi::tabloKur() const
{
    // The copied cells are written back into a new table that the caller owns. It lasts only for
    // the hazirla() call that builds it.
    auto tablo = std::make_unique<LayoutTable>(Numaralama::L);
    for (int r = 1; r <= kLayoutRows; ++r)
        for (int k = 1; k <= kLayoutColumns; ++k)
            tablo->setCell(r, k, m_tablo[static_cast<size_t>(r)][static_cast<size_t>(k)]);
    return tablo;
}

// Precondition: m_toplu is set. hazirla() calls this only in bulk mode. The context takes its
// database paths and case option from the bulk source rather than from a session.
Sonuc BaskiIsi::topluDiziKur(
    const LayoutTable &tablo, const BaskiIlerlemesi &ilerleme, const std::function<void()> &parcaOkundu)
{
    const TopluKaynak &kaynak = *m_toplu;
    OgrenciBaglami baglam;
    baglam.programYolu = m_veriKlasoru;
    baglam.Sabit_Mdb_Yolu = kaynak.Sabit_Mdb_Yolu;
    baglam.Ogrenci_Mdb_Yolu = kaynak.Ogrenci_Mdb_Yolu;
    baglam.tablo = &tablo;
    baglam.kucukHarf = kaynak.kucukHarf;

    // The window's own readings wait until the students are read; they never run beside it.
    std::unique_lock<std::mutex> kilit;
    if (kaynak.kilit)
        kilit = std::unique_lock<std::mutex>(*kaynak.kilit);

    const int toplam = static_cast<int>(kaynak.isaretliler.size());
    // The array is sized for every ticked student, but Ogrenci_Sayisi counts only the rows
    // actually found. k is the running 1-based row number.
    m_dizi.boyutla(toplam);
    m_dizi.Ogrenci_Sayisi = 0;
    int k = 0;
    // The builder works on slices of the list; the rows it finds are packed as in one call.
    for (int bas = 0; bas < toplam; bas += kOkumaParcasi) {
        // The count is cleared on a stop so that no partial array can be printed or previewed.
        if (durduruldu()) {
            m_dizi.Ogrenci_Sayisi = 0;
            return Sonuc::sessiz(durdurmaMesaji());
        }
        const int son = std::min(toplam, bas + kOkumaParcasi);
        const std::vector<TopluOgrenciSatiri> parca(
            kaynak.isaretliler.begin() + bas, kaynak.isaretliler.begin() + son);
        Ogrenci_Veri_Dizisi parcaDizisi;
        // Each slice is read into its own array numbered from 1, and its rows are moved in after
        // the rows already gathered. Students the builder returns no row for leave no gap, so k
        // can end below toplam.
        const DiziSonucu sonuc = Lorak_Programi_VeriDizisi(baglam, parca, parcaDizisi);
        if (!sonuc.tamam) {
            m_dizi.Ogrenci_Sayisi = 0;
            return Sonuc::hata(sonuc.mesaj, 0, QStringLiteral("UYARI"), Simge::Hata);
        }
        for (int i = 1; i <= parcaDizisi.Ogrenci_Sayisi; ++i)
            m_dizi.satirlar[static_cast<size_t>(++k)]
                = std::move(parcaDizisi.satirlar[static_cast<size_t>(i)]);
        m_dizi.Ogrenci_Sayisi = k;
        // The callback runs after Ogrenci_Sayisi is updated, so the consumer sees rows 1..k of
        // this slice and every earlier one.
        if (parcaOkundu)
            parcaOkundu();
        // A refused progress call sets the stop flag, so a later bas() on this job also stops.
        if (ilerleme && !ilerleme(BaskiAsamasi::OgrenciOkuma, son, toplam)) {
            durdur();
            m_dizi.Ogrenci_Sayisi = 0;
            return Sonuc::sessiz(durdurmaMesaji());
        }
    }
    m_dizi.Ogrenci_Sayisi = k;
    if (k == 0)
        return Sonuc::hata(QStringLiteral("İşaretli öğrencilerin hiçbiri öğrenci dosyasında bulunamadı."), 0,
            QStringLiteral("Uyarı"), Simge::Uyari);
    return Sonuc::basarili();
}

// m_hazir is set on failure too, so a failed preparation is never retried. Every later call
// returns the same result.
Sonuc BaskiIsi::hazirla(const BaskiIlerlemesi &ilerleme, const DiziParcasi &parca)
{
    if (m_hazir)
        return m_hazirlik;
    const std::unique_ptr<LayoutTable> tablo = tabloKur();
    if (m_toplu) {
        // The slices go out with a report of the stored margins that writes nothing, so that a
        // run refused while reading still leaves RpBosluk.ini alone.
        std::optional<CertificateReport> parcaRaporu;
        // The slice report is built only when a slice consumer exists. With no stored margins it
        // falls back to zero margins.
        if (parca)
            parcaRaporu.emplace(*tablo, m_sayfa, m_chCinsiyet,
                kayitliBosluklar(m_veriKlasoru, CertificateReport::ad()).value_or(Bosluklar()));
        // The lambda captures parcaRaporu and parca by reference. This works because topluDiziKur
        // calls it synchronously, before either goes out of scope.
        const Sonuc sonuc = topluDiziKur(*tablo, ilerleme, [&] {
            if (parcaRaporu)
                parca(*parcaRaporu, m_dizi);
        });
        if (!sonuc) {
            m_hazir = true;
            m_hazirlik = sonuc;
            return sonuc;
        }
    }
    // The report is made only after a successful bulk read, so a refused or stopped read never
    // touches RpBosluk.ini. For a single job m_dizi was already filled by its creator.
    m_rapor.emplace(raporOlustur(m_veriKlasoru, *tablo, m_sayfa, m_chCinsiyet));
    m_hazir = true;
    m_hazirlik = Sonuc::basarili();
    return m_hazirlik;
}

// hazirla() may run here. On any refusal before pages start, the sink is aborted.
Sonuc BaskiIsi::bas(PageSink &hedef, const BaskiIlerlemesi &ilerleme)
{
    m_basilan = 0;
    const Sonuc hazirlik = hazirla(ilerleme);
    if (!hazirlik) {
        hedef.abort();
        return hazirlik;
    }
    if (durduruldu()) {
        hedef.abort();
        return Sonuc::sessiz(durdurmaMesaji());
    }
    // Each page step records the pages done so far. Returning false makes raporuBas stop, either
    // because the progress callback refused or because durdur() was called from another thread.
    const auto adim = [&](int yapilan, int toplam) {
        m_basilan = yapilan;
        if (ilerleme && !ilerleme(BaskiAsamasi::SayfaUretimi, yapilan, toplam))
            durdur();
        return !durduruldu();
    };
    QString hata;
    if (raporuBas(*m_rapor, m_dizi, hedef, adim, &hata))
        return Sonuc::basarili();
    // A failure caused by a stop gives a silent result with raporuBas's message, and any other
    // failure gives a shown error. Either way basilanSayfa() then reads 0.
    if (durduruldu()) {
        m_basilan = 0;
        return Sonuc::sessiz(hata);
    }
    m_basilan = 0;
    return Sonuc::hata(hata, 0, QString(), Simge::Hata);
}

// The sink is wrapped for the issuance register always for a printer, and for a file only when
// setDosyaKaydi or the data folder's setting asks for it.
std::unique_ptr<PageSink> BaskiIsi::ciktiAc(const CiktiHedefi &hedef, QString *hata)
{
    std::unique_ptr<PageSink> sink = belgebas::ciktiAc(hedef, hata);
    if (sink
        && (hedef.tur == CiktiTuru::Yazici || m_dosyaKaydi || dosyalarKaydedilir(m_veriKlasoru))) {
        KayitBilgisi bilgi;
        bilgi.veriKlasoru = m_veriKlasoru;
        bilgi.formNo = m_formNo;
        bilgi.tur = hedef.tur;
        bilgi.yer = hedef.yol;
        // One page per row, in the array's order.
        bilgi.satir = [this](int sira) -> const Ogrenci_Verisi * {
            return sira < m_dizi.Ogrenci_Sayisi ? &m_dizi.satirlar[static_cast<size_t>(sira) + 1] : nullptr;
        };
        sink = kayitliCikti(std::move(sink), std::move(bilgi), hata);
    }
    return sink;
}

// Preparation and the stop check come before the target is opened, so a refused run creates no
// file and no print job. The sink is destroyed when this call returns.
Sonuc BaskiIsi::bas(const CiktiHedefi &hedef, const BaskiIlerlemesi &ilerleme)
{
    m_basilan = 0;
    const Sonuc hazirlik = hazirla(ilerleme);
    if (!hazirlik)
        return hazirlik;
    if (durduruldu())
        return Sonuc::sessiz(durdurmaMesaji());
    QString hata;
    const std::unique_ptr<PageSink> sink = ciktiAc(hedef, &hata);
    if (!sink)
        return Sonuc::hata(hata, 0, QString(), Simge::Hata);
    return bas(*sink, ilerleme);
}

} // namespace belgebas
