#include "reportprinter/workbookexport.h"

#include "core/forms/busycursor.h"
#include "core/forms/messages.h"
#include "core/forms/opendocument.h"
#include "core/platform/paths.h"
#include "core/text/rounding.h"
#include "reportprinter/reportcodepage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>

#include <array>
#include <cmath>

namespace reportprinter {

namespace {

constexpr int kWorkbookMaxRow = 1048575;
constexpr int kWorkbookMaxColumn = 16383;
// The spreadsheet's default column width, 8.43 characters.
constexpr int kWorkbookDefaultWidth = 2158;

const std::array<int, 22> kDueAccountWidths{15000, 3000, 500,  2500, 3500, 3500, 3500, 5000,
                                            900,   3000, 2500, 3000, 2500, 5000, 900,  5000,
                                            900,   5000, 900,  5000, 900,  15000};

struct FixedWidth {
    const char *report;
    char column;
    int width;
};

const FixedWidth kWorkbookFixedWidths[] = {
    {"KIVONATR", 'B', 8192},      {"KIVONATR", 'C', 4608},    {"MELLISTA", 'G', 2560},
    {"MELLISTA", 'D', 4352},      {"VSZANALPART", 'B', 3584}, {"VSZANALPART", 'D', 3584},
    {"VSZANALPART", 'F', 2560},   {"VSZANALBIZ", 'A', 256},   {"VSZANALBIZ", 'B', 2560},
    {"VSZANALBIZ", 'C', 2560},    {"VSZANALBIZ", 'D', 3072},  {"VSZANALBIZ", 'E', 3072},
    {"VSZANALBIZ", 'F', 3072},    {"VSZANALBIZ", 'G', 2048},  {"VSZANALBIZ", 'H', 1536},
    {"NYITOTT_LISTA", 'I', 3584}, {"TELJSZAMLA3", 'F', 4096}, {"TELJSZAMLA3", 'G', 4096},
    {"TELJSZAMLA3", 'H', 4096}};

const char *const kLandscapeReports[] = {
    "KARTON",  "KIVONATR", "MSZKONTLIS",    "KONTMSZLIS",    "PNZJEL",        "VSZANALTETEL",
    "AFAANAL", "SCONTO",   "PARTNER_LISTA", "NYITOTT_LISTA", "PARTNER_LISTA2"};

QFont workbookStyleFont(int style)
{
    switch (style) {
    case 2:
    case 6:
    case 7:
        return QFont(QStringLiteral("Times New Roman CE"), 9);
    case 3:
    case 4:
    case 5:
        return QFont(QStringLiteral("Times New Roman CE"), 12, QFont::Bold);
    default:
        return QFont(QStringLiteral("Arial"), 10);
    }
}

QString workbookBandId(const QString &line)
{
    const qsizetype at = line.indexOf(QLatin1String("ID="));
    if (at < 0 || at + 3 >= line.size())
        return QString();
    const QChar quote = line.at(at + 3);
    const qsizetype end = line.indexOf(quote, at + 4);
    return end < 0 ? line.mid(at + 4) : line.mid(at + 4, end - at - 4);
}

} // namespace

std::vector<wz::TWorkbookStyle> ReportWorkbookStyles()
{
    using wz::TWorkbookAlign;
    const QString arial = QStringLiteral("Arial");
    const QString times = QStringLiteral("Times New Roman CE");
    constexpr int eastEuropean = 238;
    return {
        {TWorkbookAlign::General, arial, 10, false, 0, {}},
        {TWorkbookAlign::Right, arial, 10, false, 0, {}},
        {TWorkbookAlign::Left, times, 9, false, eastEuropean, {}},
        {TWorkbookAlign::Center, times, 12, true, eastEuropean, {}},
        {TWorkbookAlign::Left, times, 12, true, eastEuropean, {}},
        {TWorkbookAlign::Right, times, 12, true, eastEuropean, {}},
        {TWorkbookAlign::Center, times, 9, false, eastEuropean, {}},
        {TWorkbookAlign::Right, times, 9, false, eastEuropean, {}},
        {TWorkbookAlign::Right, arial, 10, false, 0, QStringLiteral("m/d/yy")},
        {TWorkbookAlign::Right, arial, 10, false, 0, QStringLiteral("0")},
        {TWorkbookAlign::Right, arial, 10, false, 0, QStringLiteral("0,000.00")},
    };
}

TWorkbookConverter::TWorkbookConverter(const QString &reportName, const QString &mode)
    : m_reportId(reportName.toUpper()), m_mode(mode), m_sheet(reportName)
{
    m_sheet.Styles = ReportWorkbookStyles();
    // An empty sheet's last used row and column count as the first ones.
    m_sheet.SetLastRow(0);
    m_sheet.SetLastColumn(0);
}

void TWorkbookConverter::Convert(const QStringList &lines)
{
    int startRow = 0;
    QString bandId;
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('<')) && !line.startsWith(QLatin1String("</"))) {
            m_names.clear();
            m_values.clear();
            startRow = m_sheet.LastRow() + 1;
            bandId = workbookBandId(line);
        } else if (line.startsWith(QLatin1String("</"))) {
            RunWorkbookLayout(*this, startRow, bandId.toUpper());
            bandId.clear();
        } else if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq >= 0) {
            m_names << line.left(eq);
            m_values << line.mid(eq + 1).left(200);
        }
    }
}

