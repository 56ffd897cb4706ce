#pragma once
// The bank list of one bank journal over a date range: every statement with
// its lines ("BankTetelek"), only the statements' opening and closing
// balances ("BankNyZ"), or the derivation of the average exchange rate of
// the journal's bank account ("Atlagarf"). Cancelled statements are left
// out of all three. It only reads the database.

#include "masterdata/listings/masterdatalists.h"

#include <QDate>
#include <QString>

class TUniSQLDatabase;

namespace wz {

enum class BankListKind { Items, Balances, AverageRate };

struct BankListRequest {
    int year = 0; // the company name, the payment template and the rate report's lines
    QString journal;
    QDate from;
    QDate to;
    QDate listDate;
    BankListKind kind = BankListKind::Items;
};

inline const QString kBankAccountMissing = QStringLiteral(
    "Nem sikerült a Gazdasági esemény táblából meghatározni a fökönyvi számlát!");

struct BankListResult {
    QString reportName;
    bool accountMissing = false; // the rate report had no payment template: kBankAccountMissing
};

// Writes the template and data file of the chosen kind; the printer is the caller's.
BankListResult WriteBankList(TUniSQLDatabase &company, const BankListRequest &request,
                             const ListingTarget &target);

// The rate of a row: forints over currency with 4 decimals in 10 places, "???" without currency.
QString BankRateText(double forints, double currency);

} // namespace wz
