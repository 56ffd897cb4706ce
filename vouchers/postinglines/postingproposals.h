#pragma once
// What the posting-line form proposes and the tools of its current line:
// the first lines from the header's amounts, the credit-note turn, an
// economic-event template laid over the lines, splitting an amount, the
// missing amount and the rounding of a cash voucher to 5 forints.
//
// Amounts (all in the voucher's currency): G the gross less the EU VAT R
// (InvoicePostingCall.gross once the model stands), N the net, T1..T3 the
// non-deductible VAT parts, r the VAT-law rate.

#include "vouchers/postinglines/invoicepostinglines.h"

namespace wz {

struct EconomicEventRecord;

// Lines 1 to 3 from the amounts; the line count becomes 3.
void ProposePostingLines(InvoicePostingLines &model);

// Debit and credit change places on every line; a credit of "466" turned
// up on a voucher after 2007 without EU VAT is offered as "467".
void SwapCreditNoteLines(InvoicePostingLines &model);

// Lays the event's own lines from the current line on (turned on a credit
// note, whose other lines were turned when the form opened); false when
// nothing was chosen.
bool ApplyEconomicEvent(InvoicePostingLines &model, const EconomicEventRecord &event, int current);

// Splits the current line: `part` stays, the rest (|entered - part|) goes
// into a new line below with the accounts exchanged when the part exceeds
// the amount. False when every place is in use (SplitHasRoom) or a
// conversion failed (nothing changed).
bool SplitLine(InvoicePostingLines &model, int current, double part, double entered);
// The answer of the split question as a number; nothing when it is none.
std::optional<double> ParseSplitAmount(const QString &text);

// The amount the current line lacks (G less the posted total), or nothing
// when the tool does not apply.
std::optional<double> MissingAmount(InvoicePostingLines &model, int current, AmountMode mode);

// The rounding line of a forint cash voucher on the current (empty) line.
// The message when the tool refuses; `changed` tells whether a line was made.
FieldOutcome DenominationRounding(InvoicePostingLines &model, int current, AmountMode mode,
                                  bool &changed);

} // namespace wz
