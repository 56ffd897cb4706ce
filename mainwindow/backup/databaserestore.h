#pragma once
// The restore of a backup archive into one database (a company's or the
// master): the archive is copied or joined from its pieces into the work
// folder, tested, its dump loaded with the server's client, the exchange
// rates put back when the user wants, and the settings files put back into
// the database's settings folder. Nothing is unpacked into the server's
// data folder; an archive of raw table files is refused.
//
//     if (!FetchArchive(chosen, work, configure)) ...
//     const RestoreResult r = RunRestore(request, steps);   // r.finished

#include "mainwindow/backup/filesplitter.h"

#include <QString>
#include <QStringList>

#include <functional>

class TUniSQLDatabase;

namespace wz {

// Puts the archive chosen (a ".spl" first piece is joined) into the work
// folder as work.zip, and its description file beside it as zipinfo.txt.
// False when there is no work.zip afterwards; a join that was stopped or
// missed a piece leaves none, and `problem` says which.
bool FetchArchive(const QString &chosen, const QString &workFolder,
                  const std::function<void(TFileSplitter &)> &configureSplitter = {},
                  QString *problem = nullptr);

struct RestoreRequest {
    TUniSQLDatabase &database;
    TUniSQLDatabase &master;
    QString programDir;
    QString workFolder;         // holds work.zip
    QStringList oldDescription; // what the database held before
};

struct RestoreSteps {
    std::function<void(int step)> started; // 0 preparation, 1 test, 2 unpack and load, 3 unlock
    std::function<void(int step)> done;
    std::function<void(const QString &)> status;     // the load's status texts
    std::function<void(const QString &)> zipMessage; // what the archive steps do
    // Whether the exchange rates of the archive replace the shared ones.
    std::function<bool()> askRates;
};

struct RestoreResult {
    bool finished = false;
    QString stepText; // the failed step's own text
    QString detail;
    QString caption = QStringLiteral("FIGYELEM");
};

RestoreResult RunRestore(const RestoreRequest &request, const RestoreSteps &steps = {});

// Replaces ARFOLYAM with the rates of a CSV file, whole: they are read into a
// table beside it, which takes its place in one step only when every line of
// the file was read. The number of rates, -1 when ARFOLYAM was kept. A
// second workstation replacing the rates meanwhile is refused (EDatabaseError).
int ReplaceRatesFromFile(TUniSQLDatabase &master, const QString &file);

// The settings-file groups put back from an archive, in order.
QList<QStringList> SettingsFileGroups();

} // namespace wz
