#pragma once
// A company database with operators as the older editions left them, and
// the settings a login touches pointed at a scratch private folder.

#include "core/settings/programsettings.h"
#include "masterdata/operators/operatorpassword.h"
#include "masterdata/operators/operators.h"
#include "tests/support/sqltestdb.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace wztest {

// The rounds of the hashes that fixtures write: a login against them costs
// nothing, while the program's own hashes keep its count.
inline constexpr int kFixtureHashIterations = 1000;

// A hash that the program made: PBKDF2-SHA512 with the program's count.
inline bool HasTheProgramsCount(const QString &hash)
{
    return hash.startsWith(QLatin1String("$pbkdf2-sha512$210000$"));
}

} // namespace wztest

struct OperatorsFixture : ::testing::Test {
    SqlTestDb t;
    QTemporaryDir privateDir;
    wz::TProgramSettings saved = wz::ProgramSettings();

    OperatorsFixture()
    {
        wz::TProgramSettings &s = wz::ProgramSettings();
        s.PrivateDir = privateDir.path() + "/";
        s.CurrentUser.clear();
        s.UserRights = 0;
        s.UserJournals = "MIND";
        s.LoginMode = 0;
        s.AdminPassword.clear();
    }
    ~OperatorsFixture() override { wz::ProgramSettings() = saved; }

    // DOLGOZO with hashed passwords: KISS (bookkeeper, journals), NAGY (administrator).
    void TwoOperators()
    {
        wz::EnsureOperatorsTable(t.db);
        wz::PrepareOperatorsForLogin(t.db);
        AddOperator("KISS", "Kiss Anna", "titok", "INNNNN", "K1, B1");
        AddOperator("NAGY", "Nagy Béla", "fonok", "IINNNN", "MIND");
    }
    void AddOperator(const QString &code, const QString &name, const QString &password,
                     const QString &rights, const QString &journals)
    {
        QStringList values{
            "'" + code + "'", "'" + name + "'", "''", "''",
            "'" + wz::HashOperatorPassword(password, wztest::kFixtureHashIterations) + "'"};
        for (const QChar r : rights)
            values << "'" + QString(r) + "'";
        t.exec("INSERT INTO DOLGOZO (DOLGOZO, MEGN, EMAIL, TEL, PSW, JOGOK1, JOGOK2, JOGOK3, "
               "JOGOK4, JOGOK5, JOGOK6, NAPLOJOGOK) VALUES (" +
               values.join(", ") + ", '" + journals + "')");
    }
    QString Value(const QString &sql)
    {
        return wztest::Column(t.db, sql).value(0, QStringLiteral("(none)"));
    }
};
