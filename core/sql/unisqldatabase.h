#pragma once
// TUniSQLDatabase: one connection to one database of a MariaDB/MySQL server.
//
//     TUniSQLDatabase db;
//     db.Host = "127.0.0.1"; db.Port = "3306"; db.User = "root";
//     db.password = secret; db.Databasename = "CEG01";
//     db.Connect();                 // raises EDatabaseError "MySQL Error ..."
//
// Datasets (Tunisqldataset and its query and table classes) run their
// statements over it. Every connection speaks utf8mb4 (texts are QString in
// memory; the server keeps its own character set) and runs with a permissive
// sql_mode (no STRICT_*, no NO_BACKSLASH_ESCAPES), as the system expects.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class SqlDriverConnection;

// The engine number of the layer, a copy of the ServerType setting made by
// the data module; 0 (MySQL) is the only engine with a driver, any other
// value makes every connection attempt fail.
int LayerEngine();
void SetLayerEngine(int engine);

// The time-outs of every connection the layer opens, in seconds: reaching
// the server (its greeting included), waiting for the answer to a
// statement, and waiting for a lock another session holds (the server's own
// default is a day). The data module sets them from the settings; the read
// time-out must outlast the longest statement of any run.
struct ConnectionTimeouts {
    int connectSeconds = 10;
    int readSeconds = 8 * 60 * 60;
    int lockWaitSeconds = 60;
};
ConnectionTimeouts LayerTimeouts();
void SetLayerTimeouts(const ConnectionTimeouts &timeouts);

class TUniSQLDatabase : public QObject {
public:
    explicit TUniSQLDatabase(QObject *owner = nullptr);
    // Ends an open transaction as a commit, then disconnects.
    ~TUniSQLDatabase() override;

    // Connection settings; changing them takes effect at the next Connect.
    QString Databasename; // a connection without a name is never opened
    QString User = QStringLiteral("root");
    QString password; // kept in memory only
    QString Host = QStringLiteral("Localhost");
    QString Port = QStringLiteral("3306"); // decimal text; EConvertError when not a number
    // Takes the server and login of another connection (not its database).
    void CopyLogin(const TUniSQLDatabase &other);
    // The server, account and database of another connection, for a
    // connection of one's own to the same database.
    void TakeSettingsOf(const TUniSQLDatabase &other);

    // Opens the connection when Databasename is set (else does nothing and
    // stays disconnected). Failure: EDatabaseError "MySQL Error " + message
    // (EServerUnreachable, EUnknownDatabase: sqlerror.h), Connected() stays
    // false. Connecting again first closes the old handle.
    void Connect();
    // Closes the connection (releasing every table lock it held).
    void Disconnect();
    bool Connected() const { return m_connection != nullptr; }
    // true connects, false disconnects, the current value does nothing.
    void SetConnected(bool connected);

    // Tables of the database ("show tables").
    QStringList TableNames();

    // --- file-journal transactions (core/sql/transactionjournal.h) -------
    // While a transaction is open, the datasets hand every data-changing
    // statement to JournalStatement() before they send it, and
    // JournalStatementFailed() when the server refused it.
    bool InTransaction() const { return m_inTransaction; }
    // Opens a transaction with a new journal file (nothing when one is open).
    // EDatabaseError when the journal folder or file cannot be made.
    void StartTransaction();
    // Deletes the journal and ends the transaction (nothing when none is open).
    void Commit();
    // Commit, and at once a new transaction.
    void CommitRetaining();
    // Undoes every journaled change, newest first, on a connection of its
    // own, and opens a new transaction. A step that fails stops the rollback;
    // steps that find no row are passed over. Either raises EDatabaseError at
    // the end, naming every such step, and keeps the journal file.
    void Rollback();
    // Records what the statement is about to change; EDatabaseError when it
    // cannot be recorded (the statement must then not be sent).
    void JournalStatement(const QString &statement);
    void JournalStatementFailed();
    // The journal file of the open transaction (empty when none).
    const QString &JournalFileName() const { return m_journalFile; }

    // --- table locks -----------------------------------------------------
    // LOCK TABLES replaces every lock the session held and UNLOCK TABLES
    // releases them all, so a step that needs tables of its own (or shows a
    // window) must not run inside a caller's locked section. The layer
    // follows the LOCK TABLES and UNLOCK TABLES statements sent through it.
    bool HoldsTableLocks() const { return m_tablesLocked; }
    // Runs the action now when the session holds no table lock, else right
    // after the UNLOCK TABLES that releases them; closing the connection
    // first drops it. The action handles its own errors.
    void RunWhenTablesUnlocked(std::function<void()> action);
    // The datasets report each statement sent and whether the server took it.
    void NoteStatementSent(const QString &statement, bool accepted);

    // The driver connection, for the datasets of this layer; null while
    // disconnected.
    SqlDriverConnection *Driver() const { return m_connection.get(); }

protected:
    bool m_inTransaction = false;
    QString m_journalFile;     // journal of the open transaction
    qint64 m_journalMark = -1; // journal size before the last recorded statement

private:
    void ForgetTableLocks();

    std::unique_ptr<SqlDriverConnection> m_connection;
    bool m_tablesLocked = false;
    std::vector<std::function<void()>> m_afterUnlock;
};
