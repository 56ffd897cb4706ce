#pragma once
// Brings a company database to the layout the program expects. A version
// stamp per company (sema/<alias>/verzio.ini, [VERZIO] VER) steers the
// one-off level steps; a few repairs run every time. Every statement runs on
// the company connection; the master connection is read for the workstation
// filter and written by the tax-number refresh.
//
// The level steps run exactly once: the stamp is never moved back, and after
// a run it is at least the level of the last step that ran, so the 02.12
// swap of the posting-line amounts can never undo itself even when the
// program's own version text is older. The work tables are the session's
// own (temporary), so two workstations upgrading one company at once never
// meet in them.

#include <QString>
#include <QStringList>

#include <functional>

class TUniSQLDatabase;

namespace wz {

struct TProgramSettings;

// Adds the column when the table has none of that name (SHOW COLUMNS) and
// sets it to the default text in every row. Connects the connection when needed.
void AddMissingColumn(TUniSQLDatabase &db, const QString &table, const QString &defaultText,
                      const QString &columnType, const QString &column);
// Gives the column the type (ALTER TABLE ... MODIFY) when SHOW FIELDS reports
// another type text; the comparison is exact.
void EnsureColumnType(TUniSQLDatabase &db, const QString &table, const QString &columnType,
                      const QString &column);
// Whether the table has the column (any letter case). Connects the
// connection when needed.
bool ColumnExists(TUniSQLDatabase &db, const QString &table, const QString &column);

// PAZON of PARTNER unique (the index PARTNERI1, as creatind1.sql makes it).
// A company whose partners already share codes keeps the index it has and
// is told which codes they are; they are given back as shown codes with the
// number of partners of each ("000001-00 (2)"), empty when the index is
// unique.
QStringList EnsureUniquePartnerCodes(TUniSQLDatabase &db);

// The stamp as it is compared: the first 10 characters, with a "0" in front
// of a text of at most one character or whose second character is ".".
QString NormalizeVersionStamp(const QString &stamp);
// True when the stamp sorts before the level (byte-wise, both normalised).
bool StampOlderThan(const QString &stamp, const QString &level);

// sema/<alias>/verzio.ini of the program folder.
QString CompanyStampPath(const QString &companyAlias);
// The stamp as stored; "03.00" when the file or the key is missing.
QString ReadCompanyStamp(const QString &companyAlias);
void WriteCompanyStamp(const QString &companyAlias, const QString &stamp);

// The stamp of a company made now: the program's version, but never below
// the newest level step, so that no level step ever runs on fresh data.
QString UpToDateStamp();

struct SchemaUpgradeHooks {
    // The workstation may not use this company: the caller empties the
    // company label and opens the company list shortly after the message.
    std::function<void()> refused;
    // The wait panel "V 2.12 ab.ellenörzés. Türelmet kérek..." on and off.
    std::function<void(bool show)> waitPanel;
    // Fills CompanyTaxNumber when it is empty (RefreshCompanyTaxNumber).
    std::function<void()> refreshTaxNumber;
};

enum class SchemaUpgradeResult { Done, Refused };

// The upgrade of the settings' company (CompanyAlias, with its tax number
// and current year, and the workstation filter of SharedDb) on these
// connections. Database errors of the steps that do not ignore them leave as
// EDatabaseError, and the stamp is then not written.
SchemaUpgradeResult UpgradeCompanySchema(TUniSQLDatabase &master, TUniSQLDatabase &company,
                                         const TProgramSettings &settings,
                                         const SchemaUpgradeHooks &hooks = {});

} // namespace wz
