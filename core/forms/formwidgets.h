#pragma once
// Small builders shared by the forms: buttons that leave the keys with the
// list or the field being typed in, a dialog's OK and cancel pair and its
// button row, edit fields with a length or read-only, the read-only list
// grid, and the colour of a step's label.

#include <QString>

#include <initializer_list>
#include <utility>

class QColor;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QWidget;

namespace wz {

// Presses a button the way its key does: only when it is enabled and shown.
void PressButton(QPushButton *button);
// A button of a form's button row: no default button, focus only by click,
// so that the keys stay with the list or the field being typed in.
QPushButton *MakeFormButton(QWidget *parent, const char *name, const QString &caption);
// The caption of an OK button: "F9 Rendben" where Enter moves to the next
// field (StyleSettings), "&Rendben" otherwise.
QString OkButtonCaption();
// A button of a dialog's own row: never a default button, so that Enter
// stays with the form keyboard (which clicks the button when it has the
// focus); Tab reaches it.
QPushButton *MakeDialogButton(QWidget *parent, const char *name, const QString &caption);
// A dialog's OK button and its "&Mégsem", made in this order as dialog
// buttons and named to the form keyboard as the form's OK and cancel (F9,
// Esc). The form places them and connects their clicks:
//
//     std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");
std::pair<QPushButton *, QPushButton *>
MakeOkCancelButtons(QWidget *form, const char *okName, const char *cancelName,
                    const QString &okCaption = QStringLiteral("&Rendben"));
// A row of buttons at the right edge, in the order given.
QHBoxLayout *MakeButtonRow(std::initializer_list<QWidget *> buttons);
// A field taking at most maxLength characters (QLineEdit's own limit when
// none is given).
QLineEdit *MakeLineEdit(QWidget *parent, const char *name, int maxLength = 32767);
// A field that only shows a value: read-only, never given the focus, at
// least `minimumWidth` wide when one is given.
QLineEdit *MakeReadOnlyField(QWidget *parent, const char *name, int minimumWidth = 0);
// A number field with up and down buttons in the range, at the value.
QSpinBox *MakeSpinBox(QWidget *parent, const char *name, int low, int high, int value);
// Turns what is typed into the field to capitals, the cursor kept.
void UppercaseAsTyped(QLineEdit *edit);
// The list of a form ("DBGrid1"): whole rows, one at a time, read-only, no
// row numbers, Tab leaves it.
QTableView *MakeListGrid(QWidget *parent);

// Makes a row of a list the selected and current one.
void SelectGridRow(QTableView *grid, int row);

// Widens the columns of a grid that are narrower than their titles.
void FitColumnTitles(QTableView *grid);

// Shows the label's text in the colour (a step of a run: waiting, running,
// done).
void SetTextColour(QLabel *label, const QColor &colour);

} // namespace wz
