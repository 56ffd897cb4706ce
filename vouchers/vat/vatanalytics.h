// The VAT analytics of one voucher as the VAT screen edits them, without the
// window: the 20 lines with their VAT types, the arithmetic of gross, net and
// VAT, the totals, the checks of OK and the special totals that voucher entry
// takes over. The screen (TFormAFA2k2) shows five lines at a time, hands
// every field it leaves to the routines here and shows the result; messages
// and questions go through the message windows (scripted in tests).
//
//     VatAnalytics vat(company, "WZUNODAT001");
//     vat.in = inputs;                  // what RunVatScreen hands over
//     vat.Open();                       // the opening steps
//     vat.EnterType(1);
//     vat.LeaveType(1, "n", chooser);   // "N   ", rate and flags by the type
//     vat.LeaveGross(1, 12700, 1);      // net 10000, VAT 2700 at "27"
//     if (vat.Accept()) { vat.ComputeSpecialTotals(); ... }
#pragma once

#include "vouchers/vat/vatlines.h"
#include "vouchers/vat/vattypes.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

// What voucher entry hands to the screen; the defaults are the screen's own.
struct VatScreenInputs {
    QString direction = QStringLiteral("F"); // "F", "L" or "H"
    QString currency = QStringLiteral("HUF");
    bool wholeUnitVat = true;
    QString defaultType = QStringLiteral("N   ");
    bool defaultEu = true;
    bool defaultApport = false;
    QString defaultRate = QStringLiteral("25");
    QString defaultExternalNumber;
    double defaultGross = 0;
    double defaultNet = 0;
    double defaultVat = 0;
    bool editable = true;
    QString journal;
    int year = 2001;
    QString voucherNumber;
    QDate vatDate{2001, 1, 1};
    QDate voucherDate;
    double conversionRate = 1.0;
    bool ownEuNumber = false;
    QString partnerEuNumber;                          // "XX" when the partner is unknown
    QString partnerCountry;                           // "XX" when the partner is unknown
    QString paymentCode;                              // two characters
    QString partnerCode = QStringLiteral("        "); // eight characters, no "-"
};

// The arithmetic of one line at its rate text (a rate that is no number
// counts as 0; "xx" computes nothing). Net and VAT are worked out only while
// the line has no gross yet.
void ComputeFromGross(VatLineRecord &line, bool wholeUnitVat);
void ComputeFromNet(VatLineRecord &line, bool wholeUnitVat);
void ComputeFromVat(VatLineRecord &line, bool wholeUnitVat);
// Gross = net + VAT within 0.01.
bool IsBalanced(const VatLineRecord &line);

// A type code as a line carries it: upper case, four characters; a blank
// code is empty.
QString NormalizeVatTypeCode(const QString &text);

// The non-deductible share of telephone VAT: 30 % of the VAT of the
// telephone types, 50 % of "TEL5".
double NonDeductibleTelephoneVat(const TAFArekordok &lines);
// The VAT of the self-assessed lines: added for "L", taken off for "H", 0 for "F".
double SelfAssessedVat(const TAFArekordok &lines, const QString &direction, const QDate &vatDate);

// Which controls of a line's row may be used, by its type and the direction.
struct VatLineControls {
    bool type = true;
    bool rate = true;
    bool gross = true;
    bool net = true;
    bool vat = true;
    bool te = true;
    bool apport = true;
    bool eu = true;
    bool eva = true;
    bool megoszt = true;
    bool externalNumber = true;
};

class VatAnalytics {
public:
    // The company's connection and its database name (its settings folder).
    VatAnalytics(TUniSQLDatabase &company, const QString &companyAlias);
    ~VatAnalytics();
    VatAnalytics(const VatAnalytics &) = delete;
    VatAnalytics &operator=(const VatAnalytics &) = delete;

    VatScreenInputs in;
    TAFArekordok Lines;
    TAFAini Types;

