#pragma once
// Inside of the form set-up: the window stack and the placement of forms.
// Forms use formsetup.h; this is for the set-up's own files.

#include <QString>

class QWidget;

namespace wz::formstack {

// The start of the form set-up, run once before the first form is prepared.
void EnsureStarted();
// Applies the saved placement and pushes the form; nothing when its name is
// on the stack already.
void PlaceForm(QWidget *form);
// True when this very form (not another of its name) is on the stack.
bool IsStacked(const QWidget *form);
// The help file a stacked form had when it was pushed.
QString HelpFileOf(const QWidget *form);
// True while the minimise/restore of all forms is running.
bool MinimizeRestoreRunning();

} // namespace wz::formstack
