// The account typed SQL runs under: it reads its company's tables and
// nothing else of the server, is set right again whatever state it was left
// in, is made by two workstations at once without either failing, and is
// not made where the program's login may not make accounts.
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/typedsqlaccount.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

#include <future>

namespace {

using wztest::adminExec;
using wztest::adminRows;

// A company with one voucher, and another company beside it on the server.
struct TwoCompanies : ::testing::Test {
    SqlTestDb company{QStringLiteral("wzsa")};
    wztest::ScratchDatabase other{QStringLiteral("wzso")};
    const QString password = QStringLiteral("0123456789abcdef0123456789abcdef");

    void SetUp() override
    {
        company.exec("CREATE TABLE BIZFEJ (BIZSZAM char(10))");
        company.exec("INSERT INTO BIZFEJ VALUES ('K1/0001')");
        other.exec("CREATE TABLE PARTNER (PNEV1 char(40))");
        other.exec("INSERT INTO PARTNER VALUES ('Másik Kft.')");
    }
    // The account as the server names it: at the host of the test's login.
    QString Account() const
    {
        return "'" + wz::TypedSqlUser(company.scratch.name()) + "'@'" + wztest::TestLoginHost() +
               "'";
    }
    QStringList Grants() const { return adminRows("SHOW GRANTS FOR " + Account(), {}); }
    // The first column of every row, NULL as an empty text.
    static QStringList Read(TUniSQLDatabase &db, const QString &sql)
    {
        QStringList values;
        for (const QStringList &row : wz::SqlTextRows(db, sql))
            values << row.value(0);
        return values;
    }
};

TEST_F(TwoCompanies, TheReaderSeesItsCompanyAndNothingElse)
{
    TUniSQLDatabase reader;
    ASSERT_TRUE(wz::ConnectTypedSqlReader(company.db, reader, password));
    EXPECT_EQ(Read(reader, "SELECT BIZSZAM FROM BIZFEJ"), QStringList{"K1/0001"});

    for (const QString &sql : {QStringLiteral("SELECT User FROM mysql.user"),
                               "SELECT PNEV1 FROM `" + other.name() + "`.PARTNER",
                               QStringLiteral("SELECT * FROM mysql.global_priv")})
        EXPECT_THROW(Read(reader, sql), EAccessDenied) << sql.toStdString();

    // What the program's own login reads, the reader gets nothing of.
    const struct {
        QString sql;
        QStringList owner;
    } hidden[] = {
        {"SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" + other.name() + "'",
         {"1"}},
        {"SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='" + other.name() +
             "'",
         {"1"}},
        {QStringLiteral("SELECT LOAD_FILE('/etc/passwd') IS NOT NULL"), {"1"}},
    };
    for (const auto &h : hidden) {
        EXPECT_EQ(Read(company.db, h.sql), h.owner) << h.sql.toStdString();
        EXPECT_EQ(Read(reader, h.sql), QStringList{"0"}) << h.sql.toStdString();
    }

    // The statements carried the password's hash, never the password.
    EXPECT_EQ(Grants().filter(password).size(), 0);
    EXPECT_EQ(Grants().filter(wz::NativePasswordHash(password)).size(), 1);
}

TEST_F(TwoCompanies, AnAccountLeftInAnyOtherStateIsSetRight)
{
    TUniSQLDatabase reader;
    ASSERT_TRUE(wz::ConnectTypedSqlReader(company.db, reader, password));
    const QStringList right = Grants();
    ASSERT_EQ(right.size(), 2);
    reader.Disconnect();

    const QString account = Account();
    const QString steps[] = {
        "DROP USER " + account,
        // What a run cut off between its statements leaves.
        "REVOKE SELECT ON `" + company.scratch.name() + "`.* FROM " + account,
        "GRANT SELECT ON `" + other.name() + "`.* TO " + account,
        "GRANT FILE ON *.* TO " + account,
        "GRANT SELECT ON `" + company.scratch.name() + "`.* TO " + account + " WITH GRANT OPTION",
        "SET PASSWORD FOR " + account + " = PASSWORD('masik')",
    };
    for (const QString &step : steps) {
        adminExec(step, {});
        ASSERT_TRUE(wz::ConnectTypedSqlReader(company.db, reader, password)) << step.toStdString();
        EXPECT_EQ(Grants(), right) << step.toStdString();
        EXPECT_EQ(Read(reader, "SELECT COUNT(*) FROM BIZFEJ"), QStringList{"1"});
        reader.Disconnect();
    }
}

TEST_F(TwoCompanies, TwoWorkstationsMakeTheAccountAtOnce)
{
    adminExec("DROP USER IF EXISTS " + Account(), {});
    auto workstation = [this] {
        TUniSQLDatabase own;
        company.Configure(own);
        int read = 0;
        for (int i = 0; i < 8; ++i) {
            TUniSQLDatabase reader;
            if (wz::ConnectTypedSqlReader(own, reader, password) &&
                wz::SqlTextRows(reader, "SELECT BIZSZAM FROM BIZFEJ").size() == 1)
                ++read;
        }
        return read;
    };
    std::future<int> first = std::async(std::launch::async, workstation);
    std::future<int> second = std::async(std::launch::async, workstation);
    EXPECT_EQ(first.get(), 8);
    EXPECT_EQ(second.get(), 8);
    EXPECT_EQ(Grants().size(), 2);
}

TEST_F(TwoCompanies, ALoginThatMayNotMakeAccountsGetsNoReader)
{
    const wztest::LimitedLogin login(company.scratch.name());
    TUniSQLDatabase limited;
    login.Configure(limited);
    TUniSQLDatabase reader;
    EXPECT_FALSE(wz::ConnectTypedSqlReader(limited, reader, password));
    EXPECT_FALSE(reader.Connected());
    EXPECT_TRUE(adminRows("SELECT User FROM mysql.user WHERE User='" +
                              wz::TypedSqlUser(company.scratch.name()) + "'",
                          {})
                    .isEmpty());
}

} // namespace
