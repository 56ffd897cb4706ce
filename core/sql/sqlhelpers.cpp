#include "core/sql/sqlhelpers.h"

#include "core/sql/mysqldriver.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlfield.h"
#include "core/sql/unisqldatabase.h"

#include <exception>

namespace wz {

namespace {

void Prepare(TUniSQLQuery &q, TUniSQLDatabase &db, const QString &sql,
             const QList<SqlParam> &params)
{
    q.SetDatabase(&db);
    q.SetSQL(sql);
    for (const SqlParam &p : params)
        q.SetParamText(p.name, p.value);
}

} // namespace

void SqlOpen(TUniSQLQuery &q, TUniSQLDatabase &db, const QString &sql,
             const QList<SqlParam> &params)
{
    Prepare(q, db, sql, params);
    q.Open();
}

void SqlExec(TUniSQLDatabase &db, const QString &sql, const QList<SqlParam> &params)
{
    TUniSQLQuery q;
    Prepare(q, db, sql, params);
    q.ExecSQL();
}

void SqlExecIgnoringErrors(TUniSQLDatabase &db, const QStringList &statements)
{
    try {
        for (const QString &sql : statements)
            SqlExec(db, sql);
    } catch (const EDatabaseError &) {
    }
}

QList<QStringList> SqlTextRows(TUniSQLDatabase &db, const QString &sql)
{
    if (!db.Connected())
        db.Connect();
    const std::unique_ptr<SqlDriverResult> result = db.Driver()->Select(sql);
    QList<QStringList> rows;
    const int columns = result ? int(result->Columns().size()) : 0;
    for (int r = 0; result && result->SeekRow(r); ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            const SqlCell cell = result->Cell(c);
            row.append(cell.IsNull() ? QString() : QString::fromUtf8(cell.data, cell.size));
        }
        rows.append(row);
    }
    return rows;
}

std::optional<QString> SqlValue(TUniSQLDatabase &db, const QString &sql,
                                const QList<SqlParam> &params)
{
    TUniSQLQuery q;
    SqlOpen(q, db, sql, params);
    if (q.IsEmpty())
        return std::nullopt;
    return q.Fields(0).AsString();
}

int SqlInteger(TUniSQLDatabase &db, const QString &sql, const QList<SqlParam> &params)
{
    TUniSQLQuery q;
    Prepare(q, db, sql, params);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

bool SqlHasRow(TUniSQLDatabase &db, const QString &sql, const QList<SqlParam> &params)
{
    TUniSQLQuery q;
    Prepare(q, db, sql, params);
    q.Open();
    return !q.IsEmpty();
}

bool TableExists(TUniSQLDatabase &db, const QString &table)
{
    if (!db.Connected())
        db.Connect();
    return SqlInteger(db,
                      QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                     "TABLE_SCHEMA=DATABASE() AND UPPER(TABLE_NAME)=UPPER(':T')"),
                      {{QStringLiteral("T"), table}}) > 0;
}

// Read from the information schema: the server sends SHOW FIELDS' Type as a
// long text, which the datasets do not carry.
QString ColumnType(TUniSQLDatabase &db, const QString &table, const QString &column)
{
    return SqlValue(
               db,
               QStringLiteral("SELECT CAST(COLUMN_TYPE AS CHAR(255)) FROM "
                              "information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND "
                              "UPPER(TABLE_NAME)=UPPER(':T') AND UPPER(COLUMN_NAME)=UPPER(':C')"),
               {{QStringLiteral("T"), table}, {QStringLiteral("C"), column}})
        .value_or(QString());
}

void RunInTransaction(TUniSQLDatabase &db, const std::function<void()> &work)
{
    if (db.InTransaction()) {
        work();
        return;
    }
    db.StartTransaction();
    try {
        work();
    } catch (...) {
        std::exception_ptr failure = std::current_exception();
        try {
            db.Rollback();
        } catch (...) {
            failure = std::current_exception();
        }
        db.Commit();
        std::rethrow_exception(failure);
    }
    db.Commit();
}

} // namespace wz
