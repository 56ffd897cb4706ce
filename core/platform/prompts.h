#pragma once
// How logic below the forms asks or tells the user something.
//
// The routines of the lower layers (file utilities, settings files, CSV
// files, starting other programs) open no windows themselves; they call
// these. Until a program installs the message windows of core/forms
// (InstallFormPrompts, at program entry), questions are answered No and
// messages go to the standard error; a test installs scripted answers
// (tests/support/scripteddialogs.h). Ending the program is a hook of its own
// so that a test can catch it (tests/support/programend.h).

#include <QString>

#include <functional>

namespace wz {

struct PlatformPrompts {
    // A Yes/No question; true on Yes. The text may hold up to three lines.
    std::function<bool(const QString &caption, const QString &text)> askYesNo;
    // A plain message box (the fatal errors of the settings files).
    std::function<void(const QString &caption, const QString &text)> showMessage;
    // A notice that something is done ("CSV file elkészült").
    std::function<void(const QString &caption, const QString &text)> showInfo;
    // Ends the program at once. A test puts a handler here that throws.
    std::function<void(int exitCode)> endProgram;
    // The program's windows step aside while another program runs in front
    // of them, and come back when it ends (the active one brought forward
    // again when asked).
    std::function<void()> minimiseWindows;
    std::function<void(bool reshowActive)> restoreWindows;
    // The hourglass while a statement runs; calls come in pairs.
    std::function<void(bool busy)> showBusy;
};

// The process-wide prompts, filled with the defaults on first use.
PlatformPrompts &platformPrompts();

bool PromptYesNo(const QString &caption, const QString &text);
void PromptMessage(const QString &caption, const QString &text);
void PromptInfo(const QString &caption, const QString &text);

// Shows the message and ends the program: for failures after which going on
// would lose data (a settings file that cannot be read or written back).
[[noreturn]] void EndProgramWithMessage(const QString &caption, const QString &text);

} // namespace wz
