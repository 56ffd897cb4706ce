#include "core/text/fileutils.h"

#include "core/platform/paths.h"
#include "core/platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wz {

namespace {

constexpr qint64 kCopyBlock = 20000;

struct MaskParts {
    QString folder;  // resolved, with a trailing "/"
    QString pattern; // the name part, matched without regard to case
};

MaskParts SplitMask(const QString &mask)
{
    const QString text = NormalizePathText(mask);
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    MaskParts parts;
    parts.folder =
        slash < 0 ? QStringLiteral("./") : WithTrailingSlash(ResolvePath(text.left(slash + 1)));
    parts.pattern = text.mid(slash + 1);
    // "*.*" meant every file, also one without an extension.
    if (parts.pattern == QLatin1String("*.*"))
        parts.pattern = QStringLiteral("*");
    return parts;
}

QFileInfoList EntriesOf(const MaskParts &mask)
{
    QDir dir(mask.folder);
    return dir.entryInfoList(QStringList{mask.pattern},
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Name);
}

} // namespace

CopyProgressHooks &copyProgressHooks()
{
    static CopyProgressHooks hooks;
    return hooks;
}

ScopedCopyProgress::ScopedCopyProgress(CopyProgressHooks hooks) : m_previous(copyProgressHooks())
{
    copyProgressHooks() = std::move(hooks);
}

ScopedCopyProgress::~ScopedCopyProgress()
{
    copyProgressHooks() = std::move(m_previous);
}

bool CopyOneFile(const QString &source, const QString &target, qint64 &bytesCopied)
{
    QFile in(ResolvePath(source));
    if (!in.exists() || !in.open(QIODevice::ReadOnly))
        return false;
    const QString targetPath = ResolvePath(target);
    QFile out(targetPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const CopyProgressHooks &hooks = copyProgressHooks();
    while (!in.atEnd()) {
        const QByteArray block = in.read(kCopyBlock);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(block) != block.size())
            return false;
        bytesCopied += block.size();
        if (hooks.advance)
            hooks.advance(block.size());
        if (hooks.status)
            hooks.status(targetPath);
    }
    return out.flush();
}

bool CopyFiles(const QString &source, const QString &target, bool overwrite, qint64 &bytesCopied,
               bool deleteSource)
{
    const bool isMask = source.contains(QLatin1Char('*'));
    const QString targetText = NormalizePathText(target);
    // A single file goes to the file `target`; a mask into the folder `target`.
    const QString targetFolder =
        isMask ? targetText : targetText.left(targetText.lastIndexOf(QLatin1Char('/')) + 1);
    if (!targetFolder.isEmpty())
        MakeFolderIfMissing(targetFolder);
    if (!isMask)
        return CopyOneFile(source, target, bytesCopied);

    bool ok = true;
    for (const QFileInfo &entry : EntriesOf(SplitMask(source))) {
        if (entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString targetPath = ResolveIn(targetFolder, entry.fileName());
        if (!overwrite && QFileInfo(targetPath).isFile()) {
            if (deleteSource)
                QFile::remove(entry.filePath());
            continue;
        }
        if (!entry.isDir()) {
            ok = CopyOneFile(entry.filePath(), targetPath, bytesCopied);
            if (!ok)
                break; // the source of a failed copy is never deleted
        }
        if (deleteSource)
            QFile::remove(entry.filePath());
    }
    return ok;
}

void DeleteByMask(const QString &mask)
{
    if (!mask.contains(QLatin1Char('*')) && !mask.contains(QLatin1Char('?'))) {
        const QString path = ResolvePath(mask);
        if (QFileInfo(path).isFile() || QFileInfo(path).isSymLink())
            QFile::remove(path);
        return;
    }
    if (!PromptYesNo(QStringLiteral("Delete?"),
                     QStringLiteral("Törölni ") + mask + QStringLiteral(" ?")))
        return;
    for (const QFileInfo &entry : EntriesOf(SplitMask(mask))) {
        // A link to a folder is removed as a link; what it points to stays.
        if (entry.isDir() && !entry.isSymLink()) {
            DeleteByMask(entry.filePath() + QStringLiteral("/*.*"));
            RemoveFolder(entry.absoluteFilePath());
        } else {
            QFile::remove(entry.filePath());
        }
    }
}

bool MakeFolderIfMissing(const QString &folder)
{
    const QString path = ResolvePath(folder);
    if (QFileInfo(path).isDir())
        return true;
    return QDir().mkpath(path);
}

bool RemoveFolder(const QString &folder)
{
    return QDir().rmdir(ResolvePath(folder));
}

} // namespace wz
