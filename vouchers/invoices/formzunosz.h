#pragma once
// TFormZunosz ("Bizonylat fő adatai"): the header of an invoice, cash,
// opening, liability or VAT-bearing general-journal voucher over the
// driver's BIZFEJ table, whose state is the mode (insert new, edit modify,
// browse view), with the voucher's partner. The form writes no BIZFEJ row;
// the rules live in voucherheader.h, headerchecks.h and voucherpartner.h.
//
//     TFormZunosz form(company);
//     form.SetupForJournal(header, 2024, "K1");   // header open, appended
//     form.SetNewVoucherDefaults();
//     if (form.exec() == 1) ... form.ExchangeRate, form.VatDirection, form.PartnerCode()

#include "core/sql/voucherkey.h"
#include "vouchers/invoices/headerchecks.h"
#include "vouchers/invoices/voucherheader.h"
#include "vouchers/invoices/voucherpartner.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TUniSQLTable;
class TSqlField;

namespace wz {

struct CommandFileHeader;
class TDataSource;
class TDBDateEdit;
class TDBEditBase;

// The header's modal results besides Qt's own.
inline constexpr int kHeaderStored = 1;
inline constexpr int kHeaderDeclined = 2; // a duplicate source number not stored
inline constexpr int kHeaderCancelled = 5;

class TFormZunosz : public QDialog {
public:
    // The master connection converts currencies: the data module's unless the
    // caller names another.
    explicit TFormZunosz(TUniSQLDatabase &company, TUniSQLDatabase *master = nullptr,
                         QWidget *owner = nullptr);
    ~TFormZunosz() override;

    // Set by the driver before the set-up.
    bool ProposeNumber = true;
    void SetupForJournal(TUniSQLTable &header, int year, const QString &journal);
    void SetNewVoucherDefaults();
    // A stored voucher shown without its journal's settings: the journal
    // label holds the code only.
    void SetupWithoutJournal(TUniSQLTable &header, int year, const QString &journal);

    // Handed to the driver after OK.
    QString VatDirection;
    double ExchangeRate = 0;
    QString RateBank = QStringLiteral("OTP");
    QString RateKind = QStringLiteral("K");
    bool Forint = true;
    bool CompanyReserved = false;
    double Gross = 0, Net = 0, VatShare = 0;
    QString PartnerCode() const; // stored form, without "-"
    const HeaderJournal &Journal() const { return m_journal; }
    int Year() const { return m_year; }

    // Kept for the VAT and posting steps of the entry driver.
    double VatLawRate = 0;      // the exchange rate as the VAT screen left it
    double SelfAssessedVat = 0; // returned by the VAT screen
    QDate VatDate;
    QString VatSourceNumber; // handed to the VAT lines
    QString JournalAccount;  // from the journal's template lines
    // Set when a simplified credit note was made from this header: the
    // driver opens the credit note for change.
    std::optional<VoucherKey> ReopenRequest;

    // The totals panel: net, gross and their difference as VAT.
    void ShowTotals(double net, double gross);
    // The partner of a stored voucher, loaded with its code counting as the
    // code on entry, so that payment mode, due date and currency stay.
    void ShowStoredPartner(const QString &shownCode);
    bool CreditNoteChosen() const;

    QLabel *Label1Ev, *LabelNaplo, *LabelPbank, *LabelFizetendo;
    QLineEdit *EditBizszam;
    QComboBox *CBJelleg, *CBirany, *DBCFizmod, *DBCPenznem;
    QLabel *LabelJelleg;
    QPushButton *BtnIPLUSZ, *BtnIMinusz;
    TDBDateEdit *DBEEdit2, *DBEDatum1, *DBEDatum3;
    TDBEditBase *DBEEbizszam, *DBEhonap, *DBEdit1, *DBEdit2, *DBEdit3;
    QLineEdit *EditPazon;
    QPushButton *BtnParval;
    QCheckBox *DBCkisadozo;
    QFrame *PanelFoszamok;
    QLineEdit *EditNetto, *EditAFA, *Editbrutto;
    QGroupBox *PanelPartner;
    QLineEdit *EditPnev1, *EditPnev2, *EditpIrsz, *EditPvaros, *EditPcim, *EditOrszag, *EditAdosz,
        *EditEUadoszam, *editPbank, *editPbankszla;
    QPushButton *BtnMinusz, *Btnplusz, *BtnPer, *BtnJovair, *BtnKapcsbiz;
    QPushButton *BtnOK, *BtnOK2, *BtnCANCEL;

