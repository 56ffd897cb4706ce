// Year deletion and year split: only the year's rows move or go, a failure
// or a kill before the deletion leaves the source and the company list as
// they were, and a second workstation is refused. Serial: the split makes
// the fixed database WZUNODAT007.
#include "yearend/yearsplit.h"

#include "core/settings/programsettings.h"
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "masterdata/companies/companylist.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testchild.h"
#include "tests/support/testserver.h"
#include "yearend/formevdel.h"
#include "yearend/yearopening.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>

using namespace wz;

namespace {

const char kNewDb[] = "WZUNODAT007";
const char kSplitDb[] = "WZUNO_SPLIT_DB";
const char kSplitMaster[] = "WZUNO_SPLIT_MASTER";

const QStringList kYearTables{"AFA2002", "AFA2013", "BIZFEJ", "BIZTET", "BIZTIP",
                              "CEG",     "GAZDES",  "GYUJTOK", "MUNKASZA"};

YearSplitRequest SplitRequest()
{
    return {2019, QStringLiteral(" Teszt Kft. "), QStringLiteral("12345678"),
            wztest::sourceDir() + QStringLiteral("/shipped/")};
}

class YearSplit : public ::testing::Test {
protected:
    wztest::CompanyDb t;
    SqlTestDb m{QStringLiteral("wzm")};
    wztest::ScriptedDialogs dialogs;

    YearSplit()
    {
        wztest::adminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + kNewDb);
        CreateMasterTables(m.db);
        for (int i = 1; i <= 6; ++i)
            m.exec(QString("INSERT INTO CEGEK (SORSZAM, CEGNEV, DBNAME) VALUES ('%1', 'Cég %1',"
                           " 'DAT%1')")
                       .arg(i, 3, 10, QLatin1Char('0')));
        t.exec("CREATE TABLE AFA2013 (EV integer, NAPLO char(2), BIZSZAM char(10))");
        for (int year : {2019, 2020}) {
            const QString y = QString::number(year);
            t.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM) VALUES (" + y + ", 'K1', '1')");
            t.exec("INSERT INTO AFA2013 VALUES (" + y + ", 'K1', '1'), (" + y + ", 'K1', '2')");
            t.exec("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM) VALUES (" + y + ", 'K1', '1')");
            t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM) VALUES (" + y +
                   ", 'K1', '1', 1), (" + y + ", 'K1', '1', 2)");
            t.exec("INSERT INTO BIZTIP (EV, AZON) VALUES (" + y + ", 'K1')");
            t.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (" + y + ", 'Teszt')");
            t.exec("INSERT INTO GAZDES (EV, AZON) VALUES (" + y + ", 'E1')");
            t.exec("INSERT INTO GYUJTOK (EV, GYAZON) VALUES (" + y + ", '311')");
            t.exec("INSERT INTO MUNKASZA (EV, GYAZON) VALUES (" + y + ", 'M1')");
        }
        t.exec("INSERT INTO PARTNER (PAZON) VALUES ('P1'), ('P2')");
        t.exec("INSERT INTO PKOD (KODTIP, KODAZ) VALUES ('FM', '1')");
        ProgramSettings().CompanyName = QStringLiteral(" Teszt Kft. ");
        ProgramSettings().CompanyTaxNumber = QStringLiteral("12345678");
        ProgramSettings().ProgramDir = SplitRequest().programDir;
    }
    ~YearSplit() override { wztest::adminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + kNewDb); }

    QString counts(const QString &database) const
    {
        QStringList c;
        for (const QString &table : kYearTables)
            c << wztest::ServerValue(database, "SELECT COUNT(*) FROM " + table + " WHERE EV=2019") +
                     "/" +
                     wztest::ServerValue(database, "SELECT COUNT(*) FROM " + table +
                                                       " WHERE EV<>2019");
        return c.join(' ');
    }
    bool newDbExists() const
    {
        return !wztest::ServerRows(m.scratch.name(),
                                   "SELECT 1 FROM information_schema.SCHEMATA WHERE"
                                   " SCHEMA_NAME='WZUNODAT007'")
                    .isEmpty();
    }
    void expectSourceUnchanged() const
    {
        EXPECT_FALSE(newDbExists());
        EXPECT_EQ(wztest::ServerValue(m.scratch.name(), "SELECT COUNT(*) FROM CEGEK"), "6");
        EXPECT_EQ(counts(t.scratch.name()), "1/1 2/2 1/1 2/2 1/1 1/1 1/1 1/1 1/1");
    }
};

