#pragma once
// Saving a whole database to an SQL script and loading such a script back,
// with the server's own client programs (mariadb-dump and mariadb): the
// program folder's copies when there are some, else the installed ones.
// They are started with an argument list, never through a shell; the
// password reaches them only through a temporary option file of the current
// user, which is deleted after the run whatever its result.

#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

// Receives a text per step; the callers show it in their status line.
using DumpStatus = std::function<void(const QString &text)>;

// Takes the script as the dump program writes it (a backup compresses it
// meanwhile); false stops the dump as failed.
using DumpTee = std::function<bool(const QByteArray &chunk)>;

// Writes the database of `connection` into `targetFile`. The script is
// written beside the target under another name and renamed only when the
// program ended well and wrote its closing line, so a failed dump leaves no
// half file. Errors are shown as messages, or, when `failure` is given, put
// there for the caller to show once it has released what it holds (a table
// lock); true when the dump is done. `tee`, when given, gets the script too.
bool DumpDatabase(const TUniSQLDatabase &connection, const QString &targetFile,
                  const DumpStatus &status, QString *failure = nullptr, const DumpTee &tee = {});

// Loads `scriptFile` into the database of `connection`, whole or not at all
// (stagedload.h): the script is checked first to load only that database's
// tables (dumpcheck.h), and the client runs in its sandbox mode, which
// refuses its commands that reach the files. A load that ends with a
// non-zero exit code is a failure whose message carries the program's error
// text. True when the load is done. `failure` takes the messages as in
// DumpDatabase.
bool RestoreDatabase(const TUniSQLDatabase &connection, const QString &scriptFile,
                     const DumpStatus &status, QString *failure = nullptr);

// The text of a client option file that gives `password` to the client
// programs: the value quoted so that quotes, backslashes, "#" and blanks
// arrive as they are.
QByteArray ClientPasswordOptionText(const QString &password);

} // namespace wz
