#pragma once
// TformVelmoraDorva ("VELMORA DORVA adatfeladás V0.95"): the period, the
// account prefixes of the lines to export, the result folder; "&Indítás"
// writes the workbook and its text copy (dorvaexport.h).

#include "customerfirm/dorvaexport.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TformVelmoraDorva : public QDialog {
public:
    explicit TformVelmoraDorva(TUniSQLDatabase &company, QWidget *parent = nullptr,
                               const QDate &today = QDate::currentDate());

    QSpinBox *SpinEv;
    QSpinBox *SpinHo;
    QLineEdit *EditKolTart;
    QLineEdit *EditKolKov;
    QCheckBox *CheckBeruhazas;
    QLineEdit *EditBerTart;
    QCheckBox *CheckPenztar;
    QLineEdit *EditPnzKov;
    QCheckBox *CheckPartner;
    QLineEdit *EditOutPath;
    QPushButton *BtnF2;
    QLineEdit *EditFileName;
    QLineEdit *EditTartozik; // the debit prefixes in use
    QLineEdit *EditKovetel;  // the credit prefixes in use
    QPushButton *BtnInditas;
    QPushButton *BtnMegsem;

    // The settings as the fields hold them.
    DorvaSettings Settings() const;
    void BtnInditasClick();
    void BtnF2Click();

private:
    void ShowPrefixes();
    void ShowFileName();

    TUniSQLDatabase &m_company;
};

} // namespace wz
