// The printer that the report printer prints on: chosen by name from
// FtPreview.ini when the preview window is created; the text viewer and the
// page printing use it.
//
// Beside the system's printers the list offers the PDF printer, this
// platform's stand-in for a PDF printer driver: a job on it becomes a PDF
// file (fonts embedded) beside the printed file. It is also what a name
// chooses when the system has no printer at all.
#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

QPrinter &CurrentPrinter();

// The PDF printer's name in the list.
QString PdfPrinterName();
// The system's printers, then the PDF printer.
QStringList PrinterNames();

// Chooses the printer of that name; false (and the printer unchanged) when
// there is none of that name.
bool SelectPrinter(const QString &name);
// Chooses the printer of that name; a name not among the printers chooses
// the default printer (the PDF printer when the system has none).
void ChoosePrinterByName(const QString &name);
// The name of the printer chosen last.
QString ChosenPrinterName();
bool PdfPrinterChosen();

// Before a job: the file that the PDF printer writes (nothing changes for a
// system printer).
void SetPdfTarget(const QString &pdfFile);
// The PDF file of a printed file: the same name with ".pdf" in place of
// its extension.
QString PdfFileFor(const QString &printedFile);
