#include "mainwindow/backup/databaserestore.h"

#include "core/csv/csvexpimp.h"
#include "core/platform/hookcall.h"
#include "core/settings/programsettings.h"
#include "core/sql/databasedump.h"
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqltable.h"
#include "core/sql/worktable.h"
#include "core/text/textfile.h"
#include "mainwindow/backup/backuparchive.h"
#include "mainwindow/backup/databasebackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wz {

namespace {

const QString kDumpFile = QStringLiteral("dbment.sql");
const QString kRatesFile = QStringLiteral("arfolyam.csv");
// The rates are read into a table beside ARFOLYAM and take its place in one
// RENAME TABLE; the old table goes after.
const QString kRatesWork = QStringLiteral("ARFOLYAM_VISSZA");
const QString kRatesOld = QStringLiteral("ARFOLYAM_REGI");

struct RestoreFailure {
    QString stepText;
    QString detail;
    QString caption = QStringLiteral("FIGYELEM");
};

bool HasRootEntry(const QStringList &names, const QString &file)
{
    for (const QString &n : names)
        if (n.compare(file, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int CsvLineCount(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    while (!f.atEnd())
        if (!f.readLine().trimmed().isEmpty())
            ++lines;
    return lines;
}

} // namespace

bool FetchArchive(const QString &chosen, const QString &workFolder,
                  const std::function<void(TFileSplitter &)> &configureSplitter, QString *problem)
{
    QDir().mkpath(workFolder);
    const QString zip = workFolder + QStringLiteral("work.zip");
    const QString info = workFolder + QStringLiteral("zipinfo.txt");
    QFile::remove(zip);
    QFile::remove(info);
    if (IsSplitTarget(chosen)) {
        TFileSplitter splitter;
        splitter.SetSplitFileName(chosen);
        splitter.SetFileName(zip);
        splitter.BufferSize = 1457664;
        if (configureSplitter)
            configureSplitter(splitter);
        bool stopped = false;
        const auto needDisk = splitter.OnNeedDisk;
        splitter.OnNeedDisk = [&](int disk, int disks, bool &go) {
            if (needDisk)
                needDisk(disk, disks, go);
            stopped = !go;
        };
        // Half an archive is none: the start would only find it broken.
        const bool firstThere = QFileInfo::exists(chosen);
        if (!splitter.Join()) {
            QFile::remove(zip);
            if (problem && firstThere)
                *problem = stopped ? QStringLiteral("A darabolt mentés beolvasása megszakadt, a "
                                                    "mentés nem tölthető vissza.")
                                   : QStringLiteral("A darabolt mentés nem olvasható be "
                                                    "teljesen (hiányzik egy darabja), a mentés "
                                                    "nem tölthető vissza.");
        }
    } else {
        QFile::copy(chosen, zip);
    }
    const QString description = DescriptionFileOf(chosen);
    if (QFileInfo::exists(description))
        QFile::copy(description, info);
    return QFileInfo::exists(zip);
}

QList<QStringList> SettingsFileGroups()
{
    return {{QStringLiteral("*.atv")},
            {QStringLiteral("*.def"), QStringLiteral("sema\\*.frm")},
            {QStringLiteral("*.ini")},
            {QStringLiteral("*.mer")}};
}

int ReplaceRatesFromFile(TUniSQLDatabase &master, const QString &file)
{
    const int lines = CsvLineCount(file);
    if (lines < 0)
        return -1;
    if (!master.Connected())
        master.Connect();
    const TNamedRunLock running(master, QStringLiteral("arfolyam"));
    if (!running.Held())
        throw EDatabaseError(
            QStringLiteral("Az árfolyamok visszatöltése egy másik munkahelyen folyamatban van."));
    // What a run cut off left goes first, the old rates and a work table not
    // put in place at the end. One workstation at a time: the names need no key.
    const TWorkTable rates(master, kRatesWork, QString());
    const TWorkTable old(master, kRatesOld, QString());
    SqlExec(master,
            QStringLiteral("CREATE TABLE ") + rates.Sql() + QStringLiteral(" LIKE ARFOLYAM"));
    TUniSQLTable work;
    work.SetDatabase(&master);
    work.Tablename = kRatesWork;
    work.Open();
    const int read = RatesCsv(work, file).Import();
    work.Close();
    if (read != lines)
        return -1;
    SqlExec(master, QStringLiteral("RENAME TABLE ARFOLYAM TO ") + old.Sql() + QStringLiteral(", ") +
                        rates.Sql() + QStringLiteral(" TO ARFOLYAM"));
    return read;
}

RestoreResult RunRestore(const RestoreRequest &r, const RestoreSteps &steps)
{
    RestoreResult result;
    TUniSQLDatabase &db = r.database;
    const QString work = r.workFolder;
    const QString zip = work + QStringLiteral("work.zip");
    const QString dump = work + kDumpFile;
    const QString rates = work + kRatesFile;
    QString step;
    try {
        CallIfSet(steps.started, 0);
        SaveStringsToFile(r.oldDescription, work + QStringLiteral("OldABinfo.txt"));
        step = QStringLiteral("Hiba a tábla nevek lekérdezése közben");
        if (!db.Connected())
            db.Connect();
        // One backup or restore of a database at a time.
        const TBackupRunLock running(db);
        if (!running.Held())
            throw RestoreFailure{running.BusyText(), QString()};
        SqlExec(db, QStringLiteral("show tables"));
        CallIfSet(steps.done, 0);
        db.Disconnect();

        CallIfSet(steps.started, 1);
        step = QStringLiteral("Hiba a zip tesztelése közben");
        const ArchiveTest test = TestArchive(zip);
        if (!test.ok())
            throw RestoreFailure{step, test.errors.join(QLatin1Char('\n')),
                                 QStringLiteral("FIGYELEM !!!")};
        if (steps.zipMessage)
            steps.zipMessage(QStringLiteral("No Errors"));
        const QStringList names = ArchiveEntryNames(zip);
        if (!HasRootEntry(names, kDumpFile))
            throw RestoreFailure{
                QStringLiteral(
                    "A mentés nem tartalmaz SQL mentést (dbment.sql): ez régi, adatbázis "
                    "tábla fájlokat tartalmazó mentés, amelyet a program nem tud "
                    "visszatölteni."),
                QString(), QStringLiteral("HIBA")};
        CallIfSet(steps.done, 1);

        CallIfSet(steps.started, 2);
        step = QStringLiteral("Hiba a kicsomagolásközben");
        QFile::remove(dump);
        QFile::remove(rates);
        QString unpackError;
        ExtractEntries(zip, {kDumpFile, kRatesFile}, work, &unpackError);
        if (!unpackError.isEmpty())
            throw RestoreFailure{step, unpackError, QStringLiteral("FIGYELEM !!!")};
        if (steps.zipMessage)
            steps.zipMessage(QStringLiteral("OK"));

        step = QStringLiteral("Hiba az adatbázis visszatöltése közben");
        db.Connect();
        QString loadFailure;
        const bool loaded = RestoreDatabase(db, dump, steps.status, &loadFailure);
        db.Disconnect();
        QFile::remove(dump);
        if (!loaded)
            throw RestoreFailure{step, loadFailure};
        if (steps.status)
            steps.status(QStringLiteral("OK"));

        step = QStringLiteral("Hiba az árfolyamok visszatöltése közben");
        if (QFileInfo::exists(rates) && steps.askRates && steps.askRates()) {
            if (ReplaceRatesFromFile(r.master, rates) < 0)
                throw RestoreFailure{step, QString()};
            QFile::remove(rates);
        }

        const QString settings = CompanyFolder(r.programDir, db.Databasename);
        for (const QStringList &group : SettingsFileGroups())
            ExtractEntries(zip, group, settings); // a group that fails is passed over
        CallIfSet(steps.done, 2);

        CallIfSet(steps.started, 3);
        step = QStringLiteral("Hiba a táblák felszabadítása közben");
        db.Connect();
        ReleaseTableLocks(db);
        CallIfSet(steps.done, 3);
        QFile::remove(zip);
        result.finished = true;
        return result;
    } catch (const RestoreFailure &f) {
        result.stepText = f.stepText;
        result.detail = f.detail;
        result.caption = f.caption;
    } catch (const std::exception &e) {
        result.stepText = step;
        const auto *m = dynamic_cast<const EMessageError *>(&e);
        result.detail = m ? m->Message() : QString::fromLocal8Bit(e.what());
    }
    QFile::remove(dump);
    ReconnectQuietly(db);
    return result;
}

} // namespace wz
