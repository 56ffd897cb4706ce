#pragma once
// Deleting one accounting year of the current company, and moving one year
// into a company database of its own.
//
//     if (DeleteYear(company, 2019) == YearRunState::Refused) ...  // another workstation
//     YearSplitOutcome o = SplitYear(company, master, {2019, name, taxNumber, programDir});
//
// Both hold the company's named run lock "yearend". The split copies the
// year under one table lock of the moved tables of both databases, checks
// every copied table's row count against the source, registers the new
// company, and only then deletes the year from the source: a failure before
// the deletion drops the new database (and its CEGEK row) again. A database
// left behind by a split cut off before it was registered is dropped by the
// next split that comes to its name.

#include <QString>
#include <QStringList>

#include <functional>

class TUniSQLDatabase;

namespace wz {

enum class YearRunState { Done, Refused };

// The year's rows of AFA2002, AFA2013 (when the company has it), BIZFEJ,
// BIZTET and BIZTIP, under one lock of the five tables. Refused while
// another workstation runs a year-end step; database errors reach the caller.
YearRunState DeleteYear(TUniSQLDatabase &company, int year);

inline const QStringList kSplitYearTables{
    QStringLiteral("AFA2002"), QStringLiteral("AFA2013"),  QStringLiteral("BIZFEJ"),
    QStringLiteral("BIZTET"),  QStringLiteral("BIZTIP"),   QStringLiteral("CEG"),
    QStringLiteral("GAZDES"),  QStringLiteral("GYUJTOK"), QStringLiteral("MUNKASZA")};
inline const QStringList kSplitWholeTables{QStringLiteral("CIKK"),   QStringLiteral("ELAB"),
                                           QStringLiteral("PARTNER"), QStringLiteral("PKOD"),
                                           QStringLiteral("SZOTAR"), QStringLiteral("TERMEK")};

// The stage names the error message shows.
inline const QString kStageAlias = QStringLiteral("Uj alias képzése");
inline const QString kStageCreate = QStringLiteral("Uj adatbázis kreálása");
inline const QString kStageCegek = QStringLiteral("Uj CEGEK rekord irása");
inline const QString kStageTables = QStringLiteral("Uj Adattáblák létrehozása");
inline const QString kStageCopy = QStringLiteral("Adatok áttöltése");
inline const QString kStageDelete = QStringLiteral("Adatok törlése");

struct YearSplitRequest {
    int year = 0;
    QString companyName;
    QString taxNumber;
    QString programDir; // with its "/": create/create1.sql, create/creatind1.sql
};

// The steps of the form's checklist, in the order they run.
enum class SplitStep { Alias, Database, Tables, Copy, Cegek, Delete, Indexes };

struct YearSplitCalls {
    std::function<void(SplitStep)> stepStarted, stepDone;
    std::function<void(int done, int of, const QString &table)> copyProgress, deleteProgress;
    // Called before each table's copy; tests fail or stop a split there.
    std::function<void(const QString &table)> beforeCopy;
};

struct YearSplitOutcome {
    bool refused = false; // another workstation holds the year-end lock
    bool success = false;
    QString databaseName; // WZUNODAT007
    QString stage;        // the stage that failed
    QString error;
};

YearSplitOutcome SplitYear(TUniSQLDatabase &company, TUniSQLDatabase &master,
                           const YearSplitRequest &request, const YearSplitCalls &calls = {});

} // namespace wz
