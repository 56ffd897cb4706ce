#pragma once
// The posting lines of a bank statement while the bookkeeper edits them:
// the rules that run when a field of a line is left, the receipt and
// payment buttons, the line operations, the partner total and the OK step
// with its checks, the balance questions and the results. TFormBankKontirozo
// shows the lines and hands every field it leaves to this class; a test
// drives it directly.
//
//     TKontirRekordok lines(company, "WZUNODAT001");
//     BankPostingCall call;                    // what the bank header hands over
//     call.receiptDebit = call.paymentCredit = "3841";
//     BankStatementPosting posting(company, master, lines, header, call, settings);
//     posting.SettleRates(OpeningAverageRate(...), dev1, ft1);
//     posting.LinkedVoucherLeft(1);
//     bool sibling = false;
//     if (posting.OkStep(sibling).closes) ... call.partnerCode, call.vatAmount, ...
//
// Places are those of the store, 1 .. Limit(); the amounts of lines 1 ..
// LineCount are worked out by BankLineAmounts (banklineamounts.h).

#include "vouchers/bank/banklineamounts.h"
#include "vouchers/postinglines/bankpostinglines.h"
#include "vouchers/postinglines/voucherpostinglines.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

// The bank voucher's header row as the lines need it; its currency is the
// account's.
struct BankPostingHeader : PostingVoucherHeader {
    BankLineAmounts::Mode mode = BankLineAmounts::Mode::New;
};

// The arguments of RunBankPosting; the results after OK. The partner code
// in: a fixed partner when not empty; out: the statement's.
struct BankPostingCall : VoucherPostingCall {
    QString direction =
        QStringLiteral("?"); // "?" from the bank header: receipt and payment buttons
    QString receiptDebit;    // the journal's bank account
    QString receiptCredit;
    QString paymentDebit;
    QString paymentCredit;
    QString receiptText;
    QString paymentText;
    double opening = 0;
    double closing = 0; // as given in the header
    // Results.
    bool vatScreen = false; // "ÁFA analitikánban szerepeljen", set by F10
    double exchangeRate = 1;
};

// What the company's settings say.
struct BankPostingSettings : VoucherPostingSettings {
    bool customerFirm = false; // the company's name begins with "VELMORA"
};

// How the OK step ended.
struct BankOkResult {
    bool closes = false;
    int line = 0;                      // the line the first message names
    std::optional<PostingField> field; // and its column
    // A journal kept at an average rate: the closing data (the header's FT2).
    std::optional<AverageClosing> averageClosing;
};

// "Partner &összesítő": the receipts and payments (OSSZEGDEV) of every place
// 0 .. KLIMIT() with the partner code, and their difference.
QString BankPartnerTotalText(const TKontirRekordok &lines, const QString &partner);

class BankStatementPosting : public VoucherPostingLines {
public:
    BankStatementPosting(TUniSQLDatabase &company, TUniSQLDatabase &master, TKontirRekordok &lines,
                         BankPostingHeader header, BankPostingCall &call,
                         BankPostingSettings settings);

    const BankPostingHeader &Header() const { return m_header; }
    const PostingVoucherHeader &VoucherHeader() const override { return m_header; }
    BankPostingCall &Call() { return m_call; }
    const BankPostingSettings &Settings() const { return m_settings; }
    BankLineAmounts &Amounts() { return m_amounts; }
    bool ForintAccount() const;

    // A fixed partner goes into every place.
    void FixPartner();
    // The opening average rate settled: `openingRate` is OpeningAverageRate's
    // value for a new or changed voucher; the header's FT1 from its DEV1.
    void SettleRates(double openingRate, double headerDev1, double &headerFt1);
    // "Számolt Záró:" worked out again from the opening balance and the lines.
    double ComputeBalance();
    double ComputedBalance() const { return m_amounts.computedBalance; }

    // --- leaving the fields of a line --------------------------------------
    // The linked voucher fills the line; refused when a conversion failed.
    FieldOutcome LinkedVoucherLeft(int place);
    // Entering an amount field: each line's individual rate is asked anew
    // unless every credit shares one.
    void AmountFieldEntered(bool allCreditsAtOneRate);
    // The amount column left with `typed` (it showed `atEntry` when entered):
    // in the account's currency it recomputes the line, in the other modes it
    // is only stored. Refused when a conversion failed or was cancelled.
    FieldOutcome AmountLeft(int place, AmountMode mode, double typed, double atEntry,
                            bool userLeft);
    // Neither account of the line begins with "38" (the other one counted
    // only when filled): the "38-as" question is due.
    bool NoBankAccountOnLine(int place, PostingField field) const;
    // The messages after an account was stored: a receipt's debit, a
    // payment's credit other than the bank account; the overpaid invoice.
    QList<BankLineError> DebitLeft(int place);
    QList<BankLineError> CreditLeft(int place);

    // --- buttons -------------------------------------------------------------
    // "+ &Bevetel" and "- &Kiadás": only while the direction is undecided.
    void Receipt(int place);
    void Payment(int place);
    // Each tool works the balance out again.
    bool DeleteLine(int place) override;
    bool InsertLine(int place) override;
    bool CopyLine(int place) override;
    void LayEvent(int place, const EconomicEventRecord &event) override;
    // F2 in the text: the text of the line above (empty on line 1).
    void CopyTextFromAbove(int place);
    // "F11 Bontás": the part typed; false when nothing changed.
    bool Split(int place, const QString &answer, double atEntry) override;

    // --- OK --------------------------------------------------------------------
    // F10 names the line whose partner the statement gets.
    void SetVatLine(int place) override;
    // The checks of every line, the balances and the questions; the results
    // into Call() when the form may close. `progress` sees each line checked.
    BankOkResult OkStep(bool &siblingProgram, const std::function<void(int)> &progress = {});

private:
    void Load(int count);
    void Store();
    bool CheckLine(int place, double &vat, bool &siblingProgram, BankOkResult &result);

    BankPostingHeader m_header;
    BankPostingCall &m_call;
    BankPostingSettings m_settings;
    BankLineAmounts m_amounts;
    QList<BankLine> m_loaded; // the lines as Load handed them to the amounts
};

} // namespace wz
