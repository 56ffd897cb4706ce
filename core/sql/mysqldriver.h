#pragma once
// The driver under the datasets: the only code that calls the MariaDB client
// library (mysql.h is included by mysqldriver.cpp alone). A connection runs
// statements and stores whole result sets on the client; a result hands out
// the text of one column of one row at a time, so rows are converted only
// when a dataset reads them.

#include "core/sql/sqltypes.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct st_mysql;
struct st_mysql_res;

// The type map: the client library's column type code to a field type, or
// nothing for the types that make no field (BLOB and TEXT, BIT, YEAR,
// GEOMETRY, NULL ...). NEWDECIMAL (246) maps like DECIMAL: MariaDB reports
// every DECIMAL column and most SUM()s with it.
std::optional<TFieldType> MapColumnType(int typeCode);
// The BLOB and TEXT columns (TINY, MEDIUM, LONG and plain): a dataset that
// shows them reads them as texts.
bool IsLongColumnType(int typeCode);

struct SqlColumn {
    QString name;                        // as the result names it
    int typeCode = 0;                    // client library type code
    std::optional<TFieldType> fieldType; // empty: the column makes no field
    int size = 0;                        // text columns: width in characters
    int decimals = -1;                   // DECIMAL columns: fixed decimals, else -1
    bool padded = false;                 // CHAR: the server drops trailing blanks
    bool binaryBlob = false;             // a BLOB (not TEXT) column: bytes, not text
};

class SqlDriverResult {
public:
    ~SqlDriverResult();
    SqlDriverResult(const SqlDriverResult &) = delete;
    SqlDriverResult &operator=(const SqlDriverResult &) = delete;

    int RowCount() const { return m_rowCount; }
    const std::vector<SqlColumn> &Columns() const { return m_columns; }

    // Makes row `index` (from 0) current; false when there is no such row.
    // Stepping to the next row is cheap; other jumps index the rows once.
    bool SeekRow(int index);
    // A column of the current row (null cell when no row is current).
    SqlCell Cell(int column) const;

private:
    friend class SqlDriverConnection;
    SqlDriverResult(st_mysql_res *result, int bytesPerChar);

    st_mysql_res *m_result;
    std::vector<SqlColumn> m_columns;
    int m_rowCount = 0;
    int m_current = -1;  // row held in m_row, -1 none
    int m_nextFetch = 0; // row the library's cursor fetches next
    char **m_row = nullptr;
    unsigned long *m_lengths = nullptr;
    std::vector<void *> m_offsets; // row positions, built on the first jump
};

class SqlDriverConnection {
public:
    // Connects over TCP (so that the port always counts), selects the database
    // when one is named, and sets the session the system relies on: utf8mb4,
    // a permissive sql_mode and a lock wait of `lockWaitTimeout` seconds. A
    // statement that times out waiting for a lock while a backup or restore
    // of the database runs says so. Raises EDatabaseError "MySQL Error ...";
    // EServerUnreachable when the server cannot be reached or does not answer
    // within the time-outs (seconds; the read time-out also bounds a write),
    // EUnknownDatabase when it has no such database.
    static std::unique_ptr<SqlDriverConnection> Connect(const QString &host, const QString &user,
                                                        int port, const QString &database,
                                                        const QString &password, int connectTimeout,
                                                        int readTimeout, int lockWaitTimeout);
    ~SqlDriverConnection();
    SqlDriverConnection(const SqlDriverConnection &) = delete;
    SqlDriverConnection &operator=(const SqlDriverConnection &) = delete;

    // Sends one statement; a result set it may produce is thrown away.
    void Execute(const QString &statement);
    // Sends one statement and stores its whole result set on the client.
    std::unique_ptr<SqlDriverResult> Select(const QString &statement);
    // Rows matched by the last UPDATE (found rows, not only changed ones) or
    // deleted by the last DELETE.
    quint64 AffectedRows() const;
    // "MySQL Error " followed by the connection's last error message.
    QString ErrorText() const;
    // "show tables": the first column of each row.
    QStringList ListTables();

private:
    explicit SqlDriverConnection(st_mysql *handle);
    void Send(const QString &statement);
    // Whether a backup or restore holds the database's run lock.
    bool BackupRunning();

    st_mysql *m_handle;
    QString m_database;
    int m_bytesPerChar = 4;
};
