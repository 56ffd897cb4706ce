#include "core/platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace wz {

namespace {

bool EntryExists(const QString &path)
{
    // QFileInfo::exists follows links; a dangling link still names an entry.
    QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The entry of `folder` whose name equals `name` without regard to case;
// empty when there is none. Sorted listing, so the choice between several
// spellings of one name is always the same.
QString FindEntryAnyCase(const QString &folder, const QString &name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

QString JoinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace

QString ProgramDirectory()
{
    QString dir = qEnvironmentVariable("WZUNO_PROGRAM_DIR");
    if (dir.isEmpty()) {
        if (QCoreApplication::instance())
            dir = QCoreApplication::applicationDirPath();
        else
            dir = QFileInfo(QStringLiteral("/proc/self/exe"))
                      .canonicalFilePath()
                      .section(QLatin1Char('/'), 0, -2);
    }
    return WithTrailingSlash(QDir::cleanPath(QDir(dir).absolutePath()));
}

QString NormalizePathText(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter())
        p = p.mid(2);
    return p;
}

QString ResolvePath(const QString &path)
{
    const QString p = NormalizePathText(path);
    if (p.isEmpty())
        return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    // `done` is what is handed back; `probe` is where it lies on disk (the
    // current folder stands in front of a relative path).
    QString done = absolute ? QStringLiteral("/") : QString();
    bool exists = true;
    for (const QString &part : parts) {
        QString name = part;
        if (exists && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString probeFolder = done.isEmpty() ? QStringLiteral(".") : done;
            if (!EntryExists(JoinPath(probeFolder, part))) {
                const QString found = FindEntryAnyCase(probeFolder, part);
                if (found.isEmpty())
                    exists = false;
                else
                    name = found;
            }
        }
        done = JoinPath(done, name);
    }
    if (p.endsWith(QLatin1Char('/')) && !done.endsWith(QLatin1Char('/')))
        done += QLatin1Char('/');
    return done;
}

QString ResolveIn(const QString &folder, const QString &name)
{
    return ResolvePath(JoinPath(NormalizePathText(folder), NormalizePathText(name)));
}

QString ProgramPath(const QString &name)
{
    return ResolveIn(ProgramDirectory(), name);
}

bool FileExistsAnyCase(const QString &path)
{
    const QFileInfo info(ResolvePath(path));
    return info.exists() && !info.isDir();
}

bool FolderExistsAnyCase(const QString &path)
{
    return QFileInfo(ResolvePath(path)).isDir();
}

QString FindFeatureFile(const QString &name, const QString &folder)
{
    const QString base = folder.isEmpty() ? ProgramDirectory() : folder;
    QString bare = NormalizePathText(name);
    const bool hasExe = bare.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
    if (hasExe)
        bare.chop(4);
    for (const QString &candidate : {bare, bare + QStringLiteral(".exe")}) {
        const QString path = ResolveIn(base, candidate);
        const QFileInfo info(path);
        if (info.exists() && !info.isDir())
            return path;
    }
    return QString();
}

bool FeatureFileExists(const QString &name, const QString &folder)
{
    return !FindFeatureFile(name, folder).isEmpty();
}

QString WithTrailingSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace wz
