#pragma once
// TformExcelExport ("Excel adatexport"): the bonus contracts of every partner
// into a workbook (supplementexports.h), the latest ones or all of them.

#include <QDialog>
#include <QString>

class QPushButton;
class QRadioButton;
class TUniSQLDatabase;

namespace wz {

// The save dialog of the customer firm's workbooks ("Excel file neve"): the
// chosen name as an .xlsx file; empty when cancelled.
QString AskWorkbookName(QWidget *parent);

class TformExcelExport : public QDialog {
public:
    explicit TformExcelExport(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QRadioButton *RadioLegkesobbi;
    QRadioButton *RadioMinden;
    QPushButton *BtnExport;
    QPushButton *BtnVissza;

    void BtnExportClick();

private:
    TUniSQLDatabase &m_company;
};

} // namespace wz
