// The technical user comes from the newest CEG row of the company database.
#include "core/nav/navsecret.h"
#include "core/nav/navtechnicaluser.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <stdexcept>

namespace {

class NavTechnicalUserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        keyFile = dir.filePath("wzunonav.key");
        t.exec("CREATE TABLE CEG (EV int, CEGNEV1 char(40), TECUSR char(40), TECPSW "
               "varchar(160), TECSNK varchar(160), TECREK varchar(160), TECVAT char(40))");
        client.technicalUser = {"elozo", "elozo-jelszo", "elozo-kulcs", "elozo-csere", "99999999"};
    }
    void insert(int year, const QString &psw, const QString &snk, const QString &rek)
    {
        t.exec(QStringLiteral("INSERT INTO CEG VALUES (%1, 'Cég', 'techuser%1', '%2', '%3', "
                              "'%4', ' 12345678-2-41')")
                   .arg(year)
                   .arg(psw, snk, rek));
    }

    QTemporaryDir dir;
    QString keyFile;
    SqlTestDb t;
    NavCommunicationType client;
};

TEST_F(NavTechnicalUserTest, NewestYearWithProtectedAndEarlierClearSecrets)
{
    const QByteArray key = LoadOrCreateNavSecretKey(keyFile);
    insert(2023, "regi", "regi", "regi");
    insert(2024, ProtectNavSecret("Jelszó-1", key), ProtectNavSecret("alairo-kulcs", key),
           "csere-kulcs-tiszta");
    LoadNavTechnicalUser(client, t.db, keyFile);
    const NavTechnicalUser &u = client.technicalUser;
    EXPECT_EQ(u.login, "techuser2024");
    EXPECT_EQ(u.password, QStringLiteral("Jelszó-1"));
    EXPECT_EQ(u.signingKey, "alairo-kulcs");
    EXPECT_EQ(u.exchangeKey, "csere-kulcs-tiszta");
    EXPECT_EQ(u.taxNumber, "12345678");
}

TEST_F(NavTechnicalUserTest, CompanyWithoutRowLeavesNoTechnicalUser)
{
    LoadNavTechnicalUser(client, t.db, keyFile);
    EXPECT_TRUE(client.technicalUser.login.isEmpty());
    EXPECT_TRUE(client.technicalUser.password.isEmpty());
    EXPECT_TRUE(client.technicalUser.taxNumber.isEmpty());
}

TEST_F(NavTechnicalUserTest, SecretOfAnotherKeyFileIsAnErrorAndClears)
{
    insert(2024, ProtectNavSecret("x-jelszo", QByteArray(32, '\x07')), "k", "c");
    LoadOrCreateNavSecretKey(keyFile);
    EXPECT_THROW(LoadNavTechnicalUser(client, t.db, keyFile), std::runtime_error);
    EXPECT_TRUE(client.technicalUser.login.isEmpty());
    EXPECT_TRUE(client.technicalUser.password.isEmpty());
}

} // namespace
