#pragma once
// TFormGyorsafa "Gyors ÁFA áttekintés": the quick VAT overview of option
// program A (TQuickVatOverview) for a bookkeeping year and a cut-off date,
// shown as a grid that can be printed. Closing the form drops the work table.

#include "core/sql/unisqlquery.h"
#include "vatreturns/quickvatoverview.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace wz {

class TDataSetModel;
class TdateEdit;

class TFormGyorsafa : public QDialog {
public:
    TFormGyorsafa(TUniSQLDatabase &company, QWidget *parent = nullptr);
    ~TFormGyorsafa() override;

    QSpinBox *EditEv;     // "Könyvelési év:"
    TdateEdit *deTeljdat; // "Teljesítés kelte kissebb mint:"
    QLabel *Label1;       // the company's name
    QTableView *DBGrid1;
    TUniSQLQuery Query;
    QPushButton *BtnOK, *BtnNyomtat, *BtnBezaras;

    void BtnOKClick();
    void BtnNyomtatClick();
    TDataSetModel *Model() const { return m_model; }

    void done(int result) override;

private:
    void DropWork();

    TQuickVatOverview m_overview;
    TDataSetModel *m_model;
    bool m_dropped = false;
};

} // namespace wz
