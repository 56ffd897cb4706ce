#include "core/sql/typedsqlaccount.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"

#include <QCryptographicHash>

#include <algorithm>

namespace wz {

namespace {

// The account in a statement: 'user'@'host'.
QString AccountName(const QString &user, const QString &host)
{
    return QLatin1Char('\'') + EscapeSqlText(user) + QStringLiteral("'@'") + EscapeSqlText(host) +
           QLatin1Char('\'');
}

// What SHOW GRANTS lists for an account made right.
QStringList WantedGrants(const QString &user, const QString &host, const QString &database,
                         const QString &hash)
{
    const QString to =
        QStringLiteral(" TO `") + user + QStringLiteral("`@`") + host + QLatin1Char('`');
    return {QStringLiteral("GRANT USAGE ON *.*") + to +
                QStringLiteral(" IDENTIFIED BY PASSWORD '") + hash + QLatin1Char('\''),
            QStringLiteral("GRANT SELECT ON `") + database + QStringLiteral("`.*") + to};
}

// The server writes the database name in lower case when it ignores case.
bool SameGrants(QStringList listed, QStringList wanted)
{
    auto lower = [](QStringList &lines) {
        for (QString &line : lines)
            line = line.toLower();
        std::sort(lines.begin(), lines.end());
    };
    lower(listed);
    lower(wanted);
    return listed == wanted;
}

QStringList Grants(TUniSQLDatabase &db, const QString &account)
{
    QStringList lines;
    for (const QStringList &row : SqlTextRows(db, QStringLiteral("SHOW GRANTS FOR ") + account))
        lines << row.value(0);
    return lines;
}

void MakeAccount(TUniSQLDatabase &db, const QString &account, const QString &database,
                 const QString &hash)
{
    SqlExec(db, QStringLiteral("CREATE USER IF NOT EXISTS ") + account +
                    QStringLiteral(" IDENTIFIED BY PASSWORD '") + hash + QLatin1Char('\''));
    SqlExec(db, QStringLiteral("GRANT SELECT ON ") + QuoteSqlIdentifier(database) +
                    QStringLiteral(".* TO ") + account);
}

// Two workstations setting the account right at once must not drop it under
// each other: the making is serialised per database, waiting a little.
class AccountLock {
public:
    AccountLock(TUniSQLDatabase &db, const QString &database)
        : m_db(db), m_name(TNamedRunLock::LockName(database, QStringLiteral("wzsql")))
    {
        SqlValue(m_db, QStringLiteral("SELECT GET_LOCK(':NAME', 10)"),
                 {{QStringLiteral("NAME"), m_name}});
    }
    ~AccountLock()
    {
        try {
            SqlValue(m_db, QStringLiteral("SELECT RELEASE_LOCK(':NAME')"),
                     {{QStringLiteral("NAME"), m_name}});
        } catch (const EDatabaseError &) {
        }
    }
    AccountLock(const AccountLock &) = delete;
    AccountLock &operator=(const AccountLock &) = delete;

private:
    TUniSQLDatabase &m_db;
    QString m_name;
};

// Sets the account right through the program's own login; false when that
// login may not, or the server lists the account otherwise than it was made.
bool PrepareAccount(TUniSQLDatabase &admin, const QString &user, const QString &host,
                    const QString &database, const QString &hash)
{
    const QString account = AccountName(user, host);
    const QStringList wanted = WantedGrants(user, host, database, hash);
    try {
        AccountLock lock(admin, database);
        MakeAccount(admin, account, database, hash);
        if (SameGrants(Grants(admin, account), wanted))
            return true;
        // Other rights, another password or a role: made anew.
        SqlExec(admin, QStringLiteral("DROP USER ") + account);
        MakeAccount(admin, account, database, hash);
        return SameGrants(Grants(admin, account), wanted);
    } catch (const EAccessDenied &) {
        return false;
    }
}

} // namespace

QString TypedSqlUser(const QString &database)
{
    return QStringLiteral("wzsql_") + database;
}

QString NativePasswordHash(const QString &password)
{
    const QByteArray once = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1);
    return QLatin1Char('*') +
           QString::fromLatin1(QCryptographicHash::hash(once, QCryptographicHash::Sha1).toHex())
               .toUpper();
}

bool ConnectTypedSqlReader(TUniSQLDatabase &company, TUniSQLDatabase &reader,
                           const QString &password)
{
    const QString database = company.Databasename;
    QuoteSqlIdentifier(database); // a name the account may be made for
    reader.Disconnect();

    // A connection of its own: the company connection may hold table locks
    // or an open journal that account statements have no place in.
    TUniSQLDatabase admin;
    admin.CopyLogin(company);
    admin.Databasename = database;
    admin.Connect();
    // The account is made at the host the program's own login matched, so
    // that it matches this workstation's connection too.
    const QString current =
        SqlValue(admin, QStringLiteral("SELECT CURRENT_USER()")).value_or(QString());
    const QString host = current.section(QLatin1Char('@'), -1);
    const QString user = TypedSqlUser(database);
    if (!PrepareAccount(admin, user, host, database, NativePasswordHash(password)))
        return false;
    admin.Disconnect();

    reader.CopyLogin(company);
    reader.User = user;
    reader.password = password;
    reader.Databasename = database;
    try {
        reader.Connect();
    } catch (const EAccessDenied &) {
        // Another account of the server matches this workstation first.
        return false;
    }
    return true;
}

} // namespace wz
