#pragma once
// The server account that SQL typed by an operator runs under: it may read
// the one company database it is made for and nothing else (no other
// database, no file, no account list), so a typed statement can show no
// more than the books it was typed for.
//
//     TUniSQLDatabase reader;
//     if (ConnectTypedSqlReader(company, reader, TypedSqlPassword()))
//         query.SetDatabase(&reader);
//     else ... // the program's login may not make accounts
//
// The account is "wzsql_" and the database's name, at the host of the
// program's own login, with SELECT on that database alone. The program makes
// it through its own connection, and makes it anew whenever it is missing or
// holds other rights or another password. The password reaches the server
// only as its hash.

#include <QString>

class TUniSQLDatabase;

namespace wz {

// The account's name for a company database.
QString TypedSqlUser(const QString &database);

// The hash the server keeps of a password ("*" and 40 hexadecimal digits):
// the account is made with it.
QString NativePasswordHash(const QString &password);

// Makes (or sets right) the account for the company connection's database
// through that connection, then connects `reader` to the same server and
// database under it. False, with the reader left closed, when the company
// connection's login may not make accounts or grant rights, or when the
// server does not take the account as it was made. Other database errors
// reach the caller.
bool ConnectTypedSqlReader(TUniSQLDatabase &company, TUniSQLDatabase &reader,
                           const QString &password);

} // namespace wz
