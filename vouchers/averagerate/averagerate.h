#pragma once
// The average exchange rate of a foreign-currency bank or cash journal kept
// at an average rate (SZAMLAZO "A", "T" or "L"): forints per currency unit
// of the account's stock at a voucher's start or end, which the user checks
// or corrects in TFormbankAtlagarf.
//
//     const double rate = OpeningAverageRate(db, 2024, "F1", "F1/0007", "EUR", "3841");
//     // -1 not kept at an average rate, -2 a forint account, 0.0001 no stock

#include <QString>

#include <optional>

class TUniSQLDatabase;

namespace wz {

inline constexpr double NotAverageRate = -1;
inline constexpr double ForintAverageRate = -2;
inline constexpr double NoStockRate = 0.0001;

inline const QString OpeningStockCaption = QStringLiteral("Nyitó készlet");
inline const QString ClosingStockCaption = QStringLiteral("Záró készlet");

struct AccountStock {
    double dev = 0; // in the account's currency
    double ft = 0;  // in forints
    bool operator==(const AccountStock &) const = default;
};

// Whether a journal's SZAMLAZO letter keeps it at an average rate.
bool KeptAtAverageRate(const QString &szamlazo);

// The stock that the form proposes: for a cash journal (code beginning with
// "P") the year's posting lines of the account, else the previous voucher
// of the journal by number. Nothing when the journal is not kept at an
// average rate (or has no row).
std::optional<AccountStock> FindAverageRateStock(TUniSQLDatabase &db, int year,
                                                 const QString &journal, const QString &number,
                                                 const QString &account);

// Forints per unit; NoStockRate when the currency stock is 0.
double RateOfStock(const AccountStock &stock);

// The whole step: -1 without a window for a journal not kept at an average
// rate, -2 for "HUF" (no window), else the rate of the stock the user
// confirmed in the form (the proposed one when the form was cancelled).
// An empty account is reported and the work goes on.
double AverageRate(TUniSQLDatabase &db, int year, const QString &journal, const QString &number,
                   const QString &caption, const QString &currency, const QString &account);
double OpeningAverageRate(TUniSQLDatabase &db, int year, const QString &journal,
                          const QString &number, const QString &currency, const QString &account);
double ClosingAverageRate(TUniSQLDatabase &db, int year, const QString &journal,
                          const QString &number, const QString &currency, const QString &account);

// The program-wide rate check display of payments at an average rate: on at
// start exactly when the customer firm's program file "velmorapkieg.exe"
// is in the program folder; the average-rate form sets it.
bool &RateCheckDisplay();

} // namespace wz
