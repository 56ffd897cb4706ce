#pragma once
// The simplified credit note: the whole of an issued or received invoice
// credited under a new number of the same journal, optionally into another
// year, month and date. The header, the posting lines (debit and credit
// swapped, each settling the invoice) and the VAT lines (turned into
// correction lines or negated) are copied under one table lock. With
// automatic numbering the journal's counter read under the lock gives the
// number, past every number taken; an empty counter is refused
// (kEmptyCounterText). The journal's counter moves last, and a failure under
// the lock removes what was written before the tables are freed; a store
// cut off part-way is put right by the next one (TPendingStore). Both
// vouchers' settlement totals are recomputed afterwards.
//
//     CreditNoteRequest r{.creditedYear = 2024, .journal = "K1", .creditedNumber = "K1/0005",
//                         .newYear = 2024, .newMonth = 3, .newDate = today};
//     r.automaticNumbering = JournalNumbering(db, 2024, "K1").automatic;
//     CreditNoteOutcome o = MakeCreditNote(db, r);
//     if (o.refusal) ... show it, focus o.refusal->field
//     else if (!o.error.isEmpty()) ... show it
//     else ... o.number was made

#include "core/sql/voucherkey.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

// The lock of the stores that lock once: the voucher tables without CEG,
// with the records of the stores.
inline const QString kCreditNoteLock =
    QStringLiteral("LOCK TABLES BIZFEJ WRITE, BIZTIP WRITE, AFA2002 WRITE, GYUJTOK AS T WRITE,"
                   " BIZTET WRITE, BIZFUGG WRITE");

struct CreditNoteRequest {
    int creditedYear = 0;
    QString journal;
    QString creditedNumber; // as typed
    int newYear = 0;
    int newMonth = 0;
    QString newNumber; // "\" or "/"; may be empty with automatic numbering
    QDate newDate;
    bool automaticNumbering = false; // AUTOSZAM "I" of the journal last read
    QString user, workstation;       // FELH and GEP of the copied rows
};

// Where the cursor goes after a refusal.
enum class CreditNoteField { CreditedNumber, NewNumber, NewDate, Journal, NewMonth };

struct CreditNoteRefusal {
    QString text;
    QString detail;
    CreditNoteField field = CreditNoteField::NewNumber;
};

struct CreditNoteOutcome {
    std::optional<CreditNoteRefusal> refusal; // a check failed: nothing written
    QString error;                            // a write failed: nothing stayed
    QString number;                           // the credit note's number when made
    bool Made() const { return !refusal && error.isEmpty(); }
};

struct CreditNoteOptions {
    int lockWaitSeconds = 60;
    // Runs under the lock after the number is final (tests take it meanwhile).
    std::function<void(const QString &number)> underLock;
};

// The journal codes of kind KI and BE of a year, in code order.
QStringList CreditableJournals(TUniSQLDatabase &db, int year);

// KOVSZAM and AUTOSZAM of the journal of the year when exactly one row is
// there.
struct JournalNumbering {
    QString nextNumber;
    bool automatic = false;
};
std::optional<JournalNumbering> ReadJournalNumbering(TUniSQLDatabase &db, int year,
                                                     const QString &journal);

// The VAT line's completion date as a date: from 2008 on a deductible line
// becomes a correction line instead of being negated.
bool CompletedFrom2008(const QString &teljdat);

CreditNoteOutcome MakeCreditNote(TUniSQLDatabase &db, const CreditNoteRequest &request,
                                 const CreditNoteOptions &options = {});

} // namespace wz
