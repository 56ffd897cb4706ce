#pragma once
// The spreadsheet helper's side: the first sheet read with the .xls library
// and written as frames (xlscells.h). Only the helper program calls this; the
// library reads out of bounds on damaged files, so the helper first limits
// itself.

#include <QString>

#include <cstdio>

namespace wz {

// No core file, a bounded processor time and a bounded address space beyond
// what the program has mapped already (its libraries, a sanitizer's shadow).
void LimitXlsHelper();

// Writes the frames of the file's first sheet to `out`; false (and nothing
// after the frames written so far) when the library refuses the file or the
// sheet is larger than the format allows.
bool WriteFirstWorksheetFrames(const QString &xlsFile, std::FILE *out);

} // namespace wz
