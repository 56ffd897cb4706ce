#pragma once
// TFormFkszMsz "Főkönyviszám -- mnukaszám": the balances by ledger account
// and work number (worknumberbalance.h) into a workbook the user names,
// then printed as the report FkszMsz. TFormSql2XLSalExport "XLS export" is
// the progress form of the workbook writer.

#include <QDialog>
#include <QString>

class QProgressBar;
class QPushButton;
class QSpinBox;
class QWidget;
class TUniSQLDatabase;
class TUniSQLQuery;

namespace wz {

class TFormSql2XLSalExport : public QDialog {
public:
    explicit TFormSql2XLSalExport(QWidget *parent = nullptr);
    QProgressBar *ProgressBar1;
};

// WriteQueryToXls with its progress form and the hourglass.
bool WriteQueryToXlsShown(TUniSQLQuery &query, const QString &fileName, QString &error,
                          QWidget *owner);

// The report FkszMsz of an open result: the template into the program
// folder's sema/alap, the data file into the private folder; its path.
QString WriteFkszMszReport(TUniSQLQuery &result, const QString &companyName, int year,
                           int firstMonth, int lastMonth, QWidget *owner);

class TFormFkszMsz : public QDialog {
public:
    TFormFkszMsz(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QSpinBox *EditEv, *EditHoTol, *EditHoig;
    QPushButton *BtnOK, *BtnBezaras;

    void BtnOKClick();

private:
    TUniSQLDatabase &m_company;
};

} // namespace wz
