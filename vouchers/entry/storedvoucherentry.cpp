#include "vouchers/entry/storedvoucherentry.h"

#include "vouchers/entry/bankvoucherentry.h"
#include "vouchers/entry/generalvoucherentry.h"
#include "vouchers/entry/invoicevoucherentry.h"
#include "vouchers/netting/formkompenz.h"

namespace wz {

std::map<StartDriver, StoredVoucherDriver> &StoredVoucherDriverTable()
{
    static std::map<StartDriver, StoredVoucherDriver> table{
        {StartDriver::Bank,
         [](QWidget *owner, const QString &mode, const QString &year, const QString &journal,
            const QString &number, bool propose) {
             return BankVoucherEntry(owner, mode, year, journal, number, propose);
         }},
        {StartDriver::Invoice,
         [](QWidget *owner, const QString &mode, const QString &year, const QString &journal,
            const QString &number, bool propose) {
             return InvoiceVoucherEntry(owner, mode, year, journal, number, propose);
         }},
        {StartDriver::General,
         [](QWidget *owner, const QString &mode, const QString &year, const QString &journal,
            const QString &number, bool propose) {
             return GeneralVoucherEntry(owner, mode, year, journal, number, propose);
         }},
        {StartDriver::Compensation,
         [](QWidget *owner, const QString &mode, const QString &year, const QString &journal,
            const QString &number, bool) {
             return CompensationVoucherEntry(owner, mode, year, journal, number);
         }},
    };
    return table;
}

bool StoredVoucherDriverAvailable(StartDriver driver)
{
    const auto found = StoredVoucherDriverTable().find(driver);
    return found != StoredVoucherDriverTable().end() && bool(found->second);
}

} // namespace wz
