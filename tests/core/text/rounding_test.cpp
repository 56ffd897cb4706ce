// Rounding with halves to the even neighbour: a half that comes out of a
// product a hair off in binary still counts as the half, and a plain fraction
// of a large amount is never taken for one.
#include "core/text/rounding.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    double value;
    double expected;
};

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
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
        {1e12 + 0.5, 1e12},
        {1e12 + 1.5, 1e12 + 2},
        {-(1e12 + 0.5), -1e12},
        {-(1e12 + 1.5), -(1e12 + 2)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wz::RoundHalfEven(c.value), c.expected) << c.value;
}

TEST(RoundHalfEven, FractionsOfLargeAmountsAreNoHalves)
{
    const Case cases[] = {
        {5000001.497, 5000001}, // .497 is no half, however large the amount
        {5000001.503, 5000002},
        {50000001.46, 50000001},
        {-50000001.46, -50000001},
        {123456789.45, 123456789},
        {-123456789.55, -123456790},
        {5086909.4985, 5086909}, // a gross in forints: 12701.397 at 400.5
        {999999999.49, 999999999},
        {999999999999.4, 999999999999},
        {999999999999.6, 1e12},
        {-999999999999.4, -999999999999},
        {1e12 + 0.49, 1e12},
        {1e12 + 0.51, 1e12 + 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wz::RoundHalfEven(c.value), c.expected) << std::fixed << c.value;
}

TEST(RoundHalfEven, AtDecimalPlaces)
{
    struct DecimalCase {
        double value;
        int decimals;
        double expected;
    };
    const DecimalCase cases[] = {
        {16.666666, 2, 16.67},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {-0.125, 2, -0.12},
        {1.005, 2, 1.0}, // typed as a half, held a hair below it
        {1000 - 1000.01, 2, -0.01},
        {5000001.4949, 2, 5000001.49},
        {123456789.446, 2, 123456789.45},
        {999999999999.994, 2, 999999999999.99},
        {-999999999999.996, 2, -1e12},
        {2.5, 0, 2},
    };
    for (const DecimalCase &c : cases)
        EXPECT_DOUBLE_EQ(wz::RoundHalfEven(c.value, c.decimals), c.expected)
            << std::fixed << c.value << " at " << c.decimals;
}

} // namespace

TEST(RoundWhole, HalvesAndNearHalvesGoAwayFromZero)
{
    const struct {
        double value, rounded;
    } cases[] = {
        {2.5, 3},       {-2.5, -3},  {3.5, 4},         {0.49995, 1},
        {-0.49995, -1}, {0.4998, 0}, {134.5, 135},     {-135.4998, -135},
        {1000.0, 1000}, {0.0, 0},    {10813.5, 10814}, {-0.00005, -0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wz::RoundWhole(c.value), c.rounded) << c.value;
}

TEST(RoundHalfAway, HalvesGoAwayFromZeroOnlyWhenTheyAreHalves)
{
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {2.4999, 0, 2},
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {1.005, 2, 1.01}, // held a hair below
        {1.0049, 2, 1.0},
        {16.666666, 2, 16.67},
        {5000001.4949, 2, 5000001.49},
        {-1234.565, 2, -1234.57},
        {-999999999999.996, 2, -1e12},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(wz::RoundHalfAway(c.value, c.decimals), c.expected)
            << std::fixed << c.value << " at " << c.decimals;
}
