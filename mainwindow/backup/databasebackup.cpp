#include "mainwindow/backup/databasebackup.h"

#include "core/csv/csvexpimp.h"
#include "core/platform/hookcall.h"
#include "core/settings/programsettings.h"
#include "core/sql/databasedump.h"
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "core/text/textfile.h"
#include "mainwindow/backup/backuparchive.h"
#include "mainwindow/backup/stagedfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <exception>
#include <thread>

namespace wz {

namespace {

const QString kDumpFile = QStringLiteral("dbment.sql");
const QString kRatesFile = QStringLiteral("arfolyam.csv");

// Thrown by a step: its own text and what went wrong.
struct StepFailure {
    QString stepText;
    QString detail;
};

// On a connection of its own: the export runs beside the dump, on a thread
// of its own, and the master connection may be the one backed up.
void ExportRates(const TUniSQLDatabase &master, const QString &file)
{
    TUniSQLDatabase own;
    own.TakeSettingsOf(master);
    own.Connect();
    TUniSQLTable rates;
    rates.SetDatabase(&own);
    rates.Tablename = QStringLiteral("ARFOLYAM");
    rates.Open();
    RatesCsv(rates, file).Export();
    rates.Close();
}

} // namespace

TCSVEXPIMP RatesCsv(Tunisqldataset &rates, const QString &file)
{
    TCSVEXPIMP csv;
    csv.Datasource = &rates;
    csv.CSVnev = file;
    csv.Elvalaszt = QStringLiteral(";");
    csv.Elsonemkell = false;
    csv.VegereElvalaszto = true;
    csv.OKMsg = false;
    return csv;
}

QString WorkFolderFor(const QString &privateDir, const TUniSQLDatabase &db)
{
    QString folder = privateDir;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("work") + db.Databasename + QLatin1Char('/');
}

QString ServerDataFolder(TUniSQLDatabase &db)
{
    return SqlValue(db, QStringLiteral("SELECT @@datadir")).value_or(QString());
}

QStringList ServerProcessList(TUniSQLDatabase &db)
{
    QStringList lines;
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("show processlist"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        QStringList cells;
        for (int i = 0; i < q.FieldCount(); ++i)
            cells << q.Fields(i).AsString().trimmed();
        lines << cells.join(QLatin1Char(' '));
    }
    return lines;
}

QString VoucherCountText(TUniSQLDatabase &db)
{
    if (!TableExists(db, QStringLiteral("BIZFEJ")))
        return QString();
    return QString::number(SqlInteger(db, QStringLiteral("select count(*)  cc from BIZFEJ"))) +
           QStringLiteral(" db Bizonylat");
}

void ReconnectQuietly(TUniSQLDatabase &db)
{
    try {
        if (!db.Connected())
            db.Connect();
    } catch (const std::exception &) {
    }
}

QString DescriptionFileOf(const QString &archive)
{
    return ChangeFileExt(archive, QStringLiteral(".txt"));
}

bool IsSplitTarget(const QString &target)
{
    return QFileInfo(target).suffix().compare(QLatin1String("spl"), Qt::CaseInsensitive) == 0;
}

bool IsRemovableTarget(const QString &target)
{
    const QString head = target.left(2).toUpper();
    if (head == QLatin1String("A:") || head == QLatin1String("B:"))
        return true;
    QString folder = QFileInfo(target).absolutePath();
    while (!QFileInfo::exists(folder) && QFileInfo(folder).path() != folder)
        folder = QFileInfo(folder).path();
    const QString device =
        QFileInfo(QString::fromLocal8Bit(QStorageInfo(folder).device())).canonicalFilePath();
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;
    // The disk's own flag; a partition has it on the disk it belongs to.
    const QString block =
        QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(device).fileName())
            .canonicalFilePath();
    for (const QString &flag :
         {block + QStringLiteral("/removable"), block + QStringLiteral("/../removable")}) {
        QFile f(flag);
        if (f.open(QIODevice::ReadOnly))
            return f.readAll().trimmed() == "1";
    }
    return false;
}

