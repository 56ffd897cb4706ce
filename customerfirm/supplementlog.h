#pragma once
// The supplement's rows in the partner change log PARTLOG: one row for every
// PKIEG row of the partner, the partner's own columns blank and the
// supplement's copied, all with one time text. Written before an edit
// changes anything ("ORIG") and after a save ("UPDATED", or "INS" while the
// log holds no row of the partner).

#include <QString>

class TUniSQLDatabase;

namespace wz {

// With logging off nothing happens. A closed log table is made (or brought
// up to date) first, unless the session holds table locks: a save under its
// lock has done that before it locked. Errors of making the table reach the
// caller; false when the insert itself failed (the caller then shows
// kPartnerLogFailed of partnerlog.h and goes on).
bool WritePkiegLog(TUniSQLDatabase &company, bool logEnabled, const QString &user,
                   const QString &time, const QString &status, const QString &code);

// The rows of the partner's supplement log written by `user` at `time` as a
// save's ("UPDATED" or "INS"): a save cut off after its log rows counts as
// whole when they are there.
int SupplementLogRows(TUniSQLDatabase &company, const QString &user, const QString &time,
                      const QString &code);

} // namespace wz
