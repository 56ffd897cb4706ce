#pragma once
// Transfer schemes (.atv): which account balances of a month range move to
// which accounts, booked as one general-journal voucher.
//
//     TransferSchemeLine l = ParseSchemeLine("5111-821/59  ;Alapanyag költség átvezetés");
//     // l.fromCode "5111", l.toAccount "821", l.counterAccount "59", l.comment "Alapanyag ..."
//
//     TTransferRun run(company, request);
//     if (auto refusal = run.Check()) ...       // steps before anything is read or written
//     run.Plan();                               // the balances, read outside any lock
//     TransferOutcome o = run.Store();          // lines and header under the voucher tables' lock
//
// The store is one unit: under the lock the voucher's key is tested again,
// the store is recorded (TPendingStore), then lines and header go in; a
// refused line removes what was written before the unlock, and a store cut
// off part-way is undone by whoever takes the lock next.

#include "core/sql/voucherkey.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

struct TransferSchemeLine {
    QString text; // the line as read
    QString fromCode;
    QString toAccount;
    QString counterAccount; // empty: none
    QString comment;        // behind the first ';', trimmed

    // Only a line with a from-code and a to-account is checked and posts.
    bool Active() const { return !fromCode.isEmpty() && !toAccount.isEmpty(); }
};

TransferSchemeLine ParseSchemeLine(const QString &line);

struct TransferScheme {
    QList<TransferSchemeLine> lines;
    QString headerText; // the first non-empty comment of the file
};

TransferScheme ParseTransferScheme(const QStringList &lines);

// The two schemes shipped in sema/alap/, copied into an empty company folder.
inline const QStringList kShippedTransferSchemes{QStringLiteral("atv5_8_összk.atv"),
                                                 QStringLiteral("atv5_8_forgk.atv")};

// The *.atv files of a folder, sorted by name (without regard to case).
QStringList TransferSchemeFiles(const QString &folder);
// The list of the company folder: the folder is made when missing, and the
// shipped schemes of `programDir` are copied into it when it holds none.
QStringList PrepareTransferSchemeFolder(const QString &programDir, const QString &companyFolder);

enum class TransferJournalState { Missing, NotGeneral, General };
TransferJournalState CheckTransferJournal(TUniSQLDatabase &db, int year, const QString &journal);

// The text of the accumulation stamp of a year, "nincs adat!" when none.
QString TransferAccumulationText(TUniSQLDatabase &db, int year);

struct TransferRequest {
    QString schemeFile; // full path
    int balanceYear = 0;
    int firstMonth = 1;
    int lastMonth = 12;
    int voucherYear = 0;
    int postingMonth = 12;
    QString journal;
    QString number;
    QDate date;
    bool toCounter = true;   // "hova->ellen"
    bool counterFrom = true; // "ellen->honnan"
};

// The last day of `month` of `year`; a month outside 1..12 counts as 12.
QDate TransferVoucherDate(int year, int month);

enum class TransferField { Kinds, LastMonth, Journal, Number, Scheme };

struct TransferRefusal {
    QString text;
    QString detail; // the second line of the message
    TransferField field = TransferField::Scheme;
};

inline const QString kTransferLineFailedText =
    QStringLiteral("Hiba a bizonylat tétel felvitele közben!");

struct TransferPostingLine {
    QString debit;  // KONT1
    QString credit; // KONT2
    double amount = 0;
    QString text;
};

// The lines of one account's balance (B >= 0 is a debit balance, cleared by
// a credit to the account); none for a balance of 0.
QList<TransferPostingLine> TransferLinesOf(const TransferSchemeLine &line, const QString &account,
                                           double balance, bool toCounter, bool counterFrom);

struct TransferOutcome {
    bool stored = false;  // a voucher was written
    bool success = false; // the run ended well (also with nothing to book)
    int lines = 0;
    QString error;  // a message for the user, when not successful
    QString detail; // its second line
};

class TTransferRun {
public:
    TTransferRun(TUniSQLDatabase &db, TransferRequest request);

    // Steps 1 to 7: kinds, period, journal, number, the voucher's key, the
    // scheme file, the accounts of every line. Nothing is written.
    std::optional<TransferRefusal> Check();
    // The lines to write from the account totals of the balance year.
    void Plan(const std::function<void(const QString &)> &showAccount = {});
    const QList<TransferPostingLine> &Lines() const { return m_lines; }
    // The voucher under the voucher tables' lock; nothing written when it
    // fails, and nothing at all when there is no line.
    TransferOutcome Store();

    VoucherKey Key() const;
    QString KeyText() const; // "2024 V1 ATV1"
    const TransferScheme &Scheme() const { return m_scheme; }

private:
    std::optional<TransferRefusal> CheckLine(const TransferSchemeLine &line);
    void WriteLines(int &written);
    void WriteHeader();

    TUniSQLDatabase &m_db;
    TransferRequest m_request;
    TransferScheme m_scheme;
    QList<TransferPostingLine> m_lines;
};

} // namespace wz
