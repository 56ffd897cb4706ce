#pragma once
// TFormZunoB ("Bizonylat fő adatai"): the header of a bank statement over
// the driver's BIZFEJ row, whose state is the mode (insert new, edit
// change, browse view): number, month, date and the two balances. The
// form writes no BIZFEJ row; its OK makes the header checks and hands over
// to the driver's posting step (bankvoucherentry.h), whose result closes it.
//
//     TFormZunoB form(company);
//     form.SetupForJournal(header, 2024, "B1");     // header open, appended
//     form.SetNewVoucherDefaults();
//     form.PostingStep = [&] { return 1; };
//     if (ExecModal(form) == 1) ... form.Opening(), form.Closing(), form.Rates

#include "vouchers/bank/voucherheaderform.h"

class QCheckBox;
class QFrame;
class TUniSQLTable;

namespace wz {

class TCurrencyEdit;

class TFormZunoB : public VoucherHeaderForm {
public:
    explicit TFormZunoB(TUniSQLDatabase &company, QWidget *owner = nullptr);
    ~TFormZunoB() override;

    void SetupForJournal(TUniSQLTable &header, int year, const QString &journal);
    // The balances and VAT amounts of a new statement start at nought.
    void SetNewVoucherDefaults() override;
    // An existing voucher: the number fixed, the balances of the row.
    void SetupStoredVoucher() override;

    // Worked out when the header is confirmed.
    BankRateSettings Rates;
    double Opening() const;
    double Closing() const;
    QFrame *PanelEgyenleg;
    TCurrencyEdit *EditNyito, *EditZaro;
    QCheckBox *CBTizedesek;

    void BtnOKClick() override;

protected:
    void ActivateOwn() override;
};

} // namespace wz
