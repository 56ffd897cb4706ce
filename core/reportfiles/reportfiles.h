// Finding the files of a report run: the template of a report data file, any
// file without regard to letter case, and the last-run file through which
// the main program prints the last report again.
#pragma once

#include <QString>
#include <QStringList>

// The template candidates of a print run, in order: beside the data file,
// then in folder A, then in folder B; each is the data file's name cut before
// the first "." of its file name (never of a folder) followed by ".FRM". A
// folder is joined to the file name as given (callers pass the final "/").
QStringList TemplateCandidates(const QString &dataFile, const QString &folderA,
                               const QString &folderB);
// The first candidate that exists (resolved), else the first candidate.
QString FindReportTemplate(const QString &dataFile, const QString &folderA, const QString &folderB);

inline constexpr const char *LastRunFileName = "utolsolista.ini";

// The one line of the last-run file: program, data file, folder A and folder
// B, each in double quotes, separated by one blank.
QString LastRunLine(const QString &program, const QString &dataFile, const QString &folderA,
                    const QString &folderB);
// Writes the last-run file into the data file's folder (replacing it).
bool WriteLastRunFile(const QString &program, const QString &dataFile, const QString &folderA,
                      const QString &folderB);
// The line split into the program and its arguments (double quotes group,
// blanks separate); empty for an empty line.
QStringList ParseLastRunLine(const QString &line);
// The first line of the last-run file of a folder (file name found without
// regard to letter case), split as above; empty when there is none.
QStringList ReadLastRunFile(const QString &folder);
