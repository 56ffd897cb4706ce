#include "tests/support/sourcetree.h"

#include "tests/support/testserver.h"

#include <QDir>
#include <QFile>

namespace wztest {

namespace {

void Collect(const QDir &root, const QDir &dir, QList<SourceLine> &lines)
{
    if (dir.exists(QStringLiteral("CMakeCache.txt")))
        return;
    for (const QFileInfo &f : dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
        if (f.isDir()) {
            Collect(root, QDir(f.filePath()), lines);
            continue;
        }
        if (f.suffix() != QLatin1String("cpp") && f.suffix() != QLatin1String("h"))
            continue;
        QFile file(f.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString path = root.relativeFilePath(f.filePath());
        const QStringList text = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < text.size(); ++i)
            lines.append({path, i + 1, text[i]});
    }
}

} // namespace

QList<SourceLine> SourceLines()
{
    const QDir root(sourceDir());
    QList<SourceLine> lines;
    Collect(root, root, lines);
    return lines;
}

} // namespace wztest
