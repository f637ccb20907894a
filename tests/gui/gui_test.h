#pragma once

// One QtTest executable for the windows: each test class registers itself here and main runs
// them all on the offscreen platform.

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace belgebas::test {

using TestYapici = std::function<std::unique_ptr<QObject>()>;
std::vector<TestYapici> &guiTestleri();

template <typename T> struct GuiTestKaydi {
    GuiTestKaydi()
    {
        guiTestleri().push_back([] { return std::make_unique<T>(); });
    }
};

} // namespace belgebas::test

#define BELGEBAS_GUI_TESTI(Sinif) static const belgebas::test::GuiTestKaydi<Sinif> Sinif##_kaydi;
