#pragma once
// The first-in-first-out value of a foreign-currency bank account: the
// credits of the account form a queue in date order and every charge uses
// the oldest first. The run computes everything in memory from the rows it
// reads, then writes in one store under the voucher tables' lock: the
// rounded forint amounts of the bank journal, the uses (kivezet2009), the
// charges' new FT and the exchange-difference document "DEVAK"+journal+month.
// A failed write puts back what the store changed while the tables are
// still locked; a store cut off is put right by the next (pending records).
// One workstation at a time: the named run lock "fifo".

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class TUniSQLDatabase;

namespace wz {

inline const QString kFifoRunName = QStringLiteral("fifo");
inline const QString kFifoUsesTable = QStringLiteral("kivezet2009");
inline const QString kFifoBusyText =
    QStringLiteral("A deviza átértékelés egy másik munkaállomáson éppen fut, próbálja meg később!");

struct FifoParams {
    int year = QDate::currentDate().year();
    int firstMonth = 1;
    int lastMonth = 12;
    QString bankJournal;
    QString akJournal;
    QString lossAccount = QStringLiteral("86");
    QString gainAccount = QStringLiteral("96");
    QDate checkDate = QDate::currentDate();
    bool roundForints = true;
    QString user;
    QString companyName;
    QString listFile; // DEVAT.PRN in the private folder
};

// The field a refused check points at.
enum class FifoField { None, LastMonth, BankJournal, AkJournal, LossAccount, GainAccount, Month };

struct FifoOutcome {
    bool ran = false;
    QString message; // a refusal or a write failure, as shown
    FifoField field = FifoField::None;
    QStringList errors; // "Hibalista:", "", then the errors ("Hibák száma:  " third when any)
    int errorCount = 0;
    int rewritten = 0;
    int differences = 0;
};

// The name of a journal or account of the year, "???" when unknown.
QString FifoJournalName(TUniSQLDatabase &db, int year, const QString &journal);
QString FifoAccountName(TUniSQLDatabase &db, int year, const QString &account);

// The checks of the run, in their order; empty message when all pass.
FifoOutcome CheckFifoRun(TUniSQLDatabase &db, const FifoParams &params);

// The document number: "DEVAK" + bank journal + last month as two digits.
QString FifoDocumentNumber(const FifoParams &params);

// Creates the uses table when missing.
void CreateFifoUsesTable(TUniSQLDatabase &db);

// The whole run. `notice` shows "Nem használta el a jóváírást" (may be empty).
FifoOutcome RunFifoRevaluation(TUniSQLDatabase &db, const FifoParams &params,
                               const std::function<void(const QString &)> &notice = {},
                               const std::function<void(int step)> &progress = {});

} // namespace wz
