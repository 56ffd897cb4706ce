#pragma once
// The integrity checks without their windows. Each run reads the year's
// vouchers on the company connection, writes its report (Hszur<N>.frm and
// .def into <program folder>sema/alap, Hszur<N>.xml into the private
// folder) and, where it repairs, repairs after the report is written, so
// the report lists the faults as found. The caller starts the report
// printer (checkreport.h) and shows the failures.
//
//     CheckOutcome o = RunCheck0(company, CurrentCheckTarget(), 2024);
//     for (const RepairFailure &f : o.failures) ShowError(f.message, f.key);
//
// Database errors reach the caller as EDatabaseError.

#include "core/sql/sqlerror.h"
#include "listings/checks/checkreport.h"
#include "listings/checks/repairlock.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TUniSQLDatabase;

namespace wz {

// A message the form shows with ShowError after a run.
struct CheckNotice {
    QString text;
    QString detail;
    bool operator==(const CheckNotice &) const = default;
};

struct CheckOutcome {
    int faults = 0;   // the footer's "Hibák száma:"
    int repaired = 0; // rows repaired
    QList<RepairFailure> failures;
    QList<CheckNotice> notices; // told after the run, before the failures
};

// The inputs name no journal of the year.
inline const QString kWrongJournalOrYear = QStringLiteral("Nem jó napló vagy Év adat!");
class CheckInputError : public EMessageError {
public:
    using EMessageError::EMessageError;
};

// --- voucher structure ------------------------------------------------------

// Deletes the year's posting lines whose FT and DEV are both 0, lists the
// year's headers without posting lines and deletes them.
CheckOutcome RunCheck0(TUniSQLDatabase &company, const CheckTarget &target, int year);
// Lists the year's posting lines without a header (one line per year,
// journal, number, month and kind) and gives each voucher one header.
CheckOutcome RunCheck1(TUniSQLDatabase &company, const CheckTarget &target, int year);
// Lines whose account is missing, collective or empty; `oneSidedGeneral`:
// general-journal vouchers may post one side only.
CheckOutcome RunCheck4(TUniSQLDatabase &company, const CheckTarget &target, int year,
                       bool oneSidedGeneral);
// Vouchers whose debit and credit totals differ by more than 0.05.
CheckOutcome RunCheck8(TUniSQLDatabase &company, const CheckTarget &target, int year);
// Lines whose work number is not among the year's work numbers.
CheckOutcome RunCheck15(TUniSQLDatabase &company, const CheckTarget &target, int year);
// Lines whose partner is not among the partners.
CheckOutcome RunCheck16(TUniSQLDatabase &company, const CheckTarget &target, int year);
// Voucher keys of the year that more than one header carries.
CheckOutcome RunCheck17(TUniSQLDatabase &company, const CheckTarget &target, int year);

// --- numbering, dates and links --------------------------------------------

// Gaps in the numbering of a journal by its numbering mask; CheckInputError
// when the journal has no row in the year.
CheckOutcome RunCheck5(TUniSQLDatabase &company, const CheckTarget &target, int year,
                       const QString &journal);
// Lines linked to a voucher that does not exist; with `crossYearNotAllowed`
// also every line linked to another year.
CheckOutcome RunCheck9(TUniSQLDatabase &company, const CheckTarget &target, int year,
                       bool crossYearNotAllowed);
// Linked lines whose partner differs from the linked voucher's; with
// `fillIn` empty partners take the linked voucher's smallest non-empty one.
CheckOutcome RunCheck10(TUniSQLDatabase &company, const CheckTarget &target, int year, bool fillIn);

struct DateRange {
    QDate from, to; // both inclusive
};
struct Check14Ranges {
    DateRange voucher;     // DATUM2
    DateRange performance; // DATUM1
    DateRange due;         // DATUM3
};
// The defaults of the form: today - 600 days to today + 30 days.
Check14Ranges DefaultCheck14Ranges(const QDate &today);
// Headers of the journal and year with a date outside its range (invoices
// and cash: all three dates; the other kinds: the voucher date).
CheckOutcome RunCheck14(TUniSQLDatabase &company, const CheckTarget &target, int year,
                        const QString &journal, const Check14Ranges &ranges);

// --- payable and paid -------------------------------------------------------

// Invoices whose paid amount exceeds the payable one and is above 0.01.
CheckOutcome RunCheck11(TUniSQLDatabase &company, const CheckTarget &target, int year);

// --- VAT -------------------------------------------------------------------

// A VAT statement runs on another workstation.
inline const QString kVatStatementBusy =
    QStringLiteral("Az ÁFA kimutatás egy másik munkaállomáson éppen készül, próbálja meg később!");

// Removes VAT lines without a voucher header and, from 2013 on, merges the
// statement lines that differ only in their amounts. Refused while a VAT
// statement runs on the company.
CheckOutcome RunCheck2(TUniSQLDatabase &company, const CheckTarget &target, int year);
// Vouchers whose VAT by the analytics and by the VAT accounts differ.
CheckOutcome RunCheck3(TUniSQLDatabase &company, const CheckTarget &target, int year);
// VAT to be split against the postings on the two accounts.
CheckOutcome RunCheck23(TUniSQLDatabase &company, const CheckTarget &target, int year,
                        const QString &account1, const QString &account2, const QDate &listDate);
// Negative VAT of received credit notes; the boxes turn the open or the
// closed ones positive first.
CheckOutcome RunCheck25(TUniSQLDatabase &company, const CheckTarget &target, int year,
                        bool repairOpen, bool repairClosed);

// --- bank and cash ----------------------------------------------------------

// Bank statements whose closing balance differs from opening + lines.
CheckOutcome RunCheck6(TUniSQLDatabase &company, const CheckTarget &target, int year,
                       const QString &journal);
// Bank statements that do not open with the previous closing balance.
CheckOutcome RunCheck7(TUniSQLDatabase &company, const CheckTarget &target, int year,
                       const QString &journal);
// Bank and cash lines whose direction disagrees with their posting; with
// `repair` the direction is set from the posting.
CheckOutcome RunCheck21(TUniSQLDatabase &company, const CheckTarget &target, int year, bool repair);

// --- currency ----------------------------------------------------------------

enum class Check13Repair {
    None,
    ForintFromCurrency, // FT and OSSZEGDEV take DEV
    CurrencyFromForint, // DEV and OSSZEGDEV take FT
};
// Lines of forint vouchers whose forint and currency amounts differ; with a
// journal and a repair the journal's lines take one amount for all three.
// Settling lines always get the currency of the voucher they settle.
CheckOutcome RunCheck13(TUniSQLDatabase &company, const CheckTarget &target, int year,
                        const QString &journal, Check13Repair repair);
struct Check22Input {
    int year = 0;
    QString currency;         // "HUF": the band is 1..1
    double low = 0, high = 0; // the band of forints per unit
    int month = 0;            // the posting month, 0 for all
    bool repair = false;      // the list shows the corrected amounts
};
struct Check22Amounts {
    double ft = 0, movement = 0, dev = 0; // FT, OSSZEGDEV, DEV
    bool operator==(const Check22Amounts &) const = default;
};
struct Check22Row {
    int year = 0;
    QString journal, number;
    int seq = 0;
    Check22Amounts amounts; // as stored
    QString ownCurrency, secondCurrency;
    double rate = 0;
    // The list's OSSZEGDEV column: DEV for a line listed by its settled
    // voucher's currency, else the stored OSSZEGDEV.
    double shownMovement = 0;
};
// Lines whose forint-to-currency ratio lies outside the band; the report
// "Hszur22" (with the corrected amounts under each line when a repair is
// chosen, "Javítva:" the rows the correction changes). Nothing is stored.
QList<Check22Row> RunCheck22(TUniSQLDatabase &company, const CheckTarget &target,
                             const Check22Input &input, CheckOutcome &outcome);
// The amounts of a listed line after the correction.
Check22Amounts CorrectCheck22Row(const Check22Row &row);
// Stores the corrections of the listed rows under the lock of the lines;
// a failure puts the lines changed so far back before the unlock. The
// number of lines changed.
int ApplyCheck22Repair(TUniSQLDatabase &company, const QList<Check22Row> &rows,
                       const std::function<void(int, int)> &progress = {});

// Settling lines whose currency amounts repeat the amount of another
// currency or the forint amount.
CheckOutcome RunCheck18(TUniSQLDatabase &company, const CheckTarget &target, int year);
// Lines of the journal's forint vouchers that settle a foreign-currency
// voucher with a currency amount within 2 of the forint amount.
CheckOutcome RunCheck24(TUniSQLDatabase &company, const CheckTarget &target, int year,
                        const QString &journal);

// A repair that failed and put back what it had changed.
inline const QString kNothingRepaired =
    QStringLiteral("A javítás nem sikerült, semmi sem változott.");

struct Check26Input {
    int year = 0;
    QString journal;
    QString bank;   // BANKNEV of the rate table
    QDate from, to; // the rate dates, both inclusive
};
struct Check26Amounts {
    double ft = 0;             // FT, or NETTOFT of a VAT line
    double vat = 0, gross = 0; // AFAFT, BRUTTOFT of a VAT line
    bool operator==(const Check26Amounts &) const = default;
};
struct Check26Settled {
    int year = 0;
    QString journal, number;
};
struct Check26Row {
    int kind = 0; // 0 posting line, 1 posting line on 466/467, 2 VAT line
    int year = 0;
    QString journal, number;
    int seq = 0;
    Check26Amounts stored;
    double dev = 0; // DEV, or NETTODEV of a VAT line
    QString currency;
    QDate rateDate;
    double computedRate = 0, tableRate = 0;
    Check26Settled settled;   // the voucher a posting line settles
    double vatDev = 0;        // AFADEV
    QString vatRate, vatType; // AFASZ, AFATIPUS
};
// The lines and VAT lines of the journal's foreign-currency vouchers whose
// rate differs from the bank's middle rate (master: the rate table's
// connection) by 0.01 or more. CheckInputError for the journal's messages.
QList<Check26Row> FindCheck26Rows(TUniSQLDatabase &company, TUniSQLDatabase &master,
                                  const Check26Input &input);
// The forint amounts of a row converted at the table's rate.
Check26Amounts CorrectCheck26Row(const Check26Row &row);
// Stores the corrected amounts under the voucher tables' lock, and the
// settlement of every voucher a line belongs to or settles; a failure puts
// all back before the unlock. The number of rows repaired.
int ApplyCheck26Repair(TUniSQLDatabase &company, const QList<Check26Row> &rows,
                       const std::function<void(int row)> &beforeRow = {});
// The list "Hszur26"; with `repair` the rows are repaired first and each
// line is followed by its new amount.
CheckOutcome RunCheck26(TUniSQLDatabase &company, TUniSQLDatabase &master,
                        const CheckTarget &target, const Check26Input &input, bool repair);

// --- opening vouchers --------------------------------------------------------

inline const QString kOpeningCheckRun = QStringLiteral("openingcheck");
inline const QString kOneWorkstationOnly =
    QStringLiteral("Egyidőben csak egy munkaállomásról inditható!");

struct Check19Row {
    QString proposal; // 'JAVITANI', 'TOROLNI_', 'ARFKUL.'
    int year = 0;
    QString journal, number; // the opening voucher
    QString prevJournal, prevNumber;
    double ft = 0, dev = 0;         // the opening line, signed
    double goodFt = 0, goodDev = 0; // JOHUF, JODEV
    QString debit, credit;
};
// The opening vouchers of the year that do not match the open amounts of
// the previous year's vouchers they carry forward; work table WNYE<key>.
QList<Check19Row> FindCheck19Rows(TUniSQLDatabase &company, const CheckTarget &target, int year);
// Deletes and corrects the opening vouchers of the rows under the voucher
// tables' lock; a failure puts every voucher back before the unlock. The
// number of rows repaired ('ARFKUL.' rows count, unchanged).
int ApplyCheck19Repair(TUniSQLDatabase &company, const QList<Check19Row> &rows,
                       const std::function<void(int row)> &beforeRow = {});
// The whole run under the named lock of the company: the list "Hszur19",
// the repair when asked; `step` gets each row's progress text.
// CheckInputError kOneWorkstationOnly while another workstation runs it.
CheckOutcome RunCheck19(TUniSQLDatabase &company, const CheckTarget &target, int year, bool repair,
                        const std::function<void()> &nextStep = {},
                        const std::function<void(const QString &)> &step = {});

} // namespace wz
