#include "gui/render/page_production.h"

#include "gui/common/thread_wait.h"
#include "render/certificate_painter.h"
#include "workflows/print_job.h"

#include <QImage>
#include <QPainter>
#include <QThread>

namespace belgebas::gui {

SayfaUretimi::SayfaUretimi(BaskiIsi &is, QObject *parent) : QObject(parent), m_is(is) { }

SayfaUretimi::~SayfaUretimi()
{
    // Nothing is told any more: the receivers may be going too.
    disconnect();
    m_bekleyen.reset();
    durdur();
    bitmesiniBekle();
    delete m_iplik;
}

void SayfaUretimi::baslat()
{
    if (m_calisma)
        return;
    baslat(std::make_shared<Calisma>(), std::nullopt);
}

void SayfaUretimi::yenidenBaslat()
{
    if (!m_hazir || !m_is.rapor())
        return;
    // The copy is taken here, on the thread that changes the report.
    m_bekleyenRapor.emplace(*m_is.rapor());
    m_bekleyen = std::make_shared<Calisma>();
    if (m_calisma)
        m_calisma->dur = true;
    // The new page list is the one shown from now on, though the old worker may still run.
    m_calisma = m_bekleyen;
    m_calisiyor = true;
    if (!m_iplik)
        baslat(std::exchange(m_bekleyen, nullptr), std::exchange(m_bekleyenRapor, std::nullopt));
}

void SayfaUretimi::baslat(std::shared_ptr<Calisma> calisma, std::optional<CertificateReport> rapor)
{
    m_calisma = calisma;
    m_calisiyor = true;
    QThread *iplik = QThread::create(
        [this, calisma, rapor = std::move(rapor)]() mutable { calistir(calisma, std::move(rapor)); });
    iplik->setObjectName(QStringLiteral("Sayfa üretimi"));
    m_iplik = iplik;
    connect(iplik, &QThread::finished, this, [this, iplik] {
        iplik->deleteLater();
        if (m_bekleyen)
            baslat(std::exchange(m_bekleyen, nullptr), std::exchange(m_bekleyenRapor, std::nullopt));
    });
    iplik->start();
}

void SayfaUretimi::durdur()
{
    if (m_calisma)
        m_calisma->dur = true;
}

void SayfaUretimi::bitmesiniBekle()
{
    // The loop may deliver what deletes this object: nothing of it is touched after the wait.
    iplikBitmesiniBekle(m_iplik);
}

void SayfaUretimi::bildir(const std::shared_ptr<Calisma> &calisma)
{
    if (calisma->bildirimVar.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this, calisma] {
            calisma->bildirimVar = false;
            if (calisma == m_calisma)
                emit sayfalarGeldi(calisma->sayfalar->sayi());
        },
        Qt::QueuedConnection);
}

void SayfaUretimi::calistir(const std::shared_ptr<Calisma> &calisma, std::optional<CertificateReport> rapor)
{
    const auto bitir = [&] {
        calisma->sayfalar->bitir();
        const bool durdu = calisma->dur.load();
        QMetaObject::invokeMethod(
            this,
            [this, calisma, durdu] {
                if (calisma != m_calisma)
                    return;
                m_calisiyor = false;
                emit sayfalarGeldi(calisma->sayfalar->sayi());
                emit bitti(durdu);
            },
            Qt::QueuedConnection);
    };

    CertificatePage sayfa;
    bool isindi = false;
    const auto uret = [&](CertificateReport &calisan, const Ogrenci_Veri_Dizisi &dizi) {
        while (!calisma->dur.load() && calisan.sonrakiSayfa(dizi, &sayfa)) {
            if (!isindi) {
                // The page's fonts are found and loaded here rather than in the window's first
                // paint, which would hold up the user-interface thread.
                isindi = true;
                QImage resim(64, 48, QImage::Format_RGB32);
                resim.setDotsPerMeterX(qRound(96 / 0.0254));
                resim.setDotsPerMeterY(qRound(96 / 0.0254));
                QPainter boyaci(&resim);
                paintCertificatePage(boyaci, sayfa);
            }
            const int sira = calisma->sayfalar->sayi();
            calisma->sayfalar->ekle(sayfa);
            bildir(calisma);
            // Checked once it is shown: the first page does not wait for the checks' set-up. The
            // window hears again, so that the page's findings reach it too.
            if (!calisma->denetim->sayfaDenetle(sayfa, sira).empty())
                bildir(calisma);
            if (m_kanca)
                m_kanca(calisma->sayfalar->sayi());
        }
    };

    if (!rapor) {
        // A bulk job's first pages are made while its other students are still read.
        const Sonuc sonuc = m_is.hazirla([&](BaskiAsamasi, int, int) { return !calisma->dur.load(); },
            [&](const CertificateReport &parcaRaporu, const Ogrenci_Veri_Dizisi &dizi) {
                if (!rapor) {
                    rapor.emplace(parcaRaporu);
                    rapor->Yeni_Rapor();
                }
                uret(*rapor, dizi);
            });
        // Taken before the window hears of it: from then on the window may change the report.
        if (sonuc && !rapor && m_is.rapor()) {
            rapor.emplace(*m_is.rapor());
            rapor->Yeni_Rapor();
        }
        const int toplam = sonuc ? m_is.belgeSayisi() : 0;
        QMetaObject::invokeMethod(
            this,
            [this, sonuc, toplam] {
                m_hazir = sonuc.tamam;
                m_toplam = toplam;
                emit hazirlandi(sonuc);
            },
            Qt::QueuedConnection);
        if (!sonuc || !rapor) {
            bitir();
            return;
        }
    } else {
        rapor->Yeni_Rapor();
    }

    uret(*rapor, m_is.dizi());
    bitir();
}

} // namespace belgebas::gui
