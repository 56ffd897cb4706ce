// The report printer's files (reports, templates, field lists) are
// Windows-1250.
#pragma once

#include <QByteArray>
#include <QString>

namespace reportprinter {

// Windows-1250 bytes of a report, template or field-list file to text.
QString DecodeReportText(const QByteArray &bytes);
// Text to Windows-1250 bytes (characters outside the code page become '?').
QByteArray EncodeReportText(const QString &text);

} // namespace reportprinter
