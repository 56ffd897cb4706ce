#pragma once
// TFormBankKontirozo ("Kontirozás"): the lines of one bank statement, six
// rows at a time over the places of the voucher's TKontirRekordok. The form
// owns its controls; the rules, checks and line tools run in
// BankStatementPosting (bankstatementposting.h) and the amounts in
// BankLineAmounts.
//
//     TFormBankKontirozo form(company, header form);
//     form.Lines.LoadForHeader(header);              // nothing for a new voucher
//     QString partner, direction = "?";
//     bool vatScreen = false;
//     double vat = 0, rate = 1;
//     if (form.RunBankPosting(header, true, partner, direction, vatScreen, vat, opening,
//                             closing, rate, receiptDebit, receiptCredit, paymentDebit,
//                             paymentCredit, receiptText, paymentText, DATUM2, "K",
//                             "OTP", "HUF") == 1)
//         ... store the header, then form.Lines.Save(header)

#include "vouchers/bank/bankstatementposting.h"
#include "vouchers/postinglines/voucherpostingform.h"

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace wz {

class LinkedSearchForm;

class TFormBankKontirozo : public VoucherPostingForm {
public:
    // The master connection converts currencies: the data module's unless the
    // caller names another.
    TFormBankKontirozo(TUniSQLDatabase &company, QWidget *owner = nullptr,
                       TUniSQLDatabase *master = nullptr);
    ~TFormBankKontirozo() override;

    // The company's settings; read from the program settings when not set.
    std::optional<BankPostingSettings> Settings;

    // Shows the form modally: 1 confirmed, 2 cancelled. The header is the
    // bank voucher's BIZFEJ row (inserted, edited or only viewed); its FT1
    // and FT2 are set for a journal kept at an average rate.
    int RunBankPosting(Tunisqldataset &header, bool editable, QString &partnerCode,
                       QString &direction, bool &vatScreen, double &vatAmount, double opening,
                       double closing, double &exchangeRate, const QString &receiptDebit,
                       const QString &receiptCredit, const QString &paymentDebit,
                       const QString &paymentCredit, const QString &receiptText,
                       const QString &paymentText, const QDate &conversionDate,
                       const QString &rateKind, const QString &rateBank,
                       const QString &baseCurrency);

    std::array<QLabel *, Rows> LabelIrany; // "+" receipt, "-" payment
    QLabel *LabelNyito, *LabelZaro, *LabelSzamoltZaro;
    QLabel *LabelAfaMegj;
    QCheckBox *cbbevarf;
    QLabel *LabelBevarf;
    QWidget *PanelWait;
    QProgressBar *ProgressBar1;
    QPushButton *Btnszovegmasolas, *BtnPossz;
    QPushButton *BtnBevetel, *BtnKiadas;
    QPushButton *Btnkbpar, *BtnKerEbsz, *BtnPostafile, *BtnShow, *btnPuegy;
    QPushButton *BtnPartnerv;

    BankStatementPosting *Model() { return m_model.get(); }

    void BtnOKClick() override;
    void BtnszovegmasolasClick();
    void BtnPosszClick();
    void BtnBevetelClick();
    void BtnKiadasClick();
    void BtnkbparClick();
    void BtnKerEbszClick();
    void BtnPostafileClick();
    void BtnShowClick();
    void btnPuegyClick();
    void cbbevarfClick();
    void Chooser(PostingField field) override;

protected:
    void reject() override;
    // Runs the leaving rule of a field; false when it refuses. `next` is
    // where the cursor goes.
    bool FieldLeft(int row, PostingField field, const QWidget *next) override;
    void AmountEntered(int row) override;
    void LoadRow(int row) override;
    VoucherPostingLines *Posting() const override { return m_model.get(); }
    const VoucherPostingCall &PostingCall() const override { return m_call; }
    void FormActivate() override;
    bool SplitAllowed() override;
    double SplitAtEntry() override { return m_enteredAmount; }
    void ShowBalances() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool FormKeyUp(QKeyEvent *e) override;

private:
    bool AccountLeft(int row, PostingField field, const QWidget *next);
    void ShowMessages(const QList<BankLineError> &messages);
    void LinkedVoucherSearch();
    void TakeChosenVoucher(LinkedSearchForm &form);
    QString DirectionOfLine() const;

    std::unique_ptr<BankStatementPosting> m_model;
    BankPostingCall m_call;
    Tunisqldataset *m_header = nullptr;
    QDate m_date1;
};

} // namespace wz
