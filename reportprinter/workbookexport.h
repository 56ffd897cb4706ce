// The workbook export of reports: a report data file read band by band, and
// for the reports with a layout (workbooklayouts.cpp) the band's values put
// into cells of one sheet, which is written as an .xlsx file at the end.
//
//     store.XlsHook = ExportReportToWorkbook;
//     store.WorkbookReportIds = WorkbookReportIds;
#pragma once

#include "core/workbook/workbooksheet.h"

#include <QString>
#include <QStringList>

#include <map>

namespace reportprinter {

using wz::TWorkbookCell;
using wz::TWorkbookMerge;
using wz::TWorkbookSheet;
using wz::WriteWorkbookFile;

// The cell styles 0 to 10 of the export.
std::vector<wz::TWorkbookStyle> ReportWorkbookStyles();

// The reports with a layout, each followed by ",".
inline const QString WorkbookReportIds = QStringLiteral(
    "MELLISTA,KARTON,KIVONATR,MSZKONTLIS,KONTMSZLIS,MSZKONTOSSZLIS,KONTMSZOSSZLIS,PNZJEL,AFAANAL,"
    "VSZANALPART,VSZANALTETEL,VSZANALBIZ,SCONTO,PARTNER_LISTA,NYITOTT_LISTA,TELJSZAMLA3,"
    "PARTNER_LISTA2,");

// A conversion that stops: nothing is written; the text is shown under the
// caption (a missing field also ends the report printer).
struct TWorkbookStop {
    QString text;
    QString caption;
    bool endsProgram = false;
};

class TWorkbookConverter {
public:
    TWorkbookConverter(const QString &reportName, const QString &mode);

    // The lines of a data file, its closing line already left off.
    void Convert(const QStringList &lines);
    // Column widths and print orientation after the last band.
    void Finish();

    TWorkbookSheet &Sheet() { return m_sheet; }
    const QString &ReportId() const { return m_reportId; }
    const QString &Mode() const { return m_mode; }

    // The cell operations of the layouts; columns and rows from 0, a span of
    // 0 counts as 1.
    void TextCell(int column, int row, int style, int span, const QString &text);
    void NumberCell(int column, int row, int style, int span, const QString &text);
    void FieldTextCell(int column, int row, int style, int span, const QString &field);
    void FieldNumberCell(int column, int row, int style, int span, const QString &field);
    // A field of the current band (name without regard to case); empty
    // when the band lacks it.
    QString Field(const QString &name) const;
    bool HasField(const QString &name) const;
    // A field the band must have: TWorkbookStop when it is missing.
    QString RequiredField(const QString &name) const;
    QString CellText(int column, int row) const { return m_sheet.CellText(column, row); }
    // Digits only once blanks, points and commas are gone (and not empty).
    static bool IsNumericText(const QString &text);
    // A number text as the export reads it: "." and "," are decimal points,
    // blanks go.
    static QString NumberText(const QString &text);
    // Its value; TWorkbookStop when it is no number.
    static double NumberOf(const QString &text);

    // State the layouts keep from band to band.
    bool summary = false;
    std::map<QString, QString> kept;

private:
    void TrackWidth(int column, int span, const QString &text);
    void FitColumns();

    QString m_reportId; // the report name upper-cased
    QString m_mode;
    TWorkbookSheet m_sheet;
    QStringList m_names, m_values;
    std::vector<int> m_widths; // tracked, per column from A
    int m_largestColumn = -1;
};

// The layout of the report (workbooklayouts.cpp) for one band.
void RunWorkbookLayout(TWorkbookConverter &converter, int startRow, const QString &bandId);

// The sheet of a report data file (Windows-1250); TWorkbookStop when the
// conversion stops.
TWorkbookSheet ConvertReportToSheet(const QString &dataFile, const QString &mode);

// Converts and writes the workbook (a name ending in ".xls" gets ".xlsx"),
// tells that it is ready and opens it; a stop, or a report of which no row
// reached the sheet, shows its message and writes nothing.
void ExportReportToWorkbook(const QString &target, const QString &dataFile, const QString &mode);

} // namespace reportprinter
