#pragma once
// TFormPnzjelRep "Pénztár jelentő" and TFormPnzjelRepA "Alap Pénztár jelentő
// (nem von össze biz.számra)": the inputs of the cash report, kept in
// PNZBIZ.INI [PJELENT] of the company folder, and the error panel shown
// before printing when the running balance turned to the credit side.

#include "yearend/cash/cashreport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TFormPnzjelRep : public QDialog {
public:
    explicit TFormPnzjelRep(TUniSQLDatabase &company, QWidget *parent = nullptr)
        : TFormPnzjelRep(company, false, parent)
    {
    }

    QLineEdit *EditFksz;
    QPushButton *SBtnFksz;
    QLineEdit *EditZaro;
    QPushButton *SpeedButtonZaro;
    TdateEdit *dateEditTol, *dateEditIg, *dateEditKelte;
    QComboBox *CBpenznem;
    QSpinBox *SpinHossz; // none in the basic report
    QCheckBox *CBkerekit;
    QPushButton *BTnOk, *BtnBezaras;
    // The error panel.
    QWidget *PanelHiba;
    QListWidget *ListBoxHiba;
    QPushButton *Button1; // "Tovább"
    QPushButton *Button2; // "Nyomtat"

    void FormActivate();
    void BTnOkClick();
    void CBpenznemExit();
    void Button1Click();
    void Button2Click();
    void SBtnFkszClick();
    void SpeedButtonZaroClick();

    CashReportRequest Request() const;

protected:
    TFormPnzjelRep(TUniSQLDatabase &company, bool basic, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    void Print();
    void StoreInputs();

    TUniSQLDatabase &m_company;
    bool m_basic;
    QStringList m_errors;
};

class TFormPnzjelRepA : public TFormPnzjelRep {
public:
    explicit TFormPnzjelRepA(TUniSQLDatabase &company, QWidget *parent = nullptr)
        : TFormPnzjelRep(company, true, parent)
    {
    }
};

} // namespace wz
