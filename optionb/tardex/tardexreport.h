#pragma once
// The list of the late-payment interest ("Kifizetetlen késedelmi kamat"):
// the listed rows of the work table by partner, with partner totals and the
// end totals, written as the band report `tardexrep` (layout into
// sema/alap/ of the program folder, data file in the private folder) for
// the report printer.

#include "optionb/tardex/tardexsettings.h"

#include <QDate>
#include <QString>

class QWidget;
class TUniSQLDatabase;

namespace wz {

struct TardexReportTarget {
    QString programDir;
    QString privateDir;
    QString companyAlias;
    QDate today = QDate::currentDate();
};

// The texts of the three fixed choices, the delay counting and the rest as
// the computation form and the list's page header show them.
QString TardexDelayCountingText(int delayCounting);
extern const QStringList kTardexFixedChoices;

// Writes the layout and the data file; gives the data file.
QString WriteTardexReport(TUniSQLDatabase &company, const TardexParams &params,
                          const QString &workstationKey, const TardexReportTarget &target,
                          QWidget *owner);
// The report printer on the data file with the two template folders.
bool PrintTardexReport(const TardexReportTarget &target);

} // namespace wz
