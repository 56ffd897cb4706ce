#pragma once
// The four lists of the customer/supplier analytics, written from the work
// tables of a run (vszanal.h): item lines, voucher totals with the ageing,
// partner totals and the narrow item lines.

#include "yearend/analytics/vszanal.h"

namespace wz {

struct VszAnalTables {
    QString lines;  // <key>WVSZANAL, in backticks
    QString totals; // <key>WVSZANALGR
    QString ageing; // <key>WTULI
};

// The data file <name>.xml in the private folder and the template in
// sema/alap; the name written.
QString WriteVszAnalReport(TUniSQLDatabase &company, const VszAnalParams &params,
                           const VszAnalTables &tables, const ListingTarget &target);

} // namespace wz
