#pragma once
// The text-list report: a plain text list file (fixed-pitch columns) shown
// through the report printer. The lines before the end-of-header marker
// head every page, each later line is one detail record; the page number
// and ".oldal" stand in the page header.
//
//     ShowTextList(PrivateDir + "DEVAT.PRN", "DEVAT", "[[fejvege]]", 7);

#include <QDialog>
#include <QString>
#include <QStringList>

namespace wz {

class TWreport;
class TWHeader;
class TWField;

struct TextListFiles {
    QString programDir;   // with its final "/"
    QString privateDir;   // with its final "/"
    QString companyAlias; // the company folder below sema/
};

// The form that holds the report; created hidden.
class TfrmPrintTxt : public QDialog {
public:
    explicit TfrmPrintTxt(QWidget *parent = nullptr);

    TWreport *Report;
    TWHeader *Header;
    TWField *HeaderField; // the template of the header lines
    TWField *Line;        // the detail field

    // Writes the page template and the data file of `fileName`; gives the
    // data file (private folder, report name, ".xml"), empty when the text
    // file cannot be read.
    QString WriteReport(const QString &fileName, const QString &reportName, const QString &marker,
                        int fontSize, const TextListFiles &files);
};

// The header lines and the detail lines of a text list: split at the
// marker line (exact match), which is dropped; without it every line heads.
void SplitTextList(const QStringList &lines, const QString &marker, QStringList &header,
                   QStringList &details);

// Writes the report and runs the report printer with the private data file
// and the two template folders; false when the text file cannot be read or
// the report printer cannot be started.
bool ShowTextList(const QString &fileName, const QString &reportName, const QString &marker,
                  int fontSize, const TextListFiles &files);

} // namespace wz
