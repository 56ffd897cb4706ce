#pragma once
// A database loaded whole or not at all. A dump is loaded into a work
// database beside the target ("<database>_wzvissza"); only when the load has
// ended well do its tables take the place of the target's tables of the same
// names, all in one RENAME TABLE, which the server does whole. The target's
// other tables stay. A load cut off (a failure, a killed program, a lost
// connection) leaves the target as it was; the work databases it leaves are
// dropped by the next load, which knows them by a marker table of their own.
//
//     TStagedLoad load(company);          // the target's connection settings
//     load.Prepare();                     // throws EMessageError with the reason
//     RunClient(load.WorkDatabase(), ...);
//     load.Commit();
//
// The load holds a named server lock on the target for its life, so a second
// workstation loading the same database is refused, not interleaved.

#include "core/sql/unisqldatabase.h"

#include <QString>

#include <memory>

namespace wz {

class TNamedRunLock;

class TStagedLoad {
public:
    // Takes the server, account and database of `target`; connects nothing yet.
    explicit TStagedLoad(const TUniSQLDatabase &target);
    // Drops the work database of a load that was not committed.
    ~TStagedLoad();
    TStagedLoad(const TStagedLoad &) = delete;
    TStagedLoad &operator=(const TStagedLoad &) = delete;

    // Takes the lock, drops what an earlier load left and makes the work
    // database (with the target's character set). Raises EDatabaseError with
    // a message for the user: another workstation loads the database, or a
    // database of the work name exists that is not a work database.
    void Prepare();
    const QString &WorkDatabase() const { return m_work; }
    // Puts the loaded tables in place and drops the work databases.
    void Commit();

    // The work databases' names for a target.
    static QString WorkName(const QString &database);
    static QString OldName(const QString &database);

private:
    void DropLeftOver(const QString &database);
    void CreateMarked(const QString &database, const QString &options);
    QStringList TablesOf(const QString &database);

    TUniSQLDatabase m_admin;
    QString m_target;
    QString m_work;
    QString m_old;
    std::unique_ptr<TNamedRunLock> m_lock;
    bool m_prepared = false;
    bool m_committed = false;
};

} // namespace wz
