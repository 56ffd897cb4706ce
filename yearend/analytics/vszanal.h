#pragma once
// The customer/supplier analytics of one ledger account: every initiating
// voucher posted to it with the lines that settle it, summed per voucher and
// listed by partner, with an ageing of the balances by days past a reference
// date. The forint run is option program A's; the currency run (option
// program B) takes one foreign currency's vouchers and their currency
// amounts. Both go through RunVszAnal.

#include "masterdata/listings/masterdatalists.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

enum class VszAnalKind { Items = 0, VoucherTotals = 1, PartnerTotals = 2 };
enum class VszDateKind { Due = 0, Invoice = 1, Performance = 2 };

// What the parameter form hands to the report form.
struct VszAnalParams {
    QString account;
    QString previousAccount;
    int year = 0;
    int previousYear = -1; // year - 1 when the previous year was asked, else -1
    int monthFrom = 0;
    int monthTo = 12;
    QString partner; // typed form "123456-78", or empty
    VszDateKind dateKind = VszDateKind::Due;
    QDate dateFrom, dateTo, referenceDate;
    int order = 0; // 0 number, 1 external number, 2 and 3 voucher date
    bool openOnly = false;
    VszAnalKind kind = VszAnalKind::Items;
    bool overpaymentsOpen = true;
    bool oneRowPerVoucher = true;
    std::array<int, 5> thresholds{40, 180, 365, 0, 0};
    int settlementRule = 0; // 0 every settlement, 1 those of the year up to month-to
    bool narrow = false;    // the narrow item list (TFormVszanal2)
    QString currency;       // the currency run's code; empty: forints
    QString debitCaption = QStringLiteral("Tartozik");
    QString creditCaption = QStringLiteral("Követel");

    bool CurrencyRun() const { return !currency.isEmpty(); }
    // Suppliers (accounts 4 and 9) count their balance as credit minus debit.
    bool CreditAccount() const
    {
        return account.startsWith(QLatin1Char('4')) || account.startsWith(QLatin1Char('9'));
    }
};

// vszanal.ini in the private folder, section [INI].
struct VszAnalSettings {
    std::array<int, 5> thresholds{40, 180, 365, 0, 0};
    QDate upperDate; // ESDATIG
};
VszAnalSettings ReadVszAnalSettings(const QString &privateDir, const QDate &today);
// The thresholds always; the upper date only when it lies after `now`.
void WriteVszAnalSettings(const QString &privateDir, const std::array<int, 5> &thresholds,
                          const QDate &upperDate, const QDate &now);

// A refused field: the message (two lines where the form shows two) and
// the field that gets the focus.
struct VszAnalProblem {
    QString message;
    QString field;
};
// The checks of OK in their order; every failing one is listed. `accountName`
// is what the chart gave for the account (empty: none). The currency run's
// date message and currency check come with `currencyRun`.
QList<VszAnalProblem> ValidateVszAnal(const VszAnalParams &p, const QString &accountName,
                                      bool currencyRun);

// The range of ageing button k (1-5) relative to the reference date: from
// the next threshold (or the earliest date) up to one day before threshold k.
struct DateRange {
    QDate from, to;
};
DateRange DueDateButtonRange(int k, const std::array<int, 5> &thresholds, const QDate &reference,
                             bool currencyRun);

// The ageing buckets of <key>WTULI: threshold, lower date (inclusive), upper
// date (exclusive).
struct AgeingBucket {
    int days;
    QDate from, to;
};
QList<AgeingBucket> AgeingBuckets(const std::array<int, 5> &thresholds, const QDate &reference);

// The five step labels of the build, in order.
QStringList VszAnalStepLabels();

struct VszAnalHooks {
    std::function<void(int step)> stepStarted; // 0-4
    std::function<void(int step)> stepDone;
    bool startPrinter = true;
};

// The whole run: partner repair, work tables, loads, voucher totals, the
// report's data file in the private folder (and the report printer), the
// work tables dropped. Returns the report's name. Database errors reach the
// caller; the work tables are dropped on every path.
QString RunVszAnal(TUniSQLDatabase &company, const QString &workstationKey,
                   const VszAnalParams &params, const ListingTarget &target,
                   const VszAnalHooks &hooks = {});

// The report's name for the parameters.
QString VszAnalReportName(const VszAnalParams &params);

} // namespace wz
