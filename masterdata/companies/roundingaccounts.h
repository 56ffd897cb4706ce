#pragma once
// The accounts of the denomination rounding of forint cash vouchers, kept
// per company in sema/<CompanyAlias>/cimker.ini, section [INI]: NYER the
// gain, VESZT the loss. The settings form shows 9699 and 8699 when a key is
// missing; the posting-line proposals fall back on 96?? and 86??.

#include <QString>

namespace wz {

struct RoundingAccounts {
    QString gain;
    QString loss;
};

// cimker.ini in the company's settings folder (found without regard to case).
QString RoundingAccountsFile(const QString &companyFolder);
RoundingAccounts ReadRoundingAccounts(const QString &file, const RoundingAccounts &defaults);
// Writes both keys as given and saves the file (the folder is made when missing).
void WriteRoundingAccounts(const QString &file, const RoundingAccounts &accounts);

inline RoundingAccounts RoundingSetupDefaults()
{
    return {QStringLiteral("9699"), QStringLiteral("8699")};
}
inline RoundingAccounts RoundingPostingDefaults()
{
    return {QStringLiteral("96??"), QStringLiteral("86??")};
}

} // namespace wz
