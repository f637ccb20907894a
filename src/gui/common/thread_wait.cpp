/*
 * Runs short event loops, with user input held back, until the guarded thread reports finished or
 * is deleted, then joins it.
 */
#include "gui/common/thread_wait.h"

#include <QEventLoop>

namespace belgebas::gui {

void iplikBitmesiniBekle(QPointer<QThread> iplik)
{
    while (iplik && !iplik->isFinished()) {
        QEventLoop dongu;
        QObject::connect(iplik, &QThread::finished, &dongu, &QEventLoop::quit);
        if (!iplik->isFinished())
            dongu.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (iplik)
        iplik->wait();
}

} // namespace belgebas::gui
