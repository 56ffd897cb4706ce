#include "core/sql/mysqldriver.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

namespace {

const QString kErrorPrefix = QStringLiteral("MySQL Error ");

// The old server's behaviour the system relies on: silent truncation and
// backslash escapes inside strings; and a bounded wait for a lock another
// session holds, so that nothing waits a day behind a backup or a store.
QByteArray SessionSetup(int lockWaitSeconds)
{
    return QByteArrayLiteral("SET SESSION sql_mode='', lock_wait_timeout=") +
           QByteArray::number(qMax(1, lockWaitSeconds));
}

QString HandleError(MYSQL *handle)
{
    return kErrorPrefix + QString::fromUtf8(mysql_error(handle));
}

// The failure of the last call as the exception its kind calls for: a server
// that cannot be reached or stopped answering is told apart from one that
// answered with an error.
[[noreturn]] void ThrowLastError(MYSQL *handle)
{
    switch (mysql_errno(handle)) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_UNKNOWN_HOST:
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
        throw EServerUnreachable(QStringLiteral("Az SQL server nem érhető el.\n") +
                                 HandleError(handle));
    case ER_BAD_DB_ERROR:
        throw EUnknownDatabase(HandleError(handle));
    case ER_DBACCESS_DENIED_ERROR:
    case ER_ACCESS_DENIED_ERROR:
    case ER_TABLEACCESS_DENIED_ERROR:
    case ER_COLUMNACCESS_DENIED_ERROR:
    case ER_SPECIFIC_ACCESS_DENIED_ERROR:
    case ER_PROCACCESS_DENIED_ERROR:
    case ER_CANT_CREATE_USER_WITH_GRANT:
    case ER_ACCESS_DENIED_NO_PASSWORD_ERROR:
        throw EAccessDenied(HandleError(handle));
    default:
        throw EDatabaseError(HandleError(handle));
    }
}

bool IsTextType(TFieldType t)
{
    return t == TFieldType::String;
}

} // namespace

std::optional<TFieldType> MapColumnType(int typeCode)
{
    switch (typeCode) {
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return TFieldType::Float;
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_INT24:
        return TFieldType::Integer;
    case MYSQL_TYPE_DATE:
        return TFieldType::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return TFieldType::DateTime;
    case MYSQL_TYPE_TIME:
        return TFieldType::Time;
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
        return TFieldType::String;
    default:
        return std::nullopt;
    }
}

