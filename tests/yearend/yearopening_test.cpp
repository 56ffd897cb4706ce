// The year opening: the opening vouchers of a closed year (per voucher,
// lump sum, bank and cash), the numbering and the re-linking of the new
// year's payments, the copies of the journals, refused input, a second
// workstation, a failure and a kill part-way.
#include "yearend/yearopening.h"

#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "yearend/formevnyit.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testchild.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace wz;

namespace {

const char kOpenDb[] = "WZUNO_YEAROPEN_DB";
const char kOpenStop[] = "WZUNO_YEAROPEN_STOP";

class YearOpening : public ::testing::Test {
protected:
    wztest::CompanyDb t;
    wztest::ScriptedDialogs dialogs;

    YearOpening()
    {
        // The new year's chart is opened already.
        for (int year : {2023, 2024})
            t.chart({"311|V", "454|SZ", "413", "419", "491", "492", "911", "384|B"}, year);
        // K1/123: 1000 on 311, 400 of it paid in 2023; K1/124 paid in full.
        invoice("K1", "123", 1000);
        invoice("K1", "124", 1000);
        t.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, AFATIPUS) VALUES "
               "(2023, 'K1', '123', 1, 'N27'), (2023, 'K1', '123', 2, 'N5')");
        line("B1", "1", 1, "384", "311", 400, "K1", "123");
        line("B1", "1", 2, "384", "311", 1000, "K1", "124");
        line("B1", "1", 3, "384", "911", 1100);
        header("B1", "1", 2023, 3, "BA");
        // The balance-sheet closing: 413 with a credit balance of 5000.
        line("MZ", "MERLZAR", 1, "413", "492", 5000);
        line("MZ", "MERLZAR", 2, "492", "384", 2500);
        line("MZ", "MERLZAR", 3, "492", "311", 600);
        header("MZ", "MERLZAR", 2023, 13, "VE");
    }

    void header(const QString &j, const QString &n, int year, int month, const QString &kind,
                double ft = 0) const
    {
        t.exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3,"
                       " PENZNEM, JELLEG, FT3, EGYEBADATOK) VALUES ('%1', %2, '%3', %4,"
                       " '%2-03-01', '%2-03-01', '%2-03-10', 'HUF', '%5', %6, 'EGY')")
                   .arg(j)
                   .arg(year)
                   .arg(n)
                   .arg(month)
                   .arg(kind)
                   .arg(ft));
    }
    void line(const QString &j, const QString &n, int row, const QString &debit,
              const QString &credit, double ft, const QString &linkJ = {},
              const QString &linkN = {}, int year = 2023, int linkYear = 2023) const
    {
        t.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, KONT1, KONT2, FT,"
                       " PAZON, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) VALUES ('%1', %2, '%3',"
                       " %4, 3, '%5', '%6', %7, 'P1', %8, '%9', '%10')")
                   .arg(j)
                   .arg(year)
                   .arg(n)
                   .arg(row)
                   .arg(debit, credit)
                   .arg(ft)
                   .arg(linkJ.isEmpty() ? 0 : linkYear)
                   .arg(linkJ, linkN));
    }
    void invoice(const QString &j, const QString &n, double ft) const
    {
        header(j, n, 2023, 3, "VE", ft);
        line(j, n, 1, "311", "911", ft);
    }

    YearOpeningRequest request(bool perVoucher = true, bool lumpSum = true) const
    {
        YearOpeningRequest r;
        r.previousYear = 2023;
        r.newYear = 2024;
        r.perVoucherAccounts = {"311", " ", ""};
        r.perVoucher = perVoucher;
        r.lumpSum = lumpSum;
        r.workstationKey = "A1";
        return r;
    }
    YearOpeningOutcome run(const YearOpeningRequest &r, YearOpeningCalls calls = {})
    {
        if (r.perVoucher)
            dialogs.ok("Kérem a nyitás");
        if (r.lumpSum)
            dialogs.ok("nyitás kész");
        TYearOpening o(t.db, r, calls);
        return o.Run();
    }
    QStringList openings() const
    {
        return t.rows("SELECT h.BIZSZAM, h.FT3, h.FT4, h.SZOVEG2, l.KONT1, l.KONT2, l.FT FROM"
                      " BIZFEJ h JOIN BIZTET l ON l.EV=h.EV AND l.TIPUS=h.TIPUS AND"
                      " l.BIZSZAM=h.BIZSZAM WHERE h.EV=2024 AND h.TIPUS='NY' ORDER BY"
                      " h.BIZSZAM, l.SORSZAM");
    }
};