TEST_F(YearSplit, MovesTheYearIntoANewCompany)
{
    TFormEvSzetVal form(t.db, m.db);
    form.EditEv->setValue(2019);
    dialogs.yes("A jelenlegi cég éveit akarja szétválasztani?").ok("Évek szétválasztva.");
    form.BtnOKClick();
    ASSERT_TRUE(form.Outcome().success) << form.Outcome().error.toStdString();
    EXPECT_EQ(dialogs.asked().last().lines.value(1), "WZUNODAT007=2019");
    EXPECT_EQ(counts(kNewDb), "1/0 2/0 1/0 2/0 1/0 1/0 1/0 1/0 1/0");
    EXPECT_EQ(counts(t.scratch.name()), "0/1 0/2 0/1 0/2 0/1 0/1 0/1 0/1 0/1");
    EXPECT_EQ(wztest::ServerValue(kNewDb, "SELECT COUNT(*) FROM PARTNER"), "2");
    EXPECT_EQ(wztest::ServerValue(kNewDb, "SELECT COUNT(*) FROM PKOD"), "1");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM PARTNER"), "2");
    EXPECT_EQ(wztest::ServerRows(m.scratch.name(),
                                 "SELECT SORSZAM, CEGNEV, CEGASZ, DBNAME FROM CEGEK WHERE"
                                 " SORSZAM='007'"),
              QStringList{"007|Teszt Kft./2019|12345678|DAT007"});
}

TEST_F(YearSplit, AFailureWhileCopyingLeavesEverythingAsBefore)
{
    TFormEvSzetVal form(t.db, m.db);
    form.EditEv->setValue(2019);
    form.ExtraCalls.beforeCopy = [](const QString &table) {
        if (table == "BIZTET")
            throw EDatabaseError("kényszerített hiba");
    };
    dialogs.yes().ok("Hiba lépett fel!");
    form.BtnOKClick();
    EXPECT_FALSE(form.Outcome().success);
    EXPECT_EQ(dialogs.asked().last().lines.value(1), kStageCopy);
    expectSourceUnchanged();
}

TEST_F(YearSplit, ASecondWorkstationIsRefused)
{
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    TNamedRunLock held(other, kYearEndRunName);
    EXPECT_TRUE(SplitYear(t.db, m.db, SplitRequest()).refused);
    EXPECT_EQ(DeleteYear(t.db, 2019), YearRunState::Refused);
    expectSourceUnchanged();
}

// The split on connections of its own, stopped before the copy of BIZTET.
WZTEST_CHILD(YearSplitRun)
{
    TUniSQLDatabase company, master;
    wztest::UseTestServer(company, qEnvironmentVariable(kSplitDb));
    wztest::UseTestServer(master, qEnvironmentVariable(kSplitMaster));
    company.Connect();
    wztest::TellParent("CONN " + SqlValue(company, "SELECT CONNECTION_ID()").value_or(""));
    YearSplitCalls calls;
    calls.beforeCopy = [](const QString &table) {
        if (table == "BIZTET") {
            wztest::TellParent("AT copy");
            wztest::LineFromParent();
        }
    };
    const YearSplitOutcome o = SplitYear(company, master, SplitRequest(), calls);
    wztest::TellParent(o.success ? "DONE" : "FAILED " + o.error);
    return 0;
}

TEST_F(YearSplit, ASplitKilledWhileCopyingIsRedoneWhole)
{
    wztest::TestChild child("YearSplitRun",
                            {{kSplitDb, t.scratch.name()}, {kSplitMaster, m.scratch.name()}});
    const auto conn = child.waitFor("CONN ");
    ASSERT_TRUE(conn);
    ASSERT_TRUE(child.waitFor("AT copy")) << child.output().toStdString();
    ASSERT_TRUE(child.kill());
    ASSERT_TRUE(wztest::WaitUntilConnectionGone(t.db, *conn));
    { TNamedRunLock gone(t.db, kYearEndRunName, 30); }
    EXPECT_EQ(wztest::ServerValue(m.scratch.name(), "SELECT COUNT(*) FROM CEGEK"), "6");
    EXPECT_EQ(counts(t.scratch.name()), "1/1 2/2 1/1 2/2 1/1 1/1 1/1 1/1 1/1");

    const YearSplitOutcome o = SplitYear(t.db, m.db, SplitRequest());
    ASSERT_TRUE(o.success) << o.error.toStdString();
    EXPECT_EQ(o.databaseName, kNewDb);
    EXPECT_EQ(counts(kNewDb), "1/0 2/0 1/0 2/0 1/0 1/0 1/0 1/0 1/0");
    EXPECT_EQ(wztest::ServerValue(m.scratch.name(), "SELECT COUNT(*) FROM CEGEK"), "7");
}

TEST_F(YearSplit, DeletionTakesOnlyTheYearAndOnlyOnYes)
{
    {
        TFormEvDel form(t.db);
        form.EditEv->setValue(2019);
        dialogs.no("Törölni akar minden megadott évi bizonylatot?");
        form.BtnOKClick();
    }
    EXPECT_EQ(counts(t.scratch.name()), "1/1 2/2 1/1 2/2 1/1 1/1 1/1 1/1 1/1");
    TFormEvDel form(t.db);
    form.EditEv->setValue(2019);
    dialogs.yes("Törölni akar minden megadott évi bizonylatot?");
    form.BtnOKClick();
    // The chart, the events, the work numbers and CEG of the year stay.
    EXPECT_EQ(counts(t.scratch.name()), "0/1 0/2 0/1 0/2 0/1 1/1 1/1 1/1 1/1");
}

} // namespace
