#pragma once
// The company list CEGEK of the master database and the company databases it
// names: opening the list (its master tables made when missing), the
// workstation filter, the number of a new company, making a company the
// current one, building a new company's database and dropping one. The form
// TFormCegek (formcegek.h) runs these.
//
// A company's database is "WZUNO" followed by its DBNAME ("DAT001" gives
// WZUNODAT001); DBNAME is "DAT" and at least three digits, SORSZAM its digits.

#include "core/db/formdb.h"
#include "core/settings/programsettings.h" // WriteCurrentCompanyToUserSettings
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqltable.h"

#include <QString>

#include <functional>
#include <stdexcept>

namespace wz {

// "WZUNO" + the trimmed DBNAME.
QString CompanyDatabaseName(const QString &dbName);

// Creates the master database (through the server's own database "mysql",
// with the server settings; errors ignored) and, on the master connection,
// CEGEK and ARFOLYAM with their indexes.
void CreateMasterTables(TUniSQLDatabase &master);

// Connects the master connection anew and opens CEGEK on it; when that
// fails, the master tables are made and it is opened again.
void OpenCompanyList(TUniSQLDatabase &master, TUniSQLTable &cegek);

// Whether the workstation key is one of the keys of TARTALEK: keys are
// separated by "," and each one counts only when a "," follows it; whole
// keys are compared, never parts of them.
bool WorkstationListed(const QString &tartalek, const QString &workstationKey);
// The row condition of the company list on a workstation restricted by
// SHAREDB: the companies whose TARTALEK lists the key.
QString WorkstationCompanyCondition(TUniSQLDatabase &master, const QString &workstationKey);

// The numbers of a new company: the last SORSZAM plus one (1 for an empty
// list or a number that cannot be read), moved on past every DBNAME in use.
struct NewCompanyNumber {
    QString sorszam; // "004", "1000"
    QString dbName;  // "DAT004", "DAT1000"
};
NewCompanyNumber NextCompanyNumber(TUniSQLDatabase &master);

// Number of CEGEK rows with the DBNAME.
int CompaniesWithDbName(TUniSQLDatabase &master, const QString &dbName);

// A row of the list made the current company.
struct CompanyChoice {
    QString alias;     // WZUNO + DBNAME
    QString name;      // CEGNEV
    QString taxNumber; // CEGASZ
    bool hufOnly = false;
};
// The choice of the current row of an open CEGEK (CSAKHUF read when present).
CompanyChoice CompanyChoiceOf(TUniSQLTable &cegek);

// Makes the company current: the settings record and the user settings,
// then the company connection pointed at its database (which
// EnsureCompanyDatabase offers to create when missing).
void SwitchToCompany(TFormDB &dataModule, const CompanyChoice &choice);

// A step of building a new company's database that failed.
class CompanyCreationError : public std::runtime_error {
public:
    CompanyCreationError(const QString &step, const QString &detail);
    const QString &Step() const { return m_step; }
    const QString &Detail() const { return m_detail; }

private:
    QString m_step;
    QString m_detail;
};

// What building a company's database shows and asks on the way.
struct CompanyCreationHooks {
    std::function<void(const QString &stepText)> stepText;
    // The database could not be created on the server: true when the user
    // made it by other means and the build may go on.
    std::function<bool(const QString &databaseName)> madeByOtherMeans;
    // Fills the new company's chart from another company; false: the
    // shipped default chart is loaded instead.
    std::function<bool(const QString &sorszam)> copyChart;
};

// Builds a new company's database for a CEGEK row already saved: creates
// the database, runs create/create1.sql on the company connection (which is
// left connected to it, and CompanyAlias set), fills the chart (copied or the
// default csv/gyujtok.csv), the journals (csv/biztip.csv) and the economic
// events (csv/gazdes.csv), and runs create/creatind1.sql. With the login on,
// the logged-in operator's DOLGOZO row is copied from the company the
// connection was on, so that the new company has an operator.
// CompanyCreationError names the step that failed.
void BuildCompanyDatabase(TFormDB &dataModule, const QString &dbName, const QString &sorszam,
                          const CompanyCreationHooks &hooks);

// Loads a shipped CSV file of the program folder into a table of the
// company connection (";" separated, a separator after the last field, no
// closing message); the number of records, -1 when the file is missing.
int LoadDefaultTable(TUniSQLDatabase &company, const QString &table, const QString &csvFile);

// Drops the company's database (its name checked and backtick-quoted) and
// sends a commit. EDatabaseError when the server refuses.
void DropCompanyDatabase(TUniSQLDatabase &master, const QString &dbName);

// Whether the current user may delete a company (and so drop its database).
bool MayDeleteCompanies();

} // namespace wz
