#include "core/sql/stagedload.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"

#include <QSet>

namespace wz {

namespace {

// The table that tells a work database of a load from anyone else's.
const QString kMarker = QStringLiteral("wz_visszatoltes_jelzo");

QString Qualified(const QString &database, const QString &table)
{
    return QuoteSqlIdentifier(database) + QLatin1Char('.') + QuoteSqlIdentifier(table);
}

QString Suffixed(const QString &database, const QString &suffix)
{
    // The server takes names of up to 64 characters.
    return database.left(64 - suffix.size()) + suffix;
}

} // namespace

TStagedLoad::TStagedLoad(const TUniSQLDatabase &target)
    : m_target(target.Databasename), m_work(WorkName(target.Databasename)),
      m_old(OldName(target.Databasename))
{
    m_admin.TakeSettingsOf(target);
}

TStagedLoad::~TStagedLoad()
{
    m_lock.reset();
    if (!m_prepared || m_committed || !m_admin.Connected())
        return;
    try {
        SqlExec(m_admin, QStringLiteral("DROP DATABASE IF EXISTS ") + QuoteSqlIdentifier(m_work));
    } catch (const EMessageError &) {
        // The next load drops it.
    }
}

QString TStagedLoad::WorkName(const QString &database)
{
    return Suffixed(database, QStringLiteral("_wzvissza"));
}

QString TStagedLoad::OldName(const QString &database)
{
    return Suffixed(database, QStringLiteral("_wzregi"));
}

QStringList TStagedLoad::TablesOf(const QString &database)
{
    QStringList tables;
    for (const QStringList &row : SqlTextRows(
             m_admin, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                     "TABLE_SCHEMA='") +
                          EscapeSqlText(database) + QLatin1Char('\'')))
        tables << row.value(0);
    return tables;
}

void TStagedLoad::DropLeftOver(const QString &database)
{
    if (!SqlHasRow(m_admin,
                   QStringLiteral("SELECT 1 FROM information_schema.SCHEMATA WHERE "
                                  "SCHEMA_NAME=':DB'"),
                   {{QStringLiteral("DB"), database}}))
        return;
    bool marked = false;
    for (const QString &table : TablesOf(database))
        marked = marked || table.compare(kMarker, Qt::CaseInsensitive) == 0;
    if (!marked)
        throw EDatabaseError(
            QStringLiteral("A(z) %1 adatbázis már létezik, és nem a visszatöltés munkaterülete: "
                           "a visszatöltés nem használhatja.")
                .arg(database));
    SqlExec(m_admin, QStringLiteral("DROP DATABASE ") + QuoteSqlIdentifier(database));
}

void TStagedLoad::CreateMarked(const QString &database, const QString &options)
{
    SqlExec(m_admin, QStringLiteral("CREATE DATABASE ") + QuoteSqlIdentifier(database) + options);
    SqlExec(m_admin, QStringLiteral("CREATE TABLE ") + Qualified(database, kMarker) +
                         QStringLiteral(" (JELZO INT)"));
}

void TStagedLoad::Prepare()
{
    if (!m_admin.Connected())
        m_admin.Connect();
    m_lock = std::make_unique<TNamedRunLock>(m_admin, QStringLiteral("sqlvissza"));
    if (!m_lock->Held())
        throw EDatabaseError(
            QStringLiteral("A(z) %1 adatbázis visszatöltése egy másik munkahelyen folyamatban "
                           "van%2.")
                .arg(m_target, m_lock->Holder().isEmpty()
                                   ? QString()
                                   : QStringLiteral(" (") + m_lock->Holder() + QLatin1Char(')')));
    DropLeftOver(m_work);
    DropLeftOver(m_old);
    const QStringList charset =
        SqlTextRows(m_admin,
                    QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME, DEFAULT_COLLATION_NAME FROM "
                                   "information_schema.SCHEMATA WHERE SCHEMA_NAME='") +
                        EscapeSqlText(m_target) + QLatin1Char('\''))
            .value(0);
    QString options;
    if (charset.size() == 2 && IsSqlIdentifier(charset[0]) && IsSqlIdentifier(charset[1]))
        options = QStringLiteral(" CHARACTER SET ") + charset[0] + QStringLiteral(" COLLATE ") +
                  charset[1];
    CreateMarked(m_work, options);
    m_prepared = true;
}

void TStagedLoad::Commit()
{
    QSet<QString> present;
    for (const QString &table : TablesOf(m_target))
        present.insert(table.toLower());
    QStringList moves;
    bool anyOld = false;
    for (const QString &table : TablesOf(m_work)) {
        if (table.compare(kMarker, Qt::CaseInsensitive) == 0)
            continue;
        if (present.contains(table.toLower())) {
            moves << Qualified(m_target, table) + QStringLiteral(" TO ") + Qualified(m_old, table);
            anyOld = true;
        }
        moves << Qualified(m_work, table) + QStringLiteral(" TO ") + Qualified(m_target, table);
    }
    if (anyOld)
        CreateMarked(m_old, QString());
    if (!moves.isEmpty())
        SqlExec(m_admin, QStringLiteral("RENAME TABLE ") + moves.join(QStringLiteral(", ")));
    m_committed = true;
    SqlExec(m_admin, QStringLiteral("DROP DATABASE ") + QuoteSqlIdentifier(m_work));
    if (anyOld)
        SqlExec(m_admin, QStringLiteral("DROP DATABASE ") + QuoteSqlIdentifier(m_old));
}

} // namespace wz
