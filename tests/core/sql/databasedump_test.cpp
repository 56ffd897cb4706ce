// Dump and load of a whole database with the server's client programs,
// against the fixture's server; the option file through a stand-in program.
#include "core/platform/prompts.h"
#include "core/sql/databasedump.h"
#include "core/sql/namedlock.h"
#include "core/sql/stagedload.h"
#include "core/sql/unisqlquery.h"
#include "tests/support/killedrun.h"
#include "tests/support/sqltestdb.h"
#include "tests/support/tempfolder.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QStringList>

#include <unistd.h>

namespace {

// Catches the message boxes of the routines under test.
class CaughtMessages {
public:
    CaughtMessages() : m_saved(wz::platformPrompts().showMessage)
    {
        wz::platformPrompts().showMessage = [this](const QString &, const QString &text) {
            texts << text;
        };
    }
    ~CaughtMessages() { wz::platformPrompts().showMessage = m_saved; }
    QStringList texts;

private:
    std::function<void(const QString &, const QString &)> m_saved;
};

// Points the program folder somewhere for the test's lifetime.
class ProgramDirOverride {
public:
    explicit ProgramDirOverride(const QString &folder) : m_before(qgetenv("WZUNO_PROGRAM_DIR"))
    {
        qputenv("WZUNO_PROGRAM_DIR", folder.toLocal8Bit());
    }
    ~ProgramDirOverride()
    {
        if (m_before.isEmpty())
            qunsetenv("WZUNO_PROGRAM_DIR");
        else
            qputenv("WZUNO_PROGRAM_DIR", m_before);
    }

private:
    QByteArray m_before;
};

class EngineOverride {
public:
    explicit EngineOverride(int engine) : m_before(LayerEngine()) { SetLayerEngine(engine); }
    ~EngineOverride() { SetLayerEngine(m_before); }

private:
    int m_before;
};

void MakeFixtureCompany(const SqlTestDb &t)
{
    t.exec("CREATE TABLE partner (kod INT PRIMARY KEY, nev VARCHAR(60), cim TEXT)");
    t.exec("INSERT INTO partner VALUES (1, 'Árvíztűrő tükörfúrógép Kft.', 'Győr, Őz utca 5.'),"
           " (2, 'Ünnepi \"Idézőjel\" Bt.', 'Pécs\\\\Mecsek; #2')");
    t.exec("CREATE TABLE naplo (sorszam INT PRIMARY KEY, datum DATE, osszeg DECIMAL(15,2),"
           " megjegyzes VARCHAR(40) NULL)");
    t.exec("INSERT INTO naplo VALUES (1, '2026-01-31', 1234567.89, NULL),"
           " (2, '2026-12-31', -0.01, 'ÉV VÉGE'), (3, '2000-02-29', 0.00, '')");
    t.exec("CREATE TABLE ures (id INT PRIMARY KEY, szoveg VARCHAR(10))");
}

QMap<QString, QString> Checksums(TUniSQLDatabase &db)
{
    QMap<QString, QString> sums;
    for (const QString &table :
         {QStringLiteral("partner"), QStringLiteral("naplo"), QStringLiteral("ures")}) {
        TUniSQLQuery q;
        q.SetDatabase(&db);
        q.SetSQL("CHECKSUM TABLE " + table);
        q.Open();
        sums[table] = q.Fields(1).AsString();
    }
    return sums;
}

QString UniqueUserName()
{
    return QStringLiteral("wzdump%1").arg(QRandomGenerator::global()->bounded(1000000, 9999999));
}

// A server user with a password full of characters an option file has to
// quote, allowed onto the one database and the work databases of its load;
// dropped at the end.
class PasswordUser {
public:
    PasswordUser(const QString &database, const QString &password) : name(UniqueUserName())
    {
        QString escaped = password;
        escaped.replace("\\", "\\\\").replace("'", "\\'");
        wztest::adminExec(
            QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(name, escaped));
        for (const QString &db :
             {database, wz::TStagedLoad::WorkName(database), wz::TStagedLoad::OldName(database)})
            wztest::adminExec(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(db, name));
    }
    ~PasswordUser()
    {
        try {
            wztest::adminExec(QStringLiteral("DROP USER '%1'@'%'").arg(name));
        } catch (...) {
        }
    }
    QString name;
};

const QString kOddPassword = QStringLiteral("p\"a\\ss #1");

TEST(DatabaseDump, DumpThenLoadGivesEqualTables)
{
    SqlTestDb source;
    MakeFixtureCompany(source);
    wztest::TempFolder folder;
    const QString script = folder.file("mentés.sql");
    QStringList steps;
    CaughtMessages messages;

    ASSERT_TRUE(wz::DumpDatabase(source.db, script, [&](const QString &s) { steps << s; }));
    EXPECT_EQ(steps, QStringList({"SQLdump készül..", "SQLdump elkészült."}));
    EXPECT_TRUE(QFile::exists(script));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"mentés.sql"}));

    SqlTestDb target;
    steps.clear();
    ASSERT_TRUE(wz::RestoreDatabase(target.db, script, [&](const QString &s) { steps << s; }));
    EXPECT_EQ(steps,
              QStringList({"Sql visszatöltés folyamatban..", "Sql visszatöltés elkészült."}));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();

    const auto before = Checksums(source.db);
    const auto after = Checksums(target.db);
    EXPECT_EQ(before, after);
    EXPECT_NE(before.value("partner"), "0");
}

