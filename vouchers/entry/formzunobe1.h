#pragma once
// The start forms of a new voucher: the year and the journal are asked, the
// journal is checked (it exists that year, the user may post into it) and
// the entry driver of its kind runs (vouchers/entry/voucherentrystart.h).
//
//   TFormZunoBe1     "Új bizonylat felvitele": every kind, series entry
//   TFormZunoPnzBe1  "Új Pénztár bizonylat felvitele": cash journals
//
// Modal result: that of the last driver run (1: stored), 2 when cancelled.

#include "vouchers/entry/voucherentrystart.h"

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class VoucherStartForm : public QDialog {
public:
    QLabel *LabelEV;
    QLineEdit *EditEv;
    QSpinBox *UpDownEv;
    QLineEdit *EditNaplo;
    QLabel *LabelNaploNev;
    QPushButton *BtnOK;
    QPushButton *BtnOK2;
    QPushButton *BtnCANCEL;
    QPushButton *BtnNaploval;
    QPushButton *BtnEvvaltas;

    // The year field and label (hidden field, red label).
    void SetYear(const QString &year);
    QString Journal() const;
    // A journal code put into the field before the form opens, shown with
    // its name as leaving the field would show it.
    void ProposeJournal(const QString &code);

    void BtnNaplovalClick();
    void BtnEvvaltasClick();
    virtual void BtnOKClick() = 0;
    virtual void EditNaploExit();

    void reject() override;

protected:
    VoucherStartForm(TUniSQLDatabase &company, StartFormKind kind, QWidget *parent);

    // The three checks of OK for the journal field; the journal's kind, or
    // nothing when a check failed (its message shown, focus on the field).
    std::optional<QString> CheckedJournalKind(const QString &year);
    // The journal's NEV and kind (JELLEG, 2 characters); nothing without a row.
    std::optional<std::pair<QString, QString>> JournalOf(const QString &year, const QString &code);
    // The driver of the table runs; nothing (and a message) when the kind
    // cannot be entered yet.
    std::optional<int> RunDriver(StartDriver driver, const QString &year, const QString &journal,
                                 bool proposeNumber);
    virtual void Activated();
    virtual bool KeyDown(QKeyEvent *e);
    // Both OK buttons only while the journal field holds something.
    void UpdateOkButtons();

    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

    TUniSQLDatabase &m_company;
    StartFormKind m_kind;
    QWidget *m_yearRow;
};

class TFormZunoBe1 : public VoucherStartForm {
public:
    explicit TFormZunoBe1(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QGroupBox *RGAFAs;
    QRadioButton *RGAFAsIgen;
    QRadioButton *RGAFAsNem;
    QCheckBox *CBsorozat;
    QCheckBox *CBBizszamotAjanl;

    void BtnOKClick() override;
    void EditNaploChange();

protected:
    void Activated() override;
    void showEvent(QShowEvent *e) override;
};

class TFormZunoPnzBe1 : public VoucherStartForm {
public:
    explicit TFormZunoPnzBe1(TUniSQLDatabase &company, QWidget *parent = nullptr);

    void BtnOKClick() override;
    void EditNaploExit() override;

protected:
    bool KeyDown(QKeyEvent *e) override;
};

// The general start form once, for a kind of the toolbar ("KI", "BE", "PT",
// "BA", "VE") or of the copy command: the stored year and the journal used
// last for the kind (the remembered voucher's in copy mode).
void NewVoucherOfKind(TUniSQLDatabase &company, QWidget *owner, const QString &kind);

// The main menu's "&Bevitele": the general start form again while a voucher
// was stored, each time on the journal used in the previous one.
void RunVoucherEntryLoop(TUniSQLDatabase &company, QWidget *owner, QString &lastJournal);
// The main menu's "&Pénztár": the same with the cash start form.
void RunCashVoucherLoop(TUniSQLDatabase &company, QWidget *owner);
// The main menu's "Másolása": a new voucher of the remembered voucher's kind
// copied from it; nothing while no voucher is remembered.
void CopyRememberedVoucher(TUniSQLDatabase &company, QWidget *owner);

} // namespace wz
