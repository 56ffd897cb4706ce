#include "core/db/serverprocess.h"

#include "core/forms/formsetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace wz {

namespace {

QString processName(const QString &procDir)
{
    // The executable's own name; other users' processes hide their exe link,
    // so their short command name (comm) stands in.
    const QString exe = QFileInfo(procDir + QStringLiteral("/exe")).symLinkTarget();
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    QFile comm(procDir + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

bool nameMatches(const QString &running, const QString &wanted)
{
    if (running.isEmpty())
        return false;
    if (running == wanted)
        return true;
    // "x.exe" of the old programs is the program file "x" here.
    return wanted.endsWith(QLatin1String(".EXE")) && running == wanted.chopped(4);
}

} // namespace

QList<ProcessEntry> ProcessSnapshot()
{
    QList<ProcessEntry> list;
    const QStringList dirs =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &d : dirs) {
        bool ok = false;
        const qint64 pid = d.toLongLong(&ok);
        if (!ok || pid <= 0)
            continue;
        list.append({pid, processName(QStringLiteral("/proc/") + d).toUpper()});
    }
    std::sort(list.begin(), list.end(),
              [](const ProcessEntry &a, const ProcessEntry &b) { return a.pid < b.pid; });
    return list;
}

qint64 FindProcessId(const QString &programName, qint64 processId)
{
    const QString wanted = QFileInfo(programName).fileName().toUpper();
    if (wanted.isEmpty())
        return 0;
    const QList<ProcessEntry> snapshot = ProcessSnapshot();
    for (qsizetype i = 0; i < snapshot.size(); ++i) {
        const ProcessEntry &p = snapshot[i];
        if (processId != 0) {
            if (p.pid == processId)
                return nameMatches(p.name, wanted) && ProcessRunning(p.pid) ? p.pid : 0;
        } else if (i > 0 && nameMatches(p.name, wanted) && ProcessRunning(p.pid)) {
            return p.pid;
        }
    }
    return 0;
}

bool ProcessRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (comm) S ...": the state follows the last ")".
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0 || close + 2 >= text.size())
        return false;
    const char state = text.at(close + 2);
    return state != 'Z' && state != 'X';
}

qint64 StartServerProcess(const QString &program, const QStringList &arguments,
                          const QString &folder, bool wait)
{
    if (!wait) {
        // Detached: its output would only litter the terminal of the program.
        QProcess detached;
        detached.setProgram(program);
        detached.setArguments(arguments);
        detached.setWorkingDirectory(folder);
        detached.setStandardOutputFile(QProcess::nullDevice());
        detached.setStandardErrorFile(QProcess::nullDevice());
        qint64 pid = 0;
        if (!detached.startDetached(&pid))
            return 0;
        return pid;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted())
        return 0;
    const qint64 pid = process.processId();
    MinimizeAllForms();
    process.waitForFinished(-1);
    RestoreAllForms();
    return pid;
}

} // namespace wz
