// The private server folder as the install button and ./run.sh lay it out, and
// the process look-up that finds its server.
#include "core/db/privateserver.h"
#include "core/db/serverprocess.h"
#include "core/settings/biginifile.h"
#include "core/settings/credentials.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>

#include <mysql.h>

namespace {

QString freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return QString::number(s.serverPort());
}

// The root password the layout stored in the program folder's settings file.
QString storedPassword(const QString &programDir)
{
    const wz::TBigIniFile ini(programDir + "/WZUNO.INI");
    return wz::UnscrambleCredential(ini.ReadString("INI", "SRVPSW", ""));
}

// Whether root gets in over TCP with the password, and how the server says no.
bool rootConnects(const QString &port, const QString &password, QString *refusal = nullptr)
{
    MYSQL *h = mysql_init(nullptr);
    const QByteArray pw = password.toUtf8();
    const bool ok = mysql_real_connect(h, "127.0.0.1", "root", pw.constData(), nullptr,
                                       port.toUInt(), nullptr, 0) != nullptr;
    if (!ok && refusal)
        *refusal = QString::fromUtf8(mysql_error(h));
    mysql_close(h);
    return ok;
}

QString serverVariable(const QString &port, const QString &password, const char *name)
{
    MYSQL *h = mysql_init(nullptr);
    QString value;
    const QByteArray pw = password.toUtf8();
    if (mysql_real_connect(h, "127.0.0.1", "root", pw.constData(), nullptr, port.toUInt(), nullptr,
                           0)) {
        const QByteArray sql = QByteArray("SELECT @@") + name;
        if (mysql_query(h, sql.constData()) == 0) {
            MYSQL_RES *r = mysql_store_result(h);
            if (MYSQL_ROW row = mysql_fetch_row(r))
                value = QString::fromUtf8(row[0] ? row[0] : "NULL");
            mysql_free_result(r);
        }
    } else {
        ADD_FAILURE() << mysql_error(h);
    }
    mysql_close(h);
    return value;
}

} // namespace

TEST(PrivateServer, FolderIsFoundBesideOrAboveTheProgramFolder)
{
    QTemporaryDir dir;
    const QString top = dir.path();
    ASSERT_TRUE(QDir().mkpath(top + "/prg/mysqlp/bin") && QDir().mkpath(top + "/mysqlp/bin"));
    EXPECT_EQ(wz::FindPrivateServerDir(top + "/prg"), "");
    QFile(top + "/mysqlp/bin/mysqld-p").open(QIODevice::WriteOnly);
    EXPECT_EQ(wz::FindPrivateServerDir(top + "/prg/"), QDir(top).absolutePath() + "/mysqlp/");
    QFile(top + "/prg/mysqlp/bin/mysqld-p").open(QIODevice::WriteOnly);
    EXPECT_EQ(wz::FindPrivateServerDir(top + "/prg"), QDir(top).absolutePath() + "/prg/mysqlp/");
}

