#pragma once
// Writing a whole dataset to an XML, CSV or HTML file. Each routine walks the
// dataset from its first record to its end and writes a text file in the
// program's code page (Windows-1250) with CR LF line ends; a secret field
// (fielddisplay.h) is never written. A file that cannot be written raises
// InOutError (core/text/textfile.h) and nothing is reported as done.
//
// XML: `tableForm` gives the <TABLE>/<TH>/<TR>/<TD> form that names each
// field's type, size, label and width; otherwise one <RECORD> per row with an
// element per field. "&" and "<" in titles and values become entity
// references. HTML escapes "&", "<", ">" and '"' wherever text goes.
// CSV: every field followed by the separator; with quoting, texts are put in
// double quotes and their own double quotes become apostrophes; without it,
// a separator inside a value becomes a blank. The file is meant for a
// spreadsheet: a text that would read as a formula is written as a text
// (SpreadsheetText, core/text/texthelpers.h); numbers stay numbers.

#include "core/sql/unisqldataset.h"

#include <QChar>
#include <QString>

namespace wz {

void ExportDataSetXml(Tunisqldataset &dataset, const QString &fileName, bool tableForm,
                      const QString &title);
void ExportDataSetCsv(Tunisqldataset &dataset, const QString &fileName, QChar separator,
                      bool quoteTexts, bool headerLine);
void ExportDataSetHtml(Tunisqldataset &dataset, const QString &fileName, const QString &title,
                       bool centre, bool columnHeadings);

// The type name the table-form XML writes for a field ("STRING", "INTEGER" ...).
QString ExportTypeName(const TSqlField &field);

} // namespace wz
