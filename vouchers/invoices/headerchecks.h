#pragma once
// The checks of the invoice header's OK without its window. The form reads
// its fields into a HeaderCheckInput and runs the checks with its way of
// answering: each finding is handed over as it comes (an error or a notice
// to show, a question to ask), the field it names gets the focus, and the
// answer decides how the checks go on. The run returns every finding with
// its answer, the outcome and what the header hands to the driver.
//
//     const HeaderCheckRun taxRun = CheckHeaderTaxNumber(country, tax, valid, answer);
//     if (taxRun.outcome == HeaderCheckOutcome::Stopped) return;
//     ... the partner step
//     const HeaderCheckRun run = CheckHeaderFields(company, input, answer);
//     if (run.outcome == HeaderCheckOutcome::Declined) done(kHeaderDeclined);

#include "vouchers/invoices/voucherheader.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

// The control a finding puts the cursor into.
enum class HeaderField {
    None,
    Number,       // EditBizszam
    SourceNumber, // DBEEbizszam
    Month,        // DBEhonap
    VoucherDate,  // DBEEdit2
    DueDate,      // DBEDatum3
    Currency,     // DBCPenznem
    Partner,      // EditPazon
    Direction,    // CBirany
};

enum class HeaderFindingKind {
    Error,           // shown; the header stays open
    Notice,          // shown; nothing fails
    Question,        // Yes or No
    DuplicateSource, // the vouchers of the same source number (TFormDuplaEbiz)
};

enum class HeaderAnswer { Ok, Yes, No, Correct, StoreAnyway, DoNotStore };

struct HeaderFinding {
    HeaderFindingKind kind = HeaderFindingKind::Error;
    HeaderField field = HeaderField::None;
    // ShowError's two lines; AskYesNo's three lines and caption.
    QString text1, text2, text3, caption;
    // A question whose field gets the cursor whatever the answer.
    bool focusAlways = false;
    QList<DuplicateSourceVoucher> duplicates;
    HeaderAnswer answer = HeaderAnswer::Ok; // as the form gave it
};
// Whether the finding's field gets the cursor after this answer.
bool FocusesField(const HeaderFinding &finding, HeaderAnswer answer);

// Shows or asks a finding; the answer (Ok for what is only shown).
using HeaderAnswerer = std::function<HeaderAnswer(const HeaderFinding &)>;

enum class HeaderCheckOutcome {
    Passed,
    Failed,   // the form stays open for a correction
    Stopped,  // the click ends at once, the form open
    Declined, // a duplicate source number not stored: the form closes with 2
};

struct HeaderCheckRun {
    HeaderCheckOutcome outcome = HeaderCheckOutcome::Passed;
    QList<HeaderFinding> findings;
    // For the driver, worked out by CheckHeaderFields unless declined.
    QString vatDirection;         // "F" receipt, "L" otherwise
    bool forint = true;           // PENZNEM "HUF", "FT" or "FT "
    QString rateBank;             // the company's, or "A_egyedi"
    QString rateKind;             // "K", "E" or "V"
    bool companyReserved = false; // TARTALEK of the year's company row
    QString companyBankName;      // BANKNEV of the year's company row
};

// The first check of the OK: a domestic partner's tax number must be given
// and, with the online client configured (`taxNumberValid` set; it may raise
// NavError), valid; else the question whether to store anyway, whose No
// stops the click.
HeaderCheckRun CheckHeaderTaxNumber(const QString &country, const QString &taxNumber,
                                    const std::function<bool(const QString &)> &taxNumberValid,
                                    const HeaderAnswerer &answer);

enum class HeaderMode { New, Modify, View };

// The fields of the header as they stand after the partner step and the
// number written into the row.
struct HeaderCheckInput {
    HeaderMode mode = HeaderMode::New;
    HeaderJournal journal;
    int year = 0;
    QString numberText;                     // the number field, with "\"
    bool numberEnabled = true;              // the number field
    QString storedNumber;                   // BIZSZAM of the row (the voucher itself when modified)
    QString sourceNumber;                   // EBIZSZAM
    bool sourceEnabled = true;              // the source number field
    int month = 0;                          // HO
    QDate fulfilment, voucherDate, dueDate; // DATUM1, DATUM2, DATUM3
    QString currency;                       // PENZNEM
    QString kind;                           // JELLEG
    QString partner;                        // the partner field as shown
    QString directionText;                  // the receipt/payment choice; empty: none
    QString companyName;                    // the program's current company
};

// The other checks of the OK, in their order; every one runs unless a
// duplicate source number is not to be stored.
HeaderCheckRun CheckHeaderFields(TUniSQLDatabase &company, const HeaderCheckInput &in,
                                 const HeaderAnswerer &answer);

} // namespace wz
