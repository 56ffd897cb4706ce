// The customer firm's tables made and brought up to date in a company
// database: on one without them, on one holding the revenue-analysis
// program's PKIEG, run again, and run by two workstations at once.
#include "core/sql/sqlhelpers.h"
#include "customerfirm/supplementschema.h"
#include "tests/support/companydb.h"
#include "tests/support/killedrun.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

using namespace wz;

namespace {

const QStringList kTables{"PKIEG", "PINFO", "MEGYE", "KORZET", "DOLGOZO", "PKIEGFUGG"};

QStringList CreateStatements(wztest::CompanyDb &company)
{
    QStringList out;
    for (const QString &t : kTables)
        out << wztest::adminRows("SHOW CREATE TABLE " + t, company.scratch.name()).join('\n');
    return out;
}

// "NAME type null default" of every column of PKIEG, in order.
QStringList SupplementColumns(wztest::CompanyDb &company)
{
    return wztest::adminRows(
        "SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COALESCE(COLUMN_DEFAULT,'-') FROM "
        "information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='PKIEG' ORDER BY "
        "ORDINAL_POSITION",
        company.scratch.name());
}

QString Column(wztest::CompanyDb &company, const QString &name)
{
    for (const QString &c : SupplementColumns(company))
        if (c.section('|', 0, 0).compare(name, Qt::CaseInsensitive) == 0)
            return c.section('|', 1);
    return QString();
}

TEST(SupplementSchema, AnEmptyCompanyGetsEveryTableOnceWhateverTheRuns)
{
    wztest::CompanyDb company;
    UpgradeSupplementSchema(company.db);

    const QStringList columns = SupplementColumns(company);
    ASSERT_EQ(columns.size(), 81);
    EXPECT_EQ(columns.first(), "PAZON|char(8)|YES|NULL");
    const QStringList expected{"BSZKELTE|date|YES|NULL",
                               "ERTEKH1|decimal(14,2)|YES|NULL",
                               "BSZ9|decimal(6,1)|YES|NULL",
                               "ECOSAV|char(1)|NO|-",
                               "SCONTO|decimal(14,1)|NO|-",
                               "EVTOL|int(11)|YES|NULL",
                               "ERTEKH10|decimal(14,2)|YES|NULL",
                               "BSZ10|decimal(6,1)|YES|NULL",
                               "VALLALBEV5|decimal(14,2)|YES|NULL",
                               "GLORASAV|char(1)|NO|-",
                               "SCONTOMORAT|int(11)|NO|-1",
                               "BOGOSZ|int(11)|NO|0",
                               "BKFH9|decimal(8,2)|YES|0.00",
                               "BKSZ9|decimal(6,1)|YES|0.0",
                               "BKLENCSE|char(80)|YES|''"};
    for (const QString &c : expected)
        EXPECT_TRUE(columns.contains(c)) << c.toStdString();
    EXPECT_EQ(wztest::adminRows("SHOW COLUMNS FROM PINFO", company.scratch.name()),
              (QStringList{"PAZON|char(8)|YES||<null>|", "SORSZAM|decimal(3,0)|YES||<null>|",
                           "TXT|char(128)|YES||<null>|"}));
    // The login's operators table: the password column holds a hash.
    EXPECT_EQ(
        company.value("SELECT CHARACTER_MAXIMUM_LENGTH >= 100 FROM information_schema.COLUMNS "
                      "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='DOLGOZO' AND "
                      "COLUMN_NAME='PSW'"),
        "1");
    EXPECT_EQ(company.rows("SELECT MEGYE, MEGN FROM MEGYE ORDER BY MEGYE").mid(0, 3),
              (QStringList{"01|BARANYA", "02|BÁCS.KISKUN", "03|BÉKÉS"}));
    EXPECT_EQ(company.value("SELECT MEGN FROM MEGYE WHERE MEGYE='08'"), "GYŐR-MOSON-SOPRON");
    EXPECT_EQ(company.rows("SELECT KOD, MEGN FROM KORZET ORDER BY KOD"),
              (QStringList{"1|BP, PEST MEGYE", "2|KELET M.O.", "3|KÖZÉP M.O.", "4|NYUGAT M.O.",
                           "5|LÁNCOK"}));

    const QStringList before = CreateStatements(company);
    UpgradeSupplementSchema(company.db);
    EXPECT_EQ(CreateStatements(company), before);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM MEGYE"), "20");
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM KORZET"), "5");
}

TEST(SupplementSchema, TheRevenueAnalysisTableIsBroughtUpToDateWithItsRowsKept)
{
    wztest::CompanyDb company;
    company.exec("CREATE TABLE PKIEG (PAZON char(8), MEGYE char(2), ERTEKH1 numeric(14,2), "
                 "SCONTO integer, EVTOL integer, EVIG integer, MODUSR char(10), FIRSTKOD "
                 "char(10), SECONDKOD char(10))");
    company.exec("INSERT INTO PKIEG VALUES ('00000100', '02', 5000, 3, 2024, 2024, 'AUTO', NULL, "
                 "'X'), ('00000200', '', 0, 0, 2023, 2025, 'AUTO', 'A', NULL)");
    UpgradeSupplementSchema(company.db);

    EXPECT_EQ(Column(company, "SCONTO"), "decimal(14,1)|NO|-");
    EXPECT_EQ(Column(company, "BKFH1"), "decimal(8,2)|YES|0.00");
    EXPECT_EQ(Column(company, "BKLENCSE"), "char(80)|YES|''");
    EXPECT_EQ(Column(company, "GLORASAV"), "char(1)|NO|-");
    EXPECT_EQ(Column(company, "VALLALEV3"), "int(11)|YES|NULL");
    EXPECT_EQ(
        wztest::adminRows("SELECT PAZON, MEGYE, ERTEKH1, SCONTO, FIRSTKOD, SECONDKOD, BKFH1, "
                          "SCONTOMORAT, BOGOSZ FROM PKIEG ORDER BY PAZON",
                          company.scratch.name()),
        (QStringList{"00000100|02|5000.00|3.0||X|0.00|-1|0", "00000200||0.00|0.0|A||0.00|-1|0"}));

    const QStringList before = CreateStatements(company);
    UpgradeSupplementSchema(company.db);
    EXPECT_EQ(CreateStatements(company), before);
}

TEST(SupplementSchema, TwoWorkstationsAtOnceSeedOnce)
{
    if (wztest::KilledRunStep() == "upgrade") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        // Held once it has found the county and region tables empty.
        SupplementSchemaStepHook() = [](const QString &step) {
            if (step != "seeding")
                return;
            QFile mark(wztest::KilledRunValue("MARK"));
            mark.open(QIODevice::WriteOnly);
            mark.close();
            QThread::msleep(2500);
        };
        UpgradeSupplementSchema(db);
        return;
    }
    wztest::CompanyDb company;
    const QString mark = company.folder.path() + "seeding";
    QProcess child;
    wztest::StartKilledRun(child, "SupplementSchema.TwoWorkstationsAtOnceSeedOnce", "upgrade",
                           {{"DB", company.scratch.name()}, {"MARK", mark}});
    ASSERT_TRUE(child.waitForStarted(30000));
    // The other workstation has found the tables empty and is about to seed them.
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(mark) && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_FALSE(deadline.hasExpired());
    UpgradeSupplementSchema(company.db);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM MEGYE"), "20");
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM KORZET"), "5");
}

} // namespace
