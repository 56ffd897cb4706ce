// The main program started through the link "velmorapkieg": it works on the
// database that [ARBEVANAL] DBDIR names and shows the bonus-contract form
// alone. Serial: its data module makes the master database when missing.
#include "tests/support/sqltestdb.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace {

void Write(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(SupplementProgramProcess, StartedThroughTheLinkItOpensTheDatabaseOfTheSettings)
{
    const QString program =
        QCoreApplication::applicationDirPath() + "/../programs/WZuno2004/WZuno2004";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    wztest::TempFolder folder;
    wztest::ScratchDatabase database("wzv");
    const wztest::ServerAddress server = wztest::testServer();
    Write(folder.file("wzuno.hlp"), "");
    Write(folder.file("WZUNO.INI"), QString("[INI]\r\nLOGINMOD=0\r\nSRVHOST=%1\r\nSRVPORT=%2\r\n"
                                            "SRVUSER=%3\r\nSRVPSW=%4\r\n[ARBEVANAL]\r\n"
                                            "DBDIR=%5\r\n")
                                        .arg(server.host)
                                        .arg(server.port)
                                        .arg(server.user, server.password, database.name())
                                        .toLatin1());
    const QString link = folder.file("velmorapkieg");
    ASSERT_TRUE(QFile::link(QFileInfo(program).absoluteFilePath(), link));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("WZUNO_PROGRAM_DIR", folder.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("WZUNO_OPERATOR_HANDOVER");
    QProcess run;
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(folder.path());
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(link, {});
    ASSERT_TRUE(run.waitForStarted(30000));
    // The form brings the database's tables up to date and then waits for
    // the login.
    const QDeadlineTimer deadline(90000);
    bool upgraded = false;
    while (!upgraded && !deadline.hasExpired() && run.state() == QProcess::Running) {
        QThread::msleep(100);
        // The upgrade makes its tables one after the other: count the rows
        // of the last one only once it is there.
        upgraded =
            !wztest::adminRows("SHOW TABLES LIKE 'pkieg'", database.name()).isEmpty() &&
            !wztest::adminRows("SHOW TABLES LIKE 'korzet'", database.name()).isEmpty() &&
            wztest::adminRows("SELECT COUNT(*) FROM KORZET", database.name()) == QStringList{"5"};
    }
    EXPECT_TRUE(upgraded);
    EXPECT_EQ(run.state(), QProcess::Running);
    run.kill();
    run.waitForFinished(30000);
}

} // namespace
