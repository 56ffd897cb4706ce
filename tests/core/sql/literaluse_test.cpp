// Outside core/sql a value reaches SQL text only through the literal
// builders: escaping by hand is where double and missing escapes came from.
// Reads the checkout's sources.
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

struct EscapeCalls {
    QStringList outside; // "path:line" of each call outside core/sql
    int inside = 0;      // calls in core/sql and its tests
};

void ScanFolder(const QDir &root, const QDir &dir, EscapeCalls &calls)
{
    // A build folder inside the checkout holds copies of nothing we wrote.
    if (dir.exists(QStringLiteral("CMakeCache.txt")))
        return;
    static const QRegularExpression call(QStringLiteral("\\bEscapeSql\\w*\\s*\\("));
    for (const QFileInfo &f : dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
        if (f.isDir()) {
            ScanFolder(root, QDir(f.filePath()), calls);
            continue;
        }
        if (f.suffix() != QLatin1String("cpp") && f.suffix() != QLatin1String("h"))
            continue;
        const QString path = root.relativeFilePath(f.filePath());
        const bool own = path.startsWith(QLatin1String("core/sql/")) ||
                         path.startsWith(QLatin1String("tests/core/sql/"));
        QFile file(f.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (!call.match(lines[i]).hasMatch())
                continue;
            if (own)
                ++calls.inside;
            else
                calls.outside << path + QLatin1Char(':') + QString::number(i + 1);
        }
    }
}

TEST(SqlLiteralUse, NoEscapingByHandOutsideCoreSql)
{
    const QDir root(wztest::sourceDir());
    ASSERT_TRUE(root.exists(QStringLiteral("core/sql/sqlliterals.h"))) << root.path().toStdString();
    EscapeCalls calls;
    ScanFolder(root, root, calls);
    EXPECT_GT(calls.inside, 0); // the scan reads the sources at all
    EXPECT_TRUE(calls.outside.isEmpty())
        << "EscapeSql* outside core/sql (use SqlText, SqlLike*, SqlTextList): "
        << calls.outside.join(QStringLiteral(", ")).toStdString();
}

} // namespace
