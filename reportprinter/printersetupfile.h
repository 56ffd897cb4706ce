// The printer set-up file printersetup.cfg of the print panel's extended
// set-up: the page set-up of one printer, saved after the set-up dialog and
// loaded again when the preview window is created. The extended settings
// (duplex, colour, paper source, resolution) are saved and loaded only while
// the extended switch is on.
#pragma once

#include <QString>

class QPrinter;

inline constexpr const char *PrinterSetupFileName = "printersetup.cfg";

// Saves the printer's set-up; false when the file cannot be written.
bool SavePrinterSetup(const QString &fileName, const QPrinter &printer, const QString &printerName,
                      bool extended);
// Applies a saved set-up to the printer when it was saved for the printer of
// that name; false when there is none (nothing changes).
bool LoadPrinterSetup(const QString &fileName, QPrinter &printer, const QString &printerName,
                      bool extended);
