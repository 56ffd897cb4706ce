#include "vouchers/voucher/voucherentrystate.h"

namespace wz {

QString &CompanyBankName()
{
    static QString bank = QStringLiteral("OTP");
    return bank;
}

bool &VoucherCopyMode()
{
    static bool on = false;
    return on;
}

bool &SiblingProgramRequested()
{
    static bool on = false;
    return on;
}

RememberedVoucherKey &RememberedVoucher()
{
    static RememberedVoucherKey key;
    return key;
}

} // namespace wz