TBackupRunLock::TBackupRunLock(const TUniSQLDatabase &db)
{
    m_connection.TakeSettingsOf(db);
    m_connection.Connect();
    m_lock = std::make_unique<TNamedRunLock>(m_connection, BackupRunName);
}

TBackupRunLock::~TBackupRunLock() = default;

bool TBackupRunLock::Held() const
{
    return m_lock->Held();
}

QString TBackupRunLock::BusyText() const
{
    const QString where = m_lock->Holder().isEmpty() ? QString()
                                                     : QStringLiteral(" a(z) ") + m_lock->Holder() +
                                                           QStringLiteral(" gépen");
    return QStringLiteral("Az adatbázis mentése vagy visszatöltése már folyamatban van") + where +
           QStringLiteral(". Kérem, próbálja újra, ha az befejeződött!");
}

QString SettingsEntryName(const QString &database, const QString &fileName)
{
    return QStringLiteral("sema\\") + database + QLatin1Char('\\') + fileName;
}

namespace {

// The splitter's settings for a backup's pieces.
void SetPieces(TFileSplitter &splitter, const QString &zip, const QString &target)
{
    splitter.SetFileName(zip);
    splitter.SetSplitFileName(target); // as typed: ".spl" stays ".spl"
    splitter.Size = 1400000;
    splitter.BufferSize = 1457664;
    splitter.SetReduceFirstSizeBy(2000);
}

} // namespace

