// The printer that the report printer prints on: chosen by name from
// FtPreview.ini when the preview window is created; the text viewer and the
// page printing use it.
#pragma once

#include <QString>

class QPrinter;

QPrinter &CurrentPrinter();
// Chooses the printer of that name; a name not among the system's printers
// chooses the default printer.
void ChoosePrinterByName(const QString &name);
