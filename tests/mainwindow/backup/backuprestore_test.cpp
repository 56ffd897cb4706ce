// Backup and restore of a company against the fixture's server: the
// archive's entries, the tables and settings files back in a fresh
// database, the exchange rates only on "yes", and the runs that must stop
// (a failing dump, a damaged archive, a raw-table archive, a failing load).
#include "core/platform/prompts.h"
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/stagedload.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "mainwindow/backup/backuparchive.h"
#include "mainwindow/backup/databasebackup.h"
#include "mainwindow/backup/databaserestore.h"
#include "masterdata/rates/exchangeratetable.h"
#include "tests/support/companydb.h"
#include "tests/support/killedrun.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include <atomic>
#include <csignal>
#include <thread>

#include <sys/mount.h>
#include <sys/resource.h>

using namespace wz;

namespace {

QMap<QString, QString> TableChecksums(TUniSQLDatabase &db)
{
    QMap<QString, QString> sums;
    for (const QString &table : wztest::Column(db, "show tables"))
        sums[table.toUpper()] =
            wztest::Rows(db, "CHECKSUM TABLE `" + table + "`").value(0).section('|', 1);
    return sums;
}

class BackupRestore : public ::testing::Test {
protected:
    wztest::CompanyDb company;
    SqlTestDb master{QStringLiteral("wzm")};
    wztest::TempFolder targets;
    QString programDir;
    QString workFolder;

    void SetUp() override
    {
        programDir = ProgramSettings().ProgramDir;
        workFolder = WorkFolderFor(ProgramSettings().PrivateDir, company.db);
        company.exec("INSERT INTO PARTNER (PAZON, PNEV1, PNEV2) VALUES "
                     "('ARV00100', 'Árvíztűrő tükörfúrógép Kft.', 'Győr'), "
                     "('OZ000100', 'Őz \"Idéző\" Bt.', 'Pécs\\\\Mecsek; #2')");
        company.voucher("K1", "K1/0001", "KI", "2024-02-29");
        company.exec("UPDATE BIZFEJ SET FT1=1234567.89, DEV1=-0.01");
        CreateExchangeRateTable(master.db);
        master.exec("INSERT INTO ARFOLYAM VALUES ('MNB', 'EUR', '2024-01-02', 1, 0, 382.25, 0),"
                    " ('A_OTP', 'USD', '2024-01-03', 100, 35010.5, 0, 34900)");
        const QString settings = programDir + "sema/" + company.db.Databasename + "/";
        QDir().mkpath(settings);
        QFile ini(settings + "wzuno.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[MSZ]\r\nSZIGORU=I\r\n");
        ini.close();
        QFile def(settings + "lista.def");
        ASSERT_TRUE(def.open(QIODevice::WriteOnly));
        def.write("mezők");
        def.close();
    }

    BackupResult Backup(const QString &target, const BackupSteps &steps = {})
    {
        BackupRequest r{
            company.db,
            master.db,
            programDir,
            workFolder,
            target,
            {company.db.Databasename + " cég adatbázis", "Próba Kft.", "2024.03.01 10:00"},
            {}};
        return RunBackup(r, steps);
    }
    // Rows no archive can squeeze: an archive of some megabytes.
    void AddIncompressibleRows(int megabytes)
    {
        company.exec("CREATE TABLE ADAT (ID INT PRIMARY KEY, B BLOB)");
        company.exec(QString("INSERT INTO ADAT SELECT seq, RANDOM_BYTES(1024) FROM seq_1_to_%1")
                         .arg(megabytes * 1024));
    }
    // Every file of a folder with its bytes.
    static QMap<QString, QByteArray> FolderBytes(const QString &folder)
    {
        QMap<QString, QByteArray> files;
        for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files)) {
            QFile in(f.filePath());
            if (in.open(QIODevice::ReadOnly))
                files[f.fileName()] = in.readAll();
        }
        return files;
    }
    RestoreResult Restore(SqlTestDb &into, const QString &chosen, bool rates)
    {
        const QString work = WorkFolderFor(ProgramSettings().PrivateDir, into.db);
        EXPECT_TRUE(FetchArchive(chosen, work));
        RestoreRequest r{into.db, master.db, programDir, work, {"előtte"}};
        RestoreSteps steps;
        steps.askRates = [rates] { return rates; };
        return RunRestore(r, steps);
    }
    QStringList Rates()
    {
        return wztest::Rows(master.db, "SELECT * FROM ARFOLYAM ORDER BY PENZNEM");
    }
};

