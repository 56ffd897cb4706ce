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
#include "vatstatement/vatlistengine.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TUniSQLQuery;

namespace wz {

enum class TVatStatementKind { NewInformative, NewFinal, Repetition };

// Table option of the run's work tables that are looked up by voucher number:
// the server packs string keys by default, and a packed key page is searched
// entry by entry, which made each lookup about ten times slower.
inline constexpr char WorkTableKeys[] = " PACK_KEYS=0";

// The options of afakim.ini ([INI]).
struct TAfakimOptions {
    bool NEMAFASBEV = false;   // "ÁFA körön kiv.bevételek"
    bool NEMAFASKIAD = false;  // "ÁFA körön kiv. kiadások"
    bool TMKIAD = false;       // "Tárgyi mentes kiadások"
    bool KLFONBEV = false;     // "Önbevallásos ÁFA is lehet " (not shown)
    bool FELAD = false;        // "Feladás az ABEV prg felé" (not shown)
    bool PARTNER = false;      // "Partner nevet kiirni"
    bool KIFIZETETLEN = false; // "Kifzetetlen levonható analitika"
    bool NULLA65 = false;      // "65-ös bevallás nulla sorok nélkül"
};

// What a statement run hands to the engine.
struct TVatStatementInputs {
    QString WorkstationKey; // names TOVI<key> and WANAL<key>
    TVatStatementKind Kind = TVatStatementKind::NewInformative;
    bool ByPerformanceDate = true; // else by posting month
    QDate PeriodStart, PeriodEnd;
    QString PeriodId; // trailing blanks insignificant
    QString JournalFrom = QStringLiteral("  ");
    QString JournalTo = QStringLiteral("zz");
    bool OpeningVoucher = false; // the start's year has an NY voucher
    bool SingleEntry = false;
    int SortOrder = 0;    // "Lista rendezés": 0 performance date, 1 voucher date, 2 journal
    QDate SettlementDate; // settlements counted up to this date
    QDate UnpaidFrom;     // unpaid deductible lines from this date
    TAfakimOptions Options;

    QString Start8() const { return PeriodStart.toString(QStringLiteral("yyyyMMdd")); }
    QString End8() const { return PeriodEnd.toString(QStringLiteral("yyyyMMdd")); }
};

// The caption of the kind of statement and of how lines are chosen, as both
// reports head it.
QString VatListingKindText(TVatStatementKind kind, bool byPerformanceDate);

class TVatStatementEngine : public TVatListEngine {
public:
    TVatStatementEngine(TUniSQLDatabase &db, const QString &programDir, const QString &privateDir);
    ~TVatStatementEngine() override;

    TVatStatementInputs In;
    // The main window's progress bar: its maximum, then one step per row.
    std::function<void(int maximum)> ProgressRange;
    std::function<void()> ProgressStep;
    // Put by ComputeForm65; the statement window asks them in its dialogs.
    TForm65Questions Questions;

    void OpenAnalyticsReport() override;
    void SetupDetailBand() override;
    bool FirstLine() override;
    bool NextLine() override;
    void PrintPartnerLine(const QString &year, const QString &journal,
                          const QString &voucherNo) override;
    // The return's rows in thousands, the carried VAT asked (Questions) and
    // stored, and for a final statement the rows kept in AFA65.
    void ComputeForm65() override;

    // Whether the current row of the statement query belongs to the
    // statement (also asked by the final closing).
    bool IsStatementRow();
    // Fills the current line from the current row of the statement query.
    void ReadVatLine();
    // The three rates (two characters each) of the category whose code is
    // the type key; nothing when the definition has no such category.
    std::optional<std::array<QString, 3>> FindCategoryRates(const QString &typeKey) const;

    // The statement query (open between FirstLine and the end of the run).
    TUniSQLQuery *StatementQuery() const { return query.get(); }
    void CloseStatementQuery();

    QString TOVITable() const;

private:
    struct PostingLine {
        QString debit, credit, partnerName, taxNo, euTaxNo;
    };
    // The balances (WANAL<key>) the statement query reads.
    TWorkTable BuildBalanceTable();
    void ReadPostingLines();
    const QList<PostingLine> &LinesOf(int year, const QString &journal, const QString &number);
    bool NextDelivered(TVatListLine &line);
    static bool SameLine(const TVatListLine &a, const TVatListLine &b);
    QString LinePeriod(const QString &elvikimut) const;
    std::array<QString, 3> RatesOf(const QString &typeKey, const QString &year,
                                   const QString &elvikimut) const;

    std::unique_ptr<TUniSQLQuery> query;
    QHash<QString, QList<PostingLine>> postingLines;
    std::optional<TVatListLine> lookAhead;
    bool started = false;
};

} // namespace wz
