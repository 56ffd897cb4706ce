#pragma once
// The posting lines of a general-journal voucher while the bookkeeper edits
// them: the rules that run when a cell is left, the line tools, and the OK
// step with its line checks, the balance question and what it hands back.
// TFormVegyesKontirozo shows the lines and hands every cell it leaves to
// this class; a test drives it directly.
//
//     TKontirRekordok lines(company, "WZUNODAT001");
//     GeneralPostingCall call;                 // what the header hands over
//     call.rateBank = "OTP"; call.rateKind = "K"; call.conversionDate = day;
//     GeneralPostingLines model(company, &master, lines, header, call, settings);
//     model.LinkedVoucherLeft(1, ask);         // the line filled from the invoice
//     const GeneralOkResult r = model.OkStep();
//     if (r.closes) ... call.partnerCode, call.vatAmount
//
// Places are those of the store, 1 .. Limit(). Amounts: OSSZEGDEV in the
// voucher's currency, FT in forints, DEV in the currency of the voucher the
// line settles (the voucher's own when it settles none).

#include "vouchers/postinglines/voucherpostinglines.h"

#include <QString>

#include <optional>

class TUniSQLDatabase;

namespace wz {

struct GeneralPostingHeader : PostingVoucherHeader {
    QString kind; // JELLEG
};

// The arguments of RunGeneralPostingScreen; the results after OK: the
// partner of F10's line, else of the first line with one.
using GeneralPostingCall = VoucherPostingCall;
using GeneralPostingSettings = VoucherPostingSettings;

struct GeneralOkResult {
    bool closes = false;
    int line = 0; // where the cursor goes when it stays
    std::optional<PostingField> field;
    bool siblingProgram = false; // a debit account calls for the sibling program
};

class GeneralPostingLines : public VoucherPostingLines {
public:
    // The master connection converts currencies; without one a conversion
    // raises the database error.
    GeneralPostingLines(TUniSQLDatabase &company, TUniSQLDatabase *master, TKontirRekordok &lines,
                        GeneralPostingHeader header, GeneralPostingCall &call,
                        GeneralPostingSettings settings);

    const GeneralPostingHeader &Header() const { return m_header; }
    const PostingVoucherHeader &VoucherHeader() const override { return m_header; }
    GeneralPostingCall &Call() { return m_call; }

    // Exchange-difference vouchers (AK) work in forints and never convert.
    bool ExchangeDifference() const { return m_header.kind == QLatin1String("AK"); }
    // The view the screen opens in: forints for AK, else the voucher's currency.
    AmountMode OpeningMode() const;
    // The amount a view shows: in the voucher's currency a forint voucher
    // whose OSSZEGDEV is 0 shows its FT.
    double Shown(int place, AmountMode mode) const override;

    // --- leaving the cells of a line -----------------------------------------
    // The settled voucher fills the line from its open amount (asking the
    // amount in its currency when that is not the voucher's). A failed
    // conversion refuses and leaves the amounts as they were.
    FieldOutcome LinkedVoucherLeft(int place, const AskLinkedAmount &ask);
    // The amount cell left with `typed` (it held `atEntry` when entered):
    // only the voucher-currency view of a voucher other than AK converts.
    // A failed conversion refuses and leaves the line as it was.
    FieldOutcome AmountLeft(int place, AmountMode mode, double typed, double atEntry);

    // --- line tools ----------------------------------------------------------
    // An empty line at the current place keeping its settled-voucher year and
    // direction; not when the lines reach the limit.
    bool InsertLine(int place) override;
    // The lines after the current one move up; the last place is emptied.
    bool DeleteLine(int place) override;
    // The current line becomes a copy of the one above; not on line 1.
    bool CopyLine(int place) override;
    // "F11 Bontás": the part typed (the amount cell held `atEntry`); false
    // when the answer is no number, the lines are full or a conversion failed.
    bool Split(int place, const QString &answer, double atEntry) override;
    // The event's own lines laid from the current one on; the lines after stay.
    void LayEvent(int place, const EconomicEventRecord &event) override;

    // --- OK ---------------------------------------------------------------------
    // F10: the current line's partner is the voucher's, and the VAT screen
    // is asked for even without VAT.
    void SetVatLine(int place) override;
    bool VatScreenAsked() const { return m_vatLine > 0; }
    // The line checks (editable only), the balance question, OSSZEGDEV of
    // lines that settle nothing, and the results into Call() when it closes.
    GeneralOkResult OkStep();

private:
    std::optional<double> ToHuf(const QString &currency, double amount);
    std::optional<double> FromHuf(const QString &currency, double forints);
    TUniSQLDatabase &Master() const;

    TUniSQLDatabase *m_master;
    GeneralPostingHeader m_header;
    GeneralPostingCall &m_call;
    GeneralPostingSettings m_settings;
};

} // namespace wz
