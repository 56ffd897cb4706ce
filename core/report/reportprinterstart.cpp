#include "core/report/reportprinterstart.h"

#include "core/platform/paths.h"
#include "core/settings/runandwait.h"

namespace wz {

QString ReportPrinterProgram()
{
    return FindFeatureFile(QStringLiteral("pagora.exe"), ProgramDirectory());
}

QStringList ReportPrinterArguments(const QString &dataFile, const QString &folderA,
                                   const QString &folderB)
{
    return {NormalizePathText(dataFile), WithTrailingSlash(NormalizePathText(folderA)),
            WithTrailingSlash(NormalizePathText(folderB))};
}

bool RunReportPrinter(const QString &dataFile, const QString &folderA, const QString &folderB,
                      bool reshowActiveForm)
{
    ProgramCommand command;
    command.asked = QStringLiteral("pagora.exe");
    command.program = ReportPrinterProgram();
    command.arguments = ReportPrinterArguments(dataFile, folderA, folderB);
    return RunCommandAndWait(command, reshowActiveForm);
}

} // namespace wz
