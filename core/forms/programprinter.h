#pragma once
// The printer the programs print on directly (grids, cash vouchers): the
// system's default printer, or the one that the user settings' PRINTERNO
// chooses by its index among the system's printers (an index that cannot be
// selected is ignored). Tests point it at a PDF file:
//
//     ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
//     ProgramPrinter().setOutputFileName(path);

class QPrinter;

namespace wz {

QPrinter &ProgramPrinter();

// Selects the printer of that index among the system's printers; -1 (or an
// index out of range) leaves the printer as it is.
void SelectProgramPrinter(int index);

// The index of the printer now chosen among the system's printers, as
// PRINTERNO keeps it; -1 when the system lists none of that name.
int ProgramPrinterIndex();

} // namespace wz
