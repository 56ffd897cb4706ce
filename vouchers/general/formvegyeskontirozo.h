#pragma once
// TFormVegyesKontirozo ("Kontirozás"): the posting lines of a general-journal
// voucher, six rows at a time over the places of the voucher's
// TKontirRekordok, with a scroll bar, the bracket of the current row and
// the current line's number; the text and partner of the current line below.
// The form owns its controls; the cell rules, line tools and OK checks run
// in GeneralPostingLines (generalpostinglines.h).
//
//     TFormVegyesKontirozo form(company, header form);
//     form.Lines.LoadForHeader(header);               // nothing for a new voucher
//     QString partner;
//     double vat = 0;
//     if (RunGeneralPostingScreen(form, header, true, partner, vat, DATUM2, "K", "OTP",
//                                 "HUF") == 1)
//         ... store the header, then form.Lines.Save(header)

#include "vouchers/general/generalpostinglines.h"
#include "vouchers/postinglines/voucherpostingform.h"

#include <memory>
#include <optional>

class QPushButton;

namespace wz {

class TFormVegyesKontirozo : public VoucherPostingForm {
public:
    // The master connection converts currencies: the data module's unless the
    // caller names another.
    TFormVegyesKontirozo(TUniSQLDatabase &company, QWidget *owner = nullptr,
                         TUniSQLDatabase *master = nullptr);
    ~TFormVegyesKontirozo() override;

    // The company's settings; read from the program settings when not set.
    std::optional<GeneralPostingSettings> Settings;

    // Shows the form modally over the header row (inserted, edited or only
    // viewed): 1 confirmed, 2 cancelled. On 1 the voucher's partner (shown
    // form) and the VAT amount booked on VAT accounts (0.001 more after F10).
    int RunGeneralPosting(Tunisqldataset &header, bool editable, QString &partnerCode,
                          double &vatAmount, const QDate &conversionDate, const QString &rateKind,
                          const QString &rateBank, const QString &baseCurrency);

    QPushButton *BtnNaplo, *BtnBizszam, *BtnTartozik, *BtnKovetel, *BtnMunkaszam, *BtnPartner;

    GeneralPostingLines *Model() { return m_model.get(); }

    void BtnOKClick() override;
    void Chooser(PostingField field) override;

protected:
    void reject() override;
    bool FieldLeft(int row, PostingField field, const QWidget *next) override;
    void AmountEntered(int row) override;
    void ShowRows() override;
    VoucherPostingLines *Posting() const override { return m_model.get(); }
    const VoucherPostingCall &PostingCall() const override { return m_call; }
    void FormActivate() override;
    bool SplitAllowed() override;
    double SplitAtEntry() override;
    QString UnknownPartnerName() const override { return QStringLiteral("?"); }
    bool FormKeyDown(QKeyEvent *e) override;
    bool FormKeyUp(QKeyEvent *e) override;

private:
    bool AccountLeft(int row, PostingField field);
    bool AmountCellLeft(int row);

    std::unique_ptr<GeneralPostingLines> m_model;
    GeneralPostingCall m_call;
    QString m_lastText;     // the text last left in the text field (F2 there)
    int m_enteredPlace = 0; // the line whose amount cell m_enteredAmount is
};

// Sets the screen up for the header that calls it and shows it; 1 when it
// was confirmed, 2 otherwise.
int RunGeneralPostingScreen(TFormVegyesKontirozo &form, Tunisqldataset &header, bool editable,
                            QString &partnerCode, double &vatAmount, const QDate &conversionDate,
                            const QString &rateKind, const QString &rateBank,
                            const QString &baseCurrency);

} // namespace wz
