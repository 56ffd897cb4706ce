#pragma once
// TFormZunoVE ("Bizonylat fő adatai"): the header of a general-journal
// voucher over the driver's BIZFEJ row, whose state is the mode (insert new,
// edit change, browse view): number, voucher date, posting month (0 to 15)
// and currency. It has no partner and no amounts: everything that moves
// money is in the posting lines. Its OK makes the header checks and hands
// over to the driver's posting step, whose result closes it.
//
//     TFormZunoVE form(company, &master);
//     form.SetupForJournal(header, 2024, "V1");     // header open, appended
//     form.SetNewVoucherDefaults();
//     form.PostingStep = [&] { return 1; };
//     if (ExecModal(form) == 1) ... form.RateBank, form.RateKind, form.ExchangeRate

#include "vouchers/bank/voucherheaderform.h"

#include <QDate>

class QFrame;
class TUniSQLDatabase;
class TUniSQLTable;

namespace wz {

// Values kept for the next new general-journal voucher of the program run.
QDate &LastGeneralVoucherDate(); // the time the program started at first
int &LastGeneralPostingMonth();  // -1 at first: the month of the date

class TFormZunoVE : public VoucherHeaderForm {
public:
    // The master connection converts the currency: the data module's unless
    // the caller names another.
    explicit TFormZunoVE(TUniSQLDatabase &company, TUniSQLDatabase *master = nullptr,
                         QWidget *owner = nullptr);
    ~TFormZunoVE() override;

    void SetupForJournal(TUniSQLTable &header, int year, const QString &journal);

    // Worked out when the header is confirmed.
    QString RateBank = QStringLiteral("OTP");
    QString RateKind = QStringLiteral("K");
    double ExchangeRate = 1;
    QFrame *PanelPenznem;

    void BtnOKClick() override;

protected:
    void ActivateOwn() override;
    void OwnChecks(const CheckFailed &fail) override;

private:
    bool DetermineRates(bool convert);

    TUniSQLDatabase *m_master;
};

} // namespace wz
