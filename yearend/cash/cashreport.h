#pragma once
// The cash report "Pnzjel" of one cash account, currency and date range:
// the balance carried in, a row per voucher (or per vouchers sharing the
// first characters of their numbers, date and direction), the running
// balance, the range's totals and the closing balance. Before listing it
// mends three derived values of the year's cash vouchers (linked amount,
// line direction and the voucher's direction). Rows whose running balance
// turns to the credit side make the error list the user sees first.
//
// The work tables carry the workstation key, so two workstations listing
// one company do not meet.

#include "masterdata/listings/masterdatalists.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class TUniSQLDatabase;

namespace wz {

struct CashReportRequest {
    QString cashAccount = QStringLiteral("3811");
    QString closingAccount = QStringLiteral("492");
    QDate from;
    QDate to;
    QDate listDate;
    QString currency = QStringLiteral("HUF");
    int numberLength = 10; // characters of the voucher number compared; 99 the whole
    bool rounded = true;   // "Egészre kerekitve": amounts without decimals
    bool basic = false;    // the basic report: no adding-together
    QString workstationKey;
    QDate today; // the error list's date
    // Called once the work tables are filled, before the rows are read (tests).
    std::function<void()> afterWorkTables;
};

struct CashReportResult {
    QStringList errorList; // its two head lines first
    int errors = 0;
};

inline const QString kCashReportName = QStringLiteral("Pnzjel");
inline const QString kCashErrorFile = QStringLiteral("Penztarhiba.prn");

// Makes the report's template and data file; the printer is started by the
// caller. Database errors reach the caller with the work tables dropped.
CashReportResult WriteCashReport(TUniSQLDatabase &company, const CashReportRequest &request,
                                 const ListingTarget &target);

// The running balance as the list shows it: "<amount> T", or the absolute
// value with " K" when it is below zero.
QString CashBalanceText(double balance, int decimals);
// "     Követel egyenleg " with journal, number, date and the balance.
QString CashErrorLine(const QString &journal, const QString &number, const QDate &date,
                      double balance);
// The error list as Penztarhiba.prn (Windows-1250, CR LF); false when it
// cannot be written.
bool SaveCashErrorList(const QStringList &lines, const QString &fileName);

// The PNZBIZ.INI of the company folder.
QString CashReportSettingsFile(const QString &programDir, const QString &companyAlias);

} // namespace wz
