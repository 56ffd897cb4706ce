#pragma once
// The VAT listing of the years to 2012 behind OK of the listing panel: the
// row index TOVI<key> filled from the vouchers' VAT lines (AFA2002), the
// engine run, and for a final listing the listed vouchers closed with the
// period id and the months locked.
//
//     TAfakimEngine engine(db, programDir, privateDir);
//     engine.In = form.ListingInputs();
//     TAfakimRun run(db, engine);
//     run.AcrossYears = [] { return AskYesNo(...); };
//     switch (run.Execute()) { ... }   // each refusal changes nothing
//
// A final listing holds the VAT statement's run lock (VatStatementRunName)
// from its start to its month locks, so two workstations never close at
// once; informative listings and repeats take no lock. The listing reads the
// amounts in whole forints; a final listing rounds the stored amounts of the
// lines it closes, with their marks and the month locks in one transaction.

#include "core/sql/worktable.h"
#include "vatreturns/afakimengine.h"

#include <QString>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

inline const QString AfakimYearsText =
    QStringLiteral("Ez a modul csak 2012 vagy korábbi évekhez használható.");
inline const QString AfakimAcrossYearsText =
    QStringLiteral("Éven átnyuló ÁFA kimutatást akar késziteni?");

enum class TAfakimOutcome {
    Listed,       // the listing ran (a final one closed its period)
    OutsideYears, // the period ends after 2012: AfakimYearsText
    Busy,         // another workstation is closing: VatRunBusyText
    Declined,     // the year-crossing question was answered No
    NoDefinition, // the year's definition file is missing (DefinitionFile())
};

class TAfakimRun {
public:
    TAfakimRun(TUniSQLDatabase &db, TAfakimEngine &engine);

    // The question of a period crossing the year; true goes on.
    std::function<bool()> AcrossYears;
    std::function<void(const QString &)> StepLabel;
    std::function<void(int)> Progress;
    std::function<void(const QString &)> Caption;

    // The whole run. Database errors reach the caller with the work tables
    // dropped and nothing closed.
    TAfakimOutcome Execute();

    // The definition file the period reads (resolved in the program folder).
    QString DefinitionFile() const;

    // The parts, for the run and its tests. The row table is made anew
    // (and the old type ALM of AFA2002 mended to AM); it goes with the run.
    void MakeRowTable();
    void FillRows();
    void FillUnpaidRows();
    void MarkRates2006();
    // The period's months locked and the listed vouchers' open lines closed
    // (amounts rounded to whole forints), in one transaction.
    void CloseVatPeriod();

    QString WorkTable(const QString &stem) const;

private:
    void ListingRun();
    void CleanUp(bool afterFailure);
    void Step(const QString &label, int progress = -1);

    TUniSQLDatabase &m_db;
    TAfakimEngine &m_engine;
    std::optional<TWorkTable> m_rows; // TOVI<key>
};

} // namespace wz
