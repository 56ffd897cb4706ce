#include "core/settings/runandwait.h"

#include "core/forms/formsetup.h"
#include "core/platform/process.h"

namespace wz {

bool RunAndWait(const QString &commandLine)
{
    bool minimised = false;
    const std::optional<int> exitCode =
        RunProgramAndWait(ParseCommandLine(commandLine), QString(), [&minimised] {
            MinimizeAllForms();
            minimised = true;
        });
    if (minimised)
        RestoreAllForms();
    return exitCode == 0;
}

bool StartCommandLine(const QString &commandLine)
{
    return StartProgramDetached(ParseCommandLine(commandLine));
}

} // namespace wz
