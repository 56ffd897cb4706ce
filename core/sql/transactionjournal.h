#pragma once
// The file journal that stands in for transactions (the company tables have
// no engine transactions). While a transaction of a TUniSQLDatabase is open,
// every data-changing statement its datasets send is first recorded in a
// journal file with the rows as they were; commit deletes the file, rollback
// undoes the recorded changes newest first on a separate connection.
//
//     db.StartTransaction();
//     ... datasets over db change rows ...
//     db.Commit();        // or db.Rollback(): every change undone, newest first
//
// A journal that cannot be written stops the statement with EDatabaseError,
// so nothing runs unrecorded inside a transaction. A rollback step that
// fails stops the rollback; a step that finds no row to undo (another
// workstation changed it) is passed over and the older ones still run. Either
// ends in an EDatabaseError naming every such step, and the journal file is
// kept for inspection; a new transaction is open either way.

#include "core/sql/journalstatement.h"

#include <QString>
#include <QStringList>

class SqlDriverConnection;

namespace wz {

// The folder of the journal files: <program folder>/TRN once the data module
// has set it, the temporary folder before that. Made when missing.
QString TransactionJournalFolder();
void SetTransactionJournalFolder(const QString &folder);

// The journal blocks that record what the statement is about to change, read
// from the database over the connection (nothing is journaled there). An
// empty list for statements that change no rows the journal keeps (LOCK,
// CREATE, SELECT ...). Raises EDatabaseError for a change it cannot record.
QList<journal::JournalBlock> JournalBlocksFor(SqlDriverConnection &connection,
                                              const QString &statement);

// Journal file text: Windows-1250, lines ended by CR LF.
QByteArray JournalFileBytes(const QStringList &lines);
QStringList JournalFileLines(const QByteArray &bytes);

} // namespace wz
