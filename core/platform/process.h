#pragma once
// Starting other programs. A command line is split into the program and its
// arguments and started with QProcess, never through a shell, so no text from
// a settings file is ever interpreted by one.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace wz {

struct ProgramCommand {
    QString program; // the program file found, empty when there is none
    QStringList arguments;
    QString asked; // the program name as the command line gave it
    // "NAME=value" entries added to the started program's environment.
    QStringList environment{};
};

// The program file a name stands for: "x.exe" (or "x") is the file "x" in
// the program folder, found without regard to case; a name with a folder is
// looked up there the same way; a bare name that is not in the program folder
// is searched on PATH. Empty when nothing fits.
QString ResolveProgramFile(const QString &name);

// Splits a command line into words as the programs always read their own
// command lines: blanks separate, double quotes group (and "" is an empty
// word), backslashes are plain characters.
QStringList SplitCommandLine(const QString &commandLine);

// The first word resolved as the program (ResolveProgramFile), the rest as
// its arguments.
ProgramCommand ParseCommandLine(const QString &commandLine);

// Starts the program, waits without a time limit and gives its exit code;
// nothing when it cannot be started. A crash counts as exit code -1.
// `started` runs once the program is running, before the wait. In the
// program's own thread the windows keep painting meanwhile, and mouse and
// key input given to them is dropped.
std::optional<int> RunProgramAndWait(const ProgramCommand &command,
                                     const QString &workingFolder = QString(),
                                     const std::function<void()> &started = {});

// Starts the program and leaves it running; false when it cannot be started.
bool StartProgramDetached(const ProgramCommand &command, const QString &workingFolder = QString(),
                          qint64 *processId = nullptr);

} // namespace wz
