#pragma once
// TFormKontirozo ("Kontirozás"): the posting lines of an invoice, cash,
// opening or liability voucher, six rows at a time over the places of the
// voucher's TKontirRekordok. The form owns its controls; every rule, check
// and tool runs in InvoicePostingLines and postingproposals.h.
//
//     TFormKontirozo form(company, header form);
//     form.Lines.LoadForHeader(header);        // or the journal's default lines
//     form.CarRepairVat = ...; form.EuDebit = ...;
//     if (form.EditInvoicePostingLines(header, true, ..., gross, net, ...) == 1)
//         ... save the header with gross and net, then form.Lines.Save(header)

#include "masterdata/postinglines/kontirrekordok.h"
#include "vouchers/postinglines/invoicepostinglines.h"
#include "vouchers/postinglines/postingrows.h"

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace wz {

class LinkedSearchForm;
class TCurrencyEdit;

class TFormKontirozo : public QDialog, public PostingRows {
public:
    // The master connection converts currencies: the data module's unless the
    // caller names another.
    TFormKontirozo(TUniSQLDatabase &company, QWidget *owner = nullptr,
                   TUniSQLDatabase *master = nullptr);
    ~TFormKontirozo() override;

    TKontirRekordok Lines;
    // Set before the call.
    double CarRepairVat = 0;
    double CarRentalVat = 0;
    QString EuDebit = QStringLiteral("368");
    QString EuCredit = QStringLiteral("467");
    QString EuText = QStringLiteral("EU-n belüli beszerzés Fiz.ÁFA");
    // The company's settings; read from its files when not set by the caller.
    std::optional<PostingCompanySettings> Settings;

    int EditInvoicePostingLines(Tunisqldataset &header, bool editable, bool linksAllowed,
                                const QString &baseCurrency, const QString &rateBank,
                                const QString &rateKind, const QDate &conversionDate,
                                const QString &receiptDebit, const QString &receiptCredit,
                                const QString &paymentDebit, const QString &paymentCredit,
                                const QString &invoicingCode, double &gross, double &net,
                                double telephoneVat, double euVat, double &fixedRateMarker,
                                double vatLawRate, bool &partnerSettled, QString &direction,
                                QString &partnerCode, const QString &journalAccount);

    QScrollBar *ScrollBar1;
    QLabel *LabelSor;
    QLabel *LabelGyNev;
    QLabel *LabelPNev;
    QLabel *LabelAdoszam;
    QLabel *LabelOsszegCim;
    QLabel *LabelPenznem;
    QLabel *LabelBrutto;
    QLabel *LabelNetto;
    QLabel *LabelAfa;
    // The header's EV, TIPUS, BIZSZAM, EBIZSZAM, HO, DATUM2 and PENZNEM, read-only.
    QLineEdit *DBEditEv, *DBEditTipus, *DBEditBizszam, *DBEditEBizszam, *DBEditHo, *DBEditDatum,
        *DBEditPenznem;
    QPushButton *BtnF2;
    QPushButton *BtnF3, *BtnF4, *BtnF5, *BtnF6, *BtnF7, *BtnF8, *BtnBeszuras;
    QPushButton *BtnF10, *BtnF11, *BtnF12;
    QPushButton *BtnPlusz, *BtnMinusz;
    QPushButton *BtnEbiz, *BtnPartner;
    QPushButton *BtnOK;
    QPushButton *BtnOK2; // "OK": the save step as "&Rendben"
    QPushButton *BtnCancel;

    InvoicePostingLines *Model() { return m_model.get(); }
    AmountMode Mode() const { return m_mode; }
    int CurrentPlace() const { return m_top + m_row; }
    int TopPlace() const { return m_top; }

    void SaveStepClick();
    void SwitchMode(AmountMode mode);
    void EconomicEventClick();
    void CopyClick();
    void DeleteClick();
    void InsertClick();
    void MissingAmountClick();
    void SplitClick();
    void RoundingClick();
    void ChooserClick();
    void PartnerSearchClick();
    void ExternalNumberSearchClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void FormActivate();
    void ShowRows();
    void LoadRow(int row);
    void StoreRow();
    // Runs the leaving rule of a field; false when it refuses.
    bool FieldLeft(int row, PostingField field);
    bool AccountLeft(int row, PostingField field);
    void Show(const FieldOutcome &o);
    void MoveTo(int place, PostingField field);
    void AfterLineOperation();
    // A search's chosen voucher into the current line, the cursor on its number.
    void TakeChosenVoucher(LinkedSearchForm &form);
    void FieldEntered(int row, PostingField field);
    bool Locate(const QObject *w, int &row, PostingField &field) const
    {
        return PostingRows::Locate(w, m_row, row, field);
    }
    bool KeyDown(QKeyEvent *e);
    void AmountMovedThroughDebit();

    TUniSQLDatabase &m_company;
    TUniSQLDatabase *m_master;
    std::unique_ptr<InvoicePostingLines> m_model;
    InvoicePostingCall m_call;
    AmountMode m_mode = AmountMode::Voucher;
    int m_top = 1;
    int m_row = 0;
    double m_enteredAmount = 0;
    bool m_activated = false;
    bool m_loading = false;
    bool m_cancelling = false;
    bool m_leaving = false;
};

} // namespace wz
