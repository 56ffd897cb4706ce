#include "core/sql/namedlock.h"

#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"

#include <algorithm>
#include <optional>

namespace wz {

QString TNamedRunLock::LockName(const QString &database, const QString &run)
{
    // The server takes names of up to 64 characters.
    return (database + QLatin1Char(':') + run).left(64);
}

TNamedRunLock::TNamedRunLock(TUniSQLDatabase &db, const QString &run, int waitSeconds) : m_db(db)
{
    if (!m_db.Connected())
        m_db.Connect();
    m_name = LockName(m_db.Databasename, run);
    const QList<SqlParam> params{
        {QStringLiteral("NAME"), m_name},
        {QStringLiteral("WAIT"), QString::number(std::max(0, waitSeconds))}};
    m_held = SqlValue(m_db, QStringLiteral("SELECT GET_LOCK(':NAME', :WAIT)"), params) ==
             QStringLiteral("1");
    if (m_held)
        return;
    const std::optional<QString> owner =
        SqlValue(m_db, QStringLiteral("SELECT IS_USED_LOCK(':NAME')"), params);
    bool ok = false;
    const qlonglong id = owner.value_or(QString()).toLongLong(&ok);
    if (!ok)
        return;
    const QString host = SqlValue(m_db,
                                  QStringLiteral("SELECT HOST FROM information_schema.PROCESSLIST "
                                                 "WHERE ID=:ID"),
                                  {{QStringLiteral("ID"), QString::number(id)}})
                             .value_or(QString());
    m_holder = host.section(QLatin1Char(':'), 0, 0);
}

TNamedRunLock::~TNamedRunLock()
{
    if (!m_held || !m_db.Connected())
        return;
    try {
        SqlValue(m_db, QStringLiteral("SELECT RELEASE_LOCK(':NAME')"),
                 {{QStringLiteral("NAME"), m_name}});
    } catch (const EDatabaseError &) {
    }
}

} // namespace wz
