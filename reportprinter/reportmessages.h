// The report printer's plain message box with OK and Cancel, through the
// dialog script like every other window.
#pragma once

#include <QString>

// True when OK was chosen.
bool AskOkCancel(const QString &text, const QString &caption);
