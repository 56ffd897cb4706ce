#pragma once
// What the headers of bank and general-journal vouchers share over the
// driver's BIZFEJ row: the year and journal labels, the number field with
// the journal's edit mask and its keys (F3/Down one less, F4/Up one more,
// F5 the next sub-number), the month field with its keys (0 to 14), the
// date, the currency list, the duplicate test as the number is left, the
// new-voucher defaults, the stored and view set-ups, the first activation
// and the checks every header makes. Each header adds its own panel, checks
// and OK.

#include "vouchers/bank/bankvoucherheader.h"

#include <QDate>
#include <QDialog>

#include <functional>

class QComboBox;
class QFormLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TUniSQLDatabase;
class TUniSQLTable;
class TSqlField;

namespace wz {

class TDataSource;
class TDBDateEdit;
class TDBEditBase;

class VoucherHeaderForm : public QDialog {
public:
    // The date row comes before the month row when `dateFirst`. The date and
    // month kept for the next new voucher of the program run are the
    // header's own; the month check takes 0 to `lastMonth`.
    VoucherHeaderForm(TUniSQLDatabase &company, QWidget *owner, bool dateFirst,
                      QDate &lastVoucherDate, int &lastPostingMonth, int lastMonth);
    ~VoucherHeaderForm() override;

    // The row's key, dates, month, user and workstation of a new voucher.
    virtual void SetNewVoucherDefaults();
    // A stored voucher: the number fixed.
    virtual void SetupStoredVoucher();
    // A view: nothing to edit but OK and Cancel.
    void SetViewOnly();

    // Worked out when the header is confirmed.
    bool Forint = true;

    // Set by the driver before the set-up: a new voucher shows KOVSZAM even
    // when the journal's numbers are typed.
    bool ProposeNumber = true;
    // Runs once the header checks passed: the posting lines and the VAT
    // step; its result (1 confirmed, 2 cancelled) closes the form.
    std::function<int()> PostingStep;
    const BankHeaderJournal &Journal() const { return m_journal; }

    QLabel *Label1Ev, *LabelNaplo, *LabelKeys, *LabelMonthKeys;
    QFrame *PanelAzon;
    QLineEdit *EditBizszam;
    TDBEditBase *DBEhonap;
    TDBDateEdit *DBEEdit2;
    QComboBox *DBCPenznem;
    QPushButton *BtnMinusz, *Btnplusz, *BtnPer;
    QPushButton *BtnOK, *BtnOK2, *BtnCANCEL;

    // The header checks, then PostingStep, whose result closes the form.
    virtual void BtnOKClick() = 0;
    // At the bottom right of the owner (5 where it would leave the screen).
    void PlaceAtOwnerCorner(QWidget *owner);
    // Shown with its OK run at once on the row's values: the posting lines
    // follow directly, or the failed check's message. Its result.
    int OkAtOnce();

    void BtnMinuszClick();
    void BtnpluszClick();
    void BtnPerClick();
    void EditBizszamExit();
    void MonthKey(int step);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // The form laid out with its own panel under the identifier rows, the
    // buttons connected (Cancel closes with `cancelResult`), coloured, with
    // its help context. The last step of a header's constructor.
    void CompleteForm(QFrame *ownPanel, int cancelResult, int helpContext);
    // What a header adds to the first showing, before the focus is placed.
    virtual void ActivateOwn() {}
    // A check failed: its message, and the field the cursor goes to.
    using CheckFailed =
        std::function<void(const QString &text, const QString &detail, QWidget *field)>;
    // A header's own checks, after the month's and before the year's.
    virtual void OwnChecks(const CheckFailed &) {}
    // Every check shows its message before the form decides; false when one
    // failed.
    bool HeaderChecks();
    // The start of every OK: the edits into the row, the date and the month
    // kept for the next voucher.
    void TakeHeaderValues();
    // The end of an OK whose checks passed: PostingStep's result closes the form.
    void RunPostingStep();

    QFormLayout *IdentifierRows() const { return m_rows; }
    // The three number buttons and the OK, OK2, Cancel row, for the layout.
    QHBoxLayout *NumberButtonRow() const { return m_numberButtons; }
    QHBoxLayout *OkButtonRow() const { return m_okButtons; }

    // The row and the journal's values; the labels filled.
    void ReadJournal(TUniSQLTable &header, int year, const QString &journal);
    // The number field takes the journal's edit mask; KOVSZAM shown when
    // the program numbers or a number is proposed.
    void SetupNumberField();
    // The focus on the number, else the month, else OK.
    void FocusFirstField();

    TSqlField &F(const QString &name);
    bool NewMode() const;
    bool ChangeMode() const;
    void WriteField(const QString &name, const QString &value);
    void Refresh();
    void CopyNumberField();
    void SetNumber(const QString &stored);
    // A message while the number field's own exit waits.
    void Tell(const QString &text, const QString &detail = QString());
    // What refuses the number typed for a new voucher of a journal with
    // typed numbers: empty, or taken; empty when it may stand.
    QString TypedNumberProblem();
    // A booking year before the voucher date's year: whether the user wants
    // to correct it.
    bool YearBeforeDateToCorrect(const QDate &date);

    TUniSQLDatabase &m_company;
    TUniSQLTable *m_header = nullptr;
    TDataSource *m_source;
    BankHeaderJournal m_journal;
    int m_year = 0;
    bool m_loading = false;
    int m_modalDepth = 0;

private:
    void FormActivate();

    QFormLayout *m_rows;
    QHBoxLayout *m_numberButtons;
    QHBoxLayout *m_okButtons;
    QDate &m_lastVoucherDate;
    int &m_lastPostingMonth;
    const int m_lastMonth;
    QFrame *m_ownPanel = nullptr;
    bool m_activated = false;
};

} // namespace wz
