#pragma once
// A work table for the length of a run. Two workstations may run the same
// listing at once, so the name is the stem followed by the workstation key;
// a table that only its own connection uses can be session-temporary
// instead, under the stem alone.
//
//     TWorkTable work(db, "WNYITOTT_", workstationKey); // a leftover is dropped
//     SqlExec(db, "CREATE TABLE " + work.Sql() + " (...)");
//     ... INSERT INTO / SELECT FROM work.Sql() ...
//     // dropped when `work` goes, also when an error leaves the scope
//
// The name is checked before anything reaches the server (EDatabaseError
// when it is not made of letters, digits and "_" only). Errors of the drop
// at scope end are swallowed: the connection may be gone, and the next run
// drops the table before it makes it again. Drop() reports them.

#include <QString>

class TUniSQLDatabase;

namespace wz {

// stem + workstationKey, checked; EDatabaseError when it is no identifier.
QString WorkTableName(const QString &stem, const QString &workstationKey);

// Drops the table of that name (checked) when it is there; database errors
// reach the caller. For a work table that outlives the run that made it
// (rows staged for a later run), before it is made again.
void DropWorkTable(TUniSQLDatabase &db, const QString &name);

class TWorkTable {
public:
    // Drops a table of the name left behind by an earlier run; database
    // errors of that drop reach the caller.
    TWorkTable(TUniSQLDatabase &db, const QString &stem, const QString &workstationKey);
    // A session-temporary table: made with CREATE TEMPORARY TABLE by the
    // caller, seen by this connection only.
    static TWorkTable Temporary(TUniSQLDatabase &db, const QString &name);
    // The moved-from scope drops nothing.
    TWorkTable(TWorkTable &&other) noexcept;
    TWorkTable &operator=(TWorkTable &&) = delete;
    TWorkTable(const TWorkTable &) = delete;
    TWorkTable &operator=(const TWorkTable &) = delete;
    ~TWorkTable();

    const QString &Name() const { return m_name; } // as it stands
    QString Sql() const;                           // in backticks, for statement text

    // Drops the table now (made again later under the same scope, it is
    // dropped again at its end); database errors reach the caller.
    void Drop();

private:
    struct TemporaryTag {};
    TWorkTable(TUniSQLDatabase &db, const QString &name, TemporaryTag);

    TUniSQLDatabase *m_db;
    QString m_name;
    bool m_temporary = false;
};

} // namespace wz
