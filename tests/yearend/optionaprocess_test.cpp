// Option program A as a process: one copy per workstation.
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

TEST(OptionAProcess, ASecondCopyEndsAtOnceWhileOneRuns)
{
    wztest::TempFolder folder;
    const QString program =
        QCoreApplication::applicationDirPath() + "/../programs/WzunoOptA/WzunoOptA";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("WZUNO_PROGRAM_DIR", folder.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("WZUNO_OPERATOR_HANDOVER");

    // Without a keyword the first copy shows its panel and stays.
    QProcess first;
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(folder.path());
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    QString lock;
    for (int i = 0; i < 400 && lock.isEmpty(); ++i) {
        QTest::qWait(50);
        for (const QFileInfo &dir :
             QDir(folder.path()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFile::exists(dir.filePath() + "/WzunoOptA.lock"))
                lock = dir.filePath() + "/WzunoOptA.lock";
    }
    ASSERT_FALSE(lock.isEmpty());

    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(folder.path());
    second.start(program, {"MERLEG"});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    first.waitForFinished(60000);
}

} // namespace
