#pragma once
// The report "ÁFA arányosítás" (afaarlist): the rows of the work table per
// VAT account, the list totals and the numbered computation, written for the
// report printer, which is started on it with PREVIEW.

#include "optionb/apport/apportionment.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class TUniSQLDatabase;

namespace wz {

struct AfaarReportTarget {
    QString programDir;
    QString privateDir;
    QString companyAlias;
    QDate today = QDate::currentDate();
};

// The captions of the lines (1) .. (13) (index 1 .. 13).
const QStringList &AfaarLineCaptions();

// The form holding the band report; hidden, it exists for the run.
class TfrmAfaarRep : public QWidget {
public:
    explicit TfrmAfaarRep(QWidget *parent = nullptr);

    // Writes afaarlist's layout into sema/alap/ and its data as
    // afaarlist.xml in the private folder; gives the data file.
    QString Write(TUniSQLDatabase &db, const AfaarParams &params, const AfaarOutcome &outcome,
                  const QString &workTable, const AfaarReportTarget &target);
};

// The report printer's arguments: data file, the two folders and PREVIEW.
QStringList AfaarPrinterArguments(const AfaarReportTarget &target);

} // namespace wz
