#pragma once
// The form "ÁFA megosztás" (TfrmAfaar): year, months, revenue and VAT
// accounts, journal and number prefix of the generated voucher, kept in
// AFAAR.INI of the company folder. It works on a connection of its own to
// the company database; the run is RunApportionment (apportionment.h), the
// report TfrmAfaarRep (afaarreport.h).

#include "core/sql/unisqldatabase.h"
#include "optionb/apport/afaarreport.h"
#include "optionb/apport/apportionment.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wz {

class TfrmAfaar : public QDialog {
public:
    TfrmAfaar(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QLineEdit *medEv, *medHo1, *medHo2;
    QLineEdit *medFksz[14]; // medFksz00 .. medFksz13
    QLabel *LabelFksz[3];   // the names beside medFksz00 .. medFksz02
    QLabel *LabelHalmozas;
    QLineEdit *edtValaszt, *dbeBizszam;
    QCheckBox *CBfixszorzo;
    QDoubleSpinBox *CEfixszorzo;
    QPushButton *bbnOk, *bbnMegsem;

    bool Connected() const { return m_ok; }
    // AFAAR.INI in the company's settings folder.
    QString SettingsFile() const;
    void ReadSettings();
    void WriteSettings() const;
    AfaarParams Params() const;
    // The exit checks of the year, months, journal and accounts.
    void CheckYear();
    void CheckMonths();
    bool CheckJournal();
    bool CheckAccount(int field);
    void bbnOkClick();

    // The report printer with its arguments; tests put a stand-in here.
    std::function<void(const QStringList &arguments)> PrintStep;
    AfaarOutcome LastOutcome;

private:
    TUniSQLDatabase m_db;
    bool m_ok = false;
};

} // namespace wz
