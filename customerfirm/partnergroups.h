#pragma once
// The partner groups of a working year (PGROUP of PKIEG) and the bonus
// beneficiaries (TARTALEK1): the tree of groups with their members, the
// printed group list PCsopLIST and the error list PKIEGH1LIST of groups,
// beneficiaries and overlapping validity intervals.
//
//     const QList<PartnerGroup> groups = ReadPartnerGroups(company, 2024);
//     PrintGroupList(company, CurrentListingTarget(), 2024, true);
//     PrintGroupErrors(company, target, 2024, ProgramSettings().WorkstationKey, true);

#include "masterdata/listings/masterdatalists.h"

#include <QList>
#include <QString>
#include <QStringList>

class TUniSQLDatabase;

namespace wz {

struct PartnerGroup {
    QString group;
    QStringList members; // PNEV1 of each member, in the order read
};

inline const QString kGroupTreeRoot = QStringLiteral("Partner Csoportok");
inline const QString kGroupListReport = QStringLiteral("PCsopLIST");
inline const QString kGroupErrorReport = QStringLiteral("PKIEGH1LIST");
// The years before and after the working year that the error kind D checks.
inline constexpr int kGroupErrorYearSpan = 4;

// The groups with a member whose record is valid in the year, ordered by group.
QList<PartnerGroup> ReadPartnerGroups(TUniSQLDatabase &company, int year);

// The report files of the group list (and the report printer when asked).
void PrintGroupList(TUniSQLDatabase &company, const ListingTarget &target, int year,
                    bool startPrinter);
// The report files of the error list; its work tables carry the
// workstation's key and are gone when it returns.
void PrintGroupErrors(TUniSQLDatabase &company, const ListingTarget &target, int year,
                      const QString &workstationKey, bool startPrinter);

} // namespace wz
