// Reading the report data file (<Name>.xml) that the report writer of every
// listing writes: one item per line, classified by the line's beginning.
#pragma once

#include <QFile>
#include <QString>

#include <memory>

enum class TReportLineKind {
    Ignored,     // declaration, <REPORT>, info, </REPORT>, anything unknown
    NewPage,     // "<NEWPAGE": the next band starts a new page
    GroupBegin,  // "<GROUP"
    HeaderBegin, // "<HEADER"
    DetailBegin, // "<DETAIL" (its height is not read)
    FooterBegin, // "<FOOTER"
    BandEnd,     // "</HEADER", "</DETAIL", "</FOOTER": print the band begun last
    GroupEnd,    // "</GROUP": the innermost open group closes
    Value,       // NAME=value
};

struct TReportLine {
    TReportLineKind kind = TReportLineKind::Ignored;
    QString name;  // band or group name, or the value's name (as written)
    QString value; // values only
};

// Longest value kept from a value line.
inline constexpr int ReportValueMaxLength = 200;

// The text between the first and the second double quote; empty when there
// is no quote or the second does not follow within 100 characters.
QString ReportBandName(const QString &line);

TReportLine ClassifyReportLine(const QString &line);

// What the reader says of a data file whose last line is not "</REPORT>".
inline const QString ReportDataIncomplete =
    QStringLiteral("A lista adatállománya hiányos (nincs a végén </REPORT>), nem nyomtatható.");

// Reads a data file line by line (Windows-1250, CR LF); no limit on its size.
class TReportDataReader {
public:
    TReportDataReader();
    ~TReportDataReader();

    // The file is found without regard to letter case. A file that does not
    // end with its closing line "</REPORT>" was cut short (a writer that
    // stopped, a copy broken off) and is refused: ErrorString() says so.
    bool Open(const QString &fileName);
    // The next line, classified; false at the end of the file.
    bool Next(TReportLine &line);
    void Close();
    QString ErrorString() const;

private:
    std::unique_ptr<QFile> file;
    QString error;
};
