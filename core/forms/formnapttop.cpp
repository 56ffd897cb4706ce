#include "core/forms/formnapttop.h"

#include "core/forms/popupplacement.h"
#include "core/forms/dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace wz {

namespace {

bool isCalendarKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

void drawFrame(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void drawArrow(QPainter &p, const QRect &box, bool right)
{
    p.fillRect(box, Qt::lightGray);
    drawFrame(p, box, Qt::white, Qt::darkGray);
    const QPoint c = box.center();
    const int s = 4;
    QPolygon tri;
    if (right)
        tri << QPoint(c.x() - s / 2, c.y() - s) << QPoint(c.x() - s / 2, c.y() + s)
            << QPoint(c.x() + s / 2 + 1, c.y());
    else
        tri << QPoint(c.x() + s / 2, c.y() - s) << QPoint(c.x() + s / 2, c.y() + s)
            << QPoint(c.x() - s / 2 - 1, c.y());
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(tri);
    p.setBrush(Qt::NoBrush);
}

} // namespace

TFormNaptTop::TFormNaptTop(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      font_(QStringLiteral("MS Sans Serif"), 6)
{
    setObjectName(QStringLiteral("FormNaptTop"));
    setFont(font_);
    const QFontMetrics fm(font_);
    metrics_ = CalendarMetrics::FromFont(fm.averageCharWidth(), fm.height());
    setFixedSize(metrics_.WindowSize());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    setPalette(pal);
    setAutoFillBackground(true);
    SetCurrentDate(QDate::currentDate());
}

void TFormNaptTop::SetCurrentDate(QDate date)
{
    current_ = date.isValid() ? date : QDate::currentDate();
    month_ = BuildCalendarMonth(current_);
    update();
}

void TFormNaptTop::moveTo(QDate date)
{
    if (!date.isValid())
        return;
    const bool newMonth = date.year() != current_.year() || date.month() != current_.month();
    const int oldCell = month_.currentCell;
    current_ = date;
    if (newMonth) {
        month_ = BuildCalendarMonth(current_);
        update();
        return;
    }
    month_.currentCell = month_.firstCell + current_.day() - 1;
    update(metrics_.CellRect(oldCell).adjusted(-1, -1, 1, 1));
    update(metrics_.CellRect(month_.currentCell).adjusted(-1, -1, 1, 1));
    update(metrics_.TitleRect());
}

bool TFormNaptTop::isDayCell(int cell) const
{
    return cell >= 1 && cell <= 42 && !month_.cells[cell - 1].isEmpty();
}

QDate TFormNaptTop::dateOfCell(int cell) const
{
    return QDate(current_.year(), current_.month(), month_.cells[cell - 1].toInt());
}

void TFormNaptTop::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor silver(0xc0, 0xc0, 0xc0);
    const QSize size = metrics_.WindowSize();
    p.fillRect(rect(), silver);
    drawFrame(p, QRect(QPoint(0, 0), size - QSize(1, 1)), Qt::white, Qt::darkGray);

    QFont bold = font_;
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(metrics_.TitleRect(), Qt::AlignCenter,
               current_.toString(QStringLiteral("yyyy.MM.dd.")).left(8));

    p.setFont(font_);
    for (int column = 0; column < 7; ++column)
        p.drawText(metrics_.DayNameRect(column), Qt::AlignCenter, CalendarDayNames()[column]);
    const int lineY = 2 * metrics_.rh + 1;
    p.setPen(Qt::darkGray);
    p.drawLine(4, lineY, 21 * metrics_.cw + 3, lineY);
    p.setPen(Qt::white);
    p.drawLine(4, lineY + 1, 21 * metrics_.cw + 3, lineY + 1);

    for (int cell = 1; cell <= 42; ++cell) {
        const QRect r = metrics_.CellRect(cell);
        const bool selected = cell == month_.currentCell;
        p.setFont(selected ? bold : font_);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, month_.cells[cell - 1]);
        if (selected)
            drawFrame(p, r.adjusted(0, 0, -1, -1), Qt::darkGray, Qt::white);
    }
    drawArrow(p, metrics_.LeftArrowRect(), false);
    drawArrow(p, metrics_.RightArrowRect(), true);
}

void TFormNaptTop::keyPressEvent(QKeyEvent *event)
{
    // Keys act when released; the press must not reach the dialog's own
    // Enter and Esc handling.
    if (isCalendarKey(event->key()))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

void TFormNaptTop::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat() || !isCalendarKey(event->key())) {
        QDialog::keyReleaseEvent(event);
        return;
    }
    event->accept();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        break;
    case Qt::Key_Escape:
        reject();
        break;
    default:
        moveTo(CalendarMove(current_, event->key()));
    }
}

void TFormNaptTop::mousePressEvent(QMouseEvent *event)
{
    const int cell = metrics_.CellAt(event->position().toPoint());
    if (!isDayCell(cell))
        return;
    moveTo(dateOfCell(cell));
    tracking_ = true;
}

void TFormNaptTop::mouseMoveEvent(QMouseEvent *event)
{
    if (!tracking_)
        return;
    const int cell = metrics_.CellAt(event->position().toPoint());
    if (isDayCell(cell) && cell != month_.currentCell)
        moveTo(dateOfCell(cell));
}

void TFormNaptTop::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (metrics_.IsPreviousMonthSpot(pos))
        moveTo(CalendarMove(current_, Qt::Key_PageUp));
    else if (metrics_.IsNextMonthSpot(pos))
        moveTo(CalendarMove(current_, Qt::Key_PageDown));
    if (tracking_) {
        tracking_ = false;
        accept();
    }
}

namespace {

QDate runCalendar(QWidget *owner, QDate start, const std::function<QPoint(QSize)> &place)
{
    TFormNaptTop popup(owner);
    popup.SetCurrentDate(start);
    popup.move(place(popup.size()));
    if (ExecModal(popup) != QDialog::Accepted)
        return QDate();
    return popup.CurrentDate();
}

} // namespace

QDate RunCalendarPopup(QWidget *field, QDate start)
{
    return runCalendar(field, start, [field](QSize size) { return PlacePopupBelow(field, size); });
}

void ShowCalendar(QWidget *form)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && form && focus->window() == form->window()) {
        RunCalendarPopup(focus, QDate::currentDate());
        return;
    }
    runCalendar(form, QDate::currentDate(), [form](QSize size) {
        const QPoint centre = form ? form->mapToGlobal(form->rect().center()) : QPoint();
        return centre - QPoint(size.width() / 2, size.height() / 2);
    });
}

} // namespace wz
