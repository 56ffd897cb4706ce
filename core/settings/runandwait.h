#pragma once
// Starting another program from a command line (a settings value such as
// SRVSTART, or a line built by the caller). The line is split into the
// program and its arguments and started with QProcess, never through a
// shell; "x.exe" is the program file "x" of the program folder, found
// without regard to case (core/platform/process.h).

#include <QString>

namespace wz {

// Starts the command line, minimises the program's windows while it runs,
// waits without a time limit, restores the windows and the active form.
// True when it ended with exit code 0; false, at once and without a
// message, when it cannot be started.
bool RunAndWait(const QString &commandLine);

// Starts the command line and does not wait; false when it cannot be started.
bool StartCommandLine(const QString &commandLine);

} // namespace wz
