#pragma once
// TFormCimlista ("Címlista"): the names and addresses of the customers or
// suppliers with turnover in a period, optionally of one county, and their
// export into a workbook (supplementexports.h).

#include "customerfirm/supplementexports.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class TUniSQLDatabase;

namespace wz {

class TFormCimlista : public QDialog {
public:
    TFormCimlista(TUniSQLDatabase &company, QWidget *parent = nullptr,
                  const QDate &today = QDate::currentDate());

    QSpinBox *SpinEv;
    QSpinBox *SpinHoTol;
    QSpinBox *SpinHoIg;
    QComboBox *ComboMegye;
    QRadioButton *RadioVevok;
    QRadioButton *RadioSzallitok;
    QTableWidget *Grid;
    QLabel *LabelDarab;
    QPushButton *BtnRendben;
    QPushButton *BtnExport;
    QPushButton *BtnBezaras;

    AddressListRequest Request() const;
    void BtnRendbenClick();
    void BtnExportClick();

private:
    TUniSQLDatabase &m_company;
    QList<QStringList> m_rows;
    bool m_suppliers = false; // what the listed rows are
};

} // namespace wz
