// Outside core/sql a value reaches SQL text only through the literal
// builders: escaping by hand is where double and missing escapes came from.
// Reads the checkout's sources.
#include "tests/support/sourcetree.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

namespace {

TEST(SqlLiteralUse, NoEscapingByHandOutsideCoreSql)
{
    ASSERT_TRUE(QDir(wztest::sourceDir()).exists(QStringLiteral("core/sql/sqlliterals.h")))
        << wztest::sourceDir().toStdString();
    static const QRegularExpression call(QStringLiteral("\\bEscapeSql\\w*\\s*\\("));
    int inside = 0;      // calls in core/sql and its tests
    QStringList outside; // "path:line" of each call outside core/sql
    for (const wztest::SourceLine &l : wztest::SourceLines()) {
        if (!call.match(l.text).hasMatch())
            continue;
        if (l.path.startsWith(QLatin1String("core/sql/")) ||
            l.path.startsWith(QLatin1String("tests/core/sql/")))
            ++inside;
        else
            outside << l.path + QLatin1Char(':') + QString::number(l.number);
    }
    EXPECT_GT(inside, 0); // the scan reads the sources at all
    EXPECT_TRUE(outside.isEmpty())
        << "EscapeSql* outside core/sql (use SqlText, SqlLike*, SqlTextList): "
        << outside.join(QStringLiteral(", ")).toStdString();
}

} // namespace
