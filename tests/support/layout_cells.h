#pragma once

// What the layout page's tests compare and the screen they draw on.

#include "render/length.h"
#include "store/layout_table.h"

#include <QStringList>

namespace belgebas::test {

// A screen whose 100 % shows exactly 4 pixels per millimetre.
inline const double kDortPikselDpi = 4 * Length::kTwipsPerInch / Length::kTwipsPerMm;

// Everything the table holds that an edit can change (columns 1..12).
inline QStringList hucreler(const LayoutTable &t)
{
    QStringList d;
    for (int r = 1; r <= kLayoutRows; ++r)
        for (int k = 1; k <= KolSabitDeger; ++k)
            d << t.cell(r, k);
    return d;
}

} // namespace belgebas::test
