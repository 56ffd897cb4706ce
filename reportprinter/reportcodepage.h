// Code pages at the report printer's edges: report files are Windows-1250,
// documents of the older DOS tools carry code page 852 attribute texts.
#pragma once

#include <QByteArray>
#include <QString>

namespace reportprinter {

// Windows-1250 bytes of a report, template or field-list file to text.
QString DecodeReportText(const QByteArray &bytes);
// Text to Windows-1250 bytes (characters outside the code page become '?').
QByteArray EncodeReportText(const QString &text);

} // namespace reportprinter

// Bytes of code page 852 through the 852 -> Windows-1250 table; every long
// O-umlaut then comes out short (Ő -> Ö, ő -> ö), also where the byte was a
// Windows-1250 Ő/ő already.
QString ConvertFromCp852(const QByteArray &text);
