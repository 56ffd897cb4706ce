// DOLGOZO before the first login, and the login check itself.
#include "masterdata/operators/operators.h"

#include "core/settings/credentials.h"
#include "core/sql/sqlliterals.h"
#include "tests/masterdata/operators/operatorsfixture.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace wz;

namespace {

using Operators = OperatorsFixture;

TEST_F(Operators, TheFirstStartConvertsTheOlderTableAndItsPasswords)
{
    // As an older edition left it: narrow PSW, no journal list, NULLs.
    t.exec("CREATE TABLE DOLGOZO (DOLGOZO char(10), MEGN char(40), EMAIL char(30), TEL char(30), "
           "PSW char(10), JOGOK1 char(1), JOGOK2 char(1), JOGOK3 char(1), JOGOK4 char(1), "
           "JOGOK5 char(1), JOGOK6 char(1), JOGOK7 char(1), JOGOK8 char(1), JOGOK9 char(1), "
           "JOGOK10 char(1), TARTJOGOK char(20), UTMOD date, MODUSR char(10))");
    t.exec("INSERT INTO DOLGOZO (DOLGOZO, MEGN, PSW, JOGOK1) VALUES "
           "('PLAIN', 'Plain Pál', ' titok ', 'I'),"
           "('SCRAM', NULL, " +
           SqlText(ScrambleCredential("jelszo")) +
           ", 'I'),"
           "('URES', 'Üres Ödön', '', 'I'),"
           "(NULL, NULL, NULL, NULL)");
    PrepareOperatorsForLogin(t.db);

    EXPECT_EQ(OperatorColumns(t.db).indexOf("NAPLOJOGOK"),
              OperatorColumns(t.db).indexOf("TARTJOGOK") + 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DOLGOZO WHERE NAPLOJOGOK=''"), "4");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DOLGOZO WHERE DOLGOZO IS NULL OR MEGN IS NULL OR "
                    "PSW IS NULL OR JOGOK2 IS NULL"),
              "0");
    EXPECT_EQ(Value("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE "
                    "TABLE_SCHEMA=DATABASE() AND COLUMN_NAME='PSW'"),
              "128");

    const QString plain = Value("SELECT PSW FROM DOLGOZO WHERE DOLGOZO='PLAIN'");
    const QString scrambled = Value("SELECT PSW FROM DOLGOZO WHERE DOLGOZO='SCRAM'");
    EXPECT_TRUE(VerifyOperatorPassword("titok", plain));
    EXPECT_TRUE(VerifyOperatorPassword("jelszo", scrambled));
    EXPECT_TRUE(wztest::HasTheProgramsCount(plain)) << plain.toStdString();
    EXPECT_EQ(Value("SELECT PSW FROM DOLGOZO WHERE DOLGOZO='URES'"), "");

    // The next start finds nothing left to do.
    PrepareOperatorsForLogin(t.db);
    EXPECT_EQ(Value("SELECT PSW FROM DOLGOZO WHERE DOLGOZO='PLAIN'"), plain);
    EXPECT_EQ(Value("SELECT PSW FROM DOLGOZO WHERE DOLGOZO='SCRAM'"), scrambled);
}

TEST_F(Operators, ACompanyWithoutOperatorsGetsTheTable)
{
    PrepareOperatorsForLogin(t.db);
    EXPECT_TRUE(OperatorColumns(t.db).contains("NAPLOJOGOK"));
    EXPECT_EQ(OperatorCount(t.db), 0);
    EXPECT_FALSE(CheckOperatorLogin(t.db, "KISS", "titok", QString()));
}

TEST_F(Operators, LoginsAreCheckedAgainstTheTable)
{
    TwoOperators();
    AddOperator("ADMIN", "Rendszergazda", "admin1", "NNNNNN", "");
    AddOperator("KICSI", "Kicsi i", "k", "iNNNNN", "");
    const struct {
        const char *code, *password, *adminPassword;
        bool ok;
        const char *rights;
    } cases[] = {
        {"KISS", "titok", "", true, "INNNNN"},
        {"kiss", "titok", "", true, "INNNNN"}, // any letter case of the code
        {"KISS", "Titok", "", false, ""},
        {"KISS", "", "", false, ""},
        {"NAGY", "titok", "", false, ""},
        {"NAGY", "fonok", "", true, "IINNNN"},
        {"ADMIN", "admin1", "", true, "IIIIII"}, // all rights, whatever its row says
        {"ADMIN", "rossz", "", false, ""},
        {"ADMIN", "beallitott", "beallitott", true, "IIIIII"}, // the configured password
        {"ADMIN", "", "", false, ""},
        {"KISS", "beallitott", "beallitott", false, ""},
        {"KICSI", "k", "", true, "INNNNN"}, // "i" is a right as well
        {"x' OR '1'='1", "titok", "", false, ""},
        {"", "", "", false, ""},
    };
    for (const auto &c : cases) {
        const auto login = CheckOperatorLogin(t.db, c.code, c.password, c.adminPassword);
        ASSERT_EQ(login.has_value(), c.ok) << c.code << "/" << c.password;
        if (!login)
            continue;
        EXPECT_EQ(login->code, QString(c.code).toUpper());
        EXPECT_EQ(login->rights.join(""), c.rights) << c.code;
    }
    EXPECT_EQ(CheckOperatorLogin(t.db, "NAGY", "fonok", "")->RightsBits(), 0b11u);
}

TEST_F(Operators, JournalRightsLoseTheirBlanks)
{
    TwoOperators();
    EXPECT_EQ(LoadJournalRights(t.db, "KISS").value_or("(none)"), "K1,B1");
    EXPECT_EQ(LoadJournalRights(t.db, "nincs").value_or("(none)"), "(none)");
}

TEST_F(Operators, ANewPasswordReplacesTheOldOne)
{
    TwoOperators();
    SetOperatorPassword(t.db, "kiss", "uj-jelszo");
    EXPECT_TRUE(wztest::HasTheProgramsCount(Value("SELECT PSW FROM DOLGOZO WHERE DOLGOZO='KISS'")));
    EXPECT_FALSE(CheckOperatorLogin(t.db, "KISS", "titok", ""));
    EXPECT_TRUE(CheckOperatorLogin(t.db, "KISS", "uj-jelszo", ""));
    EXPECT_TRUE(CheckOperatorLogin(t.db, "NAGY", "fonok", "")); // the others keep theirs
}

// "teszt.ini" keeps the last statement in "teszt.sql": the conversion of an
// old clear password must leave it there neither in the clear nor readable
// by others.
TEST_F(Operators, TheStatementFileNeverShowsAPassword)
{
    EnsureOperatorsTable(t.db);
    t.exec("INSERT INTO DOLGOZO (DOLGOZO, MEGN, PSW, JOGOK1) VALUES ('PLAIN', 'Plain Pál', "
           "'regi-titok', 'I')");
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QFile ini("teszt.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    PrepareOperatorsForLogin(t.db);
    QFile sql("teszt.sql");
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
    const QByteArray text = sql.readAll();
    QDir::setCurrent(old);
    EXPECT_TRUE(text.startsWith("UPDATE DOLGOZO SET PSW=")) << text.toStdString();
    EXPECT_FALSE(text.contains("regi-titok")) << text.toStdString();
    EXPECT_FALSE(text.contains("pbkdf2")) << text.toStdString();
    EXPECT_EQ(sql.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

} // namespace
