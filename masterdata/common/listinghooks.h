#pragma once
// The master-data listings that the "&Lista" buttons start (the chart of
// accounts, the work numbers, the journals and the economic events of a
// year, the partner lists). The listings plug
// themselves in here; a form whose listing is not there disables its button.

#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

struct MasterDataListings {
    std::function<void(TUniSQLDatabase &company, const QString &year)> chartOfAccounts;
    std::function<void(TUniSQLDatabase &company, const QString &year)> workNumbers;
    std::function<void(TUniSQLDatabase &company, const QString &year)> journals;
    std::function<void(TUniSQLDatabase &company, const QString &year)> economicEvents;
    // The partner list; `velmora` asks for the customer firm's own list.
    std::function<void(TUniSQLDatabase &company, bool velmora)> partners;
};

MasterDataListings &masterDataListings();

} // namespace wz
