#pragma once
// A run cut off by a kill: the test executable runs one of its own tests
// again as a child process, which sees KilledRunStep() set and does the run;
// the test kills it (SIGKILL) as soon as what it waits for is seen, or the
// child kills itself at the step named (RunUntilKilled).
//
//     if (wztest::KilledRunStep() == "load") {
//         RunTheRestore(wztest::KilledRunValue("DB"));   // the child: killed part-way
//         return;
//     }
//     ASSERT_TRUE(wztest::RunAndKill("Suite.Test", "load", {{"DB", db}}, [&] { return loading();
//     }));

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QThread>

#include <functional>

namespace wztest {

inline const char kKilledRunVariable[] = "WZTEST_KILLED_RUN";

// The step the child was started for; empty in the test itself.
inline QString KilledRunStep()
{
    return qEnvironmentVariable(kKilledRunVariable);
}
// A value the test handed to the child.
inline QString KilledRunValue(const char *name)
{
    return qEnvironmentVariable((QByteArray("WZTEST_KR_") + name).constData());
}

inline void StartKilledRun(QProcess &child, const QString &test, const QString &step,
                           const QMap<QString, QString> &values)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kKilledRunVariable), step);
    for (auto it = values.begin(); it != values.end(); ++it)
        env.insert(QStringLiteral("WZTEST_KR_") + it.key(), it.value());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test});
}

// Runs `test` ("Suite.Name") as a child with the values given, and kills it
// when `seen` holds. True when the child was killed; false when it ended by
// itself first (or did not start) or nothing was seen in two minutes.
inline bool RunAndKill(const QString &test, const QString &step,
                       const QMap<QString, QString> &values, const std::function<bool()> &seen)
{
    QProcess child;
    StartKilledRun(child, test, step, values);
    if (!child.waitForStarted(30000))
        return false;
    const QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired()) {
        if (child.state() == QProcess::NotRunning || child.waitForFinished(0))
            return false;
        if (seen()) {
            child.kill();
            child.waitForFinished(30000);
            return true;
        }
        QThread::msleep(5);
    }
    child.kill();
    child.waitForFinished(30000);
    return false;
}

// Runs `test` as a child that kills itself (SIGKILL) at the step named;
// true when it ended that way.
inline bool RunUntilKilled(const QString &test, const QString &step,
                           const QMap<QString, QString> &values)
{
    QProcess child;
    StartKilledRun(child, test, step, values);
    return child.waitForFinished(120000) && child.exitStatus() == QProcess::CrashExit;
}

} // namespace wztest