TEST_F(BackupRestore, ArchiveRestoresTablesSettingsAndRatesOnYes)
{
    const QString target = targets.file("ceg-2024-03-01.zip");
    const BackupResult b = Backup(target);
    ASSERT_EQ(b.outcome, BackupResult::Done) << b.stepText.toStdString() << b.detail.toStdString();
    const QString db = company.db.Databasename;
    EXPECT_EQ(ArchiveEntryNames(target),
              QStringList({"dbment.sql", "sema\\" + db + "\\lista.def",
                           "sema\\" + db + "\\wzuno.ini", "arfolyam.csv"}));
    EXPECT_EQ(targets.get("ceg-2024-03-01.txt"),
              (db + " cég adatbázis\r\nPróba Kft.\r\n2024.03.01 10:00\r\n").toLatin1());
    EXPECT_FALSE(QFile::exists(workFolder + "work.zip"));
    EXPECT_FALSE(QFile::exists(workFolder + "dbment.sql"));

    // The same in pieces, named as typed.
    const BackupResult split = Backup(targets.file("ceg.spl"));
    ASSERT_EQ(split.outcome, BackupResult::Done);
    EXPECT_TRUE(targets.exists("ceg.spl"));
    EXPECT_FALSE(targets.exists("ceg.SPL"));
    EXPECT_TRUE(targets.exists("ceg.txt"));

    const QStringList rates = Rates();
    master.exec("DELETE FROM ARFOLYAM WHERE PENZNEM='USD'");
    SqlTestDb fresh;
    RestoreResult r = Restore(fresh, target, false);
    ASSERT_TRUE(r.finished) << r.stepText.toStdString() << r.detail.toStdString();
    EXPECT_EQ(TableChecksums(fresh.db), TableChecksums(company.db));
    EXPECT_EQ(Rates().size(), 1); // "no": the shared rates stay
    const QString settings = programDir + "sema/" + fresh.db.Databasename + "/";
    EXPECT_EQ(QDir(settings).entryList(QDir::Files), QStringList({"lista.def", "wzuno.ini"}));

    // Again from the pieces, with "yes": the rates come back too.
    r = Restore(fresh, targets.file("ceg.spl"), true);
    ASSERT_TRUE(r.finished) << r.stepText.toStdString();
    EXPECT_EQ(Rates(), rates);
    EXPECT_EQ(TableChecksums(fresh.db), TableChecksums(company.db));
}

// The rates are exported on a connection of their own while the master
// database itself is dumped: all of them reach the archive.
TEST_F(BackupRestore, TheMasterDatabaseHoldsItsRatesTwice)
{
    master.exec("INSERT INTO ARFOLYAM SELECT 'MNB', 'CHF', '2000-01-01' + INTERVAL seq DAY, 1, 0, "
                "seq / 100, 0 FROM seq_1_to_20000");
    BackupRequest r{master.db,
                    master.db,
                    programDir,
                    WorkFolderFor(ProgramSettings().PrivateDir, master.db),
                    targets.file("WZUNO.zip"),
                    {"WZUNO törzs adatbázis"},
                    {}};
    const BackupResult b = RunBackup(r);
    ASSERT_EQ(b.outcome, BackupResult::Done) << b.detail.toStdString();
    EXPECT_EQ(ArchiveEntryNames(targets.file("WZUNO.zip")),
              QStringList({"dbment.sql", "arfolyam.csv"}));
    EXPECT_EQ(VoucherCountText(master.db), "");
    EXPECT_TRUE(master.db.Connected());
    ExtractEntries(targets.file("WZUNO.zip"), {"arfolyam.csv"}, targets.file("ki"));
    EXPECT_EQ(targets.get("ki/arfolyam.csv").count('\n'), 20002);

    master.exec("DELETE FROM ARFOLYAM");
    const QString work = WorkFolderFor(ProgramSettings().PrivateDir, master.db);
    ASSERT_TRUE(FetchArchive(targets.file("WZUNO.zip"), work));
    RestoreSteps steps;
    steps.askRates = [] { return false; };
    const RestoreResult restored = RunRestore({master.db, master.db, programDir, work, {}}, steps);
    ASSERT_TRUE(restored.finished) << restored.detail.toStdString();
    EXPECT_EQ(Rates().size(), 20002); // from the dump
}

