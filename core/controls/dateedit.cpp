#include "core/controls/dateedit.h"

#include "core/text/datetext.h"
#include "core/controls/fieldfocus.h"
#include "core/forms/formnapttop.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace wz {

namespace {

// The calendar glyph of the button: a sheet with a dark header and a grid.
QIcon calendarGlyph()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, Qt::darkBlue);
    for (int x = 4; x < 14; x += 3)
        for (int y = 8; y < 14; y += 2)
            p.drawPoint(x, y);
    return QIcon(pm);
}

} // namespace

TdateButton::TdateButton(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("dateButton"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setIcon(calendarGlyph());
}

void TdateButton::PlaceIn(QLineEdit *edit)
{
    const int side = edit->height();
    setGeometry(edit->width() - side, 0, side, side);
    edit->setTextMargins(0, 0, side, 0);
}

TdateEdit::TdateEdit(QWidget *parent) : QLineEdit(parent), value_(EmptyDate())
{
    setInputMask(DateEditMask);
    button_ = new TdateButton(this);
    connect(button_, &QToolButton::clicked, this, &TdateEdit::openCalendar);
    connect(this, &QLineEdit::textChanged, this, &TdateEdit::textFollowed);
    button_->PlaceIn(this);
}

void TdateEdit::SetValue(QDate value)
{
    value_ = value;
    setText(DateDisplayText(value));
}

void TdateEdit::textFollowed(const QString &text)
{
    if (const std::optional<QDate> date = ParseDateText(text.left(10)))
        value_ = *date;
}

void TdateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        button_->click();
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Esc selects the text; it does not undo the typing.
        selectAll();
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TdateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!MovesWithinTheForm(event) || !window()->isVisible())
        return;
    if (IsEmptyDateText(text())) {
        SetValue(EmptyDate());
        emit Exited();
        return;
    }
    const std::optional<QDate> date = ParseDateText(text().left(10));
    if (!date) {
        QApplication::beep();
        // The field keeps the cursor until it holds a date.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        return;
    }
    SetValue(*date);
    emit Exited();
}

void TdateEdit::openCalendar()
{
    const QDate chosen = RunCalendarPopup(this, value_);
    if (chosen.isValid())
        SetValue(chosen);
}

void TdateEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    button_->PlaceIn(this);
}

} // namespace wz
