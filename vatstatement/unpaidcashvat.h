#pragma once
// The cash-accounting unpaid VAT statement: for the cash-accounting invoices
// of a year, the part of each VAT posting line still unpaid at a state date
// and the part paid, in proportion to the invoice's settlements (report
// "kifizetetlenafa"). The bookkeeper posts the general-journal voucher that
// it suggests by hand.

#include "masterdata/listings/masterdatalists.h"

#include <QDate>
#include <QString>

class TUniSQLDatabase;

namespace wz {

// sema/<company>/kifizetetlenAFA.ini, [INI] NAPLO and FKSZ.
struct UnpaidVatSettings {
    QString journal = QStringLiteral("V1");
    QString counterAccount = QStringLiteral("460");
};
QString UnpaidVatIniPath(const QString &programDir, const QString &companyAlias);
UnpaidVatSettings ReadUnpaidVatSettings(const QString &path);
void WriteUnpaidVatSettings(const QString &path, const UnpaidVatSettings &settings);

struct UnpaidVatRequest {
    int year = 0;
    QDate stateDate;                      // performance dates and settlements up to it count
    QString prefix1 = QStringLiteral("466"); // account prefixes of the VAT lines; an
    QString prefix2 = QStringLiteral("467"); // empty one matches no line
    QString counterAccount;               // written into the grouping key
    QString workstationKey;               // names the two work tables
    QDate listDate;
};

// Builds wfizetett0<key> and wfizetesek<key>, writes the report and starts
// the report printer when asked; the work tables are dropped at the end.
// Database errors reach the caller.
void WriteUnpaidCashVat(TUniSQLDatabase &db, const UnpaidVatRequest &request,
                        const ListingTarget &target, bool startPrinter = true);

} // namespace wz
