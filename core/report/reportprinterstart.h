// Starting the report printer on a report data file and waiting for it.
#pragma once

#include <QString>
#include <QStringList>

namespace wz {

// The report printer's program file in the program folder ("pagora", with
// or without ".exe", in any letter case); empty when it is not there. It is
// never looked up on PATH.
QString ReportPrinterProgram();

// The arguments of a print run: the data file and the two template folders,
// each folder with its final "/".
QStringList ReportPrinterArguments(const QString &dataFile, const QString &folderA,
                                   const QString &folderB);

// Starts the report printer on the data file, minimises the program's
// windows and waits until the user closes it; with `reshowActiveForm` off
// the active form is not brought forward afterwards (RunAndWaitNoReshow).
// False when the report printer is missing or cannot be started; the
// callers do not use its exit code.
bool RunReportPrinter(const QString &dataFile, const QString &folderA, const QString &folderB,
                      bool reshowActiveForm = true);

} // namespace wz
