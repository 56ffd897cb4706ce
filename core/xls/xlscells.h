#pragma once
// The cells of a workbook's first sheet as text, and the framed form in which
// the spreadsheet helper hands them to the program. The library that reads
// .xls files crashes on damaged files, so only the helper process calls it;
// the program reads the frames and trusts nothing it has not checked.
//
// Frames (bytes):
//   WZXLS1 <rows> <columns>\n
//   <row> <column> <length>\n<length bytes of UTF-8>\n   one per cell that
//                                                       holds text, row by row
//   END <cells>\n

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace wz {

// The sheet sizes the .xls format allows.
inline constexpr quint32 kXlsMaxRows = 65536;
inline constexpr quint32 kXlsMaxColumns = 256;

struct XlsWorksheet {
    quint32 rows = 0;
    quint32 columns = 0;
    QHash<quint32, QString> cells; // row * kXlsMaxColumns + column

    // Empty outside the sheet and for a cell without text.
    QString Cell(quint32 row, quint32 column) const;
};

QByteArray XlsFrameHeader(quint32 rows, quint32 columns);
QByteArray XlsFrameCell(quint32 row, quint32 column, const QString &text);
QByteArray XlsFrameEnd(quint32 cells);

// The sheet the frames describe; nothing when they are not exactly as
// written above (sizes beyond the format's, a cell outside the sheet or out
// of order, a length that runs past the end, text that is not UTF-8, a
// missing or wrong end, anything after it).
std::optional<XlsWorksheet> DecodeXlsFrames(const QByteArray &frames);

} // namespace wz
