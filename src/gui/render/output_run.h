#pragma once

#include "render/certificate_page.h"
#include "render/preview_model.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace belgebas::gui {

// The preview's pages sent to an output (a printer, a PDF, a Word or Excel file) on a worker
// thread. Pages still being made are waited for. The output is finished at the end, or aborted
// on a failure or a stop, so a stopped or failed run leaves no file.
class CiktiCalismasi final : public QObject {
    Q_OBJECT
public:
    // Makes the output on the worker (a printer must be opened on the thread that prints); null
    // with a message when it cannot.
    using HedefYapici = std::function<std::unique_ptr<PageSink>(QString *hata)>;

    struct Secim {
        int ilk = 0; // pages from 0
        int son = -1; // -1: to the last page made
        int kopya = 1;
    };

    CiktiCalismasi(std::shared_ptr<OnizlemeSayfalari> sayfalar, HedefYapici hedef, Secim secim,
        QObject *parent = nullptr);
    ~CiktiCalismasi() override;

    void baslat();
    void durdur() { m_dur = true; }
    bool durduruldu() const { return m_dur.load(); }
    int yapilan() const { return m_yapilan.load(); }
    bool calisiyor() const;
    // As SayfaUretimi::bitmesiniBekle.
    void bitmesiniBekle();

signals:
    // On the user-interface thread: tamam when the output was finished; hata is empty after a
    // stop.
    void bitti(bool tamam, const QString &hata);

private:
    void calistir();

    std::shared_ptr<OnizlemeSayfalari> m_sayfalar;
    HedefYapici m_hedefYapici;
    Secim m_secim;
    std::atomic<bool> m_dur { false };
    std::atomic<int> m_yapilan { 0 };
    QPointer<QThread> m_iplik;
};

} // namespace belgebas::gui
