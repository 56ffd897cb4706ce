#pragma once
// Balance-sheet and profit-and-loss definitions (.mer) and their evaluation
// over the monthly account totals of a year.
//
//     MerDefinition def = ParseMerDefinition(lines);   // title, up to 125 rows
//     MerEvaluation e = EvaluateMerDefinition(def, {0, 15, true}, reader);
//     if (e.complete) ... MerReportLines(def, true) ...
//
// A row is "<id>=<label>=<terms>;" with the terms joined by "+", "-", "x"
// and "!": E/T/K and an account (balance with the class's sign, debit
// balance, credit balance), t/k (the debit or credit turnover of the
// account read last), "*" and a row id, a whole number.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

inline constexpr int kMerRows = 125;
inline constexpr int kMerTerms = 25;

struct MerTerm {
    QChar op;     // '+', '-', 'x', '!'
    QString text; // trimmed, at most 8 characters
};

struct MerRow {
    QString id;    // 8 characters, blank-padded
    QString label; // 80 characters, as written
    QList<MerTerm> terms;
    double value = 0;
    bool resolved = false;
};

struct MerDefinition {
    QString title;
    QList<MerRow> rows;
};

MerDefinition ParseMerDefinition(const QStringList &lines);

// The monthly debit and credit totals 0..15 of an account.
struct MerAccountTotals {
    std::array<double, 16> debit{};
    std::array<double, 16> credit{};
};
// The totals of an account; nothing when the chart lacks it.
using MerAccountReader = std::function<std::optional<MerAccountTotals>(const QString &code)>;

struct MerPeriod {
    int firstMonth = 0;
    int lastMonth = 15;
    bool thousands = true; // "EzerFt"
};

struct MerEvaluation {
    bool complete = true;                // every row resolved
    QStringList referenceErrors;         // "<term>  hibás sorazonositót tartalmaz!", once each
    QStringList missingAccounts;         // in the order met
    QStringList unresolvedIds;           // a cycle: the rows that never resolve
    QString MissingAccountsText() const; // the message, empty when none
    QString CycleText() const;           // empty when complete
};

// Passes over the unresolved rows until all are resolved or a pass
// resolves none (rows that refer to each other in a cycle). Each account
// is read once.
MerEvaluation EvaluateMerDefinition(MerDefinition &definition, const MerPeriod &period,
                                    const MerAccountReader &read);

// The account reader of GYUJTOK (or the narrowed work table) of a year.
MerAccountReader TableAccountReader(TUniSQLDatabase &db, const QString &table, int year);

// The printed line of a row: the label filled with dots to 80, the amount
// right-aligned in 18 and the unit; "STR" rows give their label alone.
QString MerAmountLine(const MerRow &row, bool thousands);
// The lines of the report: rows with an id, or with more than 0.1 in them.
QStringList MerReportLines(const MerDefinition &definition, bool thousands);

// "<year>. év <first>. hónaptól <last>.hónapig"
QString MerPeriodText(int year, int firstMonth, int lastMonth);

// A definition name typed by the user: a plain file name (no folder, no
// ".."), ".mer" forced; empty when refused.
QString MerDefinitionName(const QString &typed);

} // namespace wz
