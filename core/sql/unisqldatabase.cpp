#include "core/sql/unisqldatabase.h"

#include "core/sql/mysqldriver.h"
#include "core/sql/sqlerror.h"

#include <QFile>

namespace {
int g_layerEngine = 0;
ConnectionTimeouts g_layerTimeouts;
} // namespace

int LayerEngine()
{
    return g_layerEngine;
}

void SetLayerEngine(int engine)
{
    g_layerEngine = engine;
}

ConnectionTimeouts LayerTimeouts()
{
    return g_layerTimeouts;
}

void SetLayerTimeouts(const ConnectionTimeouts &timeouts)
{
    g_layerTimeouts = timeouts;
}

TUniSQLDatabase::TUniSQLDatabase(QObject *owner) : QObject(owner)
{
}

TUniSQLDatabase::~TUniSQLDatabase()
{
    // An open transaction ends as a commit once the journal exists.
    Disconnect();
}

void TUniSQLDatabase::CopyLogin(const TUniSQLDatabase &other)
{
    Host = other.Host;
    Port = other.Port;
    User = other.User;
    password = other.password;
}

void TUniSQLDatabase::TakeSettingsOf(const TUniSQLDatabase &other)
{
    CopyLogin(other);
    Databasename = other.Databasename;
}

void TUniSQLDatabase::Connect()
{
    if (Databasename.isEmpty()) {
        m_inTransaction = false;
        m_journalFile.clear();
        return;
    }
    bool ok = false;
    const int port = Port.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Port));
    if (LayerEngine() != 0)
        throw EDatabaseError(
            QStringLiteral("MySQL Error no driver for database engine %1").arg(LayerEngine()));
    m_connection.reset();
    ForgetTableLocks();
    m_connection = SqlDriverConnection::Connect(
        Host, User, port, Databasename, password, g_layerTimeouts.connectSeconds,
        g_layerTimeouts.readSeconds, g_layerTimeouts.lockWaitSeconds);
    m_inTransaction = false;
    m_journalFile.clear();
}

void TUniSQLDatabase::Disconnect()
{
    // The changes stay; only the journal of the open transaction goes.
    if (m_inTransaction && !m_journalFile.isEmpty())
        QFile::remove(m_journalFile);
    m_journalFile.clear();
    m_journalMark = -1;
    m_connection.reset();
    ForgetTableLocks();
    m_inTransaction = false;
}

void TUniSQLDatabase::ForgetTableLocks()
{
    m_tablesLocked = false;
    m_afterUnlock.clear();
}

void TUniSQLDatabase::RunWhenTablesUnlocked(std::function<void()> action)
{
    if (!action)
        return;
    if (m_tablesLocked)
        m_afterUnlock.push_back(std::move(action));
    else
        action();
}

namespace {

// "lock tables ...", "LOCK TABLE x WRITE" (leading blanks and line breaks allowed).
bool StartsWithWords(const QString &statement, const char *words)
{
    const QString text = statement.trimmed().simplified();
    return text.startsWith(QLatin1String(words), Qt::CaseInsensitive);
}

} // namespace

void TUniSQLDatabase::NoteStatementSent(const QString &statement, bool accepted)
{
    if (StartsWithWords(statement, "LOCK TABLE")) {
        // A refused LOCK TABLES has still released the locks held before.
        m_tablesLocked = accepted;
        return;
    }
    if (!StartsWithWords(statement, "UNLOCK TABLE") || !accepted)
        return;
    m_tablesLocked = false;
    // Actions queued meanwhile may lock and unlock again themselves.
    std::vector<std::function<void()>> actions;
    actions.swap(m_afterUnlock);
    for (std::function<void()> &action : actions)
        action();
}

void TUniSQLDatabase::SetConnected(bool connected)
{
    if (connected == Connected())
        return;
    if (connected)
        Connect();
    else
        Disconnect();
}

QStringList TUniSQLDatabase::TableNames()
{
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("MySQL Error not connected"));
    return m_connection->ListTables();
}
