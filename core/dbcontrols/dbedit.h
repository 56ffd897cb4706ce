// Data-aware amount and date fields: they show a field of the current record
// (its text while focused), put the dataset into edit mode when typed or
// pasted into (a paste taking the same character rules as typing), and write
// the text back to the field when left.
#pragma once

#include "core/controls/dateedit.h"

#include <QLineEdit>
#include <QPointer>

class TSqlField;

namespace wz {

class TDataSource;

class TDBEditBase : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEditBase(QWidget *parent = nullptr);

    TDataSource *DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource *source);
    QString DataField() const { return dataField_; }
    void SetDataField(const QString &name);
    // The field is shown only; typing never edits the dataset.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // The bound field, nullptr while the dataset is closed or has no such field.
    TSqlField *Field() const;

    // Shows the field's value again, dropping what was typed.
    void Reset();
    // Writes what was typed to the field; its conversion error passes on.
    void UpdateData();

signals:
    // Raised when the field was left and its text written back.
    void Exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // Before the standard handling of a typed character, which may change it;
    // true stops it.
    virtual bool SpecialKey(QChar &) { return false; }
    // The character that a typed or pasted one puts into the text.
    virtual QChar TypedChar(QChar c) const { return c; }
    // Whether the field takes the character (a numeric field only a number's).
    bool FieldTakes(QChar c) const;
    // Puts the dataset into edit mode so that the text may change.
    bool BeginTyping();
    // Leaving: false refuses (the field keeps the focus, nothing is written).
    virtual bool Acceptable() { return true; }
    // Writes the text to the field; the field's conversion error passes on.
    virtual void WriteField(TSqlField &field);
    // Text changed by the control itself (calculator, calendar, "c").
    void SetTypedText(const QString &text);
    void KeepFocus();

private:
    void recordChanged();
    void showField();
    bool writeBack();

    QPointer<TDataSource> dataSource_;
    QString dataField_;
    bool readOnly_ = false;
    bool typed_ = false;
};

// The data-aware amount field: "k" opens the calculator, "c" clears to 0,
// "." and "," type (or paste) the decimal point.
class TDBFTEDit : public TDBEditBase {
    Q_OBJECT
public:
    explicit TDBFTEDit(QWidget *parent = nullptr);

protected:
    bool SpecialKey(QChar &c) override;
    QChar TypedChar(QChar c) const override;
};

class TDBDateButton : public TdateButton {
    Q_OBJECT
public:
    explicit TDBDateButton(QWidget *parent) : TdateButton(parent) {}
};

// The data-aware date field with its calendar button (and the Down arrow).
class TDBDateEdit : public TDBEditBase {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget *parent = nullptr);

    TDBDateButton *Button() const { return button_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool Acceptable() override;
    void WriteField(TSqlField &field) override;

private:
    void openCalendar();

    TDBDateButton *button_ = nullptr;
};

} // namespace wz
