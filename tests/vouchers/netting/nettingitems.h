#pragma once
// An item of the netting list as the selection tests build it: ticked, of
// 2024, netted at its open amount.

#include "vouchers/netting/nettingworkfiles.h"

namespace nettingtest {

inline wz::NettingItem SelectionItem(const QString &number, double open, const QString &debit,
                                     const QString &credit)
{
    wz::NettingItem i;
    i.selected = true;
    i.year = 2024;
    i.journal = number.left(2);
    i.number = number;
    i.openAmount = open;
    i.netted = open;
    i.debitAccount = debit;
    i.creditAccount = credit;
    return i;
}

} // namespace nettingtest
