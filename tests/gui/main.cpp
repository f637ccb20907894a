/*
 * Sets up a Qt application with names, a Turkish locale and Turkish translations, then runs each
 * test class in guiTestleri() in turn, or only the one named in BELGEBAS_GUI_SINIFI, and merges
 * their results into the exit code.
 */
#include "gui/gui_test.h"

#include "gui/app/application.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

namespace belgebas::test {

std::vector<TestYapici> &guiTestleri()
{
    // A function-local static is built on its first call, so the list exists whichever file
    // reaches it first.
    static std::vector<TestYapici> testler;
    return testler;
}

} // namespace belgebas::test

int main(int argc, char **argv)
{
    belgebas::gui::uygulamaAdlariniKur();
    QApplication uygulama(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    belgebas::gui::turkceCeviriYukle(uygulama);
    int sonuc = 0;
    // BELGEBAS_GUI_SINIFI=Ad runs only that test class (while working on one window).
    const QByteArray yalniz = qgetenv("BELGEBAS_GUI_SINIFI");
    for (const auto &yap : belgebas::test::guiTestleri()) {
        const std::unique_ptr<QObject> test = yap();
        if (!yalniz.isEmpty() && yalniz != test->metaObject()->className())
            continue;
        // OR-ing keeps the exit code nonzero once any class has failed; a later class that passes
        // cannot clear it.
        sonuc |= QTest::qExec(test.get(), argc, argv);
    }
    return sonuc;
}
