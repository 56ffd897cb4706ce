#pragma once
// The posting lines of an invoice or cash voucher while the bookkeeper edits
// them: the rules that run when a field is left, the line operations, the
// totals by account kind and the save step. TFormKontirozo shows the lines
// and hands every field it leaves to this model; a test drives it directly.
//
//     TKontirRekordok lines(company, "WZUNODAT001");
//     InvoicePostingCall call;            // what the entry driver hands over
//     call.gross = 1270; call.net = 1000; call.direction = "+";
//     InvoicePostingLines model(company, &master, lines, header, call, settings);
//     ProposePostingLines(model);         // postingproposals.h
//     const PostingSaveResult r = model.SaveStep();
//     if (r.closes) ... call.gross, call.net, call.direction are handed back
//
// Places are those of the store, 1 .. Limit(). Amounts: OSSZEGDEV in the
// voucher's currency, FT in forints, DEV in the currency of the voucher the
// line links (the own currency when it links nothing).

#include "masterdata/postinglines/kontirrekordok.h"
#include "masterdata/rates/currencyconversion.h"
#include "vouchers/postinglines/postinglookups.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

// The header row as the form reads it.
struct InvoicePostingHeader {
    int year = 0;
    QString journal;        // TIPUS
    QString number;         // BIZSZAM
    QString externalNumber; // EBIZSZAM
    int month = 0;
    QDate date1, date2;
    QString currency = QStringLiteral("HUF"); // PENZNEM
    QString kind;                             // JELLEG
    bool isNew = false;                       // the header row is being inserted
};

// The arguments of EditInvoicePostingLines and the values set on the form
// before the call; the in-and-out ones hold the results after the save step.
struct InvoicePostingCall {
    bool editable = true;
    bool linksAllowed = true;
    QString baseCurrency = QStringLiteral("HUF");
    QString rateBank;
    QString rateKind;
    QDate conversionDate;
    AskMissingRate askRate; // a rate the table lacks
    QString receiptDebit, receiptCredit, paymentDebit, paymentCredit;
    QString invoicingCode = QStringLiteral(" ");
    double gross = 0; // in and out
    double net = 0;   // in and out
    double telephoneVat = 0;
    double euVat = 0;
    double fixedRateMarker = 0; // in and out
    double vatLawRate = 0;
    bool partnerSettled = false;             // out
    QString direction = QStringLiteral("?"); // in and out: "BE" or "KI" after OK
    QString partnerCode;                     // in and out, shown form
    QString journalAccount;
    double carRepairVat = 0;
    double carRentalVat = 0;
    QString euDebit = QStringLiteral("368");
    QString euCredit = QStringLiteral("467");
    QString euText = QStringLiteral("EU-n belüli beszerzés Fiz.ÁFA");
};

// What the company's settings files say; the form reads them.
struct PostingCompanySettings {
    QString exchangeLoss = QStringLiteral("8?");   // afanyv.ini VESZTESEF of the year
    QString exchangeGain = QStringLiteral("9?");   // afanyv.ini NYERESEG
    QString roundingGain = QStringLiteral("96??"); // cimker.ini NYER
    QString roundingLoss = QStringLiteral("86??"); // cimker.ini VESZT
    bool strictWorkNumbers = true;                 // wzuno.ini [MSZ] SZIGORU
    QString siblingAccounts;                       // [ECS] KONTIROK
    bool siblingCall = false;                      // [ECS] WQECSHIVAS
};

// The amount the amount column shows.
enum class AmountMode {
    Voucher = 1, // OSSZEGDEV, F5
    Base = 2,    // FT, F4
    Linked = 3   // DEV, F3
};

// The amount of a line that a mode shows: OSSZEGDEV, FT or DEV.
double &AmountOfMode(TKontirRekord &r, AmountMode mode);
double AmountOfMode(const TKontirRekord &r, AmountMode mode);

// "F11 Bontás": the line that takes the rest of `line` once `part` of what
// it held (`entered`) stays on it. It keeps the settled year, work number,
// text, direction and partner; its accounts are swapped when the part is the
// larger; DEV and OSSZEGDEV are the rest, FT is the caller's.
TKontirRekord SplitRestLine(const TKontirRekord &line, double entered, double part);

// Whether a split of `place` has a free place for its rest: every line below
// moves down one, so the last place must still be empty.
bool SplitHasRoom(int lineCount, int place, int limit);
// What the split says when every place is in use.
FieldOutcome SplitRefusedAtLimit(int limit);

// What OK balances: the FT of the lines 1 .. lineCount with only a credit
// account, less the FT of those with only a debit account.
double OneSidedBalance(const TKontirRekordok &lines, int lineCount);

// The fields of a line, in entry order.
enum class PostingField {
    Year = 1,
    Journal,
    Number,
    Amount,
    Debit,
    Credit,
    WorkNumber,
    Text,
    Partner
};

struct PostingTotals {
    double partner = 0;
    double money = 0;
    double vat = 0;
};

// One error window of a check: two lines, the line and field of the cursor.
struct PostingMessage {
    QString text;
    QString detail;
    int line = 0;                      // 0: the cursor stays
    std::optional<PostingField> field; // none: the cursor stays
};

