#pragma once
// Input-VAT apportionment: the share of the mixed-use input VAT that matches
// the taxable revenue is deductible, worked out cumulatively from January to
// the last month. The VAT lines marked for apportionment are listed per VAT
// account, the numbered values (1) .. (13) computed from the ledger
// accumulation, and the non-deductible remainder of the period booked as
// one general-journal voucher, in one store under the voucher tables' lock.

#include "core/sql/voucherkey.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TUniSQLDatabase;

namespace wz {

struct AfaarParams {
    int year = QDate::currentDate().year();
    int firstMonth = 1;
    int lastMonth = 12;
    QStringList taxable{QStringLiteral("92")}; // up to five revenue accounts
    QStringList exempt{QStringLiteral("91")};
    QString costVat = QStringLiteral("466");
    QString investVat = QStringLiteral("466");
    QString expense = QStringLiteral("867");
    QString journal = QStringLiteral("V1");
    QString prefix; // "AR" + year when empty
    bool fixed = false;
    double fixedMultiplier = 0;
    QString workstationKey = QStringLiteral("00");
    // The ledger accumulation of the year; empty: without a window.
    std::function<void(TUniSQLDatabase &db, int year)> accumulate;

    QString Prefix() const;
    // The generated voucher's number: prefix + last month as two digits.
    QString VoucherNumber() const;
    // The VAT accounts listed, lower code first; one when both fields agree.
    QStringList VatAccounts() const;
};

// One apportionable VAT line as the listing query reads it.
struct AfaarLine {
    QDate date;
    QString journal, number;
    int year = 0, month = 0;
    QString account;
    bool credit = false; // the account on the credit side: net and VAT negated
    double net = 0, vat = 0;
    QString rate;    // AFASZ, trimmed
    QString vatType; // AFATIPUS, trimmed
    bool eva = false;
};

// A row of the work table artmp1 (and of the report's detail band).
struct AfaarRow {
    QString kont, datum1, tipus, bizszam;
    double net = 0, afa12 = 0, afa25 = 0, brutto = 0;
};

struct AfaarListing {
    QList<AfaarRow> rows; // carry-forward, period rows, total
    double net = 0, reduced = 0, normal = 0;
    double eva = 0;
};

// The rows of one VAT account's lines (in listing order).
AfaarListing BuildAfaarListing(const QList<AfaarLine> &lines, const QString &account,
                               int firstMonth);

// The amounts of the ledger and the earlier apportionment vouchers.
struct AfaarAmounts {
    double taxable = 0;     // (1)
    double exempt = 0;      // (2)
    double costVat = 0;     // debit - credit of the cost-VAT account
    double investVat = 0;   // of the investment-VAT account (0 when one code)
    double expensed = 0;    // (10)
    double capitalised = 0; // (11)
};

struct AfaarComputation {
    std::array<double, 14> v{}; // v[1] .. v[13]
    double computedRatio = 0;   // the ratio before a fixed multiplier
    bool fixed = false;
    double eva = 0, evaBase = 0;
    double normalRate = 27;
};

// (1) .. (13) and the EVA line; `normalRate` the percentage the EVA base
// and the VAT lines' net divide by.
AfaarComputation ComputeApportionment(const AfaarAmounts &a, bool fixed, double multiplier,
                                      double eva, double normalRate);

// The normal VAT rate (percent) in force on the date: the highest rate of
// that date's VAT type file, else 20 from 2006 and 25 before.
double NormalVatRate(const QDate &date);

// The last day of the month.
QDate AfaarVoucherDate(int year, int month);

enum class AfaarField { None, Journal, Account, Prefix };

struct AfaarOutcome {
    bool ran = false;
    QString message; // the refusal or failure, as shown
    QString caption;
    AfaarField field = AfaarField::None;
    int accountField = -1; // 0 .. 13, for AfaarField::Account
    QList<AfaarRow> rows;
    double listNet = 0, listReduced = 0, listNormal = 0;
    AfaarComputation computation;
    bool booked = false;
    VoucherKey voucher;
};

// The account's name and whether it may stand in field n (0 .. 13); the
// caption text of the field (empty: hidden).
struct AfaarAccountCheck {
    bool valid = false;
    QString caption;
};
AfaarAccountCheck CheckAfaarAccount(TUniSQLDatabase &db, int year, int field, const QString &code);
bool AfaarJournalValid(TUniSQLDatabase &db, int year, const QString &journal);
// "Gyüjtők halmozása: " + the state of the year's accumulation.
QString AfaarAccumulationLabel(TUniSQLDatabase &db, int year);

// Writes the report of the run: the layout and data of `afaarlist` and the
// report printer started on it; a failure shows its own message.
using AfaarReport = std::function<void(const AfaarOutcome &outcome, const QString &workTable)>;

// The whole run in its order. `progress` gets the steps 0 .. 8.
AfaarOutcome RunApportionment(TUniSQLDatabase &db, const AfaarParams &params,
                              const AfaarReport &report = {},
                              const std::function<void(int step)> &progress = {});

inline const QString kAfaarBookingError = QStringLiteral("Hiba történt a lekönyveléskor!");

} // namespace wz
