// The merge of a report data file with its page template: band by band the
// matching section is placed on the pages of the page store (page breaks,
// repeated group headers, page numbers, values in place of field
// references), or, in the CSV mode, written as one semicolon-separated line
// per band. Also the XML and CSV exports that work on the data file itself.
#pragma once

#include "reportprinter/reporttemplate.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TFtPreview;
struct TFtPreviewSettings;

enum class TMergeMode {
    GR,  // pages into the page store
    CSV, // lines into the work file "TMP.csv" beside the data file
};

// Millimetres per design pixel.
struct TMergeScale {
    double xs = 0.3;
    double ys = 0.25;

    // The defaults, or scaled by XSZORZO and YSZORZO when PATMERETEZES is on.
    static TMergeScale FromSettings(const TFtPreviewSettings &settings);
};

enum class TMergeOutcome {
    Done,
    NoDataFile, // nothing happened
    Cancelled,  // the user closed the preview
    Failed,     // a message was shown; the pages made so far stay
};

inline constexpr const char *MergeWorkFileName = "TMP.csv";

// The CSV form of one value: numbers with a decimal comma and no
// thousands separators, anything else in double quotes, a text that a
// spreadsheet would read as a formula marked as text (SpreadsheetText).
QString FormatCsvValue(const QString &text);

class TReportMerge {
public:
    TReportMerge(const TTemplate &tpl, TMergeScale scale);
    ~TReportMerge();
    TReportMerge(const TReportMerge &) = delete;
    TReportMerge &operator=(const TReportMerge &) = delete;

    // The whole pass over the data file. In the mode GR it also installs the
    // XML and CSV export hooks of the page store.
    TMergeOutcome MergeReportData(const QString &dataFile, TFtPreview &store, TMergeMode mode);
    // Places one section; a band without a section places nothing.
    void RenderSection(const QString &bandName);
    // Places or writes one element of the section being placed.
    void RenderElement(const TTemplateElement &element);

    // The preview's export hooks: the data file as XML with one element per
    // value, and the data as the CSV work file copied onto the target.
    void ExportReportXml(const QString &target);
    void ExportReportCsv(const QString &target);

    // The run's data file (the last one merged).
    QString DataFile() const { return dataFile; }
    int PageNumber() const { return pageNumber; }

private:
    void pageBreak(const QString &bandName);
    QString valueOf(const QString &name, bool *found = nullptr) const;
    void setValue(const QString &name, const QString &value);
    void writeCsv(const QString &text);
    void processEventsNowAndThen();

    const TTemplate &tpl;
    TMergeScale scale;
    TFtPreview *store = nullptr;
    TMergeMode mode = TMergeMode::GR;
    QString dataFile;

    // State of one pass.
    double bottom = 0;
    double position = 0;
    int pageNumber = 0;
    QString reportHeader;
    QStringList repeatHeaders;
    struct OpenGroup {
        QString name;
        int headers = 0; // header bands it added to the repeat list
    };
    std::vector<OpenGroup> groups;
    QHash<QString, QString> values; // by upper-case name
    int fillingNewPage = 0;         // headers being placed at the top of a new page
    bool failed = false;
    QString failedHeader;
    std::unique_ptr<QFile> workFile;
    QByteArray csvLine;
    qint64 lastEvents = 0;
};
