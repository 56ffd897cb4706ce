#include "core/forms/calendarmonth.h"

#include <Qt>

#include <cmath>

namespace wz {

namespace {

// Round to nearest, halves to even.
int roundEven(double v)
{
    return int(std::nearbyint(v));
}

int daysInMonth(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

} // namespace

const QStringList &CalendarDayNames()
{
    static const QStringList names{QStringLiteral("Va"), QStringLiteral("Hé"), QStringLiteral("Ke"),
                                   QStringLiteral("Sz"), QStringLiteral("Cs"), QStringLiteral("Pé"),
                                   QStringLiteral("Sz")};
    return names;
}

int CalendarWeekday(QDate date)
{
    return date.dayOfWeek() % 7 + 1;
}

CalendarMonth BuildCalendarMonth(QDate current)
{
    CalendarMonth m;
    m.firstCell = CalendarWeekday(QDate(current.year(), current.month(), 1));
    for (int d = 1; d <= current.daysInMonth(); ++d)
        m.cells[m.firstCell + d - 2] = QString::number(d);
    m.currentCell = m.firstCell + current.day() - 1;
    return m;
}

QDate CalendarMove(QDate current, int key)
{
    const int year = current.year();
    const int month = current.month();
    switch (key) {
    case Qt::Key_Left:
        return current.addDays(-1);
    case Qt::Key_Right:
        return current.addDays(1);
    case Qt::Key_Up:
        return current.addDays(-7);
    case Qt::Key_Down:
        return current.addDays(7);
    case Qt::Key_PageUp:
        return current.addDays(month == 1 ? -31 : -daysInMonth(year, month - 1));
    case Qt::Key_PageDown:
        return current.addDays(daysInMonth(year, month));
    case Qt::Key_Home: {
        QDate d = current;
        if (QDate::isLeapYear(year) && month <= 2)
            d = d.addDays(1);
        d = d.addDays(365);
        if (QDate::isLeapYear(d.year()) && d.month() > 3)
            d = d.addDays(1);
        return d;
    }
    case Qt::Key_End: {
        QDate d = current;
        if (QDate::isLeapYear(year) && month > 3)
            d = d.addDays(-1);
        d = d.addDays(-365);
        if (QDate::isLeapYear(d.year()) && d.month() <= 2)
            d = d.addDays(-1);
        return d;
    }
    default:
        return current;
    }
}

CalendarMetrics CalendarMetrics::FromFont(int averageCharWidth, int charHeight)
{
    CalendarMetrics m;
    m.cw = roundEven(averageCharWidth * 1.6);
    m.rh = roundEven(charHeight * 4.0 / 3.0);
    return m;
}

QRect CalendarMetrics::TitleRect() const
{
    return QRect(QPoint(20, 2), QPoint(WindowSize().width() - 20, rh));
}

QRect CalendarMetrics::DayNameRect(int column) const
{
    return QRect(4 + 3 * cw * column, rh + 2, 3 * cw, rh);
}

QRect CalendarMetrics::CellRect(int cell) const
{
    const int column = (cell - 1) % 7;
    const int row = (cell - 1) / 7 + 1;
    return QRect(4 + 3 * cw * column, rh * (row + 1) + 2, 3 * cw, rh);
}

QRect CalendarMetrics::RightArrowRect() const
{
    return QRect(QPoint(21 * cw - 12, 2), QPoint(21 * cw + 4, 18));
}

int CalendarMetrics::CellAt(QPoint p) const
{
    const int x = p.x() - 4;
    const int y = p.y() - (2 * rh + 2);
    if (x < 0 || y < 0 || x >= 21 * cw || y >= 6 * rh)
        return 0;
    return (y / rh) * 7 + x / (3 * cw) + 1;
}

bool CalendarMetrics::IsPreviousMonthSpot(QPoint p) const
{
    return p.y() <= 25 && p.x() <= 25;
}

bool CalendarMetrics::IsNextMonthSpot(QPoint p) const
{
    // The right arrow's strip: 26 pixels from the right edge, wherever the
    // font puts that edge.
    return p.y() <= 25 && p.x() >= WindowSize().width() - 26;
}

} // namespace wz
