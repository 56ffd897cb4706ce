#include "core/forms/formplatform.h"

#include "core/platform/paths.h"
#include "core/platform/process.h"
#include "core/platform/sysinfo.h"
#include "core/settings/programsettings.h"

namespace wz::formplatform {

QString programDir()
{
    return ProgramDirectory();
}

QString computerName()
{
    return ComputerName();
}

bool errorMessageHalt()
{
    return ProgramSettings().ErrorMessageHalt == QLatin1String("I");
}

QString existingFile(const QString &path)
{
    return FileExistsAnyCase(path) ? ResolvePath(path) : QString();
}

bool programFileExists(const QString &name)
{
    return FeatureFileExists(name);
}

bool startProgram(const QString &name)
{
    ProgramCommand command;
    command.asked = name;
    command.program = ResolveProgramFile(name);
    if (command.program.isEmpty())
        return false;
    return StartProgramDetached(command, ProgramDirectory());
}

} // namespace wz::formplatform
