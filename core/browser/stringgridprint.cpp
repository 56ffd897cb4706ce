#include "core/browser/stringgridprint.h"

#include "core/browser/fielddisplay.h"
#include "core/forms/programprinter.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/sql/unisqldataset.h"
#include "core/text/rounding.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace wz {

namespace {

constexpr double kLeftMargin = 0.05;
constexpr double kTopMargin = 0.05;
constexpr double kRightMargin = 0.15;
constexpr double kBottomMargin = 0.15;
constexpr int kBlockRows = 41; // a long grid goes in blocks of this many rows, a page each
constexpr int kSingleBlockRows = 39;

int ReadFontSize(const QString &file)
{
    if (!FileExistsAnyCase(file))
        return INT_MIN;
    const TBigIniFile ini(ResolvePath(file));
    return ini.ReadInteger(QStringLiteral("SETUP"), QStringLiteral("FONTSIZE"), INT_MIN);
}

// The longest start of the text that fits into the width.
QString CutRight(const QString &text, const QFontMetrics &fm, int width)
{
    QString t = text;
    while (!t.isEmpty() && fm.horizontalAdvance(t) > width)
        t.chop(1);
    return t;
}

// The longest end of the text that fits into the width.
QString CutLeft(const QString &text, const QFontMetrics &fm, int width)
{
    QString t = text;
    while (!t.isEmpty() && fm.horizontalAdvance(t) > width)
        t.remove(0, 1);
    return t;
}

} // namespace

std::optional<QString> GridNumberText(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = RoundHalfAway(value, 2);
    const QString digits = QString::number(std::fabs(rounded), 'f', 2);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString whole = digits.left(point);
    const QString decimals = digits.mid(point + 1);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QLatin1Char(' ');
        grouped += whole[i];
    }
    QString out = rounded < 0 ? QStringLiteral("-") + grouped : grouped;
    if (decimals != QLatin1String("00"))
        out += QLatin1Char('.') + decimals;
    return out;
}

TStringGridPrint::TStringGridPrint() : IniDir(ProgramDirectory()), Font(QApplication::font())
{
}

void TStringGridPrint::SetSize(int columns, int rows)
{
    m_columns = std::max(columns, 0);
    m_cells.assign(size_t(std::max(rows, 0)), QStringList());
    for (QStringList &row : m_cells)
        row.resize(m_columns);
}

void TStringGridPrint::SetCell(int column, int row, const QString &text)
{
    if (column >= 0 && column < m_columns && row >= 0 && row < RowCount())
        m_cells[size_t(row)][column] = text;
}

QString TStringGridPrint::Cell(int column, int row) const
{
    if (column >= 0 && column < m_columns && row >= 0 && row < RowCount())
        return m_cells[size_t(row)][column];
    return {};
}

