#include "core/forms/calculatorengine.h"

#include "core/text/amounttext.h"

#include <cmath>

namespace wz {

namespace {

const QString ErrorText = QStringLiteral("Error");
const QString ResultMark = QStringLiteral(" *** ");

} // namespace

CalculatorEngine::CalculatorEngine()
{
    Reset();
}

void CalculatorEngine::Reset()
{
    accumulator_ = 0;
    memory_ = 0;
    pending_ = u'+';
    tape_.clear();
    display_.clear();
    resultShown_ = false;
}

void CalculatorEngine::beep()
{
    if (onBeep)
        onBeep();
}

void CalculatorEngine::showError()
{
    accumulator_ = 0;
    display_ = ErrorText;
    tape_ << ErrorText + ResultMark;
    resultShown_ = false;
    beep();
}

void CalculatorEngine::Digit(QChar digit)
{
    if (display_ == QStringLiteral("0"))
        display_ = digit;
    else
        display_ += digit;
    resultShown_ = false;
}

void CalculatorEngine::Clear()
{
    display_ = QStringLiteral("0");
    resultShown_ = false;
}

void CalculatorEngine::AllClear()
{
    accumulator_ = 0;
    display_.clear();
    resultShown_ = false;
}

void CalculatorEngine::ToggleSign()
{
    if (display_.startsWith(u'-'))
        display_.remove(0, 1);
    else
        display_.prepend(u'-');
}

void CalculatorEngine::Equals()
{
    tape_ << display_ + QStringLiteral(" =");
    const std::optional<double> x = ParseNumberText(display_);
    if (!x) {
        beep();
        return;
    }
    double result = accumulator_;
    switch (pending_.unicode()) {
    case u'+':
        result = *x + accumulator_;
        break;
    case u'-':
        result = accumulator_ - *x;
        break;
    case u'X':
        result = *x * accumulator_;
        break;
    case u'/':
        if (*x == 0) {
            showError();
            return;
        }
        result = accumulator_ / *x;
        break;
    }
    if (!std::isfinite(result)) {
        showError();
        return;
    }
    accumulator_ = result;
    display_ = ShortestNumberText(accumulator_);
    tape_ << display_ + ResultMark;
    resultShown_ = true;
}

void CalculatorEngine::Operator(QChar op)
{
    // Right after "=" the display already holds the running result: applying
    // the pending operator once more would count it twice (5 + 3 = + 2 gave 18).
    if (!resultShown_)
        Equals();
    pending_ = op;
    tape_ << display_ + u' ' + op;
    if (const std::optional<double> x = ParseNumberText(display_))
        accumulator_ = *x;
    else
        beep();
    display_.clear();
    resultShown_ = false;
    // The first two lines hold the implicit evaluation of the first operation.
    for (int i = 0; i < 2 && i < tape_.size(); ++i)
        tape_[i].clear();
}

void CalculatorEngine::MemoryClear()
{
    memory_ = 0;
    tape_ << QStringLiteral("MC");
}

void CalculatorEngine::MemoryRecall()
{
    tape_ << QStringLiteral("MR");
    display_ = ShortestNumberText(memory_);
    resultShown_ = false;
}

void CalculatorEngine::MemorySubtract()
{
    tape_ << QStringLiteral("M-");
    if (const std::optional<double> x = ParseNumberText(display_))
        memory_ -= *x;
    else
        beep();
}

void CalculatorEngine::MemoryAdd()
{
    tape_ << QStringLiteral("M+");
    if (const std::optional<double> x = ParseNumberText(display_))
        memory_ += *x;
    else
        beep();
}

bool CalculatorEngine::TypeIntoDisplay(const QString &typed, int &caret)
{
    QString rebuilt;
    QChar command;
    bool cleared = false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if ((c >= u'0' && c <= u'9') || c == u'.') {
            rebuilt += c;
        } else if (c == u',') {
            rebuilt += u'.';
        } else if (c == u'c' || c == u'C') {
            cleared = true;
            break;
        } else if (c == u'-' && i == 0) {
            // The sign of the number ("+/-" puts it there), not a command.
            rebuilt += c;
        } else {
            command = c;
        }
    }
    if (cleared) {
        accumulator_ = 0;
        display_.clear();
        caret = 0;
        resultShown_ = false;
        return false;
    }
    if (rebuilt != display_)
        resultShown_ = false;
    display_ = rebuilt;
    caret = std::min(caret, int(display_.size()));
    switch (command.unicode()) {
    case u'=':
        Equals();
        break;
    case u'X':
    case u'x':
    case u'*':
        Operator(u'X');
        break;
    case u'/':
    case u'+':
    case u'-':
        Operator(command);
        break;
    case u'B':
    case u'b':
        return true;
    }
    return false;
}

} // namespace wz
