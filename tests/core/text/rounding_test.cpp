// Whole-unit rounding with halves to the even neighbour, also where the half
// comes out of a product a hair off in binary.
#include "core/text/rounding.h"

#include <gtest/gtest.h>

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    struct Case {
        double value;
        double expected;
    };
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999, 2},
        {2.5001, 3},
        {-0.4, 0},
        {27 * 400.5, 10814},
        {127 * 400.5, 50864},
        {0.1 * 3 * 5, 2}, // 1.5000000000000002 counts as the half
        {21.259842519685, 21},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wz::RoundHalfEven(c.value), c.expected) << c.value;
    EXPECT_DOUBLE_EQ(wz::RoundHalfEven(16.666666, 2), 16.67);
    EXPECT_DOUBLE_EQ(wz::RoundHalfEven(0.125, 2), 0.12);
}
