#include "listings/checks/repairlock.h"

namespace wz {

QString RepairKeyText(int year, const QString &journal, const QString &number)
{
    return QString::number(year) + QLatin1Char(' ') + journal + QLatin1Char(' ') + number;
}

} // namespace wz
