#pragma once
// The company tables (and the master database's exchange rates) written one
// CSV file per table in the system's own CSV format (TCSVEXPIMP). Each file
// is written under a temporary name and renamed when complete; the old file
// of every table, checked or not, is deleted first.

#include "exchange/csv/csvtableset.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TUniSQLDatabase;

namespace wz {

struct CsvExportOptions {
    QString folder; // as typed; see CsvFolderPrefix
    int firstYear = 0;
    int lastYear = 0;
    QString separator = QStringLiteral(";");
    bool columnNames = true;
    std::array<bool, kCsvTables.size()> tables{true, true, true, true, true,
                                               true, true, true, true, true};
    // The older DOS edition's record layouts into its program folder, and
    // the command that runs its loader there (a program and its arguments,
    // run without a shell; empty: the user starts wzunobol.bat).
    bool dos = false;
    QString dosLoader;
};

// Why the folder cannot take the DOS export (the edition's program or its
// record editor missing); empty when it can.
QString CheckDosFolder(const QString &folder);

class TCsvCompanyExport {
public:
    TCsvCompanyExport(TUniSQLDatabase &company, TUniSQLDatabase &master);

    // Before (done false) and after (done true) each table of the set.
    std::function<void(int table, bool done)> OnTable;
    // After each file written: its name and the number of rows.
    std::function<void(const QString &file, int rows)> OnWritten;
    // A message of the DOS mode: text and detail.
    std::function<void(const QString &text, const QString &detail)> OnMessage;

    // Writes the files in the order of the set. Database and file errors
    // reach the caller; the files written before stay.
    void Run(const CsvExportOptions &options);

    // One table: deletes its old file, then (when wanted) writes it.
    // `condition` is the text after WHERE, or empty.
    void ExportTable(const CsvExportOptions &options, int table, const QString &condition);
    // AFA2002 through its 24 columns, the header's year in the range.
    void ExportVatLines(const CsvExportOptions &options);

private:
    void WriteQuery(const CsvExportOptions &options, int table, TUniSQLDatabase &db,
                    const QString &sql);

    TUniSQLDatabase &m_company;
    TUniSQLDatabase &m_master;
    QStringList m_long;
};

} // namespace wz