BackupResult RunBackup(const BackupRequest &r, const BackupSteps &steps)
{
    BackupResult result;
    TUniSQLDatabase &db = r.database;
    const QString work = r.workFolder;
    const QString info = work + QStringLiteral("zipinfo.txt");
    const QString dump = work + kDumpFile;
    const QString dumpStream = dump + QStringLiteral(".deflate");
    const QString zip = work + QStringLiteral("work.zip");
    QString step;
    bool packed = false;
    try {
        QDir().mkpath(work);
        SaveStringsToFile(r.description, info);
        CallIfSet(steps.started, 0);

        step = QStringLiteral("Hiba a tábla nevek lekérdezése közben");
        if (!db.Connected())
            db.Connect();
        // One backup or restore of a database at a time; writers that time
        // out meanwhile are told a backup is running. The dump program locks
        // the tables itself, on its own connection: a lock of this
        // connection would make it wait for the writers queued behind it.
        const TBackupRunLock running(db);
        if (!running.Held()) {
            result.stepText = running.BusyText();
            result.outcome = BackupResult::Failed;
            return result;
        }

        step = QStringLiteral("Hiba az adatbázis dump készítése közben!");
        // The dump is deflated as it comes and the rates are written
        // meanwhile, so the archive waits for neither.
        TParallelDeflater deflater(dumpStream);
        const QString rates = work + kRatesFile;
        std::exception_ptr ratesFailure;
        std::jthread ratesExport([&] {
            try {
                ExportRates(r.master, rates);
            } catch (...) {
                ratesFailure = std::current_exception();
            }
        });
        QString dumpFailure;
        const bool dumped =
            DumpDatabase(db, dump, steps.status, &dumpFailure,
                         [&deflater](const QByteArray &chunk) { return deflater.Write(chunk); });
        ratesExport.join();
        if (!dumped)
            throw StepFailure{step, dumpFailure.isEmpty() ? deflater.Error() : dumpFailure};
        CallIfSet(steps.done, 0);

        CallIfSet(steps.started, 1);
        step = QStringLiteral("Hiba a tömörités közben");
        DeflatedFile dumpDeflated;
        if (!deflater.Finish(&dumpDeflated))
            throw StepFailure{step, deflater.Error()};
        if (ratesFailure)
            std::rethrow_exception(ratesFailure);
        QList<ArchiveEntry> entries{{kDumpFile, dump, dumpStream, dumpDeflated}};
        const QDir settings(CompanyFolder(r.programDir, db.Databasename));
        for (const QString &name : settings.entryList(QDir::Files, QDir::Name))
            entries.append({SettingsEntryName(db.Databasename, name), settings.filePath(name)});
        entries.append({kRatesFile, rates});
        for (const ArchiveEntry &e : entries)
            if (steps.zipMessage)
                steps.zipMessage(QStringLiteral("adding: ") + e.name);
        const QString zipError = WriteArchive(zip, entries);
        QFile::remove(dumpStream);
        QFile::remove(rates);
        if (!zipError.isEmpty())
            throw StepFailure{step, zipError};
        packed = true;

        step = QStringLiteral("Hiba a ZIP tesztelése során");
        // The dump is tested block by block beside its script, on every core.
        const ArchiveTest test = TestArchive(zip, {entries.first()});
        QFile::remove(dump);
        if (!test.ok())
            throw StepFailure{step, test.errors.join(QLatin1Char('\n'))};
        if (steps.zipMessage)
            steps.zipMessage(QStringLiteral("No Errors"));
        CallIfSet(steps.done, 1);

        CallIfSet(steps.started, 2);
        step = QStringLiteral("Hiba a táblák felszabadítása közben");
        ReleaseTableLocks(db);
        CallIfSet(steps.done, 2);

        CallIfSet(steps.started, 3);
        step = QStringLiteral("Hiba a tömöritett fájl másolása közben");
        const QString description = DescriptionFileOf(r.target);
        TStagedFiles files;
        if (IsSplitTarget(r.target)) {
            TFileSplitter splitter;
            SetPieces(splitter, zip, r.target);
            splitter.PieceByPiece = r.removableTarget;
            splitter.OnProgress = steps.progress;
            bool cancelled = false;
            if (r.removableTarget) {
                if (r.configureSplitter)
                    r.configureSplitter(splitter);
                // The description travels on the first disk.
                // The form's own question is kept by value: this block ends
                // before the splitter asks.
                splitter.OnNeedDisk = [&, needDisk = splitter.OnNeedDisk](int disk, int disks,
                                                                          bool &go) {
                    if (needDisk)
                        needDisk(disk, disks, go);
                    while (go && disk == 1 &&
                           !(files.Stage(info, description) && files.PutInPlace()))
                        go = r.retryDescription && r.retryDescription();
                    cancelled = cancelled || !go;
                };
            } else {
                // An ordinary folder: no disks to ask for, nothing to retry.
                if (!files.Stage(info, description))
                    throw StepFailure{step, files.Cause()};
            }
            if (!splitter.Split())
                throw StepFailure{step, splitter.FailureCode() != 0
                                            ? WriteFailureText(splitter.FailureCode())
                                            : QString()};
            if (cancelled) {
                QFile::remove(zip);
                result.outcome = BackupResult::Cancelled;
                return result;
            }
        } else if (!files.Stage(zip, r.target) || !files.Stage(info, description)) {
            throw StepFailure{step, files.Cause()};
        }
        if (!files.PutInPlace())
            throw StepFailure{step, files.Cause()};
        CallIfSet(steps.done, 3);
        QFile::remove(zip);
        result.outcome = BackupResult::Done;
        return result;
    } catch (const StepFailure &f) {
        result.stepText = f.stepText;
        result.detail = f.detail;
    } catch (const std::exception &e) {
        result.stepText = step;
        const auto *m = dynamic_cast<const EMessageError *>(&e);
        result.detail = m ? m->Message() : QString::fromLocal8Bit(e.what());
    }
    ReconnectQuietly(db);
    QFile::remove(dump);
    QFile::remove(dumpStream);
    result.otherError = !packed;
    QFile::remove(zip);
    result.outcome = BackupResult::Failed;
    return result;
}

} // namespace wz
