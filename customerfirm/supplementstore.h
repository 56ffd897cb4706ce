#pragma once
// The save of a partner's supplement record as one unit: the record, the
// other records of the partner cut where the new validity interval lies,
// the partner's notes, and the change-log rows, all under one lock of PKIEG,
// PINFO and PARTLOG (and PKIEGFUGG).
//
//     SupplementSave s{.partner = code, .original = rowAsRead, .changes = edited, ...};
//     const SupplementSaveOutcome o = SaveSupplement(company, s);
//
// The company tables have no engine transactions, and the file journal of
// a transaction lives on one workstation and is undone on a connection that
// the held table lock would keep waiting. So, under the lock and before its
// first write, the save copies the partner's rows into PKIEGFUGG; a failure
// puts them back while the tables are still locked, and a save cut off (the
// program killed, the machine gone) is put right by whoever takes the lock
// next (RecoverSupplementStores): undone, or kept when its log rows, its last
// write, are there.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

// A row as the server holds it: column name to its text, or null.
using SupplementRow = QJsonObject;

struct SupplementSave {
    QString partner; // the stored code
    // The record as it was read when the edit began; none for a new one.
    std::optional<SupplementRow> original;
    // The columns the edit set (EVTOL and EVIG always).
    SupplementRow changes;
    QStringList notes; // PINFO, line by line
    bool logEnabled = false;
    QString user;
    QString time; // the log's time text
};

struct SupplementSaveOutcome {
    bool logFailed = false; // the change-log rows could not be written
};

inline const QString kSupplementChangedMeanwhile =
    QStringLiteral("A partner kiegészítő adatait közben egy másik gépen megváltoztatták, a "
                   "módosítás nem került mentésre!");

// Stores the record and resolves the overlaps: the new interval is cut out
// of every other record of the partner (a record inside it goes, one over an
// end keeps its part outside it, one over both ends becomes two with its
// values). A record changed or gone since it was read is refused with
// kSupplementChangedMeanwhile. Database errors reach the caller with the
// partner's records and notes as they were.
SupplementSaveOutcome SaveSupplement(TUniSQLDatabase &company, const SupplementSave &save);

// Undoes or keeps the saves cut off before they ended (see above), under the
// save's lock.
void RecoverSupplementStores(TUniSQLDatabase &company);

// The save's lock (PKIEG, PINFO, PKIEGFUGG and PARTLOG when it is there),
// with the work tables named (quoted) locked too.
QString SupplementLockStatement(TUniSQLDatabase &company, const QStringList &workTables);
// The same as RecoverSupplementStores, for a caller holding that lock.
void RecoverSupplementRecords(TUniSQLDatabase &company, bool logTable);

// A year opening of the bonus contracts records itself in PKIEGFUGG too
// (bonusyearopening.h): the year under this key, the partners that get a
// copy under "PARTNERS", the empty records it deletes under "PKIEG".
inline const QString kYearOpeningRecord = QStringLiteral("EVNYITAS");
inline const QString kYearOpeningUser = QStringLiteral("ÉVNY");
// The condition of an empty record that the revenue-analysis program made.
QString EmptyAutomaticRecord();

// The partner's first record valid in the year (by EVTOL, EVIG) as the
// server holds it; none when there is none.
std::optional<SupplementRow> ReadSupplementRow(TUniSQLDatabase &company, const QString &partner,
                                               int year);

// Every column of every row of a statement, NULLs kept, the column names in
// capitals: rows that can be written back as they were.
QList<SupplementRow> SupplementRows(TUniSQLDatabase &company, const QString &sql);

// Called at the steps of a save ("recorded", "records", "notesdeleted",
// "notes", "logged"); tests stop a save there.
std::function<void(const QString &step)> &SupplementStoreStepHook();

} // namespace wz
