#include "reportprinter/currentprinter.h"

#include <QPrinter>
#include <QPrinterInfo>

QPrinter &CurrentPrinter()
{
    // Kept to the end of the process: a printer must not outlive the
    // application object in a static destructor.
    static QPrinter *printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

void ChoosePrinterByName(const QString &name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (!info.isNull())
        CurrentPrinter().setPrinterName(info.printerName());
    else if (!QPrinterInfo::defaultPrinterName().isEmpty())
        CurrentPrinter().setPrinterName(QPrinterInfo::defaultPrinterName());
}
