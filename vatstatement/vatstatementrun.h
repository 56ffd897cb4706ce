#pragma once
// The VAT statement run behind OK of the statement panel: AFA2013 brought up
// to date from the voucher VAT lines (net of what earlier final statements
// declared), the row index TOVI<key> filled, the engine run, and for a final
// statement the listed vouchers closed with the period id and the months
// locked.
//
//     TVatStatementEngine engine(db, programDir, privateDir);
//     engine.In = form.StatementInputs();
//     TVatStatementRun run(db, engine);
//     run.StepLabel = [&](const QString &s) { label->setText(s); };
//     run.Execute();            // false: declined or busy, nothing changed
//
// Only one workstation at a time runs a statement on a company: the run holds
// the named lock VatStatementRunName from its start to its clean-up.

#include "vatstatement/vatstatementengine.h"

#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

// The period id of a statement from start to end ("yyyymmdd"), up to 15
// characters with its trailing blanks.
QString MakeVatPeriodId(const QString &start8, const QString &end8);

// The sort-key kind of a period as the first row's key (RTELJDAT) shows it.
QString MakeSortKeyPeriod(const QString &rowKey, const QString &start8, const QString &end8);

// The rows' keys (RTELJDAT of the row table, the name quoted) regrouped by
// the kind of period the first row's key gives; the unpaid rows get "KFA".
void RegroupVatRowKeys(TUniSQLDatabase &db, const QString &rowTable, const QString &start8,
                       const QString &end8);

// The text of the refusal when another workstation is building a statement.
inline const QString VatRunBusyText =
    QStringLiteral("Az ÁFA kimutatás egy másik munkaállomáson éppen készül, próbálja meg később!");

class TVatStatementRun {
public:
    TVatStatementRun(TUniSQLDatabase &db, TVatStatementEngine &engine);

    std::function<void(const QString &)> StepLabel;
    std::function<void(int)> Progress;
    std::function<void(const QString &)> Caption;

    // The whole run (algorithm of OK). False when a question was declined or
    // another workstation holds the run; nothing is changed then. Database
    // errors reach the caller, the run's open lines removed and the lock
    // released.
    bool Execute();

    // The parts, for the run and its tests.
    void BuildVatStatement();
    void BuildNetLines();
    void CloseVatPeriod();
    void LockMonths();

    QString SourceTable() const;
    QString WorkTable(const QString &stem) const;

private:
    bool ExecuteLocked();
    bool AskSignSwap();
    void RoundPeriodLines();
    void FillRows();
    void FillUnpaidRows();
    void MakeSortKeys();
    void Mark2006();
    void CleanUp(bool afterFailure);
    void Step(const QString &label, int progress = -1);

    TUniSQLDatabase &m_db;
    TVatStatementEngine &m_engine;
};

} // namespace wz
