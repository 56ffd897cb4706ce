// A print run of the report printer: the report data file and two template
// folders from the command line, the last-run file, the template of the
// report, the page store filled by the fill step and shown in the preview,
// then the text file that came with the report.
#pragma once

#include "reportprinter/reporttemplate.h"

#include <QString>
#include <QStringList>

#include <functional>

class TFtPreview;

struct TPagoraCommandLine {
    QString dataFile;   // argument 1
    QString folderA;    // argument 2
    QString folderB;    // argument 3
    bool print = false; // argument 4 "PRINT"
    QString textFile;   // argument 5

    // Arguments by position, without the program itself.
    static TPagoraCommandLine Parse(const QStringList &arguments);
};

// The data file, the two folders and the text file taken from the given
// folder when relative (a folder keeps its final "/"): the start-up moves to
// the program folder before they are used.
QStringList MakeArgumentsAbsolute(const QStringList &arguments, const QString &currentFolder);

// Fills the page store from the data file with the template.
using TFillStep =
    std::function<void(const QString &dataFile, const TTemplate &tpl, TFtPreview &store)>;

// The fill step of this edition: the document is begun and ended, so the
// preview opens on the report's (still empty) page store.
void FillEmptyDocument(const QString &dataFile, const TTemplate &tpl, TFtPreview &store);

// The folder of FtPreview.ini: the data file's folder, or the current
// (program) folder when the data file names none.
QString PreviewFolderOf(const QString &dataFile);

// The preview of a print run: writes "utolsolista.ini" beside the data file,
// loads the template found for it (a template that cannot be loaded is
// reported and the preview stays empty), shows the preview filled by the fill
// step, then the text file. Returns the program's exit code.
int RunPreview(const QString &program, const TPagoraCommandLine &commandLine,
               const TFillStep &fill = FillEmptyDocument);