// A backup compresses the script while it is written: the tee gets every
// byte of the file, and a tee that fails fails the dump without a file.
TEST(DatabaseDump, TheTeeGetsTheWholeScriptAndCanStopIt)
{
    SqlTestDb source;
    MakeFixtureCompany(source);
    wztest::TempFolder folder;
    CaughtMessages messages;
    QByteArray teed;
    ASSERT_TRUE(wz::DumpDatabase(source.db, folder.file("a.sql"), {}, nullptr,
                                 [&teed](const QByteArray &chunk) {
                                     teed += chunk;
                                     return true;
                                 }));
    EXPECT_EQ(teed, folder.get("a.sql"));
    EXPECT_TRUE(teed.contains("-- Dump completed"));

    QString failure;
    EXPECT_FALSE(wz::DumpDatabase(source.db, folder.file("b.sql"), {}, &failure,
                                  [](const QByteArray &) { return false; }));
    EXPECT_EQ(failure, "Hiba történt az sqldump.exe futása közben.");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"a.sql"}));
}

TEST(DatabaseDump, APasswordThatNeedsQuotingReachesTheServer)
{
    SqlTestDb source;
    MakeFixtureCompany(source);
    PasswordUser user(source.scratch.name(), kOddPassword);
    TUniSQLDatabase conn;
    source.Configure(conn);
    conn.User = user.name;
    conn.password = kOddPassword;
    wztest::TempFolder folder;
    CaughtMessages messages;

    EXPECT_TRUE(wz::DumpDatabase(conn, folder.file("a.sql"), {}));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();

    SqlTestDb target;
    PasswordUser loader(target.scratch.name(), kOddPassword);
    TUniSQLDatabase load;
    target.Configure(load);
    load.User = loader.name;
    load.password = kOddPassword;
    EXPECT_TRUE(wz::RestoreDatabase(load, folder.file("a.sql"), {}));
    EXPECT_EQ(Checksums(source.db), Checksums(target.db));
}