// The rates of an archive replace the shared ones whole: a file that does
// not read to its end, and a load killed part-way, leave the old rates; the
// next load goes through.
TEST_F(BackupRestore, RatesReplacedWholeOrNotAtAll)
{
    if (wztest::KilledRunStep() == "rates") {
        TUniSQLDatabase shared;
        wztest::UseTestServer(shared, wztest::KilledRunValue("MASTER"));
        ReplaceRatesFromFile(shared, wztest::KilledRunValue("FILE"));
        return;
    }
    master.exec("INSERT INTO ARFOLYAM SELECT 'MNB', 'CHF', '2000-01-01' + INTERVAL seq DAY, 1, 0, "
                "seq / 100, 0 FROM seq_1_to_10000");
    {
        TUniSQLTable all;
        all.SetDatabase(&master.db);
        all.Tablename = "ARFOLYAM";
        all.Open();
        RatesCsv(all, targets.file("arfolyam.csv")).Export();
    }
    master.exec("DELETE FROM ARFOLYAM WHERE PENZNEM='CHF'");
    const QStringList old = Rates();
    QByteArray cut = targets.get("arfolyam.csv");
    targets.put("hibas.csv", cut.left(cut.size() / 2) + "\nnem;sor;\n");

    wztest::ScriptedDialogs dialogs;
    dialogs.no("Hibás szám adat");
    EXPECT_EQ(ReplaceRatesFromFile(master.db, targets.file("hibas.csv")), -1);
    EXPECT_EQ(Rates(), old);

    const QString work = master.scratch.name();
    const auto rowsOfWork = [&work] {
        return wztest::adminRows("SELECT COUNT(*) FROM ARFOLYAM_VISSZA", work).value(0).toInt();
    };
    ASSERT_TRUE(wztest::RunAndKill("BackupRestore.RatesReplacedWholeOrNotAtAll", "rates",
                                   {{"MASTER", work}, {"FILE", targets.file("arfolyam.csv")}},
                                   [&] {
                                       try {
                                           return rowsOfWork() > 100;
                                       } catch (const std::exception &) {
                                           return false; // not made yet
                                       }
                                   }))
        << "the load ended before it was seen under way";
    EXPECT_EQ(Rates(), old);

    EXPECT_EQ(ReplaceRatesFromFile(master.db, targets.file("arfolyam.csv")), 10002);
    EXPECT_EQ(Rates().size(), 10002);
    EXPECT_EQ(wztest::Column(master.db, "SHOW TABLES"), QStringList{"arfolyam"});
}

