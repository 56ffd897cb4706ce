#pragma once
// What turns a voucher's VAT line into a line of the VAT analytics, shared
// by the VAT statement and option program A's listing of the years to 2012:
// the line's period key, the rate column its amounts go to, and the posting
// lines that give a line its partner and its sign.
//
//     line.Period = VatLinePeriod(periodId, elvikimut);
//     PutInRateColumn(line, VatRateColumn(afasz, VatLineRates(engine, type, year, elvikimut)),
//                     net, vat);

#include "vatstatement/vatlistengine.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class TUniSQLDatabase;

namespace wz {

// The period key of a line (8 characters) by the kind of the listing's period
// id and the line's VAT date ELVIKIMUT (yyyymmdd): the year, its quarter,
// month or half month; for a month range the id itself when the line's month
// lies in it, else the line's month.
QString VatLinePeriod(const QString &periodId, const QString &elvikimut);

// The three rates (two characters each) of the definition file's category
// whose code is the type key; nothing when the file has no such category.
std::optional<std::array<QString, 3>> VatCategoryRates(const TVatListEngine &engine,
                                                       const QString &typeKey);
// The category's rates, else those of the year (and of the VAT date in 2009).
std::array<QString, 3> VatLineRates(const TVatListEngine &engine, const QString &typeKey,
                                    const QString &year, const QString &elvikimut);
// The column (1 low, 2 middle, 3 high) that a line of the rate text AFASZ takes.
int VatRateColumn(const QString &afasz, const std::array<QString, 3> &rates);
// Net and VAT into that column of the line.
void PutInRateColumn(TVatListLine &line, int column, double net, double vat);

// A posting line of a listed voucher with its partner.
struct VatPostingLine {
    QString debit, credit, partnerName, taxNo, euTaxNo;
};
// Every posting line (in SORSZAM order) of the vouchers that the row table
// (EV, NAPLO, BIZSZAM; the name quoted) names, read once a run, by VatVoucherKey.
using VatPostingLines = QHash<QString, QList<VatPostingLine>>;
VatPostingLines ReadVatPostingLines(TUniSQLDatabase &db, const QString &rowTable);
QString VatVoucherKey(int year, const QString &journal, const QString &number);

} // namespace wz