    // Handlers, as the form's controls call them.
    void BtnOKClick();
    void FormActivate();
    void EditBizszamExit();
    void DBEEdit2Exit();
    void DBEhonapExit();
    void DBEEbizszamExit();
    void EditPazonExit();
    void EditPnev1Exit();
    void EditAdoszExit();
    void EditEUadoszamExit();
    void BtnParvalClick();
    void BtnJovairClick();
    void NumberKey(int key); // F3, F4, F5
    void DirectionButton(bool receipt);
    void CBiranyChange();
    void CBiranyExit();
    // The month field's F3 / F4.
    void MonthKey(int step);

    bool PartnerChanged() const { return m_partnerChanged; }
    bool PartnerLoaded() const { return m_partnerLoaded; }
    int PaymentDays() const { return m_paymentDays; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    TSqlField &F(const QString &name);
    bool NewMode() const;
    bool ModifyMode() const;
    bool ViewMode() const;
    bool IsPt() const { return m_journal.kind == QLatin1String("PT"); }
    QString NumberText() const;
    QString StoredNumberText() const;
    void SetNumberText(const QString &number);
    void SetPaymentModeList(const QString &code);
    void WriteField(const QString &name, const QString &value);
    void WriteDate(const QString &name, const QDate &date);
    void ApplyCommandFileHeader(const CommandFileHeader &h);
    QDate DateOf(const QString &name);
    void Refresh();
    // Messages and questions of the form; the form becomes active again after each.
    void Tell(const QString &text, const QString &detail = QString());
    bool Ask(const QString &t1, const QString &t2, const QString &t3, const QString &caption);
    void Reactivated();
    void RunCashProposal();
    bool CheckTaxNumber();
    bool PartnerStep();
    bool NewPartnerStep();
    bool KeepExistingAnswer(const QString &first, const QList<FoundPartner> &found,
                            PartnerListKind kind, bool loadFirst);
    PartnerPanel Panel() const;
    void ShowPanel(const PartnerPanel &panel);
    void ClearPartner();
    void LoadPartnerCode(const QString &code);
    // A finding of the OK's checks shown or asked, its field focused.
    HeaderAnswer Answer(const HeaderFinding &finding);
    QWidget *FieldOf(HeaderField field) const;
    // The fields as the checks of the OK read them.
    HeaderCheckInput CheckInput();
    void DetermineRate();

    TUniSQLDatabase &m_company;
    TUniSQLDatabase *m_master;
    TUniSQLTable *m_header = nullptr;
    TDataSource *m_source;
    HeaderJournal m_journal;
    int m_year = 0;
    QString m_editMask;
    int m_paymentDays = 8;
    bool m_firstActivation = true;
    bool m_inOwnModal = false;
    int m_modalDepth = 0;
    bool m_activating = false;
    bool m_partnerChanged = false;
    bool m_partnerLoaded = false;
    bool m_settingPanel = false;
    QString m_codeOnEntry;
    QDate m_dateOnEntry;
    bool m_failed = false;
};

// "Már van ilyen eredeti bizonylatszám": the vouchers of the year with the
// same source number and the three answers.
class TFormDuplaEbiz : public QDialog {
public:
    static constexpr int Correct = 6, StoreAnyway = 7, DoNotStore = 2;
    TFormDuplaEbiz(const QList<DuplicateSourceVoucher> &rows, QWidget *owner = nullptr);
};

} // namespace wz
