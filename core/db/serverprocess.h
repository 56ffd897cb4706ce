#pragma once
// Process look-up over /proc and the program start of the data module.

#include <QString>
#include <QStringList>

namespace wz {

// A snapshot of the running processes: upper-cased program file names and
// their ids, in /proc order (ascending ids).
struct ProcessEntry {
    qint64 pid = 0;
    QString name;
};
QList<ProcessEntry> ProcessSnapshot();

// With a process id: that id when the process runs the named program, else 0.
// Without one (0): the id of a process running the program, else 0; the first
// process of the snapshot is never matched. Names are compared without regard
// to case, and "x.exe" also finds the program file "x". Failures give 0.
qint64 FindProcessId(const QString &programName, qint64 processId = 0);

// True while the process exists and has not ended (a zombie counts as ended).
bool ProcessRunning(qint64 pid);

// Starts the program with its arguments in the folder. With wait, the
// application's windows are minimised until it ends and then restored.
// Returns the new process's id, 0 when it cannot be started.
qint64 StartServerProcess(const QString &program, const QStringList &arguments,
                          const QString &folder, bool wait);

} // namespace wz
