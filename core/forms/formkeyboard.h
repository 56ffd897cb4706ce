#pragma once
// The keyboard of every prepared form. PrepareForm switches it on; the form
// sees each key before its controls do:
//
//   F1     help of the form (forms on the window stack)
//   F9     confirms: clicks the form's OK button, else accepts the dialog
//   Esc    cancels: clicks the form's cancel button, else rejects the dialog
//   Enter  StyleSettings().CR_TAB 1: the next field in tab order;
//          2: confirms as F9. A focused push button takes Enter as its
//          click; an editable multi-line text and a grid's cell editor
//          keep their own Enter (the cell editor its Esc too). A form with
//          nothing to confirm (no OK button, not a dialog) leaves F9 and
//          Enter to its controls.
//   F10    the calculator (formHooks().calculator)
//   F11    the calendar program "NAPLOMA.EXE"
//   F2     the chooser of the focused code field (CodeChooserField)
//
// The mouse wheel of the whole application becomes the Up and Down keys of
// the focused control.
//
// A form names its buttons and takes keys of its own through KeysOf():
//
//     KeysOf(this).ok = BtnOK;
//     KeysOf(this).cancel = BtnMegsem;
//     KeysOf(this).keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };
//
// keyDown (and keyUp) are asked first; returning true stops the key there.

#include <QPointer>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace wz {

struct FormKeys {
    QPointer<QAbstractButton> ok;
    QPointer<QAbstractButton> cancel;
    std::function<bool(QKeyEvent *)> keyDown;
    std::function<bool(QKeyEvent *)> keyUp;
};

// The key settings of a form (made on first use; they live with the form).
FormKeys &KeysOf(QWidget *form);

// A code field with a chooser: F2 on the focused field opens it.
class CodeChooserField {
public:
    virtual ~CodeChooserField() = default;
    virtual void OpenChooser() = 0;
};

// An edit control whose F2 runs the given chooser:
//
//     auto *journal = new TChooserEdit<QLineEdit>(this, [this] { ChooseJournalCode(); });
template <class Edit> class TChooserEdit : public Edit, public CodeChooserField {
public:
    TChooserEdit(QWidget *parent, std::function<void()> choose)
        : Edit(parent), m_choose(std::move(choose))
    {
    }
    void OpenChooser() override
    {
        if (m_choose)
            m_choose();
    }

private:
    std::function<void()> m_choose;
};

// Marks a form as prepared, so that the keyboard acts on it.
void EnableFormKeyboard(QWidget *form);
bool IsPreparedForm(const QWidget *form);

// Installs the application-wide key and wheel filter (once).
void InstallFormKeyboard();

// The form's confirm and cancel as F9 and Esc do them.
void ConfirmForm(QWidget *form);
void CancelForm(QWidget *form);

} // namespace wz
