/*
 * Runs one output job on a QThread made in baslat. The worker builds the sink, walks the chosen
 * page range once per copy, waiting on OnizlemeSayfalari for pages not yet made, then finishes or
 * aborts the sink and queues bitti back to this object's thread. The atomics m_dur and m_yapilan
 * carry the stop request and the page count between the threads.
 */
#include "gui/render/output_run.h"

#include "gui/common/thread_wait.h"

#include <QThread>

namespace belgebas::gui {

CiktiCalismasi::CiktiCalismasi(
    std::shared_ptr<OnizlemeSayfalari> sayfalar, HedefYapici hedef, Secim secim, QObject *parent)
    : QObject(parent), m_sayfalar(std::move(sayfalar)), m_hedefYapici(std::move(hedef)), m_secim(secim)
{
}

CiktiCalismasi::~CiktiCalismasi()
{
    // Signals are disconnected first, so no receiver gets bitti while the object is being
    // destroyed; then the worker is stopped and waited for.
    disconnect();
    durdur();
    bitmesiniBekle();
    delete m_iplik;
}

bool CiktiCalismasi::calisiyor() const
{
    return m_iplik && !m_iplik->isFinished();
}

void CiktiCalismasi::baslat()
{
    // A run starts only once; a later call is ignored even after the thread has finished.
    if (m_iplik)
        return;
    QThread *iplik = QThread::create([this] { calistir(); });
    iplik->setObjectName(QStringLiteral("Çıktı"));
    m_iplik = iplik;
    // The thread deletes itself after finishing, which nulls the QPointer.
    connect(iplik, &QThread::finished, iplik, &QObject::deleteLater);
    iplik->start();
}

void CiktiCalismasi::bitmesiniBekle()
{
    // The loop may deliver what deletes this object: nothing of it is touched after the wait.
    iplikBitmesiniBekle(m_iplik);
}

void CiktiCalismasi::calistir()
{
    QString hata;
    bool tamam = false;
    // Made, used and dropped on this thread.
    std::unique_ptr<PageSink> hedef = m_hedefYapici(&hata);
    if (hedef) {
        bool yazildi = true;
        CertificatePage sayfa;
        // A copy count below one still makes one copy.
        for (int k = 0; yazildi && k < std::max(1, m_secim.kopya) && !m_dur.load(); ++k) {
            // A negative first page starts at 0; with son -1 the loop ends only when waiting or
            // fetching fails, so ilk 2 and son 4 send pages 2, 3 and 4.
            for (int i = std::max(0, m_secim.ilk); m_secim.son < 0 || i <= m_secim.son; ++i) {
                if (m_dur.load() || !m_sayfalar->bekle(i, &m_dur) || !m_sayfalar->sayfa(i, &sayfa))
                    break;
                if (!hedef->addPage(sayfa, &hata)) {
                    yazildi = false;
                    break;
                }
                ++m_yapilan;
            }
        }
        if (m_dur.load() || !yazildi) {
            hedef->abort();
            // After a stop the error is cleared, so bitti reports an empty hata.
            if (m_dur.load())
                hata.clear();
        } else {
            tamam = hedef->finish(&hata);
        }
        hedef.reset();
    }
    // Queued, so bitti is emitted on this object's thread, with tamam and hata captured by value.
    QMetaObject::invokeMethod(
        this, [this, tamam, hata] { emit bitti(tamam, hata); }, Qt::QueuedConnection);
}

} // namespace belgebas::gui
