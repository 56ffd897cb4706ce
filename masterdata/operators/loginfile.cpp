#include "masterdata/operators/loginfile.h"

#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"

#include <QFile>

namespace wz {

namespace {

const QString kSection = QStringLiteral("LOGIN");
const QString kTimeFormat = QStringLiteral("yyyy.MM.dd hh:mm");
constexpr qint64 kRecentSeconds = 2 * 60 * 60;

QDateTime ReadTime(const QString &text)
{
    const QString t = text.trimmed();
    QDateTime d = QDateTime::fromString(t, kTimeFormat);
    if (!d.isValid())
        d = QDateTime::fromString(t, kTimeFormat + QStringLiteral(":ss"));
    return d;
}

} // namespace

QString LoginFilePath()
{
    return ResolveIn(ProgramSettings().PrivateDir, QStringLiteral("Login.ini"));
}

QString RecentLoginCode(const QString &file, const QDateTime &now)
{
    if (!FileExistsAnyCase(file))
        return {};
    const TBigIniFile ini(ResolvePath(file));
    const QString code = ini.ReadString(kSection, QStringLiteral("USR"), QString());
    const QDateTime last = ReadTime(
        ini.ReadString(kSection, QStringLiteral("TIME"), QStringLiteral("1900.01.01 00:00")));
    if (code.isEmpty() || !last.isValid())
        return {};
    const qint64 since = last.secsTo(now);
    return since >= 0 && since < kRecentSeconds ? code : QString();
}

void WriteLoginFile(const QString &file, const QString &code, const QDateTime &now)
{
    TBigIniFile ini(ResolvePath(file));
    ini.WriteString(kSection, QStringLiteral("USR"), code);
    ini.WriteString(kSection, QStringLiteral("TIME"), now.toString(kTimeFormat));
    ini.UpdateFile();
}

void DeleteLoginFile(const QString &file)
{
    if (FileExistsAnyCase(file))
        QFile::remove(ResolvePath(file));
}

} // namespace wz
