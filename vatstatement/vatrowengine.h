#pragma once
// A listing engine fed from the row index TOVI<key> of a listing run: the
// VAT statement's engine and option program A's engine of the years to 2012
// derive from it. The deriving engine gives the listing query and says which
// of its rows the listing takes and how a row reads as a line; this one hands
// the taken rows on, consecutive rows of one analytics line merged, and keeps
// the customer and supplier balances and the posting lines of the vouchers.
//
//     bool MyEngine::FirstLine() { return OpenRowQuery(sql); }   // %1 TOVI, %2 WANAL

#include "core/sql/worktable.h"
#include "vatstatement/vatlinerules.h"
#include "vatstatement/vatlistengine.h"

#include <QDate>
#include <QString>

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

class TVatRowEngine : public TVatListEngine {
public:
    TVatRowEngine(TUniSQLDatabase &db, const QString &programDir, const QString &privateDir,
                  TVatEngineEdition edition);
    ~TVatRowEngine() override;

    TVatStatementInputs In;
    // The program's progress bar: its maximum, then one step per row.
    std::function<void(int maximum)> ProgressRange;
    std::function<void()> ProgressStep;

    bool NextLine() override;

    // Whether the current row of the row query belongs to the listing (also
    // asked by a final closing).
    virtual bool IsListedRow() = 0;
    // Fills the current line from the current row of the row query.
    virtual void ReadVatLine() = 0;

    // The row query (open between FirstLine and the end of the run).
    TUniSQLQuery *RowQuery() const { return query.get(); }
    void CloseRowQuery();

    QString TOVITable() const;

    // The vouchers of the rows that a final statement closes (taken rows
    // but the unpaid ones), each once, made anew in the closing table (EV,
    // NAPLO, BIZSZAM, TENYLKIMUT; the name a WorkTableName) with the period id.
    // The row query is walked from its first row; `progress` (row, rows)
    // every hundred rows and at the last.
    void FillClosingTable(const QString &table, const QString &periodId,
                          const std::function<void(int, int)> &progress);

protected:
    // Builds the balances, opens the row query (`sql` with the quoted names
    // of TOVI<key> for %1 and of the balances WANAL<key> for %2, the sort for
    // %3) and delivers its first line; false when it has no row.
    bool OpenRowQuery(const QString &sql, const QString &order);
    // The posting lines of a voucher of the listing, read once a run.
    const QList<VatPostingLine> &LinesOf(int year, const QString &journal, const QString &number);

private:
    // The balances (WANAL<key>) the row query reads.
    TWorkTable BuildBalanceTable();
    bool NextTaken(TVatListLine &line);
    static bool SameLine(const TVatListLine &a, const TVatListLine &b);

    std::unique_ptr<TUniSQLQuery> query;
    VatPostingLines postingLines;
    std::optional<TVatListLine> lookAhead;
};

} // namespace wz
