#pragma once
// The work-number listing forms of option program A: TFormMszKontRep
// "Munkaszám - Kontírszám lista", its twin TFormMszRKontRep "Munkaszám
// részlet - Kontírszám lista" (always a part of the work number, account
// classes only, detailed only; it closes after the report) and
// TFormMszOszRep "Összesített Munkaszám eredmény kimutatás".

#include "yearend/worknumbers/worknumberlists.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TFormMszKontRep : public QDialog {
public:
    explicit TFormMszKontRep(TUniSQLDatabase &company, QWidget *parent = nullptr)
        : TFormMszKontRep(company, WorkNumberVariant::Accounts, parent)
    {
    }

    QSpinBox *EditEv, *EditHoTol, *EditHoig;
    TdateEdit *dateEditKelte;
    QRadioButton *RBOsztaly, *RBTartomany;
    std::array<QCheckBox *, 10> CBOsztaly{};
    QLineEdit *EditFkszTol, *EditFkszIg;
    QRadioButton *RBMaszk, *RBIntervallum, *RBNemUres, *RBMinden;
    QLineEdit *EditMaszk, *EditMszTol, *EditMszIg;
    QCheckBox *CBResz; // none in the twins
    QLineEdit *EditResz;
    QComboBox *CBRendezes; // none in the summary
    QRadioButton *RBReszletes, *RBOsszesen; // TFormMszKontRep only
    QPushButton *BtnOK, *BtnMegsem;

    void BtnOKClick();
    WorkNumberRequest Request() const;

protected:
    TFormMszKontRep(TUniSQLDatabase &company, WorkNumberVariant variant, QWidget *parent);

private:
    void UpdateFields();

    TUniSQLDatabase &m_company;
    WorkNumberVariant m_variant;
};

class TFormMszRKontRep : public TFormMszKontRep {
public:
    explicit TFormMszRKontRep(TUniSQLDatabase &company, QWidget *parent = nullptr)
        : TFormMszKontRep(company, WorkNumberVariant::PartAccounts, parent)
    {
    }
};

class TFormMszOszRep : public TFormMszKontRep {
public:
    explicit TFormMszOszRep(TUniSQLDatabase &company, QWidget *parent = nullptr)
        : TFormMszKontRep(company, WorkNumberVariant::Summary, parent)
    {
    }
};

} // namespace wz
