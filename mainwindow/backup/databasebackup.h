#pragma once
// The backup of one database (a company's or the master) into a ZIP archive:
// the SQL dump "dbment.sql", the files of the settings folder as
// "sema\<database>\<file>" and the exchange rates as "arfolyam.csv". The
// archive is built and tested in the work folder, then copied beside its
// description file ("<name>.txt"), or, for a target named "*.spl", written
// in pieces with the splitter.
//
//     BackupRequest r{db, master, programDir, WorkFolderFor(privateDir, db), target, lines};
//     const BackupResult result = RunBackup(r, steps);
//
// The dump program locks the tables for reading itself, on its own
// connection; the run holds the database's backup lock (TBackupRunLock)
// meanwhile. Every file written to the target is staged and renamed only
// when all of them are whole (stagedfiles.h).

#include "core/csv/csvexpimp.h"
#include "core/sql/unisqldatabase.h"
#include "mainwindow/backup/filesplitter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace wz {

class TNamedRunLock;

// The lock of one backup or restore of a database, held on a connection of
// its own for the run's life: a second backup or restore of the database
// is refused, and a write that times out waiting behind the run says why.
class TBackupRunLock {
public:
    // Connects (EDatabaseError when it cannot) and tries the lock at once.
    explicit TBackupRunLock(const TUniSQLDatabase &db);
    ~TBackupRunLock();
    TBackupRunLock(const TBackupRunLock &) = delete;
    TBackupRunLock &operator=(const TBackupRunLock &) = delete;

    bool Held() const;
    // The message for a run refused because another one holds the lock.
    QString BusyText() const;

private:
    TUniSQLDatabase m_connection;
    std::unique_ptr<TNamedRunLock> m_lock;
};

// The work folder of a backup or restore of `db`: private to the
// workstation, so two workstations never share their work files.
QString WorkFolderFor(const QString &privateDir, const TUniSQLDatabase &db);

// What the forms show of the server: its data folder, the process list, and
// "<n> db Bizonylat" (empty when the database has no BIZFEJ).
QString ServerDataFolder(TUniSQLDatabase &db);
QStringList ServerProcessList(TUniSQLDatabase &db);
QString VoucherCountText(TUniSQLDatabase &db);

// Connects a connection that a failed run left closed, so that the program
// goes on working on the database after the message; a failure is passed
// over (the next use reports it).
void ReconnectQuietly(TUniSQLDatabase &db);

// The description file of an archive: its name with the extension ".txt".
QString DescriptionFileOf(const QString &archive);
// Whether a target is written in pieces.
bool IsSplitTarget(const QString &target);
// Whether a target is on a removable disk (a floppy drive's letter, or a
// file system on a disk the system marks removable): only there are the
// pieces asked for disk by disk.
bool IsRemovableTarget(const QString &target);

struct BackupRequest {
    TUniSQLDatabase &database;
    TUniSQLDatabase &master;
    QString programDir;
    QString workFolder;
    QString target;          // the archive chosen (".zip" or ".spl")
    QStringList description; // lines of the description file
    // Sets the splitter's events for a split target on a removable disk
    // (disks, errors); an ordinary folder gets none.
    std::function<void(TFileSplitter &)> configureSplitter;
    bool removableTarget = false;
    // The description could not be written to the first disk: whether to
    // try again (else the run stops, as cancelled).
    std::function<bool()> retryDescription = {};
};

struct BackupSteps {
    std::function<void(int step)> started; // 0 dump, 1 archive, 2 unlock, 3 copy
    std::function<void(int step)> done;
    std::function<void(const QString &)> status;     // the dump's status texts
    std::function<void(const QString &)> zipMessage; // what the archive step does
    std::function<void(int percent)> progress;       // of the piece being written
};

struct BackupResult {
    enum Outcome { Done, Failed, Cancelled } outcome = Failed;
    QString stepText;        // the failed step's own text (or why it did not start)
    QString detail;          // what went wrong, when known ("Nincs elég hely a lemezen!")
    bool otherError = false; // a failure of the steps before the archive
};

// Runs the backup; reports nothing itself.
BackupResult RunBackup(const BackupRequest &request, const BackupSteps &steps = {});

// The exchange-rate file of an archive: ";" after every field, no title
// line, no closing message.
TCSVEXPIMP RatesCsv(Tunisqldataset &rates, const QString &file);

// The archive entry name of a settings file.
QString SettingsEntryName(const QString &database, const QString &fileName);

} // namespace wz
