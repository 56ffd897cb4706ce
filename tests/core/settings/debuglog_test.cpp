// The debug files: secret values never reach them, and only their owner may
// read them.
#include "core/settings/debuglog.h"
#include "core/settings/programsettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace wz;

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Permissions of the file as the system keeps them (the owner's and everyone else's).
QFileDevice::Permissions Mode(const QString &path)
{
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

TEST(DebugLog, SecretValuesAreMaskedWhereverTheStatementPutsThem)
{
    struct Case {
        const char *statement;
        const char *logged;
    };
    const Case cases[] = {
        // The conversion of an old password: the hash and the clear text.
        {"UPDATE DOLGOZO SET PSW='$pbkdf2-sha512$1$AA$BB' WHERE DOLGOZO='KISS' AND PSW=' titok '",
         "UPDATE DOLGOZO SET PSW='***' WHERE DOLGOZO='KISS' AND PSW='***'"},
        // As the table class and the journal write them.
        {"INSERT INTO DOLGOZO\r\n(DOLGOZO,MEGN,PSW) VALUES\r\n('KISS','Kiss, Anna','titok');",
         "INSERT INTO DOLGOZO\r\n(DOLGOZO,MEGN,PSW) VALUES\r\n('KISS','Kiss, Anna','***');"},
        {"UPDATE CEG\r\nSET\r\n`EV`=2024,`TECPSW`='p'\r\nWHERE\r\n`EV`=2024 and `TECPSW`='q'",
         "UPDATE CEG\r\nSET\r\n`EV`=2024,`TECPSW`='***'\r\nWHERE\r\n`EV`=2024 and `TECPSW`='***'"},
        {"INSERT INTO CEG (EV, TECUSR, TECPSW, TECSNK, TECREK) VALUES "
         "(2024, 'u', 'p', 's', 'r'), (2025, 'u2', CONCAT('a', 'b'), \"s2\", 'r2')",
         "INSERT INTO CEG (EV, TECUSR, TECPSW, TECSNK, TECREK) VALUES "
         "(2024, 'u', '***', '***', '***'), (2025, 'u2', CONCAT('***', '***'), \"***\", '***')"},
        // Quotes and commas inside a value, a qualified and quoted name, LIKE.
        {"UPDATE CEG SET TECSNK='a\\'b, c', ADOSZAM='1' WHERE EV=2024",
         "UPDATE CEG SET TECSNK='***', ADOSZAM='1' WHERE EV=2024"},
        {"SELECT * FROM DOLGOZO d WHERE d.`psw` = BINARY 'x' OR PSW LIKE 'y%'",
         "SELECT * FROM DOLGOZO d WHERE d.`psw` = BINARY '***' OR PSW LIKE '***'"},
        {"UPDATE DOLGOZO SET PSW='nincs lezárva", "UPDATE DOLGOZO SET PSW='***'"},
        // Server passwords.
        {"CREATE USER 'konyv'@'%' IDENTIFIED BY 'titok'",
         "CREATE USER 'konyv'@'%' IDENTIFIED BY '***'"},
        {"SET PASSWORD = PASSWORD('uj-titok')", "SET PASSWORD = PASSWORD('***')"},
        // Nothing secret: the text stays as it is.
        {"SELECT PSW FROM DOLGOZO WHERE DOLGOZO='PSW'",
         "SELECT PSW FROM DOLGOZO WHERE DOLGOZO='PSW'"},
        {"UPDATE PARTNER SET PNEV1='PSW=titok' WHERE PAZON='00000100'",
         "UPDATE PARTNER SET PNEV1='PSW=titok' WHERE PAZON='00000100'"},
        {"INSERT INTO DOLGOZO VALUES ('KISS')", "INSERT INTO DOLGOZO VALUES ('KISS')"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MaskSecretValues(QString::fromUtf8(c.statement)), QString::fromUtf8(c.logged))
            << c.statement;
}

TEST(DebugLog, TheStatementFileAndTheLogAreTheOwnersOnlyAndMasked)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const TProgramSettings saved = ProgramSettings();
    ProgramSettings().ProgramDir = dir.path() + "/";

    // Without the switch nothing is written.
    SaveDebugStatement("UPDATE DOLGOZO SET PSW='titok'");
    EXPECT_FALSE(QFile::exists("teszt.sql"));

    QFile ini("teszt.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    // A file an older edition left readable by everyone is narrowed.
    QFile left("teszt.sql");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("régi");
    left.close();
    ASSERT_TRUE(left.setPermissions(kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    SaveDebugStatement("UPDATE DOLGOZO SET PSW='titok' WHERE DOLGOZO='KISS'");
    EXPECT_EQ(ReadAll("teszt.sql"), "UPDATE DOLGOZO SET PSW='***' WHERE DOLGOZO='KISS'");
    EXPECT_EQ(Mode("teszt.sql"), kOwnerOnly);

    SetDebugLogEnabled(true);
    DebugLog("belépés PSW='titok'");
    SetDebugLogEnabled(false);
    const QString log = dir.filePath("DBG.TXT");
    EXPECT_TRUE(ReadAll(log).startsWith("bel\xe9p\xe9s PSW='***' ")) << ReadAll(log).toStdString();
    EXPECT_EQ(Mode(log), kOwnerOnly);

    ProgramSettings() = saved;
    QDir::setCurrent(old);
}
