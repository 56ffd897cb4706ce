#pragma once
// TFormBankLista "Bank lista": year, bank journal, statement dates, list
// date and the kind of list; OK writes it, shows it in the report printer
// and closes the form.

#include "yearend/bank/banklist.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TFormBankLista : public QDialog {
public:
    explicit TFormBankLista(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QSpinBox *EditEv;
    QLineEdit *EditNaplo;
    QPushButton *SBtnNaplo;
    TdateEdit *dateEditTol, *dateEditIg, *dateEditKelte;
    QRadioButton *RBTetel, *RBNyZ, *RBAtlag;
    QPushButton *BtnOK, *BtnBezaras;

    void FormActivate();
    void BtnOKClick();
    void SBtnNaploClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_company;
};

} // namespace wz
