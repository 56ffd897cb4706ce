#pragma once
// Settlement of invoices. An invoice (or an opening or netting voucher) is
// settled by posting lines of other vouchers that name it in KAPCSBIZ_EV,
// KAPCSBIZ_TIP and KAPCSBIZ_BSZ. Its header keeps two figures:
//
//   DEV3 / FT3  payable: its own customer and supplier lines that link
//               nothing, less its credit notes
//   DEV4 / FT4  settled: the lines that link it, less its credit notes
//
// and its open amount is DEV3 - DEV4, in the invoice's currency (a line's DEV
// is already in the currency of the voucher it links).
//
//     UpdateInvoiceSettlement(db, 2024, "K1", "K1/0001", true);
//     QString account; double open = 0;
//     GetInvoiceOpenBalance(db, 2024, "K1", "K1/0001", account, open);
//
// Signs: a customer debit and a supplier credit count plus, a customer
// credit and a supplier debit minus (for the settled side the other way
// round: a payment credits the customer). Account kinds are JELLEG of
// GYUJTOK in the line's own year: "V" customer, "SZ" supplier. Lines marked
// HIBAJEL "S" and lines entered by "1KIV" never count.
//
// The statements name the chart of accounts as "GYUJTOK T" and every table at
// most once, so they run under the voucher stores' table locks ("... BIZTET
// write, GYUJTOK as T write"). Database errors reach the caller.

#include "core/sql/unisqldatabase.h"

#include <QDate>
#include <QString>

namespace wz {

// Recomputes and writes DEV3, FT3, DEV4, FT4 of the voucher's header; does
// nothing when the year is 0 or a key text is empty after trimming. With warn on, a settled
// amount above the payable one by more than 0.01 shows "Túlfizetés a ...".
void UpdateInvoiceSettlement(TUniSQLDatabase &db, int year, const QString &journal,
                             const QString &number, bool warn);

// The open balance of a voucher in its currency, in whole cents, and its
// customer or supplier account (empty when it has none). A netting voucher
// (journal "KO") gives the last account written on its lines.
void GetInvoiceOpenBalance(TUniSQLDatabase &db, int year, const QString &journal,
                           const QString &number, QString &account, double &balance);
// The same, counting only the linked lines of vouchers dated (DATUM2) on or
// before the limit.
void GetInvoiceOpenBalanceAt(TUniSQLDatabase &db, int year, const QString &journal,
                             const QString &number, QString &account, double &balance,
                             const QDate &limit);

// Figures of one voucher as the recompute sees them, in whole cents (for the
// callers that show them and for tests).
struct SettlementTotals {
    double payableDev = 0, payableFt = 0; // DEV3, FT3
    double settledDev = 0, settledFt = 0; // DEV4, FT4
};
SettlementTotals ComputeInvoiceSettlement(TUniSQLDatabase &db, int year, const QString &journal,
                                          const QString &number);

} // namespace wz
