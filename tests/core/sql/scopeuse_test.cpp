// Table locks and work tables go through the scopes of core/sql: a lock
// released by hand was left held on the error paths, and a work table
// dropped by hand was left behind by them. Outside core/sql no source says
// UNLOCK TABLES, and a DROP TABLE names only a real table of the list
// below. Tests are not read: they play the other workstation's locks and
// drop real tables to make faults. Reads the checkout's sources.
#include "tests/support/sourcetree.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <set>

namespace {

// Drops of real tables, by file and the table's name as written there.
struct RealTableDrop {
    const char *path, *table, *reason;
};
const RealTableDrop kRealTableDrops[] = {
    {"bench/backup/main.cpp", "ARFOLYAM", "the generated master's rates, laid out anew"},
    {"bench/sqlread/main.cpp", "BIZTET", "the generated book's posting lines, laid out anew"},
    {"bench/hszur12/main.cpp", "%1", "the company tables, before the create scripts run again"},
    {"bench/vatstatement/main.cpp", "AFA2013", "the closed statement lines, reset between runs"},
};

TEST(SqlScopeUse, NoHandWrittenUnlockOrWorkTableDropOutsideCoreSql)
{
    ASSERT_TRUE(QDir(wztest::sourceDir()).exists(QStringLiteral("core/sql/worktable.h")))
        << wztest::sourceDir().toStdString();
    static const QRegularExpression unlock(QStringLiteral("\\bUNLOCK\\s+TABLES?\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(
        QStringLiteral("\\bDROP\\s+(?:TEMPORARY\\s+)?TABLES?\\s+(?:IF\\s+EXISTS\\s+)?([`\\w%]*)"),
        QRegularExpression::CaseInsensitiveOption);
    int inside = 0;      // in core/sql, the scopes themselves
    QStringList outside; // "path:line: text" of each hand-written statement
    std::set<std::pair<QString, QString>> allowedSeen;
    for (const wztest::SourceFile &f : wztest::ProjectSources()) {
        if (f.path.startsWith(QLatin1String("tests/")))
            continue;
        const bool own = f.path.startsWith(QLatin1String("core/sql/"));
        const QStringList lines = f.text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString code = lines[i].section(QStringLiteral("//"), 0, 0);
            const QRegularExpressionMatch dropped = drop.match(code);
            if (!unlock.match(code).hasMatch() && !dropped.hasMatch())
                continue;
            if (own) {
                ++inside;
                continue;
            }
            const QString table = dropped.captured(1);
            bool allowed = false;
            for (const RealTableDrop &d : kRealTableDrops)
                allowed = allowed || (dropped.hasMatch() && f.path == QLatin1String(d.path) &&
                                      table == QLatin1String(d.table));
            if (allowed)
                allowedSeen.insert({f.path, table});
            else
                outside << f.path + QLatin1Char(':') + QString::number(i + 1) +
                               QStringLiteral(": ") + lines[i].trimmed();
        }
    }
    EXPECT_GT(inside, 0); // the scan reads the sources at all
    EXPECT_TRUE(outside.isEmpty())
        << "use TTableLock (core/sql/tablelocks.h) or TWorkTable (core/sql/worktable.h):\n"
        << outside.join(QLatin1Char('\n')).toStdString();
    // An entry that matches nothing any more goes from the list.
    for (const RealTableDrop &d : kRealTableDrops)
        EXPECT_TRUE(allowedSeen.count({QLatin1String(d.path), QLatin1String(d.table)}))
            << d.path << " " << d.table << " (" << d.reason << ")";
}

} // namespace
