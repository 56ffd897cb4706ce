#include "mainwindow/optionprogram.h"

#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "masterdata/operators/operatorhandover.h"

#include <QFileInfo>

namespace wz {

QString OptionProgramLine(OptionProgram program, const QString &keyword)
{
    return QLatin1Char('"') + ProgramSettings().ProgramDir +
           (program == OptionProgram::A ? QStringLiteral("WZUNOOPTA")
                                        : QStringLiteral("WZUNOOPTB")) +
           QStringLiteral("\" ") + keyword;
}

OptionCommand ParseOptionCommand(const QString &commandLine)
{
    OptionCommand c;
    const QString line = commandLine.trimmed();
    qsizetype nameEnd = 0; // where ".exe" goes in
    if (line.startsWith(QLatin1Char('"'))) {
        const qsizetype close = line.indexOf(QLatin1Char('"'), 1);
        nameEnd = close < 0 ? line.size() : close;
        c.programName = line.mid(1, nameEnd - 1);
    } else {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        nameEnd = blank < 0 ? line.size() : blank;
        c.programName = line.left(nameEnd).trimmed();
    }
    c.run = line;
    if (!line.contains(QLatin1Char('.')))
        c.run.insert(nameEnd, QStringLiteral(".exe"));
    c.checked = c.programName.toUpper();
    if (!c.checked.contains(QLatin1Char('.')))
        c.checked += QStringLiteral(".EXE");
    return c;
}

void ShowMissingModule(const QString &fileName)
{
    // The user is told the program's name: the folder and the Windows
    // extension would name a file that does not exist here.
    QString name = QFileInfo(fileName).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    ShowError(QStringLiteral("Ehez a funkcióhoz a \"") + name +
                  QStringLiteral("\" modul szükséges"),
              QStringLiteral("Vegye fel a kapcsolatot a prg. forgalmazójával!"));
}

void RunOptionProgram(const QString &commandLine)
{
    const OptionCommand c = ParseOptionCommand(commandLine);
    // "x.EXE" is the program file "x", found without regard to case.
    const QFileInfo checked(NormalizePathText(c.checked));
    const QString folder =
        checked.path() == QLatin1String(".") && !c.checked.contains(QLatin1Char('/'))
            ? ProgramSettings().ProgramDir
            : checked.path();
    if (!FeatureFileExists(checked.fileName(), folder)) {
        ShowMissingModule(c.checked);
        return;
    }
    RunAndWaitAsOperator(c.run);
}

void RunOptionProgram(OptionProgram program, const QString &keyword)
{
    RunOptionProgram(OptionProgramLine(program, keyword));
}

} // namespace wz
