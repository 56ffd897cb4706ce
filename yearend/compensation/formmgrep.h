#pragma once
// TFormMGRep "Mezőgazdasági kompenzáció kimutatás": year, months, the
// summary or a detail of one or every partner; a completed listing closes
// the form.

#include "yearend/compensation/mgrep.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TFormMGRep : public QDialog {
public:
    explicit TFormMGRep(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QSpinBox *EditEv, *EditHotol, *EditHoig;
    QRadioButton *RBPossz, *RBPartner, *RBOsszpartner;
    QLineEdit *EditPazon;
    QPushButton *SpeedButton1;
    QLabel *LabelPnev;
    TdateEdit *dateEditKelte;
    QPushButton *BtnOK, *BtnBezaras;

    void BtnOKClick();
    CompensationRequest Request() const;

private:
    TUniSQLDatabase &m_company;
};

} // namespace wz
