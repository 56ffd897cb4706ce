#pragma once
// The customer firm's tables in the company database: the partner
// supplement PKIEG with its bonus contracts, the notes PINFO, the counties
// MEGYE, the sales regions KORZET, the operators DOLGOZO, and PKIEGFUGG,
// where a save of a supplement records itself while it runs
// (supplementstore.h).
//
//     UpgradeSupplementSchema(company);   // every time the form comes up
//
// Each step tests before it changes, so a current database is left as it
// is. Two workstations opening the form at once do the steps one after the
// other under a named server lock, so that no column is added twice and no
// county is seeded twice.

#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

// The run name of the upgrade's server lock (the company database, ":" and this).
inline const QString kSupplementSchemaRun = QStringLiteral("velmoraschema");
// How long a second workstation waits for the first one's upgrade.
inline constexpr int kSupplementSchemaWaitSeconds = 10;

inline const QString kSupplementSchemaBusy =
    QStringLiteral("A VELMORA táblák frissítése egy másik gépen folyik, próbálja újra később!");

// Creates the missing tables, adds the missing columns of PKIEG, makes an
// integer SCONTO numeric(14,1), seeds the empty county and region tables and
// blanks the NULL codes FIRSTKOD and SECONDKOD. A closed connection is
// connected first. Database errors reach the caller; the lock not had in
// time raises EMessageError kSupplementSchemaBusy (and the holder's machine).
void UpgradeSupplementSchema(TUniSQLDatabase &company);

// Called at the steps of the upgrade ("locked", "tables", "columns", and
// "seeding" once the empty tables are known); tests hold an upgrade there.
std::function<void(const QString &step)> &SupplementSchemaStepHook();

} // namespace wz
