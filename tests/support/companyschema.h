#pragma once
// The tables and indexes of a company database, made from the shipped
// create scripts (shipped/create/create1.sql and creatind1.sql) in a
// scratch database of the fixture's server.

#include "tests/support/testserver.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace wztest {

// Runs a shipped script: lines beginning with "--" are comments,
// statements end with ";".
inline void runShippedScript(const ScratchDatabase &db, const QString &relativePath)
{
    QFile file(sourceDir() + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing script " + relativePath.toStdString());
    QStringList lines;
    for (const QString &line : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--")))
            lines << line;
    for (const QString &statement : lines.join(QLatin1Char('\n')).split(QLatin1Char(';')))
        if (!statement.trimmed().isEmpty())
            db.exec(statement);
}

inline void createCompanyTables(const ScratchDatabase &db)
{
    runShippedScript(db, QStringLiteral("shipped/create/create1.sql"));
    runShippedScript(db, QStringLiteral("shipped/create/creatind1.sql"));
}

} // namespace wztest
