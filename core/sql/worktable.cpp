#include "core/sql/worktable.h"

#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"

namespace wz {

QString WorkTableName(const QString &stem, const QString &workstationKey)
{
    const QString name = stem + workstationKey;
    QuoteSqlIdentifier(name); // raises for anything but letters, digits and "_"
    return name;
}

void DropWorkTable(TUniSQLDatabase &db, const QString &name)
{
    SqlExec(db, QStringLiteral("DROP TABLE IF EXISTS ") + QuoteSqlIdentifier(name));
}

TWorkTable::TWorkTable(TUniSQLDatabase &db, const QString &stem, const QString &workstationKey)
    : m_db(&db), m_name(WorkTableName(stem, workstationKey))
{
    Drop();
}

TWorkTable::TWorkTable(TUniSQLDatabase &db, const QString &name, TemporaryTag)
    : m_db(&db), m_name(WorkTableName(name, QString())), m_temporary(true)
{
    Drop();
}

TWorkTable TWorkTable::Temporary(TUniSQLDatabase &db, const QString &name)
{
    return TWorkTable(db, name, TemporaryTag{});
}

TWorkTable::TWorkTable(TWorkTable &&other) noexcept
    : m_db(other.m_db), m_name(std::move(other.m_name)), m_temporary(other.m_temporary)
{
    other.m_db = nullptr;
}

TWorkTable::~TWorkTable()
{
    if (!m_db)
        return;
    try {
        Drop();
    } catch (const EMessageError &) {
        // The next run drops it before it makes it again.
    }
}

QString TWorkTable::Sql() const
{
    return QuoteSqlIdentifier(m_name);
}

void TWorkTable::Drop()
{
    if (m_temporary)
        SqlExec(*m_db, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + Sql());
    else
        DropWorkTable(*m_db, m_name);
}

} // namespace wz
