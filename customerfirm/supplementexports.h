#pragma once
// The workbooks of the bonus-contract form: the bonus contracts of every
// partner ("Excel export") and the address list of the customers or
// suppliers with turnover in a period ("Címlista").
//
//     const TWorkbookSheet sheet = BonusContractSheet(company, true, workstationKey);
//     WriteWorkbookFile(sheet, WorkbookFileName(chosen), error);

#include "core/workbook/workbooksheet.h"

#include <QList>
#include <QString>
#include <QStringList>

class TUniSQLDatabase;

namespace wz {

// The headings of the contract export, row 0 of the sheet.
const QStringList &BonusContractHeadings();

// The contracts with a status, the partner "@" left out: with `latestOnly`
// those ending in the partner's latest year, else all; headings in row 0,
// the values as text, columns fitted. The work table of the latest years
// carries the workstation's key and is gone when it returns.
TWorkbookSheet BonusContractSheet(TUniSQLDatabase &company, bool latestOnly,
                                  const QString &workstationKey);

struct AddressListRequest {
    int year = 0;
    int fromMonth = 0;
    int toMonth = 12;
    QString county;         // MEGYE code; empty for all
    bool suppliers = false; // "Szállítók"; else "Vevők"
};

// "<code> <name>" of every county with a code, in code order.
QStringList CountyChoices(TUniSQLDatabase &company);
// The county code of a choice; empty for "  összes".
QString CountyOfChoice(const QString &choice);

// PNEV1, PNEV2, IRSZ, VAROS and CIM of the partners with a posting line of
// the kind in the period, ordered by name.
QList<QStringList> ReadAddressList(TUniSQLDatabase &company, const AddressListRequest &request);
// Sheet "Vevok" or "Szallitok": the rows from row 0, five text columns.
TWorkbookSheet AddressListSheet(const QList<QStringList> &rows, bool suppliers);

} // namespace wz
