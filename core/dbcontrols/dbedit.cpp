#include "core/dbcontrols/dbedit.h"

#include "core/text/amounttext.h"
#include "core/dbcontrols/datasource.h"
#include "core/text/datetext.h"
#include "core/controls/fieldfocus.h"
#include "core/forms/formcalculator.h"
#include "core/forms/formnapttop.h"
#include "core/controls/pasterouting.h"
#include "core/forms/messages.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlfield.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>

namespace wz {

namespace {

// Keys that change the text: they put the dataset into edit mode first.
bool changesTheText(const QKeyEvent *e)
{
    if (e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste) ||
        e->matches(QKeySequence::Delete) || e->key() == Qt::Key_Backspace)
        return true;
    const QString t = e->text();
    return t.size() == 1 && t[0].isPrint() &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool isNumeric(const TSqlField *f)
{
    return f && (f->DataType() == TFieldType::Integer || f->DataType() == TFieldType::Float);
}

} // namespace

TDBEditBase::TDBEditBase(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    RoutePastes(this, [this](const QString &pasted) -> std::optional<QString> {
        if (!BeginTyping())
            return std::nullopt;
        QString put;
        for (const QChar c : pasted) {
            const QChar t = TypedChar(c);
            if (FieldTakes(t))
                put += t;
        }
        typed_ = true;
        return put;
    });
    showField();
}

void TDBEditBase::SetDataSource(TDataSource *source)
{
    if (dataSource_)
        disconnect(dataSource_, nullptr, this, nullptr);
    dataSource_ = source;
    if (source) {
        connect(source, &TDataSource::RecordChanged, this, &TDBEditBase::recordChanged);
        source->AddUpdater(this, [this, source] {
            if (dataSource_ == source)
                UpdateData();
        });
    }
    Reset();
}

void TDBEditBase::SetDataField(const QString &name)
{
    dataField_ = name;
    Reset();
}

void TDBEditBase::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    showField();
}

TSqlField *TDBEditBase::Field() const
{
    return dataSource_ ? dataSource_->Field(dataField_) : nullptr;
}

void TDBEditBase::Reset()
{
    typed_ = false;
    showField();
}

void TDBEditBase::recordChanged()
{
    // What is being typed into the record survives the notices of its other
    // fields; a new record, a post or a cancel shows the field again.
    if (typed_ && dataSource_ && dataSource_->Editing())
        return;
    Reset();
}

void TDBEditBase::showField()
{
    const TSqlField *f = Field();
    const bool editing = dataSource_ && dataSource_->Editing();
    setReadOnly(readOnly_ || !editing || !f);
    const int length =
        f && f->DataType() == TFieldType::String && f->Size() > 0 ? f->Size() : 32767;
    if (maxLength() != length) // setting it sets the text again
        setMaxLength(length);
    const bool right = isNumeric(f) && !hasFocus();
    setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    const QString value = f ? f->AsString() : QString();
    // Setting the same text again would drop the selection and the cursor.
    if (!typed_ && text() != value) {
        const QSignalBlocker quiet(this);
        setText(value);
    }
}

bool TDBEditBase::FieldTakes(QChar c) const
{
    const TSqlField *f = Field();
    if (!f)
        return true;
    const bool digitOrSign = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
    switch (f->DataType()) {
    case TFieldType::Integer:
        return digitOrSign;
    case TFieldType::Float:
        return digitOrSign || c == u'e' || c == u'E' || c == AmountDecimalSeparator;
    default:
        return true;
    }
}

bool TDBEditBase::BeginTyping()
{
    if (readOnly_ || !Field() || !dataSource_)
        return false;
    try {
        if (!dataSource_->Edit())
            return false;
    } catch (const EMessageError &e) {
        ErrorBox(e.Message(), QGuiApplication::applicationDisplayName());
        return false;
    }
    showField();
    return !isReadOnly();
}

void TDBEditBase::SetTypedText(const QString &text)
{
    if (!BeginTyping())
        return;
    setText(text);
    typed_ = true;
}

void TDBEditBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc gives back the field's value.
        Reset();
        selectAll();
        event->ignore();
        return;
    }
    if (!changesTheText(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0].isPrint()) {
        QChar c = text[0];
        if (SpecialKey(c))
            return;
        c = TypedChar(c);
        if (!FieldTakes(c)) {
            QApplication::beep();
            return;
        }
        if (!BeginTyping())
            return;
        if (c != text[0]) {
            insert(QString(c));
            typed_ = true;
            return;
        }
    } else if (!BeginTyping()) {
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TDBEditBase::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    showField();
}

void TDBEditBase::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!MovesWithinTheForm(event) || !window()->isVisible()) {
        showField();
        return;
    }
    if (!Acceptable()) {
        QApplication::beep();
        KeepFocus();
        return;
    }
    if (!writeBack())
        return;
    showField();
    emit Exited();
}

void TDBEditBase::KeepFocus()
{
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void TDBEditBase::WriteField(TSqlField &field)
{
    field.SetAsString(text());
}

void TDBEditBase::UpdateData()
{
    TSqlField *f = Field();
    if (!typed_ || !f)
        return;
    WriteField(*f);
    typed_ = false;
}

bool TDBEditBase::writeBack()
{
    try {
        UpdateData();
    } catch (const EMessageError &e) {
        selectAll();
        KeepFocus();
        ErrorBox(e.Message(), QGuiApplication::applicationDisplayName());
        return false;
    }
    return true;
}

TDBFTEDit::TDBFTEDit(QWidget *parent) : TDBEditBase(parent)
{
    setToolTip(QStringLiteral("c - törlés, k - kalkulátor"));
}

bool TDBFTEDit::SpecialKey(QChar &c)
{
    if (c == u'k' || c == u'K') {
        if (const std::optional<QString> result = RunCalculatorForField(this))
            SetTypedText(*result);
    } else if (c == u'c' || c == u'C') {
        if (!ReadOnly() && isEnabled()) {
            SetTypedText(QStringLiteral("0"));
            selectAll();
        }
    }
    // The letter goes on to the standard handling (a numeric field refuses it).
    return false;
}

QChar TDBFTEDit::TypedChar(QChar c) const
{
    return c == u'.' || c == u',' ? AmountDecimalSeparator : c;
}

TDBDateEdit::TDBDateEdit(QWidget *parent) : TDBEditBase(parent)
{
    setInputMask(DateEditMask);
    button_ = new TDBDateButton(this);
    connect(button_, &QToolButton::clicked, this, &TDBDateEdit::openCalendar);
    button_->PlaceIn(this);
}

void TDBDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier)
        button_->click();
    TDBEditBase::keyPressEvent(event);
}

void TDBDateEdit::focusInEvent(QFocusEvent *event)
{
    TDBEditBase::focusInEvent(event);
    // Focused by the program: the first digit of the day is selected.
    if (event->reason() == Qt::OtherFocusReason)
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                setSelection(8, 1);
        });
}

void TDBDateEdit::resizeEvent(QResizeEvent *event)
{
    TDBEditBase::resizeEvent(event);
    button_->PlaceIn(this);
}

bool TDBDateEdit::Acceptable()
{
    return IsEmptyDateText(text()) || ParseDateText(text().left(10)).has_value();
}

void TDBDateEdit::WriteField(TSqlField &field)
{
    const QString typed = text().left(10);
    if (field.DataType() != TFieldType::Date && field.DataType() != TFieldType::DateTime) {
        field.SetAsString(typed);
        return;
    }
    // A cleared date field holds the system's empty date.
    field.SetAsDate(ParseDateText(typed).value_or(EmptyDate()));
}

void TDBDateEdit::openCalendar()
{
    const QDate start = ParseDateText(text().left(10)).value_or(QDate::currentDate());
    const QDate chosen = RunCalendarPopup(this, start);
    if (chosen.isValid())
        SetTypedText(DateDisplayText(chosen));
}

} // namespace wz
