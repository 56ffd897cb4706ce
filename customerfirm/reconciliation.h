#pragma once
// The customer firm's financial reconciliation letters: the partners whose
// bank lines carry the "[=]" mark in a period go into the workstation's
// work table wpugyipazon<key>; a processing stores their settlements and
// open items in VELMORAPUEGY (the archive, also for reprints), and the
// letter PUEGY is written from the archived rows.

#include <QDate>
#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

inline const QString kReconciliationTable = QStringLiteral("VELMORAPUEGY");

// The processing date as the archive stores it.
QString ProcessingDateText(const QDate &date);

// Adds feldolgdat (set to today) to an archive made before it existed.
void UpgradeReconciliationTable(TUniSQLDatabase &db, const QDate &today = QDate::currentDate());
void CreateReconciliationTable(TUniSQLDatabase &db);

QString ReconciliationWorkTable(const QString &workstationKey);
// Rebuilds the work table with the partners of the period's marked bank
// lines, ordered by name; it stays after the run.
void BuildReconciliationPartners(TUniSQLDatabase &db, const QDate &from, const QDate &to,
                                 const QString &workstationKey);
void RemoveReconciliationPartner(TUniSQLDatabase &db, const QString &workstationKey,
                                 const QString &partner);

// The year from which open items are read: the to-date's year when it has
// an opening voucher (journal NY), else the year before.
int OpeningYear(TUniSQLDatabase &db, const QDate &to);

// Replaces the period's rows of the archive by the settlements of the
// work-table partners and their open items, under one table lock; on an
// error the period's old rows are put back. `afterDelete` runs once the
// old rows are gone (tests raise there).
void ProcessReconciliation(TUniSQLDatabase &db, const QDate &from, const QDate &to,
                           const QString &workstationKey, const QDate &processed,
                           const std::function<void()> &afterDelete = {});

struct ReconciliationTarget {
    QString programDir, privateDir, companyAlias;
};

// Writes PUEGY (field list, and the layout when sema/alap/ has none) and
// its data file of the period's archived rows (one partner's when given);
// the data file's path, empty when there is no row.
QString WriteReconciliationLetters(TUniSQLDatabase &db, const QDate &from, const QDate &to,
                                   const QString &partner, const ReconciliationTarget &target);

// The company's copy of PUEGY for the template editor: copied from
// sema/alap/ when missing; empty when there is none to edit.
QString ReconciliationTemplateToEdit(const ReconciliationTarget &target);

} // namespace wz
