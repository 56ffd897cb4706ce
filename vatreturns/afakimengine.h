#pragma once
// TAfakimEngine: option program A's VAT listing of the years to 2012 on the
// VAT listing engine (its option-A edition). The listing run fills the row
// index TOVI<key> (keys of AFA2002 lines) and the inputs; the engine hands
// the rows on in the order of the analytics, with the voucher's partner and
// the sign its journal kind gives. Amounts are read in whole forints.
//
//     TAfakimEngine engine(db, programDir, privateDir);
//     engine.In = inputs;          // period, mode, options ...
//     TAfakimRun run(db, engine);
//     run.Execute();

#include "vatstatement/form65rows.h"
#include "vatstatement/vatrowengine.h"

#include <QString>

#include <optional>

namespace wz {

// The listing's title: the mode's caption and how lines are chosen.
QString AfakimListingKindText(TVatStatementKind kind, bool byPerformanceDate);

class TAfakimEngine : public TVatRowEngine {
public:
    TAfakimEngine(TUniSQLDatabase &db, const QString &programDir, const QString &privateDir);
    ~TAfakimEngine() override;

    void OpenAnalyticsReport() override;
    void SetupDetailBand() override;
    bool FirstLine() override;
    // The partner's name as the second text of a detail ("Partner nevet kiirni").
    void PrintPartnerLine(const QString &year, const QString &journal,
                          const QString &voucherNo) override;
    // The return's questions (carried-in VAT, the split of a credit), put by
    // the listing form; unset, the stored amounts stand.
    TForm65Questions Questions;
    // The return's rows of the year; until they are computed the rows stay
    // as the engine summed them.
    void ComputeForm65() override;
    // A final listing's carry-forward, kept by ComputeForm65 until the
    // period's closing stores it (with the closing, in its transaction).
    std::optional<double> CarriedForward;
    void StoreCarriedForward();

    bool IsListedRow() override;
    void ReadVatLine() override;

    // The definition file that Run reads for PeriodId (and FromMay2004).
    QString DefinitionFilePath() const;
};

} // namespace wz
