#pragma once
// The opening of a new accounting year from the closed previous one: the
// per-voucher opening of the open items, the lump-sum voucher "EGYOSSZ",
// the bank and cash openings, and the copies of the chart with the
// economic events, the journals and the work numbers.
//
//     YearOpeningRequest r;  // the form's values
//     r.previousYear = 2023; r.newYear = 2024; r.perVoucherAccounts = {"311", "454"};
//     r.perVoucher = r.lumpSum = true;
//     TYearOpening run(company, r);
//     YearOpeningOutcome o = run.Run();
//
// One workstation at a time (the named lock "yearend"). Each opening voucher
// is stored as a new voucher under the voucher tables' lock with its
// pending-store record, so a run cut off leaves whole vouchers only; the
// copies are each one unit of the file journal.

#include "core/sql/voucherkey.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class TUniSQLDatabase;

namespace wz {

inline const QString kYearEndRunName = QStringLiteral("yearend");
inline const QString kOneWorkstationText =
    QStringLiteral("Egyidőben csak egy munkaállomásról inditható!");
inline const QString kPerVoucherText = QStringLiteral("Bizonylatonkénti év nyitás");
inline const QString kLumpSumText = QStringLiteral("Egyösszegű év nyitás");
inline const QString kBankCashText = QStringLiteral("Bank, pénztár év nyitás");
inline const QString kLumpSumNumber = QStringLiteral("EGYOSSZ");
inline const QString kOpeningJournal = QStringLiteral("NY");

struct YearOpeningRequest {
    int previousYear = 0;
    int newYear = 0;
    QString openingAccount = QStringLiteral("491"); // EditNyitoM
    QString closingAccount = QStringLiteral("492"); // EditZaroM
    QString resultAccount = QStringLiteral("419");  // EditMszE: checked only
    QString rangeFrom = QStringLiteral("1");
    QString rangeTo = QStringLiteral("49999999");
    QStringList perVoucherAccounts; // Edit1 .. Edit24 as typed (blanks kept)
    bool perVoucher = false;        // CBVsz
    bool lumpSum = false;           // CBEgyeb
    bool journals = false;          // CBNaplo
    bool chart = false;             // CBTukor
    bool workNumbers = false;       // CBMunkasza
    bool deleteExisting = true;     // CBNYdel
    QString workstationKey;
};

// The steps the form marks.
enum class OpeningStep { PerVoucher, LumpSum, Journals, Chart, WorkNumbers };

struct YearOpeningCalls {
    // Integrity check 12 of the previous year with repair on, no list.
    std::function<void(int year)> runCheck12;
    // The input passed the check: Evnyit.ini is written.
    std::function<void()> saveSettings;
    std::function<void(OpeningStep)> stepStarted, stepDone;
    std::function<void(int field)> accountStarted, accountDone; // 0-based Edit index
    std::function<void(const QString &label)> progress;         // "K1 123"
    // Called before each opening voucher is stored; tests stop or fail a run there.
    std::function<void(const VoucherKey &opening)> beforeVoucher;
    // Called when a per-voucher opening's rows are written, before its
    // store is marked whole.
    std::function<void(const VoucherKey &opening)> rowsWritten;
};

struct YearOpeningOutcome {
    bool ran = false;     // passed the lock and the input check
    bool success = false; // every chosen step ran to its end
    int vouchers = 0;     // opening vouchers written
    QString error;        // the message that stopped it
};

class TYearOpening {
public:
    TYearOpening(TUniSQLDatabase &db, YearOpeningRequest request, YearOpeningCalls calls = {});

    // Steps 2 to 12 with their messages; refused at once while another
    // workstation runs a year-end step of the company.
    YearOpeningOutcome Run();

    // The input check: false after its messages.
    bool CheckInput();
    // The trimmed non-empty per-voucher accounts.
    QStringList PerVoucherList() const;

    // Opening number of each source voucher (year, journal, number).
    const QHash<QString, QString> &OpeningNumbers() const { return m_map; }
    static QString SourceKey(int year, const QString &journal, const QString &number);

private:
    void DeleteExisting();
    void OpenAccount(const QString &account);
    QString OpeningNumber(const QString &source);
    void Relink();
    void OpenLumpSum();
    void OpenBankAndCash();
    void OpenBankAccount(const QString &account, const QString &kind);
    void CopyChart();
    void CopyJournals();
    void CopyWorkNumbers();

    TUniSQLDatabase &m_db;
    YearOpeningRequest m_r;
    YearOpeningCalls m_calls;
    QHash<QString, QString> m_map;
    QStringList m_announce; // numbers moved past the run-wide counter
    int m_counter = 1;
    int m_vouchers = 0;
};

} // namespace wz
