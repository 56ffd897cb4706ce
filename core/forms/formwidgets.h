#pragma once
// Small builders shared by the forms: buttons that leave the keys with the
// list or the field being typed in, edit fields with a length, and the
// read-only list grid.

#include <QString>

class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace wz {

// Presses a button the way its key does: only when it is enabled and shown.
void PressButton(QPushButton *button);
// A button of a form's button row: no default button, focus only by click,
// so that the keys stay with the list or the field being typed in.
QPushButton *MakeFormButton(QWidget *parent, const char *name, const QString &caption);
// A field of an edit panel taking at most maxLength characters.
QLineEdit *MakeLineEdit(QWidget *parent, const char *name, int maxLength);
// Turns what is typed into the field to capitals, the cursor kept.
void UppercaseAsTyped(QLineEdit *edit);
// The list of a form ("DBGrid1"): whole rows, one at a time, read-only, no
// row numbers, Tab leaves it.
QTableView *MakeListGrid(QWidget *parent);

// Makes a row of a list the selected and current one.
void SelectGridRow(QTableView *grid, int row);

// Widens the columns of a grid that are narrower than their titles.
void FitColumnTitles(QTableView *grid);

} // namespace wz