TEST_F(YearOpening, OpensOpenItemsLumpSumAndBank)
{
    const YearOpeningOutcome o = run(request());
    ASSERT_TRUE(o.success) << o.error.toStdString();
    EXPECT_EQ(openings(), (QStringList{"123|600|0|K1 123|311|491|600",
                                       "B384|0|0||384|491|2500",
                                       "EGYOSSZ|0|0||491|413|5000"}));
    EXPECT_EQ(t.rows("SELECT NAPLO, BIZSZAM, SORSZAM, AFATIPUS FROM AFA2002 WHERE EV=2024"),
              (QStringList{"NY|123|1|N27", "NY|123|2|N5"}));
    EXPECT_EQ(t.rows("SELECT DATUM3, EGYEBADATOK, HO, KONYVELENDO, JELLEG FROM BIZFEJ WHERE"
                     " EV=2024 AND BIZSZAM='123'"),
              QStringList{"2023.03.10|EGY|0|1|NY"});
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFUGG"), "0");

    // Again with the earlier opening deleted: the same vouchers, once.
    const YearOpeningOutcome again = run(request());
    ASSERT_TRUE(again.success) << again.error.toStdString();
    EXPECT_EQ(openings().size(), 3);
}

TEST_F(YearOpening, NumbersAndLinksOfTheNewYear)
{
    // K2/123 opens too; the new year pays it and the settled K1/124.
    invoice("K2", "123", 300);
    header("B1", "5", 2024, 1, "BA");
    line("B1", "5", 1, "384", "311", 100, "K2", "123", 2024, 2023);
    line("B1", "5", 2, "384", "311", 10, "K1", "124", 2024, 2023);
    YearOpeningRequest r = request(true, false);
    ASSERT_TRUE(run(r).success);
    EXPECT_EQ(t.rows("SELECT BIZSZAM, SZOVEG2, FT3, FT4 FROM BIZFEJ WHERE EV=2024 AND TIPUS='NY'"
                     " ORDER BY BIZSZAM"),
              (QStringList{"123|K1 123|600|0", "123-1|K2 123|300|100"}));
    EXPECT_EQ(t.rows("SELECT KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ FROM BIZTET WHERE EV=2024"
                     " AND TIPUS='B1' ORDER BY SORSZAM"),
              (QStringList{"2024|NY|123-1", "2023|K1|124"}));

    // Run again: the payment goes back to K2/123 and is linked once more.
    ASSERT_TRUE(run(r).success);
    EXPECT_EQ(t.rows("SELECT KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ FROM BIZTET WHERE EV=2024"
                     " AND TIPUS='B1' AND SORSZAM=1"),
              QStringList{"2024|NY|123-1"});

    // Only the journals with the deletion box on: the openings stay.
    t.exec("INSERT INTO BIZTIP (EV, AZON, DEFAFASZ, AFATIPUS) VALUES (2023, 'K1', 25, 'N25')");
    YearOpeningRequest journals = request(false, false);
    journals.journals = true;
    dialogs.ok("Amennyiban automatikus");
    ASSERT_TRUE(TYearOpening(t.db, journals).Run().success);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ WHERE EV=2024 AND TIPUS='NY'"), "2");
    EXPECT_EQ(t.rows("SELECT DEFAFASZ, AFATIPUS FROM BIZTIP WHERE EV=2024"),
              QStringList{"25|N25"});
}

TEST_F(YearOpening, JournalsOf2012TakeTheNewRate)
{
    const struct Case {
        int year;
        QString expected;
    } cases[] = {{2012, "27|N27"}, {2013, "25|N25"}};
    for (const Case &c : cases) {
        t.exec("DELETE FROM BIZTIP");
        t.exec(QString("INSERT INTO BIZTIP (EV, AZON, DEFAFASZ, AFATIPUS) VALUES (%1, 'K1', 25,"
                       " 'N25')")
                   .arg(c.year - 1));
        YearOpeningRequest r = request(false, false);
        r.previousYear = c.year - 1;
        r.newYear = c.year;
        r.journals = true;
        dialogs.ok("Amennyiban automatikus");
        ASSERT_TRUE(TYearOpening(t.db, r).Run().success);
        EXPECT_EQ(t.rows(QString("SELECT DEFAFASZ, AFATIPUS FROM BIZTIP WHERE EV=%1").arg(c.year)),
                  QStringList{c.expected})
            << c.year;
    }
}

