// Backup and restore of a company against the fixture's server: the
// archive's entries, the tables and settings files back in a fresh
// database, the exchange rates only on "yes", and the runs that must stop
// (a failing dump, a damaged archive, a raw-table archive, a failing load).
#include "core/sql/stagedload.h"
#include "core/sql/unisqlquery.h"
#include "mainwindow/backup/backuparchive.h"
#include "mainwindow/backup/databasebackup.h"
#include "mainwindow/backup/databaserestore.h"
#include "masterdata/rates/exchangeratetable.h"
#include "tests/support/companydb.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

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

    BackupResult Backup(const QString &target)
    {
        BackupRequest r{
            company.db,
            master.db,
            programDir,
            workFolder,
            target,
            {company.db.Databasename + " cég adatbázis", "Próba Kft.", "2024.03.01 10:00"},
            {}};
        return RunBackup(r);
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

    // The same in pieces.
    const BackupResult split = Backup(targets.file("ceg.spl"));
    ASSERT_EQ(split.outcome, BackupResult::Done);
    EXPECT_TRUE(targets.exists("ceg.SPL"));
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
    r = Restore(fresh, targets.file("ceg.SPL"), true);
    ASSERT_TRUE(r.finished) << r.stepText.toStdString();
    EXPECT_EQ(Rates(), rates);
    EXPECT_EQ(TableChecksums(fresh.db), TableChecksums(company.db));
}

TEST_F(BackupRestore, TheMasterDatabaseHoldsItsRatesTwice)
{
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

    master.exec("DELETE FROM ARFOLYAM");
    const QString work = WorkFolderFor(ProgramSettings().PrivateDir, master.db);
    ASSERT_TRUE(FetchArchive(targets.file("WZUNO.zip"), work));
    RestoreSteps steps;
    steps.askRates = [] { return false; };
    const RestoreResult restored = RunRestore({master.db, master.db, programDir, work, {}}, steps);
    ASSERT_TRUE(restored.finished) << restored.detail.toStdString();
    EXPECT_EQ(Rates().size(), 2); // from the dump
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
    company.db.password = QStringLiteral("titok \"#1");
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
    const QString user = QStringLiteral("wzvissza%1").arg(QCoreApplication::applicationPid());
    wztest::adminExec(
        QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'más \\\"jelszó\\\" #2'").arg(user));
    for (const QString &db : {fresh.scratch.name(), TStagedLoad::WorkName(fresh.scratch.name()),
                              TStagedLoad::OldName(fresh.scratch.name())})
        wztest::adminExec(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(db, user));
    fresh.db.Disconnect();
    fresh.db.User = user;
    fresh.db.password = password;
    const RestoreResult r = Restore(fresh, target, true);
    wztest::adminExec(QStringLiteral("DROP USER '%1'@'%'").arg(user));
    EXPECT_FALSE(r.finished);
    EXPECT_TRUE(r.detail.contains("stand-in")) << r.detail.toStdString();
    ExpectPrivateOptionFile("mariadb", password);
    EXPECT_EQ(Rates().size(), 2);
}

} // namespace
