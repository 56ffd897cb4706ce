#pragma once
// TFormAFAfelold, "ÁFA zárlat feloldása": opens every final VAT statement
// of a year from the month typed on (vatstatement/vatclosing.h). Option
// program A's edition opens its own listings' closings of AFA2002.

#include <QDialog>

class QLabel;
class QPushButton;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TFormAFAfelold : public QDialog {
public:
    // singleEntry: the program runs on the single-entry VAT lines (AFA20021).
    TFormAFAfelold(TUniSQLDatabase &db, bool singleEntry, QWidget *parent = nullptr,
                   bool optionProgramA = false);

    QLabel *Label1;       // "Feloldandó az összes"
    TdateEdit *DateEdit1; // year and month; the day stays 01
    QLabel *Label2;       // "utáni ÁFA zárlat"
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;

    void FormActivate();
    void BtnOKClick();

private:
    TUniSQLDatabase &m_db;
    bool m_singleEntry;
    bool m_optionProgramA;
};

} // namespace wz