TEST_F(YearOpening, ChartAndWorkNumbersAreCopied)
{
    t.exec("UPDATE GYUJTOK SET TARTOZIK_3=100 WHERE EV=2023");
    t.exec("INSERT INTO GAZDES (EV, AZON, SZOVEG) VALUES (2023, 'E1', 'esemény')");
    t.exec("INSERT INTO MUNKASZA (EV, GYAZON) VALUES (2023, 'M1')");
    t.exec("INSERT INTO MSZFKSZ (EV, MSZ, FKSZ) VALUES (2023, 'M1', '911')");
    YearOpeningRequest r = request(false, false);
    r.chart = r.workNumbers = true;
    ASSERT_TRUE(TYearOpening(t.db, r).Run().success);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM GYUJTOK WHERE EV=2024 AND TARTOZIK_3=0"), "8");
    EXPECT_EQ(t.rows("SELECT AZON, SZOVEG FROM GAZDES WHERE EV=2024"), QStringList{"E1|esemény"});
    EXPECT_EQ(t.rows("SELECT GYAZON FROM MUNKASZA WHERE EV=2024"), QStringList{"M1"});
    EXPECT_EQ(t.rows("SELECT MSZ, FKSZ FROM MSZFKSZ WHERE EV=2024"), QStringList{"M1|911"});
    EXPECT_FALSE(TableExists(t.db, "GAZDES0"));
}

TEST_F(YearOpening, RefusedInputWritesNothing)
{
    t.chart({"31|V|LC"}, 2023);
    const struct Case {
        QString account, message;
    } cases[] = {{"31", "Gyűjtő számlát nem adhat meg"}, {"399", "Nincs ilyen főkönyvi számla"}};
    for (const Case &c : cases) {
        YearOpeningRequest r = request();
        r.perVoucherAccounts = {"311", c.account};
        int checks = 0;
        YearOpeningCalls calls;
        calls.runCheck12 = [&checks](int) { ++checks; };
        dialogs.ok(c.message);
        const YearOpeningOutcome o = TYearOpening(t.db, r, calls).Run();
        EXPECT_FALSE(o.ran);
        EXPECT_EQ(checks, 0) << "the repair of the previous year ran";
        EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ WHERE EV=2024"), "0");
    }
}

TEST_F(YearOpening, ASecondWorkstationIsRefused)
{
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    TNamedRunLock held(other, kYearEndRunName);
    ASSERT_TRUE(held.Held());
    dialogs.ok(kOneWorkstationText);
    const YearOpeningOutcome o = TYearOpening(t.db, request()).Run();
    EXPECT_FALSE(o.ran);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ WHERE EV=2024"), "0");
}

TEST_F(YearOpening, AFailureOnTheSecondVoucherKeepsTheFirstWhole)
{
    invoice("K2", "7", 300);
    YearOpeningCalls calls;
    int stores = 0;
    calls.rowsWritten = [&stores](const VoucherKey &) {
        if (++stores == 2)
            throw EDatabaseError("kényszerített hiba");
    };
    dialogs.ok("kényszerített hiba");
    const YearOpeningOutcome o = TYearOpening(t.db, request(), calls).Run();
    EXPECT_FALSE(o.success);
    EXPECT_EQ(openings(), QStringList{"123|600|0|K1 123|311|491|600"});
    EXPECT_EQ(t.rows("SELECT DISTINCT BIZSZAM FROM AFA2002 WHERE EV=2024"), QStringList{"123"});
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZTET WHERE EV=2024 AND BIZSZAM='7'"), "0");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
}

TEST_F(YearOpening, TheFormProposesCustomersAndSuppliersAndKeepsItsSettings)
{
    QDir().mkpath(CompanyFolder());
    QFile::remove(TFormEvNyit::SettingsFile());
    TFormEvNyit form(t.db);
    EXPECT_EQ(form.EditNyitoM->text(), "491");
    form.EditEvElozo->setValue(2023);
    form.EditEvnyitando->setValue(2024);
    dialogs.ok("Nyitás elött futassa az elöző évre");
    form.FormActivate();
    EXPECT_EQ(form.Edits[0]->text(), "311");
    EXPECT_EQ(form.Edits[1]->text(), "454");
    EXPECT_EQ(form.Edits[2]->text(), "");

    // A refused run writes no settings; a run that passes writes them.
    form.Edits[2]->setText("399");
    form.CBVsz->setChecked(true);
    dialogs.ok("Nincs ilyen főkönyvi számla");
    form.BtnOKClick();
    EXPECT_FALSE(form.BtnOK->isEnabled());
    EXPECT_FALSE(QFile::exists(TFormEvNyit::SettingsFile()));
    form.Edits[2]->clear();
    form.Edits[1]->clear();
    dialogs.ok("Kérem a nyitás");
    form.BtnOKClick();
    EXPECT_TRUE(form.Outcome().success) << form.Outcome().error.toStdString();
    EXPECT_EQ(t.rows("SELECT BIZSZAM FROM BIZFEJ WHERE EV=2024 AND TIPUS='NY'"),
              QStringList{"123"});
    const TBigIniFile ini(TFormEvNyit::SettingsFile());
    EXPECT_EQ(ini.ReadString("INI", "Edit1", "?"), "311");
    EXPECT_EQ(ini.ReadString("INI", "Edit2", "?"), "");
}

