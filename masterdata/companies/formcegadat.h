#pragma once
// TFormCegadat ("Cégadatok"): the company's data of one accounting year,
// opened straight in edit mode on the year's CEG row (a new year starts as a
// copy of the newest one). "&Rendben" writes afanyv.ini, tests the
// online-invoice technical user, checks the fields and saves; the form closes
// itself half a second after the edit ended.

#include "core/sql/unisqltable.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wz {

class TCurrencyEdit;
class TdateEdit;

// The main window's "Cégadatok": asks the year ("Cég adatok") and shows the
// form on the data module's company connection.
void ShowCompanyData();
// Leaves one CEG row of the year (asking which, when there are several
// different ones) and shows the form on the company connection.
void ShowCompanyDataOfYear(int year, TUniSQLDatabase &company);

class TFormCegadat : public QDialog {
public:
    TFormCegadat(int year, TUniSQLDatabase &company, QWidget *parent = nullptr);

    TUniSQLTable Ceg;

    QLineEdit *EditEV;
    QLineEdit *EditCEGNEV1;
    QLineEdit *EditCEGNEV2;
    QLineEdit *EditIRSZ;
    QLineEdit *EditVAROS;
    QLineEdit *EditUTCA;
    QLineEdit *EditADOSZAM;
    QLineEdit *EditCEGJEGYZ;
    QLineEdit *EditCEGVEZETO;
    TdateEdit *DateALAKULT;
    TdateEdit *DateBEJEGYZ;
    QLineEdit *EditUGYINT;
    QComboBox *ComboARFBANK;
    QComboBox *ComboARFTIP;
    QComboBox *ComboAFATip[4];
    QLineEdit *EditAFATOL[4];
    QLineEdit *EditAFAIG[4];
    TCurrencyEdit *EditTORZSTOKE;
    QComboBox *ComboBANKNEV;
    QLineEdit *EditBANKSZLA;
    QLineEdit *EditTARTALEK;
    QCheckBox *CheckCSAKHUF;
    QCheckBox *CheckPENZFORGAFA;
    QComboBox *ComboADOTIPUS;
    QLineEdit *EditVESZTESEF;
    QLineEdit *EditNYERESEG;
    QGroupBox *GroupNav;
    QLineEdit *EditTECUSR;
    QLineEdit *EditTECPSW;
    QLineEdit *EditTECSNK;
    QLineEdit *EditTECREK;
    QLineEdit *EditTECVAT;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    int Year() const { return m_year; }
    bool Editing() const { return m_editing; }

    // "&Rendben" (F9, Enter with CR_TAB 2): the checks in their order, then save.
    void BtnOKClick();
    // "&Mégsem" (Esc): the edit ends without saving.
    void BtnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void StartEdit();
    void LoadFields();
    bool StoreFields();
    bool StoreDates();
    void TestTechnicalUser();
    void EndEdit(bool save);
    QString SecretToStore(int index, const QLineEdit *edit) const;

    int m_year;
    TUniSQLDatabase &m_company;
    bool m_activated = false;
    bool m_editing = false;
    QStringList m_banks;
    // A stored secret that the key file does not open: kept unless retyped.
    QString m_unreadableSecret[3];
};

} // namespace wz