TEST(DatabaseDump, AWrongPasswordLeavesNoFile)
{
    SqlTestDb source;
    PasswordUser user(source.scratch.name(), kOddPassword);
    TUniSQLDatabase conn;
    source.Configure(conn);
    conn.User = user.name;
    conn.password = QStringLiteral("nem ez");
    wztest::TempFolder folder;
    folder.put("a.sql", "régi mentés");
    QStringList steps;
    CaughtMessages messages;

    EXPECT_FALSE(
        wz::DumpDatabase(conn, folder.file("a.sql"), [&](const QString &s) { steps << s; }));
    EXPECT_EQ(messages.texts, QStringList({"Hiba történt az sqldump.exe futása közben."}));
    EXPECT_EQ(steps.value(steps.size() - 1), "Hiba történt az sqldump.exe futása közben.");
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST(DatabaseDump, AFailedLoadShowsTheProgramsError)
{
    SqlTestDb target;
    wztest::TempFolder folder;
    folder.put("rossz.sql", "CREATE TABLE x (id INT);\nINSERT INTO nincsilyen VALUES (1);\n");
    CaughtMessages messages;

    EXPECT_FALSE(wz::RestoreDatabase(target.db, folder.file("rossz.sql"), {}));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith("Hiba történt a dbload.bat futása közben.\n"));
    EXPECT_TRUE(messages.texts[0].contains("nincsilyen")) << messages.texts[0].toStdString();
}

TEST(DatabaseDump, AMissingScriptIsNotRun)
{
    SqlTestDb target;
    wztest::TempFolder folder;
    QStringList steps;
    CaughtMessages messages;
    const QString script = folder.file("nincs.sql");

    EXPECT_FALSE(wz::RestoreDatabase(target.db, script, [&](const QString &s) { steps << s; }));
    EXPECT_EQ(messages.texts, QStringList({script + " állomány nem elérhető."}));
    EXPECT_EQ(steps,
              QStringList({"Sql visszatöltés folyamatban..", script + " állomány nem elérhető."}));
}

TEST(DatabaseDump, OtherEnginesAreRefused)
{
    EngineOverride engine(1);
    TUniSQLDatabase conn;
    conn.Databasename = "x";
    wztest::TempFolder folder;
    CaughtMessages messages;

    EXPECT_FALSE(wz::DumpDatabase(conn, folder.file("a.sql"), {}));
    EXPECT_FALSE(wz::RestoreDatabase(conn, folder.file("a.sql"), {}));
    EXPECT_EQ(messages.texts, QStringList({"Sqldump csak Mysql módban használható",
                                           "Sqlrestore csak Mysql módban használható"}));
}

TEST(DatabaseDump, ATargetThatCannotBeDeletedStopsTheDump)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root deletes from read-only folders";
    wztest::TempFolder folder;
    folder.put("zart/a.sql", "régi");
    const QString locked = folder.file("zart");
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TUniSQLDatabase conn;
    conn.Databasename = "x";
    CaughtMessages messages;

    EXPECT_FALSE(wz::DumpDatabase(conn, locked + "/a.sql", {}));
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(messages.texts, QStringList({locked + "/a.sql állományt nem lehetett törölni!"}));
}

TEST(DatabaseDump, ProgramsMissingFromEverywhere)
{
    wztest::TempFolder folder;
    ProgramDirOverride dir(folder.path());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.path().toLocal8Bit());
    TUniSQLDatabase conn;
    conn.Databasename = "x";
    folder.put("a.sql", "SELECT 1;");
    CaughtMessages messages;

    EXPECT_FALSE(wz::DumpDatabase(conn, folder.file("b.sql"), {}));
    EXPECT_FALSE(wz::RestoreDatabase(conn, folder.file("a.sql"), {}));
    qputenv("PATH", path);
    EXPECT_EQ(messages.texts,
              QStringList({"Mysqldump.exe nem elérhető.", "Mysql.exe nem elérhető."}));
}

