// The report printer's command line: the mode chosen by the first argument,
// and the arguments of a print run (report data file, two template folders,
// "PRINT", a text file).
#pragma once

#include <QString>
#include <QStringList>

enum class TPagoraMode {
    Editor,       // no argument: the template editor
    PrinterSetup, // "PRINTERSETUP" folder
    EditTemplate, // "FRMEDIT" template file
    PrintRun,     // data file, folder A, folder B [, "PRINT" [, text file]]
};

struct TPagoraCommandLine {
    TPagoraMode mode = TPagoraMode::Editor;
    QString dataFile;   // argument 1
    QString folderA;    // argument 2 (also the folder of PRINTERSETUP, the file of FRMEDIT)
    QString folderB;    // argument 3
    bool print = false; // argument 4 "PRINT"
    QString textFile;   // argument 5

    // Arguments by position, without the program itself.
    static TPagoraCommandLine Parse(const QStringList &arguments);
};

// The data file, the two folders and the text file taken from the given
// folder when relative (a folder keeps its final "/"): the start-up moves to
// the program folder before they are used. The words PRINTERSETUP and
// FRMEDIT stay as they are.
QStringList MakeArgumentsAbsolute(const QStringList &arguments, const QString &currentFolder);

// The folder of FtPreview.ini: the data file's folder, or the current
// (program) folder when the data file names none.
QString PreviewFolderOf(const QString &dataFile);
