#pragma once
// The program's side of the spreadsheet helper: the helper program
// "wzxlsread" of the program folder reads an .xls file in its own process,
// within its limits, and the program takes only frames that check out. A
// damaged file ends the helper, never the program.

#include "core/xls/xlscells.h"

#include <QString>

#include <optional>

namespace wz {

inline const QString kXlsHelperProgram = QStringLiteral("wzxlsread");

struct XlsHelperLimits {
    int seconds = 60;                      // wall-clock time before the helper is stopped
    qint64 outputBytes = qint64(64) << 20; // frames beyond this stop it too
};

struct XlsReadResult {
    std::optional<XlsWorksheet> sheet;
    QString error; // why there is no sheet, in the system's words
};

// The first sheet of the file. `helper` names another helper program
// (tests); empty: the program folder's, or the one on the path.
XlsReadResult ReadXlsWorksheet(const QString &xlsFile, const XlsHelperLimits &limits = {},
                               const QString &helper = QString());

} // namespace wz