void TWorkbookConverter::TextCell(int column, int row, int style, int span, const QString &text)
{
    if (row < 0 || column < 0 || row > kWorkbookMaxRow || column > kWorkbookMaxColumn)
        throw TWorkbookStop{QStringLiteral("Range check error"), QString()};
    m_sheet.SetLastRow(qMax(m_sheet.LastRow(), row));
    m_sheet.SetLastColumn(qMax(m_sheet.LastColumn(), column));
    m_largestColumn = qMax(m_largestColumn, column);
    m_sheet.SetText(column, row, style, text);
    if (span > 1)
        m_sheet.Merge(row, column, qMin(column + span - 1, kWorkbookMaxColumn));
    TrackWidth(column, span, text);
}

void TWorkbookConverter::NumberCell(int column, int row, int style, int span, const QString &text)
{
    const QString t = NumberText(text);
    if (t.isEmpty()) {
        TextCell(column, row, style, span, t);
        return;
    }
    const double value = NumberOf(t);
    TextCell(column, row, style, span, t);
    m_sheet.SetNumber(column, row, style, value, t);
}

QString TWorkbookConverter::NumberText(const QString &text)
{
    QString t = text;
    return t.replace(QLatin1Char(','), QLatin1Char('.')).remove(QLatin1Char(' '));
}

double TWorkbookConverter::NumberOf(const QString &text)
{
    bool ok = false;
    const double value = NumberText(text).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw TWorkbookStop{QStringLiteral("'%1' is not a valid floating point value").arg(text),
                            QString()};
    return value;
}

void TWorkbookConverter::FieldTextCell(int column, int row, int style, int span,
                                       const QString &field)
{
    TextCell(column, row, style, span, Field(field));
}

void TWorkbookConverter::FieldNumberCell(int column, int row, int style, int span,
                                         const QString &field)
{
    NumberCell(column, row, style, span, Field(field));
}

QString TWorkbookConverter::Field(const QString &name) const
{
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return m_values.at(i);
    return QString();
}

bool TWorkbookConverter::HasField(const QString &name) const
{
    return m_names.contains(name, Qt::CaseInsensitive);
}

QString TWorkbookConverter::RequiredField(const QString &name) const
{
    if (!HasField(name))
        throw TWorkbookStop{
            QStringLiteral("Az exportálás nem lehetséges, mert a mező nem található: ") +
                name.toUpper(),
            QStringLiteral("HIBA!"), true};
    return Field(name);
}

bool TWorkbookConverter::IsNumericText(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('.')).remove(QLatin1Char(','));
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

