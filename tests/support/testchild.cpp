#include "tests/support/testchild.h"

#include "core/sql/sqlhelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>

namespace wztest {

namespace {

constexpr int kWaitMs = 60000;
const char kChildVariable[] = "WZUNO_TEST_CHILD";

std::map<std::string, ChildRoutine> &Routines()
{
    static std::map<std::string, ChildRoutine> routines;
    return routines;
}

} // namespace

bool RegisterChild(const char *name, ChildRoutine routine)
{
    Routines()[name] = routine;
    return true;
}

std::optional<int> RunChildIfAsked()
{
    const QByteArray name = qgetenv(kChildVariable);
    if (name.isEmpty())
        return std::nullopt;
    const auto it = Routines().find(name.toStdString());
    if (it == Routines().end()) {
        std::cerr << "no child routine " << name.toStdString() << std::endl;
        return 2;
    }
    return it->second();
}

TestChild::TestChild(const QString &routine, const QMap<QString, QString> &env)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (auto it = env.begin(); it != env.end(); ++it)
        e.insert(it.key(), it.value());
    e.insert(QLatin1String(kChildVariable), routine);
    m_process.setProcessEnvironment(e);
    m_process.start(QCoreApplication::applicationFilePath(), QStringList());
    m_process.waitForStarted(kWaitMs);
}

TestChild::~TestChild()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kWaitMs);
    }
}

void TestChild::readLines()
{
    while (m_process.canReadLine()) {
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        m_seen << line;
        m_lines << line;
    }
    if (m_process.state() == QProcess::NotRunning) {
        m_errors += QString::fromUtf8(m_process.readAllStandardError());
        const QString rest = QString::fromUtf8(m_process.readAllStandardOutput()).trimmed();
        if (!rest.isEmpty()) {
            m_seen << rest;
            m_lines << rest;
        }
    }
}

std::optional<QString> TestChild::waitFor(const QString &prefix)
{
    const QDeadlineTimer deadline(kWaitMs);
    for (;;) {
        const bool ended = m_process.state() == QProcess::NotRunning;
        readLines();
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            if (m_lines[i].startsWith(prefix)) {
                const QString rest = m_lines[i].mid(prefix.size()).trimmed();
                m_lines.remove(0, i + 1);
                return rest;
            }
        }
        if (ended || deadline.hasExpired())
            return std::nullopt;
        m_process.waitForReadyRead(100);
    }
}

void TestChild::send(const QString &line)
{
    m_process.write((line + QLatin1Char('\n')).toUtf8());
    m_process.waitForBytesWritten(kWaitMs);
}

bool TestChild::kill()
{
    m_process.kill();
    return m_process.waitForFinished(kWaitMs) && m_process.exitStatus() == QProcess::CrashExit;
}

int TestChild::finish()
{
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(kWaitMs);
    readLines();
    if (m_process.state() != QProcess::NotRunning || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

bool WaitUntilConnectionGone(TUniSQLDatabase &db, const QString &connectionId)
{
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        if (!wz::SqlHasRow(db, QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST"
                                              " WHERE ID=") +
                                   QString::number(connectionId.toLongLong())))
            return true;
        QThread::msleep(20);
    }
    return false;
}

void TellParent(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

QString LineFromParent()
{
    std::string line;
    std::getline(std::cin, line);
    return QString::fromStdString(line);
}

} // namespace wztest
