#pragma once
// Starting option program A or B with one keyword, and the message of a
// missing module.

#include <QString>

namespace wz {

enum class OptionProgram { A, B };

// A double quote, the program folder, "WZUNOOPTA" or "WZUNOOPTB", a double
// quote, a blank and the keyword.
QString OptionProgramLine(OptionProgram program, const QString &keyword);

struct OptionCommand {
    QString programName; // as the line names it (the quoted text, or the first word)
    QString run;         // the line to run: ".exe" added after the name when it has no "."
    QString checked;     // the file tested: the name upper-cased, ".EXE" added when it has no "."
};
OptionCommand ParseOptionCommand(const QString &commandLine);

// "Ehez a funkcióhoz a" "<program>" "modul szükséges" / "Vegye fel a
// kapcsolatot a prg. forgalmazójával!"; the program is named by its file's
// name without the folder and ".exe".
void ShowMissingModule(const QString &fileName);

// Runs the command line and waits (the windows minimised meanwhile) when the
// program file exists, the logged-in operator handed over; otherwise the
// missing-module message.
void RunOptionProgram(const QString &commandLine);
void RunOptionProgram(OptionProgram program, const QString &keyword);

} // namespace wz
