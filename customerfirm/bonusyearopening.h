#pragma once
// The year opening of the bonus contracts: the empty records that the
// customer firm's revenue-analysis program made in the year to open go, and
// every partner whose records all end before that year gets a planned
// ("TERVEZETT") one-year copy of its record valid in the year before.
//
//     const YearOpeningResult r = OpenBonusYear(company, 2026, workstationKey, today);
//
// The run is whole or absent: it holds the named server lock
// "<company database>:pkiegnyitas" (a second workstation is refused) and the
// supplement save's table lock, and records itself in PKIEGFUGG before its
// first write; a run cut off is undone by whoever next takes that lock.

#include <QDate>
#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

inline const QString kYearOpeningRun = QStringLiteral("pkiegnyitas");
inline const QString kYearOpeningBusy =
    QStringLiteral("Az évnyitás egy másik munkaállomáson éppen fut, próbálja meg később!");

struct YearOpeningResult {
    int deleted = 0; // empty automatic records removed
    int copied = 0;  // planned records made
};

// The year offered: the current one, the next one in December.
int DefaultOpeningYear(const QDate &today);

// Raises EMessageError kYearOpeningBusy while another session runs it;
// database errors reach the caller with nothing changed.
YearOpeningResult OpenBonusYear(TUniSQLDatabase &company, int year, const QString &workstationKey,
                                const QDate &today);

// Called at the steps of the run ("recorded", "deleted", "copied",
// "inserted"); tests stop a run there.
std::function<void(const QString &step)> &YearOpeningStepHook();

} // namespace wz