// The opening on a connection of its own; with a stop it waits when the
// rows of that opening voucher are written until the test kills it.
WZTEST_CHILD(YearOpeningRun)
{
    TUniSQLDatabase db;
    wztest::UseTestServer(db, qEnvironmentVariable(kOpenDb));
    db.Connect();
    wztest::TellParent("CONN " + SqlValue(db, "SELECT CONNECTION_ID()").value_or(""));
    wztest::ScriptedDialogs dialogs;
    for (int i = 0; i < 4; ++i)
        dialogs.ok();
    const int stop = qEnvironmentVariableIntValue(kOpenStop);
    YearOpeningCalls calls;
    int n = 0;
    calls.rowsWritten = [stop, &n](const VoucherKey &) {
        if (++n == stop) {
            wztest::TellParent("AT voucher");
            wztest::LineFromParent();
        }
    };
    YearOpeningRequest r;
    r.previousYear = 2023;
    r.newYear = 2024;
    r.perVoucherAccounts = {"311"};
    r.perVoucher = r.lumpSum = true;
    r.workstationKey = "C" + QString::number(qEnvironmentVariableIntValue("WZUNO_YEAROPEN_WS"));
    wztest::LineFromParent();
    const YearOpeningOutcome o = TYearOpening(db, r, calls).Run();
    wztest::TellParent(o.success ? "DONE" : o.ran ? "FAILED " + o.error : "REFUSED");
    return 0;
}

TEST_F(YearOpening, ARunKilledPartWayIsPutRightByTheNextOne)
{
    invoice("K2", "7", 300);
    wztest::TestChild child("YearOpeningRun", {{kOpenDb, t.scratch.name()}, {kOpenStop, "2"}});
    const auto conn = child.waitFor("CONN ");
    ASSERT_TRUE(conn);
    child.send("GO");
    ASSERT_TRUE(child.waitFor("AT voucher")) << child.output().toStdString();
    ASSERT_TRUE(child.kill());
    ASSERT_TRUE(wztest::WaitUntilConnectionGone(t.db, *conn));
    { TNamedRunLock gone(t.db, kYearEndRunName, 30); }
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ WHERE EV=2024 AND BIZSZAM='123'"), "1");

    const YearOpeningOutcome o = run(request());
    ASSERT_TRUE(o.success) << o.error.toStdString();
    EXPECT_EQ(t.rows("SELECT BIZSZAM FROM BIZFEJ WHERE EV=2024 ORDER BY BIZSZAM"),
              (QStringList{"123", "7", "B384", "EGYOSSZ"}));
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZTET WHERE EV=2024"), "4");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
}

TEST_F(YearOpening, TwoWorkstationsAtOnceOpenOnce)
{
    wztest::TestChild a("YearOpeningRun", {{kOpenDb, t.scratch.name()}, {"WZUNO_YEAROPEN_WS", "1"}});
    wztest::TestChild b("YearOpeningRun", {{kOpenDb, t.scratch.name()}, {"WZUNO_YEAROPEN_WS", "2"}});
    ASSERT_TRUE(a.waitFor("CONN "));
    ASSERT_TRUE(b.waitFor("CONN "));
    a.send("GO");
    b.send("GO");
    const auto ra = a.waitFor("");
    const auto rb = b.waitFor("");
    ASSERT_TRUE(ra && rb) << a.output().toStdString() << b.output().toStdString();
    const QStringList results{*ra, *rb};
    EXPECT_EQ(results.count("DONE") + results.count("REFUSED"), 2) << results.join("/").toStdString();
    EXPECT_GE(results.count("DONE"), 1);
    EXPECT_EQ(t.rows("SELECT BIZSZAM, COUNT(*) FROM BIZFEJ WHERE EV=2024 GROUP BY BIZSZAM"
                     " ORDER BY BIZSZAM"),
              (QStringList{"123|1", "B384|1", "EGYOSSZ|1"}));
}

} // namespace
