#pragma once
// The check of an SQL script that comes from outside (a restored backup's
// dump) before it is loaded: the script may only do what a dump of one
// database does to that database's own tables. It is read statement by
// statement as the client and the server read it (quotes, comments and the
// versioned comments "/*!40101 ... */"), and every statement must have one
// of the shapes a dump writes:
//
//   DROP TABLE [IF EXISTS] t          CREATE TABLE t (...) options
//   LOCK TABLES t WRITE ...           UNLOCK TABLES
//   ALTER TABLE t DISABLE/ENABLE KEYS INSERT/REPLACE INTO t [(...)] VALUES (literals)...
//   SET of the session's character sets, sql_mode, time zone and checks,
//   and of user variables that save and restore them
//
// Anything else is refused: another database (USE, CREATE DATABASE, a
// qualified table name), users and grants, file reads and writes, server
// settings (SET GLOBAL, SET PASSWORD), views, routines and triggers (they
// run with their definer's rights), and the client's own commands ("\!",
// "system", "source", "delimiter"). Only the line that switches the client
// to its sandbox mode is let through.
//
//     const DumpVerdict v = CheckDumpFile(work + "dbment.sql");
//     if (!v.accepted) ... v.line, v.statement

#include <QByteArray>
#include <QString>

namespace wz {

struct DumpVerdict {
    bool accepted = false;
    int line = 0;      // line of the first statement refused (from 1)
    QString statement; // its beginning, as it stands
    QString reason;    // what was wrong with it (English, for the log)
};

DumpVerdict CheckDumpScript(const QByteArray &script);
// The file mapped and checked; a file that cannot be read is refused.
DumpVerdict CheckDumpFile(const QString &path);

// The message that refuses a script.
QString DumpRefusedMessage(const DumpVerdict &verdict);

} // namespace wz