// An archive whose dump does more than load its database's tables is
// refused before anything changes: tables, settings files and rates stay.
TEST_F(BackupRestore, AnArchiveThatReachesBeyondItsDatabaseChangesNothing)
{
    const QString marker = targets.file("lefutott");
    const QString db = company.db.Databasename;
    targets.put("rossz/dbment.sql", "DROP TABLE IF EXISTS PARTNER;\nsystem touch " +
                                        marker.toUtf8() + "\nCREATE DATABASE " + db.toUtf8() +
                                        "_masik;\n");
    targets.put("rossz/wzuno.ini", "[MAS]\r\n");
    targets.put("rossz/arfolyam.csv", "MNB;EUR;2030-01-01;1;0;1.00;0;\n");
    ASSERT_TRUE(WriteArchive(targets.file("rossz.zip"),
                             {{"dbment.sql", targets.file("rossz/dbment.sql")},
                              {"sema\\" + db + "\\wzuno.ini", targets.file("rossz/wzuno.ini")},
                              {"arfolyam.csv", targets.file("rossz/arfolyam.csv")}})
                    .isEmpty());
    const auto tables = TableChecksums(company.db);
    const QStringList rates = Rates();

    const RestoreResult r = Restore(company, targets.file("rossz.zip"), true);
    EXPECT_FALSE(r.finished);
    EXPECT_TRUE(r.detail.startsWith("A mentés nem tölthető vissza")) << r.detail.toStdString();
    EXPECT_EQ(TableChecksums(company.db), tables);
    EXPECT_EQ(Rates(), rates);
    EXPECT_FALSE(QFile::exists(marker));
    QFile ini(programDir + "sema/" + db + "/wzuno.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), "[MSZ]\r\nSZIGORU=I\r\n");
}

// A link in the settings folder is replaced by the archive's file; what it
// pointed at stays as it was.
TEST_F(BackupRestore, ALinkInTheSettingsFolderIsReplacedNotWrittenThrough)
{
    ASSERT_EQ(Backup(targets.file("ceg.zip")).outcome, BackupResult::Done);
    SqlTestDb fresh;
    const QString settings = programDir + "sema/" + fresh.db.Databasename + "/";
    QDir().mkpath(settings);
    targets.put("kivul.ini", "kívül");
    ASSERT_TRUE(QFile::link(targets.file("kivul.ini"), settings + "wzuno.ini"));

    const RestoreResult r = Restore(fresh, targets.file("ceg.zip"), false);
    ASSERT_TRUE(r.finished) << r.stepText.toStdString() << r.detail.toStdString();
    EXPECT_EQ(targets.get("kivul.ini"), "kívül");
    EXPECT_FALSE(QFileInfo(settings + "wzuno.ini").isSymLink());
    QFile ini(settings + "wzuno.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), "[MSZ]\r\nSZIGORU=I\r\n");
}

TEST_F(BackupRestore, DamagedAndRawArchivesLeaveTheDatabaseAlone)
{
    const QString target = targets.file("ceg.zip");
    ASSERT_EQ(Backup(target).outcome, BackupResult::Done);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0x5A);
    f.seek(0);
    f.write(bytes);
    f.close();

    SqlTestDb other;
    other.exec("CREATE TABLE jelzo (id INT)");
    RestoreResult r = Restore(other, target, true);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.stepText, "Hiba a zip tesztelése közben");
    EXPECT_EQ(r.caption, "FIGYELEM !!!");
    EXPECT_EQ(wztest::Column(other.db, "show tables"), QStringList{"jelzo"});

    // Table files of the older editions instead of a dump.
    targets.put("t/BIZFEJ.frm", "x");
    targets.put("t/BIZFEJ.MYD", "y");
    ASSERT_TRUE(WriteArchive(targets.file("regi.zip"),
                             {{"wzunodat\\BIZFEJ.frm", targets.file("t/BIZFEJ.frm")},
                              {"wzunodat\\BIZFEJ.MYD", targets.file("t/BIZFEJ.MYD")}})
                    .isEmpty());
    r = Restore(other, targets.file("regi.zip"), true);
    EXPECT_FALSE(r.finished);
    EXPECT_TRUE(r.stepText.contains("dbment.sql")) << r.stepText.toStdString();
    EXPECT_EQ(wztest::Column(other.db, "show tables"), QStringList{"jelzo"});
}

// Stand-in client programs in the program folder: each notes its
// arguments, its option file's mode and name, and fails.
class FailingClients : public BackupRestore {
protected:
    wztest::TempFolder bin;
    std::unique_ptr<wztest::ScopedEnv> env;

