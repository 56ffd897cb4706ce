#pragma once
// The table locks that separate the workstations. MariaDB lets LOCK TABLES
// wait for a busy table up to lock_wait_timeout (a day unless set), while a
// store wants to hear soon that another workstation holds the tables: each
// attempt waits a short, bounded time, the windows repaint between
// attempts, and the session's own wait is put back after each attempt.
//
//     TTableLock lock(db, kVoucherStoreLock);  // 1 second a try, about a minute
//     ... write ...
//     // unlocked when `lock` goes, also when an error leaves the scope
//
// LOCK TABLES releases every lock the session held, so a store names all
// its tables in one statement. No window may show while the tables are
// locked: Unlock() before it, Relock() after.

#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

inline constexpr int kLockWaitSeconds = 1;
// Attempts of a store that retries; a store that locks once waits this
// many attempts' time for its one statement.
inline constexpr int kLockAttempts = 60;

// How long a lock is waited for: `attempts` statements, each waiting up to
// `secondsPerAttempt` for its grant; betweenAttempts runs after each one
// refused (by default the pending window events are processed) and may
// raise to give up early.
struct TableLockWait {
    int attempts = kLockAttempts;
    int secondsPerAttempt = kLockWaitSeconds;
    std::function<void()> betweenAttempts;

    // One statement waiting up to `seconds` (the stores that lock once).
    static TableLockWait Once(int seconds = kLockWaitSeconds * kLockAttempts)
    {
        return {1, seconds, {}};
    }
};

class TTableLock {
public:
    // Locks with the statement ("LOCK TABLES BIZFEJ WRITE, ..."). When every
    // attempt was refused, the last attempt's EDatabaseError reaches the
    // caller and the session holds no table lock.
    TTableLock(TUniSQLDatabase &db, const QString &lockStatement, TableLockWait wait = {});
    // Unlocks when the tables are still held (errors are swallowed: a lost
    // connection has released them).
    ~TTableLock();
    TTableLock(const TTableLock &) = delete;
    TTableLock &operator=(const TTableLock &) = delete;

    bool Held() const;
    // UNLOCK TABLES now, before a window or a step with tables of its own;
    // database errors reach the caller.
    void Unlock();
    // The same statement with the same waiting, after Unlock().
    void Relock();

private:
    TUniSQLDatabase &m_db;
    QString m_statement;
    TableLockWait m_wait;
    bool m_held = false;
};

// UNLOCK TABLES of whatever the session holds, outside any scope: a
// backup, a restore and the program's end start from a session without
// table locks. Database errors reach the caller.
void ReleaseTableLocks(TUniSQLDatabase &db);

// Locks once and runs `write`. When it raises, `undo` removes what it
// wrote while the tables are still locked (an error of the undo itself is
// dropped: the first one is what the caller hears), the tables are
// unlocked and the error passes on. Unlocked after a clean run too.
void WriteUnderTableLock(TUniSQLDatabase &db, const QString &lockStatement,
                         const std::function<void()> &write, const std::function<void()> &undo);

} // namespace wz
