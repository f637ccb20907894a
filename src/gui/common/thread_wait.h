#pragma once

#include <QPointer>
#include <QThread>

namespace belgebas::gui {

// Waits for a worker thread to end while the event loop runs (without user input), so what the
// worker sends on its way out is delivered. Takes its own guard of the thread: something the loop
// delivers may delete the object that started the worker, and the wait must not touch it then.
void iplikBitmesiniBekle(QPointer<QThread> iplik);

} // namespace belgebas::gui
