#pragma once
// The sample company WZUNODAT001 of a first start: its database from the
// shipped create scripts and its rows from demo/<table>.csv, registered in
// the master company list. TFormDemocreate ("Példa könyvelés létrehozása")
// shows the steps.

#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;

namespace wz {

class TFormDemocreate : public QDialog {
    Q_OBJECT
public:
    explicit TFormDemocreate(QWidget *parent = nullptr);

    QLabel *LabelStatus;
    QProgressBar *ProgressBar1;
    TUniSQLTable Table1;
    TUniSQLQuery Query1;

    // The status text, padded with blanks as the steps write it.
    void SetStatus(const QString &text);
    void StepIt();
};

// The tables of the sample company, in the order they are filled.
QStringList SampleTables();

// Whether the sample company is to be made. A database that already holds
// rows is dropped only after the question, and only for an administrator; an
// empty one is filled without a question; without a database "I" asks and
// any other value makes it.
bool SampleCompanyWanted(bool databaseExists, bool databaseHoldsRows,
                         const QString &sampleDataCreated, bool administrator);

// Whether the server has the database, and whether any of its tables has rows.
bool DatabaseExists(TUniSQLDatabase &master, const QString &name);
bool DatabaseHoldsRows(TUniSQLDatabase &master, const QString &name);

// The year the demo files are written in. The sample company is made in the
// working year: every year in the files (years, dates, voucher numbers and
// masks) is moved to it as the rows are loaded.
inline constexpr int DemoFileYear = 2026;
// The working year (CurrentYear), or the calendar year when it is none.
int SampleCompanyYear();
// A demo file's text with the demo year moved to `year`: every "2026" that no
// digit stands before (a year, the year of a date or of a voucher number).
QByteArray DemoDataForYear(const QByteArray &csv, int year);

// Builds the sample company: the database (dropped first when it exists),
// its tables, the demo rows of every sample table that the create script
// makes (in SampleCompanyYear()), its indexes, its version stamp and its
// CEGEK row with the company's own tax number. Leaves the company connection
// disconnected and pointed at the sample company. Raises the database error
// of a failing step.
void BuildSampleCompany(TUniSQLDatabase &master, TUniSQLDatabase &company, TUniSQLTable &cegek,
                        TFormDemocreate &form);

// One table from demo/<table>.csv through the CSV reader, moved to `year`.
void LoadSampleTable(TFormDemocreate &form, TUniSQLDatabase &company, const QString &table,
                     int year);

// The tax number of a company database: ADOSZAM of its newest CEG row
// without "-", at most 20 characters; empty without a row.
QString NewestCompanyTaxNumber(TUniSQLDatabase &company);

} // namespace wz
