#include "tests/support/sqltestdb.h"

#include "core/db/formdb.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"

#include <QCryptographicHash>
#include <QFile>

#include <functional>
#include <stdexcept>

namespace wztest {

namespace {

void ForEachRow(TUniSQLDatabase &db, const QString &sql,
                const std::function<void(TUniSQLQuery &)> &row)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        row(q);
}

// A connection of its own to a database of the fixture's server.
struct OwnConnection {
    TUniSQLDatabase db;
    explicit OwnConnection(const QString &database)
    {
        UseTestServer(db, database);
        db.Connect();
    }
};

const char *const kCompanyScripts[] = {"create1.sql", "creatind1.sql"};

QString CompanyScript(const char *name)
{
    return sourceDir() + QStringLiteral("/shipped/create/") + QLatin1String(name);
}

// The template's name carries a digest of the scripts: a script changed while
// a server runs on gets a template of its own.
QString CompanyTemplateName()
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const char *script : kCompanyScripts) {
        QFile f(CompanyScript(script));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("missing " + f.fileName().toStdString());
        digest.addData(f.readAll());
    }
    return QStringLiteral("wzt_company_") + QString::fromLatin1(digest.result().toHex().left(12));
}

// Made once per server under a named lock, so that parallel tests wait for
// the first one; the database comment marks a template that was completed.
QString CompanyTemplate()
{
    static QString made;
    if (!made.isEmpty())
        return made;
    const QString name = CompanyTemplateName();
    OwnConnection lock(QStringLiteral("mysql"));
    if (Value(lock.db, QStringLiteral("SELECT GET_LOCK('wzt_company_template', 120)")) != "1")
        throw std::runtime_error("the company template is locked by another test for too long");
    const QString ready = Value(lock.db, QStringLiteral("SELECT SCHEMA_COMMENT FROM "
                                                        "information_schema.SCHEMATA WHERE "
                                                        "SCHEMA_NAME='%1'")
                                             .arg(name));
    if (ready != "ready") {
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1`").arg(name));
        OwnConnection company(name);
        for (const char *script : kCompanyScripts)
            if (!wz::RunSqlScript(company.db, CompanyScript(script)))
                throw std::runtime_error(std::string("missing ") + script);
        adminExec(QStringLiteral("ALTER DATABASE `%1` COMMENT 'ready'").arg(name));
    }
    Value(lock.db, QStringLiteral("SELECT RELEASE_LOCK('wzt_company_template')"));
    made = name;
    return made;
}

} // namespace

QString TestLoginHost()
{
    return adminRows(QStringLiteral("SELECT CURRENT_USER()"), QString())
        .value(0)
        .section(QLatin1Char('@'), -1);
}

LimitedLogin::LimitedLogin(const QString &database)
    : m_database(database), m_user(QStringLiteral("wzlim_") + database)
{
    const QString account = QStringLiteral("'%1'@'%2'").arg(m_user, TestLoginHost());
    adminExec(QStringLiteral("CREATE USER %1 IDENTIFIED BY 'lim'; GRANT ALL ON `%2`.* TO %1")
                  .arg(account, database),
              QString());
}

LimitedLogin::~LimitedLogin()
{
    try {
        adminExec(QStringLiteral("DROP USER '%1'@'%2'").arg(m_user, TestLoginHost()), QString());
    } catch (...) {
        // The server may already be gone at the end of the run.
    }
}

void LimitedLogin::Configure(TUniSQLDatabase &db) const
{
    UseTestServer(db, m_database);
    db.User = m_user;
    db.password = QStringLiteral("lim");
}

void UseTestServer(TUniSQLDatabase &db, const QString &database)
{
    const ServerAddress a = testServer();
    db.Host = a.host;
    db.Port = QString::number(a.port);
    db.User = a.user;
    db.password = a.password;
    db.Databasename = database;
}

QStringList Rows(TUniSQLDatabase &db, const QString &sql, QChar separator)
{
    QStringList rows;
    ForEachRow(db, sql, [&](TUniSQLQuery &q) {
        QStringList cells;
        for (int i = 0; i < q.FieldCount(); ++i)
            cells.append(q.Fields(i).AsString());
        rows.append(cells.join(separator));
    });
    return rows;
}

QStringList Column(TUniSQLDatabase &db, const QString &sql)
{
    QStringList values;
    ForEachRow(db, sql, [&](TUniSQLQuery &q) { values.append(q.Fields(0).AsString()); });
    return values;
}

QString Value(TUniSQLDatabase &db, const QString &sql)
{
    return wz::SqlValue(db, sql).value_or(QString());
}

QStringList ServerRows(const QString &database, const QString &sql, QChar separator)
{
    OwnConnection c(database);
    return Rows(c.db, sql, separator);
}

QStringList ServerColumn(const QString &database, const QString &sql)
{
    OwnConnection c(database);
    return Column(c.db, sql);
}

QString ServerValue(const QString &database, const QString &sql)
{
    OwnConnection c(database);
    return Value(c.db, sql);
}

void CopyCompanyTables(const QString &database)
{
    const QString from = CompanyTemplate();
    QStringList statements;
    for (const QString &table : ServerColumn(from, QStringLiteral("SHOW TABLES")))
        statements.append(
            QStringLiteral("CREATE TABLE `%1`.`%3` LIKE `%2`.`%3`").arg(database, from, table));
    adminExec(statements.join(QLatin1Char(';')));
}

} // namespace wztest
