// The calendar pop-up of the date fields: a small borderless month grid,
// moved by the keys and the mouse, closed with Enter (the chosen day) or Esc.
#pragma once

#include "core/forms/calendarmonth.h"

#include <QDate>
#include <QDialog>

namespace wz {

class TFormNaptTop : public QDialog {
    Q_OBJECT
public:
    explicit TFormNaptTop(QWidget *owner = nullptr);

    QDate CurrentDate() const { return current_; }
    void SetCurrentDate(QDate date);

    const CalendarMetrics &Metrics() const { return metrics_; }
    const CalendarMonth &Month() const { return month_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void moveTo(QDate date);
    bool isDayCell(int cell) const;
    QDate dateOfCell(int cell) const;

    QFont font_;
    CalendarMetrics metrics_;
    CalendarMonth month_;
    QDate current_;
    bool tracking_ = false;
};

// Shows the calendar modally below `field` (above it near the bottom of the
// screen), starting on `start`; the chosen date, or an invalid date when it
// was closed with Esc.
QDate RunCalendarPopup(QWidget *field, QDate start);

// The calendar on today for looking a date up (F11 when there is no calendar
// program): below the form's focused control, else in the middle of the form.
void ShowCalendar(QWidget *form);

} // namespace wz
