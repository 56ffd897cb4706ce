#pragma once
// The frame of a one-group band list: the report with its main group, the
// header every page repeats (company, title, page number, list date), items
// found again by name to take their values, and the writing of the template
// and data file followed by the report printer.

#include "core/report/wreport.h"
#include "masterdata/listings/masterdatalists.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <span>

namespace wz {

class TDataSource;

inline constexpr int kListLine = 16;
inline constexpr int kListWidth = 616;

// A column of a list: its caption on the page header (none when empty) and
// its item on the detail line.
struct ReportColumn {
    const char *caption;
    const char *field;
    int left;
    int width;
};

class ListFrame {
public:
    ListFrame(const QString &name, const QString &title, TDataSource *source);
    ListFrame(const ListFrame &) = delete;
    ListFrame &operator=(const ListFrame &) = delete;

    // An item; bound ones show the field of their name.
    TWField *Field(QWidget *band, const QString &id, int left, int top, int width,
                   bool bound = false);
    // An item of a footer that shows the group's sum of a numeric field.
    TWField *SumField(QWidget *band, const QString &id, const QString &dataField, int left, int top,
                      int width);
    TWLabel *Label(QWidget *band, const QString &text, int left, int top, int width);
    void Set(const QString &id, const QString &value);

    // The captions of the columns at `top` of a header band, empty ones left out.
    void Captions(QWidget *band, std::span<const ReportColumn> columns, int top);
    // The items of the columns on a detail line.
    void ColumnFields(QWidget *band, std::span<const ReportColumn> columns, bool bound);
    // Sums of the columns on a footer: each item named by its field and `suffix`.
    void ColumnSums(QWidget *band, std::span<const ReportColumn> columns, const QString &suffix);

    // Company name "CEGNEV", the title (when given), the page number with its suffix and
    // (when asked) "Tabló kelte:" with "TABLOKELTE"; repeated on every page.
    TWHeader *Header(const QString &title, int height, bool listDate = true,
                     const QString &pageSuffix = QStringLiteral(".lap"));
    // A group under `parent` (the main group when none) that breaks where
    // `dataField` of the list's source changes, and the header band it
    // prints at each break.
    TWGroup *Group(const QString &id, const QString &dataField, TWGroup *parent = nullptr);
    TWHeader *GroupHeader(TWGroup *group, const QString &id, int height);
    // The detail and footer of the group (the main group when none).
    TWDetail *Detail(int height, TWGroup *group = nullptr);
    TWFooter *Footer(int height = kListLine + 8, TWGroup *group = nullptr);

    // Template and field list into <programDir>sema/alap, the data file into
    // the private folder, then the report printer when asked.
    // With fieldListOnly the template stays as it is and only the field
    // list is written anew.
    void Write(const ListingTarget &target, bool startPrinter, bool fieldListOnly = false);
    // The same for a list whose detail lines are given one by one: `line(i)`
    // sets the items of line i before it is written. No report printer.
    void WriteLines(const ListingTarget &target, int lines, const std::function<void(int)> &line);

    TWreport *report = nullptr;
    TWGroup *main = nullptr;
    // Decimals of the bound currency fields in this list's data file.
    int CurrencyDecimals = 2;

private:
    // The template and field list, with the page printer set up.
    void PrepareWrite(const ListingTarget &target, TWRPrinterPF &printer, bool fieldListOnly);

    QString m_name;
    QWidget m_panel; // the invisible panel the bands stand on
    TDataSource *m_source = nullptr;
    QHash<QString, TWField *> m_items;
    int m_labels = 0;
};

// The report printer on the list's data file, the shipped templates first,
// then the company's; waits until it is closed.
void StartListPrinter(const ListingTarget &target, const QString &name);

} // namespace wz
