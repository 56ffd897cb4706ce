// The band report of the listings. A listing form builds the report out of
// bands and items, fills it from a dataset, and the report writer turns it
// into the three files of the report printer: the page template
// <name>.frm, the field list <name>.def and the report data file
// <name>.xml.
//
//     auto *report = new TWreport(form);            // Tag 0
//     report->Datasource = &source;
//     auto *title = new TWHeader(report);           // on the report: page header, Tag 3
//     auto *main = new TWGroup(report);             // the main group, Tag 5
//     main->Datasource = &source;
//     main->DataField = "PAZON";                    // a new group when it changes
//     auto *head = new TWHeader(main);              // group header, Tag 1
//     auto *line = new TWDetail(main);              // detail band, Tag 6
//     auto *foot = new TWFooter(main);              // group footer, Tag 2
//     auto *amount = new TWField(line);             // Tag 7, named "FT" (objectName)
//     amount->DataSource = &source; amount->DataField = "FT";
//
//     TWRPrinterPF printer;
//     printer.OutputPrefix = ProgramSettings().PrivateDir;
//     report->Printer = &printer;
//     report->WriteLayout(folder, "karton");
//     report->WriteData("karton");                  // or BeginData, ProcessRecord..., EndData
//     RunReportPrinter(printer.OutputPrefix + "karton.xml", folderA, folderB);
//
// Names: a band's and a group's objectName is its ID in the files, an
// item's objectName the name of its value (and "[name]" in the template).
// Child order is creation order.
//
// All three files are Windows-1250 text with CR LF, whatever their
// declaration line says, and nothing in them is escaped; a line break
// inside a value is written as 0x0B (core/report/reportvalue.h), so that a
// value stays on its one line.
#pragma once

#include "core/report/wrprinter.h"
#include "core/text/layoutsequence.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

namespace wz {

class TDataSource;
class TWGroup;

// Tag numbers: what a component is and where it may stand.
enum TWTag {
    TagReport = 0,
    TagGroupHeader = 1,
    TagGroupFooter = 2,
    TagPageHeader = 3,
    TagPageFooter = 4,
    TagGroup = 5,
    TagDetail = 6,
    TagField = 7,
    TagLabel = 8,
    TagPageNo = 9,
};

// The first line of all three files.
inline constexpr const char *ReportFileDeclaration =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";

// A report, group, band or item made on its parent with its name, which is
// its ID (or its value's name) in the files.
template <typename T> T *NewNamed(QWidget *parent, const QString &name)
{
    auto *part = new T(parent);
    part->setObjectName(name);
    return part;
}

// The folder that field lists and templates go to instead of the one the
// caller names, when it is not empty (the main window sets the private
// folder on every activation). Empty at start.
QString &ReportDefinitionFolder();

// An amount in currency layout with 0 or 2 decimals, thousands grouped.
QString ReportCurrencyText(double amount, int decimals);

// --- items -------------------------------------------------------------

class TWItem : public QLabel {
    Q_OBJECT
public:
    int Tag() const { return tag; }
    void SetTag(int value) { tag = value; }

    bool Border = false; // for the designer only
    int Bordersize = 0;
    // The value of an item that has no data source (set by the form in
    // the band's OnEnter), and the hint of a page-number item.
    QString Hint;

protected:
    TWItem(int tag, QWidget *band);

private:
    int tag;
};

// A data-bound label: the current value of its field, or its Hint when it
// has no data source.
class TWField : public TWItem {
    Q_OBJECT
public:
    explicit TWField(QWidget *band);

    QPointer<TDataSource> DataSource;
    QString DataField;
    QString Mask; // for the designer only

    // What the item shows: the field's text (currency fields in currency
    // layout with that many decimals; empty when the dataset has no record),
    // or the Hint when unbound.
    QString Value(int currencyDecimals = 2) const;
};

// A fixed text: its caption goes into the template only.
class TWLabel : public TWItem {
    Q_OBJECT
public:
    explicit TWLabel(QWidget *band);
};

// The page number: "[PageNo]" in the template; a value line only when its
// Hint is set ("RESET" restarts the page numbers).
class TWPageNo : public TWItem {
    Q_OBJECT
public:
    explicit TWPageNo(QWidget *band);
};

// --- bands -------------------------------------------------------------

class TWBand : public QFrame {
    Q_OBJECT
public:
    int Tag() const { return tag; }
    void SetTag(int value) { tag = value; }

