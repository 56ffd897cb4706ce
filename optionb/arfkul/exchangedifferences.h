#pragma once
// Realised exchange-rate differences: the settlements of a month (or the
// fictive settlements of the open items at a day's rate) are compared with
// the settled voucher's own rate, and each difference is booked against the
// revalued account and a gain or loss account in the documents "AK" + month
// (+ "A", "B", ... per 500 lines) of an AK journal.
//
// Everything is read and every rate found before anything is written; then
// the earlier documents of the journal, year and month are replaced by the
// new ones in one store under the voucher tables' lock: a failed write puts
// the earlier ones back before the unlock, a store cut off is put right by
// the next (pending records). One workstation per company at a time: the
// named run lock "exchangediff".

#include "masterdata/rates/currencyconversion.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class TUniSQLDatabase;

namespace wz {

inline const QString kExchangeDiffRunName = QStringLiteral("exchangediff");
inline const QString kExchangeDiffBusyText =
    QStringLiteral("Egyidőben csak egy munkaállomásról inditható!");
inline const QString kExchangeDiffNothingText =
    QStringLiteral("A megadott időszakban nem realizálódótt árfolyam különbözet.");
inline const QString kExchangeDiffNoDocumentText =
    QStringLiteral("Még nincs árfolyam különbözet számolva!");
inline const QString kExchangeDiffFelh = QStringLiteral("ArfKul");
// Lines per document.
inline constexpr int kExchangeDiffDocumentLines = 500;

struct ExchangeDiffParams {
    QString akJournal = QStringLiteral("AK");
    int akYear = QDate::currentDate().year();
    int akMonth = 0;
    QString accountList = QStringLiteral("31,45");
    bool perWorkNumber = false; // SZMOD 1
    bool openItems = false;     // MIROL 1
    int settleYear = QDate::currentDate().year();
    int settleMonth = 0;
    QString gainAccount = QStringLiteral("96"); // settlement mode
    QString lossAccount = QStringLiteral("86");
    QString openGainAccount = QStringLiteral("96"); // open-item mode
    QString openLossAccount = QStringLiteral("86");
    QDate revaluationDate = QDate::currentDate();
    bool roundForints = false;
    // Ticked: only settlements of the open items' year reduce them.
    bool settledInYearOnly = true;
};

enum class ExchangeDiffField { None, Journal, GainAccount, LossAccount };

struct ExchangeDiffOutcome {
    bool ran = false;
    QString message; // a refusal or a failure, as shown
    ExchangeDiffField field = ExchangeDiffField::None;
    int lines = 0;
    QStringList documents;
};

// The start checks: the "AK" journal's kind repaired, the typed journal and
// the mode's gain and loss accounts checked. Empty message when all pass.
ExchangeDiffOutcome CheckExchangeDiffParams(TUniSQLDatabase &db, const ExchangeDiffParams &p);

// The revalued accounts: the non-collective accounts of the year whose code
// begins with an item of the comma list; empty items are dropped.
QStringList RevaluedAccounts(TUniSQLDatabase &db, int year, const QString &accountList);

// "AK" + month as two digits + the suffix of the document's index (0: none,
// 1: "A", ...); empty when the index is beyond "Z".
QString ExchangeDiffDocumentNumber(int month, int index);

// The last day of a posting month: month 0 gives 31 January, 13 to 15 give
// 31 December.
QDate ExchangeDiffDocumentDate(int year, int month);

// The whole run (without the start checks). `master` holds the rate table;
// `ask` is asked for a rate the table lacks. `step` is called with 1..9 as
// the run's steps begin.
ExchangeDiffOutcome RunExchangeDifferences(TUniSQLDatabase &db, TUniSQLDatabase &master,
                                           const ExchangeDiffParams &p,
                                           const AskMissingRate &ask = {},
                                           const std::function<void(int step)> &step = {});

} // namespace wz
