#pragma once
// TFormPlogLista "Partner változás napló": the period and the list date;
// OK prints the log and closes the form.

#include "yearend/partnerlog/ploglista.h"

#include <QDialog>

class QPushButton;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TFormPlogLista : public QDialog {
public:
    explicit TFormPlogLista(TUniSQLDatabase &company, QWidget *parent = nullptr);

    TdateEdit *dateEditTol, *dateEditIg, *dateEditKelte;
    QPushButton *BtnOK, *BtnBezaras;

    void FormActivate();
    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_company;
};

} // namespace wz
