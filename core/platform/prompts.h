#pragma once
// How logic below the forms asks or tells the user something.
//
// The routines of the data layer (file utilities, settings files) open no
// windows themselves; they call these, which go to the message windows of
// core/forms (and so to a test's scripted answers, tests/support/
// scripteddialogs.h). Ending the program is a hook of its own so that a test
// can catch it (tests/support/programend.h).

#include <QString>

#include <functional>

namespace wz {

struct PlatformPrompts {
    // A Yes/No question; true on Yes.
    std::function<bool(const QString &caption, const QString &text)> askYesNo;
    // A plain message box (the fatal errors of the settings files).
    std::function<void(const QString &caption, const QString &text)> showMessage;
    // Ends the program at once. A test puts a handler here that throws.
    std::function<void(int exitCode)> endProgram;
};

// The process-wide prompts, filled with the defaults on first use.
PlatformPrompts &platformPrompts();

bool PromptYesNo(const QString &caption, const QString &text);
void PromptMessage(const QString &caption, const QString &text);

// Shows the message and ends the program: for failures after which going on
// would lose data (a settings file that cannot be read or written back).
[[noreturn]] void EndProgramWithMessage(const QString &caption, const QString &text);

} // namespace wz
