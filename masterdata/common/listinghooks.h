#pragma once
// The master-data listings that the "&Lista" buttons start (the chart of
// accounts and the work-number list of a year). The listings plug
// themselves in here; a form whose listing is not there disables its button.

#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

struct MasterDataListings {
    std::function<void(TUniSQLDatabase &company, const QString &year)> chartOfAccounts;
    std::function<void(TUniSQLDatabase &company, const QString &year)> workNumbers;
};

MasterDataListings &masterDataListings();

} // namespace wz
