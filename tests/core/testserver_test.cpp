// The fixture's server must behave like the servers the programs meet:
// Hungarian collation, case-insensitive table names, no InnoDB.
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <mysql.h>

namespace {

QString queryOne(const QString &sql)
{
    const wztest::ServerAddress a = wztest::testServer();
    MYSQL *h = mysql_init(nullptr);
    EXPECT_NE(mysql_real_connect(h, a.host.toUtf8().constData(), "root", "", nullptr, a.port,
                                 nullptr, 0),
              nullptr)
        << mysql_error(h);
    QString value;
    if (mysql_query(h, sql.toUtf8().constData()) == 0) {
        MYSQL_RES *r = mysql_store_result(h);
        if (MYSQL_ROW row = mysql_fetch_row(r))
            value = QString::fromUtf8(row[1] ? row[1] : row[0]);
        mysql_free_result(r);
    }
    mysql_close(h);
    return value;
}

} // namespace

TEST(TestServer, HasTheSettingsOfThePrivateServer)
{
    EXPECT_EQ(queryOne("SHOW VARIABLES LIKE 'character_set_server'"), "latin2");
    EXPECT_EQ(queryOne("SHOW VARIABLES LIKE 'collation_server'"), "latin2_hungarian_ci");
    EXPECT_EQ(queryOne("SHOW VARIABLES LIKE 'lower_case_table_names'"), "1");
}

TEST(TestServer, ScratchDatabasesAreSeparateAndMixedCaseTableNamesMeet)
{
    wztest::ScratchDatabase a, b;
    ASSERT_NE(a.name(), b.name());
    a.exec("CREATE TABLE ceg (EV integer)");
    a.exec("INSERT INTO CEG VALUES (2026)");
    EXPECT_NO_THROW(a.exec("SELECT * FROM Ceg"));
    EXPECT_THROW(b.exec("SELECT * FROM ceg"), std::runtime_error);
}