    void SetUp() override
    {
        BackupRestore::SetUp();
        for (const char *name : {"mariadb-dump", "mariadb"}) {
            bin.put(name, QByteArray("#!/bin/sh\n"
                                     "log=\"$(dirname \"$0\")/") +
                              name +
                              "\"\n"
                              "printf '%s\\n' \"$@\" > \"$log.args\"\n"
                              "opt=\"${1#--defaults-extra-file=}\"\n"
                              "stat -c %a \"$opt\" > \"$log.mode\"\n"
                              "echo \"$opt\" > \"$log.name\"\n"
                              "echo 'ERROR 1064: stand-in' >&2\n"
                              "exit 2\n");
            QFile::setPermissions(bin.file(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
        }
        env = std::make_unique<wztest::ScopedEnv>("WZUNO_PROGRAM_DIR", bin.path().toLocal8Bit());
    }
    // A server user with a password the option file has to quote, allowed
    // onto the database (and the work databases of a load into it); the
    // connection given logs in as that user. Dropped at the end.
    QString oddUser;
    void UseOddUser(SqlTestDb &t, const QString &password, const QString &user)
    {
        QString quoted = password;
        quoted.replace("\\", "\\\\").replace("'", "\\'");
        wztest::adminExec(
            QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(user, quoted));
        oddUser = user;
        const QString db = t.scratch.name();
        for (const QString &name : {db, TStagedLoad::WorkName(db), TStagedLoad::OldName(db)})
            wztest::adminExec(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(name, user));
        t.db.Disconnect();
        t.db.User = user;
        t.db.password = password;
    }
    void TearDown() override
    {
        if (!oddUser.isEmpty())
            wztest::adminExec(QStringLiteral("DROP USER '%1'@'%'").arg(oddUser));
    }
    void ExpectPrivateOptionFile(const char *program, const QString &password)
    {
        const QString args = QString::fromUtf8(bin.get(QString(program) + ".args"));
        EXPECT_TRUE(args.startsWith("--defaults-extra-file=")) << args.toStdString();
        EXPECT_FALSE(args.contains(password)) << args.toStdString();
        EXPECT_EQ(bin.get(QString(program) + ".mode").trimmed(), "600");
        EXPECT_FALSE(
            QFile::exists(QString::fromUtf8(bin.get(QString(program) + ".name").trimmed())));
    }
};

TEST_F(FailingClients, AFailingDumpLeavesNoArchiveAndNoLock)
{
    UseOddUser(company, QStringLiteral("titok \"#1"),
               QStringLiteral("wzment%1").arg(QCoreApplication::applicationPid()));
    const BackupResult b = Backup(targets.file("ceg.zip"));
    EXPECT_EQ(b.outcome, BackupResult::Failed);
    EXPECT_EQ(b.stepText, "Hiba az adatbázis dump készítése közben!");
    EXPECT_TRUE(b.otherError);
    EXPECT_TRUE(b.detail.contains("Hiba történt az sqldump.exe futása közben."))
        << b.detail.toStdString();
    EXPECT_FALSE(targets.exists("ceg.zip"));
    EXPECT_FALSE(targets.exists("ceg.txt"));
    EXPECT_FALSE(QFile::exists(workFolder + "work.zip"));
    ExpectPrivateOptionFile("mariadb-dump", company.db.password);
    // Another session writes at once: the read lock is gone.
    TUniSQLDatabase other;
    company.Configure(other);
    other.Connect();
    TUniSQLQuery q;
    q.SetDatabase(&other);
    q.SetSQL("SET SESSION lock_wait_timeout=2; INSERT INTO PARTNER (PAZON) VALUES ('UJ000100')");
    EXPECT_NO_THROW(q.ExecSQL());
}

TEST_F(FailingClients, AFailedLoadIsNotFinished)
{
    // A good archive made with the real dump program.
    env.reset();
    const QString target = targets.file("ceg.zip");
    ASSERT_EQ(Backup(target).outcome, BackupResult::Done);
    env = std::make_unique<wztest::ScopedEnv>("WZUNO_PROGRAM_DIR", bin.path().toLocal8Bit());

    SqlTestDb fresh;
    const QString password = QStringLiteral("más \"jelszó\" #2");
    UseOddUser(fresh, password,
               QStringLiteral("wzvissza%1").arg(QCoreApplication::applicationPid()));
    const RestoreResult r = Restore(fresh, target, true);
    EXPECT_FALSE(r.finished);
    EXPECT_TRUE(r.detail.contains("stand-in")) << r.detail.toStdString();
    ExpectPrivateOptionFile("mariadb", password);
    EXPECT_EQ(Rates().size(), 2);
}

// The dump program takes its own read locks: a workstation writing all the
// while waits only for the dump, and the backup and the writes all finish.
TEST_F(BackupRestore, ABackupWhileAnotherWorkstationWritesBothFinish)
{
    std::atomic<bool> backupDone{false};
    std::atomic<int> writes{0};
    QString writeError;
    std::thread writer([&] {
        TUniSQLDatabase other;
        company.Configure(other);
        try {
            other.Connect();
            while (!backupDone || writes < 200) {
                SqlExec(other,
                        QStringLiteral("UPDATE PARTNER SET PNEV2='%1' WHERE PAZON='ARV00100'")
                            .arg(writes.load()));
                ++writes;
            }
        } catch (const EMessageError &e) {
            writeError = e.Message();
        }
    });
    while (writes < 20 && writeError.isEmpty())
        std::this_thread::yield();
    const BackupResult b = Backup(targets.file("ceg.zip"));
    backupDone = true;
    writer.join();
    EXPECT_EQ(b.outcome, BackupResult::Done) << b.stepText.toStdString() << b.detail.toStdString();
    EXPECT_TRUE(writeError.isEmpty()) << writeError.toStdString();
    EXPECT_GE(writes, 200);
}

// While another workstation backs up or restores the database, a backup or
// restore started here is told so and changes nothing.
TEST_F(BackupRestore, ASecondBackupOrRestoreOfTheDatabaseIsTold)
{
    const QString target = targets.file("ceg.zip");
    ASSERT_EQ(Backup(target).outcome, BackupResult::Done);
    const QByteArray archive = targets.get("ceg.zip");
    company.exec("UPDATE PARTNER SET PNEV2='azóta' WHERE PAZON='ARV00100'");
    TUniSQLDatabase other;
    company.Configure(other);
    const TBackupRunLock running(other);
    ASSERT_TRUE(running.Held());

    const BackupResult b = Backup(target);
    EXPECT_EQ(b.outcome, BackupResult::Failed);
    EXPECT_TRUE(
        b.stepText.startsWith("Az adatbázis mentése vagy visszatöltése már folyamatban van"))
        << b.stepText.toStdString();
    EXPECT_FALSE(b.otherError);
    EXPECT_EQ(targets.get("ceg.zip"), archive);

    const RestoreResult r = Restore(company, target, true);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.stepText, b.stepText);
    EXPECT_EQ(company.value("SELECT PNEV2 FROM PARTNER WHERE PAZON='ARV00100'"), "azóta");
}

// The target's disk runs out while the new backup is put there: a small
// file system of its own where the test may mount one, else no file of
// this process may grow past `fileLimit` once the backup starts copying.
class FullTargetDisk {
public:
    FullTargetDisk(const QString &folder, qint64 diskBytes, qint64 fileLimit)
        : m_folder(folder), m_fileLimit(fileLimit)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(diskBytes);
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                            MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~FullTargetDisk()
    {
        Unlimit();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    // The backup's copy step begins.
    void Limit()
    {
        if (m_mounted || m_limited)
            return;
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(m_fileLimit), m_before.rlim_max};
        m_limited = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    void Unlimit()
    {
        if (!m_limited)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
        m_limited = false;
    }

private:
    QString m_folder;
    qint64 m_fileLimit;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
};

// A backup onto a disk that runs out names the full disk as the cause, and
// the earlier backup is left whole, with nothing beside it.
TEST_F(BackupRestore, ABackupOntoAFullDiskLeavesTheEarlierOneWhole)
{
    for (const char *name : {"ceg.zip", "ceg.spl"}) {
        const QString folder = targets.file(QString("kicsi-") + name + "/");
        FullTargetDisk disk(folder, 3 * 1024 * 1024, 1024 * 1024);
        const QString target = folder + name;
        company.exec("DROP TABLE IF EXISTS ADAT");
        ASSERT_EQ(Backup(target).outcome, BackupResult::Done) << name;
        const QMap<QString, QByteArray> earlier = FolderBytes(folder);
        AddIncompressibleRows(4);

        // What the splitter says of a piece cut short.
        auto &prompts = wz::platformPrompts();
        const auto shown = prompts.showMessage;
        QStringList messages;
        prompts.showMessage = [&](const QString &, const QString &text) { messages << text; };
        BackupSteps steps;
        steps.started = [&](int step) {
            if (step == 3)
                disk.Limit();
        };
        const BackupResult b = Backup(target, steps);
        disk.Unlimit();
        prompts.showMessage = shown;

        EXPECT_EQ(b.outcome, BackupResult::Failed) << name;
        EXPECT_EQ(b.stepText, "Hiba a tömöritett fájl másolása közben") << name;
        EXPECT_EQ(b.detail, "Nincs elég hely a lemezen!") << name;
        EXPECT_EQ(FolderBytes(folder), earlier) << name;
        for (const QString &m : messages)
            EXPECT_TRUE(m.startsWith("Fatális irási hiba.")) << m.toStdString();
    }
}

// A split backup killed while it writes its pieces leaves the earlier set
// whole; the next backup goes through.
TEST_F(BackupRestore, ASplitBackupKilledPartWayLeavesTheEarlierSetWhole)
{
    if (wztest::KilledRunStep() == "split") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        db.Connect();
        BackupRequest r{db,
                        master.db,
                        programDir,
                        wztest::KilledRunValue("WORK"),
                        wztest::KilledRunValue("TARGET"),
                        {"félbe"},
                        {}};
        BackupSteps steps;
        int pieces = 0;
        steps.progress = [&pieces](int percent) {
            if (percent == 100 && ++pieces == 2)
                ::raise(SIGKILL);
        };
        RunBackup(r, steps);
        return;
    }
    const QString target = targets.file("mentes/ceg.spl");
    QDir().mkpath(targets.file("mentes"));
    ASSERT_EQ(Backup(target).outcome, BackupResult::Done);
    const QMap<QString, QByteArray> earlier = FolderBytes(targets.file("mentes"));
    AddIncompressibleRows(4);

