#include "core/platform/process.h"

#include "core/platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace wz {

namespace {

void SetEnvironment(QProcess &process, const QStringList &entries)
{
    if (entries.isEmpty())
        return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : entries)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
}

} // namespace

QString ResolveProgramFile(const QString &name)
{
    const QString text = NormalizePathText(name.trimmed());
    if (text.isEmpty())
        return QString();
    if (text.contains(QLatin1Char('/'))) {
        const QFileInfo info(text);
        const QString folder = info.isAbsolute() ? info.path() : ProgramDirectory() + info.path();
        return FindFeatureFile(info.fileName(), folder);
    }
    const QString local = FindFeatureFile(text);
    if (!local.isEmpty())
        return local;
    QString bare = text;
    if (bare.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        bare.chop(4);
    return QStandardPaths::findExecutable(bare);
}

QStringList SplitCommandLine(const QString &commandLine)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (const QChar c : commandLine) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true; // "" is an empty argument
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word.append(c);
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

ProgramCommand ParseCommandLine(const QString &commandLine)
{
    ProgramCommand command;
    QStringList words = SplitCommandLine(commandLine);
    if (words.isEmpty())
        return command;
    command.asked = words.takeFirst();
    command.program = ResolveProgramFile(command.asked);
    command.arguments = words;
    return command;
}

std::optional<int> RunProgramAndWait(const ProgramCommand &command, const QString &workingFolder,
                                     const std::function<void()> &started)
{
    if (command.program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    SetEnvironment(process, command.environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    // The child shares our terminal as a Windows program shared the console.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    if (!process.waitForStarted(-1))
        return std::nullopt;
    if (started)
        started();
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

bool StartProgramDetached(const ProgramCommand &command, const QString &workingFolder,
                          qint64 *processId)
{
    if (command.program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    SetEnvironment(process, command.environment);
    process.setWorkingDirectory(workingFolder.isEmpty() ? QDir::currentPath() : workingFolder);
    return process.startDetached(processId);
}

} // namespace wz
