#pragma once
// What the bank statement's and the general-journal voucher's posting forms
// ("Kontirozás") share: the header fields above the six rows, the bracket
// and currency of each row, the line's account name, partner name and tax
// number below, the amount views, the line tools, the economic events, the
// F10 VAT line, and the keys and leaving rules that run alike. The forms
// build their layouts from these pieces and add what only they have.

#include "masterdata/postinglines/kontirrekordok.h"
#include "vouchers/postinglines/postingrowsform.h"
#include "vouchers/postinglines/voucherpostinglines.h"

#include <array>
#include <initializer_list>
#include <optional>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wz {

// The captions the two forms give the same buttons differently.
struct VoucherPostingCaptions {
    QString insert;    // Btnsorins
    QString eventCode; // BtnGEKod
    QString vatScreen; // BtnAFA
};

class VoucherPostingForm : public PostingRowsForm {
public:
    TKontirRekordok Lines;

    std::array<QLabel *, Rows> LabelPenznemSor; // the currency of the amount shown
    std::array<QLabel *, Rows> LabelJel;        // the bracket of the current row
    QLineEdit *DBEditEv, *DBEditTipus, *DBEditBizszam, *DBEditHo, *DBEditDatum, *DBEditPenznem;
    QLabel *LabelSor, *LabelGyNev, *LabelPNev, *LabelAdoszam, *LabelOsszegCim;
    QCheckBox *CBAfa;
    QPushButton *BtnSordel, *Btnsorins, *Btnsormasol, *BtnBont;
    QPushButton *BtnDev, *BtnOSSZEG2, *BtnOSZZEG1;
    QPushButton *BtnGazdes, *BtnGEKod;
    QPushButton *BtnAFA, *BtnOK, *BtnOK2, *BtnCancel;

    AmountMode Mode() const { return m_mode; }

    virtual void BtnOKClick() = 0;
    void BtnAFAClick();
    void BtnSordelClick();
    void BtnsorinsClick();
    void BtnsormasolClick();
    void BtnGazdesClick();
    void BtnGEKodClick();
    void BtnBontClick();
    void SwitchMode(AmountMode mode);
    // F2 and the chooser buttons.
    virtual void Chooser(PostingField field) = 0;

protected:
    // The master connection converts currencies: the data module's unless the
    // caller names another.
    VoucherPostingForm(TUniSQLDatabase &company, QWidget *owner, TUniSQLDatabase *master,
                       const VoucherPostingCaptions &captions);

    // --- what the form says ------------------------------------------------------
    // The lines being edited; nothing before the form is run.
    virtual VoucherPostingLines *Posting() const = 0;
    virtual const VoucherPostingCall &PostingCall() const = 0;
    virtual void FormActivate() = 0;
    // "F11 Bontás" may run, and what the amount cell held when entered.
    virtual bool SplitAllowed() = 0;
    virtual double SplitAtEntry() = 0;
    // The name shown for a partner code that is not found.
    virtual QString UnknownPartnerName() const { return QString(); }
    // The balances below the rows, on a form that has them.
    virtual void ShowBalances() {}
    virtual bool FormKeyDown(QKeyEvent *e);
    virtual bool FormKeyUp(QKeyEvent *e);

    // --- layout pieces -----------------------------------------------------------
    // The header fields, then a stretch.
    QHBoxLayout *HeaderFieldsRow();
    // The column titles, the amount caption and the six rows (row fields in
    // columns 1 to 4 and 6 to 8, the bracket in 0, the currency in 5).
    QGridLayout *RowsGrid();
    // The line number, the captions and labels of the text and partner; the
    // text cell (0, 2) is the form's.
    QGridLayout *LineDetailsGrid(QPushButton *partnerButton);
    static QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons);
    // The VAT button, a note beside it when given, and the OK and cancel buttons.
    QHBoxLayout *ConfirmRow(QWidget *note = nullptr);

    // --- what both forms do --------------------------------------------------------
    void showEvent(QShowEvent *event) override;
    int PlaceLimit() const override;
    void Reach(int place) override;
    void ShowRows() override;
    virtual void LoadRow(int row);
    void StoreRow() override;
    bool RowsEditable() const override { return Editable(); }
    bool Editable() const { return PostingCall().editable; }
    QString YearText() const;
    // The cursor on the first place, nothing shown of a partner.
    void ResetCursor();
    void ShowVoucherHeader();
    void SetFieldsReadOnly(bool readOnly);
    void ShowPartner(const QString &shownCode);
    void Tell(const FieldOutcome &o);
    void AfterLineOperation(PostingField field);
    // F8, F7 and the insert button: the tool on the current line while its
    // button is enabled.
    void LineTool(QPushButton *button, bool (VoucherPostingLines::*tool)(int));
    // A collective or unknown account typed: the chooser offers the accounts
    // from the typed code on. The account's name is shown.
    PostingAccount AccountOfField(int row, PostingField field);
    // The leaving rules that run alike.
    bool JournalFieldLeft(int row);
    bool WorkNumberFieldLeft(int row);
    bool PartnerFieldLeft(int row);
    // The row filled from its settled voucher shown again, with its partner.
    void ShowLinkedLine(int row);

    // --- choosers --------------------------------------------------------------------
    // The settled voucher searched from the line's year and `journal`; false
    // when nothing was chosen.
    bool ChooseLinkedVoucher(TKontirRekord &r, QString journal);
    void ChooseWorkNumberInto(TKontirRekord &r);

    // --- running and OK ----------------------------------------------------------------
    // The settings of the program, for a caller that set none.
    static void ReadProgramPostingSettings(VoucherPostingSettings &settings);
    // OK and cancel say whether anything is stored.
    void ShowEditingCaptions(bool editable);
    // The field being edited completed and stored first; false when OK may
    // not go on.
    bool BeginOk();
    // OK refused: the cursor on the line and field named, when named.
    void StayAfterOk(int line, const std::optional<PostingField> &field);

    TUniSQLDatabase &m_company;
    TUniSQLDatabase *m_master;
    QString m_partnerShown; // the partner code whose name the labels show
    AmountMode m_mode = AmountMode::Voucher;
    double m_enteredAmount = 0;
    bool m_activated = false;
};

} // namespace wz
