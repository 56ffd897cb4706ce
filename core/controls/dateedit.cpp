#include "core/controls/dateedit.h"

#include "core/text/datetext.h"
#include "core/controls/fieldfocus.h"
#include "core/forms/formnapttop.h"
#include "core/forms/messages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <functional>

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

// Runs its callback once, when the mouse button that is down now has been
// released and the release has done its work.
class AfterMouseRelease : public QObject {
public:
    AfterMouseRelease(QObject *owner, std::function<void()> then)
        : QObject(owner), then_(std::move(then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, parent(), then_);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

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
        takeFocusBack();
        return;
    }
    SetValue(*date);
    emit Exited();
}

bool TdateEdit::Readable() const
{
    return IsEmptyDateText(text()) || ParseDateText(text().left(10)).has_value();
}

bool TdateEdit::Complete() const
{
    return !displayText().contains(u'_');
}

void TdateEdit::takeFocusBack()
{
    // The field keeps the cursor until it holds a date. A click that took
    // the cursor away is let finish first, so that "Rendben" can say what
    // is wrong and "Mégsem" can drop the edit.
    const auto back = [this] {
        if (!Readable() && isEnabled() && isVisible())
            setFocus(Qt::OtherFocusReason);
    };
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        new AfterMouseRelease(this, back);
    else
        QTimer::singleShot(0, this, back);
}

void TdateEdit::openCalendar()
{
    const QDate chosen = RunCalendarPopup(this, value_);
    if (chosen.isValid())
        SetValue(chosen);
}

bool CheckDateField(TdateEdit *field)
{
    if (field->Readable())
        return true;
    ShowError(QStringLiteral("Hibás dátum"));
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

void TdateEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    button_->PlaceIn(this);
}

} // namespace wz
