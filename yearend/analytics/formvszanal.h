#pragma once
// TFormVSzanal "Vevő/Szállító analitika": the parameters of the customer/
// supplier analytics of one account. OK checks them, remembers the ageing
// thresholds (vszanal.ini) and runs the report form; the form stays open for
// another run. Option program B's currency twin (TFormVSzanalDev) is this
// form with a currency list in place of the date kind.
//
// TFormVszanal1 and TFormVszanal2 are the progress windows of a run (the
// full lists and the narrow item list): their timer runs the build once.

#include "yearend/analytics/vszanal.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;
class TprogressDisplay;

class TFormVSzanal : public QDialog {
public:
    explicit TFormVSzanal(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QSpinBox *EditEv, *EditHotol, *EditHoIg;
    TdateEdit *Editkelte;
    QLineEdit *EditFksz, *EditFksze, *EditPazon;
    QLabel *LblFksz, *LblFksze, *LblPazon;
    QPushButton *BtnFksz, *BtnPazon;
    TdateEdit *EditEsdattol, *EditEsdatig;
    QComboBox *cbDatumTipus = nullptr; // the forint form only
    QComboBox *CBpenznem = nullptr;    // the currency form only
    std::array<QSpinBox *, 5> EditTul{};
    std::array<QPushButton *, 5> Buttons{};
    QCheckBox *CBnyitott, *CBTulfizkell, *CBkorabbiak, *CBIBSZ1sor;
    QRadioButton *RGEljaras0, *RGEljaras1;
    QComboBox *CBreszletesseg, *CBListaForma, *CBsorrend;
    QPushButton *BtnOK, *BtnMegsem;

    // Runs a checked parameter record; by default the report form of its
    // layout, shown modally. Tests put their own here.
    std::function<void(const VszAnalParams &)> RunReport;

    void BtnOKClick();
    void DueDateButtonClick(int k); // 1-5
    void EditFkszExit();
    void EditFkszeExit();
    void EditPazonExit();
    void ReportKindChanged();
    // The record of the controls as they stand.
    VszAnalParams Params() const;

protected:
    TFormVSzanal(TUniSQLDatabase &company, QWidget *parent, bool currencyRun);
    void showEvent(QShowEvent *event) override;
    bool CurrencyRun() const { return m_currencyRun; }

private:
    void Build();
    void FormActivate();
    QString AccountName(const QString &account, int year);

    TUniSQLDatabase &m_company;
    bool m_currencyRun;
};

// The progress window of a run; the timer's first tick runs the build and
// the window closes when it is done. A database error is shown and the
// window stays with the failed step red.
class TFormVszanalRun : public QDialog {
public:
    TFormVszanalRun(TUniSQLDatabase &company, const VszAnalParams &params, QWidget *parent);
    ~TFormVszanalRun() override;

    VszAnalParams Params;
    QTimer *Timer1;
    bool StartPrinter = true;

    void Timer1Timer();

private:
    TUniSQLDatabase &m_company;
    TprogressDisplay *m_progress;
};

class TFormVszanal1 : public TFormVszanalRun {
public:
    using TFormVszanalRun::TFormVszanalRun;
};

class TFormVszanal2 : public TFormVszanalRun {
public:
    using TFormVszanalRun::TFormVszanalRun;
};

} // namespace wz
