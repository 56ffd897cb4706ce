#pragma once
// The tables of the CSV export in the fixed record layouts of the older DOS
// edition: one line per row, every field followed by the separator, texts in
// code page 852. A field is coded by a letter and a width: S text quoted and
// padded, C text bare and padded, N number (rounded to 2 decimals in 14 or
// 16 positions when 13 wide or more), and R, F (N14), D (N16), L (N11), I
// (N6), W (N4), B (N2).

#include <QDate>
#include <QString>
#include <QStringList>

class Tunisqldataset;

namespace wz {

class TDosLayoutWriter {
public:
    explicit TDosLayoutWriter(const QString &separator) : m_separator(separator) {}

    // Writes the open rows of a table of the set into `fileName` (whole,
    // through a temporary name); returns the rows written.
    int WriteDosLayout(const QString &table, Tunisqldataset &rows, const QString &fileName);

    // One field by its code, with its separator, onto the current line.
    void WriteDosField(const QString &value, const QString &code);
    // Day, month and year as three fields; no date gives 30, 12, 1899.
    void WriteDosDate(const QDate &date);

    // The value rounded to 2 decimals, right-aligned in `width`, "." as
    // decimal point; empty when the text is not a number.
    static QString FormatDosNumber(const QString &value, int width);
    // The text without ".", ",", "-" and blanks.
    static QString StripDateSeparators(const QString &text);

    // "EV TIPUS BIZSZAM" of the vouchers whose number was cut to 8.
    const QStringList &LongVoucherNumbers() const { return m_long; }
    const QString &Line() const { return m_line; }

private:
    void WriteRow(const QString &table, Tunisqldataset &rows);

    QString m_separator;
    QString m_line;
    QStringList m_long;
};

} // namespace wz
