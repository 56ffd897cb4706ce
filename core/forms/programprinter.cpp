#include "core/forms/programprinter.h"

#include "core/settings/stylesettings.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace wz {

QPrinter &ProgramPrinter()
{
    // Kept to the end of the process: a printer must not outlive the
    // application object in a static destructor.
    static QPrinter *printer = [] {
        auto *p = new QPrinter(QPrinter::HighResolution);
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        const int index = StyleSettings().PRINTERNO;
        if (index >= 0 && index < printers.size())
            p->setPrinterName(printers[index].printerName());
        return p;
    }();
    return *printer;
}

void SelectProgramPrinter(int index)
{
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (index >= 0 && index < printers.size())
        ProgramPrinter().setPrinterName(printers[index].printerName());
}

int ProgramPrinterIndex()
{
    const QString name = ProgramPrinter().printerName();
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    int index = -1;
    for (int i = 0; i < printers.size(); ++i)
        if (printers.at(i).printerName() == name)
            index = i;
    return index;
}

} // namespace wz
