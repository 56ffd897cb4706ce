#pragma once
// What a test needs of the MariaDB server that the CTest fixture started:
// where it listens, and databases of its own that vanish when the test ends.

#include <QString>
#include <QStringList>

namespace wztest {

struct ServerAddress {
    QString host;
    int port = 0;
    QString user = QStringLiteral("root");
    QString password;
};

// Host and port of the fixture's server (WZUNO_TEST_DB_HOST/PORT, or the
// env file in WZUNO_TEST_DB_DIR). Fails the calling test when there is none.
ServerAddress testServer();

// Runs statements on the server through the client library directly, outside
// the code under test. Throws std::runtime_error with the server's message.
void adminExec(const QString &sql, const QString &database = QString());
// The rows of a query read the same way, past the code under test: each
// row's columns joined by "|", NULL as "<null>".
QStringList adminRows(const QString &sql, const QString &database);

// A database with a unique name, created on construction and dropped on
// destruction, so that tests can run in parallel.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString &stem = QStringLiteral("wzt"));
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    const QString &name() const { return m_name; }
    void exec(const QString &sql) const { adminExec(sql, m_name); }

private:
    QString m_name;
};

QString sourceDir();  // the checkout (WZUNO_SOURCE_DIR)
QString refdataDir(); // tests/data of the checkout: the public reference files

} // namespace wztest
