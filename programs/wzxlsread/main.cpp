// The spreadsheet helper: writes the first sheet of the .xls file named by
// its argument on standard output as frames (core/xls/xlscells.h). It limits
// itself before the file is opened, so a damaged file ends only this process.
#include "core/xls/xlslibraryreader.h"

#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    wz::LimitXlsHelper();
    if (argc != 2)
        return 1;
    return wz::WriteFirstWorksheetFrames(QString::fromLocal8Bit(argv[1]), stdout) ? 0 : 2;
}
