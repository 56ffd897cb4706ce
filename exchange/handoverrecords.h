#pragma once
// The record files of the hand-over export and import, and what the two
// do through them beyond the record layer: storing a posting line with the
// settlement of the vouchers it links, and converting amounts by the
// company's rate bank.
//
//     SetCompanyIsDatabase(&company);  SetMasterIsDatabase(&master);
//     HandoverRecordFiles files;
//     OpenLegacyRecordFiles(files);  OpenEventTemplateFile(files);  OpenVatRowFile(files);
//     ... fill files.lines ...;  const LineStoreOutcome o = StoreVoucherLine(files.lines);
//     if (!o.ok()) ... o.error
//
// Keys beyond the voucher files' (vouchers/records/voucherrecords.h):
// GYUJTOK 1 EV, GYAZON; ARFOLYAM 1 BANKNEV, PENZNEM; GAZDES 1 TULAJ, AZON,
// SORSZAM, 2 AZON, SORSZAM; AFA2002 1 EV, NAPLO, BIZSZAM, SORSZAM.
//
// Nothing here locks: callers that other workstations may meet store lines
// under the voucher stores' table lock (kVoucherStoreLock), which covers
// every table the line store reads and writes.

#include "masterdata/rates/currencyconversion.h"
#include "vouchers/records/voucherrecords.h"

#include <QDate>
#include <QString>

#include <optional>

class TUniSQLDatabase;

namespace wz {

struct HandoverRecordFiles : VoucherRecordFiles {
    HandoverRecordFiles() = default;
    ~HandoverRecordFiles();

    IsFileVar accounts, rates, eventTemplates, vatRows;
    RecordBuffer accountRecord{}, rateRecord{}, eventTemplateRecord{}, vatRowRecord{};
};

// The partner, header, line, journal and account files on the company
// connection and the rate file on the master connection, the two that
// SetCompanyIsDatabase and SetMasterIsDatabase remembered, with their keys;
// the record layer's current connection is put back afterwards.
// EDatabaseError when a connection is not remembered or a file cannot be
// opened.
void OpenLegacyRecordFiles(HandoverRecordFiles &files);
// The event-template file (GAZDES) and the VAT row file (AFA2002) on the
// files' company connection (open the voucher files first).
void OpenEventTemplateFile(HandoverRecordFiles &files);
void OpenVatRowFile(HandoverRecordFiles &files);

// The two images are equal byte for byte.
bool SameRowImage(const unsigned char *a, const unsigned char *b, int length);

inline const QString kAddFailedText = QStringLiteral("BTRIEVE ERROR in AddIs");
inline const QString kPutFailedText = QStringLiteral("BTRIEVE ERROR in PutIs");

struct LineStoreOutcome {
    enum Kind { Added, Rewritten, Unchanged, Failed };
    Kind kind = Unchanged;
    QString error; // kAddFailedText or kPutFailedText when Failed

    bool ok() const { return kind != Failed; }
};

// Stores the line in the BIZTET buffer under its key 1 (journal, year,
// number, line number): a new line is added with FELDAT today; a stored
// line that differs is rewritten with MODDAT today; an equal one is left
// alone. Then the settlement (UpdateLinkedSettlement) of the voucher the
// line settled before, when a rewrite moved its link, and of the one it
// settles now. A failed write changes nothing and recomputes nothing: the
// caller hears it and decides. Database errors of the settlement are raised.
LineStoreOutcome StoreVoucherLine(IsFileVar &lines);
// The same for the line the caller has just read and changed in the buffer:
// rewritten over the row read when the last read found it (IsStatus),
// added otherwise.
LineStoreOutcome StoreCurrentVoucherLine(IsFileVar &lines);

// Recomputes the payable and settled totals of the voucher (no warning of
// an overpayment); a blank number does nothing.
void UpdateLinkedSettlement(TUniSQLDatabase &company, int year, const QString &journal,
                            const QString &number);

// The forint value of a currency amount at the sell, buy or middle rate of
// the rate bank on the day; a rate the table lacks goes to `ask`. Empty
// when no rate was found or given: a rate is never an amount of -1.
std::optional<double> ConvertWithSellRate(TUniSQLDatabase &master, const QString &bank,
                                          const QString &currency, const QDate &day, double amount,
                                          const AskMissingRate &ask);
std::optional<double> ConvertWithBuyRate(TUniSQLDatabase &master, const QString &bank,
                                         const QString &currency, const QDate &day, double amount,
                                         const AskMissingRate &ask);
std::optional<double> ConvertWithMiddleRate(TUniSQLDatabase &master, const QString &bank,
                                            const QString &currency, const QDate &day,
                                            double amount, const AskMissingRate &ask);

} // namespace wz
