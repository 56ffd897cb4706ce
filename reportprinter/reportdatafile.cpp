#include "reportprinter/reportdatafile.h"

#include "core/platform/paths.h"
#include "core/text/reportvalue.h"
#include "reportprinter/reportcodepage.h"

#include <algorithm>

QString ReportBandName(const QString &line)
{
    const qsizetype first = line.indexOf(QLatin1Char('"'));
    if (first < 0)
        return {};
    const qsizetype second = line.indexOf(QLatin1Char('"'), first + 1);
    if (second < 0 || second - first > 100)
        return {};
    return line.mid(first + 1, second - first - 1);
}

TReportLine ClassifyReportLine(const QString &line)
{
    struct Prefix {
        const char *text;
        TReportLineKind kind;
        bool named;
    };
    static const Prefix prefixes[] = {
        {"<NEWPAGE", TReportLineKind::NewPage, false},
        {"<GROUP", TReportLineKind::GroupBegin, true},
        {"<HEADER", TReportLineKind::HeaderBegin, true},
        {"<DETAIL", TReportLineKind::DetailBegin, true},
        {"<FOOTER", TReportLineKind::FooterBegin, true},
        {"</HEADER", TReportLineKind::BandEnd, false},
        {"</DETAIL", TReportLineKind::BandEnd, false},
        {"</FOOTER", TReportLineKind::BandEnd, false},
        {"</GROUP", TReportLineKind::GroupEnd, false},
    };
    TReportLine result;
    for (const Prefix &p : prefixes) {
        if (line.startsWith(QLatin1String(p.text))) {
            result.kind = p.kind;
            if (p.named)
                result.name = ReportBandName(line);
            return result;
        }
    }
    if (line.startsWith(QLatin1Char('<')))
        return result;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return result;
    result.kind = TReportLineKind::Value;
    result.name = line.left(eq);
    QString value = line.mid(eq + 1, ReportValueMaxLength);
    value.remove(QChar(0x16));
    result.value = DecodeReportValue(value);
    return result;
}

TReportDataReader::TReportDataReader() = default;

TReportDataReader::~TReportDataReader() = default;

namespace {

// Whether the last line that is not blank begins with "</REPORT".
bool EndsWithReportClose(QFile &file)
{
    constexpr qint64 tail = 512;
    const qint64 size = file.size();
    if (!file.seek(std::max<qint64>(0, size - tail)))
        return false;
    const QByteArray end = file.read(tail).trimmed();
    const bool complete = end.mid(end.lastIndexOf('\n') + 1).startsWith("</REPORT");
    return file.seek(0) && complete;
}

} // namespace

bool TReportDataReader::Open(const QString &fileName)
{
    error.clear();
    file = std::make_unique<QFile>(wz::ResolvePath(fileName));
    if (!file->open(QIODevice::ReadOnly)) {
        error = file->errorString();
        return false;
    }
    if (!EndsWithReportClose(*file)) {
        file->close();
        error = ReportDataIncomplete;
        return false;
    }
    return true;
}

bool TReportDataReader::Next(TReportLine &line)
{
    if (!file || !file->isOpen() || file->atEnd())
        return false;
    QByteArray bytes = file->readLine();
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    line = ClassifyReportLine(reportprinter::DecodeReportText(bytes));
    return true;
}

void TReportDataReader::Close()
{
    if (file)
        file->close();
}

QString TReportDataReader::ErrorString() const
{
    return error;
}
