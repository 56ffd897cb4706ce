// The output context of one report run: where the data file goes, the
// page's size and scales, and the data file itself while it is open
// (from BeginData to EndData). The caller makes one per run, sets the output
// prefix (the private folder) and the scales, hands it to the report and
// frees it afterwards.
//
// The data file is written under a temporary name and takes its own name
// only when it is closed: a run that stops half way (an error, a crash)
// leaves no data file at all, never one that looks complete to the report
// printer.
#pragma once

#include "core/text/textfile.h"

#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace wz {

class TWRPrinter {
public:
    TWRPrinter() : TWRPrinter(80.0, 60.0) {}
    virtual ~TWRPrinter();
    TWRPrinter(const TWRPrinter &) = delete;
    TWRPrinter &operator=(const TWRPrinter &) = delete;

    // The data file is this prefix followed by the report name and ".xml":
    // a folder with its final "/".
    QString OutputPrefix;
    double PageWidth;
    double PageHeight;
    double HScale = 1.0; // page width / 616
    double VScale = 1.0; // usable height / 882
    double FontScale = 1.0;
    // Scales a layout drawn `layoutWidth` wide and 882 high to the page;
    // the type follows the height.
    void ScaleToLayout(double layoutWidth = 616.0)
    {
        HScale = PageWidth / layoutWidth;
        VScale = PageHeight / 882.0;
        FontScale = 1.0 / VScale;
    }
    // Moved on by every band written; nothing reads it back.
    double VPos = 0.0;
    int PageNo = 1;
    // Decimals of the currency fields of this run (0 or 2): a setting of the
    // run, so a run that fails leaves no other list without its decimals.
    int CurrencyDecimals = 2;

    // The page printer keeps the lines; the plain output context drops them.
    virtual void AddPageLine(const QString &) {}

    // The data file of the run (Windows-1250, CR LF). Opening deletes the
    // file of an earlier run; a file still open from a run that never closed
    // it is dropped.
    void OpenDataFile(const QString &path);
    // The file complete under its own name; InOutError when it cannot be.
    void CloseDataFile();
    bool DataFileOpen() const { return dataFile != nullptr; }
    // One line into the data file; InOutError when it is not open or the
    // line cannot be written.
    void WriteDataLine(const QString &line);

protected:
    TWRPrinter(double pageWidth, double pageHeight) : PageWidth(pageWidth), PageHeight(pageHeight)
    {
    }

private:
    void DropDataFile();

    std::unique_ptr<QSaveFile> dataFile;
    QString dataFileName;
};

// The page printer of the listings: a page of 800 x 1200 units with its
// page lines ("TAG <FOOTER>" for every group footer written).
class TWRPrinterPF : public TWRPrinter {
public:
    TWRPrinterPF() : TWRPrinter(800.0, 1200.0) {}

    QStringList PageLines;
    void AddPageLine(const QString &line) override { PageLines << line; }
};

} // namespace wz
