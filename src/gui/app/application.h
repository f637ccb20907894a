#pragma once

class QCoreApplication;

namespace belgebas::gui {

// The names the per-user data folder is made of: one folder "belgebas" (no organisation
// folder above it). Call before the application object is made.
void uygulamaAdlariniKur();

// Loads Qt's own Turkish texts, so that standard buttons read Evet, Hayır, Tamam, İptal.
// False when the translation is not installed.
bool turkceCeviriYukle(QCoreApplication &uygulama);

// main() of belgebas:
//   belgebas [--data-dir DIR]     the program on the data folder (else BELGEBAS_HOME, else the
//                                 per-user folder)
//   --screens DIR                 saves every window's picture as DIR/<objectName>.png
//   --exit-after-paint            prints the time from process start (BELGEBAS_START_NS, in
//                                 nanoseconds since the epoch, else from main) to the main
//                                 window's first paint, and ends
int belgebasMain(int argc, char **argv);

} // namespace belgebas::gui
