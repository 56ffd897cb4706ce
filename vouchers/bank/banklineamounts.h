#pragma once
// The three amounts of a bank statement's lines and how each is derived
// from another: OSSZEGDEV in the bank account's currency, DEV in the
// currency of the voucher the line settles, FT in forints (whole forints,
// halves to even). The bank posting form holds one BankLineAmounts for an
// entry, calls it as the user leaves an amount or a linked number, splits a
// line, and asks it at OK; tests call it without a window.
//
//     BankLineAmounts bank(company, master);
//     bank.rates = {"EUR", "OTP", "E", day};
//     bank.receiptDebit = bank.paymentCredit = "3841";
//     bank.lines.append(line);
//     if (!bank.AmountEntered(0, 10.50, 0, true)) ...   // the field refuses the amount

#include "masterdata/rates/currencyconversion.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

// Whole forints, halves to even (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
double RoundByDecimals(double amount);

struct BankLine {
    int linkYear = 0; // KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ
    QString linkJournal;
    QString linkNumber;
    QString currency; // PNZNEM: the linked voucher's currency
    double DEV = 0;
    double OSSZEGDEV = 0;
    double FT = 0;
    QString debit;     // KONT1
    QString credit;    // KONT2
    QString direction; // IRANY "+" or "-"
    QString partner;   // PAZON as stored
    QString workNumber;
    QString text;

    bool operator==(const BankLine &) const = default;
};

// How currency amounts become forints for one entry.
struct BankRates {
    QString accountCurrency; // the header's PENZNEM
    QString rateBank;        // "A_" in front for a journal kept at an average rate
    QString rateKind;        // "K", "E" or "V"
    QDate conversionDate;    // the header's DATUM2, or the date of the linked amount
};

// The amount of a linked voucher in its own currency, as typed with its date.
struct LinkedAmount {
    double amount = 0;
    QDate date;
};

// The closing data of a journal kept at an average rate, worked out at OK.
struct AverageClosing {
    double closingForints = 0; // computed closing balance x running average rate
    double runningRate = 0;
    QString message;
};

class BankLineAmounts {
public:
    BankLineAmounts(TUniSQLDatabase &company, TUniSQLDatabase &master);

    BankRates rates;
    QString receiptDebit;      // the journal's bank account on the debit side of receipts
    QString paymentCredit;     // and on the credit side of payments
    bool customerFirm = false; // the company's name begins with "VELMORA"
    double openingBalance = 0; // in the account's currency
    QList<BankLine> lines;

    // Above 0: forints per unit (kept at an average rate); -1 not kept at
    // one; -2 a forint journal kept at one.
    double openingAverageRate = -1;
    double runningAverageRate = -1;

    // The computed closing balance ("Számolt Záró:") and its forints.
    double computedBalance = 0;
    double computedForintBalance = 0;

    // Asks for the linked voucher's amount in its currency; nothing when
    // cancelled. TFormOssz3Bekero unless set.
    std::function<std::optional<LinkedAmount>(const QDate &date, const QString &currency,
                                              double amount)>
        askLinkedAmount;
    // Asks for the rate of a payment at the running average rate (the rate
    // check display); nothing when cancelled.
    std::function<std::optional<double>(double rate, const QString &currency)> askPaymentRate;
    // Asks for a rate the rate table lacks (currencyconversion.h).
    AskMissingRate askRate;

    enum class Mode { New, Change, View };
    // The opening average rate settled when the form is run: the header's
    // FT1 from its DEV1 at that rate, the warning before changing a voucher
    // kept at an average rate, and the rate bank and kind of an average-rate
    // journal. `openingRate` is OpeningAverageRate's value (ignored for a view).
    void SettleRates(Mode mode, double openingRate, double headerDev1, double &headerFt1);

    void ComputeBankBalance();

    // An amount field was entered: the individual rate of the line is
    // asked anew unless every credit shares one.
    void AmountFieldEntered(bool allCredits);

    // The amount of line i was left with `amount` (it showed `amountAtEntry`
    // when entered; `userLeft` when the user left it himself). False when a
    // conversion failed or was cancelled: the line is left as it was.
    bool AmountEntered(int i, double amount, double amountAtEntry, bool userLeft);

    // The linked number of line i was left with `typed` (shown with "\").
    // False when a conversion failed or was cancelled (the line as it was).
    bool LinkedVoucherEntered(int i, const QString &typed);

    // Splits line i at the part typed (its amount showed `amountAtEntry`):
    // the rest becomes a new line after it. False when the answer is no
    // number or a conversion failed; nothing changes then.
    bool Split(int i, const QString &answer, double amountAtEntry);

    // The lines valued at the running average rate (when kept at one) and
    // the rate of every line with an amount (|FT| / |OSSZEGDEV|, the last
    // one wins, 1 when none has one); the closing data when the journal is
    // kept at an average rate.
    std::optional<AverageClosing> AverageRateAtOk();
    double RateResult() const { return m_rateResult; }

private:
    bool IsBankDebit(const BankLine &line) const;
    bool IsBankCredit(const BankLine &line) const;
    std::optional<double> ToHuf(const QString &currency, const QString &bank, double amount);
    std::optional<double> FromHuf(const QString &currency, double amount);
    std::optional<LinkedAmount> AskLinkedAmount(const QDate &date, const QString &currency,
                                                double amount);

    TUniSQLDatabase &m_company;
    TUniSQLDatabase &m_master;
    double m_rateResult = 1;
};

} // namespace wz
