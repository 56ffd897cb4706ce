// The arithmetic of the calculator window: an accumulator, a memory, one
// pending operator and an adding-machine tape. Evaluation runs strictly left
// to right. The window only shows this state and forwards its keys.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

namespace wz {

class CalculatorEngine {
public:
    CalculatorEngine();

    // The state on activation: everything zero, "+" pending, empty tape.
    void Reset();

    void Digit(QChar digit); // "0".."9" and "."
    void Clear();            // "C": the last number only
    void AllClear();         // "AC"
    void ToggleSign();       // "+/-"
    void Equals();           // "=" and Enter
    void Operator(QChar op); // "+", "-", "X", "/"
    void MemoryClear();
    void MemoryRecall();
    void MemorySubtract();
    void MemoryAdd();

    // Text typed straight into the display: digits and "." stay, "," becomes
    // ".", a leading "-" is the sign, "c" clears, and the last other character
    // acts as a key ("=", "X"/"x"/"*", "/", "+", "-", "B"/"b"). `caret` keeps
    // its place in the rebuilt text. Returns true when "B" asked to take the
    // result.
    bool TypeIntoDisplay(const QString &typed, int &caret);

    // The "B" key may take the result only when the display holds something.
    bool CanTakeResult() const { return !display_.isEmpty(); }

    double Accumulator() const { return accumulator_; }
    double Memory() const { return memory_; }
    QChar PendingOperator() const { return pending_; }
    const QString &Display() const { return display_; }
    const QStringList &Tape() const { return tape_; }

    // Called whenever the calculator would beep (a text that is no number,
    // a division by zero).
    std::function<void()> onBeep;

private:
    void beep();
    void showError();

    double accumulator_ = 0;
    double memory_ = 0;
    QChar pending_ = u'+';
    QString display_;
    QStringList tape_;
    // The display shows the result of "=" and nothing has been typed since.
    bool resultShown_ = false;
};

} // namespace wz
