// One sheet of a workbook held in memory while it is filled (cells read
// back and overwritten, widths set or fitted), written once at the end as
// an .xlsx file. The report printer's workbook export, the customer firm's
// exports and option program B's query export all write through it.
//
//     TWorkbookSheet sheet(QStringLiteral("Velmora DORVA"));
//     sheet.Styles = {{TWorkbookAlign::Left, QStringLiteral("Ms Sans Serif"), 10}};
//     sheet.SetText(0, 0, 0, QStringLiteral("LINETYPE"));
//     sheet.FitColumnWidths();
//     if (!WriteWorkbookFile(sheet, fileName, error)) ...
#pragma once

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace wz {

enum class TWorkbookAlign { General, Left, Center, Right };

// A cell style: font, alignment and number format. A font with a character
// set (238: East European) names it in the file.
struct TWorkbookStyle {
    TWorkbookAlign align = TWorkbookAlign::General;
    QString font = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    int charset = 0;
    QString numberFormat{}; // empty: General
};

struct TWorkbookCell {
    int style = 0;
    bool isNumber = false;
    QString text;      // as written (a number's text after blank removal)
    double number = 0; // when isNumber
};

struct TWorkbookMerge {
    int row = 0, firstColumn = 0, lastColumn = 0;
};

class TWorkbookSheet {
public:
    explicit TWorkbookSheet(const QString &name = QString()) : m_name(name) {}

    const QString &Name() const { return m_name; }

    // The styles by number; a cell's style not among them takes style 0,
    // and with none at all Arial 10.
    std::vector<TWorkbookStyle> Styles;

    // Rows and columns from 0. An empty text removes the cell.
    void SetText(int column, int row, int style, const QString &text);
    void SetNumber(int column, int row, int style, double number, const QString &text);
    void Merge(int row, int firstColumn, int lastColumn);
    // The text of a cell, empty when there is none.
    QString CellText(int column, int row) const;
    const TWorkbookCell *Cell(int column, int row) const;
    const std::map<std::pair<int, int>, TWorkbookCell> &Cells() const { return m_cells; }
    const std::vector<TWorkbookMerge> &Merges() const { return m_merges; }

    // The last used row and column; -1 before anything was written.
    int LastRow() const { return m_lastRow; }
    int LastColumn() const { return m_lastColumn; }
    void SetLastRow(int row) { m_lastRow = row; }
    void SetLastColumn(int column) { m_lastColumn = column; }

    // Column widths in 1/256 of a character of the default font; a column
    // without one keeps the default width.
    void SetColumnWidth(int column, int width) { m_widths[column] = width; }
    std::optional<int> ColumnWidth(int column) const;
    const std::map<int, int> &ColumnWidths() const { return m_widths; }
    // Every column that holds a cell as wide as its longest text and one
    // character more.
    void FitColumnWidths();

    bool Portrait = true;

private:
    QString m_name;
    std::map<std::pair<int, int>, TWorkbookCell> m_cells; // by (row, column)
    std::vector<TWorkbookMerge> m_merges;
    std::map<int, int> m_widths;
    int m_lastRow = -1;
    int m_lastColumn = -1;
};

// Writes the sheet as an .xlsx workbook. Written under a temporary name and
// renamed, so that a failure leaves no half file and an older file stays;
// false with the reason in error.
bool WriteWorkbookFile(const TWorkbookSheet &sheet, const QString &fileName, QString &error);

// A workbook name typed or stored with ".xls" gets ".xlsx".
QString WorkbookFileName(const QString &fileName);

} // namespace wz
