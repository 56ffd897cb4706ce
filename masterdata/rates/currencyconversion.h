#pragma once
// Conversion between a currency and forints by the rate table ARFOLYAM of
// the master database: by bank, currency, day and rate kind ("E" sell,
// "V" buy, "K" middle). A rate the table lacks is asked for through the
// caller's question (the window's is AskMissingRateInDialog, formatszamit.h)
// and stored. A bank whose name contains "A_" stands for an individual rate:
// ConvertToHuf asks for it, remembers it for the next conversion with the
// same bank, day and currency, and stores nothing.
//
//     const std::optional<double> ft =
//         ConvertToHuf(master, "EUR", "OTP", "E", day, 1000, AskMissingRateInDialog);
//     if (!ft)                      // cancelled, wrong kind, bad row: nothing to store
//         return;
//
// A failed conversion gives no value: -1 is a legitimate amount (a credit
// note), so it cannot stand for the failure. Database errors are raised.

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

// The currency whose amounts are never converted.
inline const QString BaseCurrency = QStringLiteral("HUF");

// The question for a rate the table lacks: what it shows, and the units and
// the rate typed (forints for those units).
struct MissingRateQuestion {
    QString bank;
    QDate day;
    QString currency;
    QString kindLabel; // "Eladási árfolyam", ... or "Egyedi árfolyam kezelés"
    int units = 1;
    double rate = 0;
    bool unitsEditable = true; // false: the units of a stored row stay
};
struct TypedRate {
    int units = 1;
    double rate = 0;
};
// Nothing when the question was cancelled. No question at all (empty): every
// missing rate stays missing.
using AskMissingRate = std::function<std::optional<TypedRate>(const MissingRateQuestion &)>;

// The forint value of a currency amount.
std::optional<double> ConvertToHuf(TUniSQLDatabase &master, const QString &currency,
                                   const QString &bank, const QString &kind, const QDate &day,
                                   double amount, const AskMissingRate &ask);
// The currency value of a forint amount. The bank is cut to 10 characters;
// "A_" banks are treated like any other.
std::optional<double> ConvertFromHuf(TUniSQLDatabase &master, const QString &currency,
                                     const QString &bank, const QString &kind, const QDate &day,
                                     double amount, const AskMissingRate &ask);

// The individual rate last asked for (one per process).
struct AdHocRateMemory {
    QString bank;
    QString currency;
    QDate day;
    double rate = 0; // forints for one unit
};
const AdHocRateMemory &AdHocRate();
// Forgets the rate: a bank name no bank has, today, rate 0. At program start
// and after a foreign-currency invoice or cash voucher has been saved.
void ClearAdHocRate();
// Only the day is forgotten (1900-01-01), so the next conversion asks again.
void ExpireAdHocRate();

} // namespace wz