void TWorkbookConverter::TrackWidth(int column, int span, const QString &text)
{
    const int n = span <= 0 ? 1 : span;
    const int width = int(wz::RoundHalfEven(double(text.size() + 1) / n)) * 256;
    for (int c = column; c < column + n && c <= kWorkbookMaxColumn; ++c) {
        if (size_t(c) >= m_widths.size())
            m_widths.resize(size_t(c) + 1, 0);
        m_widths[size_t(c)] = qMax(m_widths[size_t(c)], width);
    }
}

void TWorkbookConverter::FitColumns()
{
    const QFontMetrics standard(workbookStyleFont(0));
    const double eight = standard.horizontalAdvance(QLatin1Char('8'));
    std::map<int, int> widest;
    for (const auto &[key, cell] : m_sheet.Cells()) {
        const int width = int(std::lround(
            (QFontMetrics(workbookStyleFont(cell.style)).horizontalAdvance(cell.text) + 4) / eight *
            256));
        widest[key.second] = qMax(widest[key.second], width);
    }
    for (const auto &[column, width] : widest)
        if (column <= m_largestColumn && width > kWorkbookDefaultWidth)
            m_sheet.SetColumnWidth(column, width);
}

void TWorkbookConverter::Finish()
{
    if (m_reportId == QLatin1String("VSZANALTETEL")) {
        for (int c = 0; c <= m_largestColumn; ++c)
            m_sheet.SetColumnWidth(
                c, size_t(c) < kDueAccountWidths.size() ? kDueAccountWidths[size_t(c)] : 0);
    } else if (m_reportId == QLatin1String("KIVONATR") || m_reportId == QLatin1String("MELLISTA")) {
        FitColumns();
    } else if (m_reportId != QLatin1String("MSZKONTOSSZLIS") &&
               m_reportId != QLatin1String("KONTMSZOSSZLIS")) {
        for (int c = 0; c <= m_largestColumn; ++c)
            m_sheet.SetColumnWidth(c, size_t(c) < m_widths.size() ? m_widths[size_t(c)] : 0);
    }
    for (const FixedWidth &f : kWorkbookFixedWidths)
        if (m_reportId == QLatin1String(f.report))
            m_sheet.SetColumnWidth(f.column - 'A', f.width);
    m_sheet.Portrait = true;
    for (const char *report : kLandscapeReports)
        if (m_reportId == QLatin1String(report))
            m_sheet.Portrait = false;
}

TWorkbookSheet ConvertReportToSheet(const QString &dataFile, const QString &mode)
{
    QFile file(wz::ResolvePath(dataFile));
    if (!file.open(QIODevice::ReadOnly))
        throw TWorkbookStop{file.errorString() + QLatin1Char('\n') + dataFile, QString()};
    QStringList lines = DecodeReportText(file.readAll()).split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line
    if (!lines.isEmpty())
        lines.removeLast(); // the report's closing line is never read
    TWorkbookConverter converter(QFileInfo(dataFile).completeBaseName(), mode);
    converter.Convert(lines);
    converter.Finish();
    return std::move(converter.Sheet());
}

void ExportReportToWorkbook(const QString &target, const QString &dataFile, const QString &mode)
{
    const QString file = wz::WorkbookFileName(target);
    QString error;
    try {
        wz::BusyCursor busy;
        const TWorkbookSheet sheet = ConvertReportToSheet(dataFile, mode);
        // A report whose bands no layout took (or that has none) would give
        // an empty workbook that looks like a finished export.
        if (sheet.Cells().empty()) {
            wz::ShowError(QStringLiteral("Az exportálás nem készült el: a listából egyetlen sor "
                                         "sem került a munkafüzetbe."),
                          file);
            return;
        }
        if (!WriteWorkbookFile(sheet, file, error)) {
            wz::ShowError(error, file);
            return;
        }
    } catch (const TWorkbookStop &stop) {
        if (stop.caption.isEmpty())
            wz::ShowError(stop.text);
        else
            wz::ErrorBox(stop.text, stop.caption);
        if (stop.endsProgram)
            QCoreApplication::exit(1);
        return;
    }
    wz::ShowPlainMessage(file + QStringLiteral(" elkészült "));
    wz::OpenWithDefaultApp(file);
}

} // namespace reportprinter
