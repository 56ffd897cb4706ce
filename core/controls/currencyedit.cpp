#include "core/controls/currencyedit.h"

#include "core/text/amounttext.h"
#include "core/controls/fieldfocus.h"
#include "core/forms/formcalculator.h"
#include "core/controls/pasterouting.h"
#include "core/forms/messages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace wz {

namespace {

// What a typed or pasted character puts into the text: "." and "," the
// decimal point, digits and "-" themselves, anything else nothing (null).
QChar amountChar(QChar c)
{
    if (c == u'.' || c == u',')
        return AmountDecimalSeparator;
    return (c >= u'0' && c <= u'9') || c == u'-' ? c : QChar();
}

} // namespace

TCurrencyEdit::TCurrencyEdit(QWidget *parent)
    : QLineEdit(parent), displayFormat_(DefaultAmountDisplayFormat)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setToolTip(QStringLiteral("c - törlés, k - kalkulátor"));
    resize(121, 25);
    showValue();
    RoutePastes(this, [this](const QString &pasted) -> std::optional<QString> {
        if (isReadOnly())
            return std::nullopt;
        QString put;
        for (const QChar c : pasted) {
            if (const QChar a = amountChar(c); !a.isNull())
                put += a;
        }
        return put;
    });
}

void TCurrencyEdit::SetValue(double value)
{
    value_ = value;
    showValue();
}

void TCurrencyEdit::SetDisplayFormat(const QString &format)
{
    displayFormat_ = format;
    showValue();
}

void TCurrencyEdit::showValue()
{
    setText(FormatAmountPicture(value_, displayFormat_));
}

void TCurrencyEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.size() != 1 || !typed[0].isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Editing and moving keys (Backspace, Delete, arrows, shortcuts) as usual.
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar c = typed[0];
    if (c == u'c' || c == u'C') {
        if (!isReadOnly() && isEnabled()) {
            setText(QStringLiteral("0"));
            selectAll();
        }
        return;
    }
    if (c == u'k' || c == u'K') {
        openCalculator();
        return;
    }
    c = amountChar(c);
    if (c.isNull())
        return;
    if (c != typed[0]) {
        insert(QString(c));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCurrencyEdit::openCalculator()
{
    const std::optional<QString> result = RunCalculatorForField(this);
    if (!result)
        return;
    // A result that is no number ("Error") leaves the amount alone.
    if (const std::optional<double> value = ParseNumberText(*result))
        SetValue(*value);
}

void TCurrencyEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (MovesWithinTheForm(event))
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
}

void TCurrencyEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A form being closed reads nothing (and shows no message).
    if (MovesWithinTheForm(event) && !reading_ && window()->isVisible())
        readText();
}

void TCurrencyEdit::readText()
{
    reading_ = true;
    const std::optional<double> amount = ParseAmountText(text());
    if (amount) {
        value_ = *amount;
        error_ = false;
    } else {
        QApplication::beep();
        ErrorBox(QStringLiteral("Hibás szám"), QStringLiteral("Hiba"));
        error_ = true;
    }
    showValue();
    reading_ = false;
    if (amount)
        emit Exited();
}

} // namespace wz
