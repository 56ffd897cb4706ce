// The server installer that ./run.sh runs on its program folder: it lays out
// the private server and, with --check, lets the data module start that
// server on loopback, create the master database there and stop it again.
#include "core/db/privateserver.h"
#include "core/settings/biginifile.h"
#include "core/settings/credentials.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

QString Installer()
{
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/../programs/setup-mysql/setup-mysql");
}

struct InstallerRun {
    int exitCode = -1;
    QString errors;
};

InstallerRun RunInstaller(const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WZUNO_PROGRAM_DIR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(Installer(), arguments);
    InstallerRun r;
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
    } else if (p.exitStatus() == QProcess::NormalExit) {
        r.exitCode = p.exitCode();
    }
    r.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

} // namespace

TEST(SetupMysql, LaysOutThePrivateServerThatTheDataModuleStartsConnectsAndStops)
{
    ASSERT_TRUE(QFileInfo(Installer()).isExecutable()) << Installer().toStdString();
    wztest::TempFolder prg;
    const QString port = wztest::FreePort();
    prg.put("WZUNO.INI", "[INI]\r\nSRVHOST=127.0.0.1\r\nSRVPORT=" + port.toLatin1() + "\r\n");

    const InstallerRun run = RunInstaller({QStringLiteral("--check"), prg.path()});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("Connected to WZUNO2003 on 127.0.0.1:" + port +
                                    " (private server started)"))
        << run.errors.toStdString();

    EXPECT_EQ(wz::FindPrivateServerDir(prg.path()), prg.path() + "mysqlp/");
    EXPECT_TRUE(QFileInfo(prg.file("mysqlp/bin/mysqld-p")).isExecutable());
    EXPECT_TRUE(prg.get("mysqlp/my.ini").contains("bind-address=127.0.0.1"));
    EXPECT_TRUE(QFileInfo(prg.file("mysqlp/data/wzuno2003")).isDir()); // the master database
    EXPECT_TRUE(prg.get("WZUNO.INI").contains("SQLSRVELERVE=I\r\n"));
    // The data module reached the server with the root password the layout
    // stored scrambled; the password is written nowhere else.
    const QString password = wz::UnscrambleCredential(
        wz::TBigIniFile(prg.file("WZUNO.INI")).ReadString("INI", "SRVPSW", ""));
    EXPECT_EQ(password.size(), 32);
    EXPECT_FALSE(run.errors.contains(password));
    EXPECT_FALSE(prg.get("mysqlp/my.ini").contains(password.toLatin1()));
    EXPECT_FALSE(prg.get("mysqlp/error.log").contains(password.toLatin1()));
    // The server it started is stopped again: nothing answers on the port.
    EXPECT_FALSE(wz::ServerAnswers(QStringLiteral("127.0.0.1"), port, 300));
}
