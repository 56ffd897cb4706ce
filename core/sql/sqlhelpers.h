#pragma once
// The statements that want nothing but their outcome: run one, read one
// value, ask whether a row or a table is there. Each runs on the connection
// it is given, through TUniSQLQuery, so the placeholder rules of the query
// hold: the parameters are set in the order given (a name that begins a
// longer one goes after it), a quoted placeholder gets its value escaped, a
// bare one gets it as it is. Database errors reach the caller as
// EDatabaseError.
//
//     SqlExec(db, "UPDATE DOLGOZO SET PSW=':NEWPSW' WHERE DOLGOZO=':CODE'",
//             {{"NEWPSW", hash}, {"CODE", code}});
//     if (SqlHasRow(db, "SELECT PAZON FROM PARTNER WHERE PAZON=':KOD'", {{"KOD", code}})) ...

#include "core/sql/unisqlquery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

// Fills the query's text and parameters and opens it on the connection.
void SqlOpen(TUniSQLQuery &q, TUniSQLDatabase &db, const QString &sql,
             const QList<SqlParam> &params = {});

// Runs the text as ExecSQL does (statements split at ";" outside quotes, the
// first failure stops the rest).
void SqlExec(TUniSQLDatabase &db, const QString &sql, const QList<SqlParam> &params = {});

// Runs the statements in order; one the server refuses ends the run quietly.
// For the steps that fail on some databases and not on others (an index
// already there or already gone, a column an older version lacks).
void SqlExecIgnoringErrors(TUniSQLDatabase &db, const QStringList &statements);

// The first column of the first row as text (untrimmed); empty when the
// query gives no row.
std::optional<QString> SqlValue(TUniSQLDatabase &db, const QString &sql,
                                const QList<SqlParam> &params = {});

// The first column of the first row as a whole number (a COUNT(*)); 0 when
// the query gives no row.
int SqlInteger(TUniSQLDatabase &db, const QString &sql, const QList<SqlParam> &params = {});

// True when the query gives at least one row.
bool SqlHasRow(TUniSQLDatabase &db, const QString &sql, const QList<SqlParam> &params = {});

// Every column of every row as text (NULL as an empty text), also the
// columns the datasets leave out (TEXT, BLOB): for the server's own reports
// such as CHECK TABLE. No placeholders. A closed connection is connected first.
QList<QStringList> SqlTextRows(TUniSQLDatabase &db, const QString &sql);

// Whether the connection's own database holds the table, by its name without
// regard to letter case; a table of that name in another database does not
// count. Read from the information schema. A closed connection is connected
// first.
bool TableExists(TUniSQLDatabase &db, const QString &table);
// The column's type as SHOW FIELDS reports it ("char(60)"), by table and
// column name without regard to letter case; empty when there is no such
// column.
QString ColumnType(TUniSQLDatabase &db, const QString &table, const QString &column);

// Runs the work inside a journal transaction of the connection: committed at
// its end, rolled back (and the error passed on) when it raises; a rollback
// that fails reports its own error instead. Inside a transaction already
// open the work simply joins it.
void RunInTransaction(TUniSQLDatabase &db, const std::function<void()> &work);

} // namespace wz
