#include "core/forms/formplatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

namespace wz::formplatform {

QString programDir()
{
    QString dir = qEnvironmentVariable("WZUNO_PROGRAM_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

bool errorMessageHalt()
{
    return true;
}

QString existingFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.dir();
    const QStringList names = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &n : names)
        if (n.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return QString();
}

static QString programFile(const QString &name)
{
    QString stem = name;
    if (stem.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        stem.chop(4);
    QString found = existingFile(programDir() + stem);
    if (found.isEmpty())
        found = existingFile(programDir() + stem + QLatin1String(".exe"));
    return found;
}

bool programFileExists(const QString &name)
{
    return !programFile(name).isEmpty();
}

bool startProgram(const QString &name)
{
    const QString file = programFile(name);
    if (file.isEmpty())
        return false;
    return QProcess::startDetached(file, {}, programDir());
}

} // namespace wz::formplatform
