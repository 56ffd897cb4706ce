#pragma once
// The postings of a year by work number and ledger account: the detailed
// lists "MszKontlis" (work number first) and "KontMszlis" (account first),
// the totals "MszKontOsszlis" and "KontMszOsszlis", and the summarised
// work-number result (also "MszKontOsszlis"). The totals are summed in the
// work table TMPMSZKONTOSSZ followed by the workstation key.

#include "masterdata/listings/masterdatalists.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

enum class WorkNumberCondition { Mask, Interval, NotEmpty, All };
enum class WorkNumberVariant { Accounts, PartAccounts, Summary }; // MSZKONT, MSZRKONT, MSZOKONT

struct WorkNumberRequest {
    WorkNumberVariant variant = WorkNumberVariant::Accounts;
    int year = 0;
    int firstMonth = 0;
    int lastMonth = 14;
    QDate listDate;
    bool byRange = false;
    QList<int> classes; // ticked account classes; none: no account condition
    QString accountFrom, accountTo;
    WorkNumberCondition condition = WorkNumberCondition::All;
    QString mask;
    QString intervalFrom, intervalTo;
    bool usePart = false;
    QString part = QStringLiteral("01-12"); // "from-to" positions
    bool accountFirst = false; // "Kontírszám / Munkaszám"
    bool totals = false;       // "Munkaszám összesen (XLS Export)"
    QString workstationKey;
    // Called with the work table's name once it is filled (tests).
    std::function<void(const QString &)> afterWorkTable;
};

// The report name the request writes.
QString WorkNumberReportName(const WorkNumberRequest &request);
// The condition lines of the header.
QString WorkNumberConditionText(const WorkNumberRequest &request);
QString AccountConditionText(const WorkNumberRequest &request);
// Start position and length of the work-number part ("03-05" gives 3 and 3).
std::pair<int, int> WorkNumberPart(const WorkNumberRequest &request);
// "T " + amount when debit is at least the credit, else "K "; 2 decimals in 14.
QString RowBalanceText(double debit, double credit);
// The footer's: "K " only when the credit is greater.
QString FooterBalanceText(double debit, double credit);

// Writes the template and data file; returns the report name.
QString WriteWorkNumberList(TUniSQLDatabase &company, const WorkNumberRequest &request,
                            const ListingTarget &target);

} // namespace wz
