#pragma once
// The company tables (and the master database's exchange rates) loaded from
// one CSV file per table, whole or not at all.
//
// Every file is read first, by the rules a server bulk load would follow
// (separator, optional enclosing character with a doubled one standing for
// itself, backslash escapes and \N, line end, first-line skip), so a bad file
// is refused before anything changes. Each table to change is then built as
// a staged copy beside it ("<TABLE>_wzcsvuj", made LIKE the table, filled
// with its rows unless it is to be emptied), loaded by multi-row INSERT
// IGNORE of escaped texts, and the after-steps run on the copies. Only then
// do all copies take their tables' places in one RENAME TABLE, which the
// server does whole: a run cut off leaves every table as it was, and the
// next run drops what it left. A named server lock keeps a second
// workstation out for the whole run.

#include "exchange/csv/csvtableset.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class TUniSQLDatabase;

namespace wz {

struct CsvReadRules {
    QChar separator = QLatin1Char(';');
    QString enclosure;                        // empty or one character
    QString lineEnd = QStringLiteral("\r\n"); // "\r\n", "\n" or "\r"
    bool skipFirst = true;
};

struct CsvField {
    QString text;
    bool null = false; // \N
};
using CsvRecord = QList<CsvField>;

// The largest file the import reads.
inline constexpr qint64 kCsvImportMaxBytes = 512LL * 1024 * 1024;

// The records of a Windows-1250 file by the rules. Raises EMessageError
// naming the file (and the line) when it is too large, cannot be read or
// ends inside an enclosed value.
QList<CsvRecord> ReadCsvRecords(const QString &path, const CsvReadRules &rules);

struct CsvImportOptions {
    QString folder;
    std::array<bool, kCsvTables.size()> load{true, true, true, true, true,
                                             true, true, true, true, true};
    std::array<bool, kCsvTables.size()> empty{};
    CsvReadRules rules;
    bool deleteAfter = false;
    bool stepMessages = true;
};

struct CsvTableResult {
    int read = 0;
    int loaded = 0;
    int skipped = 0;
    int warnings = 0;
};

inline const QString CsvImportRunName = QStringLiteral("csvimport");

class TCsvCompanyImport {
public:
    TCsvCompanyImport(TUniSQLDatabase &company, TUniSQLDatabase &master);

    // A message for the user: text and detail (ShowError in the form, the
    // log in the unattended run).
    std::function<void(const QString &text, const QString &detail)> Report;
    // The question before a table is emptied (with step messages on).
    std::function<bool(const QString &table)> AskEmpty;
    std::function<void(int table, bool done)> OnTable;
    // The steps of the run by name ("staged", "swapped"), for the tests.
    std::function<void(const QString &step)> OnStep;

    // The scripts of the program folder's create/ run on the staged copies
    // before they are put in place; creatind1.sql runs on the company at the
    // end as well, also after an error.
    QString DropIndexScript, CreateIndexScript;

    // True when every checked table was loaded. False when refused (a bad
    // file, another workstation); database errors reach the caller, with
    // nothing changed.
    bool Run(const CsvImportOptions &options);
    const std::array<CsvTableResult, kCsvTables.size()> &Results() const { return m_results; }
    // The last run was refused before anything changed.
    bool Refused() const { return m_refused; }

    // The node and leaf marks of the events of `table` (a GAZDES).
    static void FixEventNodeKinds(TUniSQLDatabase &db, const QString &table);

    static QString StagedName(const QString &table) { return table + QStringLiteral("_wzcsvuj"); }
    static QString OldName(const QString &table) { return table + QStringLiteral("_wzcsvregi"); }

private:
    QString Qualified(int table, const QString &name) const;
    void DropLeftOver();
    void LoadRecords(int table, const QList<CsvRecord> &records);
    void RunIndexScript(const QString &path, const QList<int> &staged, bool onStaged);
    void Tell(const QString &text, const QString &detail = QString()) const;

    TUniSQLDatabase &m_company;
    TUniSQLDatabase &m_master;
    std::array<CsvTableResult, kCsvTables.size()> m_results{};
    bool m_refused = false;
};

} // namespace wz
