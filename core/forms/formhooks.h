#pragma once
// What the form set-up hands to other parts of the system, replaceable so
// that the owning part can plug itself in and a test can watch the call.

#include <QString>

#include <functional>

class QWidget;

namespace wz {

struct FormHooks {
    // Form translation from the language files; run by PrepareForm on forms.
    std::function<void(QWidget *form)> translate;
    // F10: the calculator window.
    std::function<void(QWidget *form)> calculator;
    // F11: the calendar program "NAPLOMA.EXE" when there is one, else the
    // calendar pop-up.
    std::function<void(QWidget *form)> calendar;
    // Starts a program of the program folder ("NAPLOMA.EXE") without waiting;
    // one that cannot be started is silently not started.
    std::function<void(const QString &program)> startProgram;
    // Opens a help file at a help context.
    std::function<void(const QString &file, int context)> openHelp;
    // The application is told to end (the exit button of the message window).
    std::function<void()> quitApplication;
};

// The process-wide hooks, filled with the defaults on first use.
FormHooks &formHooks();

} // namespace wz
