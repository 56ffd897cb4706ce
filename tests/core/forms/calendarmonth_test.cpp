// The calendar pop-up's month grid, key moves and hit areas.
#include "core/forms/calendarmonth.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

struct MoveCase {
    QDate from;
    int key;
    QDate to;
};

class CalendarKey : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CalendarKey, MovesTheCurrentDate)
{
    const MoveCase &c = GetParam();
    EXPECT_EQ(CalendarMove(c.from, c.key), c.to)
        << qPrintable(c.from.toString(Qt::ISODate)) << " key " << c.key;
}

INSTANTIATE_TEST_SUITE_P(Cases, CalendarKey,
                         ::testing::Values(
                             // Page Down: the days of the current month forward (31 from January).
                             MoveCase{QDate(2024, 1, 31), Qt::Key_PageDown, QDate(2024, 3, 2)},
                             MoveCase{QDate(2024, 2, 10), Qt::Key_PageDown, QDate(2024, 3, 10)},
                             MoveCase{QDate(2024, 12, 31), Qt::Key_PageDown, QDate(2025, 1, 31)},
                             // Page Up: the days of the previous month back (29 in February 2024).
                             MoveCase{QDate(2024, 3, 31), Qt::Key_PageUp, QDate(2024, 3, 2)},
                             MoveCase{QDate(2024, 1, 15), Qt::Key_PageUp,
                                      QDate(2023, 12, 15)}, // December: 31
                             MoveCase{QDate(2023, 3, 1), Qt::Key_PageUp, QDate(2023, 2, 1)},
                             // Home: a year forward, minding 29 February.
                             MoveCase{QDate(2024, 1, 15), Qt::Key_Home, QDate(2025, 1, 15)},
                             MoveCase{QDate(2023, 6, 1), Qt::Key_Home, QDate(2024, 6, 1)},
                             MoveCase{QDate(2023, 1, 10), Qt::Key_Home, QDate(2024, 1, 10)},
                             MoveCase{QDate(2024, 2, 29), Qt::Key_Home, QDate(2025, 3, 1)},
                             // End: a year back.
                             MoveCase{QDate(2025, 1, 15), Qt::Key_End, QDate(2024, 1, 15)},
                             MoveCase{QDate(2024, 6, 1), Qt::Key_End, QDate(2023, 6, 1)},
                             MoveCase{QDate(2025, 3, 10), Qt::Key_End, QDate(2024, 3, 10)},
                             MoveCase{QDate(2024, 3, 1), Qt::Key_End, QDate(2023, 3, 2)},
                             // Days and weeks.
                             MoveCase{QDate(2024, 3, 1), Qt::Key_Left, QDate(2024, 2, 29)},
                             MoveCase{QDate(2024, 12, 31), Qt::Key_Right, QDate(2025, 1, 1)},
                             MoveCase{QDate(2024, 1, 3), Qt::Key_Up, QDate(2023, 12, 27)},
                             MoveCase{QDate(2024, 1, 31), Qt::Key_Down, QDate(2024, 2, 7)},
                             MoveCase{QDate(2024, 1, 31), Qt::Key_A, QDate(2024, 1, 31)}));

TEST(CalendarMonth, January2023StartsInTheSundayColumn)
{
    const CalendarMonth m = BuildCalendarMonth(QDate(2023, 1, 17));
    EXPECT_EQ(m.firstCell, 1);
    EXPECT_EQ(m.cells[0], "1");
    EXPECT_EQ(m.cells[30], "31");
    EXPECT_TRUE(m.cells[31].isEmpty());
    EXPECT_EQ(m.currentCell, 17);
}

TEST(CalendarMonth, DaysFollowTheWeekdayOfTheFirst)
{
    // 1 February 2024 was a Thursday: the fifth column.
    const CalendarMonth m = BuildCalendarMonth(QDate(2024, 2, 29));
    EXPECT_EQ(m.firstCell, 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(m.cells[i].isEmpty());
    EXPECT_EQ(m.cells[4], "1");
    EXPECT_EQ(m.cells[32], "29");
    EXPECT_TRUE(m.cells[33].isEmpty());
    EXPECT_EQ(m.currentCell, 33);
    EXPECT_EQ(CalendarDayNames().first(), "Va");
    EXPECT_EQ(CalendarDayNames().size(), 7);
}

TEST(CalendarMetrics, GeometryFollowsTheFont)
{
    const CalendarMetrics m = CalendarMetrics::FromFont(5, 10); // cw 8, rh 13
    EXPECT_EQ(m.cw, 8);
    EXPECT_EQ(m.rh, 13);
    EXPECT_EQ(m.WindowSize(), QSize(176, 106));
    EXPECT_EQ(m.CellRect(1), QRect(4, 28, 24, 13));
    EXPECT_EQ(m.CellRect(9), QRect(28, 41, 24, 13));
    // Hit test: the middle of every cell finds that cell, outside finds none.
    for (int cell = 1; cell <= 42; ++cell)
        EXPECT_EQ(m.CellAt(m.CellRect(cell).center()), cell);
    EXPECT_EQ(m.CellAt(QPoint(10, 20)), 0);
    EXPECT_EQ(m.CellAt(QPoint(3, 30)), 0);
    EXPECT_EQ(m.CellAt(QPoint(10, 8 * 13 + 2)), 0);
    // Rounded to the nearest: 1.6 x 4 = 6.4 gives 6.
    EXPECT_EQ(CalendarMetrics::FromFont(4, 9).cw, 6);
    EXPECT_EQ(CalendarMetrics::FromFont(4, 9).rh, 12);
}

TEST(CalendarMetrics, TheTopCornersTurnTheMonth)
{
    const CalendarMetrics m = CalendarMetrics::FromFont(5, 10);
    EXPECT_TRUE(m.IsPreviousMonthSpot(QPoint(10, 10)));
    EXPECT_FALSE(m.IsPreviousMonthSpot(QPoint(26, 10)));
    EXPECT_TRUE(m.IsNextMonthSpot(QPoint(150, 10)));
    EXPECT_TRUE(m.IsNextMonthSpot(m.RightArrowRect().center()));
    EXPECT_FALSE(m.IsNextMonthSpot(QPoint(149, 10)));
    EXPECT_FALSE(m.IsNextMonthSpot(QPoint(160, 26)));
}

} // namespace
