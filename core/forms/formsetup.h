#pragma once
// Set-up of every form: scaling and colouring by the style settings, the
// placement saved in the form's .WXY file, the window stack and the keyboard.
//
// A form calls PrepareForm (or PrepareFormKeepColors) at the end of its
// constructor, once its controls exist, and SetHelpContext with its own help
// context. That is all: the keyboard of every form (formkeyboard.h), the
// placement, help on F1, the mouse wheel and minimising all windows together
// come with it. A form's name is its objectName(); when it has none, the
// class name without its leading "T" becomes its object name.
//
// Two properties are read by the set-up: a form's "HelpFile" (its own help
// file, taken onto the window stack), and "HelpButton" set true on a button
// that opens help at its help context when clicked.

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace wz {

// Set-up with a colour pair of the style settings, e.g.
// PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin).
void PrepareForm(QWidget *form, int colour, int fontColour);
// The same set-up without any colour change.
void PrepareFormKeepColors(QWidget *form);

// Scales (and colours, while colours are on) a control and its children.
void ScaleControl(QWidget *control, int colour, int fontColour);
// How much room a control's children need: (width, height).
QSize ControlExtent(QWidget *control);
// A form whose panels come and go gives back the height they took: it is
// never taller than its controls ask, also when it was placed at a height
// saved while a taller panel was shown.
void FitHeightToContents(QWidget *form);

// The help context of a form and of its controls that have none yet.
void SetHelpContext(QWidget *form, int context);
int HelpContextOf(const QWidget *widget);
// Help of the topmost prepared form at a context.
void ShowHelpContext(int context);
// Help from a help file (the form's own, or the application's when empty);
// when there is no file to open, a notice says so.
void ShowHelpFile(const QString &helpFile, int context);
// The application's help file, set by the program's entry routine.
void SetApplicationHelpFile(const QString &file);
QString ApplicationHelpFile();

enum class SysCommand { Minimize, Restore, Maximize, Other };
// True when handled: minimising or restoring one form does it to all of them.
// The keyboard filter calls it for every window-state change of a prepared form.
bool HandleSysCommand(SysCommand command);
void MinimizeAllForms();
void RestoreAllForms();

// The main window, the anchor of the input window's position.
void SetMainForm(QWidget *form);
QWidget *MainForm();

// Writes the form's placement file.
void SaveFormPlacement(QWidget *form);

// Placement folder ("<program folder>/<computer name>/", "lst00/" beside the
// old program) and the placement file of a form.
QString PlacementFolder();
QString PlacementFile(const QWidget *form);

// Names on the window stack, oldest first.
QStringList WindowStackNames();
constexpr int MaxPreparedForms = 99;

// Runs the start of the form set-up again: the placement folder is computed
// anew from the program folder and the window stack emptied. Tests use it
// after pointing WZUNO_PROGRAM_DIR at a scratch folder.
void RestartFormSetup();

// The printer the program prints on: PRINTERNO of the printers the system
// lists, or the system's default printer when that index names none.
QString SelectedPrinterName();

// A stored colour number as a colour; system colours come from the
// application's palette. clNone and clDefault give an invalid colour.
QColor ColorFromNumber(int number);

} // namespace wz
