#pragma once
// The collection run of netting: the open receivables and payables of one
// partner in one currency, and the lines of the netting voucher when it
// exists already, written to the item file for the netting form.
//
//     WriteNettingRequest(folder, request);      // the form's request
//     RunNettingCollection(company, folder, {.currentYearOnly = box});
//     request = ReadNettingRequest(folder);      // result, partner data
//     items = ReadNettingItems(folder);
//
// An open item is a voucher whose lines on customer (31...) and supplier
// (45..., not 4571) accounts leave a balance above 0.1 in the item's own
// direction; the item's account stands on the side the netting line posts
// it (a receivable is credited, a payable debited). Database errors reach
// the caller; the work files raise NettingFileError.

#include "vouchers/records/voucherrecords.h"
#include "vouchers/netting/nettingworkfiles.h"

#include "core/sql/voucherkey.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

struct NettingCollectionOptions {
    bool currentYearOnly = false;    // "Csak a tárgyévi kompenzálható bizonylatok"
    bool watchTransferMarks = false; // "Utalás jelzést figyelni"
    // The progress label: rows read, "rendezés", then empty.
    std::function<void(const QString &)> progress;
};

// The account prefixes of the filter ("31,45"): digits only, separated by
// ","; nothing when an entry is anything else or the list is empty.
std::optional<QStringList> ParseNettingAccounts(const QString &text);

// The year from which items are taken: the year of the last opening
// voucher (journal "NY"), the netting year when that is later (with a
// warning: the year is closed) or when only the netting year is wanted.
int FirstNettingYear(TUniSQLDatabase &company, int nettingYear, bool currentYearOnly);

void RunNettingCollection(TUniSQLDatabase &company, const QString &privateFolder,
                          const NettingCollectionOptions &options = {});

// Appends the partner's open items; false when the partner has more lines
// than one run can hold (the message shown, nothing more appended).
bool CollectOpenItems(VoucherRecordFiles &files, TUniSQLDatabase &company,
                      const NettingRequest &request, int firstYear,
                      const NettingCollectionOptions &options, NettingItemWriter &items);

// Appends the lines of the netting voucher in the BIZFEJ buffer, selected.
void CollectNettingVoucherLines(VoucherRecordFiles &files, TUniSQLDatabase &company,
                                const VoucherKey &nettingVoucher, NettingItemWriter &items);

// The open amount of a settled voucher before the netting voucher: its
// payable total less what the lines of other vouchers dated no later than
// the netting voucher settled.
double LinkedOpenAmountBefore(TUniSQLDatabase &company, const VoucherKey &settled,
                              const VoucherKey &nettingVoucher);

} // namespace wz
