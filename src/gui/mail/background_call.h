#pragma once

#include <QEventLoop>
#include <QThread>

#include <functional>
#include <optional>

namespace belgebas::gui {

// Runs is on a thread of its own and returns its result, while the user-interface thread goes on
// repainting (the keyring may take a while to answer, an unlock prompt of the desktop included).
// Clicks and keys wait until it is done; the caller keeps its window from closing meanwhile.
template <typename T> T arkaPlandaCalistir(const std::function<T()> &is)
{
    std::optional<T> sonuc;
    QEventLoop dongu;
    QThread *ip = QThread::create([&] { sonuc = is(); });
    // Queued: a thread that ends before the loop starts still ends it.
    QObject::connect(ip, &QThread::finished, &dongu, &QEventLoop::quit, Qt::QueuedConnection);
    ip->start();
    dongu.exec(QEventLoop::ExcludeUserInputEvents);
    ip->wait();
    delete ip;
    return std::move(*sonuc);
}

} // namespace belgebas::gui