struct PostingSaveResult {
    bool closes = false; // the form closes with OK
    QList<PostingMessage> messages;
};

// The amount in the linked voucher's currency, asked when the currencies
// differ (TFormOssz3Bekero): the open balance, the currency and the date
// proposed; nothing when cancelled.
using AskLinkedAmount =
    std::function<std::optional<double>(double proposed, const QString &currency, QDate &day)>;

class InvoicePostingLines {
public:
    // The EU acquisition VAT is taken off the gross at once; in fixed-rate
    // mode the marker becomes the rate. The master connection converts
    // currencies; without one a conversion raises the database error.
    InvoicePostingLines(TUniSQLDatabase &company, TUniSQLDatabase *master, TKontirRekordok &lines,
                        InvoicePostingHeader header, InvoicePostingCall &call,
                        PostingCompanySettings settings);

    TKontirRekordok &Lines() { return m_lines; }
    TKontirRekord &Line(int place) { return m_lines[place]; }
    const InvoicePostingHeader &Header() const { return m_header; }
    InvoicePostingCall &Call() { return m_call; }
    const PostingCompanySettings &Settings() const { return m_settings; }
    // The form reads cimker.ini again on every activation.
    void SetRoundingAccounts(const QString &gain, const QString &loss)
    {
        m_settings.roundingGain = gain;
        m_settings.roundingLoss = loss;
    }
    TUniSQLDatabase &Company() { return m_company; }
    int Limit() const { return m_lines.KLIMIT(); }

    // The highest place holding FT, DEV or OSSZEGDEV; kept in LineCountValue.
    int ComputeLineCount() const;
    int LineCountValue = 0;

    bool FixedRateMode() const { return m_fixedRate; }
    bool HufVoucher() const { return m_header.currency == m_call.baseCurrency; }
    // Forints of an amount in a currency: the fixed rate for the voucher's
    // own currency in fixed-rate mode, else the rate table. Nothing when the
    // conversion failed or was cancelled.
    std::optional<double> ConvertLineAmount(const QString &currency, double amount);
    // ConvertLineAmount of the voucher's currency rounded half to even.
    std::optional<double> Conv(double amount);
    std::optional<double> ConvertFromHufTo(const QString &currency, double forints);

    // --- leaving the fields of a line --------------------------------------
    // Writes the amount into the column of the mode and fills DEV and
    // OSSZEGDEV from each other where one is zero.
    void StoreAmount(int place, AmountMode mode, double amount);
    // The amount rules of mode 1; `entered` is what the field held on entry.
    // A failed conversion refuses the field and changes nothing.
    FieldOutcome AmountLeft(int place, AmountMode mode, double typed, double entered);
    FieldOutcome JournalLeft(int place);
    // The linked voucher's currency, partner and amounts; the debit or credit
    // from its open balance. A failed conversion refuses and changes no amount.
    FieldOutcome LinkedVoucherLeft(int place, const AskLinkedAmount &ask);
    // The account's row (read for the header's year); nothing read for an
    // empty code.
    PostingAccount Account(const QString &code);
    // Whether an account must be chosen instead of the typed one (missing or
    // collective).
    bool AccountNeedsChoice(const QString &code);
    // The cash direction warning of a "PT" line, empty when none.
    FieldOutcome CashDirectionLeft(int place);
    // The work number rules: compulsory, known (chooser offered through
    // `choose` when strict), allowed for the accounts.
    FieldOutcome WorkNumberLeft(int place, const std::function<QString()> &choose);
    FieldOutcome CheckWorkNumberForAccount(const QString &account, const QString &workNumber);
    // The partner rules; the completed code goes into the line.
    FieldOutcome PartnerLeft(int place, const QString &typed, QString *name = nullptr,
                             QString *taxNumber = nullptr);

    // --- line operations ---------------------------------------------------
    void DeleteLine(int place);
    void InsertLine(int place);
    // False with the message on line 1.
    FieldOutcome CopyLine(int place);
    // "-" in the first column: the payment accounts into the line.
    void PaymentAccounts(int place);

    PostingTotals TotalPostingLinesByKind();

    // --- save ----------------------------------------------------------------
    // The checks, the balance, the posted totals, the three questions and the
    // hand-back; `siblingProgram` is the program-wide flag it sets.
    PostingSaveResult SaveStep(bool &siblingProgram);
    // Only the checks of lines 1 .. count (messages of the first failing line).
    QList<PostingMessage> CheckLines(bool &siblingProgram);

private:
    bool HasTelephoneVat();
    bool SiblingAccount(const QString &debit) const;
    TUniSQLDatabase &Master() const;

    TUniSQLDatabase &m_company;
    TUniSQLDatabase *m_master;
    TKontirRekordok &m_lines;
    InvoicePostingHeader m_header;
    InvoicePostingCall &m_call;
    PostingCompanySettings m_settings;
    bool m_fixedRate = false;
    double m_fixedRateValue = 0;
    PostingLookups m_lookups;
};

// The partner completion of a posting line: "123-4" -> "00012304", "12" ->
// "00001200"; the stored form (eight characters).
QString CompletePostingPartner(const QString &typed);

} // namespace wz
