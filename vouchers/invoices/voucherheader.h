#pragma once
// The rules of the invoice and cash voucher header without its window: the
// journal's settings, the number's edit mask and keys, the cash number
// proposal, the checks of the OK, the duplicate source numbers, the
// company's rate settings and the values kept for the program run.
//
//     const HeaderJournal j = ReadHeaderJournal(company, 2024, "P1");
//     form.setMask(NumberEditMask(j.numberMask));
//     number = ProposeCashNumber(company, 2024, "P1", j.numberMask, "+  Bevétel");

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TUniSQLDatabase;

namespace wz {

inline const QString kReceiptText = QStringLiteral("+  Bevétel");
inline const QString kPaymentText = QStringLiteral("-  Kiadás");
inline const QString kNormalText = QStringLiteral("    Normál");
inline const QString kCreditNoteText = QStringLiteral("J  Jóváírás");

// The journal's settings as the header reads them from BIZTIP.
struct HeaderJournal {
    bool found = false;
    QString code;
    QString label;      // code, two blanks, NEV (only the code without a row)
    QString numberMask; // SZAMFORMA; empty counts as "??????????"
    bool autoNumbering = false;
    QString kind; // JELLEG, 2 characters
    QString vatType;
    int defaultVatRate = 27;
    int forintositas = 0;
    int vatDateRule = 0;
    bool averageRate = false;
    QString invoicingLetter; // " " or "V"
    int paymentDays = 8;
    QString currency;
    QString nextNumber;                   // KOVSZAM as stored
    bool fulfilmentIsVoucherDate = false; // TELJKELTE "I"
};
HeaderJournal ReadHeaderJournal(TUniSQLDatabase &company, int year, const QString &code);

// The edit mask of the number field: "?NNNN" gives "c####;1".
QString NumberEditMask(const QString &numberMask);
// Whether a typed number can stand in the field of that edit mask.
bool FitsEditMask(const QString &text, const QString &editMask);

// F5: "123" gives "123/01", "123/09" "123/10"; "123/ab" stays as it is.
QString SlashedVoucherNumber(const QString &number);

// Masks of "?" followed by another character, whose first digit tells a
// receipt from a payment.
bool IsCashNumberMask(const QString &numberMask);
// The next number of the year's cash vouchers of that direction ("+..." or
// "-..." text of the receipt/payment choice; empty for no choice).
QString ProposeCashNumber(TUniSQLDatabase &company, int year, const QString &journal,
                          const QString &numberMask, const QString &directionText);

// The refusals of a manually typed number (empty when it may stand).
QStringList ManualNumberProblems(const QString &number);
bool VoucherNumberTaken(TUniSQLDatabase &company, int year, const QString &journal,
                        const QString &number);

// The first day of a posting month (January 1 for months outside 1 .. 12).
QDate FirstDayOfPostingMonth(int year, int month);

// A voucher of the year with the same source number.
struct DuplicateSourceVoucher {
    int year = 0;
    QString journal, number;
    QDate date;
    QString partnerName, sourceNumber;
};
// Cancelled vouchers do not count; in modify mode the voucher itself
// (selfNumber not empty) is left out.
QList<DuplicateSourceVoucher> DuplicateSourceNumbers(TUniSQLDatabase &company, int year,
                                                     const QString &sourceNumber,
                                                     const QString &selfJournal = QString(),
                                                     const QString &selfNumber = QString());

// The rate settings of the year's company row.
struct CompanyRateSettings {
    bool found = false;
    QString rateBank = QStringLiteral("OTP");
    int rateType = 0;
    QString reserve;                          // TARTALEK
    QString bankName = QStringLiteral("OTP"); // BANKNEV
};
CompanyRateSettings ReadCompanyRateSettings(TUniSQLDatabase &company, int year);
// ARFTIP 0 "K" (middle), 1 "E" (sell), anything else "V" (buy).
QString RateKindLetter(int rateType);

// The last non-empty debit account of the journal's template lines.
QString FindCashAccountOfJournal(TUniSQLDatabase &company, int year, const QString &journal);

// A cash voucher turned the other way: its lines on the cash accounts
// ("381...") take the new direction.
void TurnCashVoucherLines(TUniSQLDatabase &company, int year, const QString &journal,
                          const QString &number);

// What a new voucher takes over from the remembered one: its header and
// the first of its lines.
struct CopiedHeader {
    QString currency, kind, sourceNumber, paymentMode;
    QString texts[3];
    QString direction;   // IRANY of the line
    QString partnerCode; // stored form
};
std::optional<CopiedHeader> ReadCopiedHeader(TUniSQLDatabase &company, int year,
                                             const QString &journal, const QString &number);

// The items of fizmod.ini of the program folder, one a line.
QStringList PaymentModeList();

// Values kept while the program runs.
QDate &LastVoucherDate();    // today at first
int &LastPostingMonth();     // -1 at first
QString &LastSourceNumber(); // empty at first
int &CashReceiptDirection(); // -1 at first
QString &CashAccountOfJournal();

} // namespace wz
