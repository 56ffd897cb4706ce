// The private server folder as the install button and ./run.sh lay it out, and
// the process look-up that finds its server.
#include "core/db/privateserver.h"
#include "core/db/serverprocess.h"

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

QString serverVariable(const QString &port, const char *name)
{
    MYSQL *h = mysql_init(nullptr);
    QString value;
    if (mysql_real_connect(h, "127.0.0.1", "root", "", nullptr, port.toUInt(), nullptr, 0)) {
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
    EXPECT_EQ(serverVariable(port, "bind_address"), "127.0.0.1");
    EXPECT_EQ(serverVariable(port, "character_set_server"), "latin2");
    EXPECT_EQ(serverVariable(port, "collation_server"), "latin2_hungarian_ci");
    EXPECT_EQ(serverVariable(port, "lower_case_table_names"), "1");
    EXPECT_EQ(serverVariable(port, "default_storage_engine"), "Aria");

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
