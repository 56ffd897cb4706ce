#include "tests/support/sourcetree.h"

#include "tests/support/testserver.h"

#include <QDir>
#include <QFile>

namespace wztest {

QList<SourceFile> ProjectSources()
{
    const QDir root(sourceDir());
    QList<SourceFile> files;
    QStringList folders{root.path()};
    while (!folders.isEmpty()) {
        const QDir folder(folders.takeFirst());
        // A build folder inside the checkout holds copies of nothing we wrote.
        if (folder.exists(QStringLiteral("CMakeCache.txt")))
            continue;
        const QFileInfoList entries = folder.entryInfoList(
            QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (entry.isDir()) {
                folders << entry.filePath();
                continue;
            }
            if (entry.suffix() != QLatin1String("cpp") && entry.suffix() != QLatin1String("h"))
                continue;
            QFile file(entry.filePath());
            if (file.open(QIODevice::ReadOnly))
                files.append(
                    {root.relativeFilePath(entry.filePath()), QString::fromUtf8(file.readAll())});
        }
    }
    return files;
}

} // namespace wztest
