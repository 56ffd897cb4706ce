#include "vouchers/voucher/storedvoucherforms.h"

namespace wz {

StoredVoucherFormHooks &StoredVoucherForms()
{
    static StoredVoucherFormHooks hooks;
    return hooks;
}

} // namespace wz
