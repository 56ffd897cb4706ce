// The calendar pop-up driven by keys and the mouse, offscreen.
#include "core/forms/formnapttop.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace wz;

namespace {

TEST(FormNaptTop, PageDownFromTheLastOfJanuary)
{
    TFormNaptTop cal;
    cal.SetCurrentDate(QDate(2024, 1, 31));
    QTest::keyClick(&cal, Qt::Key_PageDown);
    EXPECT_EQ(cal.CurrentDate(), QDate(2024, 3, 2));
    EXPECT_EQ(cal.Month().currentCell, 7); // 1 March 2024 was a Friday
    QTest::keyClick(&cal, Qt::Key_Left);
    QTest::keyClick(&cal, Qt::Key_Up);
    EXPECT_EQ(cal.CurrentDate(), QDate(2024, 2, 23));
}

TEST(FormNaptTop, EnterChoosesEscCancels)
{
    TFormNaptTop cal;
    cal.SetCurrentDate(QDate(2024, 5, 10));
    QTest::keyClick(&cal, Qt::Key_Right);
    QTest::keyClick(&cal, Qt::Key_Return);
    EXPECT_EQ(cal.result(), QDialog::Accepted);
    EXPECT_EQ(cal.CurrentDate(), QDate(2024, 5, 11));

    TFormNaptTop other;
    other.SetCurrentDate(QDate(2024, 5, 10));
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

TEST(FormNaptTop, AClickOnADayChoosesIt)
{
    TFormNaptTop cal;
    cal.SetCurrentDate(QDate(2023, 1, 17));
    cal.show();
    const CalendarMetrics &m = cal.Metrics();
    // January 2023 begins in the first cell: the 9th stands in cell 9.
    QTest::mouseClick(&cal, Qt::LeftButton, Qt::NoModifier, m.CellRect(9).center());
    EXPECT_EQ(cal.CurrentDate(), QDate(2023, 1, 9));
    EXPECT_EQ(cal.result(), QDialog::Accepted);
}

TEST(FormNaptTop, ABlankCellAndTheArrowsChooseNothing)
{
    TFormNaptTop cal;
    cal.SetCurrentDate(QDate(2024, 2, 10)); // February 2024 starts in cell 5
    cal.show();
    const CalendarMetrics &m = cal.Metrics();
    QTest::mouseClick(&cal, Qt::LeftButton, Qt::NoModifier, m.CellRect(2).center());
    EXPECT_EQ(cal.CurrentDate(), QDate(2024, 2, 10));
    QTest::mouseClick(&cal, Qt::LeftButton, Qt::NoModifier, m.RightArrowRect().center());
    EXPECT_EQ(cal.CurrentDate(), QDate(2024, 3, 10)); // as Page Down
    QTest::mouseClick(&cal, Qt::LeftButton, Qt::NoModifier, m.LeftArrowRect().center());
    EXPECT_EQ(cal.CurrentDate(), QDate(2024, 2, 10)); // as Page Up
    EXPECT_TRUE(cal.isVisible());
    EXPECT_NE(cal.result(), QDialog::Accepted);
}

} // namespace
