#pragma once
// The VAT statement program's engine: the listing engine fed with the rows
// of a statement. The statement run fills the row index TOVI<key> (keys
// only, pointing at AFA2013 lines) and the inputs below; FirstLine and
// NextLine then hand the rows to the engine in the order of the analytics,
// consecutive rows of one voucher line merged, with the voucher's partner
// and the sign its journal kind gives.
//
//     TVatStatementEngine engine(db, programDir, privateDir);
//     engine.Init();
//     engine.In = inputs;          // period, kind, options ...
//     engine.Run(periodId);
//     engine.Done();

#include "core/sql/worktable.h"
#include "vatstatement/form65rows.h"
#include "vatstatement/vatrowengine.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TUniSQLQuery;

namespace wz {

// The caption of the kind of statement and of how lines are chosen, as both
// reports head it.
QString VatListingKindText(TVatStatementKind kind, bool byPerformanceDate);

class TVatStatementEngine : public TVatRowEngine {
public:
    TVatStatementEngine(TUniSQLDatabase &db, const QString &programDir, const QString &privateDir);
    ~TVatStatementEngine() override;

    // Put by ComputeForm65; the statement window asks them in its dialogs.
    TForm65Questions Questions;

    void OpenAnalyticsReport() override;
    void SetupDetailBand() override;
    bool FirstLine() override;
    void PrintPartnerLine(const QString &year, const QString &journal,
                          const QString &voucherNo) override;
    // The return's rows in thousands, the carried VAT asked (Questions) and
    // stored, and for a final statement the rows kept in AFA65.
    void ComputeForm65() override;

    // Whether the current row of the statement query belongs to the
    // statement (also asked by the final closing).
    bool IsListedRow() override;
    // Fills the current line from the current row of the statement query.
    void ReadVatLine() override;
    // The three rates (two characters each) of the category whose code is
    // the type key; nothing when the definition has no such category.
    std::optional<std::array<QString, 3>> FindCategoryRates(const QString &typeKey) const;
};

} // namespace wz