// A stand-in dump program in the program folder that notes its arguments,
// the option file's mode and text, and writes a complete dump.
TEST(DatabaseDump, ThePasswordTravelsOnlyInAPrivateOptionFile)
{
    wztest::TempFolder folder;
    ProgramDirOverride dir(folder.path());
    folder.put("mariadb-dump", "#!/bin/sh\n"
                               "log=\"$(dirname \"$0\")/log\"\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$log.args\"; done\n"
                               "opt=\"${1#--defaults-extra-file=}\"\n"
                               "stat -c %a \"$opt\" > \"$log.mode\" 2>\"$log.err\"\n"
                               "cat \"$opt\" > \"$log.text\"\n"
                               "echo \"$opt\" > \"$log.name\"\n"
                               "echo '-- Dump completed on 2026-12-17'\n");
    QFile::setPermissions(folder.file("mariadb-dump"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TUniSQLDatabase conn;
    conn.Host = "szerver";
    conn.Port = "3307";
    conn.User = "könyvelő";
    conn.password = kOddPassword;
    conn.Databasename = "ceg01";
    CaughtMessages messages;

    ASSERT_TRUE(wz::DumpDatabase(conn, folder.file("ki.sql"), {}));
    const QStringList args =
        QString::fromUtf8(folder.get("log.args")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 7);
    EXPECT_TRUE(args[0].startsWith("--defaults-extra-file="));
    EXPECT_EQ(args.mid(1), QStringList({"--host=szerver", "--port=3307", "--protocol=TCP",
                                        "--user=könyvelő", "--add-drop-table", "ceg01"}));
    for (const QString &a : args)
        EXPECT_FALSE(a.contains("ss #1")) << a.toStdString();
    EXPECT_EQ(folder.get("log.mode").trimmed(), "600")
        << folder.get("log.err").toStdString() << folder.get("log.args").toStdString();
    EXPECT_EQ(folder.get("log.text"), wz::ClientPasswordOptionText(kOddPassword));
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(folder.get("log.name").trimmed())));
}

TEST(DatabaseDump, ADumpWithoutItsClosingLineIsNotKept)
{
    wztest::TempFolder folder;
    ProgramDirOverride dir(folder.path());
    folder.put("mariadb-dump", "#!/bin/sh\necho 'CREATE TABLE felbe'\n");
    QFile::setPermissions(folder.file("mariadb-dump"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TUniSQLDatabase conn;
    conn.Databasename = "ceg01";
    CaughtMessages messages;

    EXPECT_FALSE(wz::DumpDatabase(conn, folder.file("ki.sql"), {}));
    EXPECT_EQ(messages.texts, QStringList({"Hiba történt az sqldump.exe futása közben."}));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"mariadb-dump"}));
}

