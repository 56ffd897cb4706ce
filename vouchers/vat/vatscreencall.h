// RunVatScreen: the one call through which a voucher header shows the VAT
// screen of its voucher and takes back the direction, VAT date, totals,
// conversion rate and special VAT totals. For a foreign-currency voucher
// with VAT it settles the conversion rate under the VAT law.
//
//     TFormAFA2k2 screen(company, header);
//     VatScreenCall call;
//     call.partnerCodeField = EditPartner->text();    // "ABC123-01"
//     call.currency = "EUR"; call.year = 2012; ...
//     if (RunVatScreen(header, screen, call) == 1)
//         screen.Model.Lines.Save(..., call.conversionRate, ...);
#pragma once

#include <QDate>
#include <QString>

#include <optional>

class QWidget;

namespace wz {

class TFormAFA2k2;

struct VatScreenCall {
    // The calling form's partner code field ("NNNNNN-NN"); nothing when the
    // form has none (the general-journal header).
    std::optional<QString> partnerCodeField;
    QString direction = QStringLiteral("F"); // in/out: "F", "L" or "H"
    QString currency = QStringLiteral("HUF");
    QString journal;
    int year = 0;
    QString voucherNumber;
    QDate vatDate; // in/out
    QDate voucherDate;
    bool wholeUnitVat = true;
    bool editable = true;
    QString defaultType;
    bool defaultEu = false;
    QString defaultRate;
    QString partnerEuNumber; // "XX" when the partner is not found
    QString partnerCountry;  // "XX" when the partner is not found
    bool ownEuNumber = false;
    QString paymentCode;       // the bank and general-journal headers pass "01"
    double conversionRate = 1; // in/out
    double gross = 0;          // in: default gross of line 1; out: total gross
    double net = 0;            // in: default net of line 1; out: total net
    QString externalNumber;
    double telephoneVat = 0;    // out: non-deductible telephone VAT
    double selfAssessedVat = 0; // out
};

// Shows the screen modally and gives its result: 1 for OK, 2 otherwise
// (also when a foreign-currency voucher is left without a usable rate).
int RunVatScreen(QWidget *caller, TFormAFA2k2 &screen, VatScreenCall &call);

} // namespace wz