    bool Border = false; // for the designer only
    int BorderSize = 0;
    int MinSpaceInpage = 0;
    // Fired before the band is written: the form sets hints and visibility.
    std::function<void(TWBand &band)> OnEnter;

    // Explicitly hidden (the form switched it off); a band is visible
    // whether or not its form is on the screen.
    bool Switched() const;

protected:
    TWBand(int tag, QWidget *parent, int width, int height);
    void FireOnEnter();
    void WriteValues(TWRPrinter &printer, bool pageNumbers);
    void Advance(TWRPrinter &printer) const;

private:
    int tag;
};

class TWHeader : public TWBand {
    Q_OBJECT
public:
    // Tag 1; Tag 3 when placed on the report itself (the page header).
    explicit TWHeader(QWidget *parent);

    bool RepeatNewpage = true;

    virtual void WriteHeader(TWRPrinter &printer);

protected:
    TWHeader(int tag, QWidget *parent);
};

class TWFooter : public TWHeader {
    Q_OBJECT
public:
    // Tag 2; Tag 4 when placed on the report itself (the page footer).
    explicit TWFooter(QWidget *parent);

    virtual void WriteFooter(TWRPrinter &printer);
};

class TWDetail : public TWBand {
    Q_OBJECT
public:
    explicit TWDetail(QWidget *parent);

    virtual void WriteDetail(TWRPrinter &printer);
};

// --- groups ------------------------------------------------------------

class TWGroup : public QFrame {
    Q_OBJECT
public:
    static constexpr int SumCount = 151;
    // The remembered value of a group not opened yet.
    static inline const QString NotOpened = QStringLiteral("@@@");

    explicit TWGroup(QWidget *parent);

    int Tag() const { return TagGroup; }
    bool Border = false;
    int BorderSize = 0;
    QPointer<TDataSource> Datasource;
    // The field whose change of value starts a new group; empty: the group
    // opens once and never changes.
    QString DataField;

    // One record: closes and opens the group when its value changed, passes
    // the record on (subgroup or detail), then adds it to the running sums.
    void ProcessRecord(TWRPrinter &printer);
    void OpenGroups(TWRPrinter &printer);
    void CloseGroups(TWRPrinter &printer);

    // Run-time state (found by the structure check of BeginData).
    TWHeader *CurrentHeader() const { return header; }
    TWFooter *CurrentFooter() const { return footer; }
    TWDetail *CurrentDetail() const { return detail; }
    TWGroup *CurrentSubgroup() const { return subgroup; }
    const QString &GroupValue() const { return groupValue; }
    double Sum(int index) const;

private:
    friend class TWreport;
    QString FieldText() const;
    void AddSums();
    void CheckStructure();

    QPointer<TWHeader> header;
    QPointer<TWFooter> footer;
    QPointer<TWDetail> detail;
    QPointer<TWGroup> subgroup;
    QString groupValue = NotOpened;
    std::array<double, SumCount> sums{};
};

// --- the report --------------------------------------------------------

class TWreport : public QFrame {
    Q_OBJECT
public:
    explicit TWreport(QWidget *parent = nullptr);

    int Tag() const { return TagReport; }
    // The dataset whose records WriteData walks.
    QPointer<TDataSource> Datasource;
    // The output context of the run; the caller owns it.
    TWRPrinter *Printer = nullptr;
    QString Title, Email, Fax;

    // The field list and the page template.
    void WriteLayout(const QString &folder, const QString &name);
    void WriteFieldList(const QString &folder, const QString &name);
    // BeginData, every record of Datasource through the main group, EndData.
    void WriteData(const QString &name);
    // The two ends of a data file, for callers that feed the main group's
    // ProcessRecord themselves.
    void BeginData(const QString &name);
    void EndData();
    // One line written as it stands into the open data file ("<NEWPAGE></NEWPAGE>").
    void WriteRawLine(const QString &line);

    // Found by the structure check.
    TWHeader *PageHeader() const { return pageHeader; }
    TWFooter *PageFooter() const { return pageFooter; }
    TWGroup *MainGroup() const { return mainGroup; }

private:
    TWRPrinter &RunPrinter() const;
    void CheckStructure();
    void WriteBandBlock(TextFile &file, TWBand &band);

    QPointer<TWHeader> pageHeader;
    QPointer<TWFooter> pageFooter;
    QPointer<TWGroup> mainGroup;
    int runningTop = 0;
};

} // namespace wz
