/*
 * Checks Length conversions: one millimetre is the program's 56.7 twips, not the exact 1440/25.4,
 * and one point is 20 twips. The checks also cover device units per inch, addition, and rounding
 * to single precision.
 */
#include "render/length.h"

#include <gtest/gtest.h>

using namespace belgebas;

TEST(Length, ProgramFactorAndUnits)
{
    struct Case {
        double mm;
        double twips;
    } cases[] = { { 1, 56.7 }, { 297, 16839.9 }, { 250, 14175 }, { 180, 10206 }, { -10, -567 } };
    for (const auto &c : cases) {
        EXPECT_NEAR(Length::mm(c.mm).toTwips(), c.twips, 1e-9) << c.mm;
        EXPECT_NEAR(Length::twips(c.twips).toMm(), c.mm, 1e-9) << c.mm;
    }
    EXPECT_DOUBLE_EQ(Length::points(10).toTwips(), 200);
    EXPECT_DOUBLE_EQ(Length::twips(1440).toPoints(), 72);
    // 1440 twips is one inch, so at 300 device units per inch it becomes 300.
    EXPECT_DOUBLE_EQ(Length::twips(1440).toDevice(300), 300);
    EXPECT_DOUBLE_EQ((Length::mm(2) + Length::mm(3)).toTwips(), Length::mm(5).toTwips());
    // 297 mm in single precision, as the report keeps it.
    EXPECT_EQ(Length::mm(297).singlePrecision().toTwips(), static_cast<double>(16839.9f));
}
