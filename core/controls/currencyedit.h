// The free amount field: right-aligned, "c" clears, "k" opens the
// calculator, "." and "," both type the decimal point, other characters
// (typed or pasted) than digits and "-" are dropped; leaving it reads the
// amount (parentheses or a minus make it negative) and shows it formatted.
#pragma once

#include <QLineEdit>

namespace wz {

class TCurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget *parent = nullptr);

    double Value() const { return value_; }
    void SetValue(double value);

    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString &format);

    // The last reading of the text failed.
    bool HasError() const { return error_; }

signals:
    // Raised when the field was left with a readable amount.
    void Exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue();
    void openCalculator();
    void readText();

    double value_ = 0;
    QString displayFormat_;
    bool error_ = false;
    bool reading_ = false;
};

} // namespace wz
