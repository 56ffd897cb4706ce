#include "core/sql/tablelocks.h"

#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>

namespace wz {

namespace {

const QString kUnlockTables = QStringLiteral("UNLOCK TABLES");

void SetLockWait(TUniSQLDatabase &db, long long seconds)
{
    SqlExec(db, QStringLiteral("SET SESSION lock_wait_timeout=") + QString::number(seconds));
}

// The session's lock_wait_timeout for the life of the object, the previous
// value put back after (errors of the restore are swallowed: the connection
// may be gone by then).
class ScopedLockWait {
public:
    ScopedLockWait(TUniSQLDatabase &db, int seconds)
        : m_db(db), m_previous(SqlValue(db, QStringLiteral("SELECT @@SESSION.lock_wait_timeout"))
                                   .value_or(QStringLiteral("31536000"))
                                   .toLongLong())
    {
        SetLockWait(db, seconds);
    }
    ~ScopedLockWait()
    {
        try {
            SetLockWait(m_db, m_previous);
        } catch (const std::exception &) {
        }
    }
    ScopedLockWait(const ScopedLockWait &) = delete;
    ScopedLockWait &operator=(const ScopedLockWait &) = delete;

private:
    TUniSQLDatabase &m_db;
    long long m_previous;
};

} // namespace

TTableLock::TTableLock(TUniSQLDatabase &db, const QString &lockStatement, TableLockWait wait)
    : m_db(db), m_statement(lockStatement), m_wait(std::move(wait))
{
    Relock();
}

TTableLock::~TTableLock()
{
    if (!m_held || !m_db.HoldsTableLocks())
        return;
    try {
        ReleaseTableLocks(m_db);
    } catch (const std::exception &) {
    }
}

bool TTableLock::Held() const
{
    return m_held && m_db.HoldsTableLocks();
}

void TTableLock::Unlock()
{
    m_held = false;
    ReleaseTableLocks(m_db);
}

void TTableLock::Relock()
{
    ScopedLockWait wait(m_db, m_wait.secondsPerAttempt);
    std::exception_ptr refused;
    for (int i = 0; i < std::max(1, m_wait.attempts); ++i) {
        try {
            SqlExec(m_db, m_statement);
            m_held = true;
            return;
        } catch (const EDatabaseError &) {
            refused = std::current_exception();
        }
        if (m_wait.attempts <= 1)
            break;
        if (m_wait.betweenAttempts)
            m_wait.betweenAttempts();
        else if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    std::rethrow_exception(refused);
}

void ReleaseTableLocks(TUniSQLDatabase &db)
{
    SqlExec(db, kUnlockTables);
}

void WriteUnderTableLock(TUniSQLDatabase &db, const QString &lockStatement,
                         const std::function<void()> &write, const std::function<void()> &undo)
{
    TTableLock lock(db, lockStatement, TableLockWait::Once());
    try {
        write();
    } catch (...) {
        try {
            if (undo)
                undo();
        } catch (const EMessageError &) {
        }
        throw;
    }
    lock.Unlock();
}

} // namespace wz
