// The free date field: a yyyy.mm.dd mask, a calendar button at its right
// edge (also the Down arrow), the empty date 1900.01.01 when left blank.
#pragma once

#include <QDate>
#include <QLineEdit>
#include <QToolButton>

namespace wz {

// The mask of the date fields: yyyy.mm.dd, "_" for a digit not yet typed.
inline const QString DateEditMask = QStringLiteral("0000.00.00;_");

class TdateButton : public QToolButton {
    Q_OBJECT
public:
    explicit TdateButton(QWidget *parent);

    // Square, as high as the edit, at its right edge; the text stays clear of it.
    void PlaceIn(QLineEdit *edit);
};

class TdateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TdateEdit(QWidget *parent = nullptr);

    QDate Value() const { return value_; }
    void SetValue(QDate value);

    TdateButton *Button() const { return button_; }

    // Empty, or a date that can be read: what leaving the field accepts.
    bool Readable() const;
    // No digit of the mask left blank.
    bool Complete() const;

signals:
    // Raised when the field was left with a readable (or empty) date.
    void Exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void textFollowed(const QString &text);
    void openCalendar();
    void takeFocusBack();

    QDate value_;
    TdateButton *button_ = nullptr;
};

// The OK check of a form's date field: a text that is no date says
// "Hibás dátum" and puts the cursor in the field; false then.
bool CheckDateField(TdateEdit *field);

} // namespace wz
