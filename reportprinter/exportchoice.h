// The "&Export " button's choices: the save dialog's filter, which writers
// a chosen name starts, and the workbook mode of a report.
#pragma once

#include <QString>

#include <functional>

// What the page store offers besides its own writers.
struct TExportHooks {
    bool csv = false;
    bool xml = false;
    bool xls = false;
};

// "TXT dokumentum|*.txt|PDF fájl|*.pdf", with CSV when the merge's hook is
// set and XLS when the workbook conversion takes the report.
QString ExportFilter(bool csvHook, bool offerXls);

// The workbook entry is offered when the CSV hook is set and the report name
// (upper-cased) followed by "," is one of the ids. The workbook converter is
// the report printer's own, so it is always there.
bool OffersWorkbook(bool csvHook, const QString &reportDataFile, const QString &workbookReportIds);

// The writers a chosen name starts, in the order they run; each test on its
// own, so "lista.htm.pdf" writes HTML and PDF.
enum class TExportKind { Html, Pdf, Rtf, Xls, Text, Csv, Xml };
QList<TExportKind> ExportKindsOf(const QString &fileName, const TExportHooks &hooks);

// The workbook mode: for the VAT analytics report "EAFA" when the user asks
// for the layout of the reconciliation with the e-VAT return proposal, else
// empty; empty for other reports, which are not asked.
QString WorkbookMode(const QString &reportDataFile, const std::function<bool()> &askReconciliation);

// The save dialog's first name: the document's file part cut before its
// first ".".
QString ExportFileStem(const QString &documentName);
