#pragma once
// The SQL console's rules: the parameter lines of a stored query, the
// filling of the typed values into the statement (as typed: running what
// the administrator typed is the console's purpose), and the result written
// as a CSV file or as the HTML table that the desktop opens for printing.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Tunisqldataset;

namespace wz {

// A statement declares at most this many parameters.
inline constexpr int kMaxSqlParameters = 21;

struct SqlParameterLine {
    int line = 0;    // the line's index in the statement
    QString caption; // from the 10th character to the "="
    QString name;    // after the "=", up to a blank or "*"
};

// The lines holding "/* PARAM " and "=", in line order.
QList<SqlParameterLine> ParseSqlParameters(const QStringList &lines);

// Every ":NAME" of the text (any case, not part of a longer name) replaced
// by the value, unchanged.
QString FillSqlParameters(QString text, const QList<SqlParameterLine> &parameters,
                          const QStringList &values);

// The result as the CSV writer makes it: ";" after every field, no header
// line, texts that would read as formulas written as texts (the file is
// meant for a spreadsheet); the writer's completion message is shown.
// Returns the rows written.
int ExportResultCsv(Tunisqldataset &result, const QString &fileName);

// The result as an HTML table: the title as heading, the date, the column
// titles and every row; titles and values HTML-escaped.
void WriteResultHtml(Tunisqldataset &result, const QStringList &columnTitles,
                     const QString &fileName, const QString &title, const QDate &date);

} // namespace wz
