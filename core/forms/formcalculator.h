// The calculator window of the amount fields and of F10: keys, an
// adding-machine tape and a memory; "B" hands the display to the caller.
#pragma once

#include "core/forms/calculatorengine.h"

#include <QDialog>

#include <optional>

class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace wz {

class TFormCalculator : public QDialog {
    Q_OBJECT
public:
    explicit TFormCalculator(QWidget *owner = nullptr);

    // The display's text; what the caller reads after the window closed OK.
    QString ResultText() const;

    CalculatorEngine &Engine() { return engine_; }
    QLineEdit *Edit1 = nullptr;      // the display
    QListWidget *ListBox1 = nullptr; // the tape
    QPushButton *Key(const QString &caption) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    template <typename Action>
    void addKey(int row, int column, const QString &caption, const QString &hint, Action action);
    void refresh(int caret = -1);
    void takeResult();
    void typed();

    CalculatorEngine engine_;
    QGridLayout *keyGrid_ = nullptr;
    QList<QPushButton *> keys_;
};

// Shows the calculator modally; the display's text when it was closed with
// the "B" key, nothing when it was closed otherwise.
std::optional<QString> RunCalculator(QWidget *owner);

// The calculator of an amount field ("k"): the field turns green while the
// calculator is open.
std::optional<QString> RunCalculatorForField(QWidget *field);

} // namespace wz
