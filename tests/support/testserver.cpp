#include "tests/support/testserver.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTextStream>

#include <mysql.h>

#include <functional>
#include <stdexcept>

namespace wztest {

namespace {

QString envValue(const char *name)
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}

QString envFileValue(const QString &key)
{
    const QString dir = envValue("WZUNO_TEST_DB_DIR");
    if (dir.isEmpty())
        return {};
    QFile f(dir + QStringLiteral("/env"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq) == key)
            return line.mid(eq + 1);
    }
    return {};
}

QString setting(const char *name)
{
    const QString v = envValue(name);
    return v.isEmpty() ? envFileValue(QString::fromLatin1(name)) : v;
}

} // namespace

ServerAddress testServer()
{
    ServerAddress a;
    a.host = setting("WZUNO_TEST_DB_HOST");
    a.port = setting("WZUNO_TEST_DB_PORT").toInt();
    if (a.host.isEmpty() || a.port <= 0)
        throw std::runtime_error("no test database server: run the tests through ctest");
    return a;
}

// Runs a statement text on a connection of its own and hands each result to
// `result`; throws with the server's message.
static void adminQuery(const QString &sql, const QString &database,
                       const std::function<void(MYSQL_RES *)> &result)
{
    const ServerAddress a = testServer();
    MYSQL *h = mysql_init(nullptr);
    if (!h)
        throw std::runtime_error("mysql_init failed");
    const QByteArray host = a.host.toUtf8(), user = a.user.toUtf8(), pw = a.password.toUtf8(),
                     db = database.toUtf8();
    if (!mysql_real_connect(h, host.constData(), user.constData(), pw.constData(),
                            database.isEmpty() ? nullptr : db.constData(), a.port, nullptr,
                            CLIENT_MULTI_STATEMENTS)) {
        const std::string err = mysql_error(h);
        mysql_close(h);
        throw std::runtime_error("connect: " + err);
    }
    mysql_set_character_set(h, "utf8mb4");
    const QByteArray text = sql.toUtf8();
    int rc = mysql_real_query(h, text.constData(), static_cast<unsigned long>(text.size()));
    std::string err;
    if (rc != 0)
        err = mysql_error(h);
    // Drain every result of a multi-statement text.
    do {
        if (MYSQL_RES *r = mysql_store_result(h)) {
            if (err.empty())
                result(r);
            mysql_free_result(r);
        }
        rc = mysql_next_result(h);
        if (rc > 0 && err.empty())
            err = mysql_error(h);
    } while (rc == 0);
    mysql_close(h);
    if (!err.empty())
        throw std::runtime_error(err + " in: " + sql.toStdString());
}

void adminExec(const QString &sql, const QString &database)
{
    adminQuery(sql, database, [](MYSQL_RES *) {});
}

QStringList adminRows(const QString &sql, const QString &database)
{
    QStringList rows;
    adminQuery(sql, database, [&](MYSQL_RES *r) {
        const unsigned n = mysql_num_fields(r);
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            QStringList cols;
            for (unsigned i = 0; i < n; ++i)
                cols.append(row[i] ? QString::fromUtf8(row[i]) : QStringLiteral("<null>"));
            rows.append(cols.join(QLatin1Char('|')));
        }
    });
    return rows;
}

ScratchDatabase::ScratchDatabase(const QString &stem)
{
    static QAtomicInt counter;
    m_name = QStringLiteral("%1_%2_%3")
                 .arg(stem)
                 .arg(QCoreApplication::applicationPid())
                 .arg(counter.fetchAndAddRelaxed(1));
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1`").arg(m_name));
}

ScratchDatabase::~ScratchDatabase()
{
    try {
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_name));
    } catch (...) {
        // The server may already be gone at the end of the run.
    }
}

QString sourceDir()
{
    const QString v = envValue("WZUNO_SOURCE_DIR");
    return v.isEmpty() ? QDir::currentPath() : v;
}

QString refdataDir()
{
    const QString v = sourceDir() + QStringLiteral("/tests/data");
    return QDir(v).exists() ? QDir(v).absolutePath() : QString();
}

} // namespace wztest
