#pragma once
// The booking of the late-payment interest: the listed rows of the work
// table as general-journal vouchers <base>_1, <base>_2, ... of 100 or 101
// lines, dated the half-year's last day. One store under the voucher
// tables' lock: the "Már van" check again under it, every voucher or none
// (a failure removes what was written while the tables are still locked; a
// store cut off is undone by the next), then the settled totals of the
// invoices the lines link.

#include "optionb/tardex/tardexsettings.h"

#include <QString>
#include <QStringList>

class TUniSQLDatabase;

namespace wz {

inline constexpr int kTardexVoucherLines = 100;

struct TardexBookingOutcome {
    bool stored = false;
    QStringList vouchers;
    // The refusal or the closing message, as shown.
    QString message;
    QString detail;
};

// The closing message of the stored vouchers: " KKHUF1_1, KKHUF1_2 bizonylat tárolva".
QString TardexStoredMessage(const QStringList &vouchers);

TardexBookingOutcome BookTardex(TUniSQLDatabase &company, const TardexParams &params,
                                const QString &workstationKey, const QString &journal,
                                const TardexBookingAccounts &accounts, const QString &user);

} // namespace wz
