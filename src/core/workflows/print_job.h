#pragma once

#include "common/certificate_record.h"
#include "common/result.h"
#include "render/certificate_report.h"
#include "source/bulk_lists.h"
#include "store/layout_table.h"
#include "workflows/output_target.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace belgebas {

// The certificate report as a printing window creates it (Act_Belge): page and boxes from the
// layout, then the margins of RpBosluk.ini in the data folder, which gets the report's own
// margins (all 0) when it holds no left or top margin.
CertificateReport raporOlustur(
    const QString &veriKlasoru, const LayoutTable &tablo, const SayfaAyarlari &sayfa, bool chCinsiyet);

enum class BaskiAsamasi {
    OgrenciOkuma, // bulk: the ticked students read from the student database
    SayfaUretimi, // the pages made
};

// Called on the thread that runs the job, after each step; false stops the run.
using BaskiIlerlemesi = std::function<bool(BaskiAsamasi asama, int yapilan, int toplam)>;

// Bulk: called on the thread that runs the job after each slice of students is read, with a
// report made for the purpose and the array, whose rows 1..Ogrenci_Sayisi are read and stay as
// they are. A preview makes those pages while the rest are read.
using DiziParcasi = std::function<void(const CertificateReport &rapor, const Ogrenci_Veri_Dizisi &dizi)>;

// One press of "&Yazdır": the certificate data array and the report, and the pages they make.
// A job owns copies of everything it needs, so it may run on a worker thread while the window
// that made it stays usable; durdur() may be called from any thread. hazirla() and bas() are
// called from one thread at a time.
class BaskiIsi {
public:
    ~BaskiIsi();
    BaskiIsi(const BaskiIsi &) = delete;
    BaskiIsi &operator=(const BaskiIsi &) = delete;

    // The run stops after the student or page in hand and leaves no output. A stopped job stays
    // stopped.
    void durdur() { m_durdur.store(true); }
    bool durduruldu() const { return m_durdur.load(); }

    // Bulk: reads the ticked students into the array (Toplu_Bilgileri_Diziye_At). Then the report
    // is created, which reads and writes RpBosluk.ini. Runs once; later calls give its result.
    // With parca, the rows read so far are handed out after each slice (the report handed with
    // them has the stored margins and wrote nothing).
    Sonuc hazirla(const BaskiIlerlemesi &ilerleme = {}, const DiziParcasi &parca = {});
    bool hazir() const { return m_hazir; }

    // Records 1..Ogrenci_Sayisi through the report into the sink, one page at a time (hazirla()
    // first when it has not run). The sink is finished, or aborted on a failure or a stop.
    Sonuc bas(PageSink &hedef, const BaskiIlerlemesi &ilerleme = {});
    // The same into a target it opens (after hazirla(), so a refused run opens nothing). A
    // printer's pages are recorded in the issuance register, a file's too when the data folder's
    // setting or setDosyaKaydi asks for it (workflows/issuance_register.h).
    Sonuc bas(const CiktiHedefi &hedef, const BaskiIlerlemesi &ilerleme = {});
    // That target as bas() opens it, register and all; null with a message when it cannot be
    // opened. For callers that put their own sink in between (the checks before printing).
    std::unique_ptr<PageSink> ciktiAc(const CiktiHedefi &hedef, QString *hata = nullptr);

    // The form type the job prints (Secili_Form_No of its session; its scan may be shown under
    // a preview); 0 when not known.
    int formNo() const { return m_formNo; }
    void setDosyaKaydi(bool kaydet) { m_dosyaKaydi = kaydet; }

    // Once hazirla() has returned: the array, its count of certificates, and the report (for a
    // preview, which pages through them itself; nullptr before).
    const Ogrenci_Veri_Dizisi &dizi() const { return m_dizi; }
    int belgeSayisi() const { return m_dizi.Ogrenci_Sayisi; }
    CertificateReport *rapor() { return m_rapor ? &*m_rapor : nullptr; }
    const CertificateReport *rapor() const { return m_rapor ? &*m_rapor : nullptr; }
    const QString &veriKlasoru() const { return m_veriKlasoru; }

    // Pages of the bas() under way or last run; 0 after a failure or a stop. May be read from
    // any thread.
    int basilanSayfa() const { return m_basilan.load(); }

private:
    friend class TekliBasim;
    friend class TopluBasim;

    using TabloKopyasi = std::array<std::array<QString, kLayoutColumns + 1>, kLayoutRows + 1>;

    struct TopluKaynak {
        QString Sabit_Mdb_Yolu;
        QString Ogrenci_Mdb_Yolu;
        bool kucukHarf = false;
        std::vector<TopluOgrenciSatiri> isaretliler;
        std::shared_ptr<std::mutex> kilit; // the bulk window's companion readings
    };

    BaskiIsi(
        const QString &veriKlasoru, const LayoutTable &tablo, const SayfaAyarlari &sayfa, bool chCinsiyet);

    std::unique_ptr<LayoutTable> tabloKur() const;
    Sonuc topluDiziKur(
        const LayoutTable &tablo, const BaskiIlerlemesi &ilerleme, const std::function<void()> &parcaOkundu);

    QString m_veriKlasoru;
    TabloKopyasi m_tablo;
    SayfaAyarlari m_sayfa;
    bool m_chCinsiyet = false;
    int m_formNo = 0;
    bool m_dosyaKaydi = false;
    std::optional<TopluKaynak> m_toplu;

    Ogrenci_Veri_Dizisi m_dizi;
    std::optional<CertificateReport> m_rapor;
    bool m_hazir = false;
    Sonuc m_hazirlik;
    std::atomic<int> m_basilan { 0 };
    std::atomic<bool> m_durdur { false };
};

// "Basım durduruldu; ..." results are silent: the user asked for the stop.
QString durdurmaMesaji();

} // namespace belgebas