TEST(DatabaseDump, OptionFileQuoting)
{
    struct Case {
        QString password;
        QByteArray text;
    };
    const Case cases[] = {
        {"egyszeru", "[client]\npassword=\"egyszeru\"\n"},
        {"p\"a\\ss #1", "[client]\npassword=\"p\\\"a\\\\ss #1\"\n"},
        {" szóköz ", "[client]\npassword=\" sz\xc3\xb3k\xc3\xb6z \"\n"},
        {"a\tb", "[client]\npassword=\"a\\tb\"\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wz::ClientPasswordOptionText(c.password), c.text) << c.password.toStdString();
}

bool DatabaseExists(const QString &name)
{
    return !wztest::adminRows(
                QStringLiteral("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='%1'")
                    .arg(name),
                QString())
                .isEmpty();
}

QStringList TablesOf(const QString &database)
{
    return wztest::adminRows(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                            "WHERE TABLE_SCHEMA='%1' ORDER BY 1")
                                 .arg(database),
                             QString());
}

// A dump of the fixture company with one statement added: the part that
// would load well does not run either, and the statement never runs.
TEST(DatabaseDump, AScriptThatReachesBeyondItsDatabaseChangesNothing)
{
    SqlTestDb source;
    MakeFixtureCompany(source);
    wztest::TempFolder folder;
    ASSERT_TRUE(wz::DumpDatabase(source.db, folder.file("jo.sql"), {}));
    SqlTestDb target;
    target.exec("CREATE TABLE partner (kod INT); INSERT INTO partner VALUES (7)");
    SqlTestDb master;
    const QString other = target.scratch.name() + "_idegen";
    const QString user = UniqueUserName();
    const QString marker = folder.file("lefutott");
    const QString added[] = {
        "\\! touch " + marker,
        "system touch " + marker + ";",
        "CREATE DATABASE " + other + ";",
        "CREATE TABLE `" + master.scratch.name() + "`.`rossz` (a INT);",
        "GRANT ALL ON *.* TO '" + user + "'@'%' IDENTIFIED BY 'x';",
        "SELECT 'x' INTO OUTFILE '" + marker + "';",
    };
    for (const QString &statement : added) {
        folder.put("rossz.sql", folder.get("jo.sql") + statement.toUtf8() + "\n");
        CaughtMessages messages;
        EXPECT_FALSE(wz::RestoreDatabase(target.db, folder.file("rossz.sql"), {}));
        ASSERT_EQ(messages.texts.size(), 1) << statement.toStdString();
        EXPECT_TRUE(messages.texts[0].startsWith("A mentés nem tölthető vissza"))
            << messages.texts[0].toStdString();
        EXPECT_EQ(wztest::Rows(target.db, "SELECT * FROM partner"), QStringList{"7"});
        EXPECT_EQ(TablesOf(target.scratch.name()), QStringList{"partner"});
        EXPECT_TRUE(TablesOf(master.scratch.name()).isEmpty());
        EXPECT_FALSE(QFile::exists(marker));
        EXPECT_FALSE(DatabaseExists(other));
        EXPECT_FALSE(DatabaseExists(wz::TStagedLoad::WorkName(target.scratch.name())));
        EXPECT_TRUE(
            wztest::adminRows("SELECT 1 FROM mysql.user WHERE User='" + user + "'", QString())
                .isEmpty());
    }
}

// The dump's tables take the place of the database's tables of the same
// names; the database's other tables stay, and no work database is left.
TEST(DatabaseDump, ALoadReplacesTheDumpsTablesAndKeepsTheOthers)
{
    SqlTestDb source;
    MakeFixtureCompany(source);
    wztest::TempFolder folder;
    ASSERT_TRUE(wz::DumpDatabase(source.db, folder.file("a.sql"), {}));
    SqlTestDb target;
    target.exec("CREATE TABLE partner (kod INT); INSERT INTO partner VALUES (7);"
                "CREATE TABLE sajat (x INT); INSERT INTO sajat VALUES (1)");
    // What a load cut off earlier left behind.
    const QString work = wz::TStagedLoad::WorkName(target.scratch.name());
    wztest::adminExec("CREATE DATABASE `" + work + "`");
    wztest::adminExec("CREATE TABLE `" + work + "`.wz_visszatoltes_jelzo (JELZO INT)");
    wztest::adminExec("CREATE TABLE `" + work + "`.felbe (x INT)");
    CaughtMessages messages;

    ASSERT_TRUE(wz::RestoreDatabase(target.db, folder.file("a.sql"), {}));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(Checksums(target.db), Checksums(source.db));
    EXPECT_EQ(TablesOf(target.scratch.name()), QStringList({"naplo", "partner", "sajat", "ures"}));
    EXPECT_EQ(wztest::Rows(target.db, "SELECT * FROM sajat"), QStringList{"1"});
    EXPECT_FALSE(DatabaseExists(work));
    EXPECT_FALSE(DatabaseExists(wz::TStagedLoad::OldName(target.scratch.name())));
}

// A load that cannot be staged changes nothing and says why.
TEST(DatabaseDump, ALoadThatCannotBeStagedIsRefused)
{
    SqlTestDb source;
    MakeFixtureCompany(source);
    wztest::TempFolder folder;
    ASSERT_TRUE(wz::DumpDatabase(source.db, folder.file("a.sql"), {}));
    SqlTestDb target;
    target.exec("CREATE TABLE partner (kod INT); INSERT INTO partner VALUES (7)");
    const QString work = wz::TStagedLoad::WorkName(target.scratch.name());

    struct Case {
        const char *what;
        std::function<void()> setUp;
        const char *message;
    };
    TUniSQLDatabase other;
    target.Configure(other);
    std::unique_ptr<wz::TNamedRunLock> otherLoad;
    const Case cases[] = {
        {"another workstation loads the database",
         [&] {
             other.Connect();
             otherLoad = std::make_unique<wz::TNamedRunLock>(other, "sqlvissza");
         },
         "visszatöltése egy másik munkahelyen folyamatban van"},
        {"a database of the work name that is not a work database",
         [&] {
             otherLoad.reset();
             wztest::adminExec("CREATE DATABASE `" + work + "`");
             wztest::adminExec("CREATE TABLE `" + work + "`.ceg (x INT)");
         },
         "már létezik, és nem a visszatöltés munkaterülete"},
    };
    for (const Case &c : cases) {
        c.setUp();
        CaughtMessages messages;
        EXPECT_FALSE(wz::RestoreDatabase(target.db, folder.file("a.sql"), {})) << c.what;
        ASSERT_EQ(messages.texts.size(), 1) << c.what;
        EXPECT_TRUE(messages.texts[0].contains(QString::fromUtf8(c.message)))
            << messages.texts[0].toStdString();
        EXPECT_EQ(wztest::Rows(target.db, "SELECT * FROM partner"), QStringList{"7"}) << c.what;
    }
    EXPECT_EQ(TablesOf(work), QStringList{"ceg"});
    wztest::adminExec("DROP DATABASE `" + work + "`");
}

// The client runs in its sandbox, on the work database.
TEST(DatabaseDump, TheClientRunsInItsSandbox)
{
    SqlTestDb target;
    wztest::TempFolder folder;
    ProgramDirOverride dir(folder.path());
    folder.put("mariadb",
               "#!/bin/sh\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname \"$0\")/args\"; "
               "done\n");
    QFile::setPermissions(folder.file("mariadb"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    folder.put("a.sql", "SET NAMES utf8mb4;\n");
    CaughtMessages messages;

    ASSERT_TRUE(wz::RestoreDatabase(target.db, folder.file("a.sql"), {}));
    const QStringList args = QString::fromUtf8(folder.get("args")).split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(args.contains("--sandbox")) << args.join(' ').toStdString();
    EXPECT_EQ(args.value(args.size() - 1), wz::TStagedLoad::WorkName(target.scratch.name()));
}

// A load killed while the client writes leaves the database as it was; the
// next load drops what the cut-off one left and goes through.
TEST(DatabaseDump, ALoadKilledPartWayLeavesTheDatabaseAsItWas)
{
    if (wztest::KilledRunStep() == "load") {
        TUniSQLDatabase target;
        wztest::UseTestServer(target, wztest::KilledRunValue("DB"));
        wz::RestoreDatabase(target, wztest::KilledRunValue("SCRIPT"), {});
        return;
    }
    SqlTestDb source;
    MakeFixtureCompany(source);
    // Enough rows that the load is seen under way.
    source.exec("CREATE TABLE zz_nagy (id INT PRIMARY KEY, t MEDIUMTEXT)");
    source.exec("INSERT INTO zz_nagy SELECT seq, REPEAT(MD5(seq), 2000) FROM seq_1_to_600");
    wztest::TempFolder folder;
    ASSERT_TRUE(wz::DumpDatabase(source.db, folder.file("a.sql"), {}));
    SqlTestDb target;
    MakeFixtureCompany(target);
    target.exec("UPDATE partner SET nev='régi'");
    const auto before = Checksums(target.db);
    const QString work = wz::TStagedLoad::WorkName(target.scratch.name());

    ASSERT_TRUE(
        wztest::RunAndKill("DatabaseDump.ALoadKilledPartWayLeavesTheDatabaseAsItWas", "load",
                           {{"DB", target.scratch.name()}, {"SCRIPT", folder.file("a.sql")}},
                           [&] { return TablesOf(work).contains("zz_nagy"); }))
        << "the load ended before it was seen under way";
    EXPECT_EQ(Checksums(target.db), before);
    EXPECT_EQ(TablesOf(target.scratch.name()), QStringList({"naplo", "partner", "ures"}));

    CaughtMessages messages;
    ASSERT_TRUE(wz::RestoreDatabase(target.db, folder.file("a.sql"), {}))
        << messages.texts.join('\n').toStdString();
    EXPECT_EQ(Checksums(target.db), Checksums(source.db));
    EXPECT_EQ(wztest::Value(target.db, "SELECT COUNT(*) FROM zz_nagy"), "600");
    EXPECT_FALSE(DatabaseExists(work));
}

} // namespace
