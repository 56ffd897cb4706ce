#pragma once
// The baselines that send a script of statements through the mariadb client
// program, its result rows written and thrown away.

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <cstdio>
#include <cstdlib>

// The mariadb client program; a missing one ends the benchmark.
inline QString MariadbClient()
{
    const QString client = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (client.isEmpty()) {
        std::fprintf(stderr, "the mariadb client is not installed\n");
        std::exit(1);
    }
    return client;
}

// Seconds the client takes to run `script` on `database`; a failing script
// ends the benchmark with the client's message.
inline double TimeClientScript(const QString &client, const char *host, int port,
                               const char *database, const QByteArray &script)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    p.start(client,
            {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=tcp"),
             QStringLiteral("-h"), QString::fromLatin1(host), QStringLiteral("-P"),
             QString::number(port), QStringLiteral("-u"), QStringLiteral("root"),
             QStringLiteral("--default-character-set=utf8mb4"), QString::fromLatin1(database)});
    p.write(script);
    p.closeWriteChannel();
    const bool finished = p.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    return seconds;
}
