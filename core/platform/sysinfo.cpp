#include "core/platform/sysinfo.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace wz {

QString ComputerName()
{
    return QSysInfo::machineHostName();
}

QString LoginName()
{
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("LOGNAME", qEnvironmentVariable("USER"));
}

} // namespace wz