    ASSERT_TRUE(wztest::RunUntilKilled(
        "BackupRestore.ASplitBackupKilledPartWayLeavesTheEarlierSetWhole", "split",
        {{"DB", company.scratch.name()}, {"WORK", targets.file("munka/")}, {"TARGET", target}}));
    QMap<QString, QByteArray> after = FolderBytes(targets.file("mentes"));
    for (auto it = earlier.begin(); it != earlier.end(); ++it)
        EXPECT_EQ(after.take(it.key()), it.value()) << it.key().toStdString();
    // Files of the cut-off run, under names of their own.
    for (const QString &left : after.keys())
        EXPECT_TRUE(left.contains(QRegularExpression("^ceg\\.(spl|txt|\\d{3})\\.\\w{6}$")))
            << left.toStdString();

    // The server frees the killed run's lock once it has seen the connection
    // go, which on a busy machine may be a moment after the kill.
    {
        const TNamedRunLock gone(company.db, BackupRunName, 30);
        ASSERT_TRUE(gone.Held());
    }
    const BackupResult again = Backup(target);
    ASSERT_EQ(again.outcome, BackupResult::Done)
        << again.stepText.toStdString() << again.detail.toStdString();
    EXPECT_TRUE(targets.exists("mentes/ceg.002"));
}

} // namespace
