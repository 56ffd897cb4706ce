#pragma once
// The chart copy of a new company: the user picks another company of the
// master list, and its chart of accounts (every year) becomes the new
// company's chart with all totals zero. Its balance-sheet definition files
// come along.

#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/common/listcolumns.h"

#include <QDialog>
#include <QString>

#include <functional>

class QPushButton;
class QTableView;

namespace wz {

class TDataSetModel;

// What the company list's wait panel shows while the copy runs.
struct ChartCopyProgress {
    std::function<void(const QString &step)> stepText;
    std::function<void()> rowCopied;
};

// "Számlatükör átvétel": the companies of the master list to copy from.
class TfrmTukorAtv : public QDialog {
public:
    TfrmTukorAtv(TUniSQLDatabase &master, const QString &newNumber, QWidget *parent = nullptr);

    TUniSQLDatabase dbCeg; // the connection to the chosen company's database
    TUniSQLQuery QCegek;
    TDataSetModel *Model;
    QTableView *Grid;
    QPushButton *BtnValaszt;
    QPushButton *BtnAlapertelmezett;

    // Lists the other companies ordered by the field (SORSZAM or CEGNEV).
    void OpenCompanies(const QString &orderField);
    // DBNAME of the current row (trimmed).
    QString ChosenDbName();

private:
    QString m_newNumber;
};

// Copies every GYUJTOK row of the source into the target with the totals
// set to 0 and TARTALEK left out; the number of rows copied.
int CopyChartRows(TUniSQLDatabase &source, TUniSQLDatabase &target,
                  const std::function<void()> &rowCopied = {});

// Fills the new company's chart (its connection and database name) from a
// company the user chooses. True when a chart was copied; false when there
// is no other company, the user asked for the default chart, or the copy
// failed (after its message).
bool CopyChartFromCompany(TUniSQLDatabase &master, TUniSQLDatabase &company,
                          const QString &companyAlias, const QString &newNumber,
                          const ChartCopyProgress &progress = {});

} // namespace wz
