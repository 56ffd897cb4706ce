#pragma once
// The report printer's reference files: report data files, templates and
// field lists as the writer and the template editor write them, and the
// reviewed readings of them.

#include "tests/support/testserver.h"

#include <QString>

namespace wztest {

// The folder relative to the checkout, as golden files name it.
inline const QString kReportData = QStringLiteral("tests/reportprinter/data");

inline QString ReportDataDir()
{
    return sourceDir() + QLatin1Char('/') + kReportData;
}

} // namespace wztest
