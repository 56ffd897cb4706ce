#pragma once
// The rules of the bank statement's posting lines that need no window: the
// line operations, the partner text as the bank form completes it, the
// one-sided balance and direction checks of OK and the sibling-program
// account test. The bank posting form calls them on its line store.

#include "masterdata/events/economicevents.h"
#include "masterdata/postinglines/kontirrekordok.h"

#include <QString>

#include <optional>

namespace wz {

// The line count on opening: the highest place whose DEV is above 0.
int BankLineCountOnOpening(const TKontirRekordok &lines);

// F8: removes the current line, the rest move up. Only from two lines on.
bool DeleteBankLine(TKontirRekordok &lines, int current, int &lineCount);
// "B&eszúrás": an empty line at the current place that keeps its linked
// year and direction. Not when the line count is at the limit.
bool InsertBankLine(TKontirRekordok &lines, int current, int &lineCount);
// F7: the current line becomes a copy of the one above. Not on line 1.
bool CopyBankLine(TKontirRekordok &lines, int current, int &lineCount);
// F6 and "&Ge.kód": the event's own lines (LineCount of them) laid from the
// current line on; the lines after them stay.
void LayEconomicEvent(TKontirRekordok &lines, int current, const EconomicEventRecord &event,
                      int &lineCount);

// The partner text completed to "xxxxxx-yy"; empty stays empty. The code
// looked up is PartnerCodeForStorage of the result.
QString NormaliseBankPartner(const QString &typed);

// "Pü. egye&ztetés": "[=]" put in front of the text or taken off again.
QString ToggleReconciliationMark(const QString &text);

// A debit account beginning with one of the prefixes of [ECS] KONTIROK
// (split at commas and blanks) while [ECS] WQECSHIVAS is on.
bool BankSiblingAccount(const QString &debit, const QString &prefixes, bool switchOn);

struct BankLineError {
    QString text;
    QString detail;
};
// The direction of a line with an amount must be "+" or "-".
std::optional<BankLineError> CheckBankDirection(const TKontirRekord &line, int place);
// Lines with only a credit account add their FT, with only a debit account
// subtract it; more than 0.01 either way is an error.
std::optional<BankLineError> CheckOneSidedBalance(const TKontirRekordok &lines, int lineCount);

} // namespace wz
