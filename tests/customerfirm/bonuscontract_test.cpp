// The rules of a bonus contract without the database: the stored band
// limits and the thresholds shown from them, the reliability code, and how
// a saved interval is cut out of another record.
#include "customerfirm/bonuscontract.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

BandValues Rows(std::initializer_list<std::pair<int, double>> values)
{
    BandValues v{};
    for (const auto &[row, value] : values)
        v[row] = value;
    return v;
}

TEST(BonusBands, StoredLimitsAndTheThresholdsShownFromThem)
{
    struct Case {
        const char *name;
        BandValues thresholds;
        BandValues percents;
        BandValues limits;
        BandValues shownAgain;
    };
    const Case cases[] = {
        {"two bands", Rows({{2, 1000}, {3, 5000}}), Rows({{2, 2}, {3, 3.5}}),
         Rows({{1, 1000}, {2, 5000}, {3, kOpenBand}}), Rows({{2, 1000}, {3, 5000}})},
        {"no band", {}, {}, Rows({{1, kOpenBand}}), {}},
        // A threshold under an empty row is not kept.
        {"gap at row 2",
         Rows({{3, 5000}}),
         Rows({{3, 4}}),
         Rows({{1, kOpenBand}, {3, kOpenBand}}),
         {}},
        {"every row",
         Rows({{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}),
         Rows({{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}),
         Rows({{1, 2},
               {2, 3},
               {3, 4},
               {4, 5},
               {5, 6},
               {6, 7},
               {7, 8},
               {8, 9},
               {9, 10},
               {10, kOpenBand}}),
         Rows({{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BandValues limits = StoredBandLimits(c.thresholds, c.percents);
        EXPECT_EQ(limits, c.limits);
        EXPECT_EQ(ShownThresholds(limits, c.percents), c.shownAgain);
    }
}

TEST(BonusBands, ReliabilityCodeReadsBack)
{
    struct Case {
        bool reliable, moratorium;
        int days;
        const char *code;
        const char *shownDays;
    };
    for (const Case &c : {Case{false, false, 0, "N", ""}, Case{true, false, 0, "I-1", "0"},
                          Case{true, true, 30, "I30", "30"}, Case{true, true, 0, "I0", "0"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ReliabilityCode(c.reliable, c.moratorium, c.days), c.code);
        const Reliability r = ReadReliability(c.code);
        EXPECT_EQ(r.reliable, c.reliable);
        EXPECT_EQ(r.moratorium, c.moratorium);
        EXPECT_EQ(r.days, c.shownDays);
    }
}

TEST(BonusBands, SavedIntervalIsCutOutOfTheOthers)
{
    const YearInterval saved{2024, 2026};
    struct Case {
        YearInterval other;
        QList<YearInterval> left;
    };
    const Case cases[] = {
        {{2026, 2028}, {{2027, 2028}}},
        {{2025, 2025}, {}},
        {{2024, 2026}, {}},
        {{2020, 2026}, {{2020, 2023}}},
        {{2023, 2024}, {{2023, 2023}}},
        {{2020, 2030}, {{2020, 2023}, {2027, 2030}}},
        {{2010, 2015}, {{2010, 2015}}},
        {{2027, 2027}, {{2027, 2027}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1-%2").arg(c.other.from).arg(c.other.to).toStdString());
        EXPECT_EQ(CutOut(c.other, saved), c.left);
    }
}

} // namespace
