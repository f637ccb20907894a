#pragma once

#include "common/result.h"
#include "render/certificate_report.h"
#include "render/preview_model.h"
#include "render/print_checks.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace belgebas {
class BaskiIsi;
}

namespace belgebas::gui {

// The preview's pages made off the user-interface thread: the job prepared (a bulk job reads
// its students), then the report's records one page each into a page list that the window
// reads while pages still come. The job must outlive this object.
class SayfaUretimi final : public QObject {
    Q_OBJECT
public:
    explicit SayfaUretimi(BaskiIsi &is, QObject *parent = nullptr);
    // Stops the worker and waits for it.
    ~SayfaUretimi() override;

    // The first run: hazirla() on the worker, then the pages.
    void baslat();
    // Again from the first record with the job's report as it stands now (new margins): a new
    // page list, the old run stopped. Only after hazirlandi() told success.
    void yenidenBaslat();
    // Stops the run after the page in hand (a bulk job also between its slices of students).
    void durdur();

    // Pages are being made: from the start until bitti() has been told.
    bool calisiyor() const { return m_calisiyor; }
    // The job was prepared and its report exists.
    bool hazir() const { return m_hazir; }
    // Certificates the run makes (known once prepared).
    int toplam() const { return m_toplam; }
    std::shared_ptr<OnizlemeSayfalari> sayfalar() const { return m_calisma ? m_calisma->sayfalar : nullptr; }
    // The checks of the pages made so far (render/print_checks.h); a new run has its own.
    std::shared_ptr<const BaskiDenetimi> denetim() const { return m_calisma ? m_calisma->denetim : nullptr; }

    // Called on the worker after each page is added, with the count of pages; tests hold a run
    // with it. Set before baslat().
    void setSayfaKancasi(std::function<void(int)> kanca) { m_kanca = std::move(kanca); }

    // Waits for every worker to end, running the event loop without user input meanwhile (a
    // worker may be waiting for the user-interface thread to show an error report).
    void bitmesiniBekle();

signals:
    // hazirla()'s result; a stop while the students are read is a silent failure.
    void hazirlandi(const belgebas::Sonuc &sonuc);
    // More pages are there (the count); notices are merged, one waits at a time.
    void sayfalarGeldi(int sayi);
    // The run ended: every page made, or stopped.
    void bitti(bool durduruldu);

private:
    struct Calisma {
        std::shared_ptr<OnizlemeSayfalari> sayfalar = std::make_shared<OnizlemeSayfalari>();
        std::shared_ptr<BaskiDenetimi> denetim = std::make_shared<BaskiDenetimi>();
        std::atomic<bool> dur { false };
        std::atomic<bool> bildirimVar { false };
    };

    void calistir(const std::shared_ptr<Calisma> &calisma, std::optional<CertificateReport> rapor);
    void baslat(std::shared_ptr<Calisma> calisma, std::optional<CertificateReport> rapor);
    void bildir(const std::shared_ptr<Calisma> &calisma);

    BaskiIsi &m_is;
    std::shared_ptr<Calisma> m_calisma;
    QPointer<QThread> m_iplik;
    // A re-run waiting for the previous worker to end.
    std::shared_ptr<Calisma> m_bekleyen;
    std::optional<CertificateReport> m_bekleyenRapor;
    std::function<void(int)> m_kanca;
    bool m_calisiyor = false;
    bool m_hazir = false;
    int m_toplam = 0;
};

} // namespace belgebas::gui