bool IsLongColumnType(int typeCode)
{
    switch (typeCode) {
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- result

SqlDriverResult::SqlDriverResult(st_mysql_res *result, int bytesPerChar) : m_result(result)
{
    m_rowCount = static_cast<int>(mysql_num_rows(result));
    const unsigned count = mysql_num_fields(result);
    const MYSQL_FIELD *fields = mysql_fetch_fields(result);
    m_columns.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const MYSQL_FIELD &f = fields[i];
        SqlColumn c;
        c.name = QString::fromUtf8(f.name, f.name_length);
        c.typeCode = f.type;
        c.fieldType = MapColumnType(f.type);
        if (c.fieldType && IsTextType(*c.fieldType)) {
            // Lengths are in bytes of the connection's character set.
            const int per = f.charsetnr == 63 ? 1 : bytesPerChar;
            const unsigned long bytes = f.length ? f.length : f.max_length;
            c.size = static_cast<int>(bytes / per);
            c.padded = f.type == MYSQL_TYPE_STRING;
        }
        c.binaryBlob = IsLongColumnType(f.type) && f.charsetnr == 63;
        if (f.type == MYSQL_TYPE_DECIMAL || f.type == MYSQL_TYPE_NEWDECIMAL)
            c.decimals = static_cast<int>(f.decimals);
        m_columns.push_back(std::move(c));
    }
}

SqlDriverResult::~SqlDriverResult()
{
    mysql_free_result(m_result);
}

bool SqlDriverResult::SeekRow(int index)
{
    if (index < 0 || index >= m_rowCount) {
        m_current = -1;
        m_row = nullptr;
        return false;
    }
    if (index == m_current)
        return true;
    if (index != m_nextFetch) {
        // A jump: index every row once (8 bytes a row), then seek directly;
        // the library's own data seek walks the list from the start.
        if (m_offsets.empty()) {
            m_offsets.reserve(m_rowCount);
            mysql_data_seek(m_result, 0);
            for (int i = 0; i < m_rowCount; ++i) {
                m_offsets.push_back(mysql_row_tell(m_result));
                mysql_fetch_row(m_result);
            }
        }
        mysql_row_seek(m_result, static_cast<MYSQL_ROW_OFFSET>(m_offsets[index]));
    }
    m_row = mysql_fetch_row(m_result);
    if (!m_row) {
        m_current = -1;
        m_nextFetch = m_rowCount;
        return false;
    }
    m_lengths = mysql_fetch_lengths(m_result);
    m_current = index;
    m_nextFetch = index + 1;
    return true;
}

SqlCell SqlDriverResult::Cell(int column) const
{
    if (!m_row || !m_row[column])
        return {};
    return {m_row[column], static_cast<qsizetype>(m_lengths[column])};
}

// ---------------------------------------------------------------- connection

SqlDriverConnection::SqlDriverConnection(st_mysql *handle) : m_handle(handle)
{
}

SqlDriverConnection::~SqlDriverConnection()
{
    mysql_close(m_handle);
}

std::unique_ptr<SqlDriverConnection>
SqlDriverConnection::Connect(const QString &host, const QString &user, int port,
                             const QString &database, const QString &password, int connectTimeout,
                             int readTimeout, int lockWaitTimeout)
{
    // mysql_init starts the client library itself the first time, and that
    // start is not thread-safe: connections opened at once from two threads
    // could crash. Start it once here.
    static const bool libraryStarted = mysql_library_init(0, nullptr, nullptr) == 0;
    if (!libraryStarted)
        throw EDatabaseError(kErrorPrefix + QStringLiteral("client library could not start"));
    MYSQL *h = mysql_init(nullptr);
    if (!h)
        throw EDatabaseError(kErrorPrefix + QStringLiteral("out of memory"));
    std::unique_ptr<SqlDriverConnection> conn(new SqlDriverConnection(h));
    const unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(h, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(h, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // A server that stops answering ends in an error, never in a frozen window.
    const unsigned connectSeconds = static_cast<unsigned>(qMax(1, connectTimeout));
    const unsigned readSeconds = static_cast<unsigned>(qMax(1, readTimeout));
    mysql_optionsv(h, MYSQL_OPT_CONNECT_TIMEOUT, &connectSeconds);
    mysql_optionsv(h, MYSQL_OPT_READ_TIMEOUT, &readSeconds);
    mysql_optionsv(h, MYSQL_OPT_WRITE_TIMEOUT, &readSeconds);
    const QByteArray hostU = host.toUtf8(), userU = user.toUtf8(), pwU = password.toUtf8(),
                     dbU = database.toUtf8();
    // Found rows: an UPDATE that matches a row but changes nothing still
    // counts it, so "no row affected" means the row is gone.
    if (!mysql_real_connect(h, hostU.constData(), userU.constData(), pwU.constData(), nullptr,
                            static_cast<unsigned>(port), nullptr, CLIENT_FOUND_ROWS))
        ThrowLastError(h);
    if (!database.isEmpty() && mysql_select_db(h, dbU.constData()) != 0)
        ThrowLastError(h);
    const QByteArray setup = SessionSetup(lockWaitTimeout);
    if (mysql_real_query(h, setup.constData(), static_cast<unsigned long>(setup.size())) != 0)
        ThrowLastError(h);
    conn->m_database = database;
    MY_CHARSET_INFO cs;
    mysql_get_character_set_info(h, &cs);
    if (cs.mbmaxlen > 0)
        conn->m_bytesPerChar = static_cast<int>(cs.mbmaxlen);
    return conn;
}

void SqlDriverConnection::Send(const QString &statement)
{
    const QByteArray text = statement.toUtf8();
    if (mysql_real_query(m_handle, text.constData(), static_cast<unsigned long>(text.size())) == 0)
        return;
    if (mysql_errno(m_handle) == ER_LOCK_WAIT_TIMEOUT) {
        const QString error = HandleError(m_handle);
        if (BackupRunning())
            throw EDatabaseError(
                QStringLiteral("Az adatbázis mentése vagy visszatöltése folyamatban van, a "
                               "művelet nem várhat tovább rá. Kérem, ismételje meg a mentés "
                               "végeztével!\n") +
                error);
        throw EDatabaseError(error);
    }
    ThrowLastError(m_handle);
}

bool SqlDriverConnection::BackupRunning()
{
    if (m_database.isEmpty())
        return false;
    const QByteArray name = wz::TNamedRunLock::LockName(m_database, wz::BackupRunName).toUtf8();
    QByteArray escaped(name.size() * 2 + 1, '\0');
    escaped.resize(static_cast<qsizetype>(mysql_real_escape_string(
        m_handle, escaped.data(), name.constData(), static_cast<unsigned long>(name.size()))));
    const QByteArray query = "SELECT IS_USED_LOCK('" + escaped + "')";
    if (mysql_real_query(m_handle, query.constData(), static_cast<unsigned long>(query.size())) !=
        0)
        return false;
    MYSQL_RES *r = mysql_store_result(m_handle);
    if (!r)
        return false;
    const MYSQL_ROW row = mysql_fetch_row(r);
    const bool used = row && row[0];
    mysql_free_result(r);
    return used;
}

void SqlDriverConnection::Execute(const QString &statement)
{
    Send(statement);
    if (mysql_field_count(m_handle) > 0) {
        if (MYSQL_RES *r = mysql_store_result(m_handle))
            mysql_free_result(r);
        else
            ThrowLastError(m_handle);
    }
}

std::unique_ptr<SqlDriverResult> SqlDriverConnection::Select(const QString &statement)
{
    Send(statement);
    MYSQL_RES *r = mysql_store_result(m_handle);
    if (!r) {
        if (mysql_errno(m_handle) != 0)
            ThrowLastError(m_handle);
        throw EDatabaseError(kErrorPrefix + QStringLiteral("the statement returned no result set"));
    }
    return std::unique_ptr<SqlDriverResult>(new SqlDriverResult(r, m_bytesPerChar));
}

quint64 SqlDriverConnection::AffectedRows() const
{
    const my_ulonglong n = mysql_affected_rows(m_handle);
    return n == static_cast<my_ulonglong>(-1) ? 0 : n;
}

QString SqlDriverConnection::ErrorText() const
{
    return HandleError(m_handle);
}

QStringList SqlDriverConnection::ListTables()
{
    QStringList names;
    const std::unique_ptr<SqlDriverResult> r = Select(QStringLiteral("show tables"));
    for (int i = 0; r->SeekRow(i); ++i) {
        const SqlCell c = r->Cell(0);
        names << QString::fromUtf8(c.data, c.size);
    }
    return names;
}
