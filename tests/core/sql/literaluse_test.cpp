// Outside core/sql a value reaches SQL text only through the literal
// builders: escaping by hand is where double and missing escapes came from.
// Reads the checkout's sources.
#include "tests/support/sourcetree.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

namespace {

struct EscapeCalls {
    QStringList outside; // "path:line" of each call outside core/sql
    int inside = 0;      // calls in core/sql and its tests
};

EscapeCalls ScanSources()
{
    static const QRegularExpression call(QStringLiteral("\\bEscapeSql\\w*\\s*\\("));
    EscapeCalls calls;
    for (const wztest::SourceFile &f : wztest::ProjectSources()) {
        const bool own = f.path.startsWith(QLatin1String("core/sql/")) ||
                         f.path.startsWith(QLatin1String("tests/core/sql/"));
        const QStringList lines = f.text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (!call.match(lines[i]).hasMatch())
                continue;
            if (own)
                ++calls.inside;
            else
                calls.outside << f.path + QLatin1Char(':') + QString::number(i + 1);
        }
    }
    return calls;
}

TEST(SqlLiteralUse, NoEscapingByHandOutsideCoreSql)
{
    const QDir root(wztest::sourceDir());
    ASSERT_TRUE(root.exists(QStringLiteral("core/sql/sqlliterals.h"))) << root.path().toStdString();
    const EscapeCalls calls = ScanSources();
    EXPECT_GT(calls.inside, 0); // the scan reads the sources at all
    EXPECT_TRUE(calls.outside.isEmpty())
        << "EscapeSql* outside core/sql (use SqlText, SqlLike*, SqlTextList): "
        << calls.outside.join(QStringLiteral(", ")).toStdString();
}

} // namespace
