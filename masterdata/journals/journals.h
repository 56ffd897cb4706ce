#pragma once
// Journals (BIZTIP): a numbered series of vouchers of one kind in one year,
// with its numbering mask and next number, its default VAT type, currency
// and switches, its default posting lines (GAZDES rows "_Tétel" owned by the
// journal code, or by the code followed by "+" and "-") and its cash-voucher
// print settings (pnzbiz.ini of the company folder).
//
//     TNaploRekord journal(db, 2024, "P1");
//     if (journal.RecordCount() == 0) ...      // no such journal that year
//     journal.FieldByName("JELLEG").AsString();
//     ...                                       // under the voucher-table lock:
//     SetNextVoucherNumber(db, 2024, "P1", savedNumber);

#include "core/sql/unisqltable.h"
#include "core/sql/voucherkey.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace wz {

// One BIZTIP row opened by year and journal code.
class TNaploRekord : public TUniSQLTable {
public:
    TNaploRekord(TUniSQLDatabase &db, int year, const QString &code);
};

// --- kinds ----------------------------------------------------------------

struct JournalKind {
    QString kind; // "AK", "BA", ...
    QString text; // as the kind list shows it
};
// The kinds in the order of the kind list.
const QList<JournalKind> &JournalKinds();
// Kinds whose default lines are kept per direction (code + "+", code + "-").
bool KindHasDirections(const QString &kind);

// --- SZAMLAZO: three switches packed into one letter ----------------------

struct JournalSwitches {
    bool netGrossCheck = false; // "NETTÓ,BRUTTÓ ellenörzés" (BE, KI, PT)
    bool toBeSplit = false;     // "Megosztandó" (BE, PT)
    bool averageRate = false;   // "Nyilvántartás átlag árfolyamon" (BA, PT)
    bool operator==(const JournalSwitches &) const = default;
};
bool OffersNetGrossCheck(const QString &kind);
bool OffersSplit(const QString &kind);
bool OffersAverageRate(const QString &kind);
QString SzamlazoLetter(const JournalSwitches &switches);
// The switches a letter packs; a switch that the kind does not offer reads
// as off.
JournalSwitches SwitchesOf(const QString &letter, const QString &kind);

// --- default posting lines --------------------------------------------------

struct DefaultLine {
    QString debit, credit, text;
    bool operator==(const DefaultLine &) const = default;
};
using DefaultGroups = std::array<DefaultLine, 4>;

// What the form shows of a group for a kind.
struct DefaultGroupLayout {
    QString caption;
    bool visible = false;
    bool debit = false, credit = false, text = false;
};
std::array<DefaultGroupLayout, 4> DefaultGroupLayouts(const QString &kind);

// The four groups of a journal as the editor fills them (older data that
// keep the payment line only under code + "-" also fill group 2).
DefaultGroups ReadJournalDefaultLines(TUniSQLDatabase &db, int year, const QString &code,
                                      const QString &kind);
// Replaces the journal's default lines: groups 1 and 2 as lines 1 and 2 of
// the "+" set (or of the plain set), groups 3 and 4 as lines 1 and 2 of the
// "-" set; empty groups are stored as empty lines.
void WriteJournalDefaultLines(TUniSQLDatabase &db, int year, const QString &code,
                              const QString &kind, const DefaultGroups &groups);

// --- cash-voucher print settings (pnzbiz.ini) ------------------------------

struct CashVoucherPrint {
    bool printWhenEntered = false; // PNZBIZPRN
    int copies = 2;                // PNZBIZPLD, 0 .. 5
    int perPage = 3;               // PNZBIZPERLAP, 1 .. 3
};
// <program folder>sema/<companyAlias>/pnzbiz.ini
QString CashVoucherPrintFile(const QString &companyAlias);
CashVoucherPrint ReadCashVoucherPrint(const QString &companyAlias, const QString &code);
void WriteCashVoucherPrint(const QString &companyAlias, const QString &code,
                           const CashVoucherPrint &settings);

// --- lists of the editor --------------------------------------------------

// "        Nincs alapértelmezés", then the code and name (characters 3 to 32)
// of every payable and deductible type of the year's VAT definition file.
QStringList JournalVatTypeList(int year);
// The non-empty lines of a list file of the program folder (found without
// regard to case, Windows-1250), trimmed.
QStringList ProgramFolderList(const QString &fileName);
// The currencies of the program folder's "penzek.ini", one a line.
QStringList CurrencyList();

// --- checks of the editor ---------------------------------------------------

// The refusal of a new journal (empty when it may be stored): an existing
// code in the year, an empty kind, an empty code.
QString CheckNewJournal(bool exists, const QString &kind, const QString &code);
// "HUF pénznemnél ..." when a forint journal is kept at average rate.
QString CheckJournalCurrency(const QString &currency, bool averageRate);
// Whether a bank journal's mask calls for the warning (no "NNN").
bool BankMaskWarning(const QString &kind, const QString &mask);

// --- numbering --------------------------------------------------------------

// KOVSZAM as the user sees it ("/" shown as "\") and back.
QString VoucherNumberForDisplay(const QString &stored);
QString VoucherNumberForStorage(const QString &shown);
// After a new voucher was written under the voucher-table lock: KOVSZAM of
// the journal becomes the first free number after it by the journal's mask
// (CounterAfter). VoucherNumberOverflow when that number would not fit.
void SetNextVoucherNumber(TUniSQLDatabase &db, int year, const QString &code,
                          const QString &savedNumber);

// A store with automatic numbering finds the journal's next number empty.
inline const QString kEmptyCounterText =
    QStringLiteral("A napló következő bizonylatszáma üres, a bizonylat nem lett tárolva!");
// The mask gives no further number after a taken one.
inline const QString kNoFreeNumberText = QStringLiteral(
    "A napló számformájával nem adható több szabad bizonylatszám, a bizonylat nem lett tárolva!");

// Whether a header, posting lines or VAT lines stand under the key: the
// number is taken, also when only part of a voucher stands there.
bool VoucherNumberStored(TUniSQLDatabase &db, const VoucherKey &key);
// SZAMFORMA of the journal (its first 10 characters); empty without its row.
QString JournalNumberMask(TUniSQLDatabase &db, int year, const QString &code);
// `number` when nothing stands under it in the journal, else the first free
// number after it by the mask. EMessageError (kNoFreeNumberText) when the
// mask steps no further, VoucherNumberOverflow past 10 characters.
QString FreeVoucherNumber(TUniSQLDatabase &db, int year, const QString &code, const QString &number,
                          const QString &mask);
// KOVSZAM once `savedNumber` is stored: the first free number after it.
QString CounterAfter(TUniSQLDatabase &db, int year, const QString &code,
                     const QString &savedNumber);
void WriteVoucherCounter(TUniSQLDatabase &db, int year, const QString &code,
                         const QString &counter);
// Numbering order of two numbers of one journal: the shorter first, numbers
// of one length as text (the masks pad the counter with zeros).
bool VoucherNumberBefore(const QString &a, const QString &b);
// For a store that did not take its number from the counter (an import):
// the KOVSZAM that moves past the stored number, empty when the counter
// stands beyond it already (or the journal has no row). So the counter never
// offers a taken number, nor goes back.
QString CounterPast(TUniSQLDatabase &db, int year, const QString &code,
                    const QString &storedNumber);

} // namespace wz
