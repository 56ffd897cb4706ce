#include "masterdata/companies/roundingaccounts.h"

#include "core/platform/paths.h"
#include "core/settings/biginifile.h"

#include <QDir>
#include <QFileInfo>

namespace wz {

QString RoundingAccountsFile(const QString &companyFolder)
{
    return ResolveIn(companyFolder, QStringLiteral("cimker.ini"));
}

RoundingAccounts ReadRoundingAccounts(const QString &file, const RoundingAccounts &defaults)
{
    const TBigIniFile ini(file);
    return {ini.ReadString(QStringLiteral("INI"), QStringLiteral("NYER"), defaults.gain),
            ini.ReadString(QStringLiteral("INI"), QStringLiteral("VESZT"), defaults.loss)};
}

void WriteRoundingAccounts(const QString &file, const RoundingAccounts &accounts)
{
    QDir().mkpath(QFileInfo(file).path());
    TBigIniFile ini(file);
    ini.WriteString(QStringLiteral("INI"), QStringLiteral("NYER"), accounts.gain);
    ini.WriteString(QStringLiteral("INI"), QStringLiteral("VESZT"), accounts.loss);
    ini.UpdateFile();
}

} // namespace wz
