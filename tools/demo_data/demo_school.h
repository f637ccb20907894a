#pragma once

#include "fixtures/jet4_writer.h"

namespace belgebas::demo {

// A synthetic school in the companion program's three databases. Every name, number and
// address is made up; the same student count always gives the same bytes.
struct DemoOkulu {
    fixtures::JetDatabase sabit;   // Sabit.mdb
    fixtures::JetDatabase ogrenci; // Data/Kalfa.mdb
    fixtures::JetDatabase isletme; // Data/ISLETME.MDB
};

inline constexpr int kDemoOgrenciSayisi = 360;
inline constexpr int kEnCokOgrenci = 200000;

DemoOkulu demoOkuluUret(int ogrenciSayisi);

} // namespace belgebas::demo
