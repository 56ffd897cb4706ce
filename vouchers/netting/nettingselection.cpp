#include "vouchers/netting/nettingselection.h"

#include "core/text/money.h"

#include <cmath>

namespace wz {

bool IsDebitSide(const NettingItem &item)
{
    return !item.debitAccount.trimmed().isEmpty();
}

NettingTotals ComputeNettingTotals(const std::vector<NettingItem> &items)
{
    NettingTotals t;
    for (const NettingItem &i : items) {
        if (!i.selected)
            continue;
        if (IsDebitSide(i)) {
            t.debit += i.netted;
            t.remainingLiability += i.openAmount - i.netted;
        } else if (!i.creditAccount.trimmed().isEmpty()) {
            t.credit += i.netted;
            t.remainingReceivable += i.openAmount - i.netted;
        }
    }
    if (t.credit > t.debit)
        t.remainingReceivable += t.credit - t.debit;
    else if (t.debit > t.credit)
        t.remainingLiability += t.debit - t.credit;
    return t;
}

void BalanceNettingRow(std::vector<NettingItem> &items, int row)
{
    const NettingTotals t = ComputeNettingTotals(items);
    const double difference = ToCents(t.credit - t.debit);
    if (difference == 0)
        return;
    NettingItem &item = items[size_t(row)];
    // The row's side grows when it is the smaller one, shrinks otherwise.
    item.netted += IsDebitSide(item) ? difference : -difference;
}

void ProposeSelection(std::vector<NettingItem> &items)
{
    double sumDebit = 0, sumCredit = 0;
    for (NettingItem &i : items) {
        i.selected = true;
        (IsDebitSide(i) ? sumDebit : sumCredit) += i.openAmount;
    }
    double a = sumDebit - sumCredit;
    for (int row = int(items.size()) - 1; row >= 0; --row) {
        NettingItem &i = items[size_t(row)];
        if (a > 0 && IsDebitSide(i)) {
            if (a >= i.openAmount) {
                i.selected = false;
                a -= i.openAmount;
            } else {
                BalanceNettingRow(items, row);
                a = a - i.openAmount + i.netted;
            }
        }
        if (a < 0 && !IsDebitSide(i)) {
            if (std::fabs(a) >= i.openAmount) {
                i.selected = false;
                a += i.openAmount;
            } else {
                BalanceNettingRow(items, row);
                a = a + i.openAmount - i.netted;
            }
        }
    }
}

std::optional<int> RoundAndCheckNetted(std::vector<NettingItem> &items)
{
    for (NettingItem &i : items) {
        i.netted = ToCents(i.netted);
        i.openAmount = ToCents(i.openAmount);
    }
    for (size_t row = 0; row < items.size(); ++row)
        if (items[row].netted > items[row].openAmount)
            return int(row);
    return std::nullopt;
}

NettingBalance ComputeNettingBalance(const std::vector<NettingItem> &items)
{
    NettingBalance b;
    for (const NettingItem &i : items) {
        if (!i.selected)
            continue;
        const bool debitOnly = !i.debitAccount.isEmpty() && i.creditAccount.isEmpty();
        b.amount += debitOnly ? i.netted : -i.netted;
        if (!i.debitAccount.isEmpty() && b.firstDebitAccount.isEmpty())
            b.firstDebitAccount = i.debitAccount;
        if (!i.creditAccount.isEmpty() && b.firstCreditAccount.isEmpty())
            b.firstCreditAccount = i.creditAccount;
    }
    b.amount = ToCents(b.amount);
    return b;
}

NettingItem BalanceItem(double balance, const QString &account)
{
    NettingItem item;
    item.selected = true;
    item.year = 0;
    item.openAmount = std::fabs(balance);
    item.netted = std::fabs(balance);
    (balance > 0 ? item.creditAccount : item.debitAccount) = account;
    return item;
}

} // namespace wz
