#pragma once
// The printed outputs of the bonus-contract form that share a page head
// (date of printing, title, page number): the partner data sheet PKIEGLIST
// here, the group lists in partnergroups.h.
//
//     PrintDataSheet(company, CurrentListingTarget(), partnerCode, true);

#include "masterdata/listings/masterdatalists.h"

#include <QString>

class TUniSQLDatabase;

namespace wz {

class ListFrame;
class TWHeader;

inline const QString kDataSheetReport = QStringLiteral("PKIEGLIST");
// A threshold that stands for "no upper limit".
inline constexpr double kOpenThreshold = 999999999;

// The page head every page repeats: the date of printing, the title and
// the page number; the caller adds its column titles below `top` 22.
TWHeader *SupplementPageHead(ListFrame &list, const QString &title, int height);

// A threshold as the data sheet prints it: a whole amount with blanks
// between thousands, "0" for 0 and for the open upper limit.
QString ThresholdText(double value);

// The report files of the partner's data sheet: one block per supplement
// record (one for a partner without any), then the report printer when asked.
void PrintDataSheet(TUniSQLDatabase &company, const ListingTarget &target, const QString &partner,
                    bool startPrinter);

} // namespace wz
