#include "mainwindow/backup/databasebackup.h"

#include "core/csv/csvexpimp.h"
#include "core/platform/hookcall.h"
#include "core/settings/programsettings.h"
#include "core/sql/databasedump.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "core/text/textfile.h"
#include "mainwindow/backup/backuparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QStringList TableNames(TUniSQLDatabase &db)
{
    QStringList names;
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("show tables"));
    q.Open();
    for (; !q.Eof(); q.Next())
        names << q.Fields(0).AsString();
    return names;
}

QString ReadLockStatement(const QStringList &tables)
{
    QString sql = QStringLiteral("Lock tables\n");
    for (int i = 0; i < tables.size(); ++i)
        sql += QuoteSqlIdentifier(tables[i]) +
               (i + 1 < tables.size() ? QStringLiteral(" read,\n") : QStringLiteral(" read;"));
    return sql;
}

// Copies under a temporary name and renames, so the target is never half
// written.
bool CopyReplacing(const QString &from, const QString &to)
{
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return false;
    QFile::remove(to);
    if (!QFile::rename(part, to)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

void ExportRates(TUniSQLDatabase &master, const QString &file)
{
    if (!master.Connected())
        master.Connect();
    TUniSQLTable rates;
    rates.SetDatabase(&master);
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

QString SettingsEntryName(const QString &database, const QString &fileName)
{
    return QStringLiteral("sema\\") + database + QLatin1Char('\\') + fileName;
}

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
    bool locked = false;
    bool packed = false;
    try {
        QDir().mkpath(work);
        SaveStringsToFile(r.description, info);
        CallIfSet(steps.started, 0);

        step = QStringLiteral("Hiba a tábla nevek lekérdezése közben");
        if (!db.Connected())
            db.Connect();
        const QStringList tables = TableNames(db);

        step = QStringLiteral("Hiba a táblák zárolása közben");
        if (!tables.isEmpty()) {
            SqlExec(db, ReadLockStatement(tables));
            locked = true;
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
        // Closing the connection releases the read lock.
        db.Disconnect();
        locked = false;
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
        QFile::remove(dump);
        QFile::remove(dumpStream);
        QFile::remove(rates);
        if (!zipError.isEmpty())
            throw StepFailure{step, zipError};
        packed = true;

        step = QStringLiteral("Hiba a ZIP tesztelése során");
        const ArchiveTest test = TestArchive(zip);
        if (!test.ok())
            throw StepFailure{step, test.errors.join(QLatin1Char('\n'))};
        if (steps.zipMessage)
            steps.zipMessage(QStringLiteral("No Errors"));
        db.Connect();
        CallIfSet(steps.done, 1);

        CallIfSet(steps.started, 2);
        step = QStringLiteral("Hiba a táblák felszabadítása közben");
        ReleaseTableLocks(db);
        CallIfSet(steps.done, 2);

        CallIfSet(steps.started, 3);
        step = QStringLiteral("Hiba a tömöritett fájl másolása közben");
        if (IsSplitTarget(r.target)) {
            TFileSplitter splitter;
            splitter.SetFileName(zip);
            splitter.SetSplitFileName(ChangeFileExt(r.target, QStringLiteral(".SPL")));
            splitter.Size = 1400000;
            splitter.BufferSize = 1457664;
            splitter.SetReduceFirstSizeBy(2000);
            bool cancelled = false;
            bool noDescription = false;
            if (r.configureSplitter)
                r.configureSplitter(splitter);
            const auto needDisk = splitter.OnNeedDisk;
            splitter.OnNeedDisk = [&](int disk, int disks, bool &go) {
                if (needDisk)
                    needDisk(disk, disks, go);
                // The description travels on the first disk.
                if (go && disk == 1 &&
                    !CopyReplacing(info, DescriptionFileOf(splitter.SplitFileName()))) {
                    noDescription = true;
                    go = false;
                }
                cancelled = cancelled || !go;
            };
            const bool split = splitter.Split();
            if (noDescription)
                throw StepFailure{QStringLiteral("Hiba a ZIPINFO másolása közben"), QString()};
            if (!split)
                throw StepFailure{step, QString()};
            if (cancelled) {
                QFile::remove(zip);
                result.outcome = BackupResult::Cancelled;
                return result;
            }
        } else if (!CopyReplacing(info, DescriptionFileOf(r.target)) ||
                   !CopyReplacing(zip, r.target)) {
            throw StepFailure{step, r.target};
        }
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
    if (locked)
        db.Disconnect();
    ReconnectQuietly(db);
    QFile::remove(dump);
    QFile::remove(dumpStream);
    result.otherError = !packed;
    QFile::remove(zip);
    result.outcome = BackupResult::Failed;
    return result;
}

} // namespace wz
