#pragma once

// The mail windows' tests: the shared real parts (support/mail_servers.h), the private keyring
// session started once for the executable, and a relay that holds a connection until the test
// lets it through.

#include "support/mail_servers.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace belgebas::test::posta {

// A TCP relay on loopback in front of a server: it takes the client's connection at once (the
// client sees itself connected) and reaches the server only when ac() is called, so the server
// stays silent until then. One connection at a time, any number in a row.
class KapiliAktarici {
public:
    explicit KapiliAktarici(int hedefKapi) : hedef_(hedefKapi)
    {
        dinleyen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::pipe(uyandir_) != 0 || ::bind(dinleyen_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
            || ::listen(dinleyen_, 4) != 0
            || ::getsockname(dinleyen_, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            return;
        kapi_ = ntohs(a.sin_port);
        ip_ = std::thread([this] { calis(); });
    }
    ~KapiliAktarici()
    {
        bitir_ = true;
        uyar();
        if (ip_.joinable())
            ip_.join();
        ::close(dinleyen_);
        ::close(uyandir_[0]);
        ::close(uyandir_[1]);
    }
    KapiliAktarici(const KapiliAktarici &) = delete;
    KapiliAktarici &operator=(const KapiliAktarici &) = delete;

    int kapi() const { return kapi_; }
    QString adres() const { return QStringLiteral("127.0.0.1:%1").arg(kapi_); }
    int baglantiSayisi() const { return baglanti_; }
    void ac()
    {
        acik_ = true;
        uyar();
    }

private:
    void uyar()
    {
        const char c = 1;
        [[maybe_unused]] const auto n = ::write(uyandir_[1], &c, 1);
    }

    void calis()
    {
        int istemci = -1;
        int sunucu = -1;
        std::string bekleyen; // what the client sent before the server was reached
        char tampon[16384];
        const auto kapat = [&] {
            if (istemci >= 0)
                ::close(istemci);
            if (sunucu >= 0)
                ::close(sunucu);
            istemci = sunucu = -1;
            bekleyen.clear();
        };
        const auto yaz = [](int fd, const char *veri, size_t n) {
            for (size_t yazilan = 0; yazilan < n;) {
                const ssize_t w = ::write(fd, veri + yazilan, n - yazilan);
                if (w <= 0)
                    return false;
                yazilan += size_t(w);
            }
            return true;
        };
        while (!bitir_) {
            if (istemci >= 0 && sunucu < 0 && acik_) {
                sunucu = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in a {};
                a.sin_family = AF_INET;
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                a.sin_port = htons(uint16_t(hedef_));
                if (::connect(sunucu, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
                    || !yaz(sunucu, bekleyen.data(), bekleyen.size())) {
                    kapat();
                    continue;
                }
                bekleyen.clear();
            }
            pollfd p[3] = { { uyandir_[0], POLLIN, 0 }, { istemci < 0 ? dinleyen_ : istemci, POLLIN, 0 },
                { sunucu, POLLIN, 0 } };
            if (::poll(p, 3, -1) < 0)
                break;
            if (p[0].revents & POLLIN) {
                char c[64];
                [[maybe_unused]] const auto n = ::read(uyandir_[0], c, sizeof c);
            }
            if (istemci < 0) {
                if (p[1].revents & POLLIN) {
                    istemci = ::accept(dinleyen_, nullptr, nullptr);
                    ++baglanti_;
                }
                continue;
            }
            if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::read(istemci, tampon, sizeof tampon);
                if (n <= 0 || (sunucu >= 0 && !yaz(sunucu, tampon, size_t(n)))) {
                    kapat();
                    continue;
                }
                if (sunucu < 0)
                    bekleyen.append(tampon, size_t(n));
            }
            if (sunucu >= 0 && (p[2].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::read(sunucu, tampon, sizeof tampon);
                if (n <= 0 || !yaz(istemci, tampon, size_t(n)))
                    kapat();
            }
        }
        kapat();
    }

    int hedef_;
    int dinleyen_ = -1;
    int uyandir_[2] = { -1, -1 };
    int kapi_ = 0;
    std::atomic_bool acik_ { false };
    std::atomic_bool bitir_ { false };
    std::atomic_int baglanti_ { 0 };
    std::thread ip_;
};

// The private keyring session of the whole test executable, started once, before the first
// keyring call of the process (the keyring library keeps its first connection). Empty on
// success, else what went wrong.
inline QString ozelAnahtarlikBaslat()
{
    static const QString sonuc = [] {
        // Never deleted: the daemons keep their sockets in the folder until the process ends.
        auto *klasor = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/belgebas-posta-XXXXXX"));
        if (!klasor->isValid())
            return QStringLiteral("geçici klasör yok");
        static AnahtarlikSurecleri surecler;
        return ozelAnahtarlikKur(klasor->path(), surecler);
    }();
    return sonuc;
}

} // namespace belgebas::test::posta