int TStringGridPrint::maxCellWidth(const QFontMetrics &metrics) const
{
    int widest = 0;
    for (const QStringList &row : m_cells)
        for (const QString &text : row)
            widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

void TStringGridPrint::setOptimalCellWidth(const QFontMetrics &metrics)
{
    DefaultColWidth = maxCellWidth(metrics) + 16;
}

int TStringGridPrint::FontSize() const
{
    int size = ReadFontSize(WithTrailingSlash(IniDir) + QStringLiteral("printer_sgrid.ini"));
    if (size == INT_MIN)
        size = ReadFontSize(QStringLiteral("printer.ini"));
    // A size the printer cannot use counts as missing.
    return size > 0 ? size : 10;
}

bool TStringGridPrint::Print(const QStringList &headerLines, QPrinter &printer)
{
    printer.setDocName(QStringLiteral("SGrid"));
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const double scale = printer.resolution() / 96.0;
    const auto px = [scale](int screenPixels) { return int(std::lround(screenPixels * scale)); };

    const int fontSize = FontSize();
    QFont cellFont = Font;
    cellFont.setPointSize(fontSize);

    const int pageW = printer.width();
    const int pageH = printer.height();
    const int left = int(std::lround(pageW * kLeftMargin));
    const int top = int(std::lround(pageH * kTopMargin));
    const int usableW = pageW - int(std::lround(pageW * kRightMargin)) - left;
    const int bottom = pageH - int(std::lround(pageH * kBottomMargin));

    // Header lines.
    QFont headerFont(QStringLiteral("Arial"), fontSize + 2, QFont::Bold);
    p.setFont(headerFont);
    const QFontMetrics hfm = p.fontMetrics();
    int y = top;
    for (const QString &line : headerLines) {
        p.drawText(QRect(left, y, usableW, hfm.height()), Qt::AlignHCenter | Qt::AlignTop, line);
        y += hfm.height() + px(4);
    }
    y += 3 * hfm.height();

    p.setFont(cellFont);
    const QFontMetrics fm = p.fontMetrics();
    const int colW = maxCellWidth(fm) + px(16);
    const int rowH = fm.boundingRect(QLatin1Char('H')).height() + px(16);
    p.setPen(QPen(Qt::black, std::max(1, px(1) / 2)));

    // Column bands: the first holds what fits; each further one repeats column 0.
    std::vector<std::vector<int>> bands;
    const int perBand = std::max(1, usableW / std::max(colW, 1));
    if (m_columns > 0) {
        std::vector<int> band;
        for (int c = 0; c < m_columns && int(band.size()) < perBand; ++c)
            band.push_back(c);
        bands.push_back(band);
        int next = int(band.size());
        while (next < m_columns) {
            band = {0};
            for (; next < m_columns && int(band.size()) < std::max(perBand, 2); ++next)
                band.push_back(next);
            bands.push_back(band);
        }
    }

    const auto drawCell = [&](int column, int row, int x, int cy) {
        const QRect cell(x, cy, colW, rowH);
        if (PrintFrame)
            p.drawRect(cell);
        const QString text = Cell(column, row);
        const int room = colW - px(8);
        if (row == 0 || column == 0) {
            p.drawText(QRect(x + px(3), cy, room, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                       CutRight(text, fm, room));
        } else {
            const QString shown = GridNumberText(text).value_or(text);
            p.drawText(QRect(x + colW - px(3) - room, cy, room, rowH),
                       Qt::AlignRight | Qt::AlignVCenter, CutLeft(shown, fm, room));
        }
    };

    const int rows = RowCount();
    const int blockRows = rows > kSingleBlockRows ? kBlockRows : std::max(rows, 1);
    for (int blockStart = 0; blockStart < rows; blockStart += blockRows) {
        const int blockEnd = std::min(rows, blockStart + blockRows);
        if (blockStart > 0) {
            printer.newPage();
            y = top;
        }
        for (size_t b = 0; b < bands.size(); ++b) {
            const int bandH = (blockEnd - blockStart) * rowH;
            if (b > 0)
                y += rowH; // one empty row between bands
            if (y + bandH > bottom && y > top) {
                printer.newPage();
                y = top;
            }
            for (int r = blockStart; r < blockEnd; ++r) {
                if (y + rowH > bottom && y > top) { // a band longer than a page
                    printer.newPage();
                    y = top;
                }
                int x = left;
                for (int c : bands[b]) {
                    drawCell(c, r, x, y);
                    x += colW;
                }
                y += rowH;
            }
        }
    }
    p.end();
    return true;
}

bool PrintDataSet(Tunisqldataset &dataset, const QString &title)
{
    dataset.Open();
    const std::vector<TSqlField *> fields = ExportedFields(dataset);
    const TFieldDisplays &displays = FieldDisplays(dataset);
    std::vector<QStringList> rows;
    for (dataset.First(); !dataset.Eof(); dataset.Next()) {
        QStringList row;
        for (TSqlField *f : fields)
            row << DisplayText(*f);
        rows.push_back(row);
    }
    TStringGridPrint grid;
    grid.SetSize(int(fields.size()), int(rows.size()) + 1);
    for (size_t c = 0; c < fields.size(); ++c)
        grid.SetCell(int(c), 0, displays.DisplayLabel(*fields[c]));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < fields.size(); ++c)
            grid.SetCell(int(c), int(r) + 1, rows[r][int(c)]);
    return grid.Print({title}, ProgramPrinter());
}

} // namespace wz
