#pragma once
// TStringGridPrint: a grid of texts that prints itself as a table, and
// PrintDataSet, which prints a whole dataset that way on the program's
// printer (core/report/programprinter.h).
//
//     TStringGridPrint grid;
//     grid.SetSize(3, 2);                    // columns, rows; row 0 is the heading
//     grid.SetCell(0, 0, "Kód"); ...
//     grid.Print({"Dolgozók"}, ProgramPrinter());
//
// Every column is as wide as the widest text of the grid + 16 pixels; the
// columns that do not fit across the page go into further bands below, each
// repeating the first column. Cells that read as numbers print rounded to two
// decimals with their thousands grouped by blanks ("1 234 567.50", "1 234").
// Pixel sizes are screen pixels (1/96 inch), scaled to the printer.
//
// The type size comes from IniDir + "printer_sgrid.ini" [SETUP] FONTSIZE,
// else from "printer.ini" in the current folder, else 10 points.

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QFontMetrics;
class QPrinter;
class Tunisqldataset;

namespace wz {

class TStringGridPrint {
public:
    TStringGridPrint();

    void SetSize(int columns, int rows);
    int ColCount() const { return m_columns; }
    int RowCount() const { return int(m_cells.size()); }
    void SetCell(int column, int row, const QString &text);
    QString Cell(int column, int row) const;

    bool PrintFrame = true; // a black frame around every cell
    QString IniDir;         // folder of printer_sgrid.ini; the program folder at creation
    QFont Font;             // the grid's font; its size comes from the settings file

    // Prints the grid under the header lines. False when the printer could
    // not be opened (nothing printed).
    bool Print(const QStringList &headerLines, QPrinter &printer);

    // The widest cell text in pixels of those metrics.
    int maxCellWidth(const QFontMetrics &metrics) const;
    // DefaultColWidth := maxCellWidth + 16.
    void setOptimalCellWidth(const QFontMetrics &metrics);
    int DefaultColWidth = 64;

    // The font size the settings files give (points).
    int FontSize() const;

private:
    int m_columns = 0;
    std::vector<QStringList> m_cells; // by row
};

// How a cell that reads as a number is printed: rounded to two decimals,
// thousands grouped by blanks, ".00" left off. Nothing for other texts.
std::optional<QString> GridNumberText(const QString &text);

// Prints the dataset from its first record as a grid (a column per field,
// secret fields left out; the display labels in row 0) under the title.
// False when the printer could not be opened.
bool PrintDataSet(Tunisqldataset &dataset, const QString &title);

} // namespace wz