TEST(PrivateServer, BadPortIsRefusedBeforeAnythingIsLaidOut)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(wz::InstallPrivateServer(dir.path(), "33o6", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/mysqlp"));
}

TEST(PrivateServer, LaidOutServerStartsOnLoopbackWithTheHungarianSettingsAndStops)
{
    QTemporaryDir dir;
    const QString port = freePort();
    QString error;
    ASSERT_TRUE(wz::InstallPrivateServer(dir.path(), port, &error)) << error.toStdString();
    const QString serverDir = wz::FindPrivateServerDir(dir.path());
    ASSERT_EQ(serverDir, dir.path() + "/mysqlp/");
    EXPECT_TRUE(QFileInfo(serverDir + "bin/mysqld-p").isExecutable());
    EXPECT_TRUE(QFileInfo(serverDir + "data/mysql").isDir());

    // Laying out again keeps the data and rewrites only the files.
    QFile marker(serverDir + "data/marker");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_TRUE(wz::InstallPrivateServer(dir.path(), port, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(serverDir + "data/marker"));
    QFile::remove(serverDir + "data/marker");

    ASSERT_FALSE(wz::ServerAnswers("127.0.0.1", port, 200));
    const qint64 pid = wz::StartPrivateServer(serverDir, port);
    if (pid == 0) {
        QFile log(serverDir + "error.log");
        log.open(QIODevice::ReadOnly);
        FAIL() << log.readAll().toStdString();
    }
    EXPECT_TRUE(wz::ServerAnswers("127.0.0.1", port));
    const QString password = storedPassword(dir.path());
    EXPECT_EQ(serverVariable(port, password, "bind_address"), "127.0.0.1");
    EXPECT_EQ(serverVariable(port, password, "character_set_server"), "latin2");
    EXPECT_EQ(serverVariable(port, password, "collation_server"), "latin2_hungarian_ci");
    EXPECT_EQ(serverVariable(port, password, "lower_case_table_names"), "1");
    EXPECT_EQ(serverVariable(port, password, "default_storage_engine"), "Aria");

    // The script execs the server, so the started id is the server itself.
    EXPECT_EQ(wz::FindProcessId("mariadbd", pid), pid);
    EXPECT_EQ(wz::FindProcessId("MARIADBD.EXE", pid), pid);
    EXPECT_EQ(wz::FindProcessId("notepad.exe", pid), 0);
    EXPECT_NE(wz::FindProcessId("mariadbd"), 0);

    wz::StopPrivateServer(pid);
    EXPECT_FALSE(wz::ProcessRunning(pid));
    EXPECT_EQ(wz::FindProcessId("mariadbd", pid), 0);
    EXPECT_FALSE(wz::ServerAnswers("127.0.0.1", port, 200));
}

// Root gets a random password when the server is laid out, kept only in the
// scrambled form of the owner-only settings file; a server laid out earlier
// without one is not touched by laying out again.
TEST(PrivateServer, RootHasARandomPasswordKeptScrambledAndOldLayoutsKeepTheirs)
{
    QTemporaryDir one, two;
    const QString port = freePort();
    QString error;
    ASSERT_TRUE(wz::InstallPrivateServer(one.path(), port, &error)) << error.toStdString();
    ASSERT_TRUE(wz::InstallPrivateServer(two.path(), port, &error)) << error.toStdString();

    const QString password = storedPassword(one.path());
    EXPECT_EQ(password.size(), 32);
    EXPECT_NE(password, storedPassword(two.path()));
    QFile ini(one.path() + "/WZUNO.INI");
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther;
    EXPECT_FALSE(ini.permissions() & others);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_FALSE(text.contains(password.toLatin1()));
    EXPECT_TRUE(text.contains("SRVPSW=\""));
    EXPECT_EQ(
        wz::UnscrambleCredential(wz::TBigIniFile(ini.fileName()).ReadString("INI", "SRVUSER", "")),
        "root");

    const QString serverDir = wz::FindPrivateServerDir(one.path());
    const qint64 pid = wz::StartPrivateServer(serverDir, port);
    ASSERT_NE(pid, 0);
    QString refusal;
    EXPECT_FALSE(rootConnects(port, "", &refusal));
    EXPECT_TRUE(refusal.contains("Access denied")) << refusal.toStdString();
    EXPECT_FALSE(rootConnects(port, storedPassword(two.path())));
    EXPECT_TRUE(rootConnects(port, password));

    // A layout of the earlier kind: root without a password, none stored.
    MYSQL *h = mysql_init(nullptr);
    const QByteArray pw = password.toUtf8();
    ASSERT_TRUE(mysql_real_connect(h, "127.0.0.1", "root", pw.constData(), nullptr, port.toUInt(),
                                   nullptr, 0));
    EXPECT_EQ(mysql_query(h, "ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY ''"), 0);
    mysql_close(h);
    wz::TBigIniFile old(ini.fileName());
    old.WriteString("INI", "SRVPSW", "");
    old.UpdateFile();
    ASSERT_TRUE(wz::InstallPrivateServer(one.path(), port, &error)) << error.toStdString();
    EXPECT_EQ(storedPassword(one.path()), "");
    EXPECT_TRUE(rootConnects(port, ""));
    wz::StopPrivateServer(pid);
}

TEST(ServerProcess, FindsItselfButNeverTheFirstProcess)
{
    const qint64 self = QCoreApplication::applicationPid();
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(wz::FindProcessId(name, self), self);
    EXPECT_EQ(wz::FindProcessId(name.toLower() + ".exe", self), self);
    EXPECT_NE(wz::FindProcessId(name), 0);
    const QList<wz::ProcessEntry> all = wz::ProcessSnapshot();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(wz::FindProcessId(all.first().name), 0);
    EXPECT_EQ(wz::FindProcessId(""), 0);
}

TEST(ServerProcess, StartWaitsWhenAskedAndReportsAProgramThatCannotStart)
{
    QTemporaryDir dir;
    const qint64 pid = wz::StartServerProcess("/bin/sh", {"-c", "pwd > out.txt"}, dir.path(), true);
    EXPECT_NE(pid, 0);
    QFile out(dir.filePath("out.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(out.readAll()).trimmed(), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(wz::StartServerProcess(dir.filePath("nincs-ilyen"), {}, dir.path(), true), 0);
    EXPECT_EQ(wz::StartServerProcess(dir.filePath("nincs-ilyen"), {}, dir.path(), false), 0);
}
