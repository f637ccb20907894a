#include "mail/keyring.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace belgebas {
namespace {

// QtKeychain queues every job on one executor object that lives in the thread of the first
// job and answers on that thread's event loop. One long-lived thread of our own runs all jobs,
// so callers from the window, a worker that ends, or the CLI never strand the queue.
std::mutex anahtarlikKilidi;
QThread *anahtarlikIsParcacigi = nullptr;
QObject *anahtarlikBaglami = nullptr;

void anahtarlikDurdur()
{
    std::lock_guard kilit(anahtarlikKilidi);
    if (!anahtarlikIsParcacigi)
        return;
    anahtarlikIsParcacigi->quit();
    anahtarlikIsParcacigi->wait();
    delete anahtarlikBaglami;
    delete anahtarlikIsParcacigi;
    anahtarlikBaglami = nullptr;
    anahtarlikIsParcacigi = nullptr;
}

QObject *baglam()
{
    std::lock_guard kilit(anahtarlikKilidi);
    if (!anahtarlikIsParcacigi) {
        anahtarlikIsParcacigi = new QThread;
        anahtarlikIsParcacigi->setObjectName(QStringLiteral("anahtarlik"));
        anahtarlikBaglami = new QObject;
        anahtarlikBaglami->moveToThread(anahtarlikIsParcacigi);
        anahtarlikIsParcacigi->start();
        // Stopped while the application object still exists; without one the thread simply
        // ends with the process.
        if (QCoreApplication::instance())
            qAddPostRoutine(anahtarlikDurdur);
    }
    return anahtarlikBaglami;
}

struct Bekleyen {
    std::mutex kilit;
    std::condition_variable kosul;
    bool bitti = false;
    AnahtarlikSonucu sonuc;

    void bitir(AnahtarlikSonucu s)
    {
        {
            std::lock_guard k(kilit);
            sonuc = std::move(s);
            bitti = true;
        }
        kosul.notify_all();
    }
};

AnahtarlikSonucu isSonucu(const QKeychain::Job *is)
{
    AnahtarlikSonucu s;
    switch (is->error()) {
    case QKeychain::NoError:
        break;
    case QKeychain::EntryNotFound:
        s.durum = AnahtarlikDurumu::KayitYok;
        s.mesaj = QStringLiteral("Sistem anahtarlığında bu hesap için saklı bir şifre yok.");
        break;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        s.durum = AnahtarlikDurumu::Ulasilamadi;
        s.mesaj = QStringLiteral("Sistem anahtarlığına erişim reddedildi (%1).").arg(is->errorString());
        break;
    default:
        s.durum = AnahtarlikDurumu::Ulasilamadi;
        s.mesaj = QStringLiteral("Sistem anahtarlığına ulaşılamadı (%1).").arg(is->errorString());
        break;
    }
    return s;
}

// Starts the job on the keyring thread and waits for its answer. On time-out the job is left to
// finish there (it deletes itself); its late answer goes nowhere.
AnahtarlikSonucu calistir(std::function<QKeychain::Job *()> isYap, bool okuma, std::chrono::milliseconds sure)
{
    auto bekleyen = std::make_shared<Bekleyen>();
    QMetaObject::invokeMethod(
        baglam(),
        [bekleyen, isYap = std::move(isYap), okuma] {
            QKeychain::Job *is = isYap();
            is->setAutoDelete(true);
            is->setInsecureFallback(false);
            QObject::connect(is, &QKeychain::Job::finished, is, [bekleyen, okuma](QKeychain::Job *bitenIs) {
                AnahtarlikSonucu s = isSonucu(bitenIs);
                if (okuma && s.tamam())
                    s.sifre = static_cast<QKeychain::ReadPasswordJob *>(bitenIs)->textData();
                bekleyen->bitir(std::move(s));
            });
            is->start();
        },
        Qt::QueuedConnection);

    std::unique_lock k(bekleyen->kilit);
    if (!bekleyen->kosul.wait_for(k, sure, [&] { return bekleyen->bitti; })) {
        AnahtarlikSonucu s;
        s.durum = AnahtarlikDurumu::Ulasilamadi;
        s.mesaj = QStringLiteral("Sistem anahtarlığı %1 saniye içinde yanıt vermedi.")
                      .arg(std::chrono::duration_cast<std::chrono::seconds>(sure).count());
        return s;
    }
    return bekleyen->sonuc;
}

} // namespace

AnahtarlikSonucu anahtarliktanOku(const QString &servis, const QString &hesap, std::chrono::milliseconds sure)
{
    return calistir(
        [servis, hesap] {
            auto *is = new QKeychain::ReadPasswordJob(servis);
            is->setKey(hesap);
            return is;
        },
        true, sure);
}

AnahtarlikSonucu anahtarligaYaz(
    const QString &servis, const QString &hesap, const QString &sifre, std::chrono::milliseconds sure)
{
    return calistir(
        [servis, hesap, sifre] {
            auto *is = new QKeychain::WritePasswordJob(servis);
            is->setKey(hesap);
            is->setTextData(sifre);
            return is;
        },
        false, sure);
}

AnahtarlikSonucu anahtarliktanSil(const QString &servis, const QString &hesap, std::chrono::milliseconds sure)
{
    AnahtarlikSonucu s = calistir(
        [servis, hesap] {
            auto *is = new QKeychain::DeletePasswordJob(servis);
            is->setKey(hesap);
            return is;
        },
        false, sure);
    if (s.durum == AnahtarlikDurumu::KayitYok)
        s = AnahtarlikSonucu {};
    return s;
}

} // namespace belgebas
