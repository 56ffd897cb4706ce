// The calendar pop-up's month grid, its key moves and its geometry, kept
// apart from the window so that they are tested without one.
#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace wz {

// Day names of the header row, Sunday first.
const QStringList &CalendarDayNames();

// Weekday with Sunday = 1 ... Saturday = 7.
int CalendarWeekday(QDate date);

// Six weeks of seven cells; day d of the month stands in cell first + d - 1
// (cells counted from 1), every other cell is blank.
struct CalendarMonth {
    std::array<QString, 42> cells;
    int firstCell = 1;   // cell of the 1st
    int currentCell = 1; // cell of the current day
};

CalendarMonth BuildCalendarMonth(QDate current);

// The date a key moves to (Left/Right a day, Up/Down a week, Page Up/Down a
// month's days, Home/End a year); other keys leave the date alone.
QDate CalendarMove(QDate current, int key);

// Cell unit and row height from the pop-up font; everything else follows.
struct CalendarMetrics {
    int cw = 8;
    int rh = 13;

    static CalendarMetrics FromFont(int averageCharWidth, int charHeight);

    QSize WindowSize() const { return QSize(21 * cw + 8, 8 * rh + 2); }
    QRect TitleRect() const;
    QRect DayNameRect(int column) const; // column 0..6
    QRect CellRect(int cell) const;      // cell 1..42
    QRect LeftArrowRect() const { return QRect(QPoint(4, 2), QPoint(20, 18)); }
    QRect RightArrowRect() const;
    int CellAt(QPoint p) const;               // 0 outside the day grid
    bool IsPreviousMonthSpot(QPoint p) const; // top strip, left end
    bool IsNextMonthSpot(QPoint p) const;     // top strip, right end
};

} // namespace wz
