#pragma once
// The release of final VAT statements: every closing of a year from a chosen
// month on is opened again. The closing mark TENYLKIMUT of a VAT line holds
// the period id of the final statement that took it (yyyy; yyyyN1-4;
// yyyyHmm; yyyyKmmA/B; yyyymmmm for a month range).
//
//     ReleaseVatClosing(db, 2013, 5, singleEntry);   // 2013.05 and later
//
// The release holds the VAT statement's run lock, so marks are never cleared
// under a statement being built on another workstation.

#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"

#include <QDate>
#include <QString>

class TUniSQLDatabase;

namespace wz {

// The period ids that a release from yyyy.mm opens, each pair bounds
// included (compared as text).
struct TVatReleaseBounds {
    QString yearId;
    QString quarterFrom, quarterTo;
    QString monthFrom, monthTo;
    QString halfFrom, halfTo;
    QString rangeFrom, rangeTo;
};
TVatReleaseBounds VatReleaseBounds(int year, int month);

// Another workstation is building a VAT statement of the company.
class EVatRunBusy : public EMessageError {
public:
    using EMessageError::EMessageError;
};

// Opens the closings: the marks of AFA2013 and of the voucher VAT lines
// (AFA20021 in single-entry mode, else AFA2002; month ranges only in AFA2013)
// are cleared, the AFA2013 lines left without a mark deleted, and the stored
// form-65 rows of the reopened periods (datumtol in the year, from the month
// on) deleted. All of it in one journal transaction: a failing statement
// rolls everything back and its EDatabaseError reaches the caller. EVatRunBusy
// when a statement is being built elsewhere; nothing is changed then.
void ReleaseVatClosing(TUniSQLDatabase &db, int year, int month, bool singleEntry);

// The months of a final statement from start to end locked for VAT in PKOD,
// in one write: "A1" for days 1 to 15, "A2" from day 16 to a later day, "AL"
// otherwise, the row of the start's year, each month from the start's to the
// end's.
void LockVatClosingMonths(TUniSQLDatabase &db, const QDate &start, const QDate &end);

// Option program A's release: the marks of AFA2002 only, from the year id,
// the quarter that holds the month, the month and the month ranges from the
// month on; half months stay closed, AFA2013 and AFA65 are not touched. The
// same lock, transaction and EVatRunBusy as above.
void ReleaseOptionAVatClosing(TUniSQLDatabase &db, int year, int month);

} // namespace wz