    // --- state while the screen is open ------------------------------------
    QString Direction = QStringLiteral("F");
    QDate VatDate;
    double ConversionRate = 1.0;
    double StoredRate = 0; // the rate of the voucher's stored lines, 0 when none
    bool Editable = true;
    QStringList ClosingNotices; // "ÁFA zárlat <id>" of AFA2002 and AFA2013
    bool ForeignCurrency = false;
    int Forintosit = 0; // 0 voucher date, 1 VAT date
    QStringList PrecisionEntries;
    int PrecisionIndex = 1;
    bool PrecisionVisible = false;
    int ShownDirectionEntry = 0; // 0 "Fizetendő ÁFA", 1 "Levonható ÁFA", 2 "Levonható Helyesbitése"

    double Gross = 0, Net = 0, Vat = 0;                      // Sbrutto, SNetto, SAFA
    double PayableGross = 0, PayableNet = 0, PayableVat = 0; // for the VAT-law rate
    double TelephoneVat = 0;                                 // set on closing
    double SelfAssessedVatTotal = 0;                         // set on closing

    // The opening steps: command-file defaults, closing notices, stored rate,
    // the lines (own, default or copied), VAT types of the date, precision,
    // the read-only state of a declared voucher, forint conversion, totals.
    void Open();
    // The company connection is closed again when Open had to open it.
    void Close();
    TUniSQLDatabase &Company() const { return m_company; }

    // --- directions and types ------------------------------------------------
    static const QStringList &DirectionEntries();
    static QString DirectionOfEntry(int entry);
    void SetDirection(const QString &direction);
    // A new VAT date: the types of its definition file.
    void SetVatDate(const QDate &date);
    QString VatDateText() const; // yyyymmdd
    // The chooser's entries of the current direction: code in six places, name.
    QStringList ChooserEntries() const;
    bool IsKnownType(const QString &code) const;
    // The type record of a line's type in the current direction, or null.
    const VatTypeRecord *TypeOf(int line) const;

    // --- a line's fields (line 1..20; row 1..5 is its place on the screen) --
    using Chooser = std::function<std::optional<QString>(const QStringList &entries)>;
    void EnterType(int line);
    void LeaveType(int line, const QString &text, const Chooser &choose);
    // False (after the message) when the rate is none of the type's rates.
    bool LeaveRate(int line, const QString &text);
    void LeaveGross(int line, double value, int row);
    void LeaveNet(int line, double value, int row);
    void LeaveVat(int line, double value, int row);
    VatLineControls Controls(int line) const;

    // Texts under the lines for the line being edited.
    QString ReturnRowsLabel(int line) const;
    QString TypeLabel(int line) const;

    void RecomputeTotals();

    // --- closing -------------------------------------------------------------
    // OK: stores the precision choice, checks the lines (showLine brings a
    // line into view before its message) and says whether the screen closes.
    bool Accept(const std::function<void(int line)> &showLine = {});
    // The special totals that voucher entry takes over, whatever button closed.
    void ComputeSpecialTotals();

    // AFAFELULROL.INI of the company.
    static QString PrecisionSettingsFile(const QString &companyAlias);

    static inline const QString CaptionWarning = QStringLiteral("FIGYELEM");

private:
    void LoadOwnLines();
    void LoadCopiedLines();
    // The voucher's rows of the VAT line tables.
    QString VoucherLinesCondition() const;
    void ReadClosingNotices();
    void ReadStoredRate();
    void SetUpPrecision();
    void CheckDeclaredVoucher();
    void ReadForintConversion();
    void ApplyTypeRules(int line, const VatTypeRecord *type);
    void ApplyDefaultExternalNumber(int line);
    void CheckBalance(int line, int row, bool askToMendNet);
    bool CheckLineForOk(int line);
    bool IsCorrectionShown() const;
    QString TypeCode(int line) const;

    TUniSQLDatabase &m_company;
    QString m_companyAlias;
    bool m_openedConnection = false;
};

} // namespace wz
