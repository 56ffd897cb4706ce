#pragma once
// TCSVEXPIMP: the system's own CSV format. Writes the records of a dataset
// into a separated text file, and appends the lines of such a file to a
// table as records, converting each value by the kind of its field. The
// shipped sample and default tables, the exchange-rate backup and the
// chart-of-accounts copy are files of this format.
//
//     TCSVEXPIMP csv;
//     csv.Datasource = &table;          // a TUniSQLTable for Import
//     csv.CSVnev = "demo/GYUJTOK.csv";
//     csv.OKMsg = false;
//     csv.Import();                     // EDatabaseError when a post fails
//
// The file: Windows-1250, CR LF, one record per line, fields in the
// dataset's order, each followed by the separator (the last one only with
// VegereElvalaszto). Texts are trimmed and written between double quotes
// with every '"' turned into "'" and every ';' into ','; numbers with "." as
// decimal point (4 decimals); dates as yyyy.mm.dd; date-times as nothing.
//
// Import: a line whose value cannot be set (a number or date that cannot be
// read) is reported with its record number and is not posted at all; the
// records before it stay posted. The first question answered "Nem"
// silences the reports for the rest of the run.

#include <QString>

#include <functional>

class Tunisqldataset;

namespace wz {

class TCSVEXPIMP {
public:
    TCSVEXPIMP();

    Tunisqldataset *Datasource = nullptr;
    QString CSVnev = QStringLiteral("Export.CSV");
    QString Elvalaszt = QStringLiteral(";"); // the reader uses its first character
    bool Elsonemkell = false;     // export: a first line of field names; import: skip one line
    bool OKMsg = true;            // the closing message
    bool VegereElvalaszto = true; // a separator after the last field too
    // Export for a spreadsheet rather than for this system's own reading: a
    // text that would read as a formula is written as a text
    // (SpreadsheetText, core/text/texthelpers.h).
    bool SpreadsheetTexts = false;

    // Called after each record written or read (its number from 1), so that
    // a caller can show the progress of a long run.
    std::function<void(int record)> OnProgress;

    // Writes the dataset from its first record to the end; returns the
    // number of records. InOutError when the file cannot be written.
    int Export();
    // Appends the file's lines to the dataset (a TUniSQLTable, opened when
    // closed); returns the number of records posted. A missing file gives
    // the message "Nincs meg a CSV file!" and -1.
    int Import();

    // One value of a line, from `pos` on; `pos` ends past the separator.
    static QString ReadValue(const QString &line, qsizetype &pos, QChar separator);
};

// Whether further import errors are shown in this run (the process-wide
// switch; on at every new object and every run).
bool &CsvErrorMessagesWanted();

} // namespace wz
