#include "core/settings/runandwait.h"

#include "core/forms/formsetup.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace wz {

bool RunCommandAndWait(const ProgramCommand &command, bool reshowActiveForm)
{
    bool minimised = false;
    QPointer<QWidget> active;
    const std::optional<int> exitCode =
        RunProgramAndWait(command, QString(), [&minimised, &active] {
            active = QApplication::activeWindow();
            MinimizeAllForms();
            minimised = true;
        });
    if (minimised)
        RestoreAllForms();
    if (reshowActiveForm && active) {
        active->show();
        active->raise();
        active->activateWindow();
    }
    return exitCode == 0;
}

bool RunAndWait(const QString &commandLine)
{
    return RunCommandAndWait(ParseCommandLine(commandLine), true);
}

bool RunAndWaitNoReshow(const QString &commandLine)
{
    return RunCommandAndWait(ParseCommandLine(commandLine), false);
}

bool StartCommandLine(const QString &commandLine)
{
    return StartProgramDetached(ParseCommandLine(commandLine));
}

} // namespace wz
